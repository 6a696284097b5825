/*
 * Opens a database connection within a time limit and turns a failure into one error the user can
 * read. OpenDatabase sets the limit, probes a server path before the real open, and converts a
 * DbError from either step into EConnectFailed through WhyConnectFailed. ConnectFailureText later
 * builds the message from that error, with WhatFailed and WhatToDo supplying the sentences for its
 * reason.
 */
#include "app/ConnectWait.h"

#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "platform/data/ServerCalls.h"
#include "platform/data/SqlConnection.h"

#include <QSettings>

namespace {

// Upper bound for the ini value, so a mistyped 90000 waits 600 seconds at the longest.
constexpr int kMaxConnectTimeoutSeconds = 600;
// "Error occurred during login": a Firebird 3 server's refusal of an account it does not know
// (the client's headers predate the code).
constexpr long kIscLoginError = 335545106;

// The switch has no default on purpose of coverage: a reason without its own sentence ends in the
// general one after it. ServerSilent reads the limit again, so the number is the ini setting at
// the time of the message.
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

// Advice for the user. The default branch sends file, network and unclassified failures to the
// path in the list; login and role refusals get their own hints.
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

// The ini file is read at each call. A missing key, "abc", "0" or "-5" gives the default 15; " 30
// " gives 30; "900" gives 600.
int ConnectTimeoutSeconds() {
    QSettings ini(TIni_SaveLoad_DB::DefaultIniFile(), QSettings::IniFormat);
    bool ok = false;
    const int seconds = ini.value(QStringLiteral("Connection/Timeout")).toString().trimmed().toInt(&ok);
    return ok && seconds > 0 ? std::min(seconds, kMaxConnectTimeoutSeconds) : kDefaultConnectTimeoutSeconds;
}

// what() reads "database (path): detail". Inside the initialisers the names mean the parameters,
// so the base is built before the members of the same names exist.
EConnectFailed::EConnectFailed(Why why, const QString& database, const QString& path, const QString& detail)
    : std::runtime_error((database + QStringLiteral(" (") + path + QStringLiteral("): ") + detail).toStdString()),
      why(why), database(database), path(path), detail(detail) {}

EConnectFailed::Why WhyConnectFailed(const DbError& error) {
    using Why = EConnectFailed::Why;
    // The stop reason goes before the engine's code, so a timeout or a cancelled wait keeps its
    // own reason whatever code comes with it.
    if (error.stop() == DbError::Stop::TimedOut) return Why::ServerSilent;
    if (error.stop() == DbError::Stop::Cancelled) return Why::Cancelled;
    switch (error.firebirdCode()) {
    case isc_io_error:
        // One engine code covers a missing file and one that cannot be opened; only the message
        // text tells them apart.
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

void OpenDatabase(SqlConnection& connection, const QString& database) {
    const ConnectionParams& params = connection.params();
    const std::chrono::seconds limit(ConnectTimeoutSeconds());
    SetStatementLimit(limit);  // one limit for the attach and every statement
    try {
        // A local path skips the probe. The probe hands its failure back instead of throwing it,
        // and throwing it here lets the handler below treat it like an error of open().
        if (IsServerPath(params.database)) {
            const QString where = QStringLiteral("connect to ") + params.database;
            const QString text = QStringLiteral("Ожидание ответа сервера: %1\n%2").arg(database, params.database);
            if (auto failure = ProbeServer(params, where, text, limit)) throw *failure;
        }
        connection.open(SqlConnection::Probe::Done);
    } catch (const DbError& e) {
        // After a timeout or a cancel the detail stays empty, and the message then has no server
        // section.
        throw EConnectFailed(WhyConnectFailed(e), database, params.database,
                             e.stop() == DbError::Stop::None ? e.engineText() : QString());
    }
}

QString ConnectFailureText(const EConnectFailed& e) {
    QString text = QStringLiteral("Не удалось подключиться к базе данных.\n");
    if (!DBInfo.Name.isEmpty()) text += QStringLiteral("Набор баз данных: «%1»\n").arg(DBInfo.Name);
    // The two-argument arg() fills both places in one pass, so a "%2" inside a name or path is not
    // replaced.
    text += QStringLiteral("База данных: %1\nПуть: %2\n\n").arg(e.database, e.path);
    text += WhatFailed(e) + u'\n' + WhatToDo(e);
    if (!e.detail.trimmed().isEmpty()) text += QStringLiteral("\n\nСообщение сервера:\n") + e.detail.trimmed();
    return text;
}

void ShowConnectFailure(const EConnectFailed& error) {
    if (error.why != EConnectFailed::Why::Cancelled) ShowError(ConnectFailureText(error));
}
