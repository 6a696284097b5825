#pragma once
// The base of the books that show a branch tree over a self-referencing table beside the rows
// of the selected branch: the tree panel ("+" a branch beside, "Child" one under the selected
// branch; renaming, deleting, drag and drop and keys are the tree component's), the filter
// panel ("Обновить", "Дерево" for the rows of the branch or all rows, "Переместить" to move
// the current row to a branch chosen in the branch chooser) and the grid with its sorter and
// layout keeper, on the first page of a page control that descendants add their pages to. The
// tree's show-all request lists the branch with every branch below it. A pending edit is
// posted (a new row without its name dropped) before the branch changes and before the window
// closes; when that is refused the branch, and the window, stay.
//
// As a chooser the window shows its bottom panel ("Выбрать", "Отмена"), the grid searches as
// the user types and is read-only, and a double click chooses:
//
//   auto* w = TMDIChild::CreateManiWin<TfmColors>(owner, true);
//   if (w->SelectColor(info) == mrOk) ...
#include "lib/AppConsts.h"
#include "lib/window/MDIChild.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QPointer>

class DBGridEh;
class QAction;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDBTreeAvtomat;
class TOrderSQLDataSet;
class TSaveDBGridEh;

// The tables of a tree-and-grid book.
struct TreeBrowsSpec {
    // The branch tree: table, key, parent, name, and its path and branch procedures.
    QString treeTable, treeId, treeParent, treeName, parentProc, childProc;
    // The rows: their table, the branch column (also the branch parameter), the parameter
    // that lists every row ('Y'), the column a new row cannot go without, and the key.
    QString listTable, branchField, allParam, nameField, keyField;
    // The statement's head when it is more than "select * from <listTable>" (a join), and
    // the branch column as that head names it (qualified); empty: the plain ones.
    QString listHead = {}, branchColumn = {};
};

// How a book lives between opens, by the user's work mode: in the full mode every open makes
// a new window that closing frees; in the fast mode the first open makes it, closing hides it
// (its rows and datasets kept) and the next open shows that same window with its tree read
// again.
enum class WorkModeLife { None, Kept };

// The hint of "Дерево" in the report and administration books (the catalogue books word it
// "Показать/скрыть дерево").
inline const QString kTreeOnScreenHint = QStringLiteral("Выводить или не выводить \nна экран дерево");

class TfmTreeBrows : public TMDIChild {
    Q_OBJECT
public:
    // The list's statement is made from the spec; the descendant sets up the rest of itList
    // (named listName).
    TfmTreeBrows(QWidget* owner, SqlConnection* connection, TreeBrowsSpec spec, const QString& listName);
    ~TfmTreeBrows() override;

    QTabWidget* pcPages;
    QWidget* tsList;  // the first page: tree, filter panel and grid
    QWidget* paTree;
    QToolButton* tbAdd;
    QToolButton* tbChald;
    QTreeWidget* tvTreeFirm;
    QWidget* paFilter;
    QToolButton* sbRefresh;
    QCheckBox* cbTree;
    QToolButton* sbMove;
    DBGridEh* deBrows;
    QWidget* paTool;  // the chooser's panel
    QPushButton* bbVibor;
    QPushButton* bbCancel;
    QAction* acOk;      // "Выбрать", Alt+Enter
    QAction* acCancel;  // "Отмена", Shift+Esc
    TDBTreeAvtomat* DBTreeAvtomat;
    TOrderSQLDataSet* OrderSQLDataSet;
    TSaveDBGridEh* SaveDBGridEh;
    TSQLClientDataSet itList;  // the rows; descendants name it as their book does

    // The statement of the rows: of the branch, or all ('Y'), or with `viewAll` the rows of
    // every branch below it too, through the tree's branch procedure as a subquery (so that no
    // key is written into the text, and a large tree stays within the server's limits); one
    // bracketed condition, so that the sorter's filter joins it as a whole.
    static QString ListSql(const TreeBrowsSpec& spec, bool viewAll = false);

    // Opens a book by the work mode (see WorkModeLife): `current` is the book's one global
    // reference; a window of one instance (oneWindow) is brought to the front in the full
    // mode rather than made again.
    template <class W>
    static W* OpenByWorkMode(QWidget* owner, QPointer<W>& current, bool oneWindow = false);

    // Reads the rows again: of the selected branch, all of them without "Дерево", or with
    // viewAll (the tree's show-all request) the branch and every branch below it.
    void RefreshList(bool viewAll = false);
    // "Дерево": shows or hides the tree, then reads the rows.
    void cbTreeClick();
    // "Переместить": the current row to a branch chosen in the branch chooser, posted, and
    // that branch selected so the row stays in sight.
    void sbMoveClick();
    // The selected branch; -1 when none.
    int SelectedBranch() const;
    // Posts a pending edit, dropping a new row without its name; false when refused.
    bool PostPending();

    void OpenData() override;

    // The window is kept hidden by closing (the fast mode, see OpenByWorkMode).
    bool KeptOnClose() const { return keepOnClose_; }

protected:
    // Whether closing and opening again save and restore the placement in the fast mode.
    bool KeptPlacement = true;
    // Rows are read again when the selection moves to no branch at all.
    bool ReloadWithoutBranch = true;

    // The fast mode's close: the grid layout saved, the pending edit posted, the placement
    // saved, the tree cleared and the window taken out of sight. The next Reopen shows it.
    void Keep();
    void Reopen();

    // The chooser: search, read-only grid, the panel, modal. The modal result.
    int ShowChooser();
    // "Выбрать" in the chooser; the base closes with mrOk.
    virtual void acOkExecute();
    // After the roots are loaded at the first show: position on a row.
    virtual void PositionOnStart() {}
    // Selects the branch of the row with the key and the row in it; false when no such row.
    bool PositionOn(const QVariant& key);

    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;

    TSQLClientDataSet& list_ = itList;
    TreeBrowsSpec spec_;

private:
    void buildControls();
    void buildTree(SqlConnection* connection);
    void treeScrolled(QTreeWidgetItem* node);

    bool treeReady_ = false;
    bool closing_ = false;
    bool keepOnClose_ = false;
    int lastBranch_ = -1;  // the branch whose rows are shown
};

template <class W>
W* TfmTreeBrows::OpenByWorkMode(QWidget* owner, QPointer<W>& current, bool oneWindow) {
    if (User_Sets().mode == kFastMode) {
        if (current && current->KeptOnClose()) {
            current->Reopen();
            return current;
        }
        current = TMDIChildBase::Create<W>(owner);
        current->keepOnClose_ = true;
        return current;
    }
    current = oneWindow ? TMDIChildBase::Create<W>(owner) : TMDIChildBase::CreateManiWin<W>(owner, false);
    return current;
}
