#include "script/ScriptText.h"

#include "platform/base/Win1251.h"

#include <algorithm>

int LineBreaksBefore(QStringView text, int position) {
    if (position > text.size()) return -1;
    int lines = 0;
    for (int i = 0; i < position; ++i) {
        QChar c = text[i];
        if (c == QLatin1Char('\n')) {
            ++lines;
        } else if (c == QLatin1Char('\r')) {
            // CR LF is one break: count it at the LF when the LF lies before the position.
            if (i + 1 < position && text[i + 1] == QLatin1Char('\n')) continue;
            ++lines;
        }
    }
    return lines;
}

QString SubText(const QString& text, int index, const QString& separator) {
    if (index < 0 || text.isEmpty() || separator.isEmpty()) return {};
    if (index == 0 && text.startsWith(separator)) return {};
    qsizetype start = 0;
    for (int passed = 0; passed < index; ++passed) {
        qsizetype at = text.indexOf(separator, start);
        if (at < 0) return {};
        start = at + separator.size();
        if (start >= text.size()) return {};
    }
    if (QStringView(text).mid(start).startsWith(separator)) return {};
    qsizetype end = text.indexOf(separator, start + 1);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

namespace {

int codeOf(QChar c) {
    char16_t u = c.unicode();
    if (u < 0x80) return u;
    int b = win1251::toByte(c);
    return b >= 0 ? b : 0x100 + u;
}

}  // namespace

int CompareByCodes(QStringView a, QStringView b) {
    qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        int cx = codeOf(a[i]), cy = codeOf(b[i]);
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int CompareNames(QStringView a, QStringView b) {
    auto fold = [](char16_t c) -> char16_t {
        if (c < 0x80) return c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c;
        return QChar(c).toCaseFolded().unicode();
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = fold(a[i].unicode()), y = fold(b[i].unicode());
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}
