/*
 * Writes the current record of a dataset through SQL statements generated from the key and field
 * lists. A writer builds its statement, keeps it as the last one of its kind, and hands it to run,
 * which executes it through exec, reports a failure and marks the record as written after a
 * success. An insert with a generated key goes through its own path, because a key collision must
 * reach the retry before it is reported. The statements and the count of IsNewRecord share one
 * query object, so its text and parameters are set again for each use.
 */
#include "lib/db/TVUpdater.h"

#include "platform/base/Abort.h"
#include "lib/VMess.h"
#include "lib/db/RebuildParams.h"
#include "platform/data/DbError.h"
#include "platform/data/NewId.h"
#include "platform/data/TSQLClientDataSet.h"

#include <algorithm>

TVUpdater::TVUpdater(QObject* owner) : QObject(owner) {}

// Without a dataset the caller shows this message and returns quietly; no abort follows.
bool TVUpdater::checkDataSet() const {
    if (DataSetRef) return true;
    ShowError(QStringLiteral("Не указано свойство DataSet!"));
    return false;
}

// Pairs each listed column with whether its current value is null; oldValues does the same for the
// values from before the edit.
std::vector<ColumnValue> TVUpdater::columns(const QStringList& names) const {
    std::vector<ColumnValue> out;
    for (const QString& line : names) {
        if (line.trimmed().isEmpty()) continue;  // blank lines are skipped
        out.push_back({line, DataSetRef->FieldByName(line.trimmed()).IsNull()});
    }
    return out;
}

// The columns as they were before the edit, each with the test that finds its value as read.
std::vector<ColumnValue> TVUpdater::oldValues(const QStringList& names) const {
    std::vector<ColumnValue> out;
    for (const QString& line : names) {
        if (line.trimmed().isEmpty()) continue;
        Field& f = DataSetRef->FieldByName(line.trimmed());
        const QVariant old = f.OldValue();
        out.push_back({line, old.isNull(), OldValueCompareFor(f.DataType(), old)});
    }
    return out;
}

QString TVUpdater::keyCondition() const { return KeyConditionText(oldValues(keyFieldNames_)); }

// The keys and every written column as they were before the edit (a column listed among
// both only once).
QString TVUpdater::rowCondition() const {
    // With key "ID" and fields "id" and "NAME" the condition tests ID and NAME: names are compared
    // trimmed and without regard to letter case.
    std::vector<ColumnValue> all = oldValues(keyFieldNames_);
    for (ColumnValue& c : oldValues(fieldNames_)) {
        auto same = [&](const ColumnValue& k) { return k.name.trimmed().compare(c.name.trimmed(), Qt::CaseInsensitive) == 0; };
        if (std::none_of(all.begin(), all.end(), same)) all.push_back(std::move(c));
    }
    return KeyConditionText(all);
}

// The written fields that are not keys: a key listed among the fields too is written once.
QStringList TVUpdater::fieldsBesideKeys() const {
    QStringList out;
    for (const QString& f : fieldNames_) {
        auto same = [&](const QString& k) { return k.trimmed().compare(f.trimmed(), Qt::CaseInsensitive) == 0; };
        if (std::none_of(keyFieldNames_.begin(), keyFieldNames_.end(), same)) out << f;
    }
    return out;
}

QStringList TVUpdater::BuildInsert() const {
    return InsertStatement(tableName_, columns(keyFieldNames_), columns(fieldsBesideKeys()));
}

// The columns to write carry the current state, while the condition uses the values from before
// the edit, so a record whose key was edited is still looked for under its former key.
QStringList TVUpdater::BuildUpdate() const {
    return UpdateStatement(tableName_, columns(keyFieldNames_), columns(fieldsBesideKeys()), rowCondition());
}

QStringList TVUpdater::BuildDelete() const { return DeleteStatement(tableName_, rowCondition()); }

// Tests the keys alone, unlike the condition of an update or delete: the question is whether the
// row exists, not whether it changed.
QStringList TVUpdater::BuildCount() const {
    return {QStringLiteral(" select count(*) "), QStringLiteral(" from ") + tableName_,
            QStringLiteral(" where "), keyCondition()};
}

