#pragma once
// The base of every book, journal and editor window of the program: the window base of
// TMDIChildBase with the error dictionary `ErrorDB`, the shared dataset handlers and the
// window's placement kept in the settings store.
//
//   class TfmShops : public TMDIChild {
//       Q_OBJECT
//   public:
//       explicit TfmShops(QWidget* owner) : TMDIChild(owner) {
//           ErrorDB->SQLConnect = &connection;   // errors translated from the dictionary
//           BindDataSetHandlers(itShops);        // apply at once, errors to ErrorDB
//       }
//       void OpenData() override { TMDIChild::OpenData(); itShops.Open(); }
//       TSQLClientDataSet itShops;
//   };
//   TfmShops* w = TMDIChild::Create<TfmShops>(mainWindow);
#include "lib/MDIChildBase.h"
#include "lib/grid/TPlacemant_DB.h"
#include "lib/window/ErrorDB.h"
#include "platform/data/TSQLClientDataSet.h"

class TMDIChild : public TMDIChildBase {
    Q_OBJECT
public:
    explicit TMDIChild(QWidget* owner = nullptr);

    // The window's error dictionary: table Err_Nat, no connection until the window sets one.
    TErrorDB* ErrorDB;
    // Keeps the window's state, position and size in the settings store, in the section
    // "<class name>.Form": restored when the window shows, saved when it closes (a window
    // shown modally restores its size only and saves nothing).
    TPlacemant_DB* Placement;

    // Shared dataset handlers.
    // AfterPost: applies the change at once, then reads the saved row again (by its key; see
    // RefreshCurrentRecord).
    void MyAfterPost(DataSet& dataSet);
    // AfterDelete: applies the delete at once.
    void MyAfterDelete(DataSet& dataSet);
    // OnPostError, OnEditError, OnDeleteError: the error goes to ErrorDB (shown once), and the
    // operation is abandoned silently.
    DataAction PostError(DataSet& dataSet, const std::exception& error);
    DataAction EditError(DataSet& dataSet, const std::exception& error);
    DataAction DeleteError(DataSet& dataSet, const std::exception& error);
    // OnReconcileError: the refused change goes to ErrorDB and the apply stops there.
    ReconcileAction cdsCalendar_ZrpReconcileError(TSQLClientDataSet& dataSet, const DbError& error,
                                                  UpdateKind kind);
    // Binds all of the above to a client dataset.
    void BindDataSetHandlers(TSQLClientDataSet& dataSet);

protected:
    // A window of its own (a chooser shown modally) takes only the size: its class keeps the
    // place and state of its child window in the work area, which a chooser neither takes nor
    // overwrites.
    void RestorePlacement() override {
        if (NotChildWin()) Placement->RestoreSize();
        else Placement->RestorePlacement();
    }
    void SavePlacement() override {
        if (!NotChildWin()) Placement->SavePlacement();
    }

private:
    void reportError(const std::exception& error);
};
