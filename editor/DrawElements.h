#pragma once
// The element pictures. The program draws no element itself: every element is drawn by the
// script of its element type for event 1, on CanvasDedar in pixels, with the canvas as the
// layers before it left it; what the script leaves on the canvas (its pen, say) the later
// layers draw with.
#include "editor/DrawContext.h"

// The sections (DrawSects), then the elements (DrawElems).
void DrawModelSects(const TDrawContext& dc);
// For every section in index order, when the model's DrawElem is on: DrawElemsSect.
void DrawElems(const TDrawContext& dc);
// Event 1 for the elements of section n: for each complex element in index order its child
// elements first (Sel_ElemN the child's index), then its main element (Sel_ElemN the complex
// element's index). A script that fails ends that element's drawing only: its error goes to
// the model's message list and the next element is drawn.
void DrawElemsSect(const TDrawContext& dc, int n);
