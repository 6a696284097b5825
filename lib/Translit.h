#pragma once
// Transliteration of Russian user and role names into the Latin names of server accounts.
#include <QString>
#include <stdexcept>

// Replaces each Cyrillic letter А..я (codes 192..255 of code page 1251) by one Latin letter of
// the fixed table; the soft and hard signs, Ы and the lower-case ш and щ become the character
// with code 0. Every other character (Ё and ё too) is kept, so the length never changes.
// Accounts already made on servers rest on exactly this table.
QString Translit(const QString& text);

// A name that cannot serve as a server account or role.
class EServerNameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kMaxServerNameBytes = 31;  // identifier limit of the server

// The name a server gets for an account or role: the transliteration cut at its first code-0
// character (as the old client passed it on), which must then be a plain identifier (a Latin
// letter, then letters, digits, "_" or "$") of at most 31 bytes. Throws EServerNameError with
// a message for the user otherwise. No change of letter case.
QString TranslitServerName(const QString& name);
