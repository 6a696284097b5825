#pragma once
// "Менеджеры": the departments (their ids typed by the user) above the staff of the current
// department. A new member of staff is numbered over all departments; a new row without its
// name is dropped when the window closes. Opened as a chooser it shows "Выбрать" and "Отмена".
#include "app/ChildEhBrows.h"
#include "platform/data/TSQLClientDataSet.h"

class TfmMenegerDedar : public TfmChildEhBrows {
    Q_OBJECT
public:
    explicit TfmMenegerDedar(QWidget* owner = nullptr);
    ~TfmMenegerDedar() override;

    TSQLClientDataSet itTypeOtdel;
    TSQLClientDataSet itMeneger;
    DBGridEh* deMeneger;
    TOrderSQLDataSet* ordMeneger;
    TSaveDBGridEh* svMeneger;

    void OpenData() override;
    // The staff of the current department, read again.
    void RefreshMeneger();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool postPending();
};
