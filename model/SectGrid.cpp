/*
 * Implements the grid's basic services: guarding walks against endless loops, copying grid
 * settings, deleting sections and finding walls by side. The limit is read when a guard is built,
 * so each walk needs its own guard.
 */
#include "model/SectGrid.h"

#include "lib/VMess.h"
#include "model/FirmDedarSets.h"
#include "model/SectWalk.h"

TMyPoint PointOf(const TMyCoord* coord) { return {coord->X(), coord->Y(), coord->H()}; }

WalkGuard::WalkGuard(const char* walkName) : name_(walkName), limit_(Firm_Dedar_Sets().LoopBreak) {}

// The count is tested before it grows, so a limit of 3 allows four steps and the fifth reports the
// loop and returns false.
bool WalkGuard::step() {
    if (count_ > limit_) {
        ShowError(QStringLiteral("Возникло зацикливание. Прерываю расчёт.") + QLatin1String(name_));
        return false;
    }
    ++count_;
    return true;
}

TArrSect_ListCollection::TArrSect_ListCollection(QObject* parent) : TXMLItemsCollection(parent) {}

TArrSect_ListCollection::~TArrSect_ListCollection() { Clear(); }

void TArrSect_ListCollection::Assign(const QObject* source) {
    if (source == this) return;
    TXMLCollection::Assign(source);
    auto* other = qobject_cast<const TArrSect_ListCollection*>(source);
    if (!other) return;
    // Only the reference is copied, so both grids then share one defaults object.
    defDedarVal_ = other->defDedarVal_;
    leftRightSectN_ = other->leftRightSectN_;
}

void TArrSect_ListCollection::DeleteSect(int n) {
    Sect(n)->Elems()->Clear();
    Delete(n);
}

void TArrSect_ListCollection::ResetStenkFlags() {
    for (int i = 0; i < Count(); ++i) Sect(i)->ResetStenkFlags();
}

TStenk* TArrSect_ListCollection::Wall(int n, SectSide side) const {
    const TSect_CollectionItem* s = Sect(n);
    switch (side) {
    case SectSide::Left: return s->LeftStenk();
    case SectSide::Right: return s->RightStenk();
    case SectSide::Top: return s->TopStenk();
    case SectSide::Bottom: break;
    }
    return s->BottomStenk();
}

// Lets callers subtract walls from a size without testing each: an inactive wall counts as 0
// whatever its stored thickness.
Fixed TArrSect_ListCollection::ActiveTolst(int n, SectSide side) const {
    const TStenk* w = Wall(n, side);
    return w->Act() ? w->Tolst() : Fixed();
}
