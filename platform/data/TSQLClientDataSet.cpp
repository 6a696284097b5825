#include "platform/data/TSQLClientDataSet.h"

#include "platform/data/NewId.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/UpdateStatements.h"

#include <QSqlQuery>
#include <algorithm>

namespace {
// Thrown inside the apply transaction to roll it back after refused changes.
struct ApplyRefused {};
}  // namespace

TSQLClientDataSet::TSQLClientDataSet(SqlConnection* connection, QString name)
    : SqlDataSet(std::move(name)) {
    SetConnectionPointer(connection);
}

void TSQLClientDataSet::SetConnection(SqlConnection* connection) {
    if (connection) SetConnectionPointer(connection);
}

bool TSQLClientDataSet::isKey(const QString& name) const {
    return KeyFields.contains(name, Qt::CaseInsensitive);
}

void TSQLClientDataSet::dropEntry(const Row* row) {
    log_.erase(std::remove_if(log_.begin(), log_.end(), [row](const LogEntry& e) { return e.row == row; }),
               log_.end());
}

void TSQLClientDataSet::RowPosted(Row* row, UpdateKind kind) {
    for (const LogEntry& e : log_)
        if (e.row == row) return;  // an insert or update already logged covers it
    if (resumed_ && resumed_->row == row) {
        log_.insert(log_.begin() + qsizetype(std::min(resumed_->at, log_.size())), {kind, row});
        resumed_.reset();
        return;
    }
    log_.push_back({kind, row});
}

void TSQLClientDataSet::RowDeleted(Row* row) {
    bool wasInserted = statusOf(*row) == RowStatus::Inserted;
    dropEntry(row);
    if (!wasInserted) log_.push_back({UpdateKind::Delete, row});
}

void TSQLClientDataSet::RowWritten(Row* row) {
    dropEntry(row);
    setStatus(*row, RowStatus::Unchanged);
}

void TSQLClientDataSet::RowsDropped() {
    log_.clear();
    failed_.reset();
    resumed_.reset();
}

void TSQLClientDataSet::applyEntry(const LogEntry& entry, PreparedStatements& statements) {
    Row& row = *entry.row;
    SqlConnection& connection = requireConnection();
    std::vector<ColumnValue> keys, fields, where;
    ::Params params;
    if (entry.kind == UpdateKind::Insert && !NewIdField.isEmpty()) {
        QVector<QVariant> values = valuesOf(row.current);
        values[FieldByName(NewIdField).Index()] = MaxPlusOne(connection, TableName, NewIdField);
        setCurrent(row, values);
    }
    auto current = [&](Field& f) {
        QVariant v = valueOf(row.current, f.Index());
        CheckTextFits(f, v);
        const bool isNull = v.isNull();
        params.Add(f.FieldName()).value = std::move(v);
        return ColumnValue{f.FieldName(), isNull};
    };
    auto original = [&](Field& f) {
        QVariant v = valueOf(row.original, f.Index());
        ColumnValue c{f.FieldName(), v.isNull(), OldValueCompareFor(f.DataType(), v)};
        params.Add(kOldValuePrefix + f.FieldName()).value = std::move(v);
        return c;
    };
    auto changed = [&](Field& f) { return valueOf(row.current, f.Index()) != valueOf(row.original, f.Index()); };

    QStringList statement;
    if (entry.kind == UpdateKind::Insert) {
        for (const QString& k : KeyFields) keys.push_back(current(FieldByName(k)));
        for (const QString& n : UpdatableFields)
            if (!isKey(n)) fields.push_back(current(FieldByName(n)));
        statement = InsertStatement(TableName, keys, fields);
    } else {
        for (const QString& k : KeyFields) {
            Field& f = FieldByName(k);
            where.push_back(original(f));
            if (entry.kind == UpdateKind::Modify && changed(f)) keys.push_back(current(f));
        }
        // An update checks what it writes; a delete checks the whole row. Blobs too: Firebird
        // compares them whole.
        for (const QString& n : UpdatableFields) {
            Field& f = FieldByName(n);
            if (isKey(n)) continue;
            if (entry.kind == UpdateKind::Delete) {
                where.push_back(original(f));
            } else if (changed(f)) {
                fields.push_back(current(f));
                where.push_back(original(f));
            }
        }
        if (entry.kind == UpdateKind::Delete) {
            statement = DeleteStatement(TableName, KeyConditionText(where));
        } else {
            if (keys.empty() && fields.empty()) return;  // nothing written changed
            statement = UpdateStatement(TableName, keys, fields, KeyConditionText(where));
        }
    }
    QSqlQuery& q = statements.run(statement.join(u'\n'), params, Name.isEmpty() ? TableName : Name);
    const int affected = q.numRowsAffected();
    if (entry.kind != UpdateKind::Insert && affected == 0)
        throw DbError(DbError::Kind::RowChanged, 0, RowChangedMessage(), Name.isEmpty() ? TableName : Name);
}

