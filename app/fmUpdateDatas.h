#pragma once
// "Обновление данных": the list of tables an update over the internet would refresh, edited in
// a grid (a table per row with its switch "Обновлять") and opened from and saved to an XML
// file. The update itself and the fetch of the list are not performed here, so their buttons
// and the address stay disabled.
#include "app/UpdateDataList.h"
#include "lib/FileDialogs.h"
#include "lib/window/MDIChild.h"
#include "platform/data/DataSet.h"

class DBGridEh;
class QLabel;
class QLineEdit;
class QPushButton;

class TfmUpdate_Data : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmUpdate_Data(QWidget* owner = nullptr);
    ~TfmUpdate_Data() override;

    DataSet mdTables{QStringLiteral("mdTables")};
    DBGridEh* grTables;
    QLabel* lbNotice;
    QLineEdit* edAddress;
    QPushButton* btGetList;
    QPushButton* btOpen;
    QPushButton* btSave;
    QPushButton* btUpdate;
    TAskFileName AskFile;

    // The rows of the working table in row order.
    std::vector<TUpdatedTableRow> Rows();
    // The working table emptied and filled with the rows; the first row current.
    void SetRows(const std::vector<TUpdatedTableRow>& rows);
    // The buttons: ask for a file, then read or write it.
    void btOpenClick();
    void btSaveClick();
    void OpenFile(const QString& fileName);
    void SaveFile(const QString& fileName);

protected:
    void showEvent(QShowEvent* event) override;
};
