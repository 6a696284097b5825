#pragma once
// The colour maps of the action bars (the main menu and the tool bars): the menu styles
// "Windows XP", "Стандартный" and "Двух-цветный" of the desktop settings. A map colours the
// bar, its menus and the highlighted entry.
#include <QColor>
#include <QString>

class QWidget;

struct TActionBarColorMap {
    QString Name;
    QColor Color;           // bar and menu background
    QColor FontColor;       // entry texts
    QColor SelectedColor;   // highlighted entry
    QColor SelectedFontColor;
    QColor FrameColor;      // frame of menus and the highlighted entry
    QColor DisabledFontColor;  // entries that cannot be chosen now: dimmed, not highlighted

    // The style sheet that gives a bar (and the menus it opens) these colours.
    QString StyleSheet() const;
};

const TActionBarColorMap& XPColorMap();
const TActionBarColorMap& StandardColorMap();
const TActionBarColorMap& TwilightColorMap();
// The map of a menu style (TypeMenu 0, 1, 2); null for any other value.
const TActionBarColorMap* ColorMapOfMenuType(int typeMenu);

// Gives one bar the map and remembers it on the bar.
void ApplyColorMap(QWidget& bar, const TActionBarColorMap& map);
// The map a bar was given last; null when none.
const TActionBarColorMap* ColorMapOf(const QWidget& bar);
