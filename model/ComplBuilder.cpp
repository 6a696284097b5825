// The parts-list builder: every part, fitting and door piece of a recalculation, and every
// line a script adds, enters the parts list through InsCompl. A line equal to one already
// listed is merged into it (its quantity grows, or with sum sizes its sizes), so the list
// holds each kind of part once.
#include "model/ModelDedar.h"

#include "model/FirmDedarSets.h"

namespace {

// Fixed items of the construction.
constexpr int kShelfEndCap = 117;   // end cap of a shelf that meets a wall
constexpr int kRailEndCap = 115;    // end cap of a shelf that ends free at the cabinet's edge
constexpr int kStripCorner = 116;   // corner fitting where two abutment strips meet
constexpr int kWallElement = 31;    // an element with a wall of its own

QString EdgeCode(const TKromkDedar* edge) { return edge ? edge->ColorKromk()->C()->KodKolor() : QString(); }

// The main element of a complex element, without adding one to an empty list.
const TElemCollectionItem* MainElem(const TComplexElem_CollectionItem* e) {
    return e->M()->Count() > 0 ? e->M()->Elem(0) : nullptr;
}

void TakeEdge(TColorDedar* target, const TKromkDedar* edge) {
    if (!edge) return;
    const TColor_Type* c = edge->ColorKromk()->C();
    target->C()->SetValues(c->KodKolor(), c->NameColor());
}

// A size reference that names only the record found.
void SetFoundSize(TComplect_CollectionItem* line, int razmId) {
    TRazm_Type* razm = line->IDRazm();
    razm->Clear();
    razm->SetID(razmId);
}

// The door, section and element a line belongs to, and its laminations: what a line takes
// from the last call that added to it.
void TakePlace(TComplect_CollectionItem* c, const InsComplArgs& a) {
    c->SetNGroupDoor(a.NGroupDoor);
    c->SetNDoor(a.NDoor);
    c->SetLamLeft(a.LamLeft);
    c->SetLamRight(a.LamRight);
    c->SetLamFront(a.LamFront);
    c->SetLamBack(a.LamBack);
    c->SetNSect(a.NSect);
    c->SetNElem(a.NElem);
}

}  // namespace

int TModelDedar_ListCollection::FindEqualCompl(const InsComplArgs& a, int razmId) {
    TArrComplect_ListCollection* lines = ItemDedar()->Compl();
    const QString left = EdgeCode(a.KromkLeft), right = EdgeCode(a.KromkRight);
    const QString front = EdgeCode(a.KromkFront), back = EdgeCode(a.KromkBack);
    // From the last line back: a later equal line wins. Numbers first, they tell most lines
    // apart at once.
    for (int i = lines->Count() - 1; i >= 0; --i) {
        const TComplect_CollectionItem* c = lines->GetItem(i);
        if (c->TypeComplect() != a.TypeElemID || c->IDRazm()->ID() != razmId || c->Power() != a.Power) continue;
        if (!a.SumRazm
            && (c->Width() != a.Width || c->Width2() != a.Width2 || c->Height() != a.Height
                || c->Height2() != a.Height2 || c->Glub() != a.Glub || c->Tolst() != a.Tolst || c->Dlin() != a.Dlin))
            continue;
        if (c->NameElem() != a.NameElem || c->Color()->C()->KodKolor() != a.KodKolor) continue;
        // A part turned round has its left and right edges swapped.
        const QString cLeft = c->ColorKromkaCLeft()->C()->KodKolor(), cRight = c->ColorKromkaCRight()->C()->KodKolor();
        if (!((cLeft == left && cRight == right) || (cLeft == right && cRight == left))) continue;
        if (c->ColorKromkaCFront()->C()->KodKolor() != front || c->ColorKromkaCBack()->C()->KodKolor() != back)
            continue;
        if (c->Rad()->NameRadius() != a.NameRadius || c->DopType() != a.DopType || c->DopTextRazm() != a.DopTextRazm
            || c->LamLeft() != a.LamLeft || c->LamRight() != a.LamRight || c->LamFront() != a.LamFront
            || c->LamBack() != a.LamBack || c->EdIzm() != a.EdIzm)
            continue;
        return i;
    }
    return -1;
}

bool TModelDedar_ListCollection::InsPanelCompl(const InsComplArgs& a, int n) {
    if (a.Width > Fixed() && a.Height > Fixed()) {
        InsCompl(a);
        return true;
    }
    AddCalcMessage(QStringLiteral("Деталь «%1» секции №%2 размером %3 x %4 не включена в комплектацию: "
                                  "её размер не положителен.")
                       .arg(a.GroupName)
                       .arg(n)
                       .arg(a.Width.toString(), a.Height.toString()));
    return false;
}

