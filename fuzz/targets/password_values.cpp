// The password check values of the users table: the hashed form ("pbkdf2-sha256$...") and the
// older Base64 form, as the login verifies them and an administrator's login replaces them.
#include "app/PasswordHash.h"
#include "fuzz/FuzzSupport.h"
#include "lib/Base64.h"
#include "platform/base/Win1251.h"

namespace {

const QString kTyped = QStringLiteral("пароль");

}  // namespace

void FuzzOne(QByteArrayView data) {
    const QString stored = QString::fromUtf8(data);
    const bool accepted = VerifyPassword(kTyped, stored);
    FUZZ_CHECK(!accepted || IsPasswordSet(stored), QStringLiteral("a value of no password accepted a password"));
    // An older value gives back the one password it accepts, which its replacement keeps.
    if (const std::optional<QString> password = LegacyPassword(stored)) {
        FUZZ_CHECK(VerifyPassword(*password, stored), QStringLiteral("an older value refused its own password"));
        FUZZ_CHECK(!IsPasswordHash(stored), QStringLiteral("a hash taken for an older value"));
    }
}

void FuzzSeeds(FuzzSeedWriter& out) {
    out.add(QStringLiteral("hash"), HashPassword(kTyped, 1000).toUtf8());
    out.add(QStringLiteral("older"), Base64Encode(win1251::encode(kTyped)).toUtf8());
    out.add(QStringLiteral("empty"), QByteArray());
    out.add(QStringLiteral("short-hash"), QByteArrayLiteral("pbkdf2-sha256$1$AAAA$AAAA"));
}
