#pragma once
// Doors hang in front of the sections in door groups: sliding or hinged doors side by side,
// with frame planks around the group, guides, and the colours of brush strip and gasket.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"
#include "model/DefaultsDedar.h"
#include "model/ElemDedar.h"
#include "model/MaterialDedar.h"
#include "model/RefObjects.h"
#include "model/StenkDedar.h"

#include <QPoint>

class TDoors_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
public:
    // The track line of a sliding door.
    enum TLineDoor { FrontLineDoor, BottomLineDoor };
    Q_ENUM(TLineDoor)

private:
    Q_PROPERTY(TMyCoord* CoordDoor READ CoordDoor WRITE SetCoordDoor)
    Q_PROPERTY(Fixed Width READ Width WRITE SetWidth)
    Q_PROPERTY(Fixed Height READ Height WRITE SetHeight)
    Q_PROPERTY(TLineDoor LineDoor READ LineDoor WRITE SetLineDoor)
    Q_PROPERTY(TMaterial* Material READ Material WRITE SetMaterial)
    Q_PROPERTY(TKromkDedar* LeftOkantovColor READ LeftOkantovColor WRITE SetLeftOkantovColor)
    Q_PROPERTY(TKromkDedar* RightOkantovColor READ RightOkantovColor WRITE SetRightOkantovColor)
    Q_PROPERTY(TKromkDedar* FrontOkantovColor READ FrontOkantovColor WRITE SetFrontOkantovColor)
    Q_PROPERTY(TKromkDedar* BackOkantovColor READ BackOkantovColor WRITE SetBackOkantovColor)
    Q_PROPERTY(TElemCollectionItement_Collection* ColorRuch READ ColorRuch WRITE SetColorRuch)
    Q_PROPERTY(bool NotDefault READ NotDefault WRITE SetNotDefault)
    // Reserved: never holds an object, so a sketch keeps an empty element.
    Q_PROPERTY(TDefaultsDedarValues* DefDedarVal READ DefDedarVal)

public:
    explicit TDoors_CollectionItem(TXMLCollection* collection = nullptr);

    TMyCoord* CoordDoor() const { return coordDoor_; }
    Fixed Width() const { return width_; }
    Fixed Height() const { return height_; }
    TLineDoor LineDoor() const { return lineDoor_; }
    TMaterial* Material() const { return material_; }
    TKromkDedar* LeftOkantovColor() const { return okantov_[Left]; }
    TKromkDedar* RightOkantovColor() const { return okantov_[Right]; }
    TKromkDedar* FrontOkantovColor() const { return okantov_[Front]; }
    TKromkDedar* BackOkantovColor() const { return okantov_[Back]; }
    TElemCollectionItement_Collection* ColorRuch() const { return colorRuch_; }
    bool NotDefault() const { return notDefault_; }
    TDefaultsDedarValues* DefDedarVal() const { return nullptr; }

    void SetCoordDoor(TMyCoord* value) { AssignHeld(coordDoor_, value); }
    void SetWidth(Fixed value) { width_ = value; }
    void SetHeight(Fixed value) { height_ = value; }
    void SetLineDoor(TLineDoor value) { lineDoor_ = value; }
    void SetMaterial(TMaterial* value) { AssignHeld(material_, value); }
    void SetLeftOkantovColor(TKromkDedar* value) { AssignHeld(okantov_[Left], value); }
    void SetRightOkantovColor(TKromkDedar* value) { AssignHeld(okantov_[Right], value); }
    void SetFrontOkantovColor(TKromkDedar* value) { AssignHeld(okantov_[Front], value); }
    void SetBackOkantovColor(TKromkDedar* value) { AssignHeld(okantov_[Back], value); }
    void SetColorRuch(TElemCollectionItement_Collection* value);
    void SetNotDefault(bool value) { notDefault_ = value; }

    // The door's drawn rectangle, set by the editor and the door calculation.
    QPoint P1() const { return p1_; }
    QPoint P2() const { return p2_; }
    void SetP1(QPoint value) { p1_ = value; }
    void SetP2(QPoint value) { p2_ = value; }

    // From another door: everything. Any other source is ignored.
    void Assign(const QObject* source) override;
    // The target takes the source's material and four edgings and, when asked, its
    // NotDefault; size and position stay.
    static void AssignDoor(const TDoors_CollectionItem* source, TDoors_CollectionItem* target,
                           bool withNotDefault);
    // Chipboard of the sliding-door thickness.
    static void DefaultMaterial(TDoors_CollectionItem* door);

