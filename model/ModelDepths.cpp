// Depths of shelves and posts: a wall line's depth starts from its section's depth and loses
// the door gap where sliding doors stand in front, the back wall's thickness, the hinge
// allowance of hinged doors, and 10 mm per joint with a crossing line, counted along the
// longest chain of crossing lines.
#include "model/ModelDedar.h"

#include "lib/VMess.h"
#include "model/ElemTypeInfo.h"
#include "model/FirmDedarSets.h"

#include <algorithm>

namespace {

constexpr int kJoint = 10;          // mm a joint with a crossing line takes off a depth
const Fixed kCornerJoint(10);       // likewise at a free corner of a hinged door group
// The door reductions follow crossing lines from end to end. A call already on the chain
// closes a cycle and counts nothing; the other branches go on. So a chain is at most as deep
// as there are distinct calls, and these limits only stop the nesting of a huge damaged
// model (the stack) and the branching of one (the time).
constexpr size_t kMaxCrossingChain = 1000;
constexpr int kMaxCrossingCalls = 100000;

bool IsHinged(const TGrupDoors_CollectionItem* g) { return g->TypeDoor() == TGrupDoors_CollectionItem::PetliDoor; }

using Chain = TModelDedar_ListCollection::CrossingChain;
using Routine = TModelDedar_ListCollection::CrossingRoutine;

// One call of a door reduction on the current chain. A call whose arguments are on the chain
// already is not made: its branch counts 0, without a message. Past the limits the chain
// stops with the loop message, shown once, and the whole chain counts nothing.
class CrossingGuard {
public:
    CrossingGuard(Chain& chain, Routine routine, int n, int mode, const char* name) : chain_(chain) {
        if (chain.cut) return;
        const TModelDedar_ListCollection::CrossingCall call{routine, n, mode};
        if (std::find(chain.calls.begin(), chain.calls.end(), call) != chain.calls.end()) return;
        if (chain.calls.size() >= kMaxCrossingChain || ++chain.visited > kMaxCrossingCalls) {
            ShowError(QStringLiteral("Возникло зацикливание. Прерываю расчёт.") + QLatin1String(name));
            chain.cut = true;
            return;
        }
        chain.calls.push_back(call);
        pushed_ = true;
    }
    ~CrossingGuard() {
        if (pushed_) chain_.calls.pop_back();
        if (chain_.calls.empty()) chain_ = Chain{};
    }
    CrossingGuard(const CrossingGuard&) = delete;
    CrossingGuard& operator=(const CrossingGuard&) = delete;
    // Whether the call is made.
    explicit operator bool() const { return pushed_; }
    // The reduction found, or nothing once the chain was cut.
    int result(int depth) const { return chain_.cut ? 0 : depth; }

private:
    Chain& chain_;
    bool pushed_ = false;
};

}  // namespace

// --- Door reductions

int TModelDedar_ListCollection::lineEndDepth(int found, bool isFirst, int mode, bool ownCrossing) {
    // A post that carries the edge of a sliding group counts only when the shelf itself has
    // no sliding door in front; any other post counts with its own reduction.
    if (isFirst ? LeftStenk_DoorEdge(found) : RightStenk_DoorEdge(found)) return ownCrossing ? 0 : kJoint;
    return (isFirst ? LeftStoikDoorDepth(found, mode) : RightStoikDoorDepth(found, mode)) + kJoint;
}

int TModelDedar_ListCollection::BottomLineDoorDepth(int n, int mode) {
    CrossingGuard guard(crossing_, Routine::BottomLine, n, mode, "BottomLineDoorDepth.");
    if (!guard) return 0;
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    int first = n, last = n;
    if (grid->BottomStoikCoord(n, first, last) == -1) return 0;
    const bool own = BottomStenk_PeresechDoor(n, n);
    int depth = 0;
    auto end = [&](const TMyPoint& p, int leftMode, int rightMode) {
        bool isFirst = false;
        const int found = grid->FindVertStenkExcl(p, isFirst);
        if (found == -1 || grid->Sect(found)->Podium()->Active()) return;
        depth = std::max(depth, lineEndDepth(found, isFirst, isFirst ? leftMode : rightMode, own));
    };
    if (!(mode == 2 && n == first))
        end({grid->Sect(first)->Top()->X(), grid->Sect(first)->Bottom()->Y(), {}}, 0, 1);
    if (!(mode == 1 && n == first)) end(PointOf(grid->Sect(last)->Bottom()), 0, 2);
    return guard.result(depth);
}

