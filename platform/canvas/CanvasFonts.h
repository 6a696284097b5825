#pragma once
// The fonts of the canvases as painted, and the sizes of texts in them, kept across drawings: a
// picture draws the same dimension texts at every redraw, and making the font and shaping a
// text to measure it cost more than painting it.
#include <QFont>
#include <QString>

class TFont;

struct CanvasTextSize {
    int width = 0, height = 0, ascent = 0;
};

// The font a TFont paints with (without smoothing on a monochrome surface).
const QFont& CanvasFont(const TFont& font, bool monochrome);
// The advance of the text, the font's height and its ascent.
CanvasTextSize CanvasTextExtent(const TFont& font, bool monochrome, const QString& text);
