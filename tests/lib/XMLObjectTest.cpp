/*
 * Drives the XML reading and writing of objects and collections through small test classes,
 * checking exact bytes, warnings and error texts. Writing goes from an object's properties to
 * tagged text; reading finds the root element, then walks each level and sets properties or adds
 * items in document order. Damaged markup ends a level with a warning in the returned report,
 * while a bad value throws. The setters of the test classes write to a shared log, which a test
 * must clear before it reads the order of calls. The golden file data/panels.xml is opened by a
 * relative path, so the working directory matters.
 */
#include "platform/base/Win1251.h"
#include "lib/XMLObject.h"
#include "lib/XMLProperties.h"
#include "tests/lib/XMLTestClasses.h"

#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A failed open is noted without leaving the test, as the fatal form of the check cannot be used
// in a function that returns a value. The result is then empty and the comparison fails as well.
QByteArray readFile(const QString& name) {
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}


// Builds the tree that data/panels.xml holds, so a value changed here needs the same change in
// that file. It covers text that must be escaped, fractions, a flag, an enumeration and a nested
// collection; the last Add leaves a second panel untouched, to show how defaults are written.
void fillPanels(TPanel_ListCollection& list) {
    list.setCaption(QStringLiteral("Шкаф"));
    list.setRate(1.5);
    auto* p = static_cast<TPanel_CollectionItem*>(list.Add());
    p->setName(QStringLiteral("Полка <2>"));
    p->setWidth(*Fixed::parse(u"0,15"));
    p->setCount(3);
    p->setActive(true);
    p->setEdge(TPanel_CollectionItem::ekThin);
    p->setPrice(12.5);
    auto* h = static_cast<THole_CollectionItem*>(p->Holes()->Add());
    h->setX(10);
    h->setD(5);
    h = static_cast<THole_CollectionItem*>(p->Holes()->Add());
    h->setX(*Fixed::parse(u"20.5"));
    h->setD(5);
    list.Add();
}

}  // namespace

TEST(XMLCollection, SavesTwoLevelCollectionByteForByte) {
    TPanel_ListCollection list;
    fillPanels(list);
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("panels.xml"));
    list.SaveToFile(file);
    EXPECT_EQ(readFile(file), readFile(QStringLiteral("data/panels.xml")));
}

TEST(XMLCollection, ReadsTheGoldenFileBack) {
    TPanel_ListCollection list;
    list.Add();  // items are replaced, not added to
    XMLReadReport report = list.LoadFromFile(QStringLiteral("data/panels.xml"));
    EXPECT_TRUE(report.clean()) << report.text().toStdString();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Caption(), QStringLiteral("Шкаф"));
    EXPECT_EQ(list.Rate(), 1.5);
    TPanel_CollectionItem* p = list.Panel(0);
    EXPECT_EQ(p->Name(), QStringLiteral("Полка <2>"));
    EXPECT_EQ(p->Width(), *Fixed::parse(u"0.15"));
    EXPECT_EQ(p->Count(), 3);
    EXPECT_TRUE(p->Active());
    EXPECT_EQ(p->Edge(), TPanel_CollectionItem::ekThin);
    ASSERT_EQ(p->Holes()->Count(), 2);
    EXPECT_EQ(p->Holes()->ItemAt<THole_CollectionItem>(1)->X(), *Fixed::parse(u"20.5"));
    // GetXML has no declaration, while the file starts with one. The text <?xml version = "1.0"?>
    // is 23 bytes long, and the root follows it at once.
    EXPECT_EQ(list.GetXML(), readFile(QStringLiteral("data/panels.xml")).mid(23));
}

