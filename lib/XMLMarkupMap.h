#pragma once
// A map of one document's markup, made in one pass, so that reading the document does not
// scan each element's content again at every level to find its closing string.
//
//   xmlscan::MarkupMap map(document);   // for as long as the read lasts, on this thread
//
// While a map is alive, the element scanner uses it for every view that lies inside its
// document; the results are exactly those of the plain searches. Only a document in which
// every closing string closes the element opened last (as the program writes them) is
// mapped: then an element's own closing string, found by counting openings and closings of
// its name, is the one that closes it in the nesting. Any other document is scanned the
// plain way.
#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace xmlscan {

class MarkupMap {
public:
    // Maps the document and makes the map current on this thread; when the current map
    // covers the document already, that map serves.
    explicit MarkupMap(QByteArrayView document);
    ~MarkupMap();
    MarkupMap(const MarkupMap&) = delete;
    MarkupMap& operator=(const MarkupMap&) = delete;

    // The current map when the view lies inside its mapped document, or null.
    static const MarkupMap* For(QByteArrayView text);

    // Every '<' that has a '>' after it, in document order: where its name ends and, for an
    // opening string, the mark of its own closing string.
    struct Mark {
        uint32_t at;     // the '<'
        uint32_t gt;     // the first '>' after it
        int32_t match;   // index of the closing mark, -1 for none or for a closing string
    };
    using Index = qsizetype;

    // The first mark at or after `from` (document offset); marks().size() when none.
    Index FirstMark(qsizetype from) const;
    // Remembers where the next FirstMark will most likely be asked for: the content of an
    // element just found.
    void ExpectContent(Index opening) const;
    const std::vector<Mark>& marks() const { return marks_; }
    QByteArrayView NameOf(const Mark& m) const { return document_.sliced(m.at + 1, m.gt - m.at - 1); }
    // Document offset of a position in a view inside the document.
    qsizetype Offset(QByteArrayView text) const { return text.data() - document_.data(); }

private:
    bool Build();

    QByteArrayView document_;
    std::vector<Mark> marks_;
    bool mapped_ = false;
    bool current_ = false;  // false when an outer map of the same document serves
    const MarkupMap* previous_ = nullptr;
    mutable qsizetype hintFrom_ = -1;  // FirstMark(hintFrom_) == hintIndex_
    mutable Index hintIndex_ = 0;
};

}  // namespace xmlscan
