#pragma once
// "Архив заказов": the archived periods of the made-cabinets list on the left, the archived
// lines of the current period on the right, both editable and written at once, printed on
// "ZakazIzg". A new line is numbered after the period's last. One window.
#include "app/ChildEhBrows.h"
#include "app/PeriodReport.h"
#include "platform/data/TSQLClientDataSet.h"

#include <memory>

class QCheckBox;
class QPushButton;
class TOrderSQLDataSet;
class TSaveDBGridEh;

class TfmArhZakaz : public TfmChildEhBrows {
    Q_OBJECT
public:
    explicit TfmArhZakaz(QWidget* owner = nullptr);
    ~TfmArhZakaz() override;

    DBGridEh* deGroupZak;       // the periods
    TOrderSQLDataSet* ordGroupZak;
    TSaveDBGridEh* svGroupZak;
    QPushButton* sbPreview;     // "Просмотр форма 1"
    QCheckBox* cbEdit;          // "Редактировать"

    TSQLClientDataSet itGroupZak;  // GROUPZAK
    TSQLClientDataSet iqIzgDedar;  // the ARHZAK lines of the current period

    void RefreshLines();
    std::unique_ptr<TPeriodReport> BuildReport();
    void Preview();
    // Ends the pending edits of both lists; false when the database refused one.
    bool PostPending();

    void OpenData() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void defineDataSets();
    void buildControls();
    QVariant periodValue(const char* field) const;
};