// An object's tag is its class name without the leading T. An item's tag also loses
// "CollectionItem", and a collection's "Collection" turns into "-list": TPanel_ListCollection
// gives "Panel_List-list". These tags are part of the file format, so renaming a class changes
// what can be read.
TEST(XMLTags, TagNamesFromClassNames) {
    EXPECT_EQ(XMLObjectTagName(TRef_Type::staticMetaObject), "Ref_Type");
    EXPECT_EQ(XMLItemTagName(TPanel_CollectionItem::staticMetaObject), "Panel_");
    EXPECT_EQ(XMLItemTagName(TElemCollectionItem::staticMetaObject), "Elem");
    EXPECT_EQ(XMLItemTagName(TXMLCollectionItem::staticMetaObject), "XML");
    EXPECT_EQ(XMLItemTagName(TRef_Type::staticMetaObject), "");
    EXPECT_EQ(TModelDedar_ListCollection().GetTagName(), "ModelDedar_List-list");
    // A class name without "Collection" in it leaves nothing before the suffix. The next check
    // shows that a namespace is dropped too.
    EXPECT_EQ(TPlainList().GetTagName(), "-list");
    EXPECT_EQ(testns::TInner_Collection().GetTagName(), "Inner_-list");
    EXPECT_EQ(TPanel_ListCollection().GetItemTagName(), "Panel_");
    EXPECT_EQ(TModelDedar_ListCollection().GetItemTagName(), "XML");  // items of the plain item class
    EXPECT_EQ(TRef_Type().GetTagName(), "Ref_Type");
}

TEST(XMLCollection, EmptyRootAndEmptyNestedCollection) {
    // With no properties and no items, the two tags stand side by side without a line break.
    EXPECT_EQ(THole_ListCollection().GetXML(), "<Hole_List-list></Hole_List-list>");
    TModelDedar_ListCollection model;
    QTemporaryDir dir;
    model.SaveToFile(dir.filePath("m.xml"));
    EXPECT_EQ(readFile(dir.filePath("m.xml")), "<?xml version = \"1.0\"?><ModelDedar_List-list></ModelDedar_List-list>");
}

// The order is that of the names in upper case: "A1" comes before "AB", and "alpha" before "A_",
// because L (76) is below the underscore (95). In lower case l (108) would put "A_" first and
// change the bytes of saved files.
TEST(XMLProperties, StoredOrderOnceEachReadOnlyIncluded) {
    TOrder o;
    EXPECT_EQ(o.GetInnerXML(),
              "<A>0</A>\r\n<A1>1</A1>\r\n<AB>0</AB>\r\n<alpha>0</alpha>\r\n<A_>0</A_>\r\n<Zeta>0</Zeta>\r\n<_u>0</_u>\r\n");
    EXPECT_EQ(TXMLObject().GetInnerXML(), "");  // QObject's own properties are not published
}

TEST(XMLProperties, ALookupFromTheLastOneFoundGivesWhatTheSearchGives) {
    // Names in stored order, against it, in other cases, unknown, and twins that differ in case.
    for (const QMetaObject* cls : {&TOrder::staticMetaObject, &TCaseTwins::staticMetaObject}) {
        const XMLClassInfo& info = XMLClassInfo::of(*cls);
        QList<QByteArray> names;
        for (const XMLPropertyInfo& p : info.properties()) names << p.name << p.name.toLower() << p.name;
        names << "Nope" << "";
        for (int round = 0; round < 2; ++round) {
            // The position is carried from one lookup to the next and is only a hint for where to
            // start. It must not change the result, even when the second round asks for the names
            // in reverse.
            std::size_t next = 0;
            for (const QByteArray& name : names) EXPECT_EQ(info.find(name, next), info.find(name)) << name.constData();
            std::reverse(names.begin(), names.end());
        }
    }
    TCaseTwins twins;
    SetterLog().clear();
    // Lookup ignores case, so three spellings reach one and the same property and its twins are
    // never set. Which twin that is comes from the search itself, so the test does not fix it.
    twins.SetInnerXML("<Count>1</Count><Width>2</Width><WIDTH>3</WIDTH><width>4</width>");
    const QByteArray twin = XMLClassInfo::of(TCaseTwins::staticMetaObject).find("Width")->name;
    EXPECT_EQ(SetterLog(), QStringList({"Count", twin, twin, twin}));  // the search's pick, each time
}

TEST(XMLRead, SettersRunInDocumentOrder) {
    TPanel_CollectionItem p;
    SetterLog().clear();
    // Width appears twice and its setter runs twice. Holes leaves no entry in the log, as the
    // collection the panel already holds is read into.
    p.SetInnerXML("<Width>1</Width>\r\n<Name>x</Name><Count>2</Count><Width>3</Width><Holes></Holes>");
    EXPECT_EQ(SetterLog(), QStringList({"Width", "Name", "Count", "Width"}));
    EXPECT_EQ(p.Width(), Fixed(3));  // the last one wins
    // Properties and items of a collection also come in document order.
    TNode_ListCollection list;
    SetterLog().clear();
    list.SetInnerXML("<Node_><Name>a</Name><Ref><ID>1</ID></Ref></Node_><Node_><Name>b</Name></Node_>");
    EXPECT_EQ(SetterLog(), QStringList({"Name", "ID", "Name"}));  // the held Ref is read into, not set
}