int TModelDedar_ListCollection::TopLineDoorDepth(int n, int mode) {
    CrossingGuard guard(crossing_, Routine::TopLine, n, mode, "TopLineDoorDepth.");
    if (!guard) return 0;
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    int first = n, last = n;
    if (grid->TopStoikCoord(n, first, last) == -1) return 0;
    const bool own = TopStenk_PeresechDoor(n, n);
    int depth = 0;
    auto end = [&](const TMyPoint& p, int leftMode, int rightMode) {
        bool isFirst = false;
        const int found = grid->FindVertStenk(p, isFirst);
        if (found == -1 || grid->Sect(found)->Podium()->Active()) return;
        depth = std::max(depth, lineEndDepth(found, isFirst, isFirst ? leftMode : rightMode, own));
    };
    if (!(mode == 2 && n == first)) end(PointOf(grid->Sect(first)->Top()), 2, 0);
    if (!(mode == 1 && n == first))
        end({grid->Sect(last)->Bottom()->X(), grid->Sect(last)->Top()->Y(), {}}, 0, 2);
    return guard.result(depth);
}

int TModelDedar_ListCollection::postEndDepth(int found, bool isFirst, bool rightLine, bool upper, int first) {
    // Which door edge ends the chain, which line crosses on, and with which mode, by the
    // post's side, its end and the kind of wall found there (top wall when isFirst).
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    bool edgeOnTop, crossingIsTop;
    int mode;
    if (!rightLine && upper) {
        edgeOnTop = crossingIsTop = isFirst;
        mode = isFirst ? (grid->Sect(first)->LeftStenk()->TypeConnTop() == TStenk::ConnPotolok ? 0 : 1) : 1;
    } else if (!rightLine) {
        edgeOnTop = !isFirst;
        crossingIsTop = isFirst;
        mode = 1;
        // A floor under the post counts only where the shelf stops at the post above the
        // cabinet's floor line.
        if (!isFirst) {
            const TSect_CollectionItem* f = grid->Sect(found);
            const TSect_CollectionItem* floor = grid->Sect(grid->LeftRightSectN());
            if (f->BottomStenk()->TypeConnTop() != TStenk::ConnPolk || f->Bottom()->Y() == floor->Bottom()->Y())
                return 0;
        }
    } else if (upper) {
        edgeOnTop = crossingIsTop = isFirst;
        mode = isFirst ? 1 : 0;
    } else {
        edgeOnTop = !isFirst;
        crossingIsTop = !isFirst;
        mode = isFirst ? 0 : 1;
    }
    if (edgeOnTop ? TopStenk_DoorEdge(found) : BottomStenk_DoorEdge(found)) return 0;
    return (crossingIsTop ? TopLineDoorDepth(found, mode) : BottomLineDoorDepth(found, mode)) + kJoint;
}

int TModelDedar_ListCollection::LeftStoikDoorDepth(int n, int mode) {
    CrossingGuard guard(crossing_, Routine::LeftPost, n, mode, "LeftStoikDoorDepth.");
    if (!guard) return 0;
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    int first = n, last = n;
    if (grid->LeftStoikCoord(n, first, last) == -1 || grid->LeftFullHeight(first)) return 0;
    int depth = 0;
    auto end = [&](const TMyPoint& p, bool upper) {
        bool isFirst = false;
        const int found = grid->FindHorStenk(p, isFirst);
        if (found == -1 || grid->Sect(found)->Podium()->Active()) return;
        depth = std::max(depth, postEndDepth(found, isFirst, false, upper, first));
    };
    if (!(mode == 2 && n == first)) end(PointOf(grid->Sect(first)->Top()), true);
    if (!(mode == 1 && n == first)) end({grid->Sect(last)->Top()->X(), grid->Sect(last)->Bottom()->Y(), {}}, false);
    return guard.result(depth);
}

