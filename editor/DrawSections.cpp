#include "editor/DrawSections.h"

#include "editor/DrawHelpers.h"

#include <array>

namespace {

using Conn = TStenk::TConnect;

// The back wall's materials that have colours of their own.
constexpr int kBackDvpType = 1;
constexpr int kBackDspType = 2;
constexpr Fixed kDsp8 = 8;
constexpr Fixed kDsp18 = 18;

// An end of a horizontal wall stops at the side wall's face, unless it runs on to the
// ceiling or there is no side wall.
Fixed HorEnd(Conn conn, const TStenk& side) {
    return conn == TStenk::ConnPotolok || !side.Act() ? Fixed() : side.Tolst();
}

// An end of a vertical wall stops at the horizontal wall's face only when it runs to the
// ceiling and that wall is there.
Fixed VertEnd(Conn conn, const TStenk& hor) { return conn == TStenk::ConnPotolok && hor.Act() ? hor.Tolst() : Fixed(); }

Fixed ActiveTolst(const TStenk& wall) { return wall.Act() ? wall.Tolst() : Fixed(); }

// One wall of a section as the picture draws it: its band between two model corners, and
// the lines that erase its open ends (pixels).
struct WallPicture {
    const TStenk* wall;
    QPoint band1, band2;
    QPoint openTop1, openTop2;        // the joint at the first end (left or top)
    QPoint openBottom1, openBottom2;  // at the second end (right or bottom)
};

// The four walls of a section in the order top, bottom, left, right.
std::array<WallPicture, 4> WallPictures(const TDrawContext& dc, const TSect_CollectionItem& s) {
    const Fixed L = s.Top()->X(), T = s.Top()->Y(), R = s.Bottom()->X(), B = s.Bottom()->Y();
    const TStenk &top = *s.TopStenk(), &bottom = *s.BottomStenk(), &left = *s.LeftStenk(), &right = *s.RightStenk();
    // A horizontal wall between its face on the section's edge and its inner face, `inward`
    // the direction into the section (+1 for the top wall); the band's first corner is the
    // upper one.
    auto horizontal = [&](const TStenk& w, Fixed edge, Fixed inner, int inward) {
        const Fixed a = HorEnd(w.TypeConnTop(), left), b = HorEnd(w.TypeConnBottom(), right);
        const int e = dc.Y(edge) + inward, i = dc.Y(inner) - inward;
        const Fixed y1 = inward > 0 ? edge : inner, y2 = inward > 0 ? inner : edge;
        return WallPicture{&w, dc.P(L + a, y1), dc.P(R - b, y2), {dc.X(L), e}, {dc.X(L), i}, {dc.X(R), e}, {dc.X(R), i}};
    };
    auto vertical = [&](const TStenk& w, Fixed edge, Fixed inner, int inward) {
        const Fixed c = VertEnd(w.TypeConnTop(), top), d = VertEnd(w.TypeConnBottom(), bottom);
        const int e = dc.X(edge) + inward, i = dc.X(inner) - inward;
        const Fixed x1 = inward > 0 ? edge : inner, x2 = inward > 0 ? inner : edge;
        return WallPicture{&w, dc.P(x1, T + c), dc.P(x2, B - d), {e, dc.Y(T)}, {i, dc.Y(T)}, {e, dc.Y(B)}, {i, dc.Y(B)}};
    };
    return {horizontal(top, T, T + top.Tolst(), 1), horizontal(bottom, B, B - bottom.Tolst(), -1),
            vertical(left, L, L + left.Tolst(), 1), vertical(right, R, R - right.Tolst(), -1)};
}

// A joint erased in the background colour: a two-point polygon, so both end pixels are set.
void EraseLine(TCanvas& canvas, QPoint a, QPoint b) { canvas.Polygon({a, b}); }

void DrawWalls(const TDrawContext& dc, int n) {
    TCanvas& canvas = dc.canvas;
    for (const WallPicture& w : WallPictures(dc, *dc.sects().Sect(n))) {
        if (!w.wall->Act() || !dc.model.DrawStenk()) continue;
        canvas.Brush()->Color = dc.colors.cmBackGr;
        canvas.Pen()->Color = w.wall->Material()->Color()->KodKolor().isEmpty() ? dc.colors.cmColorSectNotMat
                                                                                 : dc.colors.cmColorSect;
        FillRectPoints(canvas, w.band1, w.band2);
        canvas.Pen()->Color = dc.colors.cmBackGr;
        if (w.wall->OpenTop()) EraseLine(canvas, w.openTop1, w.openTop2);
        if (w.wall->OpenBottom()) EraseLine(canvas, w.openBottom1, w.openBottom2);
        canvas.Pen()->Color = dc.colors.cmColorSect;
    }
}

bool ValidSect(const TArrSect_ListCollection& sects, int n) { return n >= 0 && n < sects.Count(); }

// True when section n is the marked one (`self`) or adjoins it with a full common edge
// (`neighbour`); a mark that names no section marks nothing.
void Marked(const TArrSect_ListCollection& sects, int mark, int n, bool& self, bool& neighbour) {
    self = neighbour = false;
    if (!ValidSect(sects, mark)) return;
    self = mark == n;
    neighbour = !self && sects.SectSosed(mark, n) != -1;
}

// The shape names of a radius and a slanted shelf; a wall without a name has neither.
bool IsShape(const TStenk& wall, const QString& shape) {
    return !wall.Rad()->NameRadius().isEmpty() && wall.Rad()->NameRadius() == shape;
}

// The edge of a radius or slanted shelf on one horizontal wall of section s.
void DrawShelfEdge(const TDrawContext& dc, const TSect_CollectionItem& s, const TStenk& wall, bool isTop) {
    const bool radius = IsShape(wall, dc.firm.teRadiusPolk);
    if (!radius && !IsShape(wall, dc.firm.teKosPolk)) return;
    const Fixed L = s.Top()->X(), T = s.Top()->Y(), R = s.Bottom()->X(), B = s.Bottom()->Y();
    const TStenk &left = *s.LeftStenk(), &right = *s.RightStenk();
    const Fixed rho = dc.firm.OtstKosRad, kappa = dc.firm.OtstKos2;
    const Fixed r0 = ActiveTolst(right);
    const bool forward = wall.NapravlRad() == 1;
    TCanvas& canvas = dc.canvas;
    if (radius) {
        const Fixed a = HorEnd(wall.TypeConnTop(), left), b = HorEnd(wall.TypeConnBottom(), right);
        const Fixed y0 = isTop ? T + s.TopStenk()->Tolst() : B;
        const Fixed la = L + a, rb = R + b;
        const QPoint box1 = forward ? dc.P(la, y0 - rho) : dc.P(la + la - rb, y0 - rho);
        const QPoint box2 = forward ? dc.P(rb + rb - la, y0 + rho) : dc.P(R - b, y0 + rho);
        const QPoint start = forward ? dc.P(la, y0) : dc.P(la, y0 + rho);
        const QPoint end = forward ? dc.P(R - r0, y0 + rho) : dc.P(R - b, y0);
        canvas.Arc(box1.x(), box1.y(), box2.x(), box2.y(), start.x(), start.y(), end.x(), end.y());
        return;
    }
    const Fixed l0 = ActiveTolst(left);
    const Fixed y1 = isTop ? T + ActiveTolst(*s.TopStenk()) : B + ActiveTolst(*s.BottomStenk());
    const QPoint from = dc.P(L + l0, y1 + (forward ? kappa : rho));
    const QPoint to = dc.P(R - r0, y1 + (forward ? rho : kappa));
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
}

}  // namespace

