#pragma once
// The small drawing routines that every layer of the cabinet picture shares: the label font,
// rectangles by two corners (filled or outlined) and the labels of dimensions and captions.
#include "editor/DrawContext.h"

#include <QPoint>
#include <QRect>
#include <QString>

class TCanvas;
class TFont;

// Where a label stands along its span.
enum TRazmAlign { AlignStart = 0, AlignEnd = 1, AlignCentre = 2 };

// The label font: "Arial", 8 points, no style, not turned.
void SetRazmFont(TFont& font);
// The rectangle with corners p1 and p2 as a polygon: filled with the canvas's brush and
// outlined with its pen, all four corners set.
void FillRectPoints(TCanvas& canvas, QPoint p1, QPoint p2);
void FillRectCoords(TCanvas& canvas, int x1, int y1, int x2, int y2);
// The outline of the same rectangle, a closed polyline of five points, not filled.
void FrameRectPoints(TCanvas& canvas, QPoint p1, QPoint p2);

// A label against the span from p1 to p2 on a background cell: angle 0 writes it
// horizontally, standing firm.cmOtstLine pixels above p2's y; angle 90 runs it upwards with
// its glyphs just left of p2's x. `align` places it at the span's start, end or centre (a
// centred label wider than its span reaches beyond both ends); `inverse` swaps the text and
// background colours. The brush is left in the background colour.
void DrawRazmText(const TDrawContext& dc, QPoint p1, QPoint p2, const QString& text, int angle, int align,
                  bool inverse = false);
// The box of the bitmap that DrawRazmText, given the same span, text, angle and alignment,
// writes its label in (the label font is set on the canvas).
QRect RazmTextRect(const TDrawContext& dc, QPoint p1, QPoint p2, const QString& text, int angle, int align);
