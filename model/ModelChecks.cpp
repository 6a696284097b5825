// Validation of the model: boxes that do not fit their section, moving elements the doors
// block, doors too high for the door system, baskets of no basket width; and the predicates
// that tell whether a wall meets a door group, which the depth calculation uses.
#include "model/ModelDedar.h"

#include "lib/VMess.h"
#include "model/FirmDedarSets.h"

#include <algorithm>

namespace {

// Element types the checks know.
constexpr int kBasket = 8;
constexpr int kDrawer = 3;
constexpr int kDrawerWithHandle = 12;
constexpr int kPantograph = 4;  // moves out like a drawer

// The largest door height of the door systems that limit it.
struct DoorSystemLimit {
    // Matched against the SysID of the system parameters; a system without an entry has no height
    // limit.
    int sysId;
    Fixed maxHeight;
};
const DoorSystemLimit kDoorLimits[] = {{1, 2743}, {2, 2750}, {3, 5000}};

// The widths baskets are made in.
const Fixed kBasketWidths[] = {400, 450, 500};

int TypeOf(TComplexElem_CollectionItem* e) { return e->M()->El()->IDElem()->ID(); }

// x1, y1 is the Top corner and x2, y2 the Bottom corner. The containment tests below rely on x1 <=
// x2 and y1 <= y2, so y grows downwards.
struct Rect {
    Fixed x1, y1, x2, y2;
};

Rect RectOf(const TMyCoord* top, const TMyCoord* bottom) { return {top->X(), top->Y(), bottom->X(), bottom->Y()}; }
Rect RectOf(const TSect_CollectionItem* s) { return RectOf(s->Top(), s->Bottom()); }
Rect RectOf(const TGrupDoors_CollectionItem* g) { return RectOf(g->Top(), g->Bottom()); }

bool IsSliding(const TGrupDoors_CollectionItem* g) { return g->TypeDoor() == TGrupDoors_CollectionItem::RazdvigDoor; }

// An inactive wall takes no room, whatever thickness it still stores.
Fixed ActiveTolst(const TStenk* wall) { return wall->Act() ? wall->Tolst() : Fixed(); }

// The doors of one line, each with its two gaskets, parked first to the left while they
// reach less than `left`, the rest to the right, where they must stay below `right`.
bool DoorLineFits(const TGrupDoors_CollectionItem* g, TLineDoor line, Fixed left, Fixed right) {
    // Example with gaskets included: doors of 600 each, left 1000, right 700. The first door parks
    // left (600), the second would reach 1200 and goes right (600), and a third would reach 1200
    // there, so two doors fit and three do not.
    const Fixed gaskets(2 * Firm_Dedar_Sets().TolstProkladk_Door);
    const TDoors_ListCollection* doors = g->Doors();
    int d = 0;
    Fixed sum;
    for (; d < doors->Count(); ++d) {
        if (doors->Door(d)->LineDoor() != line) continue;
        sum += doors->Door(d)->Width() + gaskets;
        // Reaching exactly `left` is already too far. With left at 0 the first door stops the
        // loop, so the whole line has to go right.
        if (sum >= left) break;
    }
    // Everything parked on the left, or the line has no doors; `right` does not matter then.
    if (d == doors->Count()) return true;
    // The count restarts with door d itself, the one that found no place on the left.
    sum = Fixed();
    for (; d < doors->Count(); ++d) {
        if (doors->Door(d)->LineDoor() != line) continue;
        sum += doors->Door(d)->Width() + gaskets;
        if (sum >= right) return false;
    }
    return true;
}

// The two lines are measured separately against the same room, and both must clear the section.
bool DoorLinesFit(const TGrupDoors_CollectionItem* g, Fixed left, Fixed right) {
    return DoorLineFits(g, TDoors_CollectionItem::FrontLineDoor, left, right)
           && DoorLineFits(g, TDoors_CollectionItem::BottomLineDoor, left, right);
}

// Appends the text unless the list holds it already, blanks around ignored.
void AddUnique(QStringList& list, const QString& text) {
    const QString trimmed = text.trimmed();
    for (const QString& line : list)
        if (line.trimmed() == trimmed) return;
    // The text is stored as given; trimming serves only the comparison.
    list << text;
}

}  // namespace

