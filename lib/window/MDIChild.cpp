/*
 * Supplies a window's datasets with handlers that apply each post or delete at once and send
 * errors to the window's dictionary. BindDataSetHandlers connects them, and the four error
 * handlers meet in reportError before they abort the operation.
 */
#include "lib/window/MDIChild.h"

#include "lib/db/DataSetHelpers.h"
#include "lib/grid/RecordRefresh.h"

TMDIChild::TMDIChild(QWidget* owner)
    : TMDIChildBase(owner), ErrorDB(new TErrorDB(this)), Placement(new TPlacemant_DB(this)) {
    Placement->setObjectName(QStringLiteral("Placement"));
    ErrorDB->Err_TableName = QStringLiteral("Err_Nat");
    ErrorDB->Class_FieldName = QStringLiteral("ClassName_Err");
    ErrorDB->Message_FieldName = QStringLiteral("Message_Err");
    ErrorDB->MessageNative_FieldName = QStringLiteral("Message_Native");
    ErrorDB->ID_FieldName = QStringLiteral("ErrID");
}

void TMDIChild::MyAfterPost(DataSet& dataSet) {
    // The apply must come first; a refresh before it would read the row without the change.
    ApplyDataSetUpdates(dataSet, 1);
    RefreshCurrentRecord(dataSet);
}

void TMDIChild::MyAfterDelete(DataSet& dataSet) { ApplyDataSetUpdates(dataSet, 2); }

// SetError must run first, as it fills the record that ShowErrorForm displays. Without a
// connection SetError shows the message itself and ShowErrorForm returns at once, so the error
// still appears once.
void TMDIChild::reportError(const std::exception& error) {
    ErrorDB->SetError(ExceptionClassName(error), ExceptionMessage(error));
    ErrorDB->ShowErrorForm();
}

DataAction TMDIChild::PostError(DataSet&, const std::exception& error) {
    reportError(error);
    return DataAction::Abort;
}

DataAction TMDIChild::EditError(DataSet&, const std::exception& error) {
    reportError(error);
    return DataAction::Abort;
}

DataAction TMDIChild::DeleteError(DataSet&, const std::exception& error) {
    reportError(error);
    return DataAction::Abort;
}

ReconcileAction TMDIChild::cdsCalendar_ZrpReconcileError(TSQLClientDataSet&, const DbError& error, UpdateKind) {
    reportError(error);
    return ReconcileAction::Abort;
}

// Assignment replaces what these slots held, so a window with its own AfterPost must set it after
// this call. The lambdas capture the window, which must outlive the dataset's use of them.
void TMDIChild::BindDataSetHandlers(TSQLClientDataSet& dataSet) {
    dataSet.AfterPost = [this](DataSet& d) { MyAfterPost(d); };
    dataSet.AfterDelete = [this](DataSet& d) { MyAfterDelete(d); };
    dataSet.OnPostError = [this](DataSet& d, const std::exception& e) { return PostError(d, e); };
    dataSet.OnEditError = [this](DataSet& d, const std::exception& e) { return EditError(d, e); };
    dataSet.OnDeleteError = [this](DataSet& d, const std::exception& e) { return DeleteError(d, e); };
    dataSet.OnReconcileError = [this](TSQLClientDataSet& d, const DbError& e, UpdateKind k) {
        return cdsCalendar_ZrpReconcileError(d, e, k);
    };
}
