// Element placement: every time a section changes, its elements are sized and positioned by
// a fixed rule per element type, the types laid out in a fixed order, each handing the next
// free height to the next.
#include "model/SectGrid.h"

#include "lib/VMess.h"
#include "model/FirmDedarSets.h"

#include <algorithm>
#include <vector>

namespace {

// Element types the placement knows by number.
constexpr int kLamp = 14;
constexpr int kHook = 6;              // "малый" hooks are half size
constexpr int kDrawer = 3;            // drawers stack without spacing
constexpr int kDrawerWithHandle = 12;
constexpr int kPanelWithWall = 31;
constexpr int kBoxUnit = 41;          // keeps its type-45 children at the top

const QString kSmall = QStringLiteral("малый");
const Fixed kNone(-1);                // no forced size; T: rows laid from the bottom
const Fixed kRowSpacing(30);          // between rows, 0 for lamps

TElemCollectionItem* MainOf(TComplexElem_CollectionItem* e) { return e->M()->El(); }
int TypeOf(TComplexElem_CollectionItem* e) { return MainOf(e)->IDElem()->ID(); }

Fixed WholeMm(Fixed value) { return Fixed(int(value.round())); }
Fixed Half(Fixed value) { return Fixed::fromDouble(value.toDouble() / 2); }

}  // namespace

// One type's rule: row (mode 0) or stacked (mode 1), where its rows start, and the sizes
// its elements are forced to, raised to or given when they have none.
struct TArrSect_ListCollection::PlaceRule {
    int mode;
    Fixed top;     // T: the Y at which the next row begins; kNone: rows from the bottom
    Fixed bottom;  // B: the floor of the rows when T is kNone
    Fixed forcedW, forcedH, forcedD;
    Fixed minW, minH;
    Fixed defaultH;
};

void TArrSect_ListCollection::RecalcElemsAll() {
    for (int i = 0; i < Count(); ++i) RecalcElemsSect(i);
}

namespace {

// Every size and position that placement writes, of every element of a section.
std::vector<int64_t> Layout(const TSect_CollectionItem* s) {
    std::vector<int64_t> out;
    auto add = [&](const TElemCollectionItem* el) {
        for (Fixed v : {el->Coord()->X(), el->Coord()->Y(), el->Coord()->H(), el->Width(), el->Height(), el->Glub()})
            out.push_back(v.raw());
    };
    const TComplexElem_ListCollection* elems = s->Elems();
    for (int i = 0; i < elems->Count(); ++i) {
        TComplexElem_CollectionItem* e = elems->Elem(i);
        add(MainOf(e));
        for (int j = 0; j < e->ChildEl()->Count(); ++j) add(e->ChildEl()->Elem(j));
    }
    return out;
}

}  // namespace

void TArrSect_ListCollection::RecalcElemsSect(int n) {
    // An aligned element lines up with the elements before it in the list, which a type laid
    // out later has not placed yet, and a child's width can move its later siblings: place
    // again until nothing moves, so that a sketch placed and stored loads unchanged. Every
    // pass settles at least one more element.
    std::vector<int64_t> before = Layout(Sect(n));
    const size_t passes = before.size() / 6 + 1;
    for (size_t pass = 1;; ++pass) {
        placeOnce(n);
        std::vector<int64_t> after = Layout(Sect(n));
        if (after == before) break;
        if (pass >= passes) {
            ShowError(QStringLiteral("Возникло зацикливание. Прерываю расчёт.RecalcElemsSect."));
            break;
        }
        before = std::move(after);
    }
    Sect(n)->RecalcElemCoord();
}

