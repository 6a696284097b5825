/*
 * General helpers for cutting and comparing text, finding the table of a query, converting dates
 * and flags, stepping through colours, and reaching the user's account and desktop. The functions
 * keep no changing state between calls, so they need no particular order. Most text helpers build
 * on TrimBlanks and its notion of a blank. Positions handed to callers count from 1 with 0 for
 * "not found", while the internal keyword search counts from 0 and uses -1.
 */
#include "lib/Xbase.h"

#include "lib/DesktopOpen.h"
#include "lib/ProgramFolder.h"
#include "lib/VMess.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <stdexcept>

#include <pwd.h>
#include <unistd.h>
#include <vector>

#ifdef DEDAR_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#endif

namespace {

// Codes 0 to 32 count as blank, control characters included; a no-break space (160) does not,
// unlike in Qt's own trimming.
bool IsBlank(QChar c) { return c.unicode() <= 32; }

// Letters, digits and the identifier characters of SQL: what may touch a keyword from outside.
bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Position (0-based) of the first FROM keyword of an upper-cased query: a whole word outside
// string literals and quoted names; -1 when there is none.
qsizetype FindFromKeyword(const QString& sql) {
    // The comparison is exact, so the query must already be in upper case. In "SELECT 'FROM' FROM
    // T" the quoted word is skipped and the result is 14. After a quote that never closes nothing
    // more is found.
    static const QString kFrom = QStringLiteral("FROM");
    QChar quote;  // the open quote, null outside quotes
    for (qsizetype i = 0; i < sql.size(); ++i) {
        QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();  // a doubled quote closes and reopens: same result
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c != QLatin1Char('F') || !QStringView(sql).mid(i).startsWith(kFrom)) continue;
        // The ends of the query count as word ends; XFROM and FROM_DATE are passed over.
        bool startsWord = i == 0 || !IsWordChar(sql[i - 1]);
        bool endsWord = i + 4 >= sql.size() || !IsWordChar(sql[i + 4]);
        if (startsWord && endsWord) return i;
    }
    return -1;
}

}  // namespace

QString TrimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.mid(first, last - first);
}

void CutFirstToken(QString& text, const QString& separator, bool keepSeparator, QString& head) {
    // Meant for repeated calls: "a; b;c" with ";" gives head "a" and leaves "b;c". A leading
    // separator gives an empty head while text remains, so a loop should test the text, not the
    // head. Without a separator in the text the whole of it becomes the head.
    text = TrimBlanks(text);
    if (text.isEmpty()) {
        head.clear();
        return;
    }
    qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (at < 0) {
        head = text;
        text.clear();
        return;
    }
    head = TrimBlanks(text.left(keepSeparator ? at + separator.size() : at));
    text = TrimBlanks(text.mid(at + separator.size()));
}

QString ReplaceChar(const QString& text, QChar oldChar, QChar newChar) {
    QString result = text;
    result.replace(oldChar, newChar);
    return result;
}

QString ReplaceSubStr(const QString& text, const QString& oldText, const QString& newText) {
    // An empty search text would match at every position and the loop below would not end.
    if (oldText.isEmpty()) return text;
    QString result = text;
    // A shorter replacement can form a new match with its neighbours, so the search steps back:
    // replacing two blanks by one shrinks a run of four to a single blank. Otherwise it goes on
    // behind the inserted text, so "a" to "aa" ends too.
    const bool rescan = newText.size() < oldText.size();  // each step shortens: always ends
    qsizetype from = 0;
    for (;;) {
        qsizetype at = result.indexOf(oldText, from);
        if (at < 0) break;
        result.replace(at, oldText.size(), newText);
        // Nothing before `at` matched; a new occurrence can only overlap the replaced place.
        from = rescan ? std::max<qsizetype>(0, at - oldText.size() + 1) : at + newText.size();
    }
    return result;
}

int PosFrom(const QString& sub, const QString& text, int skip) {
    if (sub.isEmpty()) return 0;
    // The result counts from the start of the text, not from the skipped part: "a" in "banana"
    // with skip 2 gives 4. A negative skip is raised to 0 because Qt would count it from the end.
    qsizetype at = text.indexOf(sub, std::max(skip, 0));
    return at < 0 ? 0 : int(at + 1);
}

int SplitNameValue(const QString& text, QString& name, QString& value) {
    qsizetype at = text.indexOf(QLatin1Char('='));
    // Without "=" both outputs keep what they held. Only the first "=" divides: "a = b=c" gives
    // "a" and "b=c" and returns 3.
    if (at < 0) return 0;
    name = TrimBlanks(text.left(at));
    value = TrimBlanks(text.mid(at + 1));
    return int(at + 1);
}

QString UpperStr(const QString& text) { return text.toUpper(); }

QString GetFromTableName(const QString& sql) {
    QString upper = sql.toUpper();
    // The position is used on the upper-cased copy it was found in, as upper-casing can change a
    // text's length. The name is therefore returned in upper case: "from Orders where" gives
    // "ORDERS " with a trailing blank, "from Orders" gives "ORDERS" without one.
    qsizetype at = FindFromKeyword(upper);
    if (at < 0) return QString();
    QString rest = TrimBlanks(upper.mid(at + 4));
    // Any blank or line break ends the name; one blank stands for it.
    auto end = std::find_if(rest.begin(), rest.end(), [](QChar c) { return IsBlank(c); });
    if (end == rest.end()) return rest;
    return rest.left(end - rest.begin()) + QLatin1Char(' ');
}

