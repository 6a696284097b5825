// The whole recalculation of a cabinet. The steps run in one fixed order because later ones
// read what earlier ones left in the model: the walls' calculation marks (a wall shared by
// two sections, or a line of joined walls, is counted once), the depths written into walls,
// the parts already listed. The document lines are not rebuilt here.
#include "model/ModelDedar.h"

#include "lib/VMess.h"
#include "model/RefData.h"
#include "model/ScriptPass.h"
#include "model/SectGridIndex.h"

#include <QElapsedTimer>
#include <limits>

namespace {

// Marks the model as being recalculated for the scope of one run.
class CalcRun {
public:
    explicit CalcRun(bool& flag) : flag_(flag) { flag_ = true; }
    ~CalcRun() { flag_ = false; }
    CalcRun(const CalcRun&) = delete;
    CalcRun& operator=(const CalcRun&) = delete;

private:
    bool& flag_;
};

}  // namespace

bool TModelDedar_ListCollection::CalcModel() {
    // A script run handles window events as it goes; a recalculation they ask for meanwhile
    // would run inside this one, on a parts list half built.
    if (calcInProgress_) return false;
    CalcRun run(calcInProgress_);
    // A script that fails leaves (part of) its element out of the parts list: the list of
    // messages says which, once, rather than an error box per element.
    const ScopedScriptErrorSink listed(ScriptHost(), [this](const QString& report) {
        // The element whose parts the script leaves out, numbered as the drawing numbers it.
        AddCalcMessage(scriptSect_ < 0 ? QStringLiteral("Расчёт неполон: %1.").arg(report)
                                       : QStringLiteral("Секция %1, элемент %2: %3 — элемент рассчитан не полностью.")
                                             .arg(scriptSect_)
                                             .arg(scriptElem_)
                                             .arg(report));
    });
    const ScopedScriptPass pass;
    QElapsedTimer timer;
    timer.start();
    TModelDedar_CollectionItem* cab = ItemDedar();
    const SectGridIndexScope indexed(*cab->Sect());  // no step moves a section
    cab->Compl()->ClearAll();
    MirrorDoorCount = OtherDoorCount = 0;
    if (cab->Sect()->Count() > 0) {
        calcMessages_.clear();
        errorMessages_.clear();
        cab->Sect()->ResetStenkFlags();
        CalcDoorRazdvCompl();
        CalcOkantovDoor();
        CalcDoorPetliCompl();
        CalcPetli();
        CalcRuchPetliDoor();
        CalcZadnStenk();
        CalcDoor();
        CalcPotolok();  // before the shelves: the top walls it takes are no shelves
        CalcStoik();
        CalcPolk();
        CalcPodium();
        runElemScripts();
        CalcLampPower();
        CalcDlinSchetk();
        CalcProklad();
        InsWallElemCompl();
        InsDopElemsCompl();
        CalcPrices();
        CalcSummaMontag();
    }
    CalcTime = static_cast<uint32_t>(timer.elapsed());
    return true;
}

void TModelDedar_ListCollection::runElemScripts() {
    TModelScriptHost* host = ScriptHost();
    if (!host) return;
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    // Everything is looked up afresh by index before each run: a script may change the model,
    // delete the element it runs for included.
    auto complexAt = [&](int n, int e) -> TComplexElem_CollectionItem* {
        if (n >= grid->Count() || e >= grid->Sect(n)->Elems()->Count()) return nullptr;
        return grid->Sect(n)->Elems()->Elem(e);
    };
    auto raise = [&](int n, int elemN, TElemCollectionItem* elem) {
        TSelectDedarObj selection;
        selection.Sel_Sect = grid->Sect(n);
        selection.Sel_Elem = elem;
        selection.Sel_SectN = n;
        selection.Sel_ElemN = elemN;
        struct Place {
            int& sect;
            ~Place() { sect = -1; }
        } scope{scriptSect_};
        scriptSect_ = n;
        scriptElem_ = elemN;
        host->RunEventScript(elem->IDElem()->ID(), EventCalcElem, selection);
    };
    for (int n = 0; n < grid->Count(); ++n) {
        for (int e = 0; TComplexElem_CollectionItem* complex = complexAt(n, e); ++e) {
            raise(n, e, complex->M()->El());
            for (int c = 0;; ++c) {
                complex = complexAt(n, e);
                if (!complex || c >= complex->ChildEl()->Count()) break;
                raise(n, c, complex->ChildEl()->Elem(c));  // a child's own index
            }
        }
    }
}

Fixed TModelDedar_ListCollection::GetDiskretGlub(int typeId, Fixed depth) {
    RefData* ref = CurrentRefData();
    if (!ref) return Fixed();
    DepthCount found = ref->DepthUpTo(typeId, depth);
    if (found.recCount == 0) {
        ShowError(QStringLiteral("Нет подходящей глубины для элемента:") + QString::number(typeId));
        found = ref->DepthUpTo(typeId, Fixed(std::numeric_limits<int32_t>::max()));
    }
    return found.maxH;
}
