#include "app/LoginSettings.h"

#include "app/PasswordStore.h"
#include "lib/Base64.h"
#include "lib/Xbase.h"
#include "platform/base/Win1251.h"

#include <QFile>
#include <QSettings>

namespace {

const QString kUserNameKey = QStringLiteral("PasswordForm/UserName");
const QString kLegacyPasswordKey = QStringLiteral("PasswordForm/Password");
const QString kSaveKey = QStringLiteral("fsPassword/cbSavePassword.Checked");
const QString kRoleKey = QStringLiteral("fsPassword/edPravs.Text");
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString Decode(const QString& text) { return win1251::decode(Base64Decode(text)); }
QString Encode(const QString& text) { return Base64Encode(win1251::encode(text)); }

// The keyring entry of this program folder's login.
QString KeyringKey() { return GetPswFileName(); }

bool KeyringAnswers() { return PasswordStore().Unavailable().isEmpty(); }

// The login settings file, readable and writable by its owner only: made so before anything is
// written (a rewrite keeps the file's permissions), and set so again after each write.
class PswFile {
public:
    PswFile() : ini_(Prepared(), QSettings::IniFormat) {}
    ~PswFile() {
        ini_.sync();
        if (QFile::exists(ini_.fileName())) QFile::setPermissions(ini_.fileName(), kOwnerOnly);
    }
    QSettings& operator*() { return ini_; }
    QSettings* operator->() { return &ini_; }

    // A password an older version wrote into the file: taken out at once, moved to the
    // keyring when the user keeps passwords and the keyring answers, else dropped. Returns it.
    QString TakeLegacyPassword(bool keep) {
        if (!ini_.contains(kLegacyPasswordKey)) return QString();
        const QString password = Decode(ini_.value(kLegacyPasswordKey).toString());
        ini_.remove(kLegacyPasswordKey);
        ini_.sync();
        if (keep && KeyringAnswers()) PasswordStore().Write(KeyringKey(), password);
        return keep ? password : QString();
    }

private:
    static QString Prepared() {
        const QString name = GetPswFileName();
        if (!QFile::exists(name)) {
            QFile made(name);
            if (made.open(QIODevice::WriteOnly)) made.close();
        }
        QFile::setPermissions(name, kOwnerOnly);
        return name;
    }
    QSettings ini_;
};

}  // namespace

TLoginFormState ReadLoginFormState() {
    PswFile psw;
    const TLoginFormState state{YNToBool(psw->value(kSaveKey).toString()), psw->value(kRoleKey).toString()};
    psw.TakeLegacyPassword(state.SavePassword);
    return state;
}

void WriteLoginFormState(const TLoginFormState& state) {
    PswFile psw;
    psw->setValue(kSaveKey, BoolToYN(state.SavePassword));
    psw->setValue(kRoleKey, state.Role);
}

TRememberedLogin ReadRememberedLogin() {
    PswFile psw;
    TRememberedLogin login;
    login.UserName = Decode(psw->value(kUserNameKey).toString());
    login.Password = psw.TakeLegacyPassword(true);
    if (login.Password.isEmpty() && KeyringAnswers())
        login.Password = PasswordStore().Read(KeyringKey()).value_or(QString());
    return login;
}

bool WriteRememberedLogin(const TRememberedLogin& login) {
    PswFile psw;
    psw->setValue(kUserNameKey, Encode(login.UserName));
    psw->remove(kLegacyPasswordKey);
    return KeyringAnswers() && PasswordStore().Write(KeyringKey(), login.Password);
}

void ForgetRememberedPassword() {
    {
        PswFile psw;
        psw->remove(kLegacyPasswordKey);
    }
    if (KeyringAnswers()) PasswordStore().Remove(KeyringKey());
}
