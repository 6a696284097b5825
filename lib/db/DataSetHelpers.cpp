#include "lib/db/DataSetHelpers.h"

#include "platform/base/Abort.h"
#include "lib/VMess.h"
#include "platform/data/TSQLClientDataSet.h"

void PostOrCancelDataSet(DataSet& dataSet, Field& field) {
    if (dataSet.State() == DataSetState::Insert && field.IsNull()) dataSet.Cancel();
    if (dataSet.State() == DataSetState::Edit || dataSet.State() == DataSetState::Insert)
        dataSet.Post();
}

void ApplyUpdatesOrAbort(DataSet& dataSet) {
    auto* client = dynamic_cast<TSQLClientDataSet*>(&dataSet);
    if (!client) {
        ShowError(QStringLiteral("Это не TSimpleDataSet"));
        return;
    }
    int errors = 0;
    try {
        errors = client->ApplyUpdates(0);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Nothing was written; the changes stay cached for the next apply.
        ShowError(QString::fromUtf8(e.what()));
        Abort();
    }
    if (errors == 0) return;
    if (!client->OnReconcileError && client->LastApplyError())
        ShowError(client->LastApplyError()->message());
    client->ResumeFailedEdit();
    Abort();
}

void ApplyDataSetUpdates(DataSet& dataSet, int /*kind*/) { ApplyUpdatesOrAbort(dataSet); }
