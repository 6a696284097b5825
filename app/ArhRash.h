#pragma once
// "Расход за период" of the archive ("Архив расходов"): the archived periods on the left, the
// archived consumption rows of the current period on the right, both editable and written at
// once; the rows print on the templates of the list without the system. A new row is numbered
// after the period's last; its material's name is stored with it. Any number may be open:
//
//   TMDIChildBase::Create<TfmArhRash>(main)->OpenArchive();
#include "app/ChildEhBrows.h"
#include "app/PeriodReport.h"
#include "platform/data/TSQLClientDataSet.h"

#include <memory>

class QCheckBox;
class QPushButton;
class TOrderSQLDataSet;
class TSaveDBGridEh;

class TfmArhRash : public TfmChildEhBrows {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;

    explicit TfmArhRash(QWidget* owner = nullptr);
    ~TfmArhRash() override;

    DBGridEh* geGroup;          // the periods
    TOrderSQLDataSet* ordGroup;
    TSaveDBGridEh* svGroup;
    QPushButton* sbPreview;     // "Просмотр форма 1"
    QPushButton* sbPreview2;    // "Просмотр форма 2"
    QCheckBox* cbEdit;          // "Редактировать"

    TSQLClientDataSet itGroupArh;     // GROUPARH
    TSQLClientDataSet rqNonSystRash;  // the ARHRASH rows of the current period

    // The element types, then the periods and the rows of the first.
    void OpenArchive();
    // The rows of the current period read again.
    void RefreshRows();
    std::unique_ptr<TPeriodReport> BuildReport(int form);
    void Preview(int form);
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