QString NormalizeSpaces(const QString& text) {
    QString result = TrimBlanks(text);
    // Runs backwards so that a removal does not shift characters still to be visited. A CR LF pair
    // ends up as one blank; runs of blanks are not merged.
    for (qsizetype i = result.size() - 1; i >= 0; --i) {
        ushort c = result[i].unicode();
        if (c == 8 || c == 9 || c == 10)
            result[i] = QLatin1Char(' ');
        else if (c == 13)
            result.remove(i, 1);
    }
    return result;
}

bool SameTextNormalized(const QString& a, const QString& b) {
    return QString::compare(NormalizeSpaces(a), NormalizeSpaces(b), Qt::CaseInsensitive) == 0;
}

uint16_t GetYear(const QDate& date) {
    // QDate also accepts years below 1; the range test keeps the 16-bit result exact.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        throw std::invalid_argument("GetYear: not a valid date");
    return uint16_t(date.year());
}

int GetMonth(const QDate& date) {
    if (!date.isValid()) throw std::invalid_argument("GetMonth: not a valid date");
    return date.month();
}

bool DaToBool(const QString& text) { return text.toUpper() == QStringLiteral("ДА"); }
QString BoolToDaNet(bool flag) { return flag ? QStringLiteral("Да") : QStringLiteral("Нет"); }
QString BoolToYN(bool flag) { return flag ? QStringLiteral("Y") : QStringLiteral("N"); }
// Trims but demands a capital Y, whereas DaToBool ignores case but does not trim. In both,
// unrecognised text means false.
bool YNToBool(const QString& text) { return TrimBlanks(text) == QLatin1String("Y"); }
// Anything other than exactly "Y", empty text included, turns into "Y".
QChar ToggleYN(const QString& text) {
    return text == QLatin1String("Y") ? QLatin1Char('N') : QLatin1Char('Y');
}

// The order is the one NextColor steps through. Values are 0x00BBGGRR, so red is 0x0000FF; entries
// with the high byte FF are system colour numbers, not mixtures.
const std::array<TColor, kStandardColorCount> kStandardColors = {
    0x000000,            // clBlack
    0x000080,            // clMaroon
    0x008000,            // clGreen
    0x008080,            // clOlive
    0x800000,            // clNavy
    0x800080,            // clPurple
    0x808000,            // clTeal
    0x808080,            // clGray
    0xC0C0C0,            // clSilver
    0x0000FF,            // clRed
    0x00FF00,            // clLime
    0x00FFFF,            // clYellow
    0xFF0000,            // clBlue
    0xFF00FF,            // clFuchsia
    0xFFFF00,            // clAqua
    0xFFFFFF,            // clWhite
    0xC0DCC0,            // clMoneyGreen
    0xF0CAA6,            // clSkyBlue
    0xF0FBFF,            // clCream
    0xA4A0A0,            // clMedGray
    TColor(0xFF00000A),  // clActiveBorder
    TColor(0xFF000002),  // clActiveCaption
    TColor(0xFF00000C),  // clAppWorkSpace
    TColor(0xFF000001),  // clBackground
    TColor(0xFF00000F),  // clBtnFace
    TColor(0xFF000014),  // clBtnHighlight
    0x363636,            // a dark grey without a name
};

int IndexOfColor(TColor color) {
    for (int i = kStandardColorCount - 1; i >= 0; --i)
        if (kStandardColors[i] == color) return i;
    return -1;
}

TColor NextColor(TColor color) {
    int i = IndexOfColor(color);
    // The last entry and colours outside the table both lead back to black, which also keeps i + 1
    // within the table.
    if (i < 0 || i == kStandardColorCount - 1) return kStandardColors[0];
    return kStandardColors[i + 1];
}

QString GetDeskFileName() { return ProgramFile(ProgramBaseName() + QStringLiteral(".dsk")); }
QString GetPswFileName() { return ProgramFile(ProgramBaseName() + QStringLiteral(".psw")); }

QString GetNetUserName() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no size, hence the fallback.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with a null result means that the user has no entry. The name points into the
    // buffer, so it is copied into a QString before the buffer goes.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return QString();
    return QString::fromLocal8Bit(found->pw_name);
}

void SetKeyboardRus() { ShowNotInVersion(); }
void SetKeyboardEng() { ShowNotInVersion(); }
void SetKeyboardUkr() { ShowNotInVersion(); }

void ExecFile(const QString& file, const QString& /*parameters*/, const QString& folder,
              int /*showCommand*/) {
    const QString name = file.trimmed();
    QUrl url;
    if (name.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || name.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        // Strict parsing makes a malformed address invalid, so it ends in the same error message
        // as a missing file.
        url = QUrl(name, QUrl::StrictMode);
    } else if (!name.isEmpty()) {
        // Relative names are resolved against the folder, or the current directory when none is
        // given; an absolute name ignores both. An empty or nonexistent name leaves the URL
        // invalid.
        QFileInfo info(QDir(folder.isEmpty() ? QDir::currentPath() : folder), name);
        if (info.exists()) url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    if (!url.isValid()) {
        ShowError(QStringLiteral("Не удалось открыть: ") + name);
        return;
    }
    OpenWithDesktop(url, name);
}

bool SoundCardPresent() {
#ifdef DEDAR_HAVE_MULTIMEDIA
    return !QMediaDevices::audioOutputs().isEmpty();
#else
    return false;
#endif
}
