#pragma once
// "Изготовленные шкафы": the orders paid in a period (every order with "Всё", the whole year
// of "От" with "Год"), one line per sketch and one for an order without sketches; the
// sketches of the current order below on demand ("Подробнее"). It prints on "ZakazIzg" and
// stores the period's list in the order archive through the database (ARHZAK_CREATE). One
// window: opening it again gives the open one the new period.
//
//   TMDIChildBase::Create<TfmZakazIzg>(main)->SetPeriod(from, to);
#include "app/ChildEhBrows.h"
#include "app/PeriodReport.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QDateEdit;
class QPushButton;
class TOrderSQLDataSet;
class TSaveDBGridEh;

class TfmZakazIzg : public TfmChildEhBrows {
    Q_OBJECT
public:
    explicit TfmZakazIzg(QWidget* owner = nullptr);
    ~TfmZakazIzg() override;

    QDateEdit* dtpOt;          // "От"
    QDateEdit* dtpDo;          // "До"
    QCheckBox* cbAllRec;       // "Всё"
    QCheckBox* cbYearZak;      // "Год"
    QCheckBox* cbEdit;         // "Ред."
    QCheckBox* cbPodron;       // "Подробнее"
    QPushButton* sbPreview;    // "Просмотр форма 1"
    QPushButton* SpeedButton1; // "Внести в архив списка заказов"
    DBGridEh* deEskiz;         // the sketches of the current order
    TOrderSQLDataSet* ordEskiz;
    TSaveDBGridEh* svEskiz;

    TSQLClientDataSet iqIzgDedar;  // the lines
    TSQLClientDataSet itZak;       // the sketches of the current line's order

    void SetPeriod(const QDate& from, const QDate& to);
    void RefreshZak();
    void RefreshEskiz();
    // The period the list is read for ("Год" applied).
    QDate PeriodFrom() const;
    QDate PeriodTo() const;
    std::unique_ptr<TPeriodReport> BuildReport();
    void Preview();
    // "Внести в архив списка заказов": the list of "От" to "До" stored as that period's archive
    // ("Год" and "Всё" aside). False when the database refused it (shown).
    bool SpeedButton1Click();

    void OpenData() override;

protected:
    void FormClose() override;

private:
    void buildControls();
};

// The made cabinets' report "Заказ№" variable over a list of lines (NZAKAZ, ESKIZN).
void SetZakazNumberVariable(Report& report, DataSet& lines);
