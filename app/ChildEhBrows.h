#pragma once
// The base of every window that browses one table or query in a grid: the child window base
// with the grid `deBrows` (the program's standard grid settings and the grid pop-up menu), the
// SQL rebuilder of its sorting and filtering and the keeper of its layout, which the first
// OpenData restores. Descendants set the grid's dataset and open it in their OpenData, after
// this one.
//
// Books that double as choosers show the bottom panel `paTool` ("Выбрать", "Отмена"): the
// grid searches as the user types and cannot be edited, the window runs modally, a double
// click chooses, and the caller copies the choice only on OK:
//
//   auto* w = TMDIChild::CreateManiWin<TfmShops>(owner, true);
//   if (w->RunChooser([&] { info.id = w->itShops.FieldByName("ID").AsInteger(); })) ...
#include "lib/window/MDIChild.h"
#include "platform/grid/DBGridEh.h"

#include <QAction>
#include <functional>
#include <initializer_list>

class TOrderSQLDataSet;
class TSaveDBGridEh;
class QCloseEvent;
class QPushButton;

class TfmChildEhBrows : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmChildEhBrows(QWidget* owner = nullptr);

    DBGridEh* deBrows;
    TOrderSQLDataSet* OrderSQLDataSet;
    TSaveDBGridEh* SaveDBGridEh1;
    QWidget* paTool;  // the chooser's panel, hidden until the window runs as a chooser
    QPushButton* btOk;
    QPushButton* btCancel;
    QAction* acOk;      // "Выбрать", Alt+Enter
    QAction* acCancel;  // "Отмена", Shift+Esc

    // Restores the saved grid layout the first time, after the base.
    void OpenData() override;

    // Runs the window modally as a chooser; the result is mrOk or mrCancel.
    int ShowChooser();
    // As ShowChooser; on OK calls copyBack (the window's rows are still there) and returns true.
    bool RunChooser(const std::function<void()>& copyBack);

    // Cell and footer painters of the base grid, for descendants' other grids as well.
    void deBrowsDrawColumnCell(DBGridEh& grid, struct GridCellDraw& cell);
    void deBrowsDrawFooterCell(DBGridEh& grid, struct GridFooterDraw& cell);
    // A hook for descendants; empty.
    virtual void deBrowsGetCellParams(DBGridEh&, struct GridCellDraw&) {}

    // The program's standard grid settings (also for descendants' other grids).
    static void ApplyStandardGridSettings(DBGridEh& grid);

protected:
    void FormClose() override { TMDIChild::FormClose(); }
    // The close of a window that edits its rows: when its pending edits were not all saved
    // (`posted` false) the window stays open with them, so nothing typed is lost; else the
    // layouts of its other grids and of deBrows are kept and the window closes.
    void closeAfterPosting(QCloseEvent* event, bool posted, std::initializer_list<TSaveDBGridEh*> otherGrids = {});
    // Puts `holder` (a splitter, pages) where deBrows stands in the window; the caller then
    // moves deBrows into it.
    void ReplaceGridWith(QWidget* holder);
};
