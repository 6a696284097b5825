// Password check values: the hashed form and the older Base64 form.
#include "app/PasswordHash.h"
#include "lib/Base64.h"
#include "platform/base/Win1251.h"

#include <QPasswordDigestor>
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

// The standard's values (PBKDF2-HMAC-SHA256 test vectors), and Qt's own implementation's.
TEST(PasswordHash, DerivationGivesTheStandardValues) {
    struct Vector {
        const char* password;
        const char* salt;
        int iterations;
        int bytes;
        const char* hex;
    };
    const Vector vectors[] = {
        {"password", "salt", 1, 32, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 2, 32, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Vector& v : vectors)
        EXPECT_EQ(DerivePbkdf2Sha256(QString::fromLatin1(v.password), v.salt, v.iterations, v.bytes).toHex(), v.hex)
            << v.password << " " << v.iterations;
    const QByteArray salt = QByteArrayLiteral("\x01\x02\x03\xff\x00\x10\x20\x30\x40");
    EXPECT_EQ(DerivePbkdf2Sha256(QStringLiteral("Пароль ё"), salt, 1000, 12),
              QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, QStringLiteral("Пароль ё").toUtf8(), salt,
                                                 1000, 12));
}

// The older form is the system's Base64 of the 1251 bytes; malformed hashes never match.
TEST(PasswordHash, LegacyAndMalformedValues) {
    const QString legacy = Base64Encode(win1251::encode(QStringLiteral("пароль")));
    EXPECT_FALSE(IsPasswordHash(legacy));
    EXPECT_TRUE(VerifyPassword(QStringLiteral("пароль"), legacy));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("Пароль"), legacy));
    // No password set: nothing matches, an empty password least of all.
    for (const char* none : {"", "  "}) {
        EXPECT_FALSE(IsPasswordSet(QString::fromLatin1(none)));
        EXPECT_FALSE(VerifyPassword(QString(), QString::fromLatin1(none)));
        EXPECT_FALSE(VerifyPassword(QStringLiteral("x"), QString::fromLatin1(none)));
    }
    EXPECT_FALSE(VerifyPassword(QString(), QString()));
    // The older form gives back its password, for the replacement by a hash.
    EXPECT_EQ(LegacyPassword(legacy), "пароль");
    EXPECT_EQ(LegacyPassword(HashPassword(QStringLiteral("x"), 1)), std::nullopt);
    EXPECT_EQ(LegacyPassword(QString()), std::nullopt);
    EXPECT_EQ(LegacyPassword(QStringLiteral("not base64!")), std::nullopt);
    // A character the code page lacks would be stored as "?": it never matches the old form.
    EXPECT_FALSE(VerifyPassword(QStringLiteral("日"), Base64Encode("?")));
    for (const char* bad : {"pbkdf2-sha256$", "pbkdf2-sha256$0$AAAA$AAAA", "pbkdf2-sha256$1000$AAAA",
                            "pbkdf2-sha256$1000$!!!!$AAAA", "pbkdf2-sha256$1000$AAAA$", "pbkdf2-sha256$1000000$AAAA$AAAA",
                            "pbkdf2-sha256$-5$AAAA$AAAA", "pbkdf2-sha256$1000$AAAA$AAAA$AAAA"})
        EXPECT_FALSE(VerifyPassword(QString(), QString::fromLatin1(bad))) << bad;
}
