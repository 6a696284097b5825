// The cabinet's overall size.
#include "model/ModelDedar.h"

namespace {

// The smallest size a section on a moved outer edge keeps.
constexpr int kMinEdgeSect = 10;

}  // namespace

// Stretches only the sections that end on the corner section's bottom or right edge; on false
// nothing has been changed.
bool TModelDedar_ListCollection::SetGabRazm(const TMyPoint& p) {
    TArrSect_ListCollection& grid = *ItemDedar()->Sect();
    if (grid.Count() == 0) return false;
    // Held by value, because the second loop overwrites this section's own Bottom while still
    // comparing with it.
    const TMyPoint corner = PointOf(grid.Sect(grid.CornerSect(2))->Bottom());
    for (int i = 0; i < grid.Count(); ++i) {
        const TSect_CollectionItem* s = grid.Sect(i);
        // With a top at 700, a p.Y of 709 is refused and 710 passes.
        if (s->Bottom()->Y() == corner.Y && p.Y < s->Top()->Y() + Fixed(kMinEdgeSect)) return false;
        if (s->Bottom()->X() == corner.X && p.X < s->Top()->X() + Fixed(kMinEdgeSect)) return false;
    }
    for (int i = 0; i < grid.Count(); ++i) {
        TSect_CollectionItem* s = grid.Sect(i);
        if (s->Bottom()->Y() == corner.Y) s->Bottom()->SetY(p.Y);
        if (s->Bottom()->X() == corner.X) s->Bottom()->SetX(p.X);
        // Sections of another depth keep theirs, and p.H has no lower limit here.
        if (s->Bottom()->H() == corner.H) s->Bottom()->SetH(p.H);
        grid.RecalcSectRazm(i);
    }
    return true;
}
