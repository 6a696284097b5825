/*
 * Gives the serializer tests objects whose properties are reached through Qt's meta-object system.
 * XML_TEST_FIELD backs a property with a field, a getter and a setter that logs the field name, so
 * text read into it leaves two traces: the stored value and an entry in one program-wide log that
 * shows the order of the calls. The lists held by properties have getters only and are built
 * together with their owner, so reading has to fill them in place. The log keeps growing until a
 * test clears it.
 */
#pragma once
// Small published-property classes for the serializer tests: a two-level collection
// (panels holding a list of holes), a plain object, and a recorder of setter calls.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"
#include "lib/XMLValue.h"
#include "lib/XMLVariant.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <QVariant>

// Declares a stored member with its getter and setter; setters log their name.
#define XML_TEST_FIELD(Type, Name, init)                            \
public:                                                             \
    Type Name() const { return m_##Name; }                          \
    void set##Name(const Type& v) { m_##Name = v; log(#Name); }     \
private:                                                            \
    Type m_##Name = init;

// Every setter call of every test object, in order.
QStringList& SetterLog();
// Takes the bare field name from the macro, so setWidth adds "Width"; the object is not recorded,
// and entries of two panels look alike.
inline void log(const char* name) { SetterLog() << QString::fromLatin1(name); }

// XML_TEST_FIELD ends in a private section, so public has to be opened again after the last field,
// here and in the classes below.
class THole_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(Fixed X READ X WRITE setX)
    Q_PROPERTY(Fixed D READ D WRITE setD)
    XML_TEST_FIELD(Fixed, X, Fixed())
    XML_TEST_FIELD(Fixed, D, Fixed())
public:
    using TXMLCollectionItem::TXMLCollectionItem;
    // Accepts a hole or a class derived from it; other sources, null included, go to the base
    // class.
    void Assign(const QObject* source) override;
};

class THole_ListCollection : public TXMLCollection {
    Q_OBJECT
public:
    explicit THole_ListCollection(QObject* parent = nullptr)
        : TXMLCollection(XMLItemClass::of<THole_CollectionItem>(), parent) {}
};

class TPanel_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
public:
    // Q_ENUM gives the meta-object the names as well as the numbers, which lets text such as
    // "ekThick" stand for the value 2.
    enum TEdgeKind { ekNone, ekThin, ekThick };
    Q_ENUM(TEdgeKind)
private:
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(Fixed Width READ Width WRITE setWidth)
    Q_PROPERTY(int Count READ Count WRITE setCount)
    Q_PROPERTY(bool Active READ Active WRITE setActive)
    Q_PROPERTY(TEdgeKind Edge READ Edge WRITE setEdge)
    Q_PROPERTY(double Price READ Price WRITE setPrice)
    Q_PROPERTY(THole_ListCollection* Holes READ Holes)
    XML_TEST_FIELD(QString, Name, QString())
    XML_TEST_FIELD(Fixed, Width, Fixed())
    XML_TEST_FIELD(int, Count, 0)
    XML_TEST_FIELD(bool, Active, false)
    XML_TEST_FIELD(TEdgeKind, Edge, ekNone)
    XML_TEST_FIELD(double, Price, 0)
public:
    using TXMLCollectionItem::TXMLCollectionItem;
    THole_ListCollection* Holes() const { return holes_; }

private:
    // Runs after the base class is built, so the panel can already serve as parent, and Holes()
    // has a list from the start.
    THole_ListCollection* holes_ = new THole_ListCollection(this);
};

class TPanel_ListCollection : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(double Rate READ Rate WRITE setRate)
    XML_TEST_FIELD(QString, Caption, QString())
    XML_TEST_FIELD(double, Rate, 0)
public:
    explicit TPanel_ListCollection(QObject* parent = nullptr)
        : TXMLCollection(XMLItemClass::of<TPanel_CollectionItem>(), parent) {}
    TPanel_CollectionItem* Panel(int i) const { return ItemAt<TPanel_CollectionItem>(i); }
};

