/*
 * Keeps login passwords in the desktop's keyring through QtKeychain and holds the program's single
 * store object. The keychain jobs are asynchronous; RunJob turns each into a blocking call with a
 * nested event loop, and the methods of KeychainStore are built on it. PasswordStore makes the
 * keyring store on first use, unless InstallPasswordStore has put another in its place.
 */
#include "app/PasswordStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("dedar");
// A keyring that does not answer within this time counts as none (the login must not hang).
constexpr int kKeyringTimeoutMs = 5000;

// Runs a keychain job to its end; false when it failed or timed out.
bool RunJob(QKeychain::Job& job) {
    // The callers keep their jobs on the stack and read them after the loop, so a job must not
    // delete itself when it finishes.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // With the loop as its context, a pending shot is dropped when RunJob returns and the loop is
    // destroyed.
    QTimer::singleShot(kKeyringTimeoutMs, &loop, &QEventLoop::quit);
    job.start();
    // Input waits in the queue meanwhile, so the user cannot press a button of the dialog in the
    // middle of a keyring call.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

class KeychainStore final : public TPasswordStore {
public:
    QString Unavailable() override {
        // The keyring is probed once and the answer kept for the life of the object; a change in
        // the keyring later on is not noticed.
        if (!checked_) {
            checked_ = true;
            QKeychain::ReadPasswordJob probe(kService);
            probe.setKey(QStringLiteral("availability probe"));
            RunJob(probe);
            // A missing entry is a good answer here: the keyring replied, and nothing in this code
            // stores the probe's key.
            if (probe.error() != QKeychain::NoError && probe.error() != QKeychain::EntryNotFound)
                reason_ = QStringLiteral("Пароль нельзя сохранить: хранилище паролей рабочего стола недоступно (") +
                          probe.errorString() + u')';
        }
        return reason_;
    }
    std::optional<QString> Read(const QString& key) override {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(key);
        if (!RunJob(job)) return std::nullopt;
        return job.textData();
    }
    bool Write(const QString& key, const QString& password) override {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(password);
        return RunJob(job);
    }
    void Remove(const QString& key) override {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        // The result is dropped, so a caller cannot tell a removed entry from one that was absent
        // or could not be removed.
        RunJob(job);
    }

private:
    bool checked_ = false;
    QString reason_;
};

std::unique_ptr<TPasswordStore>& Store() {
    static std::unique_ptr<TPasswordStore> store;
    return store;
}

}  // namespace

std::unique_ptr<TPasswordStore> MakeKeychainStore() { return std::make_unique<KeychainStore>(); }

TPasswordStore& PasswordStore() {
    // An empty holder is filled with the keyring store, so installing a null store brings the
    // keyring back at the next call.
    if (!Store()) Store() = MakeKeychainStore();
    return *Store();
}

std::unique_ptr<TPasswordStore> InstallPasswordStore(std::unique_ptr<TPasswordStore> store) {
    // The previous store passes to the caller. A reference taken from PasswordStore earlier still
    // points to it and is valid only as long as the caller keeps it.
    return std::exchange(Store(), std::move(store));
}
