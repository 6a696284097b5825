/*
 * Keeps rows in memory behind a cursor and moves them between browse, edit and insert states. Rows
 * live as packed blocks in store_, and rows_ holds pointers to them in display order. An edit
 * works on buffer_, a copy that reaches the row's block only in doPost, so cancelling just drops
 * the copy. Navigation, searching and inserting first settle an open edit through CheckBrowseMode,
 * and changes are reported through notify and the event callbacks. The store's layout follows the
 * field list, so fields must be complete before the first row is appended.
 */
#include "platform/data/DataSet.h"

#include "platform/base/Abort.h"
#include "platform/data/DbError.h"

#include <algorithm>
#include <utility>

QString StateName(DataSetState state) {
    switch (state) {
    case DataSetState::Inactive: return QStringLiteral("inactive");
    case DataSetState::Browse: return QStringLiteral("browse");
    case DataSetState::Edit: return QStringLiteral("edit");
    case DataSetState::Insert: return QStringLiteral("insert");
    }
    // Reached only for a value outside the enumeration; the name is then empty.
    return {};
}

DataSet::DataSet(QString name) : Name(std::move(name)) {}

DataSet::~DataSet() = default;

void DataSet::fail(const QString& message) const {
    throw DbError(DbError::Kind::Other, 0, message, Name);
}

void DataSet::checkActive() const {
    if (!Active()) fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// ---- fields

Field& DataSet::AddField(const QString& name, FieldType type, int size, FieldKind kind) {
    // The store lays its blocks out by field when rows are loaded, so a field added later would
    // have no place in them.
    if (Active()) fail(QStringLiteral("Cannot add field '%1' to an open dataset").arg(name));
    if (FindField(name)) fail(QStringLiteral("Duplicate field name '%1'").arg(name));
    fields_.push_back(std::make_unique<Field>(*this, name, type, size, kind));
    fields_.back()->index_ = int(fields_.size()) - 1;
    return *fields_.back();
}

Field* DataSet::FindField(const QString& name) const {
    for (const auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

Field& DataSet::FieldByName(const QString& name) const {
    if (Field* f = FindField(name)) return *f;
    // fail throws and is declared noreturn, so no return value is needed after it.
    fail(QStringLiteral("Field '%1' not found").arg(name));
}

// Rebuilds the field list in column order by moving the existing Field objects, so pointers to
// them stay valid while their indexes may change. With fields A and Total and columns B, A the
// result is B, A, Total at 0, 1, 2. A matched field takes type, size and origin from the column
// but keeps its own required flag.
void DataSet::DefineColumns(const std::vector<ColumnSpec>& columns) {
    std::vector<std::unique_ptr<Field>> ordered;
    for (const ColumnSpec& c : columns) {
        auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) {
            // A field already moved out leaves a null slot, hence the test of f. A second column
            // of the same name therefore gets a new field instead of finding the first again.
            return f && f->FieldName().compare(c.name, Qt::CaseInsensitive) == 0;
        });
        std::unique_ptr<Field> f;
        if (it != fields_.end()) {
            f = std::move(*it);
            f->type_ = c.type;
            f->size_ = c.size;
        } else {
            f = std::make_unique<Field>(*this, c.name, c.type, c.size, FieldKind::Data);
            f->required_ = c.required;
        }
        f->origin_ = c.origin;
        ordered.push_back(std::move(f));
    }
    for (auto& f : fields_)
        if (f) ordered.push_back(std::move(f));  // calculated and other own fields
    fields_ = std::move(ordered);
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = int(i);
}

// ---- values

void DataSet::resetStore() {
    // The types are listed in index order, because values are later read from a block by field
    // index.
    std::vector<FieldType> types;
    for (const auto& f : fields_) types.push_back(f->DataType());
    store_.reset(types);
    storeReady_ = true;
}

// Forgets the row pointers before the callers clear or rebuild the store behind them. RowsDropped
// comes last, so a subclass drops its own row pointers when none are left here.
void DataSet::dropRows() {
    rows_.clear();
    pendingInsert_ = nullptr;
    pendingRow_ = -1;
    RowsDropped();
}

DataSet::Row* DataSet::currentRow() const {
    if (cursor_ < 0 || cursor_ >= int(rows_.size())) return nullptr;
    return rows_[size_t(cursor_)];
}

int DataSet::rowIndexOf(const Row* row) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == row) return int(i);
    return -1;
}