void TModelDedar_ListCollection::AddCalcMessage(const QString& text) { AddUnique(calcMessages_, text); }

void TModelDedar_ListCollection::AddCalcError(const QString& text) { AddUnique(errorMessages_, text); }

// Returns no verdict: the findings go to the calculation messages, except box overflows, which
// CheckSectBoxes shows at once. The message list is not emptied here, so texts from before the
// call stay and are not added twice.
void TModelDedar_ListCollection::CheckModel() {
    TModelDedar_CollectionItem* cab = ItemDedar();
    TArrSect_ListCollection* grid = cab->Sect();
    for (int n = 0; n < grid->Count(); ++n) CheckSect(n);

    // Stays 0 for a system without a limit, and the loop condition then skips the height check.
    Fixed limit;
    for (const DoorSystemLimit& l : kDoorLimits)
        if (l.sysId == sysParam_->SysID()) limit = l.maxHeight;
    for (int g = 0; g < cab->Doors()->Count() && limit > Fixed(); ++g) {
        const TDoors_ListCollection* doors = cab->Doors()->GrupDoor(g)->Doors();
        for (int d = 0; d < doors->Count(); ++d) {
            if (doors->Door(d)->Height() > limit) {
                AddCalcMessage(QStringLiteral("Слишком высокие двери раздвижные для этой системы!"));
                // Leaves this group only; the next groups are still looked at, and AddCalcMessage
                // keeps the text single.
                break;
            }
        }
    }

    for (int n = 0; n < grid->Count(); ++n) {
        TComplexElem_ListCollection* elems = grid->Sect(n)->Elems();
        for (int i = 0; i < elems->Count(); ++i) {
            if (TypeOf(elems->Elem(i)) != kBasket) continue;
            const Fixed width = elems->Elem(i)->M()->El()->Width();
            // The width must equal a listed one exactly: 450 passes, 460 is reported. The section
            // number in the text counts from 0.
            if (std::find(std::begin(kBasketWidths), std::end(kBasketWidths), width) == std::end(kBasketWidths))
                AddCalcMessage(QStringLiteral("Корзину не возможно поставить в секцию №%1 по ширине").arg(n));
        }
    }
}

void TModelDedar_ListCollection::CheckSect(int n) {
    CheckSectBoxes(n);
    CheckSectDoors(n);
}

// Example with every gap 20 and a section 1000 high: a basket of 300 brings the sum to 320, a
// drawer of 330 to 670, and a second such drawer to 1020, which is reported. Only the first
// element that overflows is shown.
void TModelDedar_ListCollection::CheckSectBoxes(int n) {
    const TSect_CollectionItem* s = ItemDedar()->Sect()->Sect(n);
    TComplexElem_ListCollection* elems = s->Elems();
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    // Baskets first, then drawers, stacked with their gaps into the section's height.
    Fixed sum;
    bool hasBasket = false;
    // Adds to the shared `sum` on each call, so it must be called once per element and in stacking
    // order. A stack exactly as high as the section still fits.
    auto overflows = [&](int i, Fixed gap, const char* what) {
        sum += elems->Elem(i)->M()->El()->Height() + gap;
        if (sum <= s->Height()) return false;
        ShowError(QStringLiteral("Секция №%1; Элемент №%2\n%3").arg(n).arg(i).arg(QString::fromUtf8(what)));
        return true;
    };
    for (int i = 0; i < elems->Count(); ++i) {
        if (TypeOf(elems->Elem(i)) != kBasket) continue;
        hasBasket = true;
        // The drawers are not examined once a basket has overflowed.
        if (overflows(i, Fixed(firm.ZazorKorzina), "Корзина выходит за пределы секции!")) return;
    }
    // One basket is enough to give all drawers of the section the basket gap. This is why the
    // basket pass has to be finished first.
    const Fixed drawerGap(hasBasket ? firm.ZazorKorzina : firm.ZazorBox);
    for (int i = 0; i < elems->Count(); ++i) {
        const int type = TypeOf(elems->Elem(i));
        if (type != kDrawer && type != kDrawerWithHandle) continue;
        if (overflows(i, drawerGap, "Ящик выходит за пределы секции!")) return;
    }
}

