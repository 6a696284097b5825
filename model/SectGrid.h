#pragma once
// The grid of sections of one cabinet: the sections that tile its front view, with the
// geometry across sections (neighbours, walls through a point, wall ends, joins, sizes, grid
// edits, depths, element placement, wall switches and back-panel extents). Sections are
// addressed by index; -1 means none. Coordinates are compared for exact equality: X grows to
// the right, Y downwards from the cabinet's top edge, H is the depth.
//
// A section is the box between its corners Top (X1, Y1) and Bottom (X2, Y2); its walls lie
// inside the box along its edges. A partition between two sections is the wall of one of
// them; a wall running through several sections is a chain of per-section walls linked by
// their join flags (OpenTop at the wall's first end, left or top; OpenBottom at its second).
// Every walk from section to section is bounded by the firm's loop limit (SectWalk.h).
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"
#include "model/DefaultsDedar.h"
#include "model/SectDedar.h"

#include <QPointer>

// A point of the cabinet: X and Y decide every test, H is carried along.
struct TMyPoint {
    Fixed X, Y, H;
};
TMyPoint PointOf(const TMyCoord* coord);

// The four sides of a section's box and its walls.
enum class SectSide { Left, Right, Top, Bottom };

class TArrSect_ListCollection : public TXMLItemsCollection<TSect_CollectionItem> {
    Q_OBJECT
    // The cabinet's defaults, held by the cabinet item; the grid refers to them.
    Q_PROPERTY(TDefaultsDedarValues* DefDedarVal READ DefDedarVal WRITE SetDefDedarVal)
    // The section in the bottom-right corner (set by the editor at every redraw); its bottom
    // line, or its top line over an active podium, is the cabinet's floor line.
    Q_PROPERTY(int LeftRightSectN READ LeftRightSectN WRITE SetLeftRightSectN)
public:
    explicit TArrSect_ListCollection(QObject* parent = nullptr);
    ~TArrSect_ListCollection() override;

    TDefaultsDedarValues* DefDedarVal() const { return defDedarVal_; }
    // Takes the reference: the grid does not own its defaults.
    void SetDefDedarVal(TDefaultsDedarValues* value) { defDedarVal_ = value; }
    int LeftRightSectN() const { return leftRightSectN_; }
    void SetLeftRightSectN(int value) { leftRightSectN_ = value; }

    // The sections, then the defaults reference and LeftRightSectN of another grid.
    void Assign(const QObject* source) override;

    // --- Sections and their elements
    // EListError for an index outside the list.
    TSect_CollectionItem* Sect(int n) const { return GetItem(n); }
    // Appends a section with all walls inactive.
    TSect_CollectionItem* AddSect() { return Add(); }
    // Clears the section's elements, then deletes it (later indexes shift down).
    void DeleteSect(int n);
    void DelSect(int n) { DeleteSect(n); }
    int AddElem(int n, int typeId) { return Sect(n)->AddElem(typeId); }
    void DelElem(int n, int complex, int child) { Sect(n)->DelElem(complex, child); }
    int CountElem(int n, int typeId) const { return Sect(n)->CountElem(typeId); }
    // Clears the calculation marks of every wall: the first step of every recalculation.
    void ResetStenkFlags();

    // A section's wall of one side, and its thickness (active or not).
    TStenk* Wall(int n, SectSide side) const;
    Fixed WallTolst(int n, SectSide side) const { return Wall(n, side)->Tolst(); }
    // The wall's thickness when it is active, else 0.
    Fixed ActiveTolst(int n, SectSide side) const;

    // --- Neighbours: the FIRST section, from index 0 up, that meets the test; -1 when none.
    int TopSectLeft(int n) const;      // directly above n on n's left line
    int TopSectRight(int n) const;     // directly above n on n's right line
    int BottomSectLeft(int n) const;   // directly below n on n's left line
    int BottomSectRight(int n) const;  // directly below n on n's right line
    int LeftSectTop(int n) const;      // left of n on n's top line
    int LeftSectBottom(int n) const;   // left of n on n's bottom line
    int RightSectTop(int n) const;     // right of n on n's top line
    int RightSectBottom(int n) const;  // right of n on n's bottom line
    // The neighbour along the wall line of a side of n, towards the line's first end (1: left
    // or up) or its second end (2): LeftSectTop / RightSectTop for the top line and so on.
    int NextOnLine(int n, SectSide side, int end) const;
    // Another section below n whose X range holds n's left (right) X.
    int BottomSectUnderLeft(int n) const;
    int BottomSectUnderRight(int n) const;
    // The section whose bottom-right corner is (b's X2, a's Y2).
    int SectBottomRightAt(int a, int b) const;

