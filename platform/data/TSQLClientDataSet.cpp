/*
 * Keeps the edits of a dataset in a log and writes them to the database together in one
 * transaction. Posting or deleting rows leaves at most one log entry per row; ApplyUpdates turns
 * the entries into INSERT, UPDATE or DELETE statements in log order, and after the commit the
 * applied values become the new originals. If the apply is refused, the transaction is rolled back
 * and the log stays for another try. The log, the failed entry and the resumed entry point to
 * rows, so they are cleared together when the rows are dropped or the edits cancelled.
 */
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
    // A resumed row goes back to its old place in the log, because ApplyUpdates writes in log
    // order.
    if (resumed_ && resumed_->row == row) {
        log_.insert(log_.begin() + qsizetype(std::min(resumed_->at, log_.size())), {kind, row});
        resumed_.reset();
        return;
    }
    log_.push_back({kind, row});
}

// A row inserted since the last apply is unknown to the database, so its entry is dropped and no
// DELETE is logged. Another row loses its Modify entry, if it has one, and gets a Delete at the
// end of the log.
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

TSQLClientDataSet::Columns TSQLClientDataSet::columns() const {
    Columns c;
    // A key that is also listed in UpdatableFields goes into the key list only, or a statement
    // would name the column twice.
    for (const QString& k : KeyFields) c.keys.push_back(&FieldByName(k));
    for (const QString& n : UpdatableFields)
        if (!isKey(n)) c.fields.push_back(&FieldByName(n));
    return c;
}

// The statement of one change, with its parameters: the values written, and ("Whe_") the values
// the row must still hold. An update checks what it writes; a delete checks the whole row;
// blobs too, Firebird compares them whole.
QString TSQLClientDataSet::changeStatement(const Row& row, UpdateKind kind, const Columns& c, ::Params& params) const {
    auto current = [&](const Field& f) {
        QVariant v = valueOf(row.current, f.Index());
        CheckTextFits(f, v);
        const bool isNull = v.isNull();
        params.Add(f.FieldName()).value = std::move(v);
        return ColumnValue{f.FieldName(), isNull};
    };
    auto original = [&](const Field& f) {
        QVariant v = valueOf(row.original, f.Index());
        ColumnValue col{f.FieldName(), v.isNull(), OldValueCompareFor(f.DataType(), v)};
        params.Add(kOldValuePrefix + f.FieldName()).value = std::move(v);
        return col;
    };
    auto changed = [&](const Field& f) { return !store().sameValue(row.current, row.original, f.Index()); };

    std::vector<ColumnValue> keys, fields, where;
    if (kind == UpdateKind::Insert) {
        for (const Field* f : c.keys) keys.push_back(current(*f));
        for (const Field* f : c.fields) fields.push_back(current(*f));
        return InsertStatement(TableName, keys, fields).join(u'\n');
    }
    // The condition uses the old key values, so a row whose key itself was edited is still found.
    for (const Field* f : c.keys) {
        where.push_back(original(*f));
        if (kind == UpdateKind::Modify && changed(*f)) keys.push_back(current(*f));
    }
    for (const Field* f : c.fields) {
        if (kind == UpdateKind::Delete) {
            where.push_back(original(*f));
        } else if (changed(*f)) {
            // Only changed fields are written and checked: a NAME edited from A to B sets B and
            // requires A, while another user's change to a different field does not clash.
            fields.push_back(current(*f));
            where.push_back(original(*f));
        }
    }
    if (kind == UpdateKind::Delete) return DeleteStatement(TableName, KeyConditionText(where)).join(u'\n');
    if (keys.empty() && fields.empty()) return {};  // nothing written changed
    return UpdateStatement(TableName, keys, fields, KeyConditionText(where)).join(u'\n');
}

