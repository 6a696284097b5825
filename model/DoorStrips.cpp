// The abutment strips that close the gaps between a sliding door group and the cabinet
// body, with corner fittings where two strips meet; and the panel, hinges and handle of every
// door of a hinged group.
#include "model/ModelDedar.h"

#include "model/ElemTypeInfo.h"
#include "model/FirmDedarSets.h"

namespace {

constexpr int kStripType = 31;  // the strip's name is this element type's
constexpr int kHinge = 34;
// A hinged door's handle is listed as the handle element every door's handle list holds, not
// as type 12, which the element tools place as a drawer with a handle.
constexpr int kHandle = 28;

bool IsHinged(const TGrupDoors_CollectionItem* g) { return g->TypeDoor() == TGrupDoors_CollectionItem::PetliDoor; }

// The podium allowance of a strip side: the chipboard thickness when the section below the
// group's corner section stands on a podium.
Fixed PodiumAllowance(const TArrSect_ListCollection* grid, int corner, bool right) {
    if (corner == -1) return Fixed();
    const int below = right ? grid->BottomSectUnderRight(corner) : grid->BottomSectUnderLeft(corner);
    if (below == -1 || !grid->Sect(below)->Podium()->Active()) return Fixed();
    return Fixed(int(Firm_Dedar_Sets().TolDSP.round()));
}

QString HingedGroupName() { return Firm_Dedar_Sets().teDoor + QStringLiteral(" петл."); }

// Calls `visit` with every door of every hinged group, in order.
template <class Visit>
void ForHingedDoors(TModelDedar_ListCollection& model, Visit&& visit) {
    TArrGrupDoors_ListCollection* groups = model.ItemDedar()->Doors();
    for (int g = 0; g < groups->Count(); ++g) {
        const TGrupDoors_CollectionItem* group = groups->GrupDoor(g);
        if (!IsHinged(group)) continue;
        for (int d = 0; d < group->Doors()->Count(); ++d) visit(group->Doors()->Door(d));
    }
}

}  // namespace

void TModelDedar_ListCollection::CalcDoor() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    TArrGrupDoors_ListCollection* groups = ItemDedar()->Doors();
    for (int g = 0; g < groups->Count(); ++g) {
        const TGrupDoors_CollectionItem* group = groups->GrupDoor(g);
        if (IsHinged(group)) continue;
        const TMyPoint top = PointOf(group->Top()), bottom = PointOf(group->Bottom());
        const Fixed height = bottom.Y - top.Y, width = bottom.X - top.X;
        const Fixed leftWall = LeftStenkTolstDoor(g), rightWall = RightStenkTolstDoor(g);
        const QString name = GetNameTypeElem(kStripType).value_or(TInfoElem()).Name;
        const bool left = group->PlankaPrimLeft()->Stenk()->Act(), right = group->PlankaPrimRight()->Stenk()->Act();
        const bool upper = group->PlankaPrimTop()->Stenk()->Act(), lower = group->PlankaPrimBottom()->Stenk()->Act();
        auto strip = [&](const TPlank* plank, Fixed length, int razmId) {
            const TStenk* w = plank->Stenk();
            const TMaterial* m = w->Material();
            InsCompl({.GroupName = firm.teDoor, .NameElem = name, .TypeElemID = m->TypeID()->ID(), .RazmID = razmId,
                      .KodKolor = m->Color()->KodKolor(), .Tolst = m->RazmerID()->Tolst(), .Kol = 1,
                      .KromkLeft = w->LeftKromkaCColor(), .KromkRight = w->RightKromkaCColor(),
                      .KromkFront = w->FrontKromkaCColor(), .KromkBack = w->BackKromkaCColor(), .Dlin = length,
                      .EdIzm = firm.eiShtuk});
        };
        const Fixed leftPodium = PodiumAllowance(grid, grid->SearchSectLeftBottom({top.X, bottom.Y, {}}), false);
        if (left) strip(group->PlankaPrimLeft(), height + leftPodium, -1);
        if (upper && left) InsComplType116();
        if (lower && left) InsComplType116();
        const Fixed rightPodium = PodiumAllowance(grid, grid->FindSectRightBottom(bottom), true);
        if (right) strip(group->PlankaPrimRight(), height + rightPodium, -1);
        if (upper && right) InsComplType116();
        if (lower && right) InsComplType116();
        if (upper) strip(group->PlankaPrimTop(), width + leftWall + rightWall, -1);
        if (lower)
            strip(group->PlankaPrimBottom(), width + leftWall + rightWall,
                  group->PlankaPrimBottom()->Stenk()->Material()->RazmerID()->ID());
    }
}

void TModelDedar_ListCollection::CalcDoorPetliCompl() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const QString groupName = HingedGroupName();
    ForHingedDoors(*this, [&](const TDoors_CollectionItem* door) {
        const TMaterial* m = door->Material();
        CountDoorKind(m->TypeID()->Caption());
        InsCompl({.GroupName = groupName, .TypeElemID = m->TypeID()->ID(), .KodKolor = m->Color()->KodKolor(),
                  .Width = door->Width(), .Height = door->Height(), .Tolst = m->RazmerID()->Tolst(), .Kol = 1,
                  .LamLeft = firm.LamChar, .LamRight = firm.LamChar, .LamFront = firm.LamChar,
                  .LamBack = firm.LamChar, .EdIzm = firm.eiShtuk});
    });
}

void TModelDedar_ListCollection::CalcPetli() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const QString groupName = HingedGroupName();
    ForHingedDoors(*this, [&](const TDoors_CollectionItem* door) {
        // A door lower than the firm's hinge height hangs on two hinges, any other on three.
        const int hinges = door->Height() < Fixed(firm.ThreePetliHeight) ? 2 : 3;
        InsCompl({.GroupName = groupName, .TypeElemID = kHinge, .Kol = hinges, .EdIzm = firm.eiShtuk});
    });
}

void TModelDedar_ListCollection::CalcRuchPetliDoor() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    ForHingedDoors(*this, [&](const TDoors_CollectionItem* door) {
        // A door without a handle element gets an empty one, and its line no colour.
        const QString colour = door->ColorRuch()->El()->Color()->C()->KodKolor();
        InsCompl({.TypeElemID = kHandle, .KodKolor = colour, .Kol = 1, .EdIzm = firm.eiShtuk});
    });
}
