/*
 * Outlines the sections named by index pairs in the model, all in one pen colour that is set once
 * at the start. SectAt turns each index into a section or null, and a frame is drawn only when
 * both of its ends exist. The door range and the drag share one corner-to-corner shape, while the
 * cell range picks its corners by mode.
 */
#include "editor/DrawSelection.h"

#include "editor/DrawHelpers.h"

namespace {

const TSect_CollectionItem* SectAt(const TArrSect_ListCollection& sects, int n) {
    return n >= 0 && n < sects.Count() ? sects.Sect(n) : nullptr;
}

// The outline of the cell range: from the first section's corner to the middle of the last
// section on the side the range grows from (half-sizes truncated to whole millimetres).
void DrawCellRange(const TDrawContext& dc, const TSect_CollectionItem& s1, const TSect_CollectionItem& s2, int mode) {
    // With a last section 601 mm wide h is 300: mode 1 ends the frame 300 mm from its left edge,
    // mode 2 ends it 300 mm from its right edge, so the two middles lie 1 mm apart.
    const Fixed h = Fixed(int((s2.Bottom()->X() - s2.Top()->X()).raw() / 2 / Fixed::kScale));
    const Fixed v = Fixed(int((s2.Bottom()->Y() - s2.Top()->Y()).raw() / 2 / Fixed::kScale));
    QPoint a, b;
    switch (mode) {
    case 1: a = dc.P(s1.Top()->X(), s1.Top()->Y()), b = dc.P(s2.Top()->X() + h, s2.Bottom()->Y()); break;
    case 2: a = dc.P(s1.Bottom()->X(), s1.Top()->Y()), b = dc.P(s2.Bottom()->X() - h, s2.Bottom()->Y()); break;
    case 3: a = dc.P(s1.Top()->X(), s1.Top()->Y()), b = dc.P(s2.Bottom()->X(), s2.Top()->Y() + v); break;
    case 4: a = dc.P(s1.Top()->X(), s2.Bottom()->Y() - v), b = dc.P(s2.Bottom()->X(), s2.Bottom()->Y()); break;
    default: return;
    }
    FrameRectPoints(dc.canvas, a, b);
}

void DrawSpan(const TDrawContext& dc, const TSect_CollectionItem& first, const TSect_CollectionItem& last) {
    FrameRectPoints(dc.canvas, dc.P(first.Top()->X(), first.Top()->Y()), dc.P(last.Bottom()->X(), last.Bottom()->Y()));
}

}  // namespace

void DrawSelRange(const TDrawContext& dc) {
    const TModelDedar_ListCollection& m = dc.model;
    const TArrSect_ListCollection& sects = dc.sects();
    dc.canvas.Pen()->Color = kSelectionPen;
    const TSect_CollectionItem* first = SectAt(sects, m.RangeSectFirst);
    const TSect_CollectionItem* last = SectAt(sects, m.RangeSectLast);
    if (first && last) DrawSpan(dc, *first, *last);
    const TSect_CollectionItem* cellFirst = SectAt(sects, m.CellRangeFirst);
    const TSect_CollectionItem* cellLast = SectAt(sects, m.CellRangeLast);
    if (m.CellRangeMode >= 1 && m.CellRangeMode <= 4 && cellFirst && cellLast)
        DrawCellRange(dc, *cellFirst, *cellLast, m.CellRangeMode);
    const TSect_CollectionItem* dragFirst = SectAt(sects, m.DragSectFirst);
    const TSect_CollectionItem* dragLast = SectAt(sects, m.DragSectLast);
    // The indices alone are not enough here: they can still hold values while no drag is going on.
    if (m.DragActive && dragFirst && dragLast) DrawSpan(dc, *dragFirst, *dragLast);
}
