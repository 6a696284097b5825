#pragma once
// One section of the cabinet: a box with six walls, an optional podium under it and the
// complex elements placed in it. Everything that concerns more than one section belongs to
// the section grid.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"
#include "model/ElemDedar.h"
#include "model/RefObjects.h"
#include "model/StenkDedar.h"

// The plinth of a section.
class TPodium : public TXMLCollection {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(TStenk* StenkTop READ StenkTop WRITE SetStenkTop)
    Q_PROPERTY(TStenk* StenkFront READ StenkFront WRITE SetStenkFront)
    Q_PROPERTY(TStenk* StenkBok READ StenkBok WRITE SetStenkBok)
public:
    explicit TPodium(QObject* parent = nullptr);

    bool Active() const { return active_; }
    TStenk* StenkTop() const { return stenkTop_; }
    TStenk* StenkFront() const { return stenkFront_; }
    TStenk* StenkBok() const { return stenkBok_; }
    void SetActive(bool value) { active_ = value; }
    void SetStenkTop(TStenk* value) { AssignHeld(stenkTop_, value); }
    void SetStenkFront(TStenk* value) { AssignHeld(stenkFront_, value); }
    void SetStenkBok(TStenk* value) { AssignHeld(stenkBok_, value); }

    // From another podium: Active and the three panels (by the wall's Assign).
    void Assign(const QObject* source) override;

private:
    bool active_ = false;
    TStenk* stenkTop_;
    TStenk* stenkFront_;
    TStenk* stenkBok_;
};

class TSect_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(TMyCoord* Top READ Top WRITE SetTop)
    Q_PROPERTY(TMyCoord* Bottom READ Bottom WRITE SetBottom)
    Q_PROPERTY(Fixed Width READ Width WRITE SetWidth)
    Q_PROPERTY(Fixed Height READ Height WRITE SetHeight)
    Q_PROPERTY(Fixed Glub READ Glub WRITE SetGlub)
    Q_PROPERTY(TStenk* LeftStenk READ LeftStenk WRITE SetLeftStenk)
    Q_PROPERTY(TStenk* RightStenk READ RightStenk WRITE SetRightStenk)
    Q_PROPERTY(TStenk* TopStenk READ TopStenk WRITE SetTopStenk)
    Q_PROPERTY(TStenk* BottomStenk READ BottomStenk WRITE SetBottomStenk)
    Q_PROPERTY(TStenk* FrontStenk READ FrontStenk WRITE SetFrontStenk)
    Q_PROPERTY(TStenk* BackStenk READ BackStenk WRITE SetBackStenk)
    Q_PROPERTY(TPodium* Podium READ Podium WRITE SetPodium)
    Q_PROPERTY(TComplexElem_ListCollection* Elems READ Elems WRITE SetElems)
public:
    explicit TSect_CollectionItem(TXMLCollection* collection = nullptr);

    TMyCoord* Top() const { return top_; }
    TMyCoord* Bottom() const { return bottom_; }
    Fixed Width() const { return width_; }
    Fixed Height() const { return height_; }
    Fixed Glub() const { return glub_; }
    TStenk* LeftStenk() const { return walls_[Left]; }
    TStenk* RightStenk() const { return walls_[Right]; }
    TStenk* TopStenk() const { return walls_[TopWall]; }
    TStenk* BottomStenk() const { return walls_[BottomWall]; }
    TStenk* FrontStenk() const { return walls_[Front]; }
    TStenk* BackStenk() const { return walls_[Back]; }
    TPodium* Podium() const { return podium_; }
    TComplexElem_ListCollection* Elems() const { return elems_; }

    void SetTop(TMyCoord* value) { AssignHeld(top_, value); }
    void SetBottom(TMyCoord* value) { AssignHeld(bottom_, value); }
    void SetWidth(Fixed value) { width_ = value; }
    void SetHeight(Fixed value) { height_ = value; }
    void SetGlub(Fixed value) { glub_ = value; }
    void SetLeftStenk(TStenk* value) { AssignHeld(walls_[Left], value); }
    void SetRightStenk(TStenk* value) { AssignHeld(walls_[Right], value); }
    void SetTopStenk(TStenk* value) { AssignHeld(walls_[TopWall], value); }
    void SetBottomStenk(TStenk* value) { AssignHeld(walls_[BottomWall], value); }
    void SetFrontStenk(TStenk* value) { AssignHeld(walls_[Front], value); }
    void SetBackStenk(TStenk* value) { AssignHeld(walls_[Back], value); }
    void SetPodium(TPodium* value) { AssignHeld(podium_, value); }
    void SetElems(TComplexElem_ListCollection* value) { AssignHeld(elems_, value); }

    // From another section: corners, sizes, the six walls (by the wall's Assign, so activity
    // and joins stay this section's), the podium and the elements.
    void Assign(const QObject* source) override;

    // Appends a complex element whose main element has the given type; -1 (nothing added)
    // when the section stands on an active podium.
    int AddElem(int elemTypeId);
    // Appends a child element of the given type to a complex element; its index.
    int AddElemChild(int complexIndex, int elemTypeId);
    // Number of complex elements whose main element has the given type.
    int CountElem(int elemTypeId) const;
    // Deletes a child element, or with child index -1 the whole complex element.
    void DelElem(int complexIndex, int childIndex);

    // An active target wall takes the template (and, when asked, its NotDefault); an inactive
    // one is left as it is.
    void AssignStenk(const TStenk* templ, TStenk* target, bool withNotDefault) const;
    // Clears the calculation marks of all six walls.
    void ResetStenkFlags();
    // Recomputes the rectangles P1, P2 of all elements, in whole millimetres of the cabinet.
    void RecalcElemCoord();

    // When the podium is active: its front, side and top panels take the template.
    void SetPodiumStenk(const TStenk* templ);
    void SetPodiumStenkBok(const TStenk* templ, bool withNotDefault);
    void SetPodiumStenkFront(const TStenk* templ, bool withNotDefault);
    void SetPodiumStenkTop(const TStenk* templ, bool withNotDefault);

private:
    enum Wall { Left, Right, TopWall, BottomWall, Front, Back, WallCount };

    // An element's rectangle from its own position and size, relative to the section's Top.
    void recalcRect(TElemCollectionItem* elem) const;
    // The podium panel takes the template, becomes active and, when asked, takes NotDefault.
    static void takePodiumPanel(TStenk* panel, const TStenk* templ, bool withNotDefault);

    TMyCoord* top_;
    TMyCoord* bottom_;
    Fixed width_;
    Fixed height_;
    Fixed glub_;
    TStenk* walls_[WallCount];
    TPodium* podium_;
    TComplexElem_ListCollection* elems_;
};