// Plain text between elements and whole unknown elements are skipped, so the ID 9 inside Foo does
// not count. A tag with attributes, a self-closing tag, a comment, a stray closing tag or an
// unclosed element ends the level. What was read before that point stays, and what follows is
// ignored.
TEST(XMLRead, LenientLevelsStopEarlyAndWarn) {
    struct Case {
        const char* inner;
        // -1 is the value of an object whose ID was never read, so it shows that the level stopped
        // before that element.
        int id;
        const char* caption;
        const char* stoppedAt;  // nullptr: read to the end, no warning
    };
    const Case cases[] = {
        {"<Caption>x</Caption><ID>5</ID>", 5, "x", nullptr},
        {"\r\n  <ID>5</ID> text <Caption>x</Caption>\r\n", 5, "x", nullptr},
        {"<id>6</id><CAPTION>y</CAPTION>", 6, "y", nullptr},
        {"<Foo><ID>9</ID></Foo><ID>3</ID>", 3, "", nullptr},
        {"<ID>1</ID><ID>2</ID>", 2, "", nullptr},
        {"<Caption>2</Caption><X/><ID>1</ID>", -1, "2", "<X/>"},
        {"<ID>2</ID><Caption a=\"1\">x</Caption><ID>3</ID>", 2, "", "<Caption a=\"1\">"},
        {"<!-- note --><ID>3</ID>", -1, "", "<!-- note -->"},
        {"</Foo><ID>3</ID>", -1, "", "</Foo>"},
        {"<ID>4</ID><>", 4, "", "<>"},
        {"<ID>4</ID><Caption>x", 4, "", "<Caption>"},
    };
    for (const Case& c : cases) {
        TRef_Type r;
        QByteArray doc = "<Ref_Type>" + QByteArray(c.inner) + "</Ref_Type>";
        XMLReadReport report = r.SetXML(doc);
        EXPECT_EQ(r.ID(), c.id) << c.inner;
        EXPECT_EQ(r.Caption(), QString::fromLatin1(c.caption)) << c.inner;
        if (!c.stoppedAt) {
            EXPECT_TRUE(report.clean()) << c.inner << report.text().toStdString();
        } else {
            // Fatal on purpose: the lines below take the first warning, which must exist.
            ASSERT_EQ(report.warnings.size(), 1) << c.inner;
            EXPECT_TRUE(report.warnings[0].contains(QString::fromLatin1(c.stoppedAt))) << report.warnings[0].toStdString();
            EXPECT_TRUE(report.warnings[0].contains("«Ref_Type»")) << report.warnings[0].toStdString();
        }
    }
}

TEST(XMLRead, WarningNamesTheNestedLevelAndDocumentOffset) {
    TNode_ListCollection list;
    // Items carry their index in the path, properties do not. The offset counts from the start of
    // the whole document, not of the level: 16 + 7 + 6 + 7 + 14 bytes come before the bad tag, so
    // it is 50.
    QByteArray doc = "<Node_List-list><Node_><Kids><Node_><Name>a</Name><br/></Node_></Kids></Node_></Node_List-list>";
    XMLReadReport report = list.SetXML(doc);
    ASSERT_EQ(report.warnings.size(), 1);
    EXPECT_TRUE(report.warnings[0].contains("«Node_List-list/Node_[0]/Kids/Node_[0]»")) << report.warnings[0].toStdString();
    EXPECT_TRUE(report.warnings[0].contains(QStringLiteral("байт %1").arg(doc.indexOf("<br/>"))));
    EXPECT_EQ(list.ItemAt<TNode_CollectionItem>(0)->Kid(0)->Name(), "a");
}

