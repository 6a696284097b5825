#pragma once
// "Заказчики": the customers of the workshop (FIRMS) arranged in a tree of branches
// (FIRM_TREE). Opened from the main menu as a child window for editing; the orders journal
// and the catalogue open a separate top-level instance of it as a modal chooser:
//
//   auto* book = TMDIChildBase::CreateManiWin<TfmZakazFirmDedar>(owner, true);
//   TZakInfo info{.KODF = current};
//   if (book->SelectInfo(info) == mrOk) ... info holds the chosen customer
//
// The last customer chosen is kept in one shared record until the program ends; the book
// opens positioned on it.
#include "lib/window/MDIChild.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QString>
#include <optional>

class DBGridEh;
class FieldBinder;
class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDBTreeAvtomat;
class TOrderSQLDataSet;
class TSaveDBGridEh;

// One customer's data as the choosers hand it on.
struct TZakInfo {
    int KODF = -1;
    QString NAMEF, FIO, CITYF, ADRESF, STRITF, KVARTF, TELEFONS;
    double SKIDKAFIRM = 0;
    QString PRIMECH;
};
// The shared record: the last customer chosen, kept until the program ends.
TZakInfo& ZakInfo();

class TfmZakazFirmDedar : public TMDIChild {
    Q_OBJECT
public:
    static inline const QString kNoFirm = QStringLiteral("Не выбрана фирма !");

    explicit TfmZakazFirmDedar(QWidget* owner = nullptr);
    ~TfmZakazFirmDedar() override;

    // --- Components
    QTabWidget* pcFirm;
    QToolButton* sbMove;
    QToolButton* sbRefresh;
    QCheckBox* cbTree;
    QWidget* paTree;
    QTreeWidget* tvTreeFirm;
    QToolButton* tbAdd;    // "+": a branch beside the selected one
    QToolButton* tbChild;  // "Child": a branch under it
    DBGridEh* deBrows;
    QLineEdit* edCity;
    QLineEdit* edAdres;
    QLineEdit* edStrit;
    QLineEdit* edKvart;
    QPlainTextEdit* meTelefons;
    QLineEdit* edSkidka;
    QPlainTextEdit* mePrimech;
    QWidget* paButton;
    QPushButton* bbOk;
    QPushButton* bbCancel;
    QAction* acOk;
    QAction* acCancel;

    TSQLClientDataSet itFirms;
    TDBTreeAvtomat* DBTreeAvtomat;
    TOrderSQLDataSet* OrderSQLDataSet;
    TSaveDBGridEh* SaveDBGridEh;

    // --- What other windows call
    // Runs modally positioned on kodF; on OK kodF is the chosen customer. The modal result.
    int SelFirm(int& kodF);
    // Runs modally positioned on info's customer, the grid searching and read-only; on OK
    // info takes the chosen customer. The modal result.
    int SelectInfo(TZakInfo& info);

    // --- Commands
    // Reads the customers of the selected branch again (all of them without "Дерево"; with
    // viewAll, the branch and every branch below it).
    void RefreshFirms(bool viewAll = false);
    // "Выбрать": the current customer into the shared record, then OK.
    void acOkExecute();
    // "Переместить": the current customer to a branch chosen in the branch chooser.
    void sbMoveClick();
    // "Дерево": shows or hides the tree, then refreshes.
    void cbTreeClick();

    void OpenData() override;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildTree();
    void bindDataSet();
    // Posts a pending edit (an insert without a name is dropped); false when refused.
    bool postPending();
    void treeScrolled(QTreeWidgetItem* node);
    void positionOn(int kodF);
    void adresEntered();
    QWidget* buildDetailPage();

    FieldBinder* binder_;
    bool treeReady_ = false;
    bool closing_ = false;
    QTreeWidgetItem* lastNode_ = nullptr;  // the branch whose customers are shown
    std::optional<int> positionOn_;        // SelFirm's customer, in place of the shared one
};