// A plain object with one property of each kind of value text.
class TKinds : public TXMLObject {
    Q_OBJECT
public:
    enum TFlag { fA = 1, fB = 2, fC = 4 };
    Q_DECLARE_FLAGS(TFlags, TFlag)
    Q_FLAG(TFlags)
private:
    // The date and time fields start at fixed values, not the current time, so their text can be
    // compared literally: Day starts as 7 March 2026.
    Q_PROPERTY(int Int READ Int WRITE setInt)
    Q_PROPERTY(qint64 Big READ Big WRITE setBig)
    Q_PROPERTY(QChar Ch READ Ch WRITE setCh)
    Q_PROPERTY(TFlags Set READ Set WRITE setSet)
    Q_PROPERTY(double Real READ Real WRITE setReal)
    Q_PROPERTY(Fixed Fix READ Fix WRITE setFix)
    Q_PROPERTY(QDate Day READ Day WRITE setDay)
    Q_PROPERTY(QTime Clock READ Clock WRITE setClock)
    Q_PROPERTY(QDateTime Stamp READ Stamp WRITE setStamp)
    Q_PROPERTY(QString Str READ Str WRITE setStr)
    Q_PROPERTY(XMLString Raw READ Raw WRITE setRaw)
    Q_PROPERTY(XMLMIMEString Mime READ Mime WRITE setMime)
    Q_PROPERTY(XMLRGBTColor Colour READ Colour WRITE setColour)
    Q_PROPERTY(QStringList Lines READ Lines WRITE setLines)
    Q_PROPERTY(QVariant Var READ Var WRITE setVar)
    Q_PROPERTY(QString ReadOnly READ ReadOnly)
    XML_TEST_FIELD(int, Int, 0)
    XML_TEST_FIELD(qint64, Big, 0)
    XML_TEST_FIELD(QChar, Ch, QChar(u'a'))
    XML_TEST_FIELD(TFlags, Set, TFlags())
    XML_TEST_FIELD(double, Real, 0)
    XML_TEST_FIELD(Fixed, Fix, Fixed())
    XML_TEST_FIELD(QDate, Day, QDate(2026, 3, 7))
    XML_TEST_FIELD(QTime, Clock, QTime(9, 5, 3))
    XML_TEST_FIELD(QDateTime, Stamp, QDateTime(QDate(2026, 3, 7), QTime(0, 0)))
    XML_TEST_FIELD(QString, Str, QString())
    XML_TEST_FIELD(XMLString, Raw, XMLString())
    XML_TEST_FIELD(XMLMIMEString, Mime, XMLMIMEString())
    XML_TEST_FIELD(XMLRGBTColor, Colour, XMLRGBTColor())
    XML_TEST_FIELD(QStringList, Lines, QStringList())
    XML_TEST_FIELD(QVariant, Var, QVariant())
public:
    using TXMLObject::TXMLObject;
    // Has no field behind it and no WRITE part, so the property can be written out to text but not
    // read back.
    QString ReadOnly() const { return QStringLiteral("fixed"); }
};
// Makes fA | fC a TFlags; without it the operator would give a plain int, which does not fit
// setSet. It has to stand outside the class, at namespace scope.
Q_DECLARE_OPERATORS_FOR_FLAGS(TKinds::TFlags)

// A reference object held in a property (read into, never replaced).
class TRef_Type : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(int ID READ ID WRITE setID)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    XML_TEST_FIELD(int, ID, -1)
    XML_TEST_FIELD(QString, Caption, QString())
public:
    using TXMLObject::TXMLObject;
};

// A tree: each node holds a list of nodes with the same tag, a reference and a plain QObject.
class TNode_ListCollection : public TXMLCollection {
    Q_OBJECT
public:
    // Defined in the source file, because the item class it names is declared only further down.
    explicit TNode_ListCollection(QObject* parent = nullptr);
};

class TNode_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(TNode_ListCollection* Kids READ Kids)
    Q_PROPERTY(TRef_Type* Ref READ Ref WRITE setRef)
    Q_PROPERTY(QObject* Other READ Other)
    XML_TEST_FIELD(QString, Name, QString())
public:
    explicit TNode_CollectionItem(TXMLCollection* collection = nullptr);
    TNode_ListCollection* Kids() const { return kids_; }
    TRef_Type* Ref() const { return ref_; }
    void setRef(TRef_Type* r) { ref_ = r; log("Ref"); }
    QObject* Other() const { return other_; }
    TNode_CollectionItem* Kid(int i) const { return kids_->ItemAt<TNode_CollectionItem>(i); }

