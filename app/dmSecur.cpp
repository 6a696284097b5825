/*
 * Checks a typed name and password against the rows of the users database, loads the settings of
 * the accepted user and replaces password values of the older form with hashes. SetUserProg comes
 * first, because ConnectSecurity connects with the account it leaves in UserProg.
 * CheckUserPassword then remembers the accepted row in checked_, and LoadUserSets and
 * UpgradeLegacyPassword work from that row. The methods share one connection, which is closed
 * after a refusal and at the end of each later step.
 */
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

// The login's own rows for the typed name: only the connected account's (see db/users.sql).
const QString kLoginRowsSql = QStringLiteral(
    "SELECT USER_NAME, DBPASSWORD, SETSUSER, SECURITY, VIEWSKLAD, VIEWVF FROM LOGIN_USER(:USERNAME)");
// The values of the older form, for an administrator's login to replace.
const QString kLegacyValuesSql = QStringLiteral(
    "SELECT USER_NAME, DBPASSWORD FROM USERS "
    "WHERE DBPASSWORD IS NOT NULL AND TRIM(DBPASSWORD) <> '' AND DBPASSWORD NOT STARTING WITH 'pbkdf2-sha256$'");
// The old value in the condition keeps a password that was changed after the reading from being
// overwritten.
const QString kReplaceValueSql = QStringLiteral(
    "UPDATE USERS SET DBPASSWORD = :NEW_VALUE WHERE USER_NAME = :USER_NAME AND DBPASSWORD = :OLD_VALUE");

struct LoginRow {
    QString userName;
    QString dbPassword;
    UserTexts texts;
};

// The rows LOGIN_USER gives for the name.
std::vector<LoginRow> ReadLoginRows(SqlConnection& connection, const QString& typedName) {
    SqlQuery read(&connection, QStringLiteral("iqUserCheck"));
    read.SetSQL(kLoginRowsSql);
    read.ParamByName(QStringLiteral("USERNAME")).SetValue(typedName);
    read.Open();
    std::vector<LoginRow> rows;
    for (read.First(); !read.Eof(); read.Next()) {
        // A null column is read as an empty string.
        auto text = [&](const char* column) {
            const Field& f = read.FieldByName(QLatin1String(column));
            return f.IsNull() ? QString() : f.AsString();
        };
        rows.push_back({text("USER_NAME"), text("DBPASSWORD"),
                        UserTexts{text("SETSUSER"), text("SECURITY"), text("VIEWSKLAD"), text("VIEWVF")}});
    }
    return rows;
}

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
    // Assigned last: when the role name is refused, the previous user stays in UserProg unchanged.
    UserProg = user;
}

QString ServerRoleName(const QString& roleName) {
    // A role that is blank after transliteration and trimming means connecting without a role.
    const QString role = Translit(roleName).trimmed();
    return role.isEmpty() ? QString() : TranslitServerName(role);
}

TdmSecurity::TdmSecurity(QObject* owner) : QObject(owner) { setObjectName(QStringLiteral("dmSecurity")); }

void TdmSecurity::ConnectSecurity() {
    // An open connection is used as it is, whatever account opened it. A caller that needs the
    // current account closes it first, as CheckUserPassword does.
    if (cnSecurity.isOpen()) return;
    ConnectionParams params;
    params.database = DBInfo.SecurityDB;
    params.user = UserProg.DBUserName;
    params.password = UserProg.DBPassword;
    cnSecurity.setParams(params);
    OpenDatabase(cnSecurity, dbname::kUsers);
}

bool TdmSecurity::CheckUser(const QString& userName, const QString& password) {
    return CheckUserPassword(userName, password) == TUserCheck::Accepted;
}

TUserCheck TdmSecurity::CheckUserPassword(const QString& userName, const QString& password) {
    // Forgotten before anything can fail, so a failed attempt leaves no earlier user for
    // LoadUserSets to accept.
    checked_.reset();
    IniDBFileName = DBInfo.IniDB;
    // Always as the account typed now: the administration windows keep the connection open
    // as the account that opened them.
    cnSecurity.close();
    ConnectSecurity();
    std::vector<LoginRow> rows;
    try {
        rows = ReadLoginRows(cnSecurity, userName);
    } catch (...) {
        cnSecurity.close();
        throw;
    }
    // Compared again after the loop to see whether a check computed a hash. If the count was 7 and
    // is still 7, one hash is spent then; if it is 8, none is added.
    const quint64 hashesBefore = PasswordHashCount();
    bool noPassword = false;
    for (const LoginRow& row : rows) {
        if (!IsPasswordSet(row.dbPassword)) {
            // A row without a password does not end the search: a later row can still match, and
            // then the result is Accepted.
            noPassword = true;
            continue;
        }
        if (VerifyPassword(password, row.dbPassword)) {
            checked_ = TCheckedUser{userName, row.userName, row.dbPassword};
            break;
        }
    }
    // A name without a row, without a password or with a value of the older form costs one
    // hash too: how long a refusal takes says nothing of which names exist.
    if (PasswordHashCount() == hashesBefore) SpendOneHash(HashIterations);
    if (checked_) return TUserCheck::Accepted;
    // An accepted login leaves the connection open for LoadUserSets, which closes it.
    cnSecurity.close();
    return noPassword ? TUserCheck::NoPasswordSet : TUserCheck::Refused;
}

