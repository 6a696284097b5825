#pragma once
// The client dataset: the rows of a query cached in memory with a change log, written back by
// ApplyUpdates through generated statements in one transaction. Each dataset names its
// table, key fields and updatable fields; other columns (joined, computed) are never
// written. Rows are found for update and delete by their key and the original values of the
// fields that changed, so a row that another user changed or deleted since it was read is
// refused and nothing is overwritten.
#include "platform/data/DbError.h"
#include "platform/data/SqlDataSet.h"

#include <optional>

enum class ReconcileAction { Abort, Skip };

class TSQLClientDataSet : public SqlDataSet {
public:
    using ReconcileEvent = std::function<ReconcileAction(TSQLClientDataSet&, const DbError&, UpdateKind)>;

    explicit TSQLClientDataSet(SqlConnection* connection = nullptr, QString name = {});

    // Keeps the connection; a null connection changes nothing.
    void SetConnection(SqlConnection* connection);
    QString CommandText() const { return SqlText(); }
    void SetCommandText(const QString& sql) { SetSqlText(sql); }

    QString TableName;
    QStringList KeyFields;        // find the row; written too, so a key can be changed
    QStringList UpdatableFields;  // written besides the keys
    // A key field that takes "maximum plus one" just before each insert (empty: none).
    QString NewIdField;
    // With NewIdField: the maximum is taken among the rows that hold the new row's value of
    // this field, or of each of several fields separated by ";" (empty: over the whole table).
    QString NewIdScope;

    // Called for each refused change; without a handler the apply stops at the first one.
    ReconcileEvent OnReconcileError;
    // Rows that may be read only: inserting, editing and deleting are refused.
    bool ReadOnly = false;
    bool CanModify() const override { return !ReadOnly; }

    // Writes the change log in one transaction. Returns the number of refused changes; when
    // there are more than maxErrors (-1: no limit) nothing is written and the log is kept.
    // Throws DbError when the apply itself fails (the connection is lost, say).
    int ApplyUpdates(int maxErrors);
    // Drops every pending change: the rows return to their values as last applied.
    void CancelUpdates();
    int ChangeCount() const { return int(log_.size()); }
    // The first refused change of the last apply, if any.
    const std::optional<DbError>& LastApplyError() const { return lastError_; }
    // Puts the row of the first refused change back into edit (or insert) with the user's
    // values and out of the log, so it can be corrected and posted again, or cancelled.
    // A refused delete brings its row back. Returns false when nothing was refused.
    bool ResumeFailedEdit();
    // After an apply that a lost connection stopped before its commit (nothing was written):
    // puts the current row's change back into edit (or insert) with the user's values, as
    // ResumeFailedEdit does, so it can be saved again or cancelled. False when the current row
    // has no change, or one whose earlier apply may have been stored (it stays as it is).
    bool ResumeCurrentEdit();

protected:
    bool KeepsChangeLog() const override { return true; }
    bool HasPendingChanges() const override { return !log_.empty(); }
    QStringList RefreshKeyFields() const override { return KeyFields; }
    void RowPosted(Row* row, UpdateKind kind) override;
    void RowDeleted(Row* row) override;
    void RowWritten(Row* row) override;
    void RowsDropped() override;

private:
    struct LogEntry {
        UpdateKind kind;
        Row* row;
        bool unknown = false;  // sent in an apply whose commit answer was lost
    };
    // The table's columns as fields: the keys, and the other updatable fields.
    struct Columns {
        std::vector<Field*> keys;
        std::vector<Field*> fields;
    };
    Columns columns() const;
    QString changeStatement(const Row& row, UpdateKind kind, const Columns& c, ::Params& params) const;
    bool alreadyStored(const LogEntry& entry, const Columns& c, PreparedStatements& statements) const;
    void applyEntry(const LogEntry& entry, const Columns& c, PreparedStatements& statements);
    bool isKey(const QString& name) const;
    void dropEntry(const Row* row);
    void resume(const LogEntry& entry);

    std::vector<LogEntry> log_;
    std::optional<DbError> lastError_;
    std::optional<LogEntry> failed_;
    // The refused change put back into edit and the place it held in the log, which it takes
    // again when posted: a corrected parent row still goes before its children.
    struct Resumed {
        Row* row;
        size_t at;
    };
    std::optional<Resumed> resumed_;
};