int TModelDedar_ListCollection::RightStoikDoorDepth(int n, int mode) {
    CrossingGuard guard(crossing_, Routine::RightPost, n, mode, "RightStoikDoorDepth.");
    if (!guard) return 0;
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    int first = n, last = n;
    if (grid->RightStoikCoord(n, first, last) == -1 || grid->RightFullHeight(first)) return 0;
    int depth = 0;
    auto end = [&](int found, bool isFirst, bool upper) {
        if (found == -1 || grid->Sect(found)->Podium()->Active()) return;
        depth = std::max(depth, postEndDepth(found, isFirst, true, upper, first));
    };
    bool isFirst = false;
    if (!(mode == 2 && n == first)) {
        const int found = grid->FindHorStenkExcl({grid->Sect(first)->Bottom()->X(), grid->Sect(first)->Top()->Y(), {}}, isFirst);
        end(found, isFirst, true);
    }
    if (!(mode == 1 && n == first)) {
        const int found = grid->FindHorStenk(PointOf(grid->Sect(last)->Bottom()), isFirst);
        end(found, isFirst, false);
    }
    return guard.result(depth);
}

// --- Depths of lines

Fixed TModelDedar_ListCollection::hingeReductions(int first, int last, SectSide side) {
    TModelDedar_CollectionItem* cab = ItemDedar();
    TArrSect_ListCollection* grid = cab->Sect();
    const TArrGrupDoors_ListCollection* doors = cab->Doors();
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const TSect_CollectionItem* f = grid->Sect(first);
    const TSect_CollectionItem* l = grid->Sect(last);
    const TSect_CollectionItem* floor = grid->Sect(grid->LeftRightSectN());
    const Fixed floorY = floor->Podium()->Active() ? floor->Top()->Y() : floor->Bottom()->Y();
    // Whether another hinged group has a corner at (x, y): its top-left or bottom-right one.
    auto hingedAt = [&](bool topLeft, Fixed x, Fixed y) {
        for (int g = 0; g < doors->Count(); ++g) {
            const TGrupDoors_CollectionItem* other = doors->GrupDoor(g);
            const TMyCoord* c = topLeft ? other->Top() : other->Bottom();
            if (IsHinged(other) && c->X() == x && c->Y() == y) return true;
        }
        return false;
    };
    Fixed reduction;
    const Fixed allowance(firm.ZapasDorrPetliGlub);
    for (int i = 0; i < doors->Count(); ++i) {
        const TGrupDoors_CollectionItem* g = doors->GrupDoor(i);
        const Fixed gx1 = g->Top()->X(), gy1 = g->Top()->Y(), gx2 = g->Bottom()->X(), gy2 = g->Bottom()->Y();
        if (!IsHinged(g) || gx1 > f->Top()->X() || l->Bottom()->X() > gx2 || gy1 > f->Top()->Y()
            || l->Bottom()->Y() > gy2)
            continue;
        const bool freeCorners = StenkFreeOfPetliCorner(PointOf(g->Top()), PointOf(g->Bottom()));
        switch (side) {
        case SectSide::Bottom:
            if (hingedAt(true, gx1, gy2) || gy2 == floorY) reduction += allowance;
            if (freeCorners && l->Bottom()->Y() != gy2) reduction += kCornerJoint;
            break;
        case SectSide::Top:
            if (hingedAt(false, gx2, gy1) || gy1 == Fixed()) reduction += allowance;
            if (freeCorners && f->Top()->Y() != gy1) reduction += kCornerJoint;
            break;
        case SectSide::Left:
        case SectSide::Right:
            // A group whose hinged edge is the post itself takes no allowance for it.
            if (side == SectSide::Left ? gx1 == f->Top()->X() : gx2 == l->Bottom()->X()) break;
            reduction += allowance;
            if (freeCorners && (f->Top()->Y() != gy1 || l->Bottom()->Y() != gy2)) reduction += kCornerJoint;
            break;
        }
    }
    return reduction;
}

