#include "lib/db/DataSetHelpers.h"

#include "platform/base/Abort.h"
#include "lib/VMess.h"
#include "platform/data/DbError.h"
#include "platform/data/TSQLClientDataSet.h"

void PostOrCancelDataSet(DataSet& dataSet, Field& field) {
    if (dataSet.State() == DataSetState::Insert && field.IsNull()) dataSet.Cancel();
    if (dataSet.State() == DataSetState::Edit || dataSet.State() == DataSetState::Insert)
        dataSet.Post();
}

void ApplyUpdatesOrAbort(DataSet& dataSet, LinkLost linkLost) {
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
    } catch (const DbError& e) {
        // Nothing was written (or, after a lost commit answer, it is not known); the changes
        // stay cached for the next apply, which looks first at what is stored. A change the
        // lost connection stopped goes back into edit, so that "Сохранить запись" saves it.
        if (linkLost == LinkLost::Throw && e.linkLost()) throw;
        ShowError(QString::fromUtf8(e.what()));
        if (e.kind() == DbError::Kind::ConnectionLost) client->ResumeCurrentEdit();
        Abort();
    } catch (const std::exception& e) {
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
