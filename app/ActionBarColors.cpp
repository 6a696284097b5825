/*
 * Builds the Qt style sheet of a bar from one of three fixed colour maps and remembers on the bar
 * which map it got. A menu style number picks the map, ApplyColorMap sets the sheet and stores the
 * map's address in a dynamic property, and ColorMapOf reads that address back. The address is
 * stored without a copy, so a map given to ApplyColorMap must outlive its use by the bar; the
 * three maps here are function statics and do.
 */
#include "app/ActionBarColors.h"

#include <QWidget>

namespace {
const char kMapProperty[] = "dedarColorMap";

// HexRgb leaves out alpha: QColor(0x31, 0x6A, 0xC5) becomes "#316ac5".
QString Css(const QColor& c) { return c.name(QColor::HexRgb); }
}  // namespace

QString TActionBarColorMap::StyleSheet() const {
    // One arg() call fills all markers by position, so %5 is FrameColor wherever it repeats. Plain
    // menu entries carry a transparent border of the same width as the highlighted one, which
    // keeps the text from shifting under the mouse.
    return QStringLiteral(
               "QMenuBar, QToolBar, QMenu { background: %1; color: %2; }"
               "QMenu { border: 1px solid %5; }"
               "QMenu::item { padding: 3px 24px 3px 24px; border: 1px solid transparent; }"
               "QMenuBar::item:selected, QMenu::item:selected, QToolButton:hover"
               " { background: %3; color: %4; border: 1px solid %5; }"
               "QMenuBar::item:disabled, QMenu::item:disabled, QToolButton:disabled { color: %6; }"
               "QMenu::item:disabled:selected { background: %1; color: %6; border: 1px solid transparent; }")
        .arg(Css(Color), Css(FontColor), Css(SelectedColor), Css(SelectedFontColor), Css(FrameColor),
             Css(DisabledFontColor));
}

const TActionBarColorMap& XPColorMap() {
    static const TActionBarColorMap map{QStringLiteral("XPColorMap"), QColor(0xF7, 0xF6, 0xF3), Qt::black,
                                        QColor(0xC1, 0xD2, 0xEE), Qt::black, QColor(0x31, 0x6A, 0xC5),
                                        QColor(0xA0, 0xA0, 0xA0)};
    return map;
}

const TActionBarColorMap& StandardColorMap() {
    static const TActionBarColorMap map{QStringLiteral("StandardColorMap"), QColor(0xD4, 0xD0, 0xC8), Qt::black,
                                        QColor(0x0A, 0x24, 0x6A), Qt::white, QColor(0x80, 0x80, 0x80),
                                        QColor(0x80, 0x80, 0x80)};
    return map;
}

const TActionBarColorMap& TwilightColorMap() {
    static const TActionBarColorMap map{QStringLiteral("TwilightColorMap"), Qt::black, Qt::white,
                                        QColor(0x31, 0x31, 0x31), QColor(0xFF, 0xCC, 0x00), QColor(0x80, 0x80, 0x80),
                                        QColor(0x70, 0x70, 0x70)};
    return map;
}

const TActionBarColorMap* ColorMapOfMenuType(int typeMenu) {
    switch (typeMenu) {
        case 0: return &XPColorMap();
        case 1: return &StandardColorMap();
        case 2: return &TwilightColorMap();
        default: return nullptr;
    }
}

void ApplyColorMap(QWidget& bar, const TActionBarColorMap& map) {
    bar.setStyleSheet(map.StyleSheet());
    // The pointer goes in as const void*, and ColorMapOf must ask for exactly that type to get it
    // back.
    bar.setProperty(kMapProperty, QVariant::fromValue(static_cast<const void*>(&map)));
}

const TActionBarColorMap* ColorMapOf(const QWidget& bar) {
    return static_cast<const TActionBarColorMap*>(bar.property(kMapProperty).value<const void*>());
}