namespace {

// The back wall's share of a depth: fibreboard by the firm's thickness, else its own.
Fixed BackWallTolst(const TStenk* back) {
    return back->Material()->TypeID()->ID() == kFibreboardType ? Fixed(Firm_Dedar_Sets().TolstDVP) : back->Tolst();
}

}  // namespace

Fixed TModelDedar_ListCollection::CalcGlubPolkBottom(int n) {
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    Fixed depth = grid->Sect(n)->Glub();
    int first = n, last = n;
    const int line = grid->BottomStoikCoord(n, first, last);
    if (line != -1 && BottomStenk_PeresechDoor(first, last) && !BottomStenk_DoorEdge(n))
        depth -= sysParam_->OtstDoor();
    if (line == -1) {
        ShowError(QStringLiteral("Ошибка использования ф-ции CalcGlubPolkBottom"));
        return depth;
    }
    if (grid->BottomStenkConnFree(first, last)) return depth + Fixed(kJoint);
    depth -= Fixed(BottomLineDoorDepth(n, 0));
    const TStenk* back = grid->Sect(first)->BackStenk();
    if (back->Act()) depth -= BackWallTolst(back);
    return depth - (hingeReductions(first, last, SectSide::Bottom));
}

Fixed TModelDedar_ListCollection::CalcGlubPolkTop(int n) {
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    Fixed depth = grid->Sect(n)->Glub();
    int first = n, last = n;
    const int line = grid->TopStoikCoord(n, first, last);
    if (TopStenk_PeresechDoor(first, last) && !TopStenk_DoorEdge(n)) depth -= sysParam_->OtstDoor();
    if (line == -1) {
        ShowError(QStringLiteral("Ошибка использования ф-ции CalcGlubPolkTop"));
        return depth;
    }
    depth -= Fixed(TopLineDoorDepth(n, 0));
    const TStenk* back = grid->Sect(first)->BackStenk();
    if (back->Act()) depth -= BackWallTolst(back);
    return depth - (hingeReductions(first, last, SectSide::Top));
}

Fixed TModelDedar_ListCollection::calcGlubStoik(int n, SectSide side) {
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    const bool left = side == SectSide::Left;
    Fixed depth = grid->Sect(n)->Glub();
    int first = n, last = n;
    const int line = left ? grid->LeftStoikCoord(n, first, last) : grid->RightStoikCoord(n, first, last);
    if (left ? LeftStenk_PeresechDoor(first, last) && !LeftStenk_DoorEdge(n)
             : RightStenk_PeresechDoor(first, last) && !RightStenk_DoorEdge(n))
        depth -= sysParam_->OtstDoor();
    if (line == -1) {
        ShowError(left ? QStringLiteral("Ошибка использования ф-ции CalcGlubStoikLeft")
                       : QStringLiteral("Ошибка использования ф-ции CalcGlubStoikRight"));
        return depth;
    }
    depth -= Fixed(left ? LeftStoikDoorDepth(n, 0) : RightStoikDoorDepth(n, 0));
    // A post between two back walls: the back panel runs past it unless it bounds a panel.
    const TSect_CollectionItem* f = grid->Sect(first);
    const TStenk* post = grid->Wall(first, side);
    const int beside = left ? grid->LeftSectTop(first) : grid->RightSectTop(first);
    if (beside != -1 && grid->Sect(beside)->BackStenk()->Act() && f->BackStenk()->Act() && post->Act()) {
        if (f->BackStenk()->Material()->TypeID()->ID() == kFibreboardType)
            depth -= Fixed(Firm_Dedar_Sets().TolstDVP);
        else if (!post->GranicZadnStenk())
            depth -= f->BackStenk()->Tolst();
    }
    return depth - hingeReductions(first, last, side);
}

Fixed TModelDedar_ListCollection::CalcGlubStoikLeft(int n) { return calcGlubStoik(n, SectSide::Left); }
Fixed TModelDedar_ListCollection::CalcGlubStoikRight(int n) { return calcGlubStoik(n, SectSide::Right); }
