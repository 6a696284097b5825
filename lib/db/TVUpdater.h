#pragma once
// The record writer: writes a dataset's current record into one table by statements built
// from two lists of column names (keys, other fields). Used where the dataset cannot write
// back by itself (a joined or computed query, a blob of another database, rows in memory).
// The row to change is found by the key columns' values from before the edit, and an update or
// delete also checks the values from before the edit of every column it writes: a row that
// another user changed or deleted since it was read is refused, never overwritten. A written
// record counts as stored in its dataset (DataSet::MarkWritten), so that its next edit is
// checked against what was written.
#include "lib/db/DbErrorReporter.h"
#include "platform/data/UpdateStatements.h"
#include "platform/data/DataSet.h"
#include "platform/data/SqlQuery.h"

#include <QObject>
#include <QStringList>

class SqlConnection;

class TVUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(QStringList KeyFieldNames READ KeyFieldNames WRITE SetKeyFieldNames)
    Q_PROPERTY(QStringList FieldNames READ FieldNames WRITE SetFieldNames)
    Q_PROPERTY(bool MultiInsert READ MultiInsert WRITE SetMultiInsert)

public:
    explicit TVUpdater(QObject* owner = nullptr);

    DbErrorReporter* ErrorDB = nullptr;  // without it errors go to the error box as text
    DataSet* DataSetRef = nullptr;       // the dataset whose current record is written
    SqlConnection* DBConnection = nullptr;
    // A key field that takes "maximum plus one" just before each insert (empty: none): the
    // insert is tried again with a fresh maximum when another workstation took the key
    // meanwhile (NewId.h), and the record keeps the key it was written with.
    QString NewIdField;

    QString TableName() const { return tableName_; }
    void SetTableName(const QString& name) { tableName_ = name; }
    QStringList KeyFieldNames() const { return keyFieldNames_; }
    void SetKeyFieldNames(const QStringList& names) { keyFieldNames_ = names; }
    QStringList FieldNames() const { return fieldNames_; }
    void SetFieldNames(const QStringList& names) { fieldNames_ = names; }
    bool MultiInsert() const { return multiInsert_; }
    void SetMultiInsert(bool on) { multiInsert_ = on; }

    void PostRecord();  // insert when IsNewRecord, update otherwise
    void InsertRecord();
    void UpdateRecord();
    void DeleteRecord();
    bool IsNewRecord();

    // The last generated statements, as lines.
    const QStringList& InsertSQL() const { return insertSql_; }
    const QStringList& UpdateSQL() const { return updateSql_; }
    const QStringList& DeleteSQL() const { return deleteSql_; }

    // Statement builders (also used by the writers above).
    QStringList BuildInsert() const;
    QStringList BuildUpdate() const;
    QStringList BuildDelete() const;
    QStringList BuildCount() const;

private:
    bool checkDataSet() const;
    std::vector<ColumnValue> columns(const QStringList& names) const;
    QStringList fieldsBesideKeys() const;
    std::vector<ColumnValue> oldValues(const QStringList& names) const;
    QString keyCondition() const;
    QString rowCondition() const;
    void fillParams();
    [[noreturn]] void report(const std::exception& e);
    // Runs a statement; `mustAffect`: no row affected is a refused write. An error is
    // reported and ends in the silent abort.
    void run(const QStringList& statement, bool mustAffect);
    // Runs a statement; throws the error.
    void exec(const QStringList& statement, bool mustAffect);
    void insertWithNewId();

    QString tableName_;
    QStringList keyFieldNames_;
    QStringList fieldNames_;
    bool multiInsert_ = false;
    SqlQuery query_;
    QStringList insertSql_, updateSql_, deleteSql_;
};