QVector<QVariant> DataSet::valuesOf(const char* block) const {
    QVector<QVariant> values;
    store_.unpack(block, values);
    return values;
}

void DataSet::setCurrent(Row& row, const QVector<QVariant>& values) {
    // The new block is packed before the old one is released. While current and original share one
    // block it must survive, since it still holds the original values; only a block left by an
    // earlier change is freed.
    const char* old = row.current;
    row.current = store_.pack(values);
    if (old != row.original) store_.release(old);
}

void DataSet::acceptCurrent(Row& row) {
    // When both pointers name the same block there is nothing to free, and releasing it would
    // destroy the current values.
    if (row.original != row.current) store_.release(row.original);
    row.original = row.current;
}

void DataSet::restoreOriginal(Row& row) {
    if (row.current != row.original) store_.release(row.current);
    row.current = row.original;
}

void DataSet::storedElsewhere(Row& row) {
    acceptCurrent(row);
    RowWritten(&row);
}

void DataSet::MarkWritten() {
    checkActive();
    // With an edit, insert or delete under way the outcome is not settled yet, so only a flag is
    // set; doPost or doDelete consumes it. In browse state the row is accepted at once, and
    // without a current row nothing happens.
    if (deleting_ || state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        writtenElsewhere_ = true;
    } else if (Row* row = currentRow()) {
        storedElsewhere(*row);
    }
}

QVariant DataSet::fieldValue(int index) const {
    // This test comes first: while OnCalcFields runs, the handler must read the row being filled,
    // which may not be in rows_ yet, and not the cursor's row or the edit buffer.
    if (calcValues_) return calcValues_->value(index);
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return buffer_.value(index);
    Row* row = currentRow();
    return row ? store_.value(row->current, index) : QVariant();
}

QVariant DataSet::rowValue(int row, int fieldIndex) const {
    if (row < 0 || row >= RecordCount()) return QVariant();
    if (row == pendingRow_ && (state_ == DataSetState::Edit || state_ == DataSetState::Insert))
        return buffer_.value(fieldIndex);
    return store_.value(rows_[size_t(row)]->current, fieldIndex);
}

QVariant DataSet::fieldOldValue(int index) const {
    Row* row = currentRow();
    // A row being inserted has no earlier values, so each of its fields reads as null.
    if (!row || (state_ == DataSetState::Insert && row == pendingInsert_)) return QVariant();
    return store_.value(row->original, index);
}

void DataSet::setFieldValue(int index, const QVariant& value) {
    Field& f = FieldAt(index);
    // Inside OnCalcFields only calculated fields can be written, and they go straight to the row
    // being filled. Returning here skips the read-only check, the modified flag and the
    // notification, and keeps calcFields from calling itself.
    if (calcValues_) {
        if (f.Kind() != FieldKind::Calculated)
            fail(QStringLiteral("Field '%1' cannot be modified").arg(f.FieldName()));
        (*calcValues_)[index] = value;
        return;
    }
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        fail(QStringLiteral("Dataset not in edit or insert mode"));
    if (f.ReadOnly()) fail(QStringLiteral("Field '%1' cannot be modified").arg(f.FieldName()));
    buffer_[index] = value;
    // Defaults set in OnNewRecord do not count as a change by the user, so CheckBrowseMode drops a
    // new record that was left untouched.
    if (!inNewRecord_) modified_ = true;
    // Calculated fields follow the record being edited (a name looked up by a changed key).
    if (f.Kind() == FieldKind::Data) calcFields(buffer_);
    notify(DataSetChange::Record, cursor_);
}

