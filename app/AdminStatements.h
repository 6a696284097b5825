#pragma once
// The statements with which the administration windows change the server: roles, the
// privileges of a role or a user on a table or a procedure, a role given to a user, an
// account's password. Names enter them only as checked identifiers, upper-cased and
// double-quoted (so a role named like a reserved word works); the password, which a DDL
// statement cannot take as a parameter, enters as an escaped literal. Nothing here runs a
// statement.
#include <QString>
#include <optional>
#include <stdexcept>

// A name refused before anything is sent; the message is for the user.
class EAdminNameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    QString Message() const { return QString::fromUtf8(what()); }
};

// A plain identifier of the server (a Latin letter, then letters, digits, "_" or "$", at most
// 31 bytes), upper-cased and double-quoted. `what` names it in the refusal ("Роль", ...).
QString QuotedIdentifier(const QString& name, const QString& what);
// The same name as the server's catalogue holds it: checked and upper-cased, without quotes.
QString CatalogueIdentifier(const QString& name, const QString& what);

// The server role made of a Russian display name: blanks become "_", the Cyrillic letters
// their Latin letters (Translit), and the name is cut at a letter that has none (as server
// accounts are); any other character is refused with a message that names it.
QString RoleNameOfRussian(const QString& russianName);

// The six flags of a privilege row ("Y" is on) and the kind of its object.
struct TPrivilegeRow {
    QChar kind;  // 'T' table, 'P' procedure
    QString object;
    bool select = false, del = false, update = false, insert = false, references = false, execute = false;

    bool IsProcedure() const { return kind == u'P'; }
    // Whether the row grants anything that applies to its kind: a table takes the first five
    // flags, a procedure only execute.
    bool GrantsAny() const;
};

// Who receives a privilege or a role.
struct TGrantee {
    QString name;
    bool isRole = false;
};

QString CreateRoleSql(const QString& role);
QString DropRoleSql(const QString& role);
// Every privilege on the table, or execute on the procedure.
QString RevokeRowSql(const TPrivilegeRow& row, const TGrantee& grantee);
// The flagged privileges that apply to the row's kind, in the order select, delete, insert,
// update, references (a table) or execute (a procedure); none when no flag applies.
std::optional<QString> GrantRowSql(const TPrivilegeRow& row, const TGrantee& grantee, bool withGrantOption);
QString GrantRoleSql(const QString& role, const QString& user, bool withAdminOption);
QString RevokeRoleSql(const QString& role, const QString& user);

// A text literal: single quotes doubled inside.
QString SqlLiteral(const QString& text);
// ALTER USER of the server account with the new password (whole, never cut).
QString AlterUserPasswordSql(const QString& user, const QString& password);