    // --- Sections at a point: the LAST that meets the test; -1 when none.
    int TopSectOver(int a, int b) const;             // above a and b, spanning both
    int SearchSect(const TMyPoint& p) const;         // holds p strictly inside
    int SearchSectLeftTop(const TMyPoint& p) const;  // top-left corner at p
    int FindSectLeftTop(const TMyPoint& p) const { return SearchSectLeftTop(p); }
    int SearchSectRightBottom(const TMyPoint& p) const;  // bottom-right corner at p
    int FindSectRightBottom(const TMyPoint& p) const { return SearchSectRightBottom(p); }
    int SearchSectLeftBottom(const TMyPoint& p) const;   // bottom-left corner at p
    int SearchSectRightTop(const TMyPoint& p) const;     // top-right corner at p
    // The outermost section towards a corner: 0 top-left, 1 top-right, 2 bottom-right,
    // 3 bottom-left; ties go to the later index; 0 for an empty grid or another code.
    int CornerSect(int code) const;
    // On which side of a b lies with a full common edge: 1 above, 2 right, 3 below, 4 left;
    // -1 otherwise.
    int SectSosed(int a, int b) const;

    // --- Walls through a point. The section found, or -1; isFirst tells which of its walls:
    // the left (top) one when true, the right (bottom) one when false. A partition held twice
    // is found as the left (top) wall of the right (lower) section.
    int FindVertStenk(const TMyPoint& p, bool& isFirst) const;      // Y1 <= p.Y < Y2
    int FindVertStenkExcl(const TMyPoint& p, bool& isFirst) const;  // Y1 < p.Y <= Y2
    int FindHorStenk(const TMyPoint& p, bool& isFirst) const;       // X1 <= p.X <= X2
    int FindHorStenkExcl(const TMyPoint& p, bool& isFirst) const;   // X1 < p.X <= X2
    // The wall the finders mean.
    TStenk* FoundVertWall(int n, bool isFirst) const;
    TStenk* FoundHorWall(int n, bool isFirst) const;

    // --- Wall ends: the point at the first (1: left or top) or second (2: right or bottom)
    // end of a wall, on the upper face of a horizontal wall and the left face of a vertical
    // one. An inactive wall is reported in the error box and its point computed all the same.
    TMyPoint Get_1TopSternk(int n) const;
    TMyPoint Get_2TopSternk(int n) const;
    TMyPoint Get_1BottomSternk(int n) const;
    TMyPoint Get_2BottomSternk(int n) const;
    TMyPoint Get_1LeftStenk(int n) const;
    TMyPoint Get_2LeftStenk(int n) const;
    TMyPoint Get_1RightStenk(int n) const;
    TMyPoint Get_2RightStenk(int n) const;
    // The wall end of a side (end 1 or 2).
    TMyPoint WallEnd(int n, SectSide side, int end) const;
    // The LAST section whose active wall of that side has the given end at p; -1 when none.
    int SectByTopStenk1(const TMyPoint& p) const { return SectByWallEnd(SectSide::Top, 1, p); }
    int SectByTopStenk2(const TMyPoint& p) const { return SectByWallEnd(SectSide::Top, 2, p); }
    int SectByBottomStenk1(const TMyPoint& p) const { return SectByWallEnd(SectSide::Bottom, 1, p); }
    int SectByBottomStenk2(const TMyPoint& p) const { return SectByWallEnd(SectSide::Bottom, 2, p); }
    int SectByLeftStenk1(const TMyPoint& p) const { return SectByWallEnd(SectSide::Left, 1, p); }
    int SectByLeftStenk2(const TMyPoint& p) const { return SectByWallEnd(SectSide::Left, 2, p); }
    int SectByRightStenk1(const TMyPoint& p) const { return SectByWallEnd(SectSide::Right, 1, p); }
    int SectByRightStenk2(const TMyPoint& p) const { return SectByWallEnd(SectSide::Right, 2, p); }
    int SectByWallEnd(SectSide side, int end, const TMyPoint& p) const;

