#pragma once
// "Прайс-листы": the dated price lists of the catalogue. For each price date, the prices of
// element positions (page "Элементы") and of doors (page "Двери"). A list is copied to today
// or deleted as a whole by the database's procedures. Position and door ids are numbered
// within their date; a new one takes its date's maximum plus one, read again just before it
// is written, so two workstations adding to one date at once never collide.
#include "app/ChildEhBrows.h"
#include "platform/data/TSQLClientDataSet.h"

class DBGridEh;
class QPushButton;
class QTabWidget;
class TOrderSQLDataSet;
class TSaveDBGridEh;

class TfmPriceDedar : public TfmChildEhBrows {
    Q_OBJECT
public:
    explicit TfmPriceDedar(QWidget* owner = nullptr);
    ~TfmPriceDedar() override;

    TSQLClientDataSet itPrice;     // the dates
    TSQLClientDataSet itPosPrice;  // the positions of the current date
    TSQLClientDataSet itDoor;      // the doors of the current date
    QPushButton* SpeedButton1;     // "Копировать прайс-лист"
    QPushButton* SpeedButton2;     // "Удалить прайс-лист"
    QTabWidget* pcPrice;
    DBGridEh* dePosPrice;
    DBGridEh* deDoor;
    TOrderSQLDataSet* ordPosPrice;
    TOrderSQLDataSet* ordDoor;
    TSaveDBGridEh* svPosPrice;
    TSaveDBGridEh* svDoor;

    // The positions and doors of the current date, read again.
    void RefreshPrice();
    // The current list copied to today, which is then selected.
    void SpeedButton1Click();
    // Asks, then deletes the current list.
    void SpeedButton2Click();
    // Ends the pending edits of the three lists; false when the database refused one.
    bool PostPending();

    void OpenData() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void defineDataSets();
    void buildControls();
    void refreshDates();
    QVariant currentDate() const;
};