TEST(XMLRead, NestedElementsOfTheSameNameMatchTheirOwnClosingTags) {
    TNode_ListCollection list;
    // Each Name stands after the Kids of its node, and tags of the same name are nested three
    // deep. Taking the first closing tag would end the outer node at the end of "a11" and give
    // names to the wrong nodes.
    QByteArray doc =
        "<Node_List-list>"
        "<Node_><Kids><Node_><Kids><Node_><Name>a11</Name></Node_></Kids><Name>a1</Name></Node_>"
        "<Node_><Name>a2</Name></Node_></Kids><Name>a</Name></Node_>"
        "<Node_><Name>b</Name></Node_>"
        "</Node_List-list>";
    EXPECT_TRUE(list.SetXML(doc).clean());
    ASSERT_EQ(list.Count(), 2);
    auto* a = list.ItemAt<TNode_CollectionItem>(0);
    EXPECT_EQ(a->Name(), "a");
    ASSERT_EQ(a->Kids()->Count(), 2);
    EXPECT_EQ(a->Kid(0)->Name(), "a1");
    EXPECT_EQ(a->Kid(0)->Kid(0)->Name(), "a11");
    EXPECT_EQ(a->Kid(1)->Name(), "a2");
    EXPECT_EQ(list.ItemAt<TNode_CollectionItem>(1)->Name(), "b");
    // Written and read again, the tree is the same text.
    TNode_ListCollection copy;
    // Comparing the texts covers the entire tree at once, including nodes the checks above don't
    // reach.
    copy.SetXML(list.GetXML());
    EXPECT_EQ(copy.GetXML(), list.GetXML());
}

TEST(XMLRead, HeldObjectsAreReadIntoAndOtherObjectsGiveEmptyElements) {
    TNode_CollectionItem n;
    TRef_Type* held = n.Ref();
    // The byte D8 is the letter Ш in Windows-1251; it must come back as the same single byte. Ref
    // is held by the node, so its object is filled in place and the pointer stays valid. The
    // content given for Other is dropped, and it is written as an empty element.
    n.SetInnerXML("<Ref><ID>7</ID><Caption>\xD8</Caption></Ref><Other><x>1</x></Other>");
    EXPECT_EQ(n.Ref(), held);
    EXPECT_EQ(held->ID(), 7);
    EXPECT_TRUE(n.GetInnerXML().contains("<Other></Other>\r\n"));
    EXPECT_TRUE(n.GetInnerXML().contains("<Ref><Caption>\xD8</Caption>\r\n<ID>7</ID>\r\n</Ref>\r\n"));
}

TEST(XMLRead, RootIsFoundInAnyCaseAfterDeclarationsAndSkippedElements) {
    TPanel_ListCollection list;
    QByteArray doc =
        "<?xml version=\"1.0\"?><!DOCTYPE x [ <!ELEMENT a> ]>"
        "<Other><Panel_List-list><Caption>no</Caption></Panel_List-list></Other>"
        "<panel_list-LIST><Caption>yes</Caption><panel_><Count>1</Count></panel_></panel_list-LIST>";
    EXPECT_TRUE(list.SetXML(doc).clean());
    EXPECT_EQ(list.Caption(), "yes");
    EXPECT_EQ(list.Count(), 0);  // the item tag is matched with its case; "panel_" is no property
    // Without a root element nothing is read: the caller gets one warning and the caption keeps
    // its earlier value.
    XMLReadReport report = list.SetXML("<Other>1</Other>");
    ASSERT_EQ(report.warnings.size(), 1);
    EXPECT_TRUE(report.warnings[0].contains("«Panel_List-list»"));
    EXPECT_EQ(list.Caption(), "yes");
}

TEST(XMLRead, ErrorChainNamesTheElementsInnermostFirst) {
    // Each level puts the message it caught in brackets and adds its own text behind. For X in
    // Holes the value error comes first, then "Error Processing XML - X", then "Error with
    // property - Holes". The item elements between them add nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"<Panel_><Holes><Hole_><X>abc</X></Hole_></Holes></Panel_>",
         "(('abc' is not a valid floating point value)Error Processing XML - X)Error with property - Holes"},
        {"<Panel_><Count>x</Count></Panel_>", "('x' is not a valid integer value)Error Processing XML - Count"},
        {"<Panel_><Edge>ekRound</Edge></Panel_>",
         "('ekRound' is not a valid value of TPanel_CollectionItem::TEdgeKind)Error Processing XML - Edge"},
        {"<Rate>x</Rate>", "'x' is not a valid floating point value"},  // the collection's own: unwrapped
    };
    for (auto [inner, message] : cases) {
        TPanel_ListCollection list;
        try {
            list.SetXML("<Panel_List-list>" + QByteArray(inner) + "</Panel_List-list>");
            // Does not leave the test, so the remaining rows are still tried.
            ADD_FAILURE() << inner;
        } catch (const std::exception& e) {
            EXPECT_EQ(ErrorMessage(e), QString::fromLatin1(message));
        }
    }
    TNode_ListCollection tree;
    try {
        tree.SetXML("<Node_List-list><Node_><Kids><Node_><Ref><ID>q</ID></Ref></Node_></Kids></Node_></Node_List-list>");
        FAIL();
    } catch (const EXMLException& e) {
        EXPECT_EQ(e.message(), "((('q' is not a valid integer value)Error Processing XML - ID)Error with property - Ref)"
                               "Error with property - Kids");
    }
}

