#pragma once
// A dataset: rows held in memory, a cursor, fields, the states browse, edit and insert, and
// the events of the class library as plain callbacks, so that the silent abort raised in a
// handler travels back to the caller. Used as it is for rows kept in memory; the SQL
// datasets (SqlQuery, TSQLClientDataSet) fill it from the database.
#include "platform/data/Field.h"
#include "platform/data/RowStore.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateKind { Modify, Insert, Delete };
// What an error handler wants: raise the error, stop silently, or try again.
enum class DataAction { Fail, Abort, Retry };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // text values match by prefix
};

// What observers (grid models, widget binders) are told.
struct DataSetChange {
    enum Kind {
        Layout,
        Record,
        Scroll,
        State,
        Appended,  // rows read later (FetchMore) were added at the end, from `row` on
    } kind;
    int row = -1;  // the row for Record and the first new row for Appended
};

class DataSet {
public:
    using Event = std::function<void(DataSet&)>;
    using ErrorEvent = std::function<DataAction(DataSet&, const std::exception&)>;
    using Observer = std::function<void(const DataSetChange&)>;

    // A column of a query, as DefineColumns takes it.
    struct ColumnSpec {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
        QString origin;
        bool required = false;
    };

    explicit DataSet(QString name = {});
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    QString Name;

    // Fields. Fields defined before opening keep their labels and flags when the dataset
    // opens; the dataset adds the columns of its query that were not defined.
    Field& AddField(const QString& name, FieldType type, int size = 0,
                    FieldKind kind = FieldKind::Data);
    int FieldCount() const { return int(fields_.size()); }
    Field& FieldAt(int index) const { return *fields_.at(size_t(index)); }
    Field* FindField(const QString& name) const;
    Field& FieldByName(const QString& name) const;  // throws DbError when missing

    void Open();
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    void SetActive(bool on) { on ? Open() : Close(); }
    DataSetState State() const { return state_; }

    // Datasets that read their rows in packets (SqlDataSet::PacketRecords) have rows still to
    // come. FetchMore reads up to `count` more (one packet for 0, all for a negative count) and
    // returns how many came. Moving past the rows read, Last, Locate and appending read on as
    // they need; RecordCount counts the rows read so far.
    bool CanFetchMore() const { return moreRows_; }
    int FetchMore(int count = 0);
    void FetchAll() { FetchMore(-1); }

    // Rows are counted from 0; RecNo is -1 on an empty dataset.
    int RecordCount() const { return int(rows_.size()); }
    bool IsEmpty() const { return rows_.empty(); }
    int RecNo() const { return cursor_; }
    void SetRecNo(int row);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    // Finds the first row whose fields (names separated by ";") hold the values.
    bool Locate(const QString& fieldNames, const QVariantList& values, LocateOptions options = {});
    bool Locate(const QString& fieldName, const QVariant& value, LocateOptions options = {}) {
        return Locate(fieldName, QVariantList{value}, options);
    }
    // A row identity that survives inserts, deletes and refreshes of other rows.
    quint64 Bookmark() const;
    bool GotoBookmark(quint64 bookmark);

    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Reads the rows again and keeps the cursor on the same row (by key, else by position).
    void Refresh();
    // Posts a pending change when fields were modified, cancels it otherwise.
    void CheckBrowseMode();
    bool Modified() const { return modified_; }
    // Counts the rows posted, deleted or read again one by one: what was computed over the
    // rows (sums of a footer) is out of date once it moves.
    quint64 ChangeVersion() const { return changeVersion_; }
    // False for a dataset whose rows cannot be changed (a plain query).
    virtual bool CanModify() const { return true; }
    // Removes every row (a memory dataset's reset); not for SQL datasets with a change log.
    void EmptyDataSet();
    // The current record was written to the database by other means (a record writer): it
    // counts as stored. In browse state its values become its originals now; while it is
    // edited or inserted, when it is posted; a delete under way removes it unlogged. A change
    // log keeps no entry for it, so its next edit is checked against what was written.
    void MarkWritten();

    // Observers are told about changes unless controls are disabled.
    int Subscribe(Observer observer);
    void Unsubscribe(int token);
    void DisableControls() { ++disabled_; }
    void EnableControls();
    bool ControlsDisabled() const { return disabled_ > 0; }

    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, OnNewRecord;
    Event BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    Event AfterScroll;
    Event OnCalcFields;  // fills the calculated fields of the current row, also as an edit changes it
    // The index of the row whose calculated fields OnCalcFields is filling (a row being read
    // is not current yet); the cursor's row outside OnCalcFields.
    int CalcRowIndex() const { return calcValues_ ? calcRow_ : cursor_; }
    ErrorEvent OnPostError, OnEditError, OnDeleteError;

    // The value of a field in any row (the edit buffer for the row being edited), for views.
    QVariant rowValue(int row, int fieldIndex) const;

