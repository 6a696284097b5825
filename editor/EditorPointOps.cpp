// The point commands of the editor's operations: the element under the cursor deleted, a wall
// line moved, the walls at a point and the back wall edited and passed on, the depth and the
// shelf shape of a dragged rectangle of sections.
#include "editor/EditorOps.h"

#include "editor/InputNumber.h"
#include "model/FirmDedarSets.h"
#include "model/InputNum.h"
#include "model/ModelDedar.h"
#include "platform/base/DialogService.h"

namespace {

// No section next to a moved wall line gets narrower (lower) than this.
constexpr int kMinLineGap = 20;
const QString kDelCaption = QStringLiteral("Удаление");
const QString kDepthPrompt = QStringLiteral("Глубина");

Fixed Half(Fixed length) { return Fixed::fromInt64(length.trunc() / 2); }

// The section whose bottom corner the line moves take as the cabinet's far edges. CornerSect(2)
// steps in when LeftRightSectN gives no valid index.
const TSect_CollectionItem* Corner(const TArrSect_ListCollection& grid) {
    const int n = grid.LeftRightSectN();
    return grid.Sect(n >= 0 && n < grid.Count() ? n : grid.CornerSect(2));
}

// The sections within the rectangle from a's top corner to b's bottom corner.
template <typename F>
void ForRectangle(TArrSect_ListCollection& grid, int a, int b, F f) {
    // A drag that began or ended outside the grid has an index such as -1 and touches nothing.
    if (a < 0 || b < 0 || a >= grid.Count() || b >= grid.Count()) return;
    const TMyCoord *from = grid.Sect(a)->Top(), *to = grid.Sect(b)->Bottom();
    for (int i = 0; i < grid.Count(); ++i) {
        TSect_CollectionItem* s = grid.Sect(i);
        // Only sections wholly inside count: with X from 0 to 1000, one from 800 to 1200 is left
        // out. The corners are read from the live sections on each pass, so f must not change X or
        // Y.
        if (s->Top()->X() >= from->X() && s->Top()->Y() >= from->Y() && s->Bottom()->X() <= to->X() &&
            s->Bottom()->Y() <= to->Y())
            f(s);
    }
}

}  // namespace

bool TEditorOps::GetTypeRad(QString&, int&) { return false; }
void TEditorOps::MarkLine(const TMyPoint&, const TMyPoint&) {}

// Returns true only when the element was deleted; no element at the point and a refused question
// both give false.
bool TEditorOps::DelElemXY(int n, const TMyPoint& p) {
    int j = -1, e = -1;
    grid().SelElemXY(n, p, j, e);
    if (e < 0) return false;
    TComplexElem_CollectionItem* complex = grid().Sect(n)->Elems()->Elem(e);
    // j picks the child, or the main element when it is negative. DelElem gets the same j, so the
    // question names what will go.
    const QString name = j >= 0 ? complex->ChildEl()->Elem(j)->IDElem()->Caption() : complex->M()->El()->IDElem()->Caption();
    if (!AskYesNo(QStringLiteral("Удалить элемент: ") + name + QStringLiteral(" ?"), kDelCaption, DialogIcon::Stop))
        return false;
    grid().DelElem(n, e, j);
    return true;
}

// The half of the section that holds p picks the line to move. For a section from 600 to 1201 half
// the width is 300, so X up to 900 picks the line at 600 and a larger X the one at 1201.
void TEditorOps::VertLineMoveXY(int n, const TMyPoint& p) {
    TArrSect_ListCollection& g = grid();
    const TSect_CollectionItem* s = g.Sect(n);
    const bool left = s->Top()->X() <= p.X && p.X <= s->Top()->X() + Half(s->Bottom()->X() - s->Top()->X());
    const Fixed x = left ? s->Top()->X() : s->Bottom()->X();
    // The grid starts at 0 and ends at this corner; a line at either place is an outer edge.
    const TMyCoord* corner = Corner(g)->Bottom();
    // The cabinet's outer edges stay.
    if (!(left ? x.isZero() : x == corner->X())) {
        const TMyPoint line{x, Fixed(), Fixed()};
        MarkLine(line, {x, corner->Y(), Fixed()});
        // The limits are relative to the line: if the two calls give 300 and 500, the delta may
        // run from -280 to 480, which leaves 20 on either side.
        const Fixed min = Fixed(kMinLineGap) - g.MinSectWidthToX(line);
        const Fixed max = g.MinSectWidthAtX(line) - Fixed(kMinLineGap);
        const Fixed delta = TfmInputNum::InpNumber(min, max, Fixed());
        if (!delta.isZero()) g.VertLineMove(line, delta);
    }
    // Runs even when the line stayed where it was.
    g.RecalcElemsAll();
}

