// SysUtils for scripts: texts. Plain routines work on the whole text; the Str... routines of
// character buffers read a text only up to its first character of code 0, as a buffer ends
// there. Comparisons named Ansi... follow the Russian collation, the others the 1251 codes.
#include "script/ScriptError.h"
#include "script/ScriptText.h"
#include "script/StdArgs.h"
#include "script/StdSysUtilsWrappers.h"

#include <QLocale>
#include <optional>

namespace sysutils {

namespace {

using V = ScriptValue;
using Args = TScriptInterpArgs;

QChar AsciiUpper(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 32) : c; }
QChar AsciiLower(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c; }

QString AsciiUpper(QString s) {
    for (QChar& c : s) c = AsciiUpper(c);
    return s;
}

QString AsciiLower(QString s) {
    for (QChar& c : s) c = AsciiLower(c);
    return s;
}

// A text read as a character buffer: up to its first character of code 0.
QString Buffer(const Args& args, int i) {
    QString s = LibText(args.arg(i));
    const qsizetype end = s.indexOf(QChar(0));
    if (end >= 0) s.truncate(end);
    return s;
}

void SetText(V& value, QString s) { value = TextValue(std::move(s)); }
void SetInt(V& value, int64_t n) { value = V::fromInt64(n); }

// The rest of a text from the index of a found character or part; empty when not found.
QString From(const QString& s, qsizetype index) { return index < 0 ? QString() : s.mid(index); }

bool IsBlank(QChar c) { return c.unicode() <= ' '; }

}  // namespace

// Letter case and comparison -------------------------------------------------------------

void UpperCase(V& value, Args& args) { SetText(value, AsciiUpper(ArgText(args, 0))); }
void LowerCase(V& value, Args& args) { SetText(value, AsciiLower(ArgText(args, 0))); }
void AnsiUpperCase(V& value, Args& args) { SetText(value, ArgText(args, 0).toUpper()); }
void AnsiLowerCase(V& value, Args& args) { SetText(value, ArgText(args, 0).toLower()); }
void AnsiUpperCaseFileName(V& value, Args& args) { AnsiUpperCase(value, args); }
void AnsiLowerCaseFileName(V& value, Args& args) { AnsiLowerCase(value, args); }
void AnsiStrUpper(V& value, Args& args) { SetText(value, Buffer(args, 0).toUpper()); }
void AnsiStrLower(V& value, Args& args) { SetText(value, Buffer(args, 0).toLower()); }
void StrUpper(V& value, Args& args) { SetText(value, AsciiUpper(Buffer(args, 0))); }
void StrLower(V& value, Args& args) { SetText(value, AsciiLower(Buffer(args, 0))); }

void CompareStr(V& value, Args& args) { SetInt(value, CompareByCodes(ArgText(args, 0), ArgText(args, 1))); }
void CompareText(V& value, Args& args) {
    SetInt(value, CompareByCodes(AsciiUpper(ArgText(args, 0)), AsciiUpper(ArgText(args, 1))));
}
void AnsiCompareStr(V& value, Args& args) { SetInt(value, CollateTexts(ArgText(args, 0), ArgText(args, 1), Qt::CaseSensitive)); }
void AnsiCompareText(V& value, Args& args) {
    SetInt(value, CollateTexts(ArgText(args, 0), ArgText(args, 1), Qt::CaseInsensitive));
}
// File names on this system differ by letter case.
void AnsiCompareFileName(V& value, Args& args) { AnsiCompareStr(value, args); }
void AnsiStrComp(V& value, Args& args) { SetInt(value, CollateTexts(Buffer(args, 0), Buffer(args, 1), Qt::CaseSensitive)); }
void AnsiStrIComp(V& value, Args& args) {
    SetInt(value, CollateTexts(Buffer(args, 0), Buffer(args, 1), Qt::CaseInsensitive));
}
void AnsiStrLComp(V& value, Args& args) {
    const int n = std::max(0, LibInt(args.arg(2)));
    SetInt(value, CollateTexts(Buffer(args, 0).left(n), Buffer(args, 1).left(n), Qt::CaseSensitive));
}
void AnsiStrLIComp(V& value, Args& args) {
    const int n = std::max(0, LibInt(args.arg(2)));
    SetInt(value, CollateTexts(Buffer(args, 0).left(n), Buffer(args, 1).left(n), Qt::CaseInsensitive));
}
void StrComp(V& value, Args& args) { SetInt(value, CompareByCodes(Buffer(args, 0), Buffer(args, 1))); }
void StrIComp(V& value, Args& args) {
    SetInt(value, CompareByCodes(AsciiUpper(Buffer(args, 0)), AsciiUpper(Buffer(args, 1))));
}
void StrLComp(V& value, Args& args) {
    const int n = std::max(0, LibInt(args.arg(2)));
    SetInt(value, CompareByCodes(Buffer(args, 0).left(n), Buffer(args, 1).left(n)));
}
void StrLIComp(V& value, Args& args) {
    const int n = std::max(0, LibInt(args.arg(2)));
    SetInt(value, CompareByCodes(AsciiUpper(Buffer(args, 0).left(n)), AsciiUpper(Buffer(args, 1).left(n))));
}