void DataSet::calcFields(QVector<QVariant>& values, int row) {
    if (!OnCalcFields) return;
    bool any = std::any_of(fields_.begin(), fields_.end(),
                           [](const auto& f) { return f->Kind() == FieldKind::Calculated; });
    if (!any) return;
    // The handler writes by field index, so the vector needs a slot for each field beforehand.
    values.resize(FieldCount());
    calcValuesUsed_ = true;
    calcValues_ = &values;
    calcRow_ = row;
    try {
        OnCalcFields(*this);
    } catch (...) {
        // The pointer refers to the caller's vector. Left set after an exception, it would make
        // later field reads go to a vector that may be gone.
        calcValues_ = nullptr;
        throw;
    }
    calcValues_ = nullptr;
}

// ---- open and close

void DataSet::DoOpen() {}

void DataSet::appendRow(QVector<QVariant>& values) {
    if (!storeReady_) resetStore();
    // The row is not in rows_ yet, so its index is the present count: the third row is computed as
    // index 2.
    calcFields(values, int(rows_.size()));
    rows_.push_back(store_.newRow(store_.pack(values), nextRowId_++));
    // The caller reuses the vector, so calculated values are wiped; otherwise a handler that sets
    // a field only for some rows would pass this row's value on to the next.
    if (calcValuesUsed_)
        for (const auto& f : fields_)
            if (f->Kind() == FieldKind::Calculated && f->Index() < values.size()) values[f->Index()] = QVariant();
}

// Reads the rows afresh: each with a value per field, unchanged, calculated fields filled.
void DataSet::loadRows() {
    dropRows();
    // DoOpen may still define fields, so the layout is built by the first appendRow. When no row
    // arrives, the call after DoOpen builds it instead.
    storeReady_ = false;
    DoOpen();
    if (!storeReady_) resetStore();
}

void DataSet::Open() {
    if (Active()) return;
    if (BeforeOpen) BeforeOpen(*this);
    // The state is still inactive here, so DoOpen can change the fields, and an exception from it
    // leaves the dataset inactive.
    loadRows();
    state_ = DataSetState::Browse;
    cursor_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    notify(DataSetChange::Layout);
    if (AfterOpen) AfterOpen(*this);
    if (AfterScroll) AfterScroll(*this);
}

// An open edit is discarded without posting and without the cancel events. DoClose runs after the
// row pointers are gone but before the store is cleared.
void DataSet::Close() {
    if (!Active()) return;
    if (BeforeClose) BeforeClose(*this);
    moreRows_ = false;
    buffer_.clear();
    modified_ = false;
    dropRows();
    DoClose();
    store_.clear();
    state_ = DataSetState::Inactive;
    cursor_ = -1;
    bof_ = eof_ = true;
    notify(DataSetChange::Layout);
    if (AfterClose) AfterClose(*this);
}

void DataSet::EmptyDataSet() {
    checkActive();
    if (state_ != DataSetState::Browse) Cancel();
    moreRows_ = false;
    dropRows();
    store_.clear();
    cursor_ = -1;
    bof_ = eof_ = true;
    notify(DataSetChange::Layout);
}

int DataSet::FetchMore(int count) {
    if (!Active() || !moreRows_) return 0;
    const int before = RecordCount();
    try {
        moreRows_ = DoFetch(count);
    } catch (...) {
        moreRows_ = false;  // a source that failed is not asked again
        // Rows that arrived before the failure stay, so observers hear of them before the
        // exception goes on; otherwise views would show fewer rows than there are.
        if (RecordCount() > before) notify(DataSetChange::Appended, before);
        throw;
    }
    if (RecordCount() > before) notify(DataSetChange::Appended, before);
    return RecordCount() - before;
}

// ---- navigation

void DataSet::setCursor(int row, bool scroll) {
    cursor_ = row;
    notify(DataSetChange::Scroll, row);
    if (scroll && AfterScroll) AfterScroll(*this);
}

void DataSet::SetRecNo(int row) {
    checkActive();
    CheckBrowseMode();
    // Reads just enough to reach the row: with 100 rows read, row 250 asks for 151 more. If the
    // source ends earlier, the cursor stays where it is.
    if (row >= RecordCount() && moreRows_) FetchMore(row + 1 - RecordCount());
    if (row < 0 || row >= RecordCount()) return;
    bof_ = eof_ = false;
    if (row != cursor_) setCursor(row);
}

