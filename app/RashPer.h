#pragma once
// "Расход за период": the material consumption of every sketch of the orders paid in a period
// (of every order with "Всё"), summed per material, with the waste allowance of its element
// type added; either without the door system (the list that is archived) or per door system.
// "Архив расхода материалов" stores the list without the system as the archive of the period,
// in one transaction: all of it or, when the database refuses a row (a period archived
// before), nothing. Any number of these windows may be open:
//
//   auto* w = TMDIChildBase::Create<TfmRashPer>(main);
//   w->SetPeriod(from, to);
#include "app/ChildEhBrows.h"
#include "app/PeriodReport.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QDate>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

class TfmRashPer : public TfmChildEhBrows {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    // Items of the switch rgSystem.
    enum SystemItem { kWithoutSystem = 0, kWithSystem = 1 };

    explicit TfmRashPer(QWidget* owner = nullptr);
    ~TfmRashPer() override;

    QDateEdit* dtpOt;         // "От"
    QDateEdit* dtpDo;         // "До"
    QCheckBox* cbAllRec;      // "Всё"
    QCheckBox* cbEdit;        // "Редактировать"
    QCheckBox* cbAllColumn;   // "Все столбцы"
    QButtonGroup* rgSystem;   // "&Без системы", "&С системой"
    QPushButton* sbPreview;   // "Просмотр форма 1"
    QPushButton* sbPreview2;  // "Просмотр форма 2"
    QPushButton* SpeedButton1;  // "Архив расхода материалов"

    TSQLClientDataSet iqRashPer;      // per door system
    TSQLClientDataSet rqNonSystRash;  // without the system

    // The period put into "От" and "До", and the list read for it.
    void SetPeriod(const QDate& from, const QDate& to);
    // Reads the list the switch asks for.
    void RefreshRash();
    // The list shown now.
    TSQLClientDataSet& Shown();
    bool ShowsWithoutSystem() const;
    // "Все столбцы": size, thickness, power and the quantity without waste.
    void ShowAllColumns(bool on);
    // The report of "Просмотр форма 1" (form 1) or "форма 2" on the list shown; null when its
    // template cannot be read (shown).
    std::unique_ptr<TPeriodReport> BuildReport(int form);
    void Preview(int form);
    // "Архив расхода материалов": the list without the system stored as the period's archive.
    // False when nothing was stored (the other list is shown, or the database refused).
    bool SpeedButton1Click();

private:
    void defineList(TSQLClientDataSet& rows, bool withSystem);
    void buildControls();
    void archive(SqlConnection& connection);
};
