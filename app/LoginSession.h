#pragma once
// The login of the program ("&Готово" of the login dialog): the typed name, password and role
// become the current user; the default database set is connected with that account; the user
// is checked against the users table; the user's settings and rights are read; the reference
// data and the firm row are opened and the firm script fills new firm settings.
//
// Nothing of the new session takes effect before the whole login succeeded: the new rights
// and firm settings are staged and put in place at the end, and a login that fails at any
// step leaves the previous session's user, rights and firm settings in place (the dialog
// stays open for another try).
#include <QObject>
#include <QString>
#include <functional>

class DbError;

// The refusal of a name whose row has no password set.
extern const QString kNoPasswordSetMessage;

// The message of a login that met a privilege the server does not give the account: which
// object it could not reach and how, that the account's role needs the privilege (a set-up of
// the rights on the server, not a wrong password), and the server's text. Empty for an error
// that is no missing privilege.
QString MissingPrivilegeText(const DbError& error, const QString& account, const QString& role);

struct TLoginInput {
    QString userName;
    QString password;
    QString roleName;
};

class TDedarLogin {
public:
    // The modules the first login makes are owned by `owner` (the application).
    explicit TDedarLogin(QObject* owner) : owner_(owner) {}

    // Runs the login. False after a refusal that was shown ("Не верный пароль или имя!");
    // errors of the steps (a name the server cannot take, an unreachable database) are passed
    // on for the caller's error box, the previous session restored. A firm script that ended
    // early (an error, a stop in its wait window) does not fail the login: the session goes
    // on with the settings the script had set, and the error box says so.
    bool Run(const TLoginInput& input);

    // The report-metadata module connects here once it exists (its parameters come from the
    // database set and the current user; it connects on first use).
    static inline std::function<void()> ConnectMetaData;

private:
    QObject* owner_;
};