void TModelDedar_ListCollection::InsCompl(const InsComplArgs& a) {
    const Fixed lookupTolst = a.Tolst.isZero() ? a.Glub : a.Tolst;
    const int razmId =
        FindRazm(a.RazmID, a.TypeElemID, a.Width, a.Height, lookupTolst, a.Power, a.Dlin, a.Tolst, a.DopType);
    TArrComplect_ListCollection* lines = ItemDedar()->Compl();
    const int equal = FindEqualCompl(a, razmId);
    if (equal == -1) {
        TComplect_CollectionItem* c = lines->Add();
        c->SetGroupName(a.GroupName);
        c->SetNameElem(a.NameElem);
        c->SetIDCompl(a.TypeElemID);
        c->SetTypeComplect(a.TypeElemID);  // the type's name, and a unit the given one replaces
        c->Color()->C()->SetValues(a.KodKolor, QString());
        c->SetWidth(a.Width);
        c->SetWidth2(a.Width2);
        c->SetHeight(a.Height);
        c->SetHeight2(a.Height2);
        c->SetGlub(a.Glub);
        c->SetKol(a.Kol);
        c->SetPower(a.Power);
        c->SetTolst(a.Tolst);
        c->SetEdIzm(a.EdIzm);
        SetFoundSize(c, razmId);
        TakeEdge(c->ColorKromkaCLeft(), a.KromkLeft);
        TakeEdge(c->ColorKromkaCRight(), a.KromkRight);
        TakeEdge(c->ColorKromkaCFront(), a.KromkFront);
        TakeEdge(c->ColorKromkaCBack(), a.KromkBack);
        c->SetDlin(a.Dlin);
        c->Rad()->SetNameRadius(a.NameRadius);
        c->SetDopType(a.DopType);
        c->SetDopTextRazm(a.DopTextRazm);
        TakePlace(c, a);
    } else if (a.SumRazm) {
        TComplect_CollectionItem* c = lines->GetItem(equal);
        c->SetWidth(c->Width() + a.Width);
        c->SetHeight(c->Height() + a.Height);
        c->SetGlub(c->Glub() + a.Glub);
        c->SetDlin(c->Dlin() + a.Dlin);
        c->SetKol(1);
        TakePlace(c, a);
        SetFoundSize(c, razmId);
    } else {
        TComplect_CollectionItem* c = lines->GetItem(equal);
        c->SetKol(c->Kol() + a.Kol);
    }
    LastCompl = {a.Kol, a.NameElem, a.Width, a.Height, a.Glub, a.Tolst};
    if (TModelScriptHost* host = ScriptHost()) {
        TSelectDedarObj selection;
        selection.Kol = a.Kol;
        selection.WidthCompl = a.Width;
        selection.HeightCompl = a.Height;
        selection.NameInsCompl = a.NameElem;
        selection.GroupNameCompl = a.GroupName;
        selection.RazmIDCompl = a.RazmID;  // the caller's, not the one found
        host->RunEventScript(a.TypeElemID, EventAddCompl, selection);
    }
}

void TModelDedar_ListCollection::InsElemCompl(int typeId, int razmId, Fixed kol, Fixed width, Fixed height,
                                              Fixed glub) {
    InsCompl({.TypeElemID = typeId, .RazmID = razmId, .Width = width, .Height = height, .Glub = glub, .Kol = kol,
              .EdIzm = Firm_Dedar_Sets().eiShtuk});
}

void TModelDedar_ListCollection::InsComplType117() {
    InsCompl({.TypeElemID = kShelfEndCap, .Kol = 2, .EdIzm = Firm_Dedar_Sets().eiShtuk});
}

void TModelDedar_ListCollection::InsComplType115() {
    InsCompl({.TypeElemID = kRailEndCap, .Kol = 2, .EdIzm = Firm_Dedar_Sets().eiShtuk});
}

void TModelDedar_ListCollection::InsComplType116() {
    InsCompl({.TypeElemID = kStripCorner, .Kol = 1, .EdIzm = Firm_Dedar_Sets().eiShtuk});
}

void TModelDedar_ListCollection::InsShelfEndCompl(int a, int b) {
    const TArrSect_ListCollection* grid = ItemDedar()->Sect();
    const TSect_CollectionItem* first = grid->Sect(a);
    const Fixed rightEdge = grid->Sect(grid->LeftRightSectN())->Bottom()->X();
    // An end that meets a wall, or lies inside the cabinet, gets the shelf's end cap; an end
    // free at the cabinet's edge the other one.
    if (grid->Sect(b)->Bottom()->X() != rightEdge || first->RightStenk()->Act())
        InsComplType117();
    else
        InsComplType115();
    if (first->Top()->X() != Fixed() || first->LeftStenk()->Act())
        InsComplType117();
    else
        InsComplType115();
}

void TModelDedar_ListCollection::InsWallElemCompl() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    for (int n = 0; n < grid->Count(); ++n) {
        TComplexElem_ListCollection* elems = grid->Sect(n)->Elems();
        for (int e = 0; e < elems->Count(); ++e) {
            const TElemCollectionItem* el = MainElem(elems->Elem(e));
            if (!el || el->IDElem()->ID() != kWallElement) continue;
            const TStenk* wall = el->Stenk();
            InsCompl({.TypeElemID = kWallElement, .RazmID = el->IDRazm()->ID(),
                      .KodKolor = wall->Material()->Color()->KodKolor(), .Kol = 1,
                      .KromkLeft = wall->LeftKromkaCColor(), .KromkRight = wall->RightKromkaCColor(),
                      .KromkFront = wall->FrontKromkaCColor(), .KromkBack = wall->BackKromkaCColor(),
                      .Dlin = el->Width(), .EdIzm = firm.eiShtuk});
        }
    }
}

void TModelDedar_ListCollection::InsDopElemsCompl() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    TArrComplexElem_ListCollection* elems = ItemDedar()->DopElems();
    for (int e = 0; e < elems->Count(); ++e) {
        const TElemCollectionItem* el = MainElem(elems->GetItem(e));
        if (!el || el->Kol().isZero()) continue;
        InsCompl({.TypeElemID = el->IDElem()->ID(), .RazmID = el->IDRazm()->ID(), .Kol = el->Kol(),
                  .DopType = el->DopTypeElem(), .EdIzm = firm.eiShtuk});
    }
}
