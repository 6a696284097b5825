// The replace-properties commands: a template wall in the object inspector, copied onto the
// walls it is for when the user accepts it, then the cabinet's defaults where they apply.
#include "editor/EditorOps.h"

#include "editor/WallTemplates.h"
#include "model/ModelDedar.h"

namespace {

// A template that lives only for the command, reset as the command's walls are.
struct TempTemplate {
    TStenk wall;
    explicit TempTemplate(void (*reset)(TStenk*)) { reset(&wall); }
};

}  // namespace

void TEditorOps::ReplPropStenk() {
    TempTemplate t(&TArrSect_ListCollection::DefStenk);
    if (!EditStenk(&t.wall)) return;
    t.wall.SetAct(true);
    ReplStenkFasad(model_, &t.wall);
    ReplStenkZastr(model_, &t.wall);
    ApplyDefStenk(model_);
}

void TEditorOps::ReplPropPolk() {
    TempTemplate t(&TArrSect_ListCollection::DefHorStenk);
    if (!EditStenk(&t.wall)) return;
    t.wall.SetAct(true);
    ReplStenkPolk(model_, &t.wall);
    ApplyDefStenk(model_);
}

void TEditorOps::ReplPropStoik() {
    TempTemplate t(&TArrSect_ListCollection::DefVertStenk);
    if (!EditStenk(&t.wall)) return;
    t.wall.SetAct(true);
    // The posts keep the template: no defaults after it.
    ReplStenkStoik(model_, &t.wall);
}

void TEditorOps::ReplPropZadn() {
    TStenk* back = model_.ItemDedar()->DefDedarVal()->StenkBack();
    if (back->Material()->TypeID()->Caption().isEmpty()) TArrSect_ListCollection::DefZadnStenk(back);
    if (!EditStenk(back)) return;
    back->SetAct(true);
    for (int n = 0; n < grid().Count(); ++n) grid().Sect(n)->AssignStenk(back, grid().Sect(n)->BackStenk(), false);
    ApplyDefStenk(model_);
}

void TEditorOps::ReplPropFasad() {
    TStenk* fasad = model_.ItemDedar()->DefDedarVal()->StenkFasad();
    if (!EditStenk(fasad)) return;
    fasad->SetAct(true);
    ReplStenkFasad(model_, fasad);
    ApplyDefStenk(model_);
}

void TEditorOps::ReplPropZastr() {
    TStenk* zastr = model_.ItemDedar()->DefDedarVal()->StenkZastr();
    if (!EditStenk(zastr)) return;
    zastr->SetAct(true);
    ReplStenkZastr(model_, zastr);
    ApplyDefStenk(model_);
}
