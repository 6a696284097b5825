#pragma once
// The export dialog on a grid's dataset: the format, the file, the columns and whether only
// the selected rows go; and the progress window of long exports and imports.
#include "platform/export/ExportWriters.h"

#include <QDialog>

class DBGridEh;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

// A progress window shown after a moment on the active window, with a cancel button: the
// callback of a long export or import.
ExportProgress ProgressDialog(const QString& label);

class TExportDialog : public QDialog {
    Q_OBJECT
public:
    TExportDialog(DBGridEh& grid, QWidget* parent = nullptr);

    QComboBox* cbFormat;
    QLineEdit* edFile;
    QListWidget* lbColumns;  // checked: exported
    QCheckBox* cbSelectedOnly;

    // Writes the file as chosen; false when cancelled or refused (the reason was shown).
    bool Export();
    // The chosen format.
    ExportFormat Format() const;
    // The file name with the format's extension when it has none.
    QString FileName() const;

    void accept() override;

private:
    void browse();

    DBGridEh& grid_;
};
