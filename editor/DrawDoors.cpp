/*
 * Turns door groups into bitmap pixels and then paints from them. CalcRisDoors stores the layout
 * in the model; the sliding bars and their size labels are drawn straight from those stored
 * pixels, so the layout has to be computed again after a change of the doors, the sections or the
 * scale and before DrawGrupDoors. Hinged doors, frame outlines and planks are converted from model
 * coordinates while drawing. A sliding group's row depends on the other groups, so the groups are
 * laid out together.
 */
#include "editor/DrawDoors.h"

#include "editor/DrawHelpers.h"
#include "platform/base/LibErrors.h"

#include <limits>

namespace {

using Group = TGrupDoors_CollectionItem;
using Door = TDoors_CollectionItem;

constexpr TColor kDoorPen = 0x000080;   // maroon
constexpr int kRowGap = 20;             // pixels between two rows of the strip
constexpr int kMatTypeRattan = 29;      // labelled "рат." before its colour code
constexpr int kNoMatType = -1;

bool Sliding(const Group& g) { return g.TypeDoor() == Group::RazdvigDoor; }

// A pixel position computed in 64 bits: beyond 32 bits it is the class library's overflow.
int Pixel(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    return static_cast<int>(value);
}

// Whether h overlaps g horizontally; groups that only touch do not.
bool Overlap(const Group& g, const Group& h) {
    // Each edge of one group is tested against the span of the other, so a group that wholly
    // contains the other is found from either side. The strict comparisons leave out shared edges:
    // spans 0 to 100 and 100 to 200 fail all four tests.
    const Fixed lg = g.Top()->X(), rg = g.Bottom()->X(), lh = h.Top()->X(), rh = h.Bottom()->X();
    return (lg >= lh && lg < rh) || (rg > lh && rg <= rh) || (lh >= lg && lh < rg) || (rh > lg && rh <= rg);
}

// 1 + the sliding groups above g that overlap it.
int SlidingRow(const TArrGrupDoors_ListCollection& groups, const Group& g) {
    int row = 1;
    for (int i = 0; i < groups.Count(); ++i) {
        const Group& h = *groups.GrupDoor(i);
        // The height test is strict, so groups whose top edges are level do not push each other
        // down. With two overlapping sliding groups above it, g gets row 3.
        if (&h != &g && Sliding(h) && h.Top()->Y() < g.Top()->Y() && Overlap(g, h)) ++row;
    }
    return row;
}

// The cabinet's lower edge on the bitmap, below which the strip lies.
int StripBase(const TModelDedar_ListCollection& model, TArrSect_ListCollection& sects) {
    // Without sections there is no lower edge to measure from, so the strip hangs from model
    // height zero.
    if (sects.Count() == 0) return model.ModelToScreenY(Fixed());
    int n = sects.LeftRightSectN();
    if (n < 0 || n >= sects.Count()) n = sects.CornerSect(2);
    return model.ModelToScreenY(sects.Sect(n)->Bottom()->Y());
}

// The offsets are in model units and are added before the conversion, so they scale with the door.
QPoint DoorCorner(const TModelDedar_ListCollection& model, const Door& d, Fixed dx, Fixed dy) {
    return {model.ModelToScreenX(d.CoordDoor()->X() + dx), model.ModelToScreenY(d.CoordDoor()->Y() + dy)};
}

void LayOutSliding(TModelDedar_ListCollection& model, Group& g, int base) {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const int n = SlidingRow(*model.ItemDedar()->Doors(), g);
    g.SetRowN(n);
    // Held in 64 bits so that the sums below cannot wrap before Pixel checks them.
    const int64_t bar = firm.TolstRisDoor;
    // With base 400, cmDlinaVinos 30, cmZapasTop 5 and TolstRisDoor 6, row 1 has top 470 and
    // covers 470 to 482. Row 2 has top 490, moves down by the 12 pixels of the row before it and
    // covers 502 to 514, which leaves the gap of 20.
    const int64_t top = int64_t(base) + 2 * (int64_t(firm.cmDlinaVinos) + firm.cmZapasTop) + kRowGap * int64_t(n - 1);
    g.SetP1({model.ModelToScreenX(g.Top()->X()), Pixel(top + 2 * (n - 1) * bar)});
    g.SetP2({model.ModelToScreenX(g.Bottom()->X()), Pixel(top + 2 * n * bar)});
    // The lanes are measured from the group's P1, which therefore has to be set first. In a row
    // from 470 to 482 the upper lane is 470 to 476 and the lower one 476 to 482.
    for (int i = 0; i < g.Doors()->Count(); ++i) {
        Door& d = *g.Doors()->Door(i);
        // The back rail's doors in the upper lane, the front rail's in the lower one.
        const int64_t lane = g.P1().y() + (d.LineDoor() == Door::BottomLineDoor ? 0 : bar);
        d.SetP1({model.ModelToScreenX(d.CoordDoor()->X()), Pixel(lane)});
        d.SetP2({model.ModelToScreenX(d.CoordDoor()->X() + d.Width()), Pixel(lane + bar)});
    }
}

// Row -1 marks a group that has no place in the strip. The stored corners are the door's plain
// rectangle, without the insets and the wall offset that DrawHingedDoor adds to its outline.
void LayOutHinged(TModelDedar_ListCollection& model, Group& g) {
    g.SetRowN(-1);
    g.SetP1({model.ModelToScreenX(g.Top()->X()), model.ModelToScreenY(g.Top()->Y())});
    g.SetP2({model.ModelToScreenX(g.Bottom()->X()), model.ModelToScreenY(g.Bottom()->Y())});
    for (int i = 0; i < g.Doors()->Count(); ++i) {
        Door& d = *g.Doors()->Door(i);
        d.SetP1(DoorCorner(model, d, Fixed(), Fixed()));
        d.SetP2(DoorCorner(model, d, d.Width(), d.Height()));
    }
}

// The caller has set the pen, and the fill relies on the brush being in the background colour.
// DrawRazmText leaves it so, which keeps the next bar's fill right.
void DrawSlidingDoor(const TDrawContext& dc, const Door& d) {
    FillRectPoints(dc.canvas, d.P1(), d.P2());
    const QString code = d.Material()->Color()->KodKolor();
    const QString label = d.Material()->TypeID()->ID() == kMatTypeRattan ? QStringLiteral("рат.") + code : code;
    DrawRazmText(dc, d.P1(), d.P2(), label, 0, AlignCentre);
}

// A hinged door: its outline inset for the hinges, moved down by the top wall of the section
// at the group's corner, and the hinge mark whose apex points away from the hinges.
void DrawHingedDoor(const TDrawContext& dc, const Group& g, const Door& d) {
    TCanvas& canvas = dc.canvas;
    // Replaces the pen colour chosen by DrawGrupDoors: here the door pen needs both a colour code
    // and a type caption.
    const bool filled = !d.Material()->Color()->KodKolor().isEmpty() && !d.Material()->TypeID()->Caption().isEmpty();
    canvas.Pen()->Color = filled ? kDoorPen : dc.colors.cmColorSectNotMat;
    // Stays zero when no section starts at the group's corner or its top wall is inactive, and the
    // door is then drawn at its own height.
    Fixed r;
    const int corner = dc.sects().SearchSectLeftTop(PointOf(g.Top()));
    if (corner != -1 && dc.sects().Sect(corner)->TopStenk()->Act()) r = dc.sects().Sect(corner)->TopStenk()->Tolst();
    const int f = dc.firm.TopOtstDverPetl + dc.firm.MegduOtstDoorPetli;
    const bool front = d.LineDoor() == Door::FrontLineDoor;
    // Model units, with integer halves. For f = 5 a front door's outline runs from 5 to w - 2, and
    // that of another door from 7 to w + 10.
    const int leftInset = front ? f : (3 * f) / 2;
    const int rightOffset = front ? -(f / 2) : 2 * f;
    const Fixed w = d.Width(), h = d.Height();
    FrameRectPoints(canvas, DoorCorner(dc.model, d, leftInset, r), DoorCorner(dc.model, d, w + rightOffset, h + r));
    // Half the height in whole model units: a height of 2101.5 gives 1050.
    const Fixed m = Fixed(int(h.trunc() / 2));
    // The mark spans the door's full width, without the outline's insets. Front doors have the
    // hinge side at the left edge, the others at the right.
    const Fixed hinge = front ? Fixed() : w, apex = front ? w : Fixed();
    canvas.Polyline({DoorCorner(dc.model, d, hinge, r), DoorCorner(dc.model, d, apex, r + m),
                     DoorCorner(dc.model, d, hinge, r + h)});
}

}  // namespace

