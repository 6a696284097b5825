#include "app/LoginSettings.h"

#include "app/PasswordStore.h"
#include "lib/Base64.h"
#include "lib/Xbase.h"
#include "platform/base/Win1251.h"

#include <QSettings>

namespace {

const QString kUserNameKey = QStringLiteral("PasswordForm/UserName");
const QString kLegacyPasswordKey = QStringLiteral("PasswordForm/Password");
const QString kSaveKey = QStringLiteral("fsPassword/cbSavePassword.Checked");
const QString kRoleKey = QStringLiteral("fsPassword/edPravs.Text");

QString Decode(const QString& text) { return win1251::decode(Base64Decode(text)); }
QString Encode(const QString& text) { return Base64Encode(win1251::encode(text)); }

// The keyring entry of this program folder's login.
QString KeyringKey() { return GetPswFileName(); }

}  // namespace

TLoginFormState ReadLoginFormState() {
    QSettings ini(GetPswFileName(), QSettings::IniFormat);
    return {YNToBool(ini.value(kSaveKey).toString()), ini.value(kRoleKey).toString()};
}

void WriteLoginFormState(const TLoginFormState& state) {
    QSettings ini(GetPswFileName(), QSettings::IniFormat);
    ini.setValue(kSaveKey, BoolToYN(state.SavePassword));
    ini.setValue(kRoleKey, state.Role);
}

TRememberedLogin ReadRememberedLogin() {
    QSettings ini(GetPswFileName(), QSettings::IniFormat);
    TRememberedLogin login;
    login.UserName = Decode(ini.value(kUserNameKey).toString());
    if (ini.contains(kLegacyPasswordKey)) {
        login.Password = Decode(ini.value(kLegacyPasswordKey).toString());
    } else if (PasswordStore().Unavailable().isEmpty()) {
        login.Password = PasswordStore().Read(KeyringKey()).value_or(QString());
    }
    return login;
}

bool WriteRememberedLogin(const TRememberedLogin& login) {
    QSettings ini(GetPswFileName(), QSettings::IniFormat);
    ini.setValue(kUserNameKey, Encode(login.UserName));
    ini.remove(kLegacyPasswordKey);
    TPasswordStore& store = PasswordStore();
    return store.Unavailable().isEmpty() && store.Write(KeyringKey(), login.Password);
}
