// Ceiling panels: a ceiling is a line of top walls, all active and joined like a ceiling,
// from the cabinet's left edge to its right edge. It is cut into panels no longer than the
// longest chipboard panel, the cuts falling on section joints, and no cut leaves a rest
// shorter than the firm's smallest remainder (a line that cannot be cut so is listed uncut,
// with a message). The depth found is written into the top walls, which are marked so that
// the shelf step does not count them again.
#include "model/ModelDedar.h"

#include "lib/VMess.h"
#include "model/FirmDedarSets.h"
#include "model/PanelCommon.h"
#include "model/SectWalk.h"

#include <optional>

namespace {

const QString kLoopMessage = QStringLiteral("Возникло зацикливание. Прерываю расчёт.CalcPotolok(3).");

// The allowance at one end of the ceiling: over a side wall (or at a radius cut) the ceiling
// covers the wall, without one it is fixed to the room's wall.
Fixed EndAllowance(const TSect_CollectionItem* s, const TStenk* sideWall) {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const bool covered = sideWall->Act() || !s->TopStenk()->Rad()->NameRadius().isEmpty();
    return Fixed(covered ? firm.PotolokZapas_Stenk : firm.PotolokZapas_NotStenk);
}

Fixed LeftAllowance(const TSect_CollectionItem* s) { return EndAllowance(s, s->LeftStenk()); }
Fixed RightAllowance(const TSect_CollectionItem* s) { return EndAllowance(s, s->RightStenk()); }

// The ends of the ceiling line through n: false when a top wall on the way is not active or
// not joined as a ceiling at its end, so that the line is no ceiling.
bool FindCeilingLine(const TArrSect_ListCollection* grid, int n, int& left, int& right) {
    bool broken = false;
    auto walk = [&](const char* name, int& end, bool leftwards) {
        end = n;
        WalkSections(
            name, WalkCount::FoundSection, n,
            [&](int i) { return leftwards ? grid->LeftSectTop(i) : grid->RightSectTop(i); },
            [&](int i) {
                const TStenk* top = grid->Sect(i)->TopStenk();
                if (!top->Act() || (leftwards ? top->TypeConnTop() : top->TypeConnBottom()) != TConnect::ConnPotolok) {
                    broken = true;
                    return false;
                }
                end = i;
                return true;
            });
    };
    walk("CalcPotolok(1).", left, true);
    walk("CalcPotolok(2).", right, false);
    return !broken;
}

}  // namespace

void TModelDedar_ListCollection::CalcPotolok() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const Fixed maxLength(firm.MaxDlinDSP), minRest = firm.WidthPotolokOst;
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    for (int n = 0; n < grid->Count(); ++n) {
        if (grid->Sect(n)->TopStenk()->ToBeCalc()) continue;
        int l = n, r = n;
        if (!FindCeilingLine(grid, n, l, r)) continue;
        const TSect_CollectionItem* L = grid->Sect(l);
        const TSect_CollectionItem* R = grid->Sect(r);
        const Fixed depth = WholeMm(
            L->Glub() + Fixed(grid->HasLampElem() ? firm.PotolokFrontZapas_Lamp : firm.PotolokFrontZapas_NotLamp));
        Fixed rest = WholeMm(R->Bottom()->X() - L->Top()->X() + LeftAllowance(L) + RightAllowance(R));

        // Cutting, from the left: a cut moves on from joint to joint while the piece stays
        // within the panel length and leaves enough behind it.
        const QString leftRadius = L->TopStenk()->Rad()->NameRadius(), rightRadius = R->TopStenk()->Rad()->NameRadius();
        int start = l, end = l, pieces = 0, passes = 0;
        Fixed accepted, candidate, carry;
        while (!rest.isZero()) {
            std::optional<Fixed> piece;
            if (rest <= maxLength) {
                piece = rest;
                rest = Fixed();
            } else if (const int f = grid->RightSectTop(end); f == -1) {
                piece = candidate;
                rest -= candidate;
            } else {
                const TStenk* fLeft = grid->Sect(f)->LeftStenk();
                const TStenk* eRight = grid->Sect(end)->RightStenk();
                const Fixed joint = fLeft->Act() ? HalfTolst(fLeft) : eRight->Act() ? -HalfTolst(eRight) : Fixed();
                candidate = WholeMm(grid->Sect(f)->Top()->X() - grid->Sect(start)->Top()->X()
                                    + (start == l ? LeftAllowance(L) : Fixed()) + joint + carry);
                if (candidate <= maxLength && rest - candidate > minRest) {
                    accepted = candidate;
                    end = f;
                } else {
                    piece = accepted;
                    rest -= accepted;
                    start = end;
                    if (start != l) {
                        if (fLeft->Act()) carry = -HalfTolst(fLeft);
                        if (eRight->Act()) carry = HalfTolst(eRight);
                    }
                }
            }
            if (piece) {
                // A piece of nothing means the rest cannot be cut (its first joint lies
                // beyond the longest panel, or every cut leaves too short a rest): it is
                // listed uncut, and the message list says so, so the quote keeps the part.
                if (piece->isZero()) {
                    AddCalcMessage(QStringLiteral("Потолок секции №%1 длиннее самой длинной плиты: не распилен.")
                                       .arg(start));
                    piece = rest;
                    rest = Fixed();
                }
                ++pieces;
                const QString radius = pieces == 1 ? (!rest.isZero() || !leftRadius.isEmpty() ? leftRadius : rightRadius)
                                                   : (rest.isZero() ? rightRadius : QString());
                InsComplArgs a = PanelOf(L->TopStenk());
                a.GroupName = firm.tePotolok;
                a.Width = depth;
                a.Height = *piece;
                a.NameRadius = radius;
                a.EdIzm = firm.eiKvMetr;
                InsPanelCompl(a, start);
            }
            if (++passes > firm.LoopBreak && !rest.isZero()) {
                ShowError(kLoopMessage);
                break;
            }
        }

        // The line's top walls are the ceiling: done, with its depth.
        WalkSections("CalcPotolok(4).", WalkCount::FoundSection, l, [&](int i) { return grid->RightSectTop(i); },
                     [&](int i) {
                         TStenk* top = grid->Sect(i)->TopStenk();
                         top->SetToBeCalc(true);
                         top->SetGlub(depth);
                         return i != r;
                     });
    }
}
