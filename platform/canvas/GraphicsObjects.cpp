/*
 * Copies the values of fonts, pens and brushes, and converts font heights between pixels, points
 * and the pixel size Qt wants. The conversions rest on MulDiv, whose rounding keeps common point
 * sizes stable in both directions. Each Assign passes a null or foreign source on to the base
 * class.
 */
#include "platform/canvas/GraphicsObjects.h"

#include "platform/canvas/Graphics.h"

#include <QFontMetrics>
#include <cmath>
#include <cstdlib>

// The product is taken in 64 bits, and half the divisor is added to the magnitude before the sign
// returns: -11 * 72 / 96 gives 840 / 96 = 8, so -8. A zero divisor gives -1.
int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const int64_t p = int64_t(a) * b;
    const int64_t q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    return int((p < 0) != (c < 0) ? -q : q);
}

// TFont --------------------------------------------------------------------------------------

TFont::TFont(QObject* parent) : TPersistent(parent) {}

void TFont::Assign(const QObject* source) {
    auto* f = qobject_cast<const TFont*>(source);
    if (!f) return TPersistent::Assign(source);
    Name = f->Name;
    // Scales the height to this font's own resolution, which stays: -11 at 96 becomes -22 at 192,
    // the same size in points.
    Height = MulDiv(f->Height, PixelsPerInch, f->PixelsPerInch);
    Charset = f->Charset;
    Color = f->Color;
    Pitch = f->Pitch;
    Style = f->Style;
    Orientation = f->Orientation;
}

int TFont::Size() const { return -MulDiv(Height, 72, PixelsPerInch); }

// 8 points at 96 pixels an inch give -11, which Size reads back as 8. Negative points give a
// positive cell height.
void TFont::SetSize(int points) { Height = -MulDiv(points, PixelsPerInch, 72); }

QFont TFont::toQFont() const {
    QFont f(Name);
    // A negative height is the character height (the em); a positive one the cell, which
    // holds the leading too: the em is the cell scaled by the family's em-to-cell ratio.
    int pixels = Height < 0 ? -Height : Height;
    // A height of 0 means 8 points, 11 pixels at 96 an inch.
    if (pixels == 0) pixels = MulDiv(8, PixelsPerInch, 72);
    if (Height > 0) {
        QFont probe(Name);
        probe.setPixelSize(100);
        const int cell = QFontMetrics(probe).height();
        // If the 100-pixel probe has a cell of 120, a height of 24 gives an em of 20. The result
        // is at least 1, as Qt needs a positive pixel size.
        if (cell > 0) pixels = std::max(1, int(std::lround(Height * 100.0 / cell)));
    }
    f.setPixelSize(pixels);
    f.setBold(Style & (1u << fsBold));
    f.setItalic(Style & (1u << fsItalic));
    f.setUnderline(Style & (1u << fsUnderline));
    f.setStrikeOut(Style & (1u << fsStrikeOut));
    if (Pitch == fpFixed) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::Monospace);
    }
    return f;
}

// TPen, TBrush -------------------------------------------------------------------------------

TPen::TPen(QObject* parent) : TPersistent(parent) {}

void TPen::Assign(const QObject* source) {
    auto* p = qobject_cast<const TPen*>(source);
    if (!p) return TPersistent::Assign(source);
    Color = p->Color;
    Mode = p->Mode;
    Style = p->Style;
    Width = p->Width;
}

TBrush::TBrush(QObject* parent) : TPersistent(parent) {}

void TBrush::Assign(const QObject* source) {
    auto* b = qobject_cast<const TBrush*>(source);
    if (!b) return TPersistent::Assign(source);
    Color = b->Color;
    Style = b->Style;
    bitmap_ = b->bitmap_;
}

TBitmap* TBrush::Bitmap() const { return bitmap_; }

// Held through a QPointer, so Bitmap() gives null once the bitmap is destroyed.
void TBrush::SetBitmap(TBitmap* bitmap) { bitmap_ = bitmap; }
