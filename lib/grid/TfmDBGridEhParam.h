#pragma once
// The dialog "Свойства таблицы": the grid's general settings on one page, its columns (title,
// width, visibility, fitting) on the other. Renaming titles and hiding columns need their
// rights; without the right to save the grid state the column page changes nothing.
#include <QDialog>
#include <memory>

class DataSet;
class DBGridEh;
class QCheckBox;
class QSpinBox;

class TfmDBGridEhParam : public QDialog {
    Q_OBJECT
public:
    explicit TfmDBGridEhParam(QWidget* parent = nullptr);
    ~TfmDBGridEhParam() override;

    // Fills the dialog from the grid, shows it modally and applies it on OK; the result.
    int ShowParams(DBGridEh& grid);
    void Fill(const DBGridEh& grid);
    void Apply(DBGridEh& grid);

    // The controls of the first page.
    QSpinBox* seRowLines;
    QSpinBox* seFrozenCols;
    QSpinBox* seFooterRows;
    QCheckBox* cbAutoFit;
    QCheckBox* cbSums;
    QCheckBox* cbFilterRow;
    QCheckBox* cbServerFilter;  // hidden
    // The column page: one row per grid column.
    DataSet& mdColumns() const { return *columns_; }
    DBGridEh& ColumnsGrid() const { return *grid_; }

private:
    std::unique_ptr<DataSet> columns_;
    DBGridEh* grid_;
};
