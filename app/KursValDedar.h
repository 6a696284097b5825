#pragma once
// "Курс валют": the dates for which rates exist beside the rates of the current date (the
// currency chosen by its name); "Копировать курс валют" makes today's rates from those of the
// current date (the procedure COPY_KURS: today's row is made when missing, and a currency
// today already has keeps its rate).
#include "app/ChildEhBrows.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QDate>
#include <functional>

class QPushButton;

class TfmKursValDedar : public TfmChildEhBrows {
    Q_OBJECT
public:
    explicit TfmKursValDedar(QWidget* owner = nullptr);
    ~TfmKursValDedar() override;

    TSQLClientDataSet itKursGr;
    TSQLClientDataSet itKurs;
    DBGridEh* deKurs;
    TOrderSQLDataSet* ordKurs;
    TSaveDBGridEh* svKurs;
    QPushButton* SpeedButton1;  // "Копировать курс валют"
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

    void OpenData() override;
    // The rates of the current date row, read again.
    void RefreshKurs();
    // "Копировать курс валют".
    void SpeedButton1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool postPending();
};
