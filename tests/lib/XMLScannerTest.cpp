// The element scanner through a markup map gives exactly what the plain scan gives: over the
// tricky shapes of markup one by one, over generated documents, and over views that cut
// through elements. Documents the map does not take are scanned the plain way.
#include "lib/XMLMarkupMap.h"
#include "lib/XMLScanner.h"
#include "tests/lib/ScanTrace.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

void ExpectSameScan(QByteArrayView doc, QByteArrayView view, bool mapped) {
    const scantrace::Both both = scantrace::TraceBoth(doc, view);
    EXPECT_EQ(both.mapped, mapped) << doc.toByteArray().constData();
    EXPECT_EQ(both.viaMap, both.plain) << doc.toByteArray().constData();
}

// A document of nested elements with few names, so that elements of one name nest, and
// text with line breaks and references between them.
void Element(QRandomGenerator& random, QByteArray& out, int depth) {
    static const QByteArray names[] = {"a", "b", "ab", "A", "a b"};
    static const QByteArray texts[] = {"", "1", "x y", "\r\n", "&#x3C;"};
    const QByteArray& name = names[random.bounded(int(std::size(names)))];
    out += '<' + name + '>';
    out += texts[random.bounded(int(std::size(texts)))];
    const int children = depth < 4 ? random.bounded(4) : 0;
    for (int i = 0; i < children; ++i) {
        Element(random, out, depth + 1);
        out += texts[random.bounded(int(std::size(texts)))];
    }
    out += "</" + name + '>';
}

// A piece of markup dropped into a document, mostly breaking its nesting.
QByteArray Damage(QRandomGenerator& random) {
    static const QByteArray pieces[] = {"<a>", "</a>", "</b>", "<a/>", "<!-- c -->", "<a x=\"1\">",
                                        "<", ">", "</", "<>", "</>", "<<a>", "<a<b>"};
    return pieces[random.bounded(int(std::size(pieces)))];
}

}  // namespace

TEST(XMLScanner, MappedScanMatchesThePlainScanOnTrickyMarkup) {
    const struct {
        const char* doc;
        bool mapped;
    } cases[] = {
        {"<?xml version = \"1.0\"?><r><a>1</a><b>2</b></r>", true},
        {"<r><a><a>x</a><b><a></a></b></a><a>y</a></r>", true},  // the same name nested
        {"<R><r>1</r></R><r>2</r>", true},                        // names differ in case only
        {"<r><a>1</a><b>2", true},                                // cut short: r and b never close
        {"<r></r><a<b></b>", true},                               // "<a<b>" opens "a<b" and "b"
        {"<r><></></r>", true},                                   // an empty name
        {"<r>a > b</r>", true},                                   // a bare ">" in text
        {"<r>1</r> <", true},                                     // a last "<" without ">"
        {"<r><a x=\"1\">v</a></r>", false},                       // attributes
        {"<r><a/><b>1</b></r>", false},                           // an empty-element tag
        {"<r><!-- c --><b>1</b></r>", false},                     // a comment
        {"<r></a><b>1</b></r>", false},                           // a stray closing tag
        {"</r><r>1</r>", false},                                  // a closing tag before any
        {"<a><b></a></b>", false},                                // crossed elements
        {"<r><a>1</r></a>", false},
        {"", false},
    };
    for (const auto& c : cases) ExpectSameScan(c.doc, c.doc, c.mapped);
}

TEST(XMLScanner, MappedScanMatchesThePlainScanOnGeneratedDocuments) {
    QRandomGenerator random(20241217);
    int mapped = 0, plain = 0;
    for (int round = 0; round < 1000; ++round) {
        QByteArray doc = random.bounded(2) ? "<?xml version = \"1.0\"?>" : "";
        Element(random, doc, 0);
        if (random.bounded(3) == 0) doc.insert(random.bounded(int(doc.size()) + 1), Damage(random));
        if (random.bounded(4) == 0) doc.truncate(random.bounded(int(doc.size()) + 1));
        const scantrace::Both both = scantrace::TraceBoth(doc, doc);
        ASSERT_EQ(both.viaMap, both.plain) << doc.constData();
        ++(both.mapped ? mapped : plain);
        // A view that cuts through elements: searches must not see past either end.
        const int from = random.bounded(int(doc.size()) + 1), to = from + random.bounded(int(doc.size()) - from + 1);
        const QByteArrayView view = QByteArrayView(doc).sliced(from, to - from);
        const scantrace::Both part = scantrace::TraceBoth(doc, view);
        ASSERT_EQ(part.viaMap, part.plain) << doc.constData() << " [" << from << ", " << to << ")";
    }
    // Both ways were taken often enough to mean something.
    EXPECT_GT(mapped, 500);
    EXPECT_GT(plain, 100);
}

TEST(XMLScanner, AMapServesThePartsOfItsDocumentOnlyWhileItLives) {
    const QByteArray doc = "<r><a>1</a></r>", other = "<r><a>1</a></r>";
    EXPECT_EQ(xmlscan::MarkupMap::For(doc), nullptr);
    {
        xmlscan::MarkupMap map(doc);
        EXPECT_EQ(xmlscan::MarkupMap::For(QByteArrayView(doc).sliced(3, 8)), &map);
        EXPECT_EQ(xmlscan::MarkupMap::For(other), nullptr);  // equal text elsewhere
        xmlscan::MarkupMap part(QByteArrayView(doc).sliced(3, 8));  // the outer map serves
        EXPECT_EQ(xmlscan::MarkupMap::For(doc), &map);
        {
            xmlscan::MarkupMap inner(other);
            EXPECT_EQ(xmlscan::MarkupMap::For(other), &inner);
            EXPECT_EQ(xmlscan::MarkupMap::For(doc), nullptr);  // one map is current at a time
        }
        EXPECT_EQ(xmlscan::MarkupMap::For(doc), &map);
    }
    EXPECT_EQ(xmlscan::MarkupMap::For(doc), nullptr);
}