void TArrSect_ListCollection::placeOnce(int n) {
    const TSect_CollectionItem* s = Sect(n);
    const Fixed outerW = s->Bottom()->X() - s->Top()->X();
    const Fixed outerH = s->Bottom()->Y() - s->Top()->Y();
    const Fixed w = WholeMm(outerW - VertStenksTolst(n));                       // inner width
    const Fixed h1 = WholeMm(outerH - HorStenksTolst(n));                       // inner height
    const Fixed h2 = WholeMm(outerH - ActiveTolst(n, SectSide::Bottom));        // on the bottom wall
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const Fixed truba(firm.TolstTruba), plank(firm.ShirinPlankPrim);
    auto place = [&](int type, PlaceRule rule) { return Fixed(PlaceElems(n, type, rule)); };

    // mode, T, B, forced W, H, D, minimum W, H, default H
    const Fixed r1 = place(kLamp, {0, 0, 0, 60, 60, kNone, 0, 0, 0});
    place(37, {1, 0, 0, w, kNone, kNone, 0, 0, 300});
    const Fixed r3 = place(36, {0, r1, 0, truba, h1, kNone, 0, 0, 0});
    place(38, {1, 0, 0, w, kNone, kNone, 0, 10, 0});
    const Fixed r5 = place(13, {0, r3, 0, 60, 100, kNone, 0, 0, 0});
    const Fixed r6 = place(4, {1, r5, 0, w, 970, kNone, 0, 0, 0});
    const Fixed r7 = place(11, {0, r6, 0, 100, 200, kNone, 0, 0, 0});
    const Fixed r8 = place(kHook, {0, r7, 0, 100, 150, kNone, 0, 0, 0});
    const Fixed r9 = place(7, {0, r8, 0, 100, 150, kNone, 0, 0, 0});
    const Fixed r10 = place(5, {1, r9, 0, w, 100, kNone, 50, 0, 0});
    const Fixed r11 = place(kDrawer, {1, r10, 0, w, kNone, kNone, 0, 0, 200});
    const Fixed r12 = place(kDrawerWithHandle, {1, r11, 0, w, kNone, kNone, 0, 0, 200});
    const Fixed r13 = place(8, {1, r12, 0, w, kNone, kNone, 0, 0, 50});
    // Shoe shelves and pull-out shelves fill the section from its bottom wall upwards.
    const Fixed r14 = place(9, {1, kNone, h2, w, kNone, kNone, 0, 0, 50});
    const Fixed r15 = place(64, {1, kNone, r14, w, kNone, kNone, 0, 0, 50});
    place(10, {1, kNone, r15, w, kNone, kNone, 0, 0, 100});
    const Fixed r17 = place(kPanelWithWall, {1, r13, 0, w, 18, plank, 0, 0, 0});
    const Fixed r18 = place(kBoxUnit, {1, r17, 0, w, 50, kNone, 0, 0, 0});
    const Fixed r19 = place(46, {0, r18, 0, 200, 100, kNone, 0, 0, 0});
    const Fixed r20 = place(53, {0, r19, 0, 480, 85, kNone, 0, 0, 0});
    const Fixed r21 = place(52, {0, r20, 0, 200, 250, kNone, 0, 0, 0});
    const Fixed r22 = place(55, {0, r21, 0, 300, 120, kNone, 0, 0, 0});
    const Fixed r23 = place(48, {0, r22, 0, 320, 500, kNone, 0, 0, 0});
    const Fixed r24 = place(49, {0, r23, 0, 320, 700, kNone, 0, 0, 0});
    const Fixed r25 = place(51, {0, r24, 0, 320, 500, kNone, 0, 0, 0});
    const Fixed r26 = place(50, {0, r25, 0, 320, 700, kNone, 0, 0, 0});
    place(127, {1, r26, 0, w, 100, kNone, 50, 0, 0});
}

int TArrSect_ListCollection::PlaceElems(int n, int typeId, const PlaceRule& rule) {
    const TSect_CollectionItem* s = Sect(n);
    TComplexElem_ListCollection* elems = s->Elems();
    Fixed t = rule.top, b = rule.bottom;
    auto result = [&] { return int((t != kNone ? t : b).round()); };

    int count = 0;
    for (int i = 0; i < elems->Count(); ++i)
        if (TypeOf(elems->Elem(i)) == typeId) ++count;
    if (count == 0) return result();

    // The slot of each element of a row: the inner width shared out, at least the forced width.
    Fixed slot;
    if (rule.mode == 0) {
        const Fixed inner = s->Bottom()->X() - s->Top()->X() - VertStenksTolst(n);
        slot = Fixed(int(inner.raw() / (count == 1 ? 2 : count) / Fixed::kScale));
        if (rule.forcedW > slot) slot = rule.forcedW;
    }
    const Fixed spacing = typeId == kLamp ? Fixed() : kRowSpacing;
    const Fixed rowSpacing = (typeId == kDrawer || typeId == kDrawerWithHandle) ? Fixed() : spacing;
    const Fixed topWall = ActiveTolst(n, SectSide::Top);
    int slotNo = 1;
    Fixed rowOffset, rowWidth, lastHeight;
    for (int i = 0; i < elems->Count(); ++i) {
        TComplexElem_CollectionItem* e = elems->Elem(i);
        if (TypeOf(e) != typeId) continue;
        TElemCollectionItem* m = MainOf(e);
        if (t == Fixed(0) && typeId != kLamp) t = topWall;  // lamps stay at the top edge
        if (rule.forcedW != kNone) m->SetWidth(rule.forcedW);
        if (rule.forcedH != kNone) m->SetHeight(rule.forcedH);
        if (rule.forcedD != kNone) m->SetGlub(rule.forcedD);
        if (rule.minW > m->Width()) m->SetWidth(rule.minW);
        if (rule.minH > m->Height()) m->SetHeight(rule.minH);
        if (Fixed() > m->Glub()) m->SetGlub(Fixed());  // the minimum depth of every rule
        if (m->Height().isZero()) m->SetHeight(rule.defaultH);
        if (typeId == kHook && m->DopTypeElem() == kSmall) {
            m->SetWidth(Half(m->Width()));
            m->SetHeight(Half(m->Height()));
        }
        rowWidth += m->Width();
        m->Coord()->SetY(t != kNone ? t : b - m->Height());
        m->Coord()->SetH(0);
        m->Coord()->SetX(rule.mode == 0 ? Fixed(slotNo) * slot - m->Width() - rowOffset
                                        : ActiveTolst(n, SectSide::Left));
        if (m->Align() == TElemCollectionItem::TopAlign) {
            m->Coord()->SetY(m->DrawTop() ? topWall : MaxTopAlignY(n, i));
        } else if (m->Align() == TElemCollectionItem::BottomAlign) {
            m->Coord()->SetY(m->DrawTop() ? s->Bottom()->Y() - s->Top()->Y() - m->Height()
                                                - ActiveTolst(n, SectSide::Bottom)
                                          : MinBottomAlignY(n, i) - m->Height());
        }
        ++slotNo;
        Fixed childHeight;
        RecalcElem(e, childHeight);
        lastHeight = std::max(m->Height(), childHeight);
        if (rule.mode == 1 || rowWidth > s->Width()) {
            if (t != kNone)
                t += lastHeight + rowSpacing;
            else
                b -= lastHeight + rowSpacing;
            rowOffset += rowWidth;
            rowWidth = Fixed();
        }
    }
    if (rule.mode == 0) {
        if (t != kNone)
            t += lastHeight + spacing;
        else
            b -= lastHeight + spacing;
    }
    return result();
}

