/*
 * Converts colours to settings text and back through one table of names, searched from the top in
 * both directions. A colour without a name is written in hexadecimal, which StringToColor reads
 * back to the same value.
 */
#include "lib/ColorText.h"

#include "platform/base/LibErrors.h"

#include <array>

namespace {

struct NamedColor {
    const char* name;
    TColor color;
};

constexpr TColor kSystem = TColor(0xFF000000);  // system colours: this bit and the index

// The size must equal the number of entries: a spare one would have a null name, and blank text
// would then match it and read as colour 0. Index 25 has no name, so that system colour is written
// as "$FF000019".
constexpr std::array<NamedColor, 52> kNames{{
    {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    {"clScrollBar", kSystem | 0}, {"clBackground", kSystem | 1}, {"clActiveCaption", kSystem | 2},
    {"clInactiveCaption", kSystem | 3}, {"clMenu", kSystem | 4}, {"clWindow", kSystem | 5},
    {"clWindowFrame", kSystem | 6}, {"clMenuText", kSystem | 7}, {"clWindowText", kSystem | 8},
    {"clCaptionText", kSystem | 9}, {"clActiveBorder", kSystem | 10}, {"clInactiveBorder", kSystem | 11},
    {"clAppWorkSpace", kSystem | 12}, {"clHighlight", kSystem | 13}, {"clHighlightText", kSystem | 14},
    {"clBtnFace", kSystem | 15}, {"clBtnShadow", kSystem | 16}, {"clGrayText", kSystem | 17},
    {"clBtnText", kSystem | 18}, {"clInactiveCaptionText", kSystem | 19}, {"clBtnHighlight", kSystem | 20},
    {"cl3DDkShadow", kSystem | 21}, {"cl3DLight", kSystem | 22}, {"clInfoText", kSystem | 23},
    {"clInfoBk", kSystem | 24}, {"clHotLight", kSystem | 26}, {"clGradientActiveCaption", kSystem | 27},
    {"clGradientInactiveCaption", kSystem | 28}, {"clMenuHighlight", kSystem | 29}, {"clMenuBar", kSystem | 30},
    {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000},
}};

}  // namespace

QString ColorToString(TColor color) {
    for (const NamedColor& n : kNames)
        if (n.color == color) return QLatin1String(n.name);
    // Padding to eight digits keeps the leading zeros: 0xABCDEF gives "$00ABCDEF".
    return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

TColor StringToColor(const QString& text) {
    const QString t = text.trimmed();
    for (const NamedColor& n : kNames)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) return n.color;
    bool ok = false;
    qint64 value = t.startsWith(u'$') ? qint64(t.mid(1).toUInt(&ok, 16)) : t.toLongLong(&ok);
    // The length is checked apart from the value, because "$0000000FF" fits 32 bits yet has nine
    // digits.
    if (t.startsWith(u'$') && t.size() > 9) ok = false;  // at most eight digits
    // Decimal text may give the 32 bits signed or unsigned: "-16777201" and "4278190095" both
    // become 0xFF00000F, which is clBtnFace. Reading into 64 bits lets both pass and numbers
    // beyond either range be refused.
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return TColor(quint32(value));
}