    // --- Joins and connection types of wall ends
    // Sets the join flags of every active left, right, top and bottom wall from geometry:
    // ends that meet an equally thick wall of the same side are joined.
    void JoinStenks();
    // Joins one end of n's wall with the neighbour's same-side wall when that is active.
    void JoinLeftStenkDown(int n);
    void JoinLeftStenkUp(int n);
    void JoinRightStenkDown(int n);
    void JoinRightStenkUp(int n);
    void JoinTopStenkLeft(int n);
    void JoinTopStenkRight(int n);
    // On the cabinet's top edge: the ceiling runs over the side walls and posts.
    void DefTopSectConn(int n);
    // 1 ConnPolk, 2 ConnPotolok; any other code is reported and gives ConnPolk.
    static TConnect IntToConn(int code);
    static TConnect InvConn(TConnect value);
    // Inverts the connection type at one corner of n: both walls meeting there get the
    // inverse of the horizontal wall's old type. Refused with a message when the vertical
    // wall does not end at the corner.
    void SetLeftTopTypeConnInv(int n);
    void SetRightTopTypeConnInv(int n);
    void SetRightBottomTypeConnInv(int n);
    void SetLeftBottomTypeConnInv(int n);
    // The corner by the quarter of n that holds p; a point on a quarter line changes nothing.
    bool SetTypeConnInvXY(int n, const TMyPoint& p);
    // The end sections of the wall line through n: 1 (bottom) or 0 (the others), -1 when n
    // has no such wall.
    int BottomStoikCoord(int n, int& first, int& last) const;
    int TopStoikCoord(int n, int& first, int& last) const;
    int LeftStoikCoord(int n, int& first, int& last) const;
    int RightStoikCoord(int n, int& first, int& last) const;
    // Whether the left (right) wall line through n runs the cabinet's full height.
    bool LeftFullHeight(int n) const;
    bool RightFullHeight(int n) const;
    // Whether every section along n's top line has an active top wall.
    bool ThisTopFullWidth(int n) const;
    // Whether nothing closes the span a … b from above.
    bool TestTopOver(int a, int b) const;
    // The test on the ends of a bottom-wall line that adds 10 mm to a shelf's depth.
    bool BottomStenkConnFree(int first, int last) const;

    // --- Section sizes and grid edits
    // Inner sizes from the corners less the active walls; the cabinet's default panel for
    // type-31 elements; the elements placed anew.
    void RecalcSectRazm(int n);
    // Places n's elements, then gives its inner height (width) from its corners and walls.
    Fixed SectInnerHeight(int n);
    Fixed SectInnerWidth(int n);
    Fixed HorStenksTolst(int n) const;   // active top and bottom walls
    Fixed VertStenksTolst(int n) const;  // active left and right walls
    // The smallest inner height along the row from n to m (by the bottom or top line), or
    // the smallest inner width along the column from n to m (by the left or right line).
    Fixed MinHeightBottom(int n, int m) const;
    Fixed MinHeightTop(int n, int m) const;
    Fixed MinWidthLeft(int n, int m) const;
    Fixed MinWidthRight(int n, int m) const;
    // The smallest outer height (width) of the sections whose top (bottom; left, right) edge
    // lies on p's line; kNoSize when there is none.
    Fixed MinSectHeightAtY(const TMyPoint& p) const;
    Fixed MinSectHeightToY(const TMyPoint& p) const;
    Fixed MinSectWidthAtX(const TMyPoint& p) const;
    Fixed MinSectWidthToX(const TMyPoint& p) const;
    // Splits n at d millimetres below its top (right of its left edge); the index of the new
    // lower (right) section.
    int HorSplit(int n, int d);
    int VertSplit(int n, int d);
    // Moves every section edge that lies on p's line by delta, and sizes those sections anew.
    void HorLineMove(const TMyPoint& p, Fixed delta);
    void VertLineMove(const TMyPoint& p, Fixed delta);
    // Shrinks the row (column) from n to m by d on one side and fills the strip with a new
    // section.
    void SetHeightRangeBottom(int n, int m, Fixed d);
    void SetHeightRangeTop(int n, int m, Fixed d);
    void SetWidthRangeLeft(int n, int m, Fixed d);
    void SetWidthRangeRight(int n, int m, Fixed d);
    // Extends b over its neighbour a, deletes a and sizes b anew.
    void MergeSect(int a, int b);
    // Asks for a's inner size next to b (the number dialog), moves their common edge and sizes
    // both anew.
    bool SetSosedRazm(int a, int b);

