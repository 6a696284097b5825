#pragma once
// Small value objects through which the model refers to the catalogue (element types, size
// records, colours), each carrying the catalogue key with the values the model needs, so that
// a sketch stays readable without the catalogue; points of three coordinates; and the list of
// size values the calculation works with. Lengths are millimetres.
#include "lib/Fixed.h"
#include "lib/XMLObject.h"

#include <QString>

// A reference to an element type.
class TElem_Type : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(int ID MEMBER ID)  // -1: none
    Q_PROPERTY(QString Caption MEMBER Caption)

public:
    // Id 0; every owner clears it to -1 when it creates it.
    explicit TElem_Type(QObject* parent = nullptr) : TXMLObject(parent) {}

    void Assign(const QObject* source) override;  // ID and Caption
    void Clear();

    int ID = 0;
    QString Caption;
};

// A reference to a size record (table RAZM).
class TRazm_Type : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(int ID MEMBER ID)  // -1: none
    Q_PROPERTY(QString Caption MEMBER Caption)  // the record's code
    Q_PROPERTY(Fixed Tolst MEMBER Tolst)        // thickness
    Q_PROPERTY(Fixed Razmer MEMBER Razmer)      // the size value

public:
    explicit TRazm_Type(QObject* parent = nullptr) : TXMLObject(parent) { Clear(); }
    // Reads the text, then clears: a new size reference is always cleared.
    static TRazm_Type* Create(QByteArrayView xml, QObject* parent = nullptr);

    void Assign(const QObject* source) override;  // ID, Caption, Tolst and Razmer
    void Clear();    // ID -1, Caption empty, Tolst and Razmer 0
    void ClearID();  // ID -1 and Caption empty only
    // Re-points the reference to an existing size record of the element type, or clears it
    // when the type has none (through the reference data; nothing without it).
    void CheckDB(int elemTypeId);

    int ID = -1;
    QString Caption;
    Fixed Tolst;
    Fixed Razmer;
};

// A reference to a colour of an element type (table COLORELEM).
class TColor_Type : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(QString KodKolor MEMBER KodKolor)    // colour code: the COLORELEM colour name
    Q_PROPERTY(QString NameColor MEMBER NameColor)  // display name
    Q_PROPERTY(int RecID MEMBER RecID)              // COLORELEM record id

public:
    explicit TColor_Type(QObject* parent = nullptr) : TXMLObject(parent) {}

    // KodKolor and NameColor; the record id stays.
    void Assign(const QObject* source) override;
    void Clear();  // RecID -1, both texts empty
    void SetValues(const QString& code, const QString& name);
    // Re-points the colour to an existing colour row of the size record, or clears it
    // (through the reference data; nothing without it).
    void CheckDB(int razmRecId);

    QString KodKolor;
    QString NameColor;
    int RecID = 0;
};

// The reference data plugs in here to re-point stored references to catalogue rows.
class RefDataChecks {
public:
    virtual ~RefDataChecks() = default;
    virtual void CheckRazm(int elemTypeId, TRazm_Type& razm) = 0;
    virtual void CheckColor(int razmRecId, TColor_Type& color) = 0;
};
// Not owned; null removes it.
void InstallRefDataChecks(RefDataChecks* checks);

// A point. X grows to the right, Y downwards from the top edge of the cabinet, H is the
// depth. A collection only as a carrier of properties: it never holds items.
class TMyCoord : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(Fixed X MEMBER X)
    Q_PROPERTY(Fixed Y MEMBER Y)
    Q_PROPERTY(Fixed H MEMBER H)

public:
    explicit TMyCoord(QObject* parent = nullptr) : TXMLCollection(parent) {}

    // The collection copy, then X, Y and H when the source is a point.
    void Assign(const QObject* source) override;

    Fixed X;
    Fixed Y;
    Fixed H;
};

// One size value of the calculation's list.
class TRazm_Curr_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(Fixed Razm MEMBER Razm)

public:
    explicit TRazm_Curr_CollectionItem(TXMLCollection* collection = nullptr)
        : TXMLCollectionItem(collection) {}

    void Assign(const QObject* source) override;  // Razm

    Fixed Razm;
};

// A list of size values used by the calculation.
class TRazm_Curr_Collection : public TXMLCollection {
    Q_OBJECT

public:
    explicit TRazm_Curr_Collection(QObject* parent = nullptr)
        : TXMLCollection(XMLItemClass::of<TRazm_Curr_CollectionItem>(), parent) {}

    TRazm_Curr_CollectionItem* Add() { return static_cast<TRazm_Curr_CollectionItem*>(TXMLCollection::Add()); }
    // EListError for an index out of range.
    TRazm_Curr_CollectionItem* GetItem(int index) const { return ItemAt<TRazm_Curr_CollectionItem>(index); }
    TRazm_Curr_CollectionItem* RazmCurr(int index) const { return GetItem(index); }
};
