// The XML reader of published properties: whole documents read into an object with a
// property of every kind, a two-level collection and a tree of nested collections, and the
// element scanner alone, plain and through a markup map. What a collection writes must read
// back to the same text; the mapped scan must find what the plain scan finds.
#include "fuzz/FuzzSupport.h"
#include "lib/XMLException.h"
#include "lib/XMLScanner.h"
#include "tests/lib/ScanTrace.h"
#include "tests/lib/XMLTestClasses.h"

#include <stdexcept>

namespace {

enum Reader : uint8_t { kKinds, kPanels, kNodes, kScanner, kReaders };

// Every element of the text and of the elements inside it, as the generic readers walk them,
// scanned the plain way and through a map of the document: both must find the same, in the
// whole document and in a view that cuts through it.
void Scan(QByteArrayView document) {
    const QByteArrayView middle = document.sliced(document.size() / 3, document.size() / 3);
    for (QByteArrayView view : {document, middle}) {
        const scantrace::Both both = scantrace::TraceBoth(document, view);
        FUZZ_CHECK(both.viaMap == both.plain, QStringLiteral("the mapped scan differs:\n") + QString::fromLatin1(both.viaMap)
                                                  + QStringLiteral("\n---- plain:\n") + QString::fromLatin1(both.plain));
    }
}

template <class Collection>
void ReadAndRewrite(QByteArrayView document) {
    FuzzCheckRewriteSettles<Collection>(
        document, [](Collection& c, QByteArrayView xml) { c.SetXML(xml); }, [](const Collection& c) { return c.GetXML(); });
}

void Read(Reader reader, QByteArrayView document) {
    switch (reader) {
    case kKinds: {
        TKinds kinds;
        kinds.SetXML(document);
        kinds.GetInnerXML();
        return;
    }
    case kPanels: return ReadAndRewrite<TPanel_ListCollection>(document);
    case kNodes: return ReadAndRewrite<TNode_ListCollection>(document);
    default: return Scan(document);
    }
}

}  // namespace

void FuzzOne(QByteArrayView data) {
    if (data.isEmpty()) return;
    try {
        Read(Reader(uint8_t(data[0]) % kReaders), data.sliced(1));
    } catch (const EXMLException&) {
    } catch (const EConvertError&) {
    } catch (const std::range_error&) {  // an empty character
    }
    SetterLog().clear();
}

void FuzzSeeds(FuzzSeedWriter& out) {
    auto add = [&](const char* name, Reader reader, const QByteArray& xml) { out.add(name, char(reader) + xml); };
    TKinds kinds;
    kinds.setInt(-42);
    kinds.setBig(qint64(1) << 40);
    kinds.setCh(QChar(u'Ё'));
    kinds.setSet(TKinds::fA | TKinds::fC);
    kinds.setReal(0.00001);
    kinds.setFix(*Fixed::parse(u"12.3456"));
    kinds.setStr(QStringLiteral("Полка <2> & \"штанга\"\r\n"));
    kinds.setRaw(XMLString(QStringLiteral("<b>raw</b>")));
    kinds.setMime(XMLMIMEString(QStringLiteral("Ёлка")));
    kinds.setColour(XMLRGBTColor(0x00332211));
    kinds.setLines({QStringLiteral("один"), QStringLiteral("два три"), QString()});
    kinds.setVar(QVariantList{1, QStringLiteral("два"), 2.5, QVariantList{true}});
    const QByteArray tag = kinds.GetTagName();
    add("kinds.xml", kKinds, '<' + tag + '>' + kinds.GetInnerXML() + "</" + tag + '>');

    TPanel_ListCollection panels;
    panels.setCaption(QStringLiteral("Панели"));
    panels.setRate(1.5);
    for (int i = 0; i < 3; ++i) {
        auto* p = static_cast<TPanel_CollectionItem*>(panels.Add());
        p->setName(QStringLiteral("Панель %1").arg(i));
        p->setWidth(Fixed(600 + i));
        p->setCount(i);
        p->setActive(i % 2);
        p->setEdge(TPanel_CollectionItem::ekThick);
        p->setPrice(99.95);
        for (int h = 0; h < i; ++h) static_cast<THole_CollectionItem*>(p->Holes()->Add())->setX(Fixed(h));
    }
    add("panels.xml", kPanels, panels.GetXML());
    add("panels-scanned.xml", kScanner, panels.GetXML());

    TNode_ListCollection nodes;
    auto* root = static_cast<TNode_CollectionItem*>(nodes.Add());
    root->setName(QStringLiteral("root"));
    root->Ref()->setID(7);
    auto* kid = static_cast<TNode_CollectionItem*>(root->Kids()->Add());
    kid->setName(QStringLiteral("kid"));
    static_cast<TNode_CollectionItem*>(kid->Kids()->Add())->setName(QStringLiteral("grandchild"));
    add("nodes.xml", kNodes, nodes.GetXML());
}
