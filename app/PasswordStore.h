#pragma once
// Where a remembered login password is kept: the desktop's keyring (the secret service,
// through QtKeychain), which only the same system user can read. Without a keyring no
// password is remembered: nothing secret is ever written to a file.
#include <QString>
#include <memory>
#include <optional>

class TPasswordStore {
public:
    virtual ~TPasswordStore() = default;
    // Empty when the store answers; otherwise why it cannot keep passwords.
    virtual QString Unavailable() = 0;
    // The password kept under the key; nullopt when none is kept or the store failed.
    virtual std::optional<QString> Read(const QString& key) = 0;
    // False when the store refused.
    virtual bool Write(const QString& key, const QString& password) = 0;
    virtual void Remove(const QString& key) = 0;
};

// The keyring of the desktop session.
std::unique_ptr<TPasswordStore> MakeKeychainStore();
// The program's store (the keyring unless another was installed).
TPasswordStore& PasswordStore();
// Installs a store and returns the previous one (tests install a fake).
std::unique_ptr<TPasswordStore> InstallPasswordStore(std::unique_ptr<TPasswordStore> store);
