/*
 * Turns Russian names into Latin ones by table lookup, one character for one, and derives server
 * names from the result. TranslitServerName runs Translit, cuts at the first code 0 and lets
 * through only a plain identifier. Different names can give the same result, since Г and Ж both
 * become G.
 */
#include "lib/Translit.h"

namespace {

// Results for А..Я and а..я in code-page order; '\0' marks the letters that become code 0.
constexpr char kUpper[33] = "ABVGDEGZIYKLMNOPRSTUFHCCSS\0\0\0EUJ";
constexpr char kLower[33] = "abvgdegzijklmnoprstufhcc\0\0\0\0\0euj";
constexpr char16_t kFirstUpper = u'А';  // code 192 in 1251
constexpr char16_t kFirstLower = u'а';  // code 224
constexpr int kLetters = 32;

bool IsLatinLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsIdentifierChar(QChar c) {
    return IsLatinLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')
           || c == QLatin1Char('$');
}

bool IsPlainIdentifier(const QString& name) {
    // Counting characters is enough for the byte limit, as the loop below admits ASCII only.
    if (name.isEmpty() || name.size() > kMaxServerNameBytes || !IsLatinLetter(name[0])) return false;
    for (QChar c : name)
        if (!IsIdentifierChar(c)) return false;
    return true;
}

}  // namespace

QString Translit(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        char16_t u = c.unicode();
        // Both alphabets are contiguous in Unicode, so the offset from the first letter is the
        // table index.
        if (u >= kFirstUpper && u < kFirstUpper + kLetters)
            c = QLatin1Char(kUpper[u - kFirstUpper]);
        else if (u >= kFirstLower && u < kFirstLower + kLetters)
            c = QLatin1Char(kLower[u - kFirstLower]);
    }
    return result;
}

QString TranslitServerName(const QString& name) {
    QString result = Translit(name);
    qsizetype cut = result.indexOf(QChar(0));
    // "Маша" becomes "Ma", code 0, "a" and is cut to "Ma"; a name starting with "ш" ends up empty
    // and is refused.
    if (cut >= 0) result.truncate(cut);
    if (!IsPlainIdentifier(result))
        throw EServerNameError(
            QStringLiteral("Имя «%1» нельзя использовать на сервере: в латинице оно даёт «%2», а нужно "
                           "от 1 до %3 латинских букв, цифр, «_» или «$», начиная с буквы.")
                .arg(name, result)
                .arg(kMaxServerNameBytes)
                .toStdString());
    return result;
}
