#pragma once
// A section divided by the sizes of the section-size grid: the walls the grid proposes from
// the section's neighbours, and the division itself with the walls and joints it gives the
// parts.
#include "editor/MemGridCalc.h"

class TModelDedar_ListCollection;

// What the grid of a division holds: its rows and parameters (the length, the wall thickness,
// the trailing wall), and the outer walls along the parts, which do not enter the sum (the
// left and right walls of parts stacked, the top and bottom walls of parts side by side).
struct TSectSplit {
    TMemGridParams params;
    std::vector<TMemGridRow> rows;
    bool topStenk = true, bottomStenk = true;
};

// The grid for dividing section n into `count` parts stacked (horizontal) or side by side: its
// length, the firm's wall thickness TolDSP and the walls preset from n's neighbours (no
// leading wall where a neighbour's wall already closes n, no outer walls where others stand),
// the sizes calculated.
TSectSplit SplitGrid(TModelDedar_ListCollection& model, int n, bool horizontal, int count);
// Divides section n by the grid's sizes (HorSect / VertSect after OK).
void ApplySplit(TModelDedar_ListCollection& model, int n, const TSectSplit& split);