void TModelDedar_ListCollection::CheckSectDoors(int n) {
    // The call can add a message of its own when the group's corners match no section, even if
    // this section holds nothing that moves.
    if (CanPullOutElems(n)) return;
    TComplexElem_ListCollection* elems = ItemDedar()->Sect()->Sect(n)->Elems();
    for (int i = 0; i < elems->Count(); ++i) {
        const int type = TypeOf(elems->Elem(i));
        if (type == kBasket || type == kDrawer || type == kDrawerWithHandle || type == kPantograph) {
            AddCalcMessage(QStringLiteral("Движущиеся элементы в секции %1 не выдвигаются при таких дверях!").arg(n));
            // One moving element is enough; the message names the section, not the element.
            return;
        }
    }
}

// Tells whether the sliding doors in front of section `a` can be pushed aside far enough to open
// it. It finds the group covering the section, measures the room on either side of it, and lets
// DoorLinesFit try to park the doors there.
bool TModelDedar_ListCollection::CanPullOutElems(int a) {
    TModelDedar_CollectionItem* cab = ItemDedar();
    TArrSect_ListCollection* grid = cab->Sect();
    const TSect_CollectionItem* s = grid->Sect(a);
    const Rect r = RectOf(s);
    int group = -1;
    for (int g = 0; g < cab->Doors()->Count(); ++g) {
        const Rect d = RectOf(cab->Doors()->GrupDoor(g));
        // The group must cover the section entirely, shared edges included. If several do, the
        // last one is used.
        if (d.x1 <= r.x1 && d.y1 <= r.y1 && d.x2 >= r.x2 && d.y2 >= r.y2) group = g;
    }
    // Without a covering group, or with one that does not slide, nothing has to be parked.
    if (group == -1 || !IsSliding(cab->Doors()->GrupDoor(group))) return true;
    const TGrupDoors_CollectionItem* g = cab->Doors()->GrupDoor(group);
    // The sections in the group's two opposite corners supply the side walls that bound the doors'
    // travel.
    const int first = grid->SearchSectLeftTop(PointOf(g->Top()));
    const int last = grid->SearchSectRightBottom(PointOf(g->Bottom()));
    // Must come before the walls are read, since -1 is no section. The section then counts as
    // accessible and only the message remains.
    if (first == -1 || last == -1) {
        AddCalcMessage(QStringLiteral("Вероятно, требуется переуказать координаты группы дверей № %1").arg(group));
        return true;
    }
    // What stands inside the group's rectangle at its edges: a side wall or a frame plank.
    const Fixed leftEdge = std::max(grid->ActiveTolst(first, SectSide::Left), ActiveTolst(g->PlankaPrimLeft()->Stenk()));
    const Fixed rightEdge = std::max(grid->ActiveTolst(last, SectSide::Right), ActiveTolst(g->PlankaPrimRight()->Stenk()));
    const Rect d = RectOf(g);
    // Room beside a section that touches one edge of the group. For a group from 0 to 3000, a
    // section 1000 wide and edges of 16 it is 3000 - 1000 - 32 = 1968. A section filling the group
    // gives -32, so any door fails.
    const Fixed width = d.x2 - d.x1 - s->Width() - leftEdge - rightEdge;
    if (r.x1 == d.x1) return DoorLinesFit(g, Fixed(), width);
    // Mirror case: the room lies to the left, and with 0 on the right a door that does not park
    // left fails.
    if (r.x2 == d.x2) return DoorLinesFit(g, width, Fixed());
    // A section inside the group has room on both sides. The edge's thickness is taken off and the
    // section's own active side wall is added: section at 1000, group from 0, both 16 thick, gives
    // 1000 - 0 - 16 + 16 = 1000.
    const Fixed left = r.x1 - d.x1 - leftEdge + grid->ActiveTolst(a, SectSide::Left);
    const Fixed right = d.x2 - r.x2 - rightEdge + grid->ActiveTolst(a, SectSide::Right);
    return DoorLinesFit(g, left, right);
}

// --- Walls against door groups