private:
    enum Edge { Left, Right, Front, Back, EdgeCount };

    TMyCoord* coordDoor_;
    Fixed width_;
    Fixed height_;
    TLineDoor lineDoor_ = FrontLineDoor;
    TMaterial* material_;
    TKromkDedar* okantov_[EdgeCount];
    TElemCollectionItement_Collection* colorRuch_;
    bool notDefault_ = false;
    QPoint p1_;
    QPoint p2_;
};

using TLineDoor = TDoors_CollectionItem::TLineDoor;

// The doors of a group, left to right.
class TDoors_ListCollection : public TXMLItemsCollection<TDoors_CollectionItem> {
    Q_OBJECT
public:
    explicit TDoors_ListCollection(QObject* parent = nullptr);

    TDoors_CollectionItem* Door(int index) const { return GetItem(index); }
};

// A frame plank of a door group.
class TPlank : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(TStenk* Stenk READ Stenk WRITE SetStenk)
public:
    explicit TPlank(QObject* parent = nullptr);

    TStenk* Stenk() const { return stenk_; }
    // Takes every value of the given wall, its existence and joins included.
    void SetStenk(TStenk* value);

    // From another plank: its wall by the wall's Assign.
    void Assign(const QObject* source) override;

private:
    TStenk* stenk_;
};

// The guides of a door group (a single object, despite its name).
class TNapravl_CollectionItem : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(TMaterial* TopNapr READ TopNapr WRITE SetTopNapr)
    Q_PROPERTY(TMaterial* BottomNapr READ BottomNapr WRITE SetBottomNapr)
    Q_PROPERTY(bool NotDefault READ NotDefault WRITE SetNotDefault)
public:
    explicit TNapravl_CollectionItem(QObject* parent = nullptr);

    TMaterial* TopNapr() const { return topNapr_; }
    TMaterial* BottomNapr() const { return bottomNapr_; }
    bool NotDefault() const { return notDefault_; }
    void SetTopNapr(TMaterial* value) { AssignHeld(topNapr_, value); }
    void SetBottomNapr(TMaterial* value) { AssignHeld(bottomNapr_, value); }
    void SetNotDefault(bool value) { notDefault_ = value; }

    void Assign(const QObject* source) override;

private:
    TMaterial* topNapr_;
    TMaterial* bottomNapr_;
    bool notDefault_ = false;
};

class TGrupDoors_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
public:
    enum TTypeDoor { RazdvigDoor, PetliDoor };  // sliding, hinged
    Q_ENUM(TTypeDoor)

private:
    Q_PROPERTY(TMyCoord* Top READ Top WRITE SetTop)
    Q_PROPERTY(TMyCoord* Bottom READ Bottom WRITE SetBottom)
    Q_PROPERTY(TTypeDoor TypeDoor READ TypeDoor WRITE SetTypeDoor)
    // Reserved: never holds an object, so a sketch keeps an empty element.
    Q_PROPERTY(TDefaultsDedarValues* DefDedarVal READ DefDedarVal)
    Q_PROPERTY(TPlank* PlankaPrimLeft READ PlankaPrimLeft WRITE SetPlankaPrimLeft)
    Q_PROPERTY(TPlank* PlankaPrimRight READ PlankaPrimRight WRITE SetPlankaPrimRight)
    Q_PROPERTY(TPlank* PlankaPrimTop READ PlankaPrimTop WRITE SetPlankaPrimTop)
    Q_PROPERTY(TPlank* PlankaPrimBottom READ PlankaPrimBottom WRITE SetPlankaPrimBottom)
    Q_PROPERTY(TNapravl_CollectionItem* Napravl READ Napravl WRITE SetNapravl)
    Q_PROPERTY(TMaterial* ColorDlinSchetk READ ColorDlinSchetk WRITE SetColorDlinSchetk)
    Q_PROPERTY(TMaterial* ColorProklad READ ColorProklad WRITE SetColorProklad)
    Q_PROPERTY(int RowN READ RowN WRITE SetRowN)
    Q_PROPERTY(int TypeKarkas READ TypeKarkas WRITE SetTypeKarkas)
    Q_PROPERTY(TDoors_ListCollection* Doors READ Doors WRITE SetDoors)

