#pragma once
// The XML serializer of published properties: three base classes whose Q_PROPERTY values
// are written as one element per property, named after it, in the stored name order, and
// read back by name, in document order, through the write operations. Documents are
// Windows-1251 bytes, lines end with CR LF.
#include "lib/XMLException.h"
#include "platform/base/Persistent.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

class TXMLCollection;
class TXMLCollectionItem;

// What the caller of a document read may want to tell the user. Reading never fails for
// these: a missing file reads as the empty document, a damaged level as far as it goes.
struct XMLReadReport {
    bool fileMissing = false;  // LoadFromFile: there was no such file
    QString fileName;
    QStringList warnings;      // levels whose reading stopped early, the root not found
    bool clean() const { return !fileMissing && warnings.isEmpty(); }
    // One text for a message box; empty when clean.
    QString text() const;
};

// Tag names computed from class names (a namespace prefix is left out).
QByteArray XMLObjectTagName(const QMetaObject& metaObject);      // TRazm_Type -> "Razm_Type"
QByteArray XMLItemTagName(const QMetaObject& metaObject);        // TSect_CollectionItem -> "Sect_"
QByteArray XMLCollectionTagName(const QMetaObject& metaObject);  // TModelDedar_ListCollection -> "ModelDedar_List-list"

// One line "<Name>value</Name>" CR LF per published property, in stored order.
QByteArray PropertiesToXML(const QObject* object);
// Sets the object's properties from the child elements of `xml`, in document order; errors
// other than EXMLException come out as EXMLException "(message)Error Processing XML - Name".
void XMLToProperties(QObject* object, QByteArrayView xml);

// A plain object whose published properties are written and read.
class TXMLObject : public TPersistent {
    Q_OBJECT
public:
    explicit TXMLObject(QObject* parent = nullptr);

    virtual QByteArray GetInnerXML() const;
    virtual void SetInnerXML(QByteArrayView xml);
    virtual QByteArray GetTagName() const;
    // Reads the content of the element named by the tag (case ignored) from a document.
    XMLReadReport SetXML(QByteArrayView xml);
    // The platform's copy: raises EConvertError "Cannot assign a X to a Y" unless overridden.
    void Assign(const QObject* source) override;

    // Creates an object and, when the text is not empty, reads it from the text.
    template <class T>
    static T* Create(QByteArrayView xml, QObject* parent = nullptr) {
        T* object = new T(parent);
        if (!xml.isEmpty()) object->SetXML(xml);
        return object;
    }
};

// An item of a TXMLCollection; owned by its collection, which deletes it.
class TXMLCollectionItem : public TPersistent {
    Q_OBJECT
public:
    // The item adds itself at the end of the collection when one is given.
    explicit TXMLCollectionItem(TXMLCollection* collection = nullptr);
    ~TXMLCollectionItem() override;  // leaves its collection

    TXMLCollection* Collection() const { return collection_; }
    // Moves the item to the end of another collection, or out of any with null.
    void SetCollection(TXMLCollection* collection);
    int Index() const;  // -1 without a collection
    // Moves the item to another position of its collection (EListError out of range).
    void SetIndex(int index);
    // The number the item got when it entered its collection: counted from 0 and never given
    // twice by one collection (the class library's ID).
    int ID() const { return id_; }

    virtual QByteArray GetInnerXML() const;
    virtual void SetInnerXML(QByteArrayView xml);
    virtual QByteArray GetTagName() const;
    void Assign(const QObject* source) override;

private:
    friend class TXMLCollection;
    TXMLCollection* collection_ = nullptr;
    int id_ = 0;
};

// How a collection makes its items: the item class and its constructor.
struct XMLItemClass {
    const QMetaObject* metaObject;
    TXMLCollectionItem* (*create)(TXMLCollection* collection);

    template <class Item>
    static XMLItemClass of() {
        return {&Item::staticMetaObject,
                [](TXMLCollection* c) -> TXMLCollectionItem* { return new Item(c); }};
    }
};

// An ordered list of items of one item class, with published properties of its own.
class TXMLCollection : public TPersistent {
    Q_OBJECT
public:
    // A collection of plain TXMLCollectionItem (a carrier of properties only).
    explicit TXMLCollection(QObject* parent = nullptr);
    explicit TXMLCollection(XMLItemClass itemClass, QObject* parent = nullptr);
    ~TXMLCollection() override;

    virtual QByteArray GetInnerXML() const;
    // Deletes all items, then reads items and properties from the child elements.
    virtual void SetInnerXML(QByteArrayView xml);
    virtual QByteArray GetItemTagName() const;
    virtual QByteArray GetTagName() const;

    TXMLCollectionItem* Add();
    QByteArray GetPropertiesXML() const;
    // "<Tag>" + inner XML + "</Tag>", no line break before or after.
    QByteArray GetXML() const;
    // Throws EListError for an index out of range.
    TXMLCollectionItem* GetItem(int index) const;
    // Reads the file (a missing file reads as empty and is reported), then SetXML.
    XMLReadReport LoadFromFile(const QString& fileName);
    // Writes "<?xml version = "1.0"?>" and GetXML; EXMLIOException when it cannot.
    void SaveToFile(const QString& fileName) const;
    XMLReadReport SetXML(QByteArrayView xml);

    // The class library's collection operations.
    int Count() const { return int(items_.size()); }
    void Clear();
    void Delete(int index);
    TXMLCollectionItem* Insert(int index);
    // Moves an item to another position (the platform's writing of an item's Index).
    void Move(int from, int to);
    // Collection copy: the items are cleared and copies of the source's items added (each
    // item's Assign); a source that is no TXMLCollection raises EConvertError.
    void Assign(const QObject* source) override;
    // The item with this ID, or null.
    TXMLCollectionItem* FindItemID(int id) const;
    const XMLItemClass& ItemClass() const { return itemClass_; }

    template <class Item>
    Item* ItemAt(int index) const { return static_cast<Item*>(GetItem(index)); }

private:
    friend class TXMLCollectionItem;
    void insertItem(TXMLCollectionItem* item);
    XMLItemClass itemClass_;
    QList<TXMLCollectionItem*> items_;
    int nextId_ = 0;
};

// A collection whose items are all of one class: the typed Add and GetItem of the model's lists.
template <class Item>
class TXMLItemsCollection : public TXMLCollection {
public:
    explicit TXMLItemsCollection(QObject* parent = nullptr)
        : TXMLCollection(XMLItemClass::of<Item>(), parent) {}
    Item* Add() { return static_cast<Item*>(TXMLCollection::Add()); }
    Item* GetItem(int index) const { return ItemAt<Item>(index); }
};


// Appends every line of `text` followed by CR LF: bare CR and LF become CR LF, and a last
// line without a break gets one.
void AppendLinesCrLf(QByteArray& out, QByteArrayView text);

// Text and stream routines. A missing file loads as empty (found = false); the text ends at
// its first zero byte. Stream variants raise EXMLIOException when given no stream.
QByteArray LoadStrFromFile(const QString& fileName, bool* found = nullptr);
void SaveStrToFile(QByteArrayView text, const QString& fileName);
QByteArray LoadStrFromStream(QIODevice* stream);
void SaveStrToStream(QByteArrayView text, QIODevice* stream);
