#pragma once
// The password check values of USERS.DBPASSWORD (50 characters):
//
//   pbkdf2-sha256$<iterations>$<salt>$<hash>
//
// PBKDF2-HMAC-SHA256 over the UTF-8 bytes of the password, the iterations in decimal (at most
// six digits), a random salt of 9 bytes and the first 12 bytes of the derived key, both in
// standard Base64. A value without the prefix is the older form: the system's Base64 text of
// the password's Windows-1251 bytes; the login still accepts it and replaces it.
#include <QByteArray>
#include <QString>
#include <optional>

// Six digits keep the text within its column; the count follows current advice for PBKDF2
// with SHA-256 (about a quarter of a second of one core in OpenSSL's implementation).
inline constexpr int kPasswordHashIterations = 600000;
inline constexpr int kMaxPasswordHashIterations = 999999;

// A new check value with a fresh salt.
QString HashPassword(const QString& password, int iterations = kPasswordHashIterations);
// True for a value of the hashed form (whether or not it is well made).
bool IsPasswordHash(const QString& stored);
// False for an empty (or blank) value: no password is set, and no password matches it.
bool IsPasswordSet(const QString& stored);
// True when the typed password matches the stored value of either form. A malformed hash and
// a value of no password never match.
bool VerifyPassword(const QString& password, const QString& stored);
// The password an older value encodes; nullopt for a hash, for no password and for a text
// that is not of the older form.
std::optional<QString> LegacyPassword(const QString& stored);

// PBKDF2-HMAC-SHA256 over the UTF-8 bytes of the password (the function behind the values).
QByteArray DerivePbkdf2Sha256(const QString& password, const QByteArray& salt, int iterations, int bytes);
// One derivation whose result is thrown away: a refusal costs as much as a check, so the time
// of a refusal does not tell whether the name exists.
void SpendOneHash(int iterations);
// Derivations made since the program started (tests count them).
quint64 PasswordHashCount();