// After a commit whose answer was lost: whether the change is in the database already. An
// insert or update is when a row holds the values it wrote; a delete is when no row holds the
// values it removed (the whole row: its key alone may have gone to a row inserted since).
bool TSQLClientDataSet::alreadyStored(const LogEntry& entry, const Columns& c, PreparedStatements& statements) const {
    const Row& row = *entry.row;
    const bool deleted = entry.kind == UpdateKind::Delete;
    ::Params params;
    std::vector<ColumnValue> match;
    auto add = [&](const Field& f, const char* block) {
        QVariant v = valueOf(block, f.Index());
        match.push_back({f.FieldName(), v.isNull(), OldValueCompareFor(f.DataType(), v)});
        params.Add(kOldValuePrefix + f.FieldName()).value = std::move(v);
    };
    // An update that changed the key must be looked for under its new key.
    for (const Field* f : c.keys) add(*f, deleted ? row.original : row.current);
    for (const Field* f : c.fields)
        if (deleted)
            add(*f, row.original);
        else if (entry.kind == UpdateKind::Insert || !store().sameValue(row.current, row.original, f->Index()))
            add(*f, row.current);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + TableName + QStringLiteral(" WHERE ") +
                        KeyConditionText(match);
    QSqlQuery& q = statements.run(sql, params, Name.isEmpty() ? TableName : Name);
    const bool found = FetchNext(requireConnection(), q, TableName) && q.value(0).toLongLong() > 0;
    q.finish();
    // A delete without a match gives false != true and so counts as stored; an insert or update
    // needs a match.
    return found != deleted;
}

void TSQLClientDataSet::applyEntry(const LogEntry& entry, const Columns& c, PreparedStatements& statements) {
    Row& row = *entry.row;
    // The id is fetched just before the insert, so a maximum of 7 gives 8. NewIdScope lists field
    // names split by ";", and this row's values in them are passed along. The id is kept in the
    // row itself, where changeStatement reads it.
    if (entry.kind == UpdateKind::Insert && !NewIdField.isEmpty()) {
        QVector<QVariant> values = valuesOf(row.current);
        const QStringList scopeFields = NewIdScope.split(u';', Qt::SkipEmptyParts);
        QVariantList scopes;
        for (const QString& f : scopeFields) scopes << values[FieldByName(f.trimmed()).Index()];
        values[FieldByName(NewIdField).Index()] =
            scopeFields.isEmpty() ? MaxPlusOne(requireConnection(), TableName, NewIdField)
                                  : MaxPlusOneWithin(requireConnection(), TableName, NewIdField, scopeFields, scopes);
        setCurrent(row, values);
    }
    ::Params params;
    const QString statement = changeStatement(row, entry.kind, c, params);
    // No field changed, so there is nothing to run and the entry counts as applied.
    if (statement.isEmpty()) return;
    QSqlQuery& q = statements.run(statement, params, Name.isEmpty() ? TableName : Name);
    // The condition holds the old values, so when no row is hit the row was changed or removed
    // since it was read.
    if (entry.kind != UpdateKind::Insert && q.numRowsAffected() == 0)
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
    const Columns c = columns();

    int errors = 0;
    // Runs parallel to log_ and tells which entries got through the present attempt.
    std::vector<bool> done;
    auto attempt = [&] {
        // RetryOnKeyCollision may run this lambda again, so an attempt starts with fresh
        // statements, counts and marks.
        PreparedStatements statements(connection);
        errors = 0;
        done.assign(log_.size(), false);
        lastError_.reset();
        failed_.reset();
        for (size_t i = 0; i < log_.size(); ++i) {
            const LogEntry& entry = log_[i];
            try {
                // Only an entry left in doubt by a lost commit answer is looked up first. Written
                // a second time, a stored update would no longer find its old values and would be
                // reported as a changed row.
                if (!entry.unknown || !alreadyStored(entry, c, statements)) applyEntry(entry, c, statements);
                done[i] = true;
            } catch (const DbError& e) {
                // These errors concern the connection and not this row, so they bypass the
                // reconcile handler and end the apply.
                if (e.kind() == DbError::Kind::ConnectionLost || e.kind() == DbError::Kind::LoginRefused) throw;
                if (entry.kind == UpdateKind::Insert && !NewIdField.isEmpty() &&
                    IsKeyCollision(e, TableName, NewIdField))
                    throw;  // try again with a fresh maximum
                ++errors;
                if (!lastError_) {
                    lastError_ = e;
                    failed_ = entry;
                }
                // Without a handler the first error aborts. With one that does not abort, a
                // maxErrors of 2 lets two refused changes pass and the third rolls everything
                // back; a negative value sets no limit.
                ReconcileAction action =
                    OnReconcileError ? OnReconcileError(*this, e, entry.kind) : ReconcileAction::Abort;
                if (action == ReconcileAction::Abort || (maxErrors >= 0 && errors > maxErrors))
                    throw ApplyRefused{};
            }
        }
        if (maxErrors >= 0 && errors > maxErrors) throw ApplyRefused{};
    };
    const QString where = Name.isEmpty() ? TableName : Name;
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
    } catch (const DbError& e) {
        // The changes stay in the log (an insert keeps the id it was given), so they can be
        // saved again; after a lost commit answer the next apply first looks what is stored.
        if (e.kind() == DbError::Kind::OutcomeUnknown)
            for (size_t i = 0; i < log_.size(); ++i) log_[i].unknown = log_[i].unknown || done[i];
        notify(DataSetChange::Layout);
        if (e.linkLost()) throw DbError::lost(e.kind(), e.engineText(), where, e.sqlCode(), e.firebirdCode(), e.stop());
        throw;
    }
    // Committed: the applied changes become the originals and leave the log.
    std::vector<LogEntry> kept;
    for (size_t i = 0; i < log_.size(); ++i) {
        LogEntry& e = log_[i];
        if (done[i]) {
            acceptCurrent(*e.row);
            setStatus(*e.row, RowStatus::Unchanged);
        } else {
            e.unknown = false;  // looked at in this apply: not stored
            kept.push_back(e);
        }
    }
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
            // This also undoes edits made before a delete, since the row has a single entry for
            // both.
            restoreOriginal(*row);
            setStatus(*row, RowStatus::Unchanged);
            // A deleted row comes back at the end of the rows, not at its old place.
            if (it->kind == UpdateKind::Delete) rs.push_back(row);
        }
    }
    log_.clear();
    failed_.reset();
    resumed_.reset();
    // The cursor keeps its number within the remaining rows: with three left, 5 becomes 2. The
    // empty case is handled apart because std::clamp needs a low bound that is not above the high
    // one.
    setCursor(rs.empty() ? -1 : std::clamp(RecNo(), 0, int(rs.size()) - 1), false);
    notify(DataSetChange::Layout);
}

