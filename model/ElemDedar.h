/*
 * Describes what stands in a cabinet as nested lists. A section's list, or the cabinet's own list,
 * contains complex elements; each of these has two element lists, with the main element reached by
 * M()->El() and the others through ChildEl(). An element may in turn carry further elements in
 * ElemCollect. The classes only store and copy this data: positions, sizes and flags are put in by
 * their callers through the setters, and no setter recalculates another field.
 */
#pragma once
// Elements placed in sections (drawers, baskets, lamps, panel elements and the like), grouped
// into complex elements of a main element and child elements.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"
#include "model/MaterialDedar.h"
#include "model/RefObjects.h"
#include "model/StenkDedar.h"

#include <QPoint>

// Elements hold a list of elements and the list is a template over the element class, so one of
// the two has to be declared ahead. Until the list is defined below, only pointers to it can be
// used.
class TElemCollectionItement_Collection;

// One placed element. Its state is of two kinds: held objects, which exist from construction on,
// and plain values, which the setters overwrite directly.
class TElemCollectionItem : public TXMLCollectionItem {
    Q_OBJECT
public:
    // Vertical alignment of an element in its section.
    enum TAlignElem { NoneAlign, TopAlign, BottomAlign };
    // Makes the alignment names known to Qt's meta-object system, so that the Align property can
    // be converted between its value and its name.
    Q_ENUM(TAlignElem)

private:
    // Published properties are found by name at run time, so renaming one breaks such a lookup
    // without a compile error. P1 and P2 are not published and can be reached only through their
    // C++ methods.
    Q_PROPERTY(TElem_Type* IDElem READ IDElem WRITE SetIDElem)
    Q_PROPERTY(TMyCoord* Coord READ Coord WRITE SetCoord)
    Q_PROPERTY(Fixed Height READ Height WRITE SetHeight)
    Q_PROPERTY(Fixed Width READ Width WRITE SetWidth)
    Q_PROPERTY(Fixed Glub READ Glub WRITE SetGlub)
    Q_PROPERTY(TRazm_Type* IDRazm READ IDRazm WRITE SetIDRazm)
    Q_PROPERTY(TColorDedar* Color READ Color WRITE SetColor)
    Q_PROPERTY(Fixed Power READ Power WRITE SetPower)
    Q_PROPERTY(TMaterial* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(QString DopTypeElem READ DopTypeElem WRITE SetDopTypeElem)
    Q_PROPERTY(TElemCollectionItement_Collection* ElemCollect READ ElemCollect WRITE SetElemCollect)
    Q_PROPERTY(TStenk* Stenk READ Stenk WRITE SetStenk)
    Q_PROPERTY(bool NotDefault READ NotDefault WRITE SetNotDefault)
    Q_PROPERTY(Fixed Kol READ Kol WRITE SetKol)
    Q_PROPERTY(QString EdIzm READ EdIzm WRITE SetEdIzm)
    Q_PROPERTY(TAlignElem Align READ Align WRITE SetAlign)
    Q_PROPERTY(bool AddDopolnElem READ AddDopolnElem WRITE SetAddDopolnElem)
    Q_PROPERTY(bool DrawTop READ DrawTop WRITE SetDrawTop)

public:
    // The collection may be left out; the held objects are created either way.
    explicit TElemCollectionItem(TXMLCollection* collection = nullptr);

    // For the held objects the getter returns the member pointer itself, not a copy. Changes made
    // through it change this element, even when it was reached through a const element, and the
    // caller must not delete it.
    TElem_Type* IDElem() const { return idElem_; }
    TMyCoord* Coord() const { return coord_; }
    Fixed Height() const { return height_; }
    Fixed Width() const { return width_; }
    Fixed Glub() const { return glub_; }
    TRazm_Type* IDRazm() const { return idRazm_; }
    TColorDedar* Color() const { return color_; }
    Fixed Power() const { return power_; }
    TMaterial* Material() const { return material_; }
    QString DopTypeElem() const { return dopTypeElem_; }
    TElemCollectionItement_Collection* ElemCollect() const { return elemCollect_; }
    TStenk* Stenk() const { return stenk_; }
    bool NotDefault() const { return notDefault_; }
    Fixed Kol() const { return kol_; }
    QString EdIzm() const { return edIzm_; }
    TAlignElem Align() const { return align_; }
    bool AddDopolnElem() const { return addDopolnElem_; }
    bool DrawTop() const { return drawTop_; }

    // Setters of held objects go through AssignHeld together with the member, whereas the plain
    // ones below just store the value. Changing height, width or Glub does not move P1 and P2; the
    // caller has to set those anew.
    void SetIDElem(TElem_Type* value) { AssignHeld(idElem_, value); }
    void SetCoord(TMyCoord* value) { AssignHeld(coord_, value); }
    void SetHeight(Fixed value) { height_ = value; }
    void SetWidth(Fixed value) { width_ = value; }
    void SetGlub(Fixed value) { glub_ = value; }
    void SetIDRazm(TRazm_Type* value) { AssignHeld(idRazm_, value); }
    void SetColor(TColorDedar* value) { AssignHeld(color_, value); }
    void SetPower(Fixed value) { power_ = value; }
    void SetMaterial(TMaterial* value) { AssignHeld(material_, value); }
    void SetDopTypeElem(const QString& value) { dopTypeElem_ = value; }
    void SetElemCollect(TElemCollectionItement_Collection* value);
    void SetStenk(TStenk* value) { AssignHeld(stenk_, value); }
    void SetNotDefault(bool value) { notDefault_ = value; }
    void SetKol(Fixed value) { kol_ = value; }
    void SetEdIzm(const QString& value) { edIzm_ = value; }
    void SetAlign(TAlignElem value) { align_ = value; }
    void SetAddDopolnElem(bool value) { addDopolnElem_ = value; }
    void SetDrawTop(bool value) { drawTop_ = value; }

    // The element's rectangle in whole millimetres of the cabinet (RecalcElemCoord).
    QPoint P1() const { return p1_; }
    // QPoint has integer coordinates, so fractions of the Fixed sizes cannot be kept here. Both
    // points are (0, 0) until they are set.
    QPoint P2() const { return p2_; }
    void SetP1(QPoint value) { p1_ = value; }
    void SetP2(QPoint value) { p2_ = value; }

    // From another element: everything but DrawTop. Any other source is ignored.
    void Assign(const QObject* source) override;
    // Power from the other element, 20 when that gives 0.
    void AssignPower(const TElemCollectionItem* other);
    // Gives a panel element the cabinet's default panel from the facade and frame walls.
    void ApplyDefStenk(const TStenk* fasad, const TStenk* zastr);

private:
    // The held objects are created in the constructor in this order, with the element passed to
    // each as its parent.
    TElem_Type* idElem_;
    TMyCoord* coord_;
    Fixed height_;
    Fixed width_;
    Fixed glub_;
    TRazm_Type* idRazm_;
    TColorDedar* color_;
    Fixed power_;
    TMaterial* material_;
    QString dopTypeElem_;
    // The list's constructor adds no element of its own; otherwise creating one element would
    // create others without end.
    TElemCollectionItement_Collection* elemCollect_;
    TStenk* stenk_;
    // The bools and the alignment are built-in types with no default value of their own, and the
    // constructor lists only the held objects, so their starting values must be given here.
    bool notDefault_ = false;
    Fixed kol_;
    QString edIzm_;
    TAlignElem align_ = NoneAlign;
    bool addDopolnElem_ = false;
    // Stays as it was in the target of Assign: copying an element with true onto one with false
    // leaves false. A caller that needs it carried over has to set it separately.
    bool drawTop_ = false;
    // Copied by Assign along with the sizes, so a copy keeps the old rectangle until new points
    // are set.
    QPoint p1_;
    QPoint p2_;
};

using TAlignElem = TElemCollectionItem::TAlignElem;

// A list of elements.
class TElemCollectionItement_Collection : public TXMLItemsCollection<TElemCollectionItem> {
    Q_OBJECT
public:
    explicit TElemCollectionItement_Collection(QObject* parent = nullptr);