void CalcRisDoors(TModelDedar_ListCollection& model) {
    TArrGrupDoors_ListCollection& groups = *model.ItemDedar()->Doors();
    // One base serves all groups, so equal row numbers lie at equal heights.
    const int base = StripBase(model, *model.ItemDedar()->Sect());
    for (int i = 0; i < groups.Count(); ++i) {
        Group& g = *groups.GrupDoor(i);
        if (Sliding(g)) LayOutSliding(model, g, base);
        else LayOutHinged(model, g);
    }
}

void DrawGrupDoors(const TDrawContext& dc) {
    TCanvas& canvas = dc.canvas;
    canvas.Brush()->Color = dc.colors.cmBackGr;
    canvas.Pen()->Color = kDoorPen;
    const TArrGrupDoors_ListCollection& groups = dc.doors();
    for (int i = 0; i < groups.Count(); ++i) {
        const Group& g = *groups.GrupDoor(i);
        for (int k = 0; k < g.Doors()->Count(); ++k) {
            const Door& d = *g.Doors()->Door(k);
            // Decides the outline of sliding bars; it is set again for every door because the
            // previous one may have changed the pen.
            const bool painted = !d.Material()->Color()->KodKolor().isEmpty() && d.Material()->TypeID()->ID() != kNoMatType;
            canvas.Pen()->Color = painted ? kDoorPen : dc.colors.cmColorSectNotMat;
            if (Sliding(g)) DrawSlidingDoor(dc, d);
            else DrawHingedDoor(dc, g, d);
        }
    }
    // Comes after all bars because the size of a lower-lane door is written over the upper lane,
    // where a bar drawn later would cover it.
    if (dc.model.DrawRazmerBool()) DrawRazmerDoor(dc);
    if (dc.model.DrawDoorDetail()) DrawDoorPlank(dc);
}