// A missing file is not an exception. The items are cleared although nothing was read, the
// collection's own properties stay, and the caller learns of it only through the report, so it
// must look at fileMissing.
TEST(XMLFile, MissingFileEmptiesTheCollectionKeepsPropertiesAndTellsTheCaller) {
    TPanel_ListCollection list;
    fillPanels(list);
    XMLReadReport report = list.LoadFromFile(QStringLiteral("/nonexistent/panels.xml"));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Caption(), QStringLiteral("Шкаф"));
    EXPECT_TRUE(report.fileMissing);
    EXPECT_TRUE(report.warnings.isEmpty());
    EXPECT_TRUE(report.text().contains("/nonexistent/panels.xml"));
}

TEST(XMLFile, TextEndsAtTheFirstZeroByteAndStreamsMustBeGiven) {
    QTemporaryDir dir;
    QString file = dir.filePath("z.xml");
    SaveStrToFile(QByteArray("<Hole_List-list><Hole_><X>1</X></Hole_>\0<Hole_></Hole_></Hole_List-list>", 71), file);
    THole_ListCollection list;
    // Gives the list an item in advance, so the count of 0 below shows that the load emptied it.
    list.Add();
    XMLReadReport report = list.LoadFromFile(file);
    // The part before the zero byte is 16 + 7 + 8 + 8 = 39 bytes long.
    EXPECT_EQ(LoadStrFromFile(file).size(), 39);
    EXPECT_EQ(list.Count(), 0);  // the root is cut off: nothing to read, and the caller is told
    EXPECT_EQ(report.warnings.size(), 1);
    try {
        LoadStrFromStream(nullptr);
        FAIL();
    } catch (const EXMLIOException& e) {
        EXPECT_EQ(e.message(), "Could not load from Stream: Stream is not assigned");
    }
    try {
        SaveStrToStream("x", nullptr);
        FAIL();
    } catch (const EXMLIOException& e) {
        EXPECT_EQ(e.message(), "Could not save to Stream: Stream is not assigned");
    }
    // Saving is stricter than loading: a path that cannot be written throws.
    EXPECT_THROW(list.SaveToFile(dir.filePath("no/such/dir/x.xml")), EXMLIOException);
}

TEST(XMLCollection, ItemsAreOwnedOrderedAndCopied) {
    THole_ListCollection list;
    auto* a = static_cast<THole_CollectionItem*>(list.Add());
    auto* c = static_cast<THole_CollectionItem*>(list.Add());
    // Goes between the two, so c moves to index 2 and the values 1, 2, 3 follow the order of the
    // list.
    auto* b = static_cast<THole_CollectionItem*>(list.Insert(1));
    a->setX(1), b->setX(2), c->setX(3);
    EXPECT_EQ(b->Index(), 1);
    EXPECT_EQ(b->Collection(), &list);
    try {
        list.GetItem(3);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (3)");
    }
    THole_ListCollection copy;
    // This item must be replaced by Assign; if items were added to it, the count would be 4.
    copy.Add();
    copy.Assign(&list);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.ItemAt<THole_CollectionItem>(2)->X(), Fixed(3));
    copy.Assign(&copy);  // onto itself: unchanged
    EXPECT_EQ(copy.Count(), 3);
    list.Delete(0);
    EXPECT_EQ(list.ItemAt<THole_CollectionItem>(0), b);
    delete c;  // an item deleted on its own leaves its collection
    EXPECT_EQ(list.Count(), 1);
    try {
        // An object of another class is refused with both class names in the message; a null
        // source is named "nil" further down.
        copy.Assign(new TRef_Type(&copy));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "Cannot assign a TRef_Type to a THole_ListCollection");
    }
    TRef_Type r;
    try {
        r.Assign(nullptr);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "Cannot assign a nil to a TRef_Type");
    }
}