int TSQLClientDataSet::ApplyUpdates(int maxErrors) {
    checkActive();
    CheckBrowseMode();
    lastError_.reset();
    failed_.reset();
    if (log_.empty()) return 0;
    if (TableName.isEmpty() || KeyFields.isEmpty())
        fail(QStringLiteral("No table or key fields to apply the updates to"));
    SqlConnection& connection = requireConnection();

    int errors = 0;
    std::vector<const LogEntry*> done;
    auto attempt = [&] {
        PreparedStatements statements(connection);
        errors = 0;
        done.clear();
        lastError_.reset();
        failed_.reset();
        for (const LogEntry& entry : log_) {
            try {
                applyEntry(entry, statements);
                done.push_back(&entry);
            } catch (const DbError& e) {
                if (e.kind() == DbError::Kind::ConnectionLost) throw;
                if (entry.kind == UpdateKind::Insert && !NewIdField.isEmpty() &&
                    IsKeyCollision(e, TableName, NewIdField))
                    throw;  // try again with a fresh maximum
                ++errors;
                if (!lastError_) {
                    lastError_ = e;
                    failed_ = entry;
                }
                ReconcileAction action =
                    OnReconcileError ? OnReconcileError(*this, e, entry.kind) : ReconcileAction::Abort;
                if (action == ReconcileAction::Abort || (maxErrors >= 0 && errors > maxErrors))
                    throw ApplyRefused{};
            }
        }
        if (maxErrors >= 0 && errors > maxErrors) throw ApplyRefused{};
    };
    try {
        if (NewIdField.isEmpty()) {
            SqlTransaction transaction(connection);
            attempt();
            transaction.commit();
        } else {
            RetryOnKeyCollision(connection, TableName, NewIdField, attempt);
        }
    } catch (const ApplyRefused&) {
        notify(DataSetChange::Layout);
        return std::max(errors, 1);
    }
    // Committed: the applied changes become the originals and leave the log.
    for (const LogEntry* e : done) {
        acceptCurrent(*e->row);
        setStatus(*e->row, RowStatus::Unchanged);
    }
    std::vector<LogEntry> kept;
    for (const LogEntry& e : log_)
        if (std::find(done.begin(), done.end(), &e) == done.end()) kept.push_back(e);
    log_ = std::move(kept);
    notify(DataSetChange::Layout);
    return errors;
}

void TSQLClientDataSet::CancelUpdates() {
    checkActive();
    Cancel();
    auto& rs = rows();
    for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
        Row* row = it->row;
        if (it->kind == UpdateKind::Insert) {
            rs.erase(std::remove(rs.begin(), rs.end(), row), rs.end());
        } else {
            restoreOriginal(*row);
            setStatus(*row, RowStatus::Unchanged);
            if (it->kind == UpdateKind::Delete) rs.push_back(row);
        }
    }
    log_.clear();
    failed_.reset();
    resumed_.reset();
    setCursor(rs.empty() ? -1 : std::clamp(RecNo(), 0, int(rs.size()) - 1), false);
    notify(DataSetChange::Layout);
}

bool TSQLClientDataSet::ResumeFailedEdit() {
    if (!failed_ || !Active()) return false;
    LogEntry entry = *failed_;
    failed_.reset();
    auto at = std::find_if(log_.begin(), log_.end(), [&](const LogEntry& e) { return e.row == entry.row; });
    resumed_ = Resumed{entry.row, size_t(at - log_.begin())};
    dropEntry(entry.row);
    Row& row = *entry.row;
    switch (entry.kind) {
    case UpdateKind::Modify: {
        QVector<QVariant> typed = valuesOf(row.current);
        restoreOriginal(row);
        setStatus(row, RowStatus::Unchanged);
        resumeEdit(entry.row, typed, false);
        break;
    }
    case UpdateKind::Insert:
        setStatus(row, RowStatus::Unchanged);
        resumeEdit(entry.row, valuesOf(row.current), true);
        break;
    case UpdateKind::Delete:
        restoreOriginal(row);
        setStatus(row, RowStatus::Unchanged);
        rows().insert(rows().begin() + std::max(RecNo(), 0), entry.row);
        setCursor(std::max(RecNo(), 0), false);
        notify(DataSetChange::Layout);
        break;
    }
    return true;
}
