#include "editor/DrawDimensions.h"

#include "editor/DrawHelpers.h"
#include "lib/VMess.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kInnerWidthIndent = 4;  // pixels between the left wall and the inner width
constexpr int kDepthCaptionIndent = 4;  // millimetres right of the left wall
constexpr int kDepthCaptionGap = 3;     // pixels left of the right wall
constexpr int kSectNumberLift = 50;     // millimetres the number stands below the middle
constexpr int kLeaderOverhang = 5;      // pixels the leader runs on below its label

void Line(TCanvas& canvas, QPoint from, QPoint to) {
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
}

void StartLayer(const TDrawContext& dc) {
    dc.canvas.Pen()->Color = dc.colors.cmColorRazm;
    SetRazmFont(*dc.canvas.Font());
}

// A whole number of millimetres, halves to even, as text.
QString WholeText(Fixed value) { return QString::number(value.round()); }

// The depth leaders along the bottom row, from right to left, one where the depth changes.
// The walk ends after the firm's loop limit; it says so only when there is a section left.
void DrawDepthLeaders(const TDrawContext& dc) {
    const TArrSect_ListCollection& sects = dc.sects();
    Fixed last = -1;
    int s = sects.CornerSect(2);
    for (int i = 0; s != -1; ++i) {
        const TSect_CollectionItem& sect = *sects.Sect(s);
        if (sect.Glub() != last) {
            DrawVinosGlub(dc, dc.P(sect.Bottom()->X(), sect.Bottom()->Y()), sect.Glub());
            last = sect.Glub();
        }
        s = sects.LeftSectBottom(s);
        if (i > dc.firm.LoopBreak && s != -1) {
            ShowError(QStringLiteral("Возникло зацикливание. Прерываю расчёт.DrawRazmer."));
            return;
        }
    }
}

bool Overlaps(const QRect& box, const std::vector<QRect>& taken) {
    return std::any_of(taken.begin(), taken.end(), [&](const QRect& t) { return box.intersects(t); });
}

// How far a label box moves, in whole lines up (and with `down` also down, the nearer place
// first), to the first place between `top` and `bottom` that overlaps none of `taken`; 0 when
// there is none.
int FreeShift(const QRect& box, const std::vector<QRect>& taken, int top, int bottom, bool down) {
    const int line = box.height();
    if (line <= 0) return 0;
    for (int k = 0;; ++k) {
        bool within = false;
        for (int dy : {-k * line, k * line}) {
            if (dy > 0 && !down) continue;
            const QRect moved = box.translated(0, dy);
            if (moved.top() < top || moved.bottom() > bottom) continue;
            within = true;
            if (!Overlaps(moved, taken)) return dy;
        }
        if (!within && k > 0) return 0;
    }
}

// The drawn rectangles of a section's elements and their children.
std::vector<QRect> ElementBoxes(const TDrawContext& dc, const TSect_CollectionItem& s) {
    std::vector<QRect> boxes;
    auto corner = [&](QPoint mm) { return dc.P(Fixed(mm.x()), Fixed(mm.y())); };
    auto add = [&](const TElemCollectionItem* el) { boxes.push_back(QRect(corner(el->P1()), corner(el->P2()))); };
    for (int e = 0; e < s.Elems()->Count(); ++e) {
        const TComplexElem_CollectionItem* complex = s.Elems()->Elem(e);
        if (complex->M()->Count() > 0) add(complex->M()->Elem(0));
        for (int j = 0; j < complex->ChildEl()->Count(); ++j) add(complex->ChildEl()->Elem(j));
    }
    return boxes;
}

// The inner height and width of a section where they stand; then its number and its depth
// caption, each moved off the labels before it (the number also off the section's elements,
// where the section has room) by whole lines within the section.
void DrawSectCaptions(const TDrawContext& dc, int n) {
    const TArrSect_ListCollection& sects = dc.sects();
    const TSect_CollectionItem& s = *sects.Sect(n);
    const Fixed L = s.Top()->X(), T = s.Top()->Y(), R = s.Bottom()->X(), B = s.Bottom()->Y();
    const Fixed tl = sects.ActiveTolst(n, SectSide::Left), tr = sects.ActiveTolst(n, SectSide::Right);
    const Fixed tt = sects.ActiveTolst(n, SectSide::Top), tb = sects.ActiveTolst(n, SectSide::Bottom);
    const QString height = WholeText(B - T - tt - tb), width = WholeText(R - L - tl - tr);
    DrawRazmText(dc, dc.P(L, T), dc.P(R - tr, B), height, 90, AlignCentre);
    const QPoint inside(dc.X(L + tl) + kInnerWidthIndent, dc.Y(T));
    DrawRazmText(dc, inside, dc.P(R, B - tb), width, 0, AlignStart);
    std::vector<QRect> taken{RazmTextRect(dc, dc.P(L, T), dc.P(R - tr, B), height, 90, AlignCentre),
                             RazmTextRect(dc, inside, dc.P(R, B - tb), width, 0, AlignStart)};
    const int top = dc.Y(T + tt), bottom = dc.Y(B - tb);
    if (dc.model.DrawSectN()) {
        const Fixed half = Fixed(int(s.Height().trunc() / 2));
        const QPoint end = dc.P(R, B - half + kSectNumberLift - tb);
        const QString number = QString::number(n);
        const QRect box = RazmTextRect(dc, inside, end, number, 0, AlignCentre);
        std::vector<QRect> busy = ElementBoxes(dc, s);
        busy.insert(busy.end(), taken.begin(), taken.end());
        int dy = FreeShift(box, busy, top, bottom, true);
        if (Overlaps(box.translated(0, dy), busy)) dy = FreeShift(box, taken, top, bottom, true);
        DrawRazmText(dc, inside, end + QPoint(0, dy), number, 0, AlignCentre);
        taken.push_back(box.translated(0, dy));
    }
    if (dc.model.DrawGlubPodr() && s.Glub() != sects.Sect(sects.CornerSect(2))->Glub()) {
        const QPoint start = dc.P(L + tl + kDepthCaptionIndent, T);
        const QPoint end(dc.X(R - tr) - kDepthCaptionGap, dc.Y(B - tb));
        const QString depth = QStringLiteral("Гл:") + TDrawContext::ValueText(s.Glub());
        const int dy = FreeShift(RazmTextRect(dc, start, end, depth, 0, AlignCentre), taken, top, bottom, false);
        DrawRazmText(dc, start, end + QPoint(0, dy), depth, 0, AlignCentre);
    }
}

}  // namespace

