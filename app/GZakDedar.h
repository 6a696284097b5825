#pragma once
// "Заказы": the journal of customer orders (GROUPZAKAZ). An order groups any number of
// sketches (ZAKAZ) and carries its numbers, payments and remainders, the customer, the shop,
// the order type, the staff and their dates. The journal shows the orders paid in a period,
// the customer of the current order, optionally its payment details and its sketches, from
// which a sketch opens in the editor.
//
// Any number of journals may be open: the main menu opens one as a child window, the sketch
// attributes dialog one as a modal chooser of an order, the order search one positioned on a
// found order:
//
//   auto* journal = TMDIChildBase::CreateManiWin<TfmGZakDedar>(owner, true);
//   int chosen = journal->SelectZak(current, true);   // current again when cancelled
//
// Every write of an order goes through the record writer (its 34 fields); the dataset never
// applies changes of its own. A number that another order of the same payment year carries
// is written with a warning.
#include "lib/window/MDIChild.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QDate>

class DBGridEh;
class FieldBinder;
class QAbstractButton;
class QAction;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class TOrderSQLDataSet;
class TSaveDBGridEh;
class TVUpdater;

class TfmGZakDedar : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    // Columns frozen while the full form is shown.
    static constexpr int kFrozenColumns = 3;
    // The splitter of the detail panel sits this far left of it.
    static constexpr int kSplitterGap = 10;
    // With the sketches shown, the orders take this many parts of the height to their one.
    static constexpr int kOrdersShare = 2;
    // Column widths of the orders: at least this, the title's longest line and room for the
    // sort marker, and the customer's name this wide.
    static constexpr int kMinColumnWidth = 64;
    static constexpr int kTitleRoom = 28;
    static constexpr int kCustomerColumnWidth = 250;

    explicit TfmGZakDedar(QWidget* owner = nullptr);
    ~TfmGZakDedar() override;

    // --- Components
    QDateEdit* deOt;  // "С"
    QDateEdit* deDo;  // "По"
    QToolButton* sbRefresh;
    QToolButton* sbFirms;
    QToolButton* sbMeneger;
    QToolButton* sbTypeZak;
    QToolButton* sbTochk;
    QToolButton* SpeedButton1;  // "Монтажные письма"
    QCheckBox* cbAllRec;        // "Всё"
    QCheckBox* cbYearZak;       // "Год"
    QCheckBox* cbZak;           // "Эскизы"
    QCheckBox* cbFullFields;    // "Все поля"
    QCheckBox* cbKratkForm;     // "Кратко"
    QCheckBox* cbViewInfoZak;   // "Инф. Заказчик"
    QCheckBox* cbDetileInfo;    // "Видеть всё"
    DBGridEh* deBrows;          // the orders
    DBGridEh* geZak;            // the sketches of the current order
    QWidget* paFirmInfo;
    QWidget* paDetailInform;
    QSplitter* spFullInfo;
    QWidget* paButton;
    QPushButton* bbOk;
    QPushButton* bbCancel;
    QAction* acOk;
    QAction* acCancel;

    TSQLClientDataSet itGZak;  // the orders with their customers
    TSQLClientDataSet itZak;   // the sketches of the current order
    SqlQuery iqSovpadZakaz;    // other orders of a number in a year
    SqlQuery iqFindZakaz;      // the payment date of an order
    TVUpdater* VUpdater;
    TOrderSQLDataSet* ordGZak;
    TOrderSQLDataSet* ordZak;
    TSaveDBGridEh* svGZak;
    TSaveDBGridEh* svZak;

    // --- Commands
    // Reads the orders of the period again, keeping the current one.
    void RefreshZak();
    // Reads the sketches of the current order again (none while they are hidden).
    void RefreshZakaz();
    // Positions the journal on an order (dates set to its payment date) and, when modal, lets
    // the user choose one: the chosen order on OK, else the given id.
    int SelectZak(int groupZakId, bool modal);
    // "Кратко" and "Все поля": which columns show.
    void ApplyShortForm();
    // "Видеть всё" and "Инф. Заказчик": the detail and customer panels.
    void ApplyPanels();
    // The "Заказчик" column's button: a customer chosen in the customers book goes into the
    // order with its data, and the order is saved.
    void ChooseCustomer();
    // "Заказчики": the customer chosen in the book becomes the order's (saved later).
    void sbFirmsClick();
    // The current sketch in the editor (double click on the sketches).
    void OpenCurrentSketch();

    // The period as the filter gives it: [from, to) in whole days.
    QDate PeriodFrom() const;
    QDate PeriodTo() const;

    void OpenData() override;

protected:
    void FormActivate() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void defineDataSets();
    void defineLookups();
    void buildControls();
    QWidget* buildTopPanel();
    QWidget* buildFirmPanel();
    QWidget* buildDetailPanel();
    void buildOrderColumns();
    void buildSketchColumns();
    void showFirm();
    void showSketches(bool on);
    void beforePost();
    void beforeDelete();
    void warnDuplicateNumber();
    bool postPending();
    void hookMenuWindow(QAbstractButton* button, const QString& action);

    QSplitter* grids_;  // the orders above their sketches
    FieldBinder* detail_;
    std::vector<std::pair<QLineEdit*, QString>> firmEdits_;  // the customer panel and its fields
    int firmToken_ = 0;
};

// The journal the main menu opened last, while it is open (the montage letters edit its
// current order); null otherwise.
TfmGZakDedar* MainOrdersJournal();
void SetMainOrdersJournal(TfmGZakDedar* journal);
