// Back panels: neighbouring sections whose back walls form one rectangle share one panel
// (the section grid finds the rectangles). A fibreboard panel is set into the back and sized
// from the section corners, corrected by the walls beside it; a panel of any other material
// stands between the walls. A chipboard panel of the firm's thickness at an open side of the
// cabinet gets the facade's edge band there, one of another thickness a lamination mark.
#include "model/ModelDedar.h"

#include "lib/VMess.h"
#include "model/ElemTypeInfo.h"
#include "model/FirmDedarSets.h"
#include "model/PanelCommon.h"

namespace {

constexpr int kChipboard = 2;

// How much the walls beside an inset panel change its width on one side. `own` is the
// section at the panel's edge and `next` the one beyond it (-1 for none); `ownWall` and
// `nextWall` the walls of the two that face each other.
Fixed InsetCorrection(const TArrSect_ListCollection* grid, int own, int next, SectSide ownSide, SectSide nextSide) {
    if (next == -1) return Fixed();
    const TStenk* ownWall = grid->Wall(own, ownSide);
    const TStenk* nextWall = grid->Wall(next, nextSide);
    const TStenk* nextBack = grid->Sect(next)->BackStenk();
    Fixed c;
    if (ownWall->Act() && (nextWall->Act() || !nextBack->Act())) c = -ownWall->Tolst();
    if (nextWall->Act() && !ownWall->Act()) c = nextBack->Act() ? HalfTolst(nextWall) : nextWall->Tolst();
    if (nextBack->Act() && nextBack->Material()->TypeID()->ID() != kFibreboardType && ownWall->Act() && !nextWall->Act())
        c = -HalfTolst(ownWall);
    return c;
}

}  // namespace

void TModelDedar_ListCollection::CalcZadnStenk() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    for (int passes = 0;; ++passes) {
        const int h = grid->FirstZadnStenkSect();
        if (h == -1) break;
        if (passes > firm.LoopBreak) {
            ShowError(QStringLiteral("Возникло зацикливание. Прерываю расчёт.CalcPolk(5)."));
            break;
        }
        const int l = grid->SectZadnStenkWidth(h);
        const int m = grid->SectZadnStenkHeight(h, l);
        grid->MarkZadnStenkRange(h, l, m);
        const TSect_CollectionItem* H = grid->Sect(h);
        const TSect_CollectionItem* Lr = grid->Sect(l);
        const TSect_CollectionItem* M = grid->Sect(m);
        const TStenk* back = H->BackStenk();
        const int type = back->Material()->TypeID()->ID();

        InsComplArgs a = PanelOf(back, false);
        a.GroupName = firm.teZadnStenk;
        a.EdIzm = firm.eiKvMetr;
        if (type == kFibreboardType) {
            const Fixed left = InsetCorrection(grid, h, grid->LeftSectTop(h), SectSide::Left, SectSide::Right);
            const Fixed right = InsetCorrection(grid, h, grid->RightSectTop(h), SectSide::Right, SectSide::Left);
            a.Width = Lr->Bottom()->X() - H->Top()->X() + left + right;
            a.Height = M->Bottom()->Y() - H->Top()->Y() + firm.TolDSP;
        } else {
            const TSect_CollectionItem* corner = grid->Sect(grid->LeftRightSectN());
            a.Width = Lr->Bottom()->X() - H->Top()->X() - ActiveTolst(H->LeftStenk()) - ActiveTolst(Lr->RightStenk());
            a.Height = M->Bottom()->Y() - H->Top()->Y() - ActiveTolst(H->TopStenk());
            if (M->Bottom()->Y() != corner->Bottom()->Y()) a.Height -= ActiveTolst(M->BottomStenk());
            // At an open side of the cabinet the panel's edge shows.
            const bool openLeft = H->Top()->X().isZero() && !H->LeftStenk()->Act();
            const bool openRight = Lr->Bottom()->X() == corner->Bottom()->X() && !Lr->RightStenk()->Act();
            const bool standard = type == kChipboard && back->Tolst() == firm.TolDSP;
            if (type == kChipboard) {
                const TDefaultsDedarValues* defaults = grid->DefDedarVal();
                const TKromkDedar* facade = defaults ? defaults->StenkFasad()->FrontKromkaCColor() : nullptr;
                if (openLeft && standard) a.KromkFront = facade;
                if (openRight && standard) a.KromkBack = facade;
                if (openLeft && !standard) a.LamLeft += firm.LamChar;
                if (openRight && !standard) a.LamLeft += firm.LamChar;
            }
        }
        InsPanelCompl(a, h);
    }
}