bool TSQLClientDataSet::ResumeFailedEdit() {
    if (!failed_ || !Active()) return false;
    // Copied, because the reset below destroys the stored entry.
    const LogEntry entry = *failed_;
    failed_.reset();
    resume(entry);
    return true;
}

bool TSQLClientDataSet::ResumeCurrentEdit() {
    if (!Active() || !currentRow()) return false;
    for (const LogEntry& e : log_)
        if (e.row == currentRow()) {
            // An entry in doubt may be stored already. Resuming would drop it together with its
            // mark, and the next apply could not look it up first.
            if (e.unknown || e.kind == UpdateKind::Delete) return false;
            // Copied, because resume() erases the entry from log_ and would leave `e` dangling.
            const LogEntry entry = e;
            resume(entry);
            return true;
        }
    return false;
}

// Takes a pending change out of the log and reopens it: an update or insert goes back into editing
// with the typed values, while a deleted row just returns to the rows.
void TSQLClientDataSet::resume(const LogEntry& entry) {
    auto at = std::find_if(log_.begin(), log_.end(), [&](const LogEntry& e) { return e.row == entry.row; });
    // The place is noted before dropEntry removes the entry; RowPosted puts the row back there.
    resumed_ = Resumed{entry.row, size_t(at - log_.begin())};
    dropEntry(entry.row);
    Row& row = *entry.row;
    switch (entry.kind) {
    case UpdateKind::Modify: {
        // Saved before restoreOriginal overwrites them, so that the edit can start from the
        // original row and still show what was typed.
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
        // The row goes in at the cursor and becomes the current one; a negative cursor gives place
        // 0.
        rows().insert(rows().begin() + std::max(RecNo(), 0), entry.row);
        setCursor(std::max(RecNo(), 0), false);
        notify(DataSetChange::Layout);
        break;
    }
}
