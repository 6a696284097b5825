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

// True when the names are equal without regard to letter case.
inline bool SameName(QStringView a, QStringView b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Compares two texts by the Windows-1251 codes of their characters (<0, 0, >0); a character
// that the code page lacks sorts by its Unicode value above every byte.
int CompareByCodes(QStringView a, QStringView b);