    // --- Depths of shelves and posts
    // Sets the depth of every wall of the joined line through n.
    void SetGlubPolkBottom(int n, Fixed d);
    void SetGlubPolkTop(int n, Fixed d);
    void SetGlubStoikLeft(int n, Fixed d);
    void SetGlubStoikRight(int n, Fixed d);
    // The smallest depth of the four walls around n; kNoSize when there are none.
    Fixed MinGlubSten(int n) const;

    // --- Element placement
    // Places the elements of every section in index order (after a model is loaded and
    // after grid edits).
    void RecalcElemsAll();
    // Places n's elements by the fixed order of element types, again until none moves (at
    // most once per element, then the loop message), then their rectangles.
    void RecalcElemsSect(int n);
    // Whether any section holds a lamp (type 14).
    bool HasLampElem() const;
    // The wall thicknesses of n's elements of type 31.
    Fixed SumStenkTolstElem31(int n) const;
    // The complex element e and its child j under p (children first); -1 when none.
    void SelElemXY(int n, const TMyPoint& p, int& j, int& e) const;

    // --- Wall switches and wall defaults
    // Toggles the wall(s) whose edge band holds p; a wall that became active gets defaults.
    bool SwitchStenkXY(int n, const TMyPoint& p);
    // By the edge band: the top or bottom wall alone, the left or right wall with its whole
    // column; then every section's elements placed anew.
    bool SetFullStenkXY(int n, const TMyPoint& p);
    void SetFullTopStenk(int n);
    void SetFullBottomStenk(int n);
    void SetFullLeftStenk(int n);
    void SetFullRightStenk(int n);
    // Toggles the podium; all six walls of n become inactive.
    void SwitchPodium(int n);
    // Toggles the back wall unless the podium is active.
    void SwitchZadnStenk(int n);
    void DefZadnStenkSect(int n);
    static void DefZadnStenk(TStenk* wall);
    void DefPodiumStenk(int n);
    static void DefStenk(TStenk* wall) { wall->Defaults(); }
    static void DefHorStenk(TStenk* wall) { wall->Defaults(); }
    static void DefVertStenk(TStenk* wall) { wall->Defaults(); }
    // Sets n's wall of that side from the value and copies it along the wall's line.
    void SetPropStenkTop(const TStenk* value, int n);
    void SetPropStenkBottom(const TStenk* value, int n);
    void SetPropStenkLeft(const TStenk* value, int n);
    void SetPropStenkRight(const TStenk* value, int n);

    // --- Back-panel extents
    // The start of the next back panel: the uncovered section with an active back wall that
    // lies highest, then leftmost; -1 when none.
    int FirstZadnStenkSect() const;
    // The section at the right end of the panel from a.
    int SectZadnStenkWidth(int a) const;
    // The section at the lower end of the panel from a to r.
    int SectZadnStenkHeight(int a, int r) const;
    // Marks the back walls inside the panel and the vertical walls bounding it.
    void MarkZadnStenkRange(int a, int r, int d);

    // The largest Integer as a fixed-point number: "no size" of the minimum searches.
    static constexpr Fixed kNoSize = Fixed::fromRaw(int64_t(2147483647) * Fixed::kScale);

private:
    // Element placement: one rule per element type.
    struct PlaceRule;
    // One pass of the placement rules over n's elements.
    void placeOnce(int n);
    int PlaceElems(int n, int typeId, const PlaceRule& rule);
    // Places the children of e beside each other; kc is the greatest child height.
    void RecalcElem(TComplexElem_CollectionItem* e, Fixed& kc);
    Fixed MaxTopAlignY(int n, int e) const;
    Fixed MinBottomAlignY(int n, int e) const;

    // The four wall-line end searches share one walk.
    int StoikCoord(int n, SectSide side, int& first, int& last, const char* names[2]) const;
    bool FullHeight(int n, SectSide side) const;
    void InvertCorner(int n, bool right, bool bottom, const char* name);
    void SetGlubLine(int n, SectSide side, Fixed d, const char* names[2]);
    void SetFullVertStenk(int n, SectSide side);
    void SetPropStenkLine(const TStenk* value, int n, SectSide side);
    void SetHeightOrWidthRange(int n, int m, Fixed d, SectSide side);
    int Split(int n, int d, bool horizontal);

    QPointer<TDefaultsDedarValues> defDedarVal_;
    int leftRightSectN_ = 0;
};