namespace {

// Whether some sliding group meets the test (its rectangle and the group).
template <class Holds>
bool AnySliding(const TArrGrupDoors_ListCollection* doors, Holds&& holds) {
    // Stops at the first hit, so it suits tests where the order of groups does not matter.
    for (int g = 0; g < doors->Count(); ++g) {
        const TGrupDoors_CollectionItem* group = doors->GrupDoor(g);
        if (IsSliding(group) && holds(RectOf(group), group)) return true;
    }
    return false;
}

}  // namespace

// Section `a` must be the left or upper end of the line and `b` the right or lower one, because
// the span runs from a's first edge to b's second. Example: a from x 0 to 600, b from 600 to 1200,
// both tops at y 400; a sliding group from (0, 0) to (1200, 2000) is crossed.
bool TModelDedar_ListCollection::lineCrossesSliding(int a, int b, SectSide side, const char* name) {
    TModelDedar_CollectionItem* cab = ItemDedar();
    const Rect ra = RectOf(cab->Sect()->Sect(a)), rb = RectOf(cab->Sect()->Sect(b));
    // The line's position across it, the same for a and b when the line is straight.
    const bool horizontal = side == SectSide::Top || side == SectSide::Bottom;
    auto at = [&](const Rect& r) {
        switch (side) {
        case SectSide::Top: return r.y1;
        case SectSide::Bottom: return r.y2;
        case SectSide::Left: return r.x1;
        case SectSide::Right: break;
        }
        return r.x2;
    };
    const Fixed p = at(ra);
    // Sections whose edges do not line up form no single line; the error names the calling
    // predicate and the answer is false.
    if (p != at(rb)) {
        ShowError(QStringLiteral("Ошибка использования ф-ции %1").arg(QLatin1String(name)));
        return false;
    }
    return AnySliding(cab->Doors(), [&](const Rect& d, auto) {
        // The group has to span the whole line, and a line lying exactly on the group's edge
        // counts as crossed.
        return horizontal ? d.x1 <= ra.x1 && d.x2 >= rb.x2 && d.y1 <= p && p <= d.y2
                          : d.y1 <= ra.y1 && d.y2 >= rb.y2 && d.x1 <= p && p <= d.x2;
    });
}

// This and the next three predicates differ only in the side; the name they pass serves the error
// text alone.
bool TModelDedar_ListCollection::TopStenk_PeresechDoor(int a, int b) {
    return lineCrossesSliding(a, b, SectSide::Top, "TopStenk_PeresechDoor");
}

bool TModelDedar_ListCollection::BottomStenk_PeresechDoor(int a, int b) {
    return lineCrossesSliding(a, b, SectSide::Bottom, "BottomStenk_PeresechDoor");
}

bool TModelDedar_ListCollection::LeftStenk_PeresechDoor(int a, int b) {
    return lineCrossesSliding(a, b, SectSide::Left, "LeftStenk_PeresechDoor");
}

bool TModelDedar_ListCollection::RightStenk_PeresechDoor(int a, int b) {
    return lineCrossesSliding(a, b, SectSide::Right, "RightStenk_PeresechDoor");
}

bool TModelDedar_ListCollection::TopStenk_DoorEdge(int n) {
    TModelDedar_CollectionItem* cab = ItemDedar();
    // Both start as n, so the span is at least defined as the section itself before TopStoikCoord
    // sets its ends.
    int first = n, last = n;
    cab->Sect()->TopStoikCoord(n, first, last);
    const Rect rn = RectOf(cab->Sect()->Sect(n));
    const Fixed x1 = cab->Sect()->Sect(first)->Top()->X(), x2 = cab->Sect()->Sect(last)->Bottom()->X();
    return AnySliding(cab->Doors(), [&](const Rect& d, const TGrupDoors_CollectionItem* g) {
        // Here the group must lie within the span, not cover it: with a span from 0 to 2400, a
        // group from 600 to 1800 starting on n's top line counts. An active top plank rules the
        // group out.
        return d.x1 >= x1 && d.x2 <= x2 && d.y1 == rn.y1 && !g->PlankaPrimTop()->Stenk()->Act();
    });
}

