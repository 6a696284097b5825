#pragma once
// Small text routines of the interpreter: line counting for error positions, pieces of a
// separated list, name comparison and comparison of texts by their Windows-1251 codes.
#include <QString>
#include <QStringView>

// Line breaks among the first `position` characters; LF, CR LF and CR count one each.
// -1 when position lies beyond the end of the text.
int LineBreaksBefore(QStringView text, int position);

// The index-th (0-based) piece of `text` between separators; empty when there is none.
QString SubText(const QString& text, int index, const QString& separator);

// True when the names are equal without regard to letter case. Names are nearly always
// ASCII: their letters are compared here, anything else by Qt's case folding.
inline bool SameName(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        if ((x | y) >= 0x80) return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive) == 0;
        const char16_t lower = x | 0x20;
        if (lower != (y | 0x20) || lower < u'a' || lower > u'z') return false;
    }
    return true;
}

// Orders names without regard to letter case (<0, 0, >0), as the registry sorts them: letters
// folded to one case, character by character, a name before its longer continuations.
int CompareNames(QStringView a, QStringView b);

// Compares two texts by the Windows-1251 codes of their characters (<0, 0, >0); a character
// that the code page lacks sorts by its Unicode value above every byte.
int CompareByCodes(QStringView a, QStringView b);
