#pragma once
// Small value objects through which the model refers to the catalogue (element types, size
// records, colours), each carrying the catalogue key with the values the model needs, so that
// a sketch stays readable without the catalogue; points of three coordinates; and the list of
// size values the calculation works with. Lengths are millimetres.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"

#include <QString>

// A reference to an element type.
class TElem_Type : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(int ID READ ID WRITE SetID)  // -1: none
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    // A new object has id 0; its owners clear it to -1.
    explicit TElem_Type(QObject* parent = nullptr);

    int ID() const { return id_; }
    QString Caption() const { return caption_; }
    void SetID(int value) { id_ = value; }
    void SetCaption(const QString& value) { caption_ = value; }

    void Assign(const QObject* source) override;  // ID and Caption
    void Clear();                                 // ID -1, empty caption

private:
    int id_ = 0;
    QString caption_;
};

// A reference to a size record (table RAZM).
class TRazm_Type : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(int ID READ ID WRITE SetID)  // -1: none
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)  // the record's code
    Q_PROPERTY(Fixed Tolst READ Tolst WRITE SetTolst)          // thickness
    Q_PROPERTY(Fixed Razmer READ Razmer WRITE SetRazmer)       // the size value
public:
    explicit TRazm_Type(QObject* parent = nullptr);
    // Reads the text, then clears: a new size reference is always cleared.
    static TRazm_Type* Create(QByteArrayView xml, QObject* parent = nullptr);

    int ID() const { return id_; }
    QString Caption() const { return caption_; }
    Fixed Tolst() const { return tolst_; }
    Fixed Razmer() const { return razmer_; }
    void SetID(int value) { id_ = value; }
    void SetCaption(const QString& value) { caption_ = value; }
    void SetTolst(Fixed value) { tolst_ = value; }
    void SetRazmer(Fixed value) { razmer_ = value; }

    void Assign(const QObject* source) override;  // all four values
    void Clear();                                 // ID -1, empty caption, sizes 0
    void ClearID();                               // ID -1 and empty caption only
    // Re-points the reference to an existing size record of the element type, or clears it
    // when the type has none (through the current reference data, model/RefData.h; nothing
    // happens without it).
    void CheckDB(int elemTypeId);

private:
    int id_ = -1;
    QString caption_;
    Fixed tolst_;
    Fixed razmer_;
};

// A reference to a colour of an element type (table COLORELEM).
class TColor_Type : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(QString KodKolor READ KodKolor WRITE SetKodKolor)    // the COLORELEM colour name
    Q_PROPERTY(QString NameColor READ NameColor WRITE SetNameColor)  // display name
    Q_PROPERTY(int RecID READ RecID WRITE SetRecID)                  // COLORELEM record id
public:
    explicit TColor_Type(QObject* parent = nullptr);

    QString KodKolor() const { return kodKolor_; }
    QString NameColor() const { return nameColor_; }
    int RecID() const { return recId_; }
    void SetKodKolor(const QString& value) { kodKolor_ = value; }
    void SetNameColor(const QString& value) { nameColor_ = value; }
    void SetRecID(int value) { recId_ = value; }

    // Code and name; the record id stays.
    void Assign(const QObject* source) override;
    void Clear();  // record id -1, empty texts
    void SetValues(const QString& kodKolor, const QString& nameColor);
    // Re-points the colour to an existing colour row of the size record, or clears it
    // (through the reference data; nothing happens without it).
    void CheckDB(int razmRecId);

private:
    QString kodKolor_;
    QString nameColor_;
    int recId_ = 0;
};

// A point: X to the right, Y downwards from the cabinet's top edge, H the depth. A collection
// only as a carrier of properties: it never holds items.
class TMyCoord : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(Fixed X READ X WRITE SetX)
    Q_PROPERTY(Fixed Y READ Y WRITE SetY)
    Q_PROPERTY(Fixed H READ H WRITE SetH)
public:
    explicit TMyCoord(QObject* parent = nullptr);

    Fixed X() const { return x_; }
    Fixed Y() const { return y_; }
    Fixed H() const { return h_; }
    void SetX(Fixed value) { x_ = value; }
    void SetY(Fixed value) { y_ = value; }
    void SetH(Fixed value) { h_ = value; }

    // The collection copy, then X, Y and H when the source is a point.
    void Assign(const QObject* source) override;

private:
    Fixed x_;
    Fixed y_;
    Fixed h_;
};

// A size value of the calculation's transient list of sizes.
class TRazm_Curr_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(Fixed Razm READ Razm WRITE SetRazm)
public:
    using TXMLCollectionItem::TXMLCollectionItem;

    Fixed Razm() const { return razm_; }
    void SetRazm(Fixed value) { razm_ = value; }

    // Copies the value, so that a list with items can be copied.
    void Assign(const QObject* source) override;

private:
    Fixed razm_;
};

class TRazm_Curr_Collection : public TXMLItemsCollection<TRazm_Curr_CollectionItem> {
    Q_OBJECT
public:
    explicit TRazm_Curr_Collection(QObject* parent = nullptr);

    // EListError for an index out of range.
    TRazm_Curr_CollectionItem* RazmCurr(int index) const { return GetItem(index); }
};
