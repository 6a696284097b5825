#pragma once
// The filter companion of the grid's SQL rebuilder: a list of the grid's columns (title,
// field, kind) in the dialog "Фильтр". The dialog only shows the columns; the filter itself
// is what the user types into the grid's filter row.
#include <QDialog>
#include "platform/grid/DBGridEh.h"

#include <QPointer>
#include <memory>

class DataSet;
class DBGridEh;
enum class FieldType;

class TFilterSQLDataSet {
public:
    TFilterSQLDataSet();
    ~TFilterSQLDataSet();

    DBGridEh* GetDBGridEh() const { return grid_; }
    void SetDBGridEh(DBGridEh* grid) { grid_ = grid; }

    // The rows of the dialog (mdFilter): made from the grid's columns the first time, kept.
    DataSet& mdFilter() const { return *rows_; }
    // Fills the rows when empty, shows the dialog modally and returns its result.
    int ShowFilterDialog();

    // The kind code of a field type: 1 text, 2 integer, 3 floating point, 4 blob or memo,
    // 5 dates, 0 others; none (null) for unknown and Boolean fields.
    static QVariant FieldTypeCode(FieldType type);

private:
    void fillRows();

    QPointer<DBGridEh> grid_;
    std::unique_ptr<DataSet> rows_;
};

// The dialog "Фильтр" over the companion's rows.
class TfmFilter_Form : public QDialog {
    Q_OBJECT
public:
    TfmFilter_Form(DataSet& rows, QWidget* parent = nullptr);
    DBGridEh& Grid() const { return *grid_; }

private:
    DBGridEh* grid_;
};
