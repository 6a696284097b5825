#pragma once
// The customise dialog of a window's bars: pick a bar (a tool bar, a menu or a submenu), then
// add the chosen command to it, remove an entry, move one up or down or add a separator.
// Each change goes to the bar's layout at once; the bars are rebuilt when the dialog closes,
// and the window's layout file keeps them on exit.
#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;
class TActionBarLayout;
class TActionManager;

class TCustomizeBarsDlg : public QDialog {
    Q_OBJECT
public:
    // The menu bar's layout is `menuLayout`; the manager's other layouts are tool bars.
    TCustomizeBarsDlg(TActionManager* manager, const QString& menuLayout, QWidget* parent = nullptr);

    QComboBox* cbBars;
    QListWidget* lbItems;     // the entries of the chosen bar
    QListWidget* lbCommands;  // every command that can be placed
    QPushButton* btAdd;
    QPushButton* btRemove;
    QPushButton* btUp;
    QPushButton* btDown;
    QPushButton* btSeparator;

    TActionBarLayout* CurrentBar() const;

private:
    void fillItems(int select);
    void insert(const QString& item);
    void move(int delta);

    TActionManager* manager_;
    QList<TActionBarLayout*> bars_;
};
