#pragma once
// "Реализация по точкам": the shops with orders paid in a period, the summed amounts of the
// current shop and, with "Расход", its orders; printed on "RealizToch" or, with the orders,
// "RealizTochDetile". Any number may be open; each asks for its period first:
//
//   ShowRealizTochk(main);
#include "app/ChildEhBrows.h"
#include "app/PeriodReport.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QSplitter;
class TOrderSQLDataSet;
class TSaveDBGridEh;

class TfmRealizTochk : public TfmChildEhBrows {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;

    explicit TfmRealizTochk(QWidget* owner = nullptr);
    ~TfmRealizTochk() override;

    QDateEdit* deOt;           // "С"
    QDateEdit* deDo;           // "По"
    QCheckBox* cbDetile;       // "Расход": the orders of the shop
    QCheckBox* cbEdit;         // "Редактировать"
    QPushButton* sbPreview;    // "Просмотр форма 1"
    QPushButton* sbRefresh;    // "Обновить"
    DBGridEh* deGZakSum;       // the sums of the shop
    DBGridEh* geDetile;        // its orders
    QSplitter* spDetile;
    TOrderSQLDataSet* ordGZakSum;
    TOrderSQLDataSet* ordDetile;
    TSaveDBGridEh* svGZakSum;
    TSaveDBGridEh* svDetile;

    TSQLClientDataSet rqTochk;      // the shops
    TSQLClientDataSet iqGZakSum;    // the sums of the current shop
    TSQLClientDataSet iqDetileZak;  // its orders

    void SetPeriod(const QDate& from, const QDate& to);
    // The shops of the period read again.
    void RefreshTochk();
    // The sums and (while shown) the orders of the current shop.
    void RefreshShop();
    void ShowDetile(bool on);
    std::unique_ptr<TPeriodReport> BuildReport();
    void Preview();

    void OpenData() override;

protected:
    void FormClose() override;

private:
    void buildControls();
    void setShopParams(TSQLClientDataSet& rows);
};

// The main menu's entry: the period dialog on the period chosen last, then a new window.
void ShowRealizTochk(QWidget* owner);