void DataSet::First() {
    checkActive();
    CheckBrowseMode();
    // The flags are set before setCursor, so that observers and AfterScroll already see the final
    // position.
    bof_ = true;
    eof_ = rows_.empty();
    if (!rows_.empty() && cursor_ != 0) setCursor(0);
}

void DataSet::Last() {
    checkActive();
    CheckBrowseMode();
    FetchAll();
    eof_ = true;
    bof_ = rows_.empty();
    if (!rows_.empty() && cursor_ != RecordCount() - 1) setCursor(RecordCount() - 1);
}

void DataSet::Next() {
    checkActive();
    CheckBrowseMode();
    if (cursor_ + 1 >= RecordCount()) FetchMore();
    // Tested again because the fetch may have brought rows. At the real end the cursor stays on
    // the last row and only Eof changes: with 3 rows, Next at row 2 leaves RecNo at 2. An empty
    // dataset, with its cursor at -1, also ends here.
    if (cursor_ + 1 >= RecordCount()) {
        eof_ = true;
        return;
    }
    bof_ = eof_ = false;
    setCursor(cursor_ + 1);
}

void DataSet::Prior() {
    checkActive();
    CheckBrowseMode();
    if (cursor_ <= 0) {
        bof_ = true;
        return;
    }
    bof_ = eof_ = false;
    setCursor(cursor_ - 1);
}

namespace {
// `wanted` is already converted to the field's type (null when it cannot be).
bool sameValue(const Field& f, const QVariant& have, const QVariant& wanted, LocateOptions o) {
    // A null matches only another null, so searching for null finds the rows without a value.
    if (wanted.isNull() || have.isNull()) return wanted.isNull() && have.isNull();
    if (f.DataType() == FieldType::String || f.DataType() == FieldType::Memo) {
        Qt::CaseSensitivity cs = o.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        QString h = have.toString(), s = wanted.toString();
        return o.partialKey ? h.startsWith(s, cs) : h.compare(s, cs) == 0;
    }
    if (f.DataType() == FieldType::Fixed) return have.value<Fixed>() == wanted.value<Fixed>();
    return have == wanted;
}
}  // namespace

bool DataSet::Locate(const QString& fieldNames, const QVariantList& values, LocateOptions options) {
    checkActive();
    CheckBrowseMode();
    // The search covers rows not read yet, so all of them are fetched first. When no row matches,
    // the cursor stays where it was, but a pending edit has been posted or cancelled by then.
    FetchAll();
    QStringList names = fieldNames.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        fail(QStringLiteral("Locate: %1 fields but %2 values").arg(names.size()).arg(values.size()));
    std::vector<Field*> fs;
    QVariantList wanted;
    for (int i = 0; i < names.size(); ++i) {
        fs.push_back(&FieldByName(names[i].trimmed()));
        if (values[i].isNull()) {
            wanted << QVariant();
            continue;
        }
        try {
            wanted << fs.back()->Convert(values[i]);
        } catch (const DbError&) {
            return false;  // no row can hold a value of another kind
        }
    }
    for (int r = 0; r < RecordCount(); ++r) {
        const char* block = rows_[size_t(r)]->current;
        bool all = true;
        for (size_t i = 0; i < fs.size() && all; ++i)
            all = sameValue(*fs[i], store_.value(block, fs[i]->Index()), wanted[int(i)], options);
        if (all) {
            bof_ = eof_ = false;
            if (r != cursor_) setCursor(r);
            return true;
        }
    }
    return false;
}

quint64 DataSet::Bookmark() const {
    Row* row = currentRow();
    // Row ids start at 1, so 0 can stand for no current row. Rows loaded again by Refresh get new
    // ids, so a bookmark taken before it no longer finds its row.
    return row ? row->id : 0;
}

