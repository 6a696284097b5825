#pragma once
// Sharing a grid's width among its fitted columns: in proportion to their widths, but no column
// narrower than its floor (its title), so that a narrow window cuts no title while wider ones
// still share the rest. When the floors alone do not fit, each column gets its floor and the
// grid scrolls.
#include <vector>

// widths[i] > 0 are the proportions, floors[i] the least each may get; `space` is what the
// fitted columns share. Returns the width of each column.
std::vector<int> FitColumnWidths(const std::vector<int>& widths, const std::vector<int>& floors, int space);
