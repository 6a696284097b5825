#include "platform/grid/ColumnFit.h"

#include <algorithm>
#include <cmath>

std::vector<int> FitColumnWidths(const std::vector<int>& widths, const std::vector<int>& floors, int space) {
    const size_t n = widths.size();
    std::vector<int> out(n, 0);
    std::vector<bool> pinned(n, false);
    // Columns whose share falls below their floor take the floor and leave the sharing; the
    // others share what is left, until no share falls below a floor.
    for (bool changed = true; changed;) {
        changed = false;
        int left = space, weights = 0;
        for (size_t i = 0; i < n; ++i) {
            if (pinned[i])
                left -= floors[i];
            else
                weights += std::max(widths[i], 1);
        }
        const double scale = weights > 0 ? double(std::max(left, 0)) / weights : 0.0;
        for (size_t i = 0; i < n; ++i) {
            if (pinned[i]) continue;
            out[i] = int(std::floor(std::max(widths[i], 1) * scale));
            if (out[i] < floors[i]) {
                pinned[i] = changed = true;
                out[i] = floors[i];
            }
        }
    }
    // The pixels that rounding down left over go to the last sharing column, so that the
    // columns reach the grid's right edge.
    int used = 0;
    for (int w : out) used += w;
    for (size_t i = n; i-- > 0;) {
        if (pinned[i]) continue;
        if (used < space) out[i] += space - used;
        break;
    }
    return out;
}