bool DataSet::GotoBookmark(quint64 bookmark) {
    checkActive();
    CheckBrowseMode();
    for (int r = 0; r < RecordCount(); ++r)
        if (rows_[size_t(r)]->id == bookmark) {
            bof_ = eof_ = false;
            if (r != cursor_) setCursor(r);
            return true;
        }
    return false;
}

// ---- editing

void DataSet::setState(DataSetState state) {
    state_ = state;
    notify(DataSetChange::State, cursor_);
}

// Runs body until it succeeds or an error is passed on. EAbort is caught first, so the handler is
// not asked about a silent abort. Retry only leaves the switch, and the loop then calls body
// again; without a handler the error goes straight to the caller.
void DataSet::runWithErrorEvent(const ErrorEvent& handler, const std::function<void()>& body) {
    for (;;) {
        try {
            body();
            return;
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            if (!handler) throw;
            switch (handler(*this, e)) {
            case DataAction::Fail: throw;
            case DataAction::Abort: Abort();
            case DataAction::Retry: break;
            }
        }
    }
}

void DataSet::CheckBrowseMode() {
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        // If Post throws, the exception also stops the operation that called this, so the cursor
        // does not leave a record that could not be stored.
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void DataSet::openEditBuffer(bool append) {
    pendingInsert_ = store_.newRow(store_.nullBlock(), nextRowId_++);
    // With 5 rows and the cursor on 2, Insert places the new row at 2 and moves the old one to 3,
    // while Append places it at 5. The row is in rows_ right away, so views count it and read its
    // values from buffer_.
    int at = append || rows_.empty() ? RecordCount() : std::max(cursor_, 0);
    rows_.insert(rows_.begin() + at, pendingInsert_);
    buffer_ = QVector<QVariant>(FieldCount());
    pendingRow_ = at;
    cursor_ = at;
    bof_ = eof_ = false;
    state_ = DataSetState::Insert;
    notify(DataSetChange::Layout);
}

void DataSet::Append() { beginInsert(true); }

void DataSet::Insert() { beginInsert(false); }

// A new row at the end or before the cursor; OnNewRecord may fill it or abort the insert.
void DataSet::beginInsert(bool append) {
    checkActive();
    CheckBrowseMode();
    if (append) FetchAll();  // the new row goes after the last one
    if (!CanModify()) fail(QStringLiteral("Cannot modify a read-only dataset"));
    if (BeforeInsert) BeforeInsert(*this);
    writtenElsewhere_ = false;
    openEditBuffer(append);
    inNewRecord_ = true;
    try {
        if (OnNewRecord) OnNewRecord(*this);
    } catch (...) {
        // The flag is reset before Cancel, which takes the placeholder row out again and fires the
        // cancel events.
        inNewRecord_ = false;
        Cancel();
        throw;
    }
    inNewRecord_ = false;
    modified_ = false;
    if (AfterInsert) AfterInsert(*this);
}

void DataSet::Edit() {
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
    // There is no row to edit in an empty dataset, so a new one is started and the edit events do
    // not fire.
    if (rows_.empty()) {
        Insert();
        return;
    }
    if (!CanModify()) fail(QStringLiteral("Cannot modify a read-only dataset"));
    if (BeforeEdit) BeforeEdit(*this);
    runWithErrorEvent(OnEditError, [this] {
        writtenElsewhere_ = false;
        buffer_ = valuesOf(currentRow()->current);
        pendingRow_ = cursor_;
        modified_ = false;
        setState(DataSetState::Edit);
    });
    if (AfterEdit) AfterEdit(*this);
}

void DataSet::doPost() {
    // Required fields are checked before anything changes, so a failure leaves the edit and its
    // buffer whole, and OnPostError can fill the field and ask for a retry.
    for (const auto& f : fields_)
        if (f->Required() && f->Kind() == FieldKind::Data && buffer_.value(f->Index()).isNull())
            fail(QStringLiteral("Field '%1' must have a value").arg(f->DisplayLabel()));
    const bool inserting = state_ == DataSetState::Insert;
    Row* row = inserting ? pendingInsert_ : currentRow();
    // An edit that ends with the same values is not a change: the row keeps its block and status,
    // the change version stands still and RowPosted is not called. An insert counts as changed
    // even when it is all nulls.
    const bool changed = inserting || valuesOf(row->current) != buffer_;
    if (changed) {
        calcFields(buffer_);
        setCurrent(*row, buffer_);
    }
    // The flag is read and cleared in one step, so it applies to this record alone.
    const bool written = std::exchange(writtenElsewhere_, false);
    if (inserting) {
        pendingInsert_ = nullptr;
        setStatus(*row, KeepsChangeLog() ? RowStatus::Inserted : RowStatus::Unchanged);
    } else if (changed && statusOf(*row) == RowStatus::Unchanged && KeepsChangeLog()) {
        setStatus(*row, RowStatus::Modified);
    }
    // With a change log and no outside write neither branch runs, so the original block is kept to
    // compare against when the log is applied.
    if (written)
        storedElsewhere(*row);
    else if (!KeepsChangeLog())
        acceptCurrent(*row);
    buffer_.clear();
    pendingRow_ = -1;
    modified_ = false;
    if (changed) ++changeVersion_;
    setState(DataSetState::Browse);
    notify(DataSetChange::Record, cursor_);
    if (changed && !written) RowPosted(row, inserting ? UpdateKind::Insert : UpdateKind::Modify);
}

void DataSet::Post() {
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        fail(QStringLiteral("Dataset not in edit or insert mode"));
    // BeforePost runs outside the error loop, so what it throws goes to the caller and not to
    // OnPostError, and a retry does not fire it again.
    if (BeforePost) BeforePost(*this);
    runWithErrorEvent(OnPostError, [this] { doPost(); });
    if (AfterPost) AfterPost(*this);
}

void DataSet::Cancel() {
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    if (BeforeCancel) BeforeCancel(*this);
    if (state_ == DataSetState::Insert && pendingInsert_) {
        int at = rowIndexOf(pendingInsert_);
        if (at >= 0) rows_.erase(rows_.begin() + at);
        pendingInsert_ = nullptr;
        // After a cancelled append to 3 rows the cursor goes from 3 to 2, the last row. After an
        // insert before row 2 it stays at 2, which is again the row it was on.
        cursor_ = std::min(cursor_, RecordCount() - 1);
        if (cursor_ < 0 && !rows_.empty()) cursor_ = 0;
        eof_ = rows_.empty();
    }
    buffer_.clear();
    pendingRow_ = -1;
    modified_ = false;
    writtenElsewhere_ = false;
    state_ = DataSetState::Browse;
    notify(DataSetChange::Layout);
    if (AfterCancel) AfterCancel(*this);
}

void DataSet::doDelete() {
    // The pointer is taken before the row leaves rows_, because the hooks below still receive it.
    // Observers are told first, when the cursor already points at the next row, or at the new last
    // one.
    Row* row = currentRow();
    ++changeVersion_;
    rows_.erase(rows_.begin() + cursor_);
    if (cursor_ >= RecordCount()) cursor_ = RecordCount() - 1;
    eof_ = rows_.empty();
    notify(DataSetChange::Layout);
    if (writtenElsewhere_)
        RowWritten(row);
    else
        RowDeleted(row);
}

void DataSet::Delete() {
    checkActive();
    // A row being inserted was never posted, so cancelling it is the whole delete and no delete
    // events fire.
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (state_ == DataSetState::Edit) Cancel();
    if (rows_.empty()) fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (!CanModify()) fail(QStringLiteral("Cannot modify a read-only dataset"));
    writtenElsewhere_ = false;
    // Set before BeforeDelete, so that a MarkWritten call in that handler is remembered for
    // doDelete instead of accepting the row's values at once.
    deleting_ = true;
    try {
        if (BeforeDelete) BeforeDelete(*this);
        runWithErrorEvent(OnDeleteError, [this] { doDelete(); });
    } catch (...) {
        deleting_ = writtenElsewhere_ = false;
        throw;
    }
    deleting_ = writtenElsewhere_ = false;
    if (AfterDelete) AfterDelete(*this);
}

void DataSet::resumeEdit(Row* row, const QVector<QVariant>& values, bool inserting) {
    int at = rowIndexOf(row);
    if (at < 0) return;
    cursor_ = at;
    bof_ = eof_ = false;
    buffer_ = values;
    pendingRow_ = at;
    if (inserting) pendingInsert_ = row;
    // Marks the values as unsaved, so that moving away posts them again rather than dropping them.
    modified_ = true;
    setState(inserting ? DataSetState::Insert : DataSetState::Edit);
    notify(DataSetChange::Layout);
}

void DataSet::Refresh() {
    checkActive();
    CheckBrowseMode();
    if (HasPendingChanges()) fail(QStringLiteral("Must apply updates before refreshing data"));
    QStringList keys = RefreshKeyFields();
    QVariantList keyValues;
    // The key values are copied out before loadRows drops the rows they are read from.
    for (const QString& k : keys) keyValues << FieldByName(k).Value();
    const int oldCursor = cursor_;

    loadRows();
    // Reads on to the old position: with the cursor on 120 and 50 rows loaded, 71 more are asked
    // for. The key is then searched only among the rows read so far.
    if (oldCursor >= RecordCount() && moreRows_) FetchMore(oldCursor + 1 - RecordCount());
    int found = -1;
    if (!keys.isEmpty() && oldCursor >= 0) {
        std::vector<Field*> fs;
        // The fields are looked up after the reload, since DefineColumns may have given them other
        // indexes.
        for (const QString& k : keys) fs.push_back(&FieldByName(k));
        for (int r = 0; r < RecordCount() && found < 0; ++r) {
            bool all = true;
            for (size_t i = 0; i < fs.size() && all; ++i)
                all = store_.value(rows_[size_t(r)]->current, fs[i]->Index()) == keyValues[int(i)];
            if (all) found = r;
        }
    }
    // Without a key match the position decides: old row 7 in 5 rows becomes 4, and an empty result
    // gives -1. The next line puts the cursor on row 0 when rows appeared in a dataset that was
    // empty.
    if (found < 0) found = std::min(oldCursor, RecordCount() - 1);
    if (found < 0 && !rows_.empty()) found = 0;
    cursor_ = found;
    bof_ = false;
    eof_ = rows_.empty();
    notify(DataSetChange::Layout);
    if (AfterScroll) AfterScroll(*this);
}

void DataSet::renewCurrentRow(const QVector<QVariant>* values) {
    Row* row = currentRow();
    if (!row) return;
    ++changeVersion_;
    if (values) {
        // A copy is needed because calcFields resizes the vector and fills in the calculated
        // values.
        QVector<QVariant> v = *values;
        calcFields(v);
        setCurrent(*row, v);
        storedElsewhere(*row);
        notify(DataSetChange::Record, cursor_);
    } else {
        rows_.erase(rows_.begin() + cursor_);
        // RowWritten tells a subclass that nothing is pending for the row, so the removal is not
        // logged as a delete.
        RowWritten(row);
        if (cursor_ >= RecordCount()) cursor_ = RecordCount() - 1;
        eof_ = rows_.empty();
        notify(DataSetChange::Layout);
    }
    if (AfterScroll) AfterScroll(*this);
}

// ---- observers

int DataSet::Subscribe(Observer observer) {
    int token = nextToken_++;
    observers_[token] = std::move(observer);
    return token;
}

void DataSet::Unsubscribe(int token) { observers_.erase(token); }

void DataSet::EnableControls() {
    // Calls nest: after two DisableControls only the second EnableControls notifies, with one
    // Layout change in place of all that was held back. A surplus call does nothing.
    if (disabled_ > 0 && --disabled_ == 0) notify(DataSetChange::Layout);
}

void DataSet::notify(DataSetChange::Kind kind, int row) {
    if (disabled_ > 0) return;
    DataSetChange change{kind, row};
    // An observer removed during the round is still called in it, and one added during it is first
    // told of the next change.
    auto copy = observers_;  // an observer may unsubscribe while being told
    for (auto& [token, observer] : copy) observer(change);
}