public:
    explicit TGrupDoors_CollectionItem(TXMLCollection* collection = nullptr);

    TMyCoord* Top() const { return top_; }
    TMyCoord* Bottom() const { return bottom_; }
    TTypeDoor TypeDoor() const { return typeDoor_; }
    TDefaultsDedarValues* DefDedarVal() const { return nullptr; }
    TPlank* PlankaPrimLeft() const { return planks_[Left]; }
    TPlank* PlankaPrimRight() const { return planks_[Right]; }
    TPlank* PlankaPrimTop() const { return planks_[TopPlank]; }
    TPlank* PlankaPrimBottom() const { return planks_[BottomPlank]; }
    TNapravl_CollectionItem* Napravl() const { return napravl_; }
    TMaterial* ColorDlinSchetk() const { return colorDlinSchetk_; }
    TMaterial* ColorProklad() const { return colorProklad_; }
    int RowN() const { return rowN_; }
    int TypeKarkas() const { return typeKarkas_; }
    TDoors_ListCollection* Doors() const { return doors_; }

    void SetTop(TMyCoord* value) { AssignHeld(top_, value); }
    void SetBottom(TMyCoord* value) { AssignHeld(bottom_, value); }
    void SetTypeDoor(TTypeDoor value) { typeDoor_ = value; }
    void SetPlankaPrimLeft(TPlank* value) { AssignHeld(planks_[Left], value); }
    void SetPlankaPrimRight(TPlank* value) { AssignHeld(planks_[Right], value); }
    void SetPlankaPrimTop(TPlank* value) { AssignHeld(planks_[TopPlank], value); }
    void SetPlankaPrimBottom(TPlank* value) { AssignHeld(planks_[BottomPlank], value); }
    void SetNapravl(TNapravl_CollectionItem* value) { AssignHeld(napravl_, value); }
    void SetColorDlinSchetk(TMaterial* value) { AssignHeld(colorDlinSchetk_, value); }
    void SetColorProklad(TMaterial* value) { AssignHeld(colorProklad_, value); }
    void SetRowN(int value) { rowN_ = value; }
    void SetTypeKarkas(int value) { typeKarkas_ = value; }
    void SetDoors(TDoors_ListCollection* value) { AssignHeld(doors_, value); }

    // The group's drawn rectangle.
    QPoint P1() const { return p1_; }
    QPoint P2() const { return p2_; }
    void SetP1(QPoint value) { p1_ = value; }
    void SetP2(QPoint value) { p2_ = value; }

    // From another group: everything. Any other source is ignored.
    void Assign(const QObject* source) override;
    // Activates the plank with chipboard and a back edge equal to its front edge.
    static void DefaultPlank(TPlank* plank);
    void DeleteDoor(int index);
    // Toggles every plank in whose band (one chipboard thickness wide, bounds inclusive) the
    // point lies; true when any plank was toggled.
    bool SwitchPlankaPrim(Fixed x, Fixed y);

private:
    enum Plank { Left, Right, TopPlank, BottomPlank, PlankCount };

    TMyCoord* top_;
    TMyCoord* bottom_;
    TTypeDoor typeDoor_ = RazdvigDoor;
    TPlank* planks_[PlankCount];
    TNapravl_CollectionItem* napravl_;
    TMaterial* colorDlinSchetk_;
    TMaterial* colorProklad_;
    int rowN_ = 0;
    int typeKarkas_ = -1;
    TDoors_ListCollection* doors_;
    QPoint p1_;
    QPoint p2_;
};

using TTypeDoor = TGrupDoors_CollectionItem::TTypeDoor;

// The door groups of a cabinet.
class TArrGrupDoors_ListCollection : public TXMLItemsCollection<TGrupDoors_CollectionItem> {
    Q_OBJECT
public:
    explicit TArrGrupDoors_ListCollection(QObject* parent = nullptr);

    TGrupDoors_CollectionItem* GrupDoor(int index) const { return GetItem(index); }
    // Group 0, added first when the list is empty.
    TGrupDoors_CollectionItem* FirstGrupDoor();

    // The target group takes the source's planks, guides, type and colours and, door by door
    // for the doors both have, material, edgings, thickness and (when asked) NotDefault.
    // Rectangles, row, frame type and door sizes stay.
    void CopyGrupDoor(const TGrupDoors_CollectionItem* source, TGrupDoors_CollectionItem* target,
                      bool withNotDefault);
    // Deletes the door, and the group with it when no door is left.
    void DelDoor(int groupIndex, int doorIndex);
    // Asks the user first; true when the door was deleted.
    bool DelDoorAsk(int groupIndex, int doorIndex);
    void DelGrupDoorAsk(int groupIndex);
    bool DelGrupDoor(int groupIndex);
    // The largest P2.Y over all groups, at least 0.
    int MaxP2Y() const;
    // The last hinged group with Top = (x1, y) and Bottom.X = x2; -1 when none.
    int FindPetliGrupByTop(Fixed x1, Fixed x2, Fixed y) const;
    // The last hinged group with Bottom.Y = y, Top.X = x1 and Bottom.X = x2; -1 when none.
    int FindPetliGrupByBottom(Fixed x1, Fixed y, Fixed x2) const;
};
