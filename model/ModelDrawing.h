#pragma once
// The editor's drawing of a cabinet model, as the model calls it. The editor window plugs
// its drawing in when it creates the model; a model without one (the order journal's
// recalculation, tests) draws nothing.
class TModelDedar_ListCollection;

class TModelDrawing {
public:
    virtual ~TModelDrawing() = default;
    // Discards the bitmap's image and sizes it to the cabinet and its door groups.
    virtual void ResizeBitmap(TModelDedar_ListCollection& model) = 0;
    // Draws the whole cabinet onto the bitmap as it is.
    virtual void RedrawAll(TModelDedar_ListCollection& model) = 0;
    // Repaints only the selection overlay over the last full drawing.
    virtual void RedrawSelection(TModelDedar_ListCollection& model) = 0;
    // After either redraw, once Drawing is cleared again: the drawing may now show what it
    // kept back while it drew (no message box ever opens in the middle of a drawing).
    virtual void Redrawn(TModelDedar_ListCollection&) {}
};
