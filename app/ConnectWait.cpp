#include "app/ConnectWait.h"

#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "platform/data/FirebirdClient.h"
#include "platform/data/SqlConnection.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// The wait window shows only when a server is slow, so that a quick answer does not flash it.
constexpr int kShowWaitAfterMs = 400;
constexpr int kPollMs = 20;
// The client library's own limit stays a little above ours, so that our deadline decides.
constexpr int kLibraryGraceSeconds = 2;
constexpr int kMaxConnectTimeoutSeconds = 600;
// "Error occurred during login": a Firebird 3 server's refusal of an account it does not know
// (the client's headers predate the code).
constexpr long kIscLoginError = 335545106;

// What the worker thread found; shared, because a cancelled wait leaves the thread behind.
struct ProbeState {
    std::mutex mutex;
    std::optional<DbError> failure;
    std::atomic<bool> done{false};
};

enum class WaitEnd { Answered, TimedOut, Cancelled };

// Runs the loop until the probe ends, the deadline passes or the user cancels.
WaitEnd WaitForProbe(const ProbeState& state, const QString& database, const QString& path, int limitSeconds) {
    WaitEnd end = WaitEnd::Answered;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (state.done) loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        end = WaitEnd::TimedOut;
        loop.quit();
    });
    poll.start();
    deadline.start(limitSeconds * 1000);

    // A short first phase without input: a quick answer is over before anything shows.
    QTimer showWait;
    showWait.setSingleShot(true);
    QObject::connect(&showWait, &QTimer::timeout, &loop, &QEventLoop::quit);
    showWait.start(kShowWaitAfterMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (state.done || end != WaitEnd::Answered) return end;
    QObject::disconnect(&showWait, nullptr, &loop, nullptr);

    QProgressDialog window(QStringLiteral("Ожидание ответа сервера: %1\n%2").arg(database, path),
                           QStringLiteral("Отмена"), 0, 0, QApplication::activeWindow());
    window.setObjectName(QStringLiteral("fmConnectWait"));
    window.setWindowTitle(QStringLiteral("Подключение к базе данных"));
    window.setWindowModality(Qt::ApplicationModal);
    window.setAutoClose(false);
    window.setAutoReset(false);
    window.setMinimumDuration(0);
    QObject::connect(&window, &QProgressDialog::canceled, &loop, [&] {
        end = WaitEnd::Cancelled;
        loop.quit();
    });
    window.show();
    loop.exec();
    return end;
}

// Attaches to the server on a worker thread within the limit; nothing when it answered.
std::optional<EConnectFailed> ProbeServer(const ConnectionParams& params, const QString& database) {
    const int limit = ConnectTimeoutSeconds();
    auto state = std::make_shared<ProbeState>();
    const QString where = QStringLiteral("connect to ") + params.database;
    std::thread([state, params, where, limit] {
        std::optional<DbError> failure;
        try {
            failure = firebird::ProbeAttach(params, where, limit + kLibraryGraceSeconds);
        } catch (const DbError& e) {  // a name the server cannot take
            failure = e;
        }
        std::lock_guard lock(state->mutex);
        state->failure = std::move(failure);
        state->done = true;
    }).detach();

    switch (WaitForProbe(*state, database, params.database, limit)) {
    case WaitEnd::Cancelled:
        return EConnectFailed(EConnectFailed::Why::Cancelled, database, params.database, QString());
    case WaitEnd::TimedOut:
        return EConnectFailed(EConnectFailed::Why::ServerSilent, database, params.database, QString());
    case WaitEnd::Answered:
        break;
    }
    std::lock_guard lock(state->mutex);
    if (!state->failure) return std::nullopt;
    return EConnectFailed(WhyConnectFailed(*state->failure), database, params.database, state->failure->message());
}

