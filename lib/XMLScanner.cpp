#include "lib/XMLScanner.h"

#include <QVarLengthArray>
#include <cstring>
#include <string.h>

namespace xmlscan {

namespace {

// The start position must lie before the last character (the reader's historic bound).
bool startOk(QByteArrayView text, qsizetype pos) { return pos >= 0 && pos < text.size() - 1; }

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

constexpr qsizetype kMarkerReserve = 128;  // both markers of names up to 61 bytes on the stack
constexpr QByteArrayView kDocType = "<!DOCTYPE ";
constexpr QByteArrayView kDocTypeEnd = "]>";
constexpr QByteArrayView kDeclaration = "?xml";

// Offset of the first `needle` at or after `from`, or -1. The C library's memmem is several
// times faster than the generic search for the short markers the scanner looks for.
qsizetype find(QByteArrayView text, QByteArrayView needle, qsizetype from) {
    if (from < 0 || from > text.size()) return -1;
    // memmem must not see the null pointer of an empty text; an empty needle is found at once.
    if (needle.isEmpty()) return from;
    if (text.size() - from < needle.size()) return -1;
    const void* hit = ::memmem(text.data() + from, size_t(text.size() - from), needle.data(), size_t(needle.size()));
    return hit ? static_cast<const char*>(hit) - text.data() : -1;
}

}  // namespace

bool SameName(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

QByteArrayView ExtractBetween(QByteArrayView text, QByteArrayView open, QByteArrayView close,
                              qsizetype& pos) {
    if (!startOk(text, pos) || open.isEmpty() || close.isEmpty()) {
        pos = kNoPos;
        return {};
    }
    qsizetype from = find(text, open, pos);
    qsizetype to = from < 0 ? -1 : find(text, close, from + open.size());
    if (to < 0) {
        pos = kNoPos;
        return {};
    }
    pos = to + close.size();
    return text.sliced(from + open.size(), to - from - open.size());
}

namespace {

QByteArrayView notFound(qsizetype& pos) {
    pos = kNoPos;
    return {};
}

// The element whose opening string is mark `open` of the map, in a view of its document: its
// content, and pos past its closing string. Not found when the closing string is not inside
// the view.
QByteArrayView mappedElement(const MarkupMap& map, QByteArrayView text, MarkupMap::Index open, qsizetype& pos) {
    const auto& marks = map.marks();
    const MarkupMap::Mark& o = marks[size_t(open)];
    const qsizetype base = map.Offset(text);
    if (o.match < 0 || qsizetype(marks[size_t(o.match)].gt) >= base + text.size()) return notFound(pos);
    const MarkupMap::Mark& c = marks[size_t(o.match)];
    pos = qsizetype(c.gt) + 1 - base;
    return text.sliced(qsizetype(o.gt) + 1 - base, qsizetype(c.at) - qsizetype(o.gt) - 1);
}

// GetElementContent with the map: the first mark at or after pos named `tag` is the opening.
// A name that begins with "/" is left to the plain search (its openings are closing marks).
QByteArrayView mappedContent(const MarkupMap& map, QByteArrayView text, QByteArrayView tag, qsizetype& pos) {
    const auto& marks = map.marks();
    const qsizetype base = map.Offset(text), end = base + text.size();
    for (auto k = map.FirstMark(base + pos); k < qsizetype(marks.size()) && qsizetype(marks[size_t(k)].gt) < end; ++k)
        if (map.NameOf(marks[size_t(k)]) == tag) return mappedElement(map, text, k, pos);
    return notFound(pos);
}

QByteArrayView plainContent(QByteArrayView text, QByteArrayView tag, qsizetype& pos) {
    // The two markers, built without touching the heap for the usual short names.
    QVarLengthArray<char, kMarkerReserve> marks(2 * tag.size() + 5);
    char* m = marks.data();
    m[0] = '<';
    std::memcpy(m + 1, tag.data(), tag.size());
    m[tag.size() + 1] = '>';
    char* c = m + tag.size() + 2;
    c[0] = '<';
    c[1] = '/';
    std::memcpy(c + 2, tag.data(), tag.size());
    c[tag.size() + 2] = '>';
    const QByteArrayView opening(m, tag.size() + 2);
    const QByteArrayView closing(c, tag.size() + 3);
    qsizetype start = find(text, opening, pos);
    if (start < 0) {
        pos = kNoPos;
        return {};
    }
    qsizetype contentStart = start + opening.size();
    qsizetype searchPoint = contentStart;
    qsizetype openings = 1, closings = 0;
    while (true) {
        qsizetype close = find(text, closing, searchPoint);
        if (close < 0) {
            pos = kNoPos;
            return {};
        }
        // Openings of the same tag between the search point and this closing string; the
        // search stays inside that span so that no byte is scanned twice.
        QByteArrayView span = text.sliced(searchPoint, close - searchPoint);
        for (qsizetype o = find(span, opening, 0); o >= 0; o = find(span, opening, o + opening.size()))
            ++openings;
        ++closings;
        searchPoint = close + closing.size();
        if (openings == closings) {
            pos = searchPoint;
            return text.sliced(contentStart, close - contentStart);
        }
    }
}

}  // namespace

QByteArrayView GetElementContent(QByteArrayView text, QByteArrayView tag, qsizetype& pos) {
    if (!startOk(text, pos) || tag.isEmpty()) return notFound(pos);
    // The map holds names without "/" in front and without ">" in them.
    if (const MarkupMap* map = MarkupMap::For(text); map && tag[0] != '/' && !tag.contains('>'))
        return mappedContent(*map, text, tag, pos);
    return plainContent(text, tag, pos);
}

LevelReader::LevelReader(QByteArrayView text) : text_(text), map_(MarkupMap::For(text)) {}

bool LevelReader::Next(QByteArrayView& name, QByteArrayView& content) {
    if (ended_) return false;
    if (map_ && startOk(text_, pos_)) {
        if (!NextMapped(name, content)) return false;
    } else {
        qsizetype scanPos = pos_;
        name = ExtractBetween(text_, "<", ">", scanPos);
        qsizetype elementPos = pos_;
        content = GetElementContent(text_, name, elementPos);
        if (elementPos == kNoPos) return false;
        pos_ = elementPos;
    }
    ended_ = pos_ >= text_.size();
    return true;
}

// The first mark at pos_ holds the name ExtractBetween would find; it is the element's
// opening string.
bool LevelReader::NextMapped(QByteArrayView& name, QByteArrayView& content) {
    const auto& marks = map_->marks();
    const qsizetype base = map_->Offset(text_), from = base + pos_;
    auto k = next_ >= 0 ? next_ : map_->FirstMark(from);
    while (k < qsizetype(marks.size()) && qsizetype(marks[size_t(k)].at) < from) ++k;
    next_ = -1;
    if (k == qsizetype(marks.size()) || qsizetype(marks[size_t(k)].gt) >= base + text_.size()) return false;
    name = map_->NameOf(marks[size_t(k)]);
    if (name.isEmpty()) return false;
    qsizetype pos = pos_;
    if (name[0] == '/') {
        content = plainContent(text_, name, pos);
    } else {
        content = mappedElement(*map_, text_, k, pos);
        if (pos != kNoPos) {
            map_->ExpectContent(k);
            next_ = marks[size_t(k)].match + 1;
        }
    }
    if (pos == kNoPos) return false;
    pos_ = pos;
    return true;
}

qsizetype LevelReader::Stop() const {
    if (ended_) return kNoPos;
    return pos_ < text_.size() ? text_.indexOf('<', pos_) : kNoPos;
}

QByteArrayView FindElementText(QByteArrayView text, QByteArrayView tag, bool* found) {
    if (found) *found = false;
    qsizetype scanPos = 0;
    qsizetype docType = find(text, kDocType, 0);
    if (docType >= 0) {
        qsizetype end = find(text, kDocTypeEnd, docType + kDocType.size());
        if (end >= 0) scanPos = end + kDocTypeEnd.size();
    }
    while (true) {
        qsizetype elementPos = scanPos;
        QByteArrayView name = ExtractBetween(text, "<", ">", scanPos);
        if (scanPos == kNoPos) return {};
        if (name.size() >= kDeclaration.size() && SameName(name.first(kDeclaration.size()), kDeclaration))
            continue;
        QByteArrayView content = GetElementContent(text, name, elementPos);
        if (elementPos == kNoPos) return {};
        if (SameName(name, tag)) {
            if (found) *found = true;
            return content;
        }
        scanPos = elementPos;
    }
}

}  // namespace xmlscan
