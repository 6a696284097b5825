/*
 * Keeps the rows that two databases hold in step and ties that work to a dataset's save events. A
 * post or delete first goes through the window's own handler, then the reference data is
 * refreshed, and then CopyRow reads the row by key from the source database and repeats its state
 * in the target. That order matters, because the copy is taken from what the database holds and
 * not from the dataset. When both connections lead to one database, copying does nothing.
 */
#include "app/CatalogueBook.h"

#include "lib/VMess.h"
#include "lib/window/MDIChild.h"
#include "model/db/TdmDedar.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// A database path as one file: an embedded path made absolute, a server path as it is.
QString DatabaseIdentity(const SqlConnection& c) {
    const QString path = c.params().database;
    // A colon alone does not mark a server path, since a drive letter has one too. A path such as
    // srv:/data/a.fdb that is no local file is kept as it is; C:/data/a.fdb, when it exists, goes
    // on to be made absolute.
    if (path.contains(u':') && !QFileInfo(path).exists()) return path;
    return QFileInfo(path).absoluteFilePath();
}

// The key of the current row (its value as read when the row is being deleted).
QVariant CurrentKey(DataSet& d, const QString& keyField) {
    Field* key = d.FindField(keyField);
    return key ? key->Value() : QVariant();
}

}  // namespace

bool CatalogueIsMain() {
    SqlConnection* main = DedarMainConnection();
    SqlConnection* catalogue = DedarCatalogueConnection();
    // A connection that is absent counts as one database too, so no copy is tried without both
    // ends.
    if (!main || !catalogue || main == catalogue) return true;
    return DatabaseIdentity(*main) == DatabaseIdentity(*catalogue);
}

namespace {

// Makes `to`'s copy of the row with this key what `from` holds: written when `from` has the
// row, deleted when it has not. A failure is shown and not passed on: the caller's own save
// stands.
void CopyRow(SqlConnection* from, SqlConnection* to, const MainCopy& copy, const QVariant& key) {
    // A null key names no row; CurrentKey gives one when the dataset lacks the key field.
    if (CatalogueIsMain() || key.isNull()) return;
    try {
        SqlQuery source(from);
        source.SetSQL(QStringLiteral("select * from %1 where %2=:KEY").arg(copy.table, copy.keyField));
        source.ParamByName(QStringLiteral("KEY")).SetValue(key);
        source.Open();
        SqlQuery target(to);
        if (source.IsEmpty()) {
            target.SetSQL(QStringLiteral("delete from %1 where %2=:KEY").arg(copy.table, copy.keyField));
            target.ParamByName(QStringLiteral("KEY")).SetValue(key);
        } else {
            // For the columns ID and NAME with key ID this gives (ID,NAME) values (:C0,:C1)
            // matching (ID), which updates the row with that ID or inserts it. The columns come
            // from the source's select *, so the target table needs every one of them.
            QStringList columns, markers;
            for (int i = 0; i < source.FieldCount(); ++i) {
                columns << source.FieldAt(i).FieldName();
                markers << QStringLiteral(":C%1").arg(i);
            }
            target.SetSQL(QStringLiteral("update or insert into %1 (%2) values (%3) matching (%4)")
                              .arg(copy.table, columns.join(u','), markers.join(u','), copy.keyField));
            for (int i = 0; i < source.FieldCount(); ++i)
                target.ParamByName(QStringLiteral("C%1").arg(i)).SetValue(source.FieldAt(i).Value());
        }
        source.Close();
        // The write has its own transaction, and a statement that throws never reaches the commit.
        SqlTransaction transaction(*to);
        target.ExecSQL();
        transaction.commit();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("Копия строки %1 не обновлена: %2").arg(copy.table, QString::fromUtf8(e.what())));
    }
}

}  // namespace

void CopyRowToMain(const MainCopy& copy, const QVariant& key) {
    CopyRow(DedarCatalogueConnection(), DedarMainConnection(), copy, key);
}

void CopyCustomerToCatalogue(int kodF) {
    CopyRow(DedarMainConnection(), DedarCatalogueConnection(), {QStringLiteral("FIRMS"), QStringLiteral("KODF")}, kodF);
}

void RefreshRefData() {
    if (TdmDedar* ref = FindDmDedar()) ref->Refresh();
}

void BindCatalogueHandlers(TMDIChild& window, TSQLClientDataSet& dataSet, const std::optional<MainCopy>& copy) {
    window.BindDataSetHandlers(dataSet);
    // Both delete handlers share this holder, which outlives the function through their captures.
    // The key has to be taken before the delete, because afterwards the current row is another one
    // or none.
    auto deletedKey = std::make_shared<QVariant>();
    dataSet.BeforeDelete = [copy, deletedKey](DataSet& d) {
        if (copy) *deletedKey = CurrentKey(d, copy->keyField);
    };
    dataSet.AfterPost = [&window, copy](DataSet& d) {
        // Taken before the window's handler runs, so the copy does not depend on which row that
        // leaves current.
        const QVariant key = copy ? CurrentKey(d, copy->keyField) : QVariant();
        window.MyAfterPost(d);
        RefreshRefData();
        if (copy) CopyRowToMain(*copy, key);
    };
    dataSet.AfterDelete = [&window, copy, deletedKey](DataSet& d) {
        window.MyAfterDelete(d);
        RefreshRefData();
        if (copy) CopyRowToMain(*copy, *deletedKey);
    };
}

QString IntegerIdList(const QString& ids) {
    QStringList out;
    for (const QString& part : ids.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        // Parts that are not integers are dropped and the rest written anew: "3, x,,12" gives
        // "3,12", and "007" gives "7".
        if (ok) out << QString::number(id);
    }
    // An IN list may not be empty in SQL, hence the -1.
    return out.isEmpty() ? QStringLiteral("-1") : out.join(u',');
}
