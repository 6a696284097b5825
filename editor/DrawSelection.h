#pragma once
// The selection overlay: up to three lime outlines over the picture, for the editor's door
// range (RangeSectFirst..RangeSectLast), its cell range (CellRangeMode 1..4 from
// CellRangeFirst towards CellRangeLast) and the range being dragged (DragSectFirst..
// DragSectLast while DragActive). A section index that names no section counts as none.
#include "editor/DrawContext.h"

inline constexpr TColor kSelectionPen = 0x00FF00;  // lime
// The frame of a door range while the mouse drags it.
inline constexpr TColor kRangeFramePen = 65280;  // pure green

void DrawSelRange(const TDrawContext& dc);
