#include "app/LoginSession.h"

#include "app/ConnectWait.h"
#include "app/dmDedarConnect.h"
#include "app/UserRights.h"
#include "app/dmSecur.h"
#include "lib/AppConsts.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "model/FirmDedarSets.h"
#include "model/db/TdmDedar.h"
#include "platform/data/DbError.h"

#include <QApplication>
#include <QDebug>
#include <QMap>
#include <QProgressDialog>
#include <QRegularExpression>
#include <memory>

namespace {

// From this many values on, the upgrade shows its progress.
constexpr int kShowUpgradeProgressFrom = 3;
// The server's SQLCODE of a missing privilege ("no permission for ... access to ...").
constexpr int kNoPermissionSqlCode = -551;

// The server's words of a privilege and of a kind of object, as the message says them.
QString russianAccess(const QString& access) {
    static const QMap<QString, QString> words = {
        {"SELECT", "чтение"},       {"INSERT", "добавление"}, {"UPDATE", "изменение"}, {"DELETE", "удаление"},
        {"EXECUTE", "выполнение"}, {"USAGE", "использование"}};
    return words.value(access.toUpper(), access);
}
QString russianObject(const QString& kind) {
    static const QMap<QString, QString> words = {
        {"TABLE", "таблицы"}, {"VIEW", "представления"}, {"PROCEDURE", "процедуры"}, {"FUNCTION", "функции"},
        {"GENERATOR", "генератора"}, {"SEQUENCE", "генератора"}, {"EXCEPTION", "исключения"}};
    return words.value(kind.toUpper(), kind);
}

// What a login changes before it is sure to succeed, and puts back when it fails.
class SessionSnapshot {
public:
    SessionSnapshot() : user_(UserProg), iniDb_(IniDBFileName) {}
    void Restore() const {
        UserProg = user_;
        IniDBFileName = iniDb_;
    }

private:
    TUserProg user_;
    QString iniDb_;
};

// The older values of every user, hashed at an administrator's login; a window shows how far
// it got when there are several (each hash takes a moment).
void UpgradeEveryLegacyPassword(TdmSecurity& security) {
    std::unique_ptr<QProgressDialog> window;
    security.UpgradeLegacyPasswords([&](int done, int total) {
        if (total < kShowUpgradeProgressFrom) return;
        if (!window) {
            window = std::make_unique<QProgressDialog>(QStringLiteral("Пароли пользователей переводятся в защищённый вид..."),
                                                       QString(), 0, total, QApplication::activeWindow());
            window->setWindowTitle(QStringLiteral("Пароли"));
            window->setWindowModality(Qt::ApplicationModal);
            window->setMinimumDuration(0);
        }
        window->setValue(done);
    });
}

}  // namespace

QString MissingPrivilegeText(const DbError& error, const QString& account, const QString& role) {
    static const QRegularExpression refusal(
        QStringLiteral("no permission for (\\w+) access to (\\w+) \"?([^\"\\s]+)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = refusal.match(error.message());
    if (error.sqlCode() != kNoPermissionSqlCode && !found.hasMatch()) return {};
    const QString what = found.hasMatch()
                             ? QStringLiteral("на %1 %2 %3").arg(russianAccess(found.captured(1)),
                                                                 russianObject(found.captured(2)), found.captured(3))
                             : QStringLiteral("на объект базы данных");
    return QStringLiteral("Вход не выполнен: у пользователя %1 (%2) нет права %3.\n"
                          "Это настройка прав на сервере, а не ошибка имени или пароля: роли пользователя нужно дать "
                          "это право (администратор: окно «Права», затем «Установить права» или «Полн. уст. роли»).\n\n"
                          "Сообщение сервера:\n%4")
        .arg(account, role.isEmpty() ? QStringLiteral("без роли") : QStringLiteral("роль ") + role, what,
             error.message().trimmed());
}

const QString kNoPasswordSetMessage =
    QStringLiteral("Для этого имени пользователя пароль не задан, поэтому войти нельзя.\r"
                   "Обратитесь к администратору, чтобы он задал пароль.");

bool TDedarLogin::Run(const TLoginInput& input) {
    const SessionSnapshot previous;
    QString firmFailure;
    try {
        SetUserProg(input.userName, input.password, input.roleName);
        TdmDedarConn& connections = CreateDmDedarConn(owner_);
        // The first database that fails ends the login with its one message.
        if (!connections.ConnectDataBases()) {
            previous.Restore();
            return false;
        }

        // The user is checked before any data is read under the typed account: a name without
        // a row gets the login's own message, not a refusal of the reference data's tables.
        TdmSecurity& security = *dmSecurity();
        switch (security.CheckUserPassword(input.userName, input.password)) {
        case TUserCheck::Accepted:
            break;
        case TUserCheck::NoPasswordSet:
            ShowError(kNoPasswordSetMessage);
            previous.Restore();
            return false;
        case TUserCheck::Refused:
            ShowError(QStringLiteral("Не верный пароль или имя!"));
            previous.Restore();
            return false;
        }
        TUser_Sets userSets = User_Sets();
        if (!security.LoadUserSets(input.userName, input.password, userSets)) {
            previous.Restore();
            return false;
        }

        TdmDedar& reference = dmDedar();
        if (ConnectMetaData) ConnectMetaData();
        reference.ReopenFirm();
        auto firmSets = std::make_unique<TFirm_Dedar_Sets>();
        // A firm script that fails or hangs must not lock everyone out: the login goes on
        // with what it had set, and says so, so that an administrator can mend it.
        firmFailure = firmSets->RunFirmScript(reference.FirmScript());

        // The whole login succeeded: the new session takes effect.
        User_Sets() = userSets;
        System_Sets().workDate = QDate::currentDate();
        InstallFirmDedarSets(std::move(firmSets));
    } catch (const EConnectFailed& e) {
        previous.Restore();
        ShowConnectFailure(e);
        return false;
    } catch (const DbError& e) {
        const QString missing = MissingPrivilegeText(e, UserProg.DBUserName, ServerRoleName(UserProg.RoleName));
        previous.Restore();
        if (missing.isEmpty()) throw;
        ShowError(missing);
        return false;
    } catch (...) {
        previous.Restore();
        throw;
    }
    if (!firmFailure.isEmpty()) ShowError(FirmScriptFailureText(firmFailure));
    try {
        dmSecurity()->UpgradeLegacyPassword(input.password);
        if (IsAdministrator(User_Sets().security)) UpgradeEveryLegacyPassword(*dmSecurity());
    } catch (const std::exception& e) {
        // The login stands; the older check values stay and are replaced at a later login.
        qWarning("password check values were not upgraded: %s", e.what());
    }
    return true;
}
