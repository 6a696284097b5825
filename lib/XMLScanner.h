#pragma once
// The element scanner under every XML read: plain substring searches over the document's
// bytes, as lenient as the stored format needs. Positions are 0-based byte offsets; kNoPos
// plays the part of "position 0" (nothing found, stop). Every search only moves forward,
// so reading one level costs time linear in its text; while a MarkupMap of the document is
// alive, an element's closing string is looked up in the map instead, with the same results.
#include "lib/XMLMarkupMap.h"

#include <QByteArray>
#include <QByteArrayView>

namespace xmlscan {

constexpr qsizetype kNoPos = -1;

// Text between the first `open` at or after pos and the next `close` after it; pos moves
// past `close`. Empty text and pos = kNoPos when either marker is missing.
QByteArrayView ExtractBetween(QByteArrayView text, QByteArrayView open, QByteArrayView close,
                              qsizetype& pos);

// Content of the element <tag>...</tag> whose opening string is the first at or after pos,
// matched to its own closing string (nested elements of the same name are counted); pos
// moves past the closing string. Empty and kNoPos when there is none or it never balances.
QByteArrayView GetElementContent(QByteArrayView text, QByteArrayView tag, qsizetype& pos);

// Content of the first top-level element named `tag` (ASCII case ignored), skipping a
// document-type block and "<?xml ...?>" declarations; elements before it are skipped whole.
// `found` tells whether the element was there.
QByteArrayView FindElementText(QByteArrayView text, QByteArrayView tag, bool* found = nullptr);

// Walks the child elements of one level in document order, calling handle(name, content)
// for each one with a non-empty name. Returns the offset of the markup where the scan of the
// level ended early (an element that has no matching closing string: attributes, "<a/>",
// a comment, a stray closing tag), or kNoPos when the level was read to its end.
template <class Handler>
qsizetype ForEachElement(QByteArrayView text, Handler&& handle);

// ASCII case-insensitive equality of two names.
bool SameName(QByteArrayView a, QByteArrayView b);

// The elements of one level in turn, as ForEachElement walks them: the name between the
// next "<" and ">", and that element's content.
class LevelReader {
public:
    explicit LevelReader(QByteArrayView text);
    // The next element; false when the level has ended or its scan stopped early.
    bool Next(QByteArrayView& name, QByteArrayView& content);
    // After Next gave false: the offset of the markup where the scan stopped, or kNoPos
    // when the level was read to its end.
    qsizetype Stop() const;

private:
    bool NextMapped(QByteArrayView& name, QByteArrayView& content);

    QByteArrayView text_;
    qsizetype pos_ = 0;
    bool ended_ = false;
    const MarkupMap* map_;
    qsizetype next_ = -1;  // the map's first mark at pos_, when known
};

}  // namespace xmlscan

template <class Handler>
qsizetype xmlscan::ForEachElement(QByteArrayView text, Handler&& handle) {
    LevelReader level(text);
    QByteArrayView name, content;
    while (level.Next(name, content)) handle(name, content);
    return level.Stop();
}