QString WhatFailed(const EConnectFailed& e) {
    using Why = EConnectFailed::Why;
    switch (e.why) {
    case Why::NoFile: return QStringLiteral("Файл базы данных не найден.");
    case Why::FileNotOpened:
        return QStringLiteral("Файл базы данных не удалось открыть: нет прав на него, он повреждён или занят.");
    case Why::ServerUnreachable: return QStringLiteral("Сервер базы данных недоступен: соединение не установлено.");
    case Why::ServerSilent:
        return QStringLiteral("Сервер базы данных принял соединение, но не ответил за %1 с.").arg(ConnectTimeoutSeconds());
    case Why::LoginRefused: return QStringLiteral("Сервер отклонил имя пользователя или пароль.");
    case Why::RoleRefused: return QStringLiteral("Сервер не предоставил пользователю указанную роль.");
    case Why::Cancelled: return QStringLiteral("Подключение отменено.");
    case Why::Other: break;
    }
    return QStringLiteral("Ошибка при подключении.");
}

QString WhatToDo(const EConnectFailed& e) {
    using Why = EConnectFailed::Why;
    switch (e.why) {
    case Why::LoginRefused: return QStringLiteral("Возможно, имя пользователя или пароль не правильный.");
    case Why::RoleRefused:
        return QStringLiteral("Проверьте роль в поле «Права» или обратитесь к администратору.");
    default:
        return QStringLiteral("Проверьте путь в списке баз данных: кнопка «Базы данных» в окне входа.");
    }
}

}  // namespace

int ConnectTimeoutSeconds() {
    QSettings ini(TIni_SaveLoad_DB::DefaultIniFile(), QSettings::IniFormat);
    bool ok = false;
    const int seconds = ini.value(QStringLiteral("Connection/Timeout")).toString().trimmed().toInt(&ok);
    return ok && seconds > 0 ? std::min(seconds, kMaxConnectTimeoutSeconds) : kDefaultConnectTimeoutSeconds;
}

EConnectFailed::EConnectFailed(Why why, const QString& database, const QString& path, const QString& detail)
    : std::runtime_error((database + QStringLiteral(" (") + path + QStringLiteral("): ") + detail).toStdString()),
      why(why), database(database), path(path), detail(detail) {}

EConnectFailed::Why WhyConnectFailed(const DbError& error) {
    using Why = EConnectFailed::Why;
    switch (error.firebirdCode()) {
    case isc_io_error:
        return error.message().contains(QLatin1String("No such file"), Qt::CaseInsensitive) ? Why::NoFile
                                                                                             : Why::FileNotOpened;
    case isc_network_error:
    case isc_net_connect_err:
    case isc_net_connect_listen_err:
    case isc_unavailable:
        return Why::ServerUnreachable;
    case isc_login:
    case isc_login_same_as_role_name:
    case kIscLoginError:
        return Why::LoginRefused;
    default:
        break;
    }
    // A refusal without the engine's code is the role check of the connection.
    if (error.kind() == DbError::Kind::LoginRefused) return error.firebirdCode() ? Why::LoginRefused : Why::RoleRefused;
    return Why::Other;
}

bool IsServerPath(const QString& path) {
    if (path.startsWith(QLatin1String("inet://"), Qt::CaseInsensitive)) return true;
    return !path.startsWith(u'/') && path.indexOf(u':') > 0;
}

void OpenDatabase(SqlConnection& connection, const QString& database) {
    const ConnectionParams& params = connection.params();
    if (IsServerPath(params.database))
        if (auto failure = ProbeServer(params, database)) throw *failure;
    try {
        connection.open();
    } catch (const DbError& e) {
        throw EConnectFailed(WhyConnectFailed(e), database, params.database, e.message());
    }
}

QString ConnectFailureText(const EConnectFailed& e) {
    QString text = QStringLiteral("Не удалось подключиться к базе данных.\n");
    if (!DBInfo.Name.isEmpty()) text += QStringLiteral("Набор баз данных: «%1»\n").arg(DBInfo.Name);
    text += QStringLiteral("База данных: %1\nПуть: %2\n\n").arg(e.database, e.path);
    text += WhatFailed(e) + u'\n' + WhatToDo(e);
    if (!e.detail.trimmed().isEmpty()) text += QStringLiteral("\n\nСообщение сервера:\n") + e.detail.trimmed();
    return text;
}

void ShowConnectFailure(const EConnectFailed& error) {
    if (error.why != EConnectFailed::Why::Cancelled) ShowError(ConnectFailureText(error));
}
