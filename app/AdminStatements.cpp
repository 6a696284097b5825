/*
 * Builds the text of the administration statements from names, flags and grantees. Names pass
 * through CatalogueIdentifier, which checks and upper-cases them, and QuotedIdentifier puts the
 * result in quotes; a bad name throws EAdminNameError, so no text comes back. RoleNameOfRussian
 * works a step earlier and turns a display name into one that can serve as a server role. The
 * functions keep no state and can be called in any order.
 */
#include "app/AdminStatements.h"

#include "lib/Translit.h"
#include "lib/tree/TreeStatements.h"

#include <QStringList>

namespace {

// Marked noreturn so that a function may end in a call to it, as the catch branch of
// RoleNameOfRussian does.
[[noreturn]] void refuse(const QString& message) { throw EAdminNameError(message.toStdString()); }

// The object of a privilege statement: a table by its name, a procedure with its keyword.
QString objectOf(const TPrivilegeRow& row) {
    // The Russian word only names the object in a refusal; it does not enter the statement.
    const QString name = QuotedIdentifier(row.object, row.IsProcedure() ? QStringLiteral("Процедура")
                                                                        : QStringLiteral("Таблица"));
    return row.IsProcedure() ? QStringLiteral("PROCEDURE ") + name : name;
}

// The keyword tells the server which kind of name follows, since a role and a user may be spelled
// alike: ROLE "SKLAD" or USER "SKLAD".
QString granteeOf(const TGrantee& grantee) {
    return grantee.isRole ? QStringLiteral("ROLE ") + QuotedIdentifier(grantee.name, QStringLiteral("Роль"))
                          : QStringLiteral("USER ") + QuotedIdentifier(grantee.name, QStringLiteral("Пользователь"));
}

}  // namespace

QString CatalogueIdentifier(const QString& name, const QString& what) {
    // Outer blanks are forgiven, inner ones are not: " sklad " gives SKLAD, while "skl ad" is
    // refused.
    const QString trimmed = name.trimmed();
    if (!IsPlainSqlIdentifier(trimmed))
        refuse(QStringLiteral("%1 «%2»: такое имя сервер не примет. Нужно от 1 до %3 латинских букв, цифр, "
                              "«_» или «$», начиная с буквы.")
                   .arg(what, trimmed)
                   .arg(kMaxServerNameBytes));
    // Quoted names are case-sensitive on the server, so without upper-casing "sklad" would not
    // match an object created as SKLAD.
    return trimmed.toUpper();
}

// Quotes inside the name need no doubling, because the identifier check lets none through.
QString QuotedIdentifier(const QString& name, const QString& what) { return u'"' + CatalogueIdentifier(name, what) + u'"'; }

QString RoleNameOfRussian(const QString& russianName) {
    // simplified() trims the ends and shrinks each run of blanks to one, so " Склад  1 " becomes
    // "Склад 1" and then "Склад_1".
    QString name = russianName.simplified();
    name.replace(u' ', u'_');
    for (QChar c : name) {
        const bool latin = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        // The range is the unbroken block А..я. Ё and ё have codes outside it, so they are refused
        // with the message below.
        const bool cyrillic = c >= QChar(0x0410) && c <= QChar(0x044F);  // А..я, as Translit takes them
        if (!latin && !cyrillic && !c.isDigit() && c != u'_' && c != u'$')
            refuse(QStringLiteral("Название роли «%1» содержит символ «%2», которого не может быть в имени роли "
                                  "на сервере. Допустимы буквы, цифры, пробел (он станет «_»), «_» и «$».")
                       .arg(russianName, QString(c)));
    }
    try {
        return TranslitServerName(name);
    } catch (const EServerNameError& e) {
        // Rethrown as EAdminNameError, so callers catch one exception type for both kinds of
        // refusal.
        refuse(QString::fromUtf8(e.what()));
    }
}

bool TPrivilegeRow::GrantsAny() const {
    // Flags of the other kind are ignored: a procedure row with select on and execute off grants
    // nothing.
    return IsProcedure() ? execute : (select || del || update || insert || references);
}

QString CreateRoleSql(const QString& role) {
    return QStringLiteral("CREATE ROLE ") + QuotedIdentifier(role, QStringLiteral("Роль"));
}

QString DropRoleSql(const QString& role) {
    return QStringLiteral("DROP ROLE ") + QuotedIdentifier(role, QStringLiteral("Роль"));
}

QString RevokeRowSql(const TPrivilegeRow& row, const TGrantee& grantee) {
    // A procedure has the single privilege EXECUTE; ALL is the form for tables and views.
    return QStringLiteral("REVOKE %1 ON %2 FROM %3")
        .arg(row.IsProcedure() ? QStringLiteral("EXECUTE") : QStringLiteral("ALL"), objectOf(row), granteeOf(grantee));
}

std::optional<QString> GrantRowSql(const TPrivilegeRow& row, const TGrantee& grantee, bool withGrantOption) {
    QStringList privileges;
    if (row.IsProcedure()) {
        if (row.execute) privileges << QStringLiteral("EXECUTE");
    } else {
        const std::pair<bool, const char*> flags[] = {{row.select, "SELECT"},
                                                      {row.del, "DELETE"},
                                                      {row.insert, "INSERT"},
                                                      {row.update, "UPDATE"},
                                                      {row.references, "REFERENCES"}};
        // Privileges are joined in array order. With select and update on, table GOODS and role
        // SKLAD, the result is GRANT SELECT, UPDATE ON "GOODS" TO ROLE "SKLAD".
        for (const auto& [on, name] : flags)
            if (on) privileges << QLatin1String(name);
    }
    // An empty list would leave GRANT without a privilege, which is not valid SQL, so the caller
    // gets no statement at all.
    if (privileges.isEmpty()) return std::nullopt;
    QString sql = QStringLiteral("GRANT %1 ON %2 TO %3").arg(privileges.join(QStringLiteral(", ")), objectOf(row), granteeOf(grantee));
    if (withGrantOption) sql += QStringLiteral(" WITH GRANT OPTION");
    return sql;
}

QString GrantRoleSql(const QString& role, const QString& user, bool withAdminOption) {
    QString sql = QStringLiteral("GRANT %1 TO USER %2")
                      .arg(QuotedIdentifier(role, QStringLiteral("Роль")), QuotedIdentifier(user, QStringLiteral("Пользователь")));
    if (withAdminOption) sql += QStringLiteral(" WITH ADMIN OPTION");
    return sql;
}

QString RevokeRoleSql(const QString& role, const QString& user) {
    return QStringLiteral("REVOKE %1 FROM USER %2")
        .arg(QuotedIdentifier(role, QStringLiteral("Роль")), QuotedIdentifier(user, QStringLiteral("Пользователь")));
}

QString SqlLiteral(const QString& text) {
    QString doubled = text;
    // O'Neil becomes 'O''Neil', and an empty text becomes a pair of quotes.
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

QString AlterUserPasswordSql(const QString& user, const QString& password) {
    // Both values enter in one arg call, which substitutes in a single pass, so a password
    // containing %1 or %2 stays as typed.
    return QStringLiteral("ALTER USER %1 PASSWORD %2")
        .arg(QuotedIdentifier(user, QStringLiteral("Пользователь")), SqlLiteral(password));
}
