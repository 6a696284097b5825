#pragma once
// Colours as the class library stores them: 0x00BBGGRR, with the system colours (0x80 in the
// high byte, the index of the system colour in the low byte) and the two marks clNone and
// clDefault. They stay in that form everywhere and become QColor only when painted.
#include <QColor>
#include <cstdint>

using TColor = int32_t;

namespace tc {
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0x0000FF, clLime = 0x00FF00,
                 clBlue = 0xFF0000, clYellow = 0x00FFFF, clGray = 0x808080, clSilver = 0xC0C0C0;
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;
constexpr TColor clSystemColor = int32_t(0x80000000);
constexpr TColor clWindowText = clSystemColor | 8, clWindow = clSystemColor | 5,
                 clBtnFace = clSystemColor | 15, clHighlight = clSystemColor | 13;
}  // namespace tc

// The RGB value of a colour (0x00BBGGRR): system colours by the standard desktop scheme, a
// palette-relative mark dropped, clNone as white and clDefault as black.
uint32_t ColorToRGB(TColor color);
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor& color);
// The nearest of black and white, as a one-bit surface shows a colour.
TColor MonochromeColor(TColor color);
