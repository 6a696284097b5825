#pragma once
// Controls the period windows share: a tool row with the period edits, check boxes and
// buttons, and grids with the program's settings and the grid pop-up menu.
#include <QDate>
#include <functional>

class DBGridEh;
class DataSet;
class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QWidget;

// A row of controls added to the top of `window`'s vertical layout.
struct TPeriodToolRow {
    QWidget* panel;
    QHBoxLayout* row;

    explicit TPeriodToolRow(QWidget& window);
    // A label and a date edit ("От", "С"); `left` runs when the edit loses the focus.
    QDateEdit* Date(const char* name, const char* label, std::function<void()> left);
    // A check box; `toggled` runs on each change by the user or the program.
    QCheckBox* Check(const char* name, const char* text, std::function<void()> toggled = {});
    QPushButton* Button(const char* name, const char* text, std::function<void()> clicked);
    void Stretch();
};

// A grid over `rows` with the program's grid settings and pop-up menu.
DBGridEh* NewPeriodGrid(const char* name, DataSet* rows);

// The number of the row whose calculated fields are filled, from 1.
int RowNumber(const DataSet& rows);

// Shows or hides a part of a splitter; shown, it takes `share` per cent of the room when it
// had none.
void ShowSplitterPart(QSplitter& splitter, int index, bool on, int share);