// An ID follows the order of creation and an index the place in the list: c is inserted at the
// front and still gets ID 2. After a is deleted the next ID is 3, and a search for 0 finds
// nothing, so a stored ID cannot come to mean another item.
TEST(XMLCollection, ItemsKeepTheirIdsWhenMovedAndChangeCollection) {
    THole_ListCollection list, other;
    TXMLCollectionItem* a = list.Add();
    TXMLCollectionItem* b = list.Add();
    TXMLCollectionItem* c = list.Insert(0);
    EXPECT_EQ(a->ID(), 0);
    EXPECT_EQ(c->ID(), 2);
    c->SetIndex(2);
    EXPECT_EQ(list.GetItem(2), c);
    // With three items the last valid index is 2; the item does not move to the end instead.
    EXPECT_THROW(c->SetIndex(3), EListError);
    delete a;
    EXPECT_EQ(list.Add()->ID(), 3);  // ids are never given twice
    EXPECT_EQ(list.FindItemID(1), b);
    EXPECT_EQ(list.FindItemID(0), nullptr);
    // Changing the collection moves the item and gives it a new ID from the new owner, here 0
    // instead of 1. An ID is therefore valid only within one collection.
    b->SetCollection(&other);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(other.GetItem(0), b);
    EXPECT_EQ(b->ID(), 0);
    // Taken out of any collection, the item has index -1 and belongs to the caller, who must
    // delete it.
    b->SetCollection(nullptr);
    EXPECT_EQ(b->Index(), -1);
    delete b;
}

TEST(XMLObject, CreateReadsTheText) {
    // The caller owns the new object. An empty text is accepted and gives an object with its
    // defaults.
    std::unique_ptr<TRef_Type> r(TXMLObject::Create<TRef_Type>("<Ref_Type><ID>3</ID></Ref_Type>"));
    EXPECT_EQ(r->ID(), 3);
    std::unique_ptr<TRef_Type> empty(TXMLObject::Create<TRef_Type>(""));
    EXPECT_EQ(empty->ID(), -1);
}

TEST(XMLCollection, PropertyLinesOfACollectionAreNormalisedToCrLf) {
    TRaw_ListCollection list;
    list.setMarkup(XMLString(QStringLiteral("<a>\n<b>\r")));
    // Inside a collection a lone LF and a lone CR both become CR LF; the same value in a plain
    // object below keeps its bytes. The markup itself is written without escaping.
    EXPECT_EQ(list.GetInnerXML(), "<Markup><a>\r\n<b>\r\n</Markup>\r\n");
    TRawHolder plain;
    plain.setMarkup(XMLString(QStringLiteral("<a>\n<b>\r")));
    EXPECT_EQ(plain.GetInnerXML(), "<Markup><a>\n<b>\r</Markup>\r\n");
}

TEST(XMLRead, TooDeepADocumentIsAnErrorNotACrash) {
    QByteArray open, close;
    // Each round opens two elements, so 600 are nested, far beyond the limit of 256.
    for (int i = 0; i < 300; ++i) {
        open += "<Node_><Kids>";
        close.prepend("</Kids></Node_>");
    }
    TNode_ListCollection tree;
    try {
        tree.SetXML("<Node_List-list>" + open + close + "</Node_List-list>");
        FAIL();
    } catch (const EXMLException& e) {
        // The text is searched for, not compared in full, because the levels on the way out may
        // wrap it in their own messages.
        EXPECT_TRUE(e.message().contains("Document nested deeper than 256 levels")) << e.message().left(200).toStdString();
    }
}

TEST(XMLObject, AnObjectWithItsOwnXMLTextIsHandedItsElement) {
    TSelfHolder h;
    EXPECT_EQ(h.GetInnerXML(), "<Own><own>x</own></Own>\r\n");
    // The text inside the element reaches the object unparsed, without the Own tags, which come
    // from the property name.
    h.SetInnerXML("<Own><a>1</a></Own>");
    EXPECT_EQ(h.Own()->text, "<a>1</a>");
}
