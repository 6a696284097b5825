#pragma once
// The element scanner under every XML read: plain substring searches over the document's
// bytes, as lenient as the stored format needs. Positions are 0-based byte offsets; kNoPos
// plays the part of "position 0" (nothing found, stop). Every search only moves forward,
// so reading one level costs time linear in its text.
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

}  // namespace xmlscan

template <class Handler>
qsizetype xmlscan::ForEachElement(QByteArrayView text, Handler&& handle) {
    qsizetype scanPos = 0;
    qsizetype elementPos = 0;
    while (true) {
        qsizetype markup = scanPos;
        QByteArrayView name = ExtractBetween(text, "<", ">", scanPos);
        QByteArrayView content = GetElementContent(text, name, elementPos);
        if (elementPos == kNoPos) {
            qsizetype lt = markup >= 0 && markup < text.size() ? text.indexOf('<', markup) : -1;
            return lt;  // kNoPos when no markup was left: the level ended normally
        }
        if (!name.isEmpty()) handle(name, content);
        scanPos = elementPos;
        if (scanPos >= text.size()) return kNoPos;
    }
}
