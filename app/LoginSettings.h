#pragma once
// The login settings file "<program>.psw" beside the program (ini): the remembered user name
// (section "PasswordForm", key "UserName", the system's Base64 of its 1251 bytes), and the
// two values the login dialog keeps between runs, the "Сохранять пароль" box and the role
// (section "fsPassword"). The remembered password itself lives in the desktop's keyring
// under the file's name. A password that an older version wrote into the file (key
// "Password", Base64) is taken out of the file whenever the file is read: moved to the keyring
// when the user keeps passwords, else dropped. The file is readable by its owner only (0600).
#include <QString>

struct TRememberedLogin {
    QString UserName;
    QString Password;
};

// The box "Сохранять пароль" and the role, as the last run left them.
struct TLoginFormState {
    bool SavePassword = false;
    QString Role;
};

TLoginFormState ReadLoginFormState();
void WriteLoginFormState(const TLoginFormState& state);

// Missing values read as empty.
TRememberedLogin ReadRememberedLogin();
// The name into the file, the password into the keyring (when it answers); no password is
// left in the file. False when the keyring did not take the password.
bool WriteRememberedLogin(const TRememberedLogin& login);
// "Сохранять пароль" unchecked: no password is kept any more, in the keyring or the file.
void ForgetRememberedPassword();