    // Field access by the fields themselves.
    QVariant fieldValue(int index) const;
    QVariant fieldOldValue(int index) const;
    void setFieldValue(int index, const QVariant& value);

protected:
    enum class RowStatus : quint8 { Unchanged, Modified, Inserted };
    using Row = RowStore::Row;

    // Fills the rows when the dataset opens: fields may be defined (DefineColumns), then each
    // row is added with appendRow. Default: no rows.
    virtual void DoOpen();
    // Reads up to `count` more rows with appendRow (one packet for 0, all for a negative
    // count); returns whether rows remain. Only datasets that set setMoreRows are asked.
    virtual bool DoFetch(int /*count*/) { return false; }
    void setMoreRows(bool more) { moreRows_ = more; }
    virtual void DoClose() {}
    // The current row takes values read again from its source (its calculated fields are
    // filled) and counts as stored; given none, it leaves the dataset, which no longer has it.
    // The other rows stay as they are.
    void renewCurrentRow(const QVector<QVariant>* values);
    // Datasets with a change log keep the original values until the log is applied; the
    // others take the posted values as the new originals at once.
    virtual bool KeepsChangeLog() const { return false; }
    virtual void RowPosted(Row* /*row*/, UpdateKind /*kind*/) {}
    virtual void RowDeleted(Row* /*row*/) {}
    // A row's values were stored by other means (MarkWritten): no change is pending for it.
    virtual void RowWritten(Row* /*row*/) {}
    // Every row was dropped (close, refresh, emptying): pointers to rows are void.
    virtual void RowsDropped() {}
    // Key fields used by Refresh to find the current row again.
    virtual QStringList RefreshKeyFields() const { return {}; }

    // Sets the data fields to the columns of a query, in their order; fields defined before
    // keep their labels and flags, calculated fields follow the columns.
    void DefineColumns(const std::vector<ColumnSpec>& columns);
    // Adds a row as read, at the end: one value per field in the field's canonical type (the
    // calculated ones are filled here). `values` is scratch space for the caller to reuse.
    // Rows may be added while the dataset is open, in chunks, as long as observers are told.
    void appendRow(QVector<QVariant>& values);
    virtual bool HasPendingChanges() const { return false; }
    std::vector<Row*>& rows() { return rows_; }
    const RowStore& store() const { return store_; }
    Row* currentRow() const;
    int rowIndexOf(const Row* row) const;
    QVariant valueOf(const char* block, int field) const { return store_.value(block, field); }
    QVector<QVariant> valuesOf(const char* block) const;
    static RowStatus statusOf(const Row& row) { return RowStatus(row.status); }
    static void setStatus(Row& row, RowStatus status) { row.status = quint8(status); }
    // Gives a row new current values; the block it replaces is freed unless it is the original.
    void setCurrent(Row& row, const QVector<QVariant>& values);
    // The row's current values become its original ones (they were applied).
    void acceptCurrent(Row& row);
    // The row returns to its original values.
    void restoreOriginal(Row& row);
    // The row's current values are stored: they become its originals, nothing is pending.
    void storedElsewhere(Row& row);
    void setCursor(int row, bool scroll = true);
    void setState(DataSetState state);
    void notify(DataSetChange::Kind kind, int row = -1);
    // Puts a row back into edit or insert state with the given values (after a failed apply).
    void resumeEdit(Row* row, const QVector<QVariant>& values, bool inserting);
    [[noreturn]] void fail(const QString& message) const;
    void checkActive() const;

private:
    void runWithErrorEvent(const ErrorEvent& handler, const std::function<void()>& body);
    void doPost();
    void doDelete();
    void beginInsert(bool append);
    void loadRows();
    void resetStore();
    void dropRows();
    void openEditBuffer(bool append);
    void calcFields(QVector<QVariant>& values, int row);
    void calcFields(QVector<QVariant>& values) { calcFields(values, cursor_); }

    std::vector<std::unique_ptr<Field>> fields_;
    RowStore store_;
    bool storeReady_ = false;  // the store's layout follows the fields
    std::vector<Row*> rows_;
    int cursor_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    QVector<QVariant> buffer_;  // the record being edited or inserted
    Row* pendingInsert_ = nullptr;  // the row shown for an insert until it is posted or cancelled
    int pendingRow_ = -1;       // the row being edited or inserted
    bool modified_ = false;
    bool inNewRecord_ = false;
    bool deleting_ = false;          // BeforeDelete and the delete itself are running
    bool writtenElsewhere_ = false;  // the record being posted or deleted was already written
    bool moreRows_ = false;  // the source has rows not read yet
    QVector<QVariant>* calcValues_ = nullptr;  // the row whose calculated fields are being filled
    bool calcValuesUsed_ = false;              // some row had its calculated fields filled
    int calcRow_ = -1;                         // the index of that row
    quint32 nextRowId_ = 1;
    quint64 changeVersion_ = 0;
    std::map<int, Observer> observers_;
    int nextToken_ = 1;
    int disabled_ = 0;
};

QString StateName(DataSetState state);
