/*
 * Resolves stored colours to plain 0x00BBGGRR values and carries them to and from QColor.
 * ColorToRGB does the resolving, and both the QColor conversion and the black-or-white choice go
 * through it, so marks and system colours need no handling there. QColorToColor drops alpha and
 * yields a plain value, so a system colour does not survive a round trip.
 */
#include "platform/canvas/Colors.h"

namespace {

// The system colours of the standard desktop scheme, by index (0x00BBGGRR).
constexpr uint32_t kSystemColors[] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,  // 0-7
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,  // 8-15
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x544E43, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,  // 16-23
    0xE1FFFF, 0xB5B5B5, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,            // 24-30
};

}  // namespace

uint32_t ColorToRGB(TColor color) {
    if (color == tc::clNone) return 0xFFFFFF;
    if (color == tc::clDefault) return 0x000000;
    // The system mark is the sign bit: clBtnFace has index 15 and gives 0xF0F0F0. An index past 30
    // gives black.
    if (color < 0) {
        const uint32_t index = uint32_t(color) & 0xFF;
        return index < std::size(kSystemColors) ? kSystemColors[index] : 0x000000;
    }
    return uint32_t(color) & 0xFFFFFF;
}

QColor ColorToQColor(TColor color) {
    const uint32_t rgb = ColorToRGB(color);
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

TColor QColorToColor(const QColor& color) {
    return TColor(uint32_t(color.red()) | (uint32_t(color.green()) << 8) | (uint32_t(color.blue()) << 16));
}

TColor MonochromeColor(TColor color) {
    const uint32_t rgb = ColorToRGB(color);
    const uint32_t sum = (rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF);
    // Compares the channels' mean with 127.5 in whole numbers: 0x808080 gives 768 > 765, so white;
    // 0x7F7F7F gives 762, so black.
    return sum * 2 > 3 * 255 ? tc::clWhite : tc::clBlack;
}