// Needs an accepted CheckUserPassword for exactly the same typed name. The password parameter
// takes no part, since the check has been made already.
bool TdmSecurity::LoadUserSets(const QString& userName, const QString&, TUser_Sets& into) {
    Disconnect disconnect{cnSecurity};
    std::optional<UserTexts> texts;
    if (checked_ && checked_->typedName == userName) {
        ConnectSecurity();
        // The very row that was checked, as long as it still holds the value that was checked.
        for (const LoginRow& row : ReadLoginRows(cnSecurity, userName))
            if (row.userName == checked_->userName && row.dbPassword == checked_->dbPassword) texts = row.texts;
    }
    if (!texts) {
        ShowError(QStringLiteral("Не верный пароль или имя пользователя!"));
        return false;
    }
    LoadUserTexts(into, *texts);
    return true;
}

int TdmSecurity::UpgradeLegacyPasswords(const std::function<void(int done, int total)>& progress) {
    // Declared before the transaction and therefore destroyed after it: the transaction ends while
    // the connection is still open.
    Disconnect disconnect{cnSecurity};
    ConnectSecurity();
    // All values are read into memory and the query is gone before the first update starts.
    std::vector<std::pair<QString, QString>> legacy;  // account, value
    {
        SqlQuery read(&cnSecurity, QStringLiteral("iqLegacy"));
        read.SetSQL(kLegacyValuesSql);
        read.Open();
        for (read.First(); !read.Eof(); read.Next())
            legacy.emplace_back(read.FieldByName(QStringLiteral("USER_NAME")).AsString(),
                                read.FieldByName(QStringLiteral("DBPASSWORD")).AsString());
    }
    int replaced = 0;
    SqlTransaction transaction(cnSecurity);
    for (size_t i = 0; i < legacy.size(); ++i) {
        // Reports the rows finished so far: with 3 rows the calls are 0, 1 and 2 of 3, and 3 of 3
        // follows after the commit.
        if (progress) progress(int(i), int(legacy.size()));
        const auto& [account, value] = legacy[i];
        const std::optional<QString> password = LegacyPassword(value);
        if (!password) continue;  // not of the older form after all: left for the administrator
        SqlQuery write(&cnSecurity, QStringLiteral("iqReplace"));
        write.SetSQL(kReplaceValueSql);
        write.ParamByName(QStringLiteral("NEW_VALUE")).SetValue(HashPassword(*password, HashIterations));
        write.ParamByName(QStringLiteral("USER_NAME")).SetValue(account);
        write.ParamByName(QStringLiteral("OLD_VALUE")).SetValue(value);
        write.ExecSQL();
        ++replaced;
    }
    // One commit covers all the replacements, so an exception on the way leaves none of them
    // committed.
    transaction.commit();
    if (progress) progress(int(legacy.size()), int(legacy.size()));
    return replaced;
}

bool TdmSecurity::UpgradeLegacyPassword(const QString& password) {
    // Without an accepted login, or when its value is a hash already, there is nothing to replace.
    if (!checked_ || IsPasswordHash(checked_->dbPassword)) return false;
    // Computed before connecting, so the connection is not held open while the hash is made.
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
    // Any result other than 1 counts as not replaced, and checked_ keeps the old value.
    if (upgrade.ParamByName(QStringLiteral("UPGRADED")).value.toInt() != 1) return false;
    // Must follow the stored value: LoadUserSets compares it with the row and would refuse the
    // user if the old one stayed here.
    checked_->dbPassword = hash;
    return true;
}

TdmSecurity* dmSecurity() { return Module(); }

TdmSecurity& CreateDmSecurity(QObject* owner) {
    if (!Module()) Module() = new TdmSecurity(owner);
    return *Module();
}