void DrawRazmerDoor(const TDrawContext& dc) {
    const TArrGrupDoors_ListCollection& groups = dc.doors();
    for (int i = 0; i < groups.Count(); ++i) {
        const Group& g = *groups.GrupDoor(i);
        if (!Sliding(g)) continue;
        for (int k = 0; k < g.Doors()->Count(); ++k) {
            const Door& d = *g.Doors()->Door(k);
            const QString size = TDrawContext::ValueText(d.Width()) + u'X' + TDrawContext::ValueText(d.Height());
            // Both ends of the span take the bar's top edge, so the text stands above the bar and
            // not on it like the colour code.
            DrawRazmText(dc, d.P1(), {d.P2().x(), d.P1().y()}, size, 0, AlignCentre);
        }
    }
}

void DrawDoorPlank(const TDrawContext& dc) {
    TCanvas& canvas = dc.canvas;
    canvas.Pen()->Style = psSolid;
    canvas.Pen()->Color = dc.colors.cmColorDoorBord;
    const TArrGrupDoors_ListCollection& groups = dc.doors();
    for (int i = 0; i < groups.Count(); ++i) {
        const Group& g = *groups.GrupDoor(i);
        if (!Sliding(g)) continue;
        const Fixed L = g.Top()->X(), T = g.Top()->Y(), R = g.Bottom()->X(), B = g.Bottom()->Y();
        FrameRectPoints(canvas, dc.P(L, T), dc.P(R, B));
        // An inactive plank is skipped, but the others do not grow into its place.
        auto plank = [&](const TPlank* p, Fixed x1, Fixed y1, Fixed x2, Fixed y2) {
            if (p->Stenk()->Act()) FrameRectPoints(canvas, dc.P(x1, y1), dc.P(x2, y2));
        };
        auto t = [](const TPlank* p) { return p->Stenk()->Tolst(); };
        // Side planks take the full height and the top and bottom ones the full width, so their
        // outlines cross in the corners. With R = 1000 and a thickness of 16 the right plank runs
        // from 984 to 1000.
        plank(g.PlankaPrimLeft(), L, T, L + t(g.PlankaPrimLeft()), B);
        plank(g.PlankaPrimRight(), R - t(g.PlankaPrimRight()), T, R, B);
        plank(g.PlankaPrimTop(), L, T, R, T + t(g.PlankaPrimTop()));
        plank(g.PlankaPrimBottom(), L, B - t(g.PlankaPrimBottom()), R, B);
    }
}