private:
    // A new node gets a list but no child nodes; if it made a child here, that child would make
    // one too, without end.
    TNode_ListCollection* kids_ = new TNode_ListCollection(this);
    // Its ID starts at -1, so a 0 taken from text can be told from a reference never filled.
    TRef_Type* ref_ = new TRef_Type(this);
    QObject* other_ = new QObject(this);
};

// Names chosen to show the stored order; A is redeclared by the descendant.
class TOrderBase : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(int A READ A WRITE setA)
    Q_PROPERTY(int Zeta READ Zeta WRITE setZeta)
    XML_TEST_FIELD(int, A, 0)
    XML_TEST_FIELD(int, Zeta, 0)
public:
    using TXMLObject::TXMLObject;
};

// A is declared again without a new field, so both declarations reach the one inherited value.
// Property indices run over base and descendant, so A is met twice when they are walked, while a
// lookup by name finds the descendant's. A_, AB and A1 share their first letter, so their order
// depends on how underscore, letter and digit compare.
class TOrder : public TOrderBase {
    Q_OBJECT
    Q_PROPERTY(int A READ A WRITE setA)
    Q_PROPERTY(int _u READ _u WRITE set_u)
    Q_PROPERTY(int alpha READ alpha WRITE setalpha)
    Q_PROPERTY(int A_ READ A_ WRITE setA_)
    Q_PROPERTY(int AB READ AB WRITE setAB)
    Q_PROPERTY(int A1 READ A1)
    XML_TEST_FIELD(int, _u, 0)
    XML_TEST_FIELD(int, alpha, 0)
    XML_TEST_FIELD(int, A_, 0)
    XML_TEST_FIELD(int, AB, 0)
public:
    using TOrderBase::TOrderBase;
    int A1() const { return 1; }
};

// Two names that differ only in case: a search by name, which ignores case, finds one of them.
class TCaseTwins : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(int Count READ Count WRITE setCount)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int WIDTH READ WIDTH WRITE setWIDTH)
    XML_TEST_FIELD(int, Count, 0)
    XML_TEST_FIELD(int, Width, 0)
    XML_TEST_FIELD(int, WIDTH, 0)
public:
    using TXMLObject::TXMLObject;
};

// Class names for the tag-name table.
class TElemCollectionItem : public TXMLCollectionItem { Q_OBJECT public: using TXMLCollectionItem::TXMLCollectionItem; };
class TModelDedar_ListCollection : public TXMLCollection { Q_OBJECT public: using TXMLCollection::TXMLCollection; };
class TPlainList : public TXMLCollection { Q_OBJECT public: using TXMLCollection::TXMLCollection; };
namespace testns {
// Qt includes the namespace in the class name, so className() gives "testns::TInner_Collection"
// here.
class TInner_Collection : public TXMLCollection { Q_OBJECT public: using TXMLCollection::TXMLCollection; };
}

// A collection with a raw string property: its lines are normalised to CR LF when written.
class TRaw_ListCollection : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(XMLString Markup READ Markup WRITE setMarkup)
    XML_TEST_FIELD(XMLString, Markup, XMLString())
public:
    using TXMLCollection::TXMLCollection;
};

// Carries the same raw property as TRaw_ListCollection but is no collection, so the two show
// whether the kind of holder changes how line ends are written.
class TRawHolder : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(XMLString Markup READ Markup WRITE setMarkup)
    XML_TEST_FIELD(XMLString, Markup, XMLString())
public:
    using TXMLObject::TXMLObject;
};

// An object that keeps its own XML text, held in a property.
class TSelfWritten : public QObject, public IXMLPersistence {
    Q_OBJECT
public:
    using QObject::QObject;
    // Adds the outer element on each call, while SetXMLText stores its input whole. Feeding the
    // result back therefore puts a second own element around the x.
    QByteArray GetXMLText() const override { return "<own>" + text + "</own>"; }
    // Copies the bytes, since the view may refer to a buffer that does not outlive the call.
    void SetXMLText(QByteArrayView t) override { text = t.toByteArray(); }
    QByteArray text = "x";
};

class TSelfHolder : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(TSelfWritten* Own READ Own)
public:
    using TXMLObject::TXMLObject;
    TSelfWritten* Own() const { return own_; }

private:
    TSelfWritten* own_ = new TSelfWritten(this);
};