// The same as VertLineMoveXY along Y, which grows downwards, except that an outer edge returns at
// once.
void TEditorOps::HorLineMoveXY(int n, const TMyPoint& p) {
    TArrSect_ListCollection& g = grid();
    const TSect_CollectionItem* s = g.Sect(n);
    const bool top = s->Top()->Y() <= p.Y && p.Y <= s->Top()->Y() + Half(s->Bottom()->Y() - s->Top()->Y());
    const Fixed y = top ? s->Top()->Y() : s->Bottom()->Y();
    const TMyCoord* corner = Corner(g)->Bottom();
    if (top ? y.isZero() : y == corner->Y()) return;
    const TMyPoint line{Fixed(), y, Fixed()};
    MarkLine(line, {corner->X(), y, Fixed()});
    const Fixed min = Fixed(kMinLineGap) - g.MinSectHeightToY(line);
    const Fixed max = g.MinSectHeightAtY(line) - Fixed(kMinLineGap);
    const Fixed delta = TfmInputNum::InpNumber(min, max, Fixed());
    if (!delta.isZero()) g.HorLineMove(line, delta);
}

// Each wall is hit in a band TolDSP deep along the inside of the section's box, borders excluded.
// With a thickness of 16, a point 5 from both the left and the top edge opens the top wall and
// then the left one. EditStenk stands last in each condition, so the inspector opens only for an
// active wall under the point, and only an accepted edit is passed on by the SetPropStenk call.
bool TEditorOps::EditStenkXY(int n, const TMyPoint& p) {
    TArrSect_ListCollection& g = grid();
    TSect_CollectionItem* s = g.Sect(n);
    const Fixed t = Firm_Dedar_Sets().TolDSP;
    const Fixed x1 = s->Top()->X(), y1 = s->Top()->Y(), x2 = s->Bottom()->X(), y2 = s->Bottom()->Y();
    const bool inX = x1 < p.X && p.X < x2, inY = y1 < p.Y && p.Y < y2;
    // Near a corner two walls are edited, one after the other.
    if (inX && p.Y < y1 + t && p.Y > y1 && s->TopStenk()->Act() && EditStenk(s->TopStenk()))
        g.SetPropStenkTop(s->TopStenk(), n);
    if (inY && x2 - t < p.X && p.X < x2 && s->RightStenk()->Act() && EditStenk(s->RightStenk()))
        g.SetPropStenkRight(s->RightStenk(), n);
    if (inX && y2 - t < p.Y && p.Y < y2 && s->BottomStenk()->Act() && EditStenk(s->BottomStenk()))
        g.SetPropStenkBottom(s->BottomStenk(), n);
    if (inY && x1 < p.X && p.X < x1 + t && s->LeftStenk()->Act() && EditStenk(s->LeftStenk()))
        g.SetPropStenkLeft(s->LeftStenk(), n);
    return true;
}

bool TEditorOps::EditZadnStenk(int n) {
    TArrSect_ListCollection& g = grid();
    TSect_CollectionItem* s = g.Sect(n);
    TStenk* back = s->BackStenk();
    // A cancelled inspector passes nothing down the column.
    if (!back->Act() || !EditStenk(back)) return true;
    for (int i = 0; i < g.Count(); ++i) {
        TSect_CollectionItem* other = g.Sect(i);
        // Sections without an active back wall keep it off; an edit here does not switch one on.
        if (i == n || !other->BackStenk()->Act()) continue;
        // The match is by X alone, at any height: for a section from 0 to 600, one from 0 to 300
        // gets the back wall and one from 0 to 900 does not.
        if (other->Top()->X() >= s->Top()->X() && other->Bottom()->X() <= s->Bottom()->X()) other->SetBackStenk(back);
    }
    return true;
}

void TEditorOps::SetGlubRange(int a, int b) {
    TArrSect_ListCollection& g = grid();
    Fixed depth = a >= 0 && a < g.Count() ? g.Sect(a)->Glub() : Fixed();
    if (a >= 0 && TfmInputNumber::InputNum(kDepthPrompt, depth)) {
        ForRectangle(g, a, b, [&](TSect_CollectionItem* s) {
            // The bottom corner's H has to follow the depth: a top H of 50 and a depth of 400 give
            // 450.
            s->Bottom()->SetH(s->Top()->H() + depth);
            s->SetGlub(depth);
        });
    }
    // The drag ends after a cancelled question too, so the next one starts without an old first
    // section.
    model_.DragSectFirst = -1;
    model_.DragActive = false;
}

void TEditorOps::SetRadPolkRange(int a, int b) {
    QString shape;
    int direction = 2;
    if (GetTypeRad(shape, direction)) {
        ForRectangle(grid(), a, b, [&](TSect_CollectionItem* s) {
            for (TStenk* wall : {s->TopStenk(), s->BottomStenk()}) {
                if (!wall->Act()) continue;
                wall->Rad()->SetNameRadius(shape);
                wall->SetNapravlRad(direction);
            }
        });
    }
    model_.DragSectFirst = -1;
    model_.DragActive = false;
}