// Shows the error and then ends in the silent abort, so it never returns to its caller. Only
// errors other than a lost link go to ErrorDB when it is set.
void TVUpdater::report(const std::exception& e) {
    const auto* db = dynamic_cast<const DbError*>(&e);
    if (db && db->linkLost()) {
        // The program's own text already says what happened and what to do.
        ShowError(db->message());
        Abort();
    }
    const QString className = db ? DbError::className() : QStringLiteral("Exception");
    const QString message = db ? db->message() : QString::fromUtf8(e.what());
    if (ErrorDB) {
        ErrorDB->SetError(className, message);
        ErrorDB->ShowErrorForm();
    } else {
        ShowError(QStringLiteral("%1: %2.").arg(className, message));
    }
    Abort();
}

// A marker that stands for an old value gets the field's value from before the edit; any other
// marker is taken as a field name and gets the current value, whose fit is checked before the
// statement runs.
void TVUpdater::fillParams() {
    for (Param& p : query_.Params()) {
        if (auto base = OldValueFieldOf(p.name)) {
            p.value = DataSetRef->FieldByName(*base).OldValue();
            continue;
        }
        Field& f = DataSetRef->FieldByName(p.name);
        p.value = f.Value();  // a blob goes whole, as its bytes or text
        CheckTextFits(f, p.value);
        p.dataType = f.DataType();
    }
}

// The order matters: the parameters are rebuilt from the query's own text, so the text must be set
// first, and they can be filled only once they exist.
void TVUpdater::exec(const QStringList& statement, bool mustAffect) {
    query_.Close();
    query_.SetConnection(DBConnection);
    query_.SetSQL(statement);
    RebuildDataSetParams(query_);
    fillParams();
    if (query_.ExecWrite() == 0 && mustAffect)
        throw DbError(DbError::Kind::RowChanged, 0, RowChangedMessage(), tableName_);
}

void TVUpdater::run(const QStringList& statement, bool mustAffect) {
    try {
        exec(statement, mustAffect);
    } catch (const EAbort&) {
        // A silent abort passes through unreported, so no second message appears.
        throw;
    } catch (const std::exception& e) {
        report(e);
    }
    // Reached only after a success, since report does not return.
    if (DataSetRef->Active()) DataSetRef->MarkWritten();
}

void TVUpdater::insertWithNewId() {
    try {
        // Tested here because the connection is dereferenced below.
        if (!DBConnection) throw DbError(DbError::Kind::Other, 0, QStringLiteral("Нет соединения с базой данных"), tableName_);
        Field& key = DataSetRef->FieldByName(NewIdField);
        // Each attempt reads the maximum anew: with a maximum of 41 the key becomes 42, and if
        // another workstation stores 42 first, the next attempt finds 42 and takes 43. The
        // statement is built after the key is set, because columns looks at whether the key is
        // null. The call goes to exec and not to run, which would report the collision and abort
        // before a retry.
        RetryOnKeyCollision(*DBConnection, tableName_, NewIdField, [&] {
            key.SetAsLargeInt(MaxPlusOne(*DBConnection, tableName_, NewIdField));
            insertSql_ = BuildInsert();
            exec(insertSql_, false);
        });
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        report(e);
    }
    if (DataSetRef->Active()) DataSetRef->MarkWritten();
}

void TVUpdater::InsertRecord() {
    if (!checkDataSet()) return;
    if (!NewIdField.isEmpty()) return insertWithNewId();
    insertSql_ = BuildInsert();
    run(insertSql_, false);
}

void TVUpdater::UpdateRecord() {
    if (!checkDataSet()) return;
    updateSql_ = BuildUpdate();
    run(updateSql_, true);
}

void TVUpdater::DeleteRecord() {
    if (!checkDataSet()) return;
    deleteSql_ = BuildDelete();
    run(deleteSql_, true);
}

bool TVUpdater::IsNewRecord() {
    // PostRecord then takes the update path, where checkDataSet shows the message about the
    // missing dataset.
    if (!DataSetRef) return false;
    // Without MultiInsert the dataset's state decides; with it the table is asked whether a row
    // with the key exists.
    if (!multiInsert_) return DataSetRef->State() == DataSetState::Insert;
    try {
        query_.Close();
        query_.SetConnection(DBConnection);
        query_.SetSQL(BuildCount());
        RebuildDataSetParams(query_);
        fillParams();
        query_.Open();
        bool isNew = query_.FieldAt(0).AsLargeInt() == 0;
        query_.Close();
        return isNew;
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        report(e);
    }
}

void TVUpdater::PostRecord() {
    if (IsNewRecord())
        InsertRecord();
    else
        UpdateRecord();
}
