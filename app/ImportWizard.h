#pragma once
// The import wizard on a dataset: the file and its kind (CSV, tab-separated text, XLSX, the
// XML data file), then which column of the file goes into which field, then the import with
// its result.
#include "platform/export/DataSetImport.h"

#include <QWizard>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class TImportWizard : public QWizard {
    Q_OBJECT
public:
    enum Kind { kCsv, kText, kXlsx, kXml };
    TImportWizard(DataSet& dataSet, QWidget* parent = nullptr);

    // Page 1
    QLineEdit* edFile;
    QComboBox* cbKind;
    QCheckBox* cbTitles;  // the first line names the columns
    // Page 2: one row per field, the file's column chosen in its combo box ("—": none)
    QTableWidget* tbMapping;
    // Page 3
    QLabel* lbResult;

    // Reads the file and fills the mapping page (columns matched to fields by name).
    bool ReadFile();
    std::vector<ImportMapping> Mapping() const;
    // Puts the rows in; the result is shown on the last page.
    ImportResult Import();
    const ImportTable& Table() const { return table_; }

protected:
    bool validateCurrentPage() override;

private:
    DataSet& dataSet_;
    ImportTable table_;
};