TColor SectFillColor(const TDrawContext& dc, int n) {
    const TArrSect_ListCollection& sects = dc.sects();
    const TSect_CollectionItem& s = *sects.Sect(n);
    const TStenk& back = *s.BackStenk();
    TColor color = dc.colors.cmBackGr;
    if (back.Act()) {
        const int type = back.Material()->TypeID()->ID();
        const Fixed t = back.Tolst();
        color = type == kBackDvpType                     ? dc.colors.cmColorBackDVP
                : type == kBackDspType && t == kDsp8     ? dc.colors.cmColorBackDSP8
                : type == kBackDspType && t == kDsp18    ? dc.colors.cmColorBackDSP18
                                                         : dc.colors.cmColorZadnSten;
    }
    if (s.Podium()->Active()) color = dc.colors.cmColorPodium;
    bool self = false, neighbour = false;
    Marked(sects, dc.model.MergeSect, n, self, neighbour);
    if (self) color = dc.colors.cmDeletedSectNum;
    if (neighbour) color = dc.colors.cmKudaColor;
    Marked(sects, dc.model.ResizeSect, n, self, neighbour);
    if (self) color = dc.colors.cmRasmerSectNum;
    if (neighbour) color = dc.colors.cmKudaColor;
    return color;
}

void DrawSects(const TDrawContext& dc) {
    TArrSect_ListCollection& sects = dc.sects();
    TCanvas& canvas = dc.canvas;
    if (dc.model.MergeSect != -1 && !ValidSect(sects, dc.model.MergeSect)) dc.model.MergeSect = -1;
    for (int n = 0; n < sects.Count(); ++n) {
        const TSect_CollectionItem& s = *sects.Sect(n);
        canvas.Pen()->Style = psSolid;
        canvas.Pen()->Color = dc.colors.cmColorSect;
        canvas.Brush()->Style = bsSolid;
        canvas.Brush()->Color = SectFillColor(dc, n);
        FillRectPoints(canvas, dc.P(s.Top()->X(), s.Top()->Y()), dc.P(s.Bottom()->X(), s.Bottom()->Y()));
    }
    for (int n = 0; n < sects.Count(); ++n) {
        DrawWalls(dc, n);
        canvas.Brush()->Style = bsSolid;
        canvas.Brush()->Color = dc.colors.cmBackGr;
        DrawKolElem(dc, n);
    }
    DrawRadPolk(dc);
}