void TArrSect_ListCollection::RecalcElem(TComplexElem_CollectionItem* e, Fixed& kc) {
    kc = Fixed();
    const Fixed gap = Firm_Dedar_Sets().RastPoBokElem;
    const TElemCollectionItem* m = MainOf(e);
    Fixed offset = Half(gap);
    TElemCollectionItement_Collection* children = e->ChildEl();
    for (int j = 0; j < children->Count(); ++j) {
        TElemCollectionItem* child = children->Elem(j);
        Fixed height, depth, width;  // forced height and depth, default width
        bool low = false;
        switch (child->IDElem()->ID()) {
        case 42: case 47: height = 85; depth = 500; width = 400; break;
        case 43: case 44: height = 150; depth = 500; width = 400; break;
        case 45: height = 85; depth = 500; width = 240; low = m->IDElem()->ID() != kBoxUnit; break;
        case 53: height = 85; depth = 500; width = 480; break;
        case 54: height = 90; depth = 30; width = 150; break;
        default:
            ShowError(QStringLiteral("Не известный тип элементов. RecalcElem"));
            continue;
        }
        // The child stands beside the earlier ones, from the main element's position.
        child->Coord()->Assign(m->Coord());
        child->Coord()->SetX(m->Coord()->X() + offset);
        child->SetHeight(height);
        child->SetGlub(depth);
        if (child->Width().isZero()) child->SetWidth(width);
        offset += child->Width() + gap;
        if (low) {
            // At the bottom of the main element, and wider than its slot.
            child->Coord()->SetY(m->Coord()->Y() + m->Height() - child->Height());
            child->SetWidth(320);
        }
        kc = std::max(kc, child->Height());
    }
}

Fixed TArrSect_ListCollection::MaxTopAlignY(int n, int e) const {
    Fixed lowest;
    TComplexElem_ListCollection* elems = Sect(n)->Elems();
    for (int i = 0; i < e; ++i) {
        const TElemCollectionItem* m = MainOf(elems->Elem(i));
        if (m->Align() == TElemCollectionItem::TopAlign)
            lowest = std::max(lowest, m->Coord()->Y() + m->Height());
    }
    return lowest;
}

Fixed TArrSect_ListCollection::MinBottomAlignY(int n, int e) const {
    const TSect_CollectionItem* s = Sect(n);
    Fixed highest = s->Height();
    for (int i = 0; i < e; ++i) {
        const TElemCollectionItem* m = MainOf(s->Elems()->Elem(i));
        if (m->Align() == TElemCollectionItem::BottomAlign) highest = std::min(highest, m->Coord()->Y());
    }
    return highest;
}

bool TArrSect_ListCollection::HasLampElem() const {
    for (int n = 0; n < Count(); ++n)
        if (CountElem(n, kLamp) > 0) return true;
    return false;
}

Fixed TArrSect_ListCollection::SumStenkTolstElem31(int n) const {
    Fixed sum;
    TComplexElem_ListCollection* elems = Sect(n)->Elems();
    for (int i = 0; i < elems->Count(); ++i)
        if (TypeOf(elems->Elem(i)) == kPanelWithWall) sum += MainOf(elems->Elem(i))->Stenk()->Tolst();
    return sum;
}

void TArrSect_ListCollection::SelElemXY(int n, const TMyPoint& p, int& j, int& e) const {
    j = e = -1;
    auto holds = [&](const TElemCollectionItem* el) {
        return Fixed(el->P1().x()) <= p.X && p.X <= Fixed(el->P2().x()) && Fixed(el->P1().y()) <= p.Y
               && p.Y <= Fixed(el->P2().y());
    };
    TComplexElem_ListCollection* elems = Sect(n)->Elems();
    for (int i = 0; i < elems->Count(); ++i) {
        TComplexElem_CollectionItem* complex = elems->Elem(i);
        for (int c = 0; c < complex->ChildEl()->Count(); ++c) {
            if (holds(complex->ChildEl()->Elem(c))) {
                e = i;
                j = c;
                return;
            }
        }
        if (holds(MainOf(complex))) {
            e = i;
            return;
        }
    }
}
