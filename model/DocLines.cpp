// Document lines: one line per parts-list line with a readable name and a one-line size text
// (sizes with edge marks, laminations, the edge colours), the quantities and the prices,
// grouped by group name. Printed documents use them.
#include "model/ModelDedar.h"

#include "model/FirmDedarSets.h"
#include "platform/base/FormatSettings.h"

namespace {

constexpr int kChipboard = 2;

QString Num(Fixed value) { return value.toString(AppFormatSettings().decimalSeparator); }

// The name: the part's name and its type's name, with the thickness unless it is the usual
// one of a panel of that kind, and the radius cut.
QString DocName(const TComplect_CollectionItem* c) {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    QString name = c->NameElem();
    if (!name.trimmed().isEmpty()) name += u' ';
    name += c->TypeComplectName();
    const QString& part = c->NameElem();
    const bool chipboard = c->TypeComplect() == kChipboard;
    const bool usualPanel =
        (part == firm.StrStoik || part == firm.StrPotolok || part == firm.StrPolk) && chipboard && c->Tolst() == firm.TolDSP;
    const bool usualDoor = part == firm.StrDoorDoc && chipboard && c->Tolst() == Fixed(firm.TolstDoorRazdv);
    if (!c->Tolst().isZero() && !usualPanel && !usualDoor) name += Num(c->Tolst());
    const QString radius = c->Rad()->NameRadius();
    if (!radius.isEmpty()) name += u' ' + radius;
    return name;
}

// The edge marks of two opposite edges (one mark per edge that has a band) and their colours:
// the first code, then the second when it differs.
struct EdgePair {
    QString marks;
    QString colours;
};

EdgePair Edges(const QString& a, const QString& b) {
    const QString& mark = Firm_Dedar_Sets().KromkChar;
    EdgePair p;
    if (!a.isEmpty()) p.marks += mark;
    if (!b.isEmpty()) p.marks += mark;
    p.colours = a;
    if (!b.isEmpty() && b != a) {
        if (!p.colours.isEmpty()) p.colours += u'-';
        p.colours += b;
    }
    return p;
}

QString EdgeColours(const EdgePair& sides, const EdgePair& faces) {
    QString colours = sides.colours;
    if (faces.colours != sides.colours) {
        if (!sides.colours.isEmpty() && !faces.colours.isEmpty()) colours += u'/';
        colours += faces.colours;
    }
    return colours.isEmpty() ? colours : u'(' + colours + u')';
}

}  // namespace

QString TComplect_CollectionItem::SizeText() const {
    const TComplect_CollectionItem* c = this;
    if (!c->Power().isZero()) return Num(c->Power()) + QStringLiteral(" Вт");
    const EdgePair sides = Edges(c->ColorKromkaCLeft()->C()->KodKolor(), c->ColorKromkaCRight()->C()->KodKolor());
    const EdgePair faces = Edges(c->ColorKromkaCFront()->C()->KodKolor(), c->ColorKromkaCBack()->C()->KodKolor());
    const Fixed width = c->Width(), height = c->Height(), glub = c->Glub();
    QString t;
    if (!width.isZero())
        t += c->Width2().isZero() ? Num(width) + sides.marks : Num(c->Width2()) + u'(' + Num(width) + sides.marks + u')';
    t += c->LamFront() + c->LamBack();
    if (!height.isZero() && !width.isZero()) t += QStringLiteral(" x ");
    t += c->DopType();
    if (!height.isZero()) {
        t += Num(height);
        if (!c->Height2().isZero()) t += u'(' + Num(c->Height2()) + u')';
        t += faces.marks;
    }
    t += c->LamLeft() + c->LamRight();
    if (!glub.isZero() && (!height.isZero() || !width.isZero())) t += QStringLiteral(" x ");
    if (!glub.isZero()) t += Num(glub);
    if (!c->Dlin().isZero()) t += Num(c->Dlin()) + faces.marks;
    t += EdgeColours(sides, faces);
    t += c->DopTextRazm();
    return t;
}

void TModelDedar_ListCollection::CalcComplDoc() {
    TModelDedar_CollectionItem* cab = ItemDedar();
    TArrComplDoc_ListCollection* docs = cab->ComplDoc();
    TArrComplect_ListCollection* lines = cab->Compl();
    docs->ClearAll();
    for (int i = 0; i < lines->Count(); ++i) {
        const TComplect_CollectionItem* c = lines->GetItem(i);
        TComplDoc_CollectionItem* d = docs->Add();
        d->SetGroupName(c->GroupName());
        d->SetNameElem(DocName(c));
        d->SetColor(c->Color()->C()->KodKolor());
        d->SetRazm(c->SizeText());
        d->SetKolNorm(c->KolNorm());
        d->SetKol(c->Kol());
        d->SetNGroupDoor(c->NGroupDoor());
        d->SetNDoor(c->NDoor());
        d->SetNSect(c->NSect());
        d->SetNElem(c->NElem());
        d->SetCena(c->Cena());
        d->SetCenaSum(c->CenaSum());
        d->SetCenaReal(c->CenaReal());
        d->SetCenaSumReal(c->CenaSumReal());
        d->SetEdIzm(c->EdIzm());
        d->SetSumSkidka(c->SumSkidka());
        d->SetVsego(c->Vsego());
        d->SetComplectN(i);
        d->IDRazm()->Assign(c->IDRazm());
    }
    docs->SortByGroupName();
}