// Pieces and blanks -----------------------------------------------------------------------

void AnsiLastChar(V& value, Args& args) { SetText(value, ArgText(args, 0).right(1)); }
void AnsiStrLastChar(V& value, Args& args) { SetText(value, Buffer(args, 0).right(1)); }

void Trim(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    SetText(value, s.mid(b, e - b));
}
void TrimLeft(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    qsizetype b = 0;
    while (b < s.size() && IsBlank(s[b])) ++b;
    SetText(value, s.mid(b));
}
void TrimRight(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    qsizetype e = s.size();
    while (e > 0 && IsBlank(s[e - 1])) --e;
    SetText(value, s.left(e));
}

namespace {

// Quotes: the quote character doubled inside, one at each end.
QString Quoted(const QString& s, QChar quote) {
    QString out(quote);
    for (QChar c : s) {
        out += c;
        if (c == quote) out += c;
    }
    return out + quote;
}

}  // namespace

void QuotedStr(V& value, Args& args) { SetText(value, Quoted(ArgText(args, 0), QLatin1Char('\''))); }
void AnsiQuotedStr(V& value, Args& args) { SetText(value, Quoted(ArgText(args, 0), FirstChar(args.arg(1)))); }

// AnsiExtractQuotedStr(var text, quote): the quoted part at the start of the text, doubled
// quotes made single; the variable keeps what follows the closing quote.
void AnsiExtractQuotedStr(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    const QChar quote = FirstChar(args.arg(1));
    if (s.isEmpty() || s[0] != quote) {
        SetText(value, QString());
        return;
    }
    QString out;
    qsizetype i = 1;
    for (; i < s.size(); ++i) {
        if (s[i] != quote) {
            out += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == quote) {
            out += quote;
            ++i;
        } else {
            ++i;
            break;
        }
    }
    SetText(value, out);
    args.Values[0] = TextValue(s.mid(i));
}

// CR, LF, LF CR and CR LF all become CR LF.
void AdjustLineBreaks(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            const QChar pair = c == QLatin1Char('\r') ? QLatin1Char('\n') : QLatin1Char('\r');
            if (i + 1 < s.size() && s[i + 1] == pair) ++i;
            out += QLatin1String("\r\n");
        } else {
            out += c;
        }
    }
    SetText(value, out);
}

void IsValidIdent(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    auto letter = [](QChar c) { return c.unicode() < 128 && (c.isLetter() || c == QLatin1Char('_')); };
    bool ok = !s.isEmpty() && letter(s[0]);
    for (qsizetype i = 1; ok && i < s.size(); ++i) ok = letter(s[i]) || (s[i].unicode() < 128 && s[i].isDigit());
    value = V::fromBool(ok);
}

// Integers --------------------------------------------------------------------------------

