/*
 * Adds a key condition to a dataset's own statement and reads the matching row again.
 * SqlSelectShape finds the column behind each key field and places the condition; the values go in
 * as parameters, not as SQL text. A dataset without key fields or rows takes a full refresh
 * instead.
 */
#include "lib/grid/RecordRefresh.h"

#include "lib/grid/SqlClauses.h"
#include "platform/data/DbError.h"
#include "platform/data/TSQLClientDataSet.h"

namespace {
const QString kKeyParam = QStringLiteral("RECORDKEY");
}  // namespace

void RefreshCurrentRecord(DataSet& dataSet) {
    auto* ds = dynamic_cast<TSQLClientDataSet*>(&dataSet);
    if (!ds || ds->KeyFields.isEmpty() || !ds->Active() || ds->IsEmpty()) {
        dataSet.Refresh();
        return;
    }
    const SqlSelectShape shape(CutOrderBy(ds->SqlText()));
    Params params = ds->Params();
    QStringList conditions;
    for (const QString& key : ds->KeyFields) {
        const Field& f = ds->FieldByName(key);
        const QString column = shape.columnExpression(f.FieldName(), f.Origin());
        // A comparison with NULL by "=" matches no row in SQL, so a null key part is asked for
        // with IS NULL and needs no parameter.
        if (f.IsNull()) {
            conditions << column + QStringLiteral(" IS NULL");
            continue;
        }
        // The list grows with each key, null or not, so names cannot repeat: after a null first
        // key the second is RECORDKEY2.
        const QString name = kKeyParam + QString::number(conditions.size() + 1);
        params.Add(name).value = f.Value();
        conditions << QStringLiteral("%1 = :%2").arg(column, name);
    }
    try {
        ds->RefreshRecord(shape.Compose(conditions.join(QStringLiteral(" AND ")), {}, {}), params);
    } catch (const DbError& e) {
        // A key the statement cannot be asked by (a computed one, say): every row again.
        if (e.kind() != DbError::Kind::Syntax) throw;
        ds->Refresh();
    }
}
