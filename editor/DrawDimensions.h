#pragma once
// The dimensions of the cabinet picture: the overall height on the right and the overall
// width below the cabinet as dimension lines with arrows, depth leaders along the bottom row
// of sections, and in every section its inner height and width, optionally its number and its
// depth. Drawn in cmColorRazm with the label font.
#include "editor/DrawContext.h"

#include <QPoint>

// The arrow heads by the way they point.
enum TArrowCode { ArrowUp = 0, ArrowRight = 1, ArrowDown = 2, ArrowLeft = 3 };

// The dimension layer.
void DrawRazmer(const TDrawContext& dc);
// A vertical (horizontal) dimension between p1 and p2: extension lines `a` pixels long to the
// right (downwards), the dimension line cmZapasTop pixels back from their ends with an arrow
// at each end, and the value as its label.
void DrawRazmerVert(const TDrawContext& dc, QPoint p1, QPoint p2, int a, Fixed value);
void DrawRazmerHor(const TDrawContext& dc, QPoint p1, QPoint p2, int a, Fixed value);
// A depth leader from p: a diagonal VinosDiag pixels long, then down along its label.
void DrawVinosGlub(const TDrawContext& dc, QPoint p, Fixed value);
// An arrow head with its tip at p: legs KatStrelk2 pixels back and KatStrelk1 aside. Another
// code draws nothing.
void DrawStrelka(const TDrawContext& dc, QPoint p, int code);