void DrawStrelka(const TDrawContext& dc, QPoint p, int code) {
    const int k1 = dc.firm.KatStrelk1, k2 = dc.firm.KatStrelk2;
    QPoint leg1, leg2;
    switch (code) {
    case ArrowUp: leg1 = {p.x() - k1, p.y() + k2}, leg2 = {p.x() + k1, p.y() + k2}; break;
    case ArrowRight: leg1 = {p.x() - k2, p.y() - k1}, leg2 = {p.x() - k2, p.y() + k1}; break;
    case ArrowDown: leg1 = {p.x() - k1, p.y() - k2}, leg2 = {p.x() + k1, p.y() - k2}; break;
    case ArrowLeft: leg1 = {p.x() + k2, p.y() - k1}, leg2 = {p.x() + k2, p.y() + k1}; break;
    default: return;
    }
    Line(dc.canvas, p, leg1);
    Line(dc.canvas, p, leg2);
}

void DrawRazmerVert(const TDrawContext& dc, QPoint p1, QPoint p2, int a, Fixed value) {
    StartLayer(dc);
    Line(dc.canvas, p1, {p1.x() + a, p1.y()});
    Line(dc.canvas, p2, {p2.x() + a, p2.y()});
    const int x = p1.x() + a - dc.firm.cmZapasTop;
    Line(dc.canvas, {x, p1.y()}, {x, p2.y()});
    DrawStrelka(dc, {x, p2.y()}, ArrowDown);
    DrawStrelka(dc, {x, p1.y()}, ArrowUp);
    DrawRazmText(dc, p1, {p2.x() + a - dc.firm.cmZapasTop, p2.y()}, TDrawContext::ValueText(value), 90, AlignCentre);
}

void DrawRazmerHor(const TDrawContext& dc, QPoint p1, QPoint p2, int a, Fixed value) {
    StartLayer(dc);
    Line(dc.canvas, p1, {p1.x(), p1.y() + a});
    Line(dc.canvas, p2, {p2.x(), p2.y() + a});
    const int y = p1.y() + a - dc.firm.cmZapasTop;
    Line(dc.canvas, {p1.x(), y}, {p2.x(), y});
    DrawStrelka(dc, {p2.x(), y}, ArrowRight);
    DrawStrelka(dc, {p1.x(), y}, ArrowLeft);
    DrawRazmText(dc, p1, {p2.x(), p2.y() + a - dc.firm.cmZapasTop}, TDrawContext::ValueText(value), 0, AlignCentre);
}

void DrawVinosGlub(const TDrawContext& dc, QPoint p, Fixed value) {
    StartLayer(dc);
    const QString text = TDrawContext::ValueText(value);
    const int w = dc.canvas.TextWidth(text), d = dc.firm.VinosDiag;
    const QPoint bend(p.x() + d, p.y() + d);
    dc.canvas.Polyline({p, bend, {bend.x(), bend.y() + w + kLeaderOverhang}});
    DrawRazmText(dc, {bend.x(), bend.y() + w}, bend, text, 90, AlignCentre);
}

void DrawRazmer(const TDrawContext& dc) {
    StartLayer(dc);
    const TArrSect_ListCollection& sects = dc.sects();
    const TSect_CollectionItem& topRight = *sects.Sect(sects.CornerSect(1));
    const TSect_CollectionItem& bottomRight = *sects.Sect(sects.CornerSect(2));
    const TSect_CollectionItem& bottomLeft = *sects.Sect(sects.CornerSect(3));
    const QPoint corner = dc.P(bottomRight.Bottom()->X(), bottomRight.Bottom()->Y());
    DrawRazmerVert(dc, dc.P(topRight.Bottom()->X(), topRight.Top()->Y()), corner, dc.firm.cmDlinaVinos,
                   bottomRight.Bottom()->Y() - topRight.Top()->Y());
    DrawRazmerHor(dc, dc.P(bottomLeft.Top()->X(), bottomLeft.Bottom()->Y()), corner, dc.firm.cmDlinaVinos,
                  bottomRight.Bottom()->X() - bottomLeft.Top()->X());
    DrawDepthLeaders(dc);
    for (int n = 0; n < sects.Count(); ++n) DrawSectCaptions(dc, n);
}
