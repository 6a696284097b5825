// Podium panels: the front panels of every active podium, the side panels under the vertical
// walls of the row of sections above it, and the top panel along that row, cut from right to
// left into pieces no longer than the longest chipboard panel.
#include "model/ModelDedar.h"

#include "lib/VMess.h"
#include "model/FirmDedarSets.h"
#include "model/PanelCommon.h"
#include "model/SectWalk.h"

namespace {

const Fixed kTopDeeper(10);  // the podium's top panel reaches this far over its depth

// The allowance at one end of the top panel: none without a section above that end, over a
// side wall (or a radius ceiling at that corner) the one for walls, else the one for a room's
// wall.
Fixed EndAllowance(const TArrSect_ListCollection* grid, int above, SectSide side, int corner) {
    if (above == -1) return Fixed();
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const bool radiusCeiling = corner != -1 && grid->Sect(corner)->TopStenk()->Act()
                               && !grid->Sect(corner)->TopStenk()->Rad()->NameRadius().isEmpty();
    const bool wall = grid->Wall(above, side)->Act() || radiusCeiling;
    return Fixed(wall ? firm.PotolokZapas_Stenk : firm.PotolokZapas_NotStenk);
}

}  // namespace

void TModelDedar_ListCollection::CalcPodium() {
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const Fixed maxLength(firm.MaxDlinDSP);
    TArrSect_ListCollection* grid = ItemDedar()->Sect();
    for (int k = 0; k < grid->Count(); ++k) {
        const TSect_CollectionItem* pod = grid->Sect(k);
        if (!pod->Podium()->Active()) continue;
        const TStenk* front = pod->Podium()->StenkFront();
        const TStenk* side = pod->Podium()->StenkBok();
        const TStenk* top = pod->Podium()->StenkTop();
        auto line = [&](const TStenk* wall, const char* name) {
            InsComplArgs a = PanelOf(wall);
            a.GroupName = firm.tePodium;
            a.NameElem = QString::fromUtf8(name);
            a.NSect = k;
            a.EdIzm = firm.eiKvMetr;
            return a;
        };
        const Fixed height = pod->Bottom()->Y() - pod->Top()->Y() - front->Tolst();

        InsComplArgs f = line(front, "пер.");
        f.Width = height;
        f.Height = pod->Bottom()->X() - pod->Top()->X();
        f.Kol = 2;
        InsPanelCompl(f, k);

        int current = grid->TopSectRight(k);  // above the podium at its right edge
        if (current == -1) continue;

        // A side panel under each vertical wall of the row above: its sections and one more.
        int row = 0;
        WalkSections("CalcPodium.", WalkCount::FoundSection, current, [&](int i) { return grid->LeftSectBottom(i); },
                     [&](int) {
                         ++row;
                         return true;
                     });
        const int sides = row + 1;
        InsComplArgs b = line(side, "бок.");
        b.Width = pod->Glub() - Fixed(2) * front->Tolst();
        b.Height = height;
        b.Kol = sides;
        InsPanelCompl(b, k);

        const Fixed rightEdge = grid->Sect(grid->LeftRightSectN())->Bottom()->X();
        const Fixed first = EndAllowance(grid, grid->TopSectLeft(k), SectSide::Left,
                                         grid->FindSectLeftTop({Fixed(), Fixed(), {}}));
        const Fixed last = EndAllowance(grid, grid->TopSectRight(k), SectSide::Right,
                                        grid->SearchSectRightTop({rightEdge, Fixed(), {}}));
        // The top panel, from the right end of the row leftwards: a piece ends at the left side
        // of a section when the next one would make it too long.
        auto piece = [&](Fixed length, bool withLeft, bool withRight) {
            InsComplArgs t = line(top, "верх");
            t.Width = pod->Glub() + kTopDeeper;
            t.Height = length;
            if (!withLeft) t.KromkLeft = nullptr;
            if (!withRight) t.KromkRight = nullptr;
            InsPanelCompl(t, k);
        };
        int pieceNo = 1, rightEnd = current;
        Fixed carry;
        for (int passes = 1;; ++passes) {
            const int next = grid->LeftSectBottom(current);
            const TSect_CollectionItem* B = grid->Sect(rightEnd);
            const TSect_CollectionItem* K = grid->Sect(current);
            const Fixed firstAllowance = pieceNo == 1 ? first : Fixed();
            if (next == -1) {
                piece(B->Bottom()->X() - K->Top()->X() + carry + firstAllowance + last, pieceNo == 1, true);
                break;
            }
            const TSect_CollectionItem* A = grid->Sect(next);
            const Fixed candidate = WholeMm(B->Bottom()->X() - A->Top()->X() + carry + firstAllowance
                                            + (B->Bottom()->X() == rightEdge ? last : Fixed()));
            if (candidate >= maxLength) {
                const Fixed whole = WholeMm(B->Bottom()->X() - K->Top()->X() + firstAllowance);
                // The pieces meet in the middle of the joint wall: K's left wall, else A's right.
                Fixed cut;
                if (K->LeftStenk()->Act()) {
                    cut = whole - HalfTolst(K->LeftStenk());
                    carry = HalfTolst(K->LeftStenk());
                } else {
                    cut = whole + HalfTolst(A->RightStenk());
                    carry = -HalfTolst(A->RightStenk());
                }
                piece(cut, pieceNo == 1, cut == candidate);
                ++pieceNo;
                rightEnd = next;
            }
            if (passes > firm.LoopBreak) {
                ShowError(QStringLiteral("Возникло зацикливание. Прерываю расчёт.CalcPodium."));
                break;
            }
            current = next;
        }
    }
}
