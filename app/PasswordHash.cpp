/*
 * Makes and checks stored password values in two forms, a salted PBKDF2 hash and an older
 * reversible Base64 text. VerifyPassword turns away blank values, then chooses the check by the
 * prefix. Hashing, checking a hash and the public derivation all go through Derive, which also
 * counts the calls. A stored hash carries its own iteration count and salt, so values made with
 * another count still verify.
 */
#include "app/PasswordHash.h"

#include "lib/Base64.h"
#include "platform/base/Win1251.h"

#include <QRandomGenerator>
#include <QStringList>
#include <atomic>
#include <openssl/evp.h>
#include <stdexcept>

namespace {

// Base64 text contains no "$", so no value of the older form can start with this prefix, and the
// fields after it split cleanly.
const QString kPrefix = QStringLiteral("pbkdf2-sha256$");
// Together these sizes fill the column exactly: prefix 14, iterations 6, "$" 1, salt 12, "$" 1,
// hash 16, in all 50 characters. A larger size here would no longer fit.
constexpr int kSaltBytes = 9;   // 12 Base64 characters, no padding
constexpr int kHashBytes = 12;  // 16 Base64 characters, no padding
constexpr int kMaxStoredHashBytes = 32;  // a SHA-256 key is no longer

// Atomic, so that derivations on several threads are all counted.
std::atomic<quint64> g_derivations{0};

// PBKDF2-HMAC-SHA256 in OpenSSL's implementation: the values of the standard (Qt's own gives
// the same, several times slower).
QByteArray Derive(const QString& password, const QByteArray& salt, int iterations, int bytes) {
    ++g_derivations;
    const QByteArray secret = password.toUtf8();
    QByteArray key(bytes, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), bytes,
                          reinterpret_cast<unsigned char*>(key.data())) != 1)
        throw std::runtime_error("PBKDF2-HMAC-SHA256 failed in OpenSSL");
    return key;
}

// Compares without stopping at the first difference, so the time says nothing of where.
bool SameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    // One differing bit is enough to keep diff from zero: 0x41 ^ 0x43 gives 0x02, and later equal
    // bytes cannot clear it.
    for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool VerifyHash(const QString& password, const QString& stored) {
    // Without the prefix, "600000$salt$hash" must give exactly three parts.
    const QStringList parts = stored.mid(kPrefix.size()).split(u'$');
    if (parts.size() != 3) return false;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    // The range bounds the work one stored value can demand. The length test also refuses leading
    // zeros such as "0600000", which is seven characters though its number is in range.
    if (!ok || iterations < 1 || iterations > kMaxPasswordHashIterations || parts[0].size() > 6) return false;
    const auto salt = QByteArray::fromBase64Encoding(parts[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The decoded length decides how many bytes are derived, so an empty hash, which leaves
    // nothing to compare, and one longer than a SHA-256 key are refused first.
    if (!salt || !hash || hash.decoded.isEmpty() || hash.decoded.size() > kMaxStoredHashBytes) return false;
    return SameBytes(Derive(password, salt.decoded, iterations, int(hash.decoded.size())), hash.decoded);
}

bool VerifyLegacy(const QString& password, const QString& stored) {
    for (QChar c : password)
        if (win1251::toByte(c) < 0) return false;  // such a password was never stored this way
    // Encodes the typed password and compares the texts, so the stored value has to be spelled
    // exactly as the encoder writes it.
    return SameBytes(Base64Encode(win1251::encode(password)).toLatin1(), stored.toLatin1());
}

}  // namespace

QString HashPassword(const QString& password, int iterations) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // A new salt for each call: hashing the same password twice gives different values, so they
    // can be compared only through VerifyPassword.
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray hash = Derive(password, salt, iterations, kHashBytes);
    return kPrefix + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(hash.toBase64());
}

bool IsPasswordHash(const QString& stored) { return stored.startsWith(kPrefix); }

bool IsPasswordSet(const QString& stored) { return !stored.trimmed().isEmpty(); }

bool VerifyPassword(const QString& password, const QString& stored) {
    if (!IsPasswordSet(stored)) return false;  // no password set: nothing matches, not even ""
    return IsPasswordHash(stored) ? VerifyHash(password, stored) : VerifyLegacy(password, stored);
}

std::optional<QString> LegacyPassword(const QString& stored) {
    if (!IsPasswordSet(stored) || IsPasswordHash(stored)) return std::nullopt;
    // Decoding alone proves nothing, as other text may decode too; only a result that encodes back
    // to the stored text counts.
    const QString password = win1251::decode(Base64Decode(stored));
    if (!VerifyLegacy(password, stored)) return std::nullopt;  // not the older form after all
    return password;
}

QByteArray DerivePbkdf2Sha256(const QString& password, const QByteArray& salt, int iterations, int bytes) {
    return Derive(password, salt, iterations, bytes);
}

// The salt's text does not matter, since the key is dropped. The cost equals that of a real check
// only when iterations matches the stored values.
void SpendOneHash(int iterations) { Derive(QString(), QByteArrayLiteral("no user"), iterations, kHashBytes); }

quint64 PasswordHashCount() { return g_derivations; }
