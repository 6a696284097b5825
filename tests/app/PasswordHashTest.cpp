// Password check values: the hashed form and the older Base64 form.
#include "app/PasswordHash.h"
#include "lib/Base64.h"
#include "platform/base/Win1251.h"

#include <gtest/gtest.h>

TEST(PasswordHash, HashVerifiesAndFitsItsColumn) {
    const QString value = HashPassword(QStringLiteral("Секрет 1"), 1000);
    EXPECT_TRUE(value.startsWith("pbkdf2-sha256$1000$"));
    EXPECT_EQ(HashPassword(QStringLiteral("x"), 100000).size(), 50);  // six digits fill the column
    EXPECT_TRUE(IsPasswordHash(value));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("Секрет 1"), value));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("Секрет 2"), value));
    EXPECT_NE(HashPassword(QStringLiteral("Секрет 1"), 1000), value);  // a fresh salt each time
}

// A value made by openssl's PBKDF2, as scripts/db-create makes the demo users' values.
TEST(PasswordHash, VerifiesValuesMadeByOpenssl) {
    // openssl kdf -keylen 12 -kdfopt digest:SHA256 -kdfopt pass:admin -kdfopt salt:123456789
    //   -kdfopt iter:1000 PBKDF2, salt and key in Base64
    const QString value = QStringLiteral("pbkdf2-sha256$1000$MTIzNDU2Nzg5$Q5ZKv5uDlaunjqoN");
    EXPECT_TRUE(VerifyPassword(QStringLiteral("admin"), value));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("admin "), value));
}

// The older form is the system's Base64 of the 1251 bytes; malformed hashes never match.
TEST(PasswordHash, LegacyAndMalformedValues) {
    const QString legacy = Base64Encode(win1251::encode(QStringLiteral("пароль")));
    EXPECT_FALSE(IsPasswordHash(legacy));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("пароль"), legacy));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("Пароль"), legacy));
    EXPECT_TRUE(VerifyPassword(QString(), QString()));  // an empty password stored empty
    // A character the code page lacks would be stored as "?": it never matches the old form.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("日"), Base64Encode("?")));
    for (const char* bad : {"pbkdf2-sha256$", "pbkdf2-sha256$0$AAAA$AAAA", "pbkdf2-sha256$1000$AAAA",
                            "pbkdf2-sha256$1000$!!!!$AAAA", "pbkdf2-sha256$1000$AAAA$", "pbkdf2-sha256$1000000$AAAA$AAAA",
                            "pbkdf2-sha256$-5$AAAA$AAAA", "pbkdf2-sha256$1000$AAAA$AAAA$AAAA"})
        EXPECT_FALSE(VerifyPassword(QString(), QString::fromLatin1(bad))) << bad;
}