namespace {

// Leading blanks, a sign, then decimal digits or "$" / "0x" and hexadecimal digits; nothing
// after. Hexadecimal numbers take all 32 bits.
std::optional<int32_t> ParseInt(QStringView s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) negative = s[i++] == QLatin1Char('-');
    int base = 10;
    if (i < s.size() && s[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == QLatin1Char('0') && (s[i + 1] == QLatin1Char('x') || s[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return std::nullopt;
    uint64_t n = 0;
    for (; i < s.size(); ++i) {
        const char16_t u = s[i].unicode(), lower = u | 0x20;
        const int digit = u >= '0' && u <= '9' ? u - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
        if (digit < 0 || digit >= base) return std::nullopt;
        n = n * uint64_t(base) + uint64_t(digit);
        if (n > 0xFFFFFFFFull) return std::nullopt;
    }
    if (base == 16) return int32_t(negative ? 0u - uint32_t(n) : uint32_t(n));
    const int64_t v = negative ? -int64_t(n) : int64_t(n);
    if (v != int32_t(v)) return std::nullopt;
    return int32_t(v);
}

}  // namespace

void IntToStr(V& value, Args& args) { SetText(value, QString::number(LibInt(args.arg(0)))); }

void IntToHex(V& value, Args& args) {
    const int digits = std::clamp(LibInt(args.arg(1)), 0, 32);
    SetText(value, QStringLiteral("%1").arg(uint32_t(LibInt(args.arg(0))), digits, 16, QLatin1Char('0')).toUpper());
}

void StrToInt(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    const auto n = ParseInt(s);
    if (!n) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    value = V::fromInt(*n);
}

void StrToIntDef(V& value, Args& args) {
    const auto n = ParseInt(ArgText(args, 0));
    value = n ? V::fromInt(*n) : V::fromInt(LibInt(args.arg(1)));
}

// Character buffers -----------------------------------------------------------------------

void StrLen(V& value, Args& args) { SetInt(value, Buffer(args, 0).size()); }
void StrEnd(V& value, Args&) { SetText(value, QString()); }
void StrPas(V& value, Args& args) { SetText(value, Buffer(args, 0)); }
void StrCopy(V& value, Args& args) { SetText(value, Buffer(args, 1)); }
void StrPCopy(V& value, Args& args) { SetText(value, ArgText(args, 1)); }
void StrECopy(V& value, Args&) { SetText(value, QString()); }
void StrLCopy(V& value, Args& args) { SetText(value, Buffer(args, 1).left(std::max(0, LibInt(args.arg(2))))); }
void StrPLCopy(V& value, Args& args) { SetText(value, ArgText(args, 1).left(std::max(0, LibInt(args.arg(2))))); }

// StrMove(destination, source, count): the destination with its first count characters
// replaced by the source's (no more than the source holds).
void StrMove(V& value, Args& args) {
    QString destination = ArgText(args, 0);
    const QString source = ArgText(args, 1);
    const qsizetype n = std::min<qsizetype>(std::max(0, LibInt(args.arg(2))), source.size());
    destination.replace(0, std::min(n, destination.size()), source.left(n));
    SetText(value, destination);
}

void StrCat(V& value, Args& args) { SetText(value, Buffer(args, 0) + Buffer(args, 1)); }
void StrLCat(V& value, Args& args) {
    SetText(value, (Buffer(args, 0) + Buffer(args, 1)).left(std::max(0, LibInt(args.arg(2)))));
}

void StrScan(V& value, Args& args) {
    const QString s = Buffer(args, 0);
    SetText(value, From(s, s.indexOf(FirstChar(args.arg(1)))));
}
void StrRScan(V& value, Args& args) {
    const QString s = Buffer(args, 0);
    SetText(value, From(s, s.lastIndexOf(FirstChar(args.arg(1)))));
}
void AnsiStrScan(V& value, Args& args) { StrScan(value, args); }
void AnsiStrRScan(V& value, Args& args) { StrRScan(value, args); }

void StrPos(V& value, Args& args) {
    const QString s = Buffer(args, 0), part = Buffer(args, 1);
    SetText(value, part.isEmpty() ? QString() : From(s, s.indexOf(part)));
}
void AnsiStrPos(V& value, Args& args) { StrPos(value, args); }

void AnsiPos(V& value, Args& args) {
    const QString part = ArgText(args, 0);
    SetInt(value, part.isEmpty() ? 0 : ArgText(args, 1).indexOf(part) + 1);
}

// Buffers are texts here: StrAlloc gives `size` characters of code 0, StrBufSize measures a
// text, StrNew copies one, and StrDispose has nothing to free (texts free themselves).
void StrAlloc(V& value, Args& args) { SetText(value, QString(CheckedTextLength(LibInt(args.arg(0))), QChar(0))); }
void StrBufSize(V& value, Args& args) { SetInt(value, ArgText(args, 0).size()); }
void StrNew(V& value, Args& args) { SetText(value, Buffer(args, 0)); }
void StrDispose(V&, Args&) {}

// Bytes and characters: the 1251 code page has one byte per character ------------------------

void ByteType(V& value, Args&) { SetInt(value, 0); }  // single byte
void StrByteType(V& value, Args&) { SetInt(value, 0); }
void ByteToCharLen(V& value, Args& args) { SetInt(value, std::clamp<qsizetype>(LibInt(args.arg(1)), 0, ArgText(args, 0).size())); }
void CharToByteLen(V& value, Args& args) { ByteToCharLen(value, args); }
void ByteToCharIndex(V& value, Args& args) {
    const int i = LibInt(args.arg(1));
    SetInt(value, i > 0 && i <= ArgText(args, 0).size() ? i : 0);
}
void CharToByteIndex(V& value, Args& args) { ByteToCharIndex(value, args); }

// Delimiters: "/" and "\" both separate folders, so paths written on either system read.
void IsPathDelimiter(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    const int i = LibInt(args.arg(1));
    value = V::fromBool(i >= 1 && i <= s.size() && (s[i - 1] == QLatin1Char('/') || s[i - 1] == QLatin1Char('\\')));
}

void IsDelimiter(V& value, Args& args) {
    const QString delimiters = ArgText(args, 0), s = ArgText(args, 1);
    const int i = LibInt(args.arg(2));
    value = V::fromBool(i >= 1 && i <= s.size() && delimiters.contains(s[i - 1]));
}

void LastDelimiter(V& value, Args& args) {
    const QString delimiters = ArgText(args, 0), s = ArgText(args, 1);
    qsizetype i = s.size();
    while (i > 0 && !delimiters.contains(s[i - 1])) --i;
    SetInt(value, i);
}

}  // namespace sysutils
