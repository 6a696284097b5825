#include "app/dmSecur.h"

#include "app/ConnectWait.h"
#include "lib/AppConsts.h"
#include "lib/Translit.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "platform/data/SqlQuery.h"

#include <QPointer>

namespace {

QPointer<TdmSecurity>& Module() {
    static QPointer<TdmSecurity> module;
    return module;
}

const QString kUserCheckSql = QStringLiteral(
    "SELECT U.USER_NAME, U.DBPASSWORD FROM USERS U WHERE U.SYS_USER_NAME = :USERNAME");
// The texts of the checked row, as long as it still holds the value that was checked.
const QString kUserTextsSql = QStringLiteral(
    "SELECT M.SETSUSER, M.SECURITY, M.VIEWSKLAD, M.VIEWVF FROM USERS U "
    "LEFT JOIN USERSMETA M ON M.USER_NAME = U.USER_NAME "
    "WHERE U.USER_NAME = :USER_NAME AND COALESCE(U.DBPASSWORD, '') = :DBPASSWORD");

// Closes the connection when the scope ends, however it ends.
struct Disconnect {
    SqlConnection& connection;
    ~Disconnect() { connection.close(); }
};

}  // namespace

void SetUserProg(const QString& userName, const QString& password, const QString& roleName) {
    TUserProg user;
    user.UserName = userName;
    user.Password = password;
    user.DBUserName = TranslitServerName(userName).toUpper();
    user.DBPassword = password;
    user.RoleName = roleName.toUpper();
    ServerRoleName(user.RoleName);  // refused here, before anything connects
    UserProg = user;
}

QString ServerRoleName(const QString& roleName) {
    const QString role = Translit(roleName).trimmed();
    return role.isEmpty() ? QString() : TranslitServerName(role);
}

TdmSecurity::TdmSecurity(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("dmSecurity")); }

void TdmSecurity::ConnectSecurity() {
    if (cnSecurity.isOpen()) return;
    ConnectionParams params;
    params.database = DBInfo.SecurityDB;
    params.user = UserProg.DBUserName;
    params.password = UserProg.DBPassword;
    cnSecurity.setParams(params);
    OpenDatabase(cnSecurity, dbname::kUsers);
}

bool TdmSecurity::CheckUser(const QString& userName, const QString& password) {
    checked_.reset();
    IniDBFileName = DBInfo.IniDB;
    ConnectSecurity();
    std::optional<TCheckedUser> found;
    {
        SqlQuery check(&cnSecurity, QStringLiteral("iqUserCheck"));
        check.SetSQL(kUserCheckSql);
        check.ParamByName(QStringLiteral("USERNAME")).SetValue(userName);
        try {
            check.Open();
        } catch (...) {
            cnSecurity.close();
            throw;
        }
        for (check.First(); !check.Eof() && !found; check.Next()) {
            const Field& value = check.FieldByName(QStringLiteral("DBPASSWORD"));
            const QString stored = value.IsNull() ? QString() : value.AsString();
            if (VerifyPassword(password, stored))
                found = TCheckedUser{userName, check.FieldByName(QStringLiteral("USER_NAME")).AsString(), stored};
        }
    }
    if (!found) {
        cnSecurity.close();
        return false;
    }
    checked_ = found;
    return true;
}

bool TdmSecurity::LoadUserSets(const QString& userName, const QString&, TUser_Sets& into) {
    Disconnect disconnect{cnSecurity};
    std::optional<UserTexts> texts;
    if (checked_ && checked_->typedName == userName) {
        ConnectSecurity();
        SqlQuery read(&cnSecurity, QStringLiteral("itUser"));
        read.SetSQL(kUserTextsSql);
        read.ParamByName(QStringLiteral("USER_NAME")).SetValue(checked_->userName);
        read.ParamByName(QStringLiteral("DBPASSWORD")).SetValue(checked_->dbPassword);
        read.Open();
        if (!read.IsEmpty()) {
            auto text = [&](const char* column) { return read.FieldByName(QLatin1String(column)).AsString(); };
            texts = UserTexts{text("SETSUSER"), text("SECURITY"), text("VIEWSKLAD"), text("VIEWVF")};
        }
    }
    if (!texts) {
        ShowError(QStringLiteral("Не верный пароль или имя пользователя!"));
        return false;
    }
    LoadUserTexts(into, *texts);
    return true;
}

bool TdmSecurity::UpgradeLegacyPassword(const QString& password) {
    if (!checked_ || IsPasswordHash(checked_->dbPassword)) return false;
    const QString hash = HashPassword(password, HashIterations);
    Disconnect disconnect{cnSecurity};
    ConnectSecurity();
    SqlStoredProc upgrade(&cnSecurity, QStringLiteral("UPGRADE_DBPASSWORD"));
    upgrade.ParamByName(QStringLiteral("OLD_VALUE")).SetValue(checked_->dbPassword);
    upgrade.ParamByName(QStringLiteral("NEW_VALUE")).SetValue(hash);
    {
        SqlTransaction transaction(cnSecurity);
        upgrade.ExecProc();
        transaction.commit();
    }
    if (upgrade.ParamByName(QStringLiteral("UPGRADED")).value.toInt() != 1) return false;
    checked_->dbPassword = hash;
    return true;
}

TdmSecurity* dmSecurity() { return Module(); }

TdmSecurity& CreateDmSecurity(QObject* owner) {
    if (!Module()) Module() = new TdmSecurity(owner);
    return *Module();
}