void DrawKolElem(const TDrawContext& dc, int n) {
    const TSect_CollectionItem& s = *dc.sects().Sect(n);
    const TComplexElem_ListCollection& elems = *s.Elems();
    auto same = [](TElemCollectionItem* a, TElemCollectionItem* b) {
        return a->Coord()->X() == b->Coord()->X() && a->Coord()->Y() == b->Coord()->Y() &&
               a->Coord()->H() == b->Coord()->H() && a->IDElem()->ID() == b->IDElem()->ID() &&
               a->Height() == b->Height() && a->Glub() == b->Glub() && a->Width() == b->Width();
    };
    const Fixed L = s.Top()->X(), T = s.Top()->Y();
    for (int i = 0; i < elems.Count(); ++i) {
        TElemCollectionItem* e = elems.Elem(i)->M()->El();
        int count = 0;
        for (int j = 0; j < elems.Count(); ++j)
            if (same(e, elems.Elem(j)->M()->El())) ++count;
        if (count <= 1) continue;
        const Fixed x = L + e->Coord()->X(), y = T + e->Coord()->Y();
        DrawRazmText(dc, dc.P(x, y), dc.P(x + e->Width(), y + e->Height()), QString::number(count), 0, AlignCentre);
    }
}

void DrawRadPolk(const TDrawContext& dc) {
    const TArrSect_ListCollection& sects = dc.sects();
    for (int n = 0; n < sects.Count(); ++n) {
        const TSect_CollectionItem& s = *sects.Sect(n);
        dc.canvas.Pen()->Color = dc.colors.cmColorSect;
        DrawShelfEdge(dc, s, *s.TopStenk(), true);
        DrawShelfEdge(dc, s, *s.BottomStenk(), false);
    }
}