bool TModelDedar_ListCollection::BottomStenk_DoorEdge(int n) {
    TModelDedar_CollectionItem* cab = ItemDedar();
    const Rect rn = RectOf(cab->Sect()->Sect(n));
    return AnySliding(cab->Doors(), [&](const Rect& d, const TGrupDoors_CollectionItem* g) {
        // Unlike the top test, the group must cover the section's full width, and its lower edge
        // must lie on the section's bottom line with no active plank there.
        return d.x1 <= rn.x1 && d.x2 >= rn.x2 && d.y2 == rn.y2 && !g->PlankaPrimBottom()->Stenk()->Act();
    });
}

bool TModelDedar_ListCollection::LeftStenk_DoorEdge(int n) {
    TModelDedar_CollectionItem* cab = ItemDedar();
    const Rect rn = RectOf(cab->Sect()->Sect(n));
    return AnySliding(cab->Doors(), [&](const Rect& d, auto) {
        // Either side edge of the group may lie on the section's left line, so groups on both
        // sides of the wall are found; planks are not considered.
        return d.y1 <= rn.y1 && d.y2 >= rn.y2 && (d.x1 == rn.x1 || d.x2 == rn.x1);
    });
}

bool TModelDedar_ListCollection::RightStenk_DoorEdge(int n) {
    TModelDedar_CollectionItem* cab = ItemDedar();
    TArrSect_ListCollection* grid = cab->Sect();
    const Rect rn = RectOf(grid->Sect(n));
    bool edge = false;
    // A group ending on n's left line counts only where no post of the neighbour stands; a
    // later group can turn an earlier finding.
    for (int g = 0; g < cab->Doors()->Count(); ++g) {
        const TGrupDoors_CollectionItem* group = cab->Doors()->GrupDoor(g);
        const Rect d = RectOf(group);
        // Only sliding groups that cover the section's full height can change the result.
        if (!IsSliding(group) || d.y1 > rn.y1 || d.y2 < rn.y2) continue;
        if (d.x2 == rn.x2) edge = true;
        if (d.x2 == rn.x1) {
            const int right = grid->RightSectTop(n);
            // Overwrites the result instead of adding to it, so the loop has to run to the end and
            // the order of groups matters. Without a right neighbour (-1) the result is true.
            edge = !(right != -1 && grid->Sect(right)->LeftStenk()->Act());
        }
    }
    return edge;
}

// True when at least one end of the wall is free. An end is not free at height 0 (p1), on the
// floor line (p2), or where a hinged group has its corner. A wall from (600, 0) to (600, 2000)
// with the floor at 2000 gives false; starting at (600, 400) with no hinged corner there, it gives
// true.
bool TModelDedar_ListCollection::StenkFreeOfPetliCorner(const TMyPoint& p1, const TMyPoint& p2) {
    TModelDedar_CollectionItem* cab = ItemDedar();
    auto hingedCornerAt = [&](bool bottomCorner, Fixed x, Fixed y) {
        for (int g = 0; g < cab->Doors()->Count(); ++g) {
            const TGrupDoors_CollectionItem* group = cab->Doors()->GrupDoor(g);
            const TMyCoord* corner = bottomCorner ? group->Bottom() : group->Top();
            // Corners must match exactly in both coordinates, and sliding groups are passed over.
            if (!IsSliding(group) && corner->X() == x && corner->Y() == y) return true;
        }
        return false;
    };
    // Each end is paired with the other point's X: the Bottom corner is sought at p2.X, p1.Y and
    // the Top corner at p1.X, p2.Y. For a vertical wall the two X are equal.
    const bool first = p1.Y != Fixed() && !hingedCornerAt(true, p2.X, p1.Y);
    const bool second = !hingedCornerAt(false, p1.X, p2.Y);
    const TSect_CollectionItem* floor = cab->Sect()->Sect(cab->Sect()->LeftRightSectN());
    // With an active podium the floor line is the top of that section, otherwise its bottom.
    const Fixed floorY = floor->Podium()->Active() ? floor->Top()->Y() : floor->Bottom()->Y();
    return first || (second && p2.Y != floorY);
}

void TModelDedar_ListCollection::CountDoorKind(const QString& caption) {
    // Only an exact match with the firm's caption counts as a mirror door; any other text raises
    // the second counter. Neither counter is reset here.
    if (caption == Firm_Dedar_Sets().StrZerkalo)
        ++MirrorDoorCount;
    else
        ++OtherDoorCount;
}