    // Indices start at 0. In contrast to El, this adds nothing itself when the list is empty.
    TElemCollectionItem* Elem(int index) const { return GetItem(index); }
    // Element 0, added first when the list is empty.
    TElemCollectionItem* El();
};

// A complex element: the main element (M.El) with its child elements.
class TComplexElem_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(TElemCollectionItement_Collection* ChildEl READ ChildEl WRITE SetChildEl)
    Q_PROPERTY(TElemCollectionItement_Collection* M READ M WRITE SetM)
public:
    // Both lists are created at once, so M() and ChildEl() can be filled straight after
    // construction. No main element is added yet; the first call of M()->El() does that.
    explicit TComplexElem_CollectionItem(TXMLCollection* collection = nullptr);

    // Both getters give out the held list itself, so adding to it adds to this complex element.
    TElemCollectionItement_Collection* ChildEl() const { return childEl_; }
    TElemCollectionItement_Collection* M() const { return m_; }
    void SetChildEl(TElemCollectionItement_Collection* value);
    void SetM(TElemCollectionItement_Collection* value);

    // From another complex element: M, then ChildEl.
    void Assign(const QObject* source) override;

private:
    // Two separate lists of the same class: an element added to one does not appear in the other.
    TElemCollectionItement_Collection* childEl_;
    TElemCollectionItement_Collection* m_;
};

// The complex elements of one section.
class TComplexElem_ListCollection : public TXMLItemsCollection<TComplexElem_CollectionItem> {
    Q_OBJECT
public:
    // Adds nothing to the base list; the class of its own keeps a section's list distinct in type
    // from the cabinet's.
    explicit TComplexElem_ListCollection(QObject* parent = nullptr);

    TComplexElem_CollectionItem* Elem(int index) const { return GetItem(index); }
};

// The cabinet's additional elements, which belong to no section.
class TArrComplexElem_ListCollection : public TXMLItemsCollection<TComplexElem_CollectionItem> {
    Q_OBJECT
public:
    explicit TArrComplexElem_ListCollection(QObject* parent = nullptr);
};
