/*
 * Runs a window with a branch tree beside the rows of the selected branch, both described by a
 * TreeBrowsSpec. A move in the tree arrives in treeScrolled, which posts a pending edit, remembers
 * the branch in lastBranch_ and has RefreshList rebuild the statement and its parameters. FormShow
 * loads the tree once per opening. closeEvent either lets the window go or hands it to Keep, which
 * leaves the rows open for the next FormShow. The closing_ flag mutes treeScrolled while the tree
 * is emptied or the window closes.
 */
#include "app/TreeBrows.h"

#include "app/BranchTree.h"
#include "app/ChildEhBrows.h"
#include "app/dmApp.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "lib/tree/TreeStatements.h"
#include "lib/window/ChooserPanel.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The body reads spec_, since spec has been moved from by then. Controls come before the tree
// because buildTree hands paTree, tvTreeFirm and the two buttons to MakeBranchTree.
TfmTreeBrows::TfmTreeBrows(QWidget* owner, SqlConnection* connection, TreeBrowsSpec spec, const QString& listName)
    : TMDIChild(owner), itList(connection, listName), spec_(std::move(spec)) {
    ErrorDB->SQLConnect = connection;
    list_.SetCommandText(ListSql(spec_));
    list_.TableName = spec_.listTable;
    list_.KeyFields = {spec_.keyField};
    buildControls();
    buildTree(connection);
}

TfmTreeBrows::~TfmTreeBrows() {
    // The pages' controls watch the rows: they go before the rows do.
    deBrows->SetDataSet(nullptr);
    // Left to Qt, the child widgets would be deleted in the QWidget destructor, after the member
    // itList is already gone.
    delete pcPages;
}

QString TfmTreeBrows::ListSql(const TreeBrowsSpec& spec, bool viewAll) {
    const QString head = spec.listHead.isEmpty() ? QStringLiteral("select * from ") + spec.listTable : spec.listHead;
    const QString column = spec.branchColumn.isEmpty() ? spec.branchField : spec.branchColumn;
    // For table T, branch B, all-parameter A and procedure P the result is: select * from T where
    // ((B=:B) or ('Y'=:A)). With viewAll, or (B in (select DID from P(:B))) joins inside the same
    // outer brackets.
    QString where = QStringLiteral("(%1=:%2) or ('Y'=:%3)").arg(column, spec.branchField, spec.allParam);
    if (viewAll)
        where += QStringLiteral(" or (%1 in (select DID from %2(:%3)))").arg(column, spec.childProc, spec.branchField);
    return QStringLiteral("%1 where (%2)").arg(head, where);
}

void TfmTreeBrows::buildControls() {
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    tsList = new QWidget;

    paFilter = new QWidget;
    sbRefresh = new QToolButton;
    sbRefresh->setText(QStringLiteral("Обновить"));
    sbRefresh->setToolTip(QStringLiteral("Обновить"));
    cbTree = new QCheckBox(QStringLiteral("Дерево"));
    cbTree->setChecked(true);
    cbTree->setToolTip(QStringLiteral("Показать/скрыть\nдерево"));
    sbMove = new QToolButton;
    sbMove->setText(QStringLiteral("Переместить"));
    sbMove->setToolTip(QStringLiteral("Перемещает товар\nна другую ветвь"));
    auto* filter = new QHBoxLayout(paFilter);
    filter->setContentsMargins(2, 2, 2, 2);
    filter->addWidget(sbRefresh);
    filter->addWidget(cbTree);
    filter->addWidget(sbMove);
    filter->addStretch();
    connect(sbRefresh, &QToolButton::clicked, this, [this] { GuardEvent([this] { RefreshList(); }); });
    // clicked comes from the user and not from setChecked, so ticking the box in code reads no
    // rows.
    connect(cbTree, &QCheckBox::clicked, this, [this] { GuardEvent([this] { cbTreeClick(); }); });
    connect(sbMove, &QToolButton::clicked, this, [this] { GuardEvent([this] { sbMoveClick(); }); });

    const TBranchTreePanel tree = MakeBranchTreePanel(QStringLiteral("Добавить дочерний\nэлемент"));
    paTree = tree.panel;
    tvTreeFirm = tree.tree;
    tbAdd = tree.tbAdd;
    tbChald = tree.tbChild;

    deBrows = new DBGridEh;
    deBrows->setObjectName(QStringLiteral("deBrows"));
    TfmChildEhBrows::ApplyStandardGridSettings(*deBrows);
    deBrows->SetDataSet(&list_);
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(deBrows);
    OrderSQLDataSet = new TOrderSQLDataSet(this);
    OrderSQLDataSet->setObjectName(QStringLiteral("OrderSQLDataSet"));
    OrderSQLDataSet->SetDBGridEh(deBrows);
    SaveDBGridEh = new TSaveDBGridEh(this);
    SaveDBGridEh->setObjectName(QStringLiteral("SaveDBGridEh"));
    SaveDBGridEh->SetDBGridEh(deBrows);

    auto* split = new QSplitter;
    split->addWidget(paTree);
    split->addWidget(deBrows);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 460});
    auto* listLayout = new QVBoxLayout(tsList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(paFilter);
    listLayout->addWidget(split, 1);

    const TChooserPanel chooser = MakeChooserPanel(*this, QStringLiteral("paTool"));
    paTool = chooser.panel;
    acOk = chooser.acOk;
    acCancel = chooser.acCancel;
    bbVibor = chooser.bbOk;
    bbCancel = chooser.bbCancel;
    // Choosing is for the chooser alone: the book opened for editing has no "Выбрать".
    connect(acOk, &QAction::triggered, this, [this] {
        if (!paTool->isHidden()) GuardEvent([this] { acOkExecute(); });
    });
    connect(acCancel, &QAction::triggered, this, [this] {
        if (!paTool->isHidden()) SetModalResult(mrCancel);
    });
    // Going through acOk puts the double click under the same hidden-panel test, so outside the
    // chooser it chooses nothing.
    connect(deBrows, &QAbstractItemView::doubleClicked, acOk, &QAction::trigger);
    paTool->hide();

    pcPages->addTab(tsList, QString());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcPages);
    layout->addWidget(paTool);
}

void TfmTreeBrows::buildTree(SqlConnection* connection) {
    DBTreeAvtomat = MakeBranchTree(*this, {paTree, tvTreeFirm, tbAdd, tbChald}, connection,
                                   {.TableName = spec_.treeTable,
                                    .IDName = spec_.treeId,
                                    .ParentIDName = spec_.treeParent,
                                    .Name_Name = spec_.treeName,
                                    .Parent_ProcName = spec_.parentProc,
                                    .GetChild_ProcName = spec_.childProc});
    DBTreeAvtomat->AfterScroll = [this](TDBTreeAvtomat&, QTreeWidgetItem* node) { treeScrolled(node); };
    DBTreeAvtomat->ViewAllElems = [this](TDBTreeAvtomat&) { RefreshList(true); };
}

void TfmTreeBrows::OpenData() {
    TMDIChild::OpenData();
    SaveDBGridEh->RestoreGrid();
}

void TfmTreeBrows::FormShow() {
    TMDIChild::FormShow();
    if (treeReady_) return;
    treeReady_ = true;
    const bool reopened = list_.Active();
    // Taken before the tree loads, because loading may move the selection and treeScrolled would
    // then overwrite lastBranch_. If branch 7 was shown and loading selects 1, shown still holds 7
    // for GotoNode.
    const int shown = lastBranch_;
    DBTreeAvtomat->InitTree();
    DBTreeAvtomat->LoadChildren(nullptr);
    if (!reopened) {
        RefreshList();
        PositionOnStart();
    } else if (shown >= 0 && shown != SelectedBranch()) {
        DBTreeAvtomat->GotoNode(shown);  // the branch it showed, when it is still there
    }
}

int TfmTreeBrows::SelectedBranch() const { return DBTreeAvtomat->GetSelectedID(); }

void TfmTreeBrows::treeScrolled(QTreeWidgetItem* node) {
    if (closing_) return;
    const int branch = node ? NodeRecord(node).ID : -1;
    // With ReloadWithoutBranch off, losing the selection leaves both the rows and lastBranch_ as
    // they were.
    if (branch < 0 && !ReloadWithoutBranch) return;
    if (branch != lastBranch_ && !PostPending()) {
        // An edit that cannot be saved keeps its branch selected.
        QSignalBlocker block(tvTreeFirm);
        // Signals are blocked so that putting the selection back does not come round to
        // treeScrolled again.
        tvTreeFirm->setCurrentItem(DBTreeAvtomat->FindNode(nullptr, lastBranch_));
        return;
    }
    lastBranch_ = branch;
    RefreshList();
}

// A closed list has nothing to post and counts as success. Otherwise the guarded post must run
// through and the list must have left its editing state; either failure makes the caller stay
// where it is.
bool TfmTreeBrows::PostPending() {
    if (!list_.Active()) return true;
    return GuardEvent([this] { PostOrCancelDataSet(list_, list_.FieldByName(spec_.nameField)); }) &&
           (list_.State() == DataSetState::Browse || list_.State() == DataSetState::Inactive);
}

void TfmTreeBrows::RefreshList(bool viewAll) {
    list_.Close();
    // Without the tree 'Y' already lets every row through, so the subquery is added only while
    // "Дерево" is ticked. For branch 5 the parameters are 5 and 'N' with the tree, 5 and 'Y'
    // without it.
    list_.SetCommandText(ListSql(spec_, viewAll && cbTree->isChecked()));
    list_.ParamByName(spec_.branchField).SetValue(SelectedBranch());
    list_.ParamByName(spec_.allParam).SetValue(cbTree->isChecked() ? QStringLiteral("N") : QStringLiteral("Y"));
    OrderSQLDataSet->ApplyOrder();
}

void TfmTreeBrows::cbTreeClick() {
    paTree->setVisible(cbTree->isChecked());
    RefreshList();
}

void TfmTreeBrows::sbMoveClick() {
    MoveRowToChosenBranch(this, *DBTreeAvtomat, list_, spec_.branchField, spec_.keyField);
}

bool TfmTreeBrows::PositionOn(const QVariant& key) {
    const std::optional<QVariant> branch = RowBranch(list_.Connection(), spec_.listTable, spec_.branchField, spec_.keyField, key);
    if (!branch) return false;
    // The branch is selected first, since Locate searches just the rows the list holds. A row with
    // no branch leaves the tree alone and is looked for among the rows now shown.
    if (!branch->isNull() && branch->toInt() != SelectedBranch()) DBTreeAvtomat->GotoNode(branch->toInt());
    return list_.Locate(spec_.keyField, key);
}

int TfmTreeBrows::ShowChooser() {
    deBrows->SetIncSearch(true);
    deBrows->SetReadOnly(true);
    // The panel must be visible before ShowModal, which returns when the window is done: acOk and
    // acCancel do nothing while it is hidden.
    paTool->show();
    return ShowModal();
}

void TfmTreeBrows::acOkExecute() { SetModalResult(mrOk); }

// closeEvent calls this after PostPending has succeeded. The list stays open, which is how
// FormShow recognises a reopened window, and lastBranch_ has to survive the clearing of the tree
// so that FormShow can go back to that branch.
void TfmTreeBrows::Keep() {
    SaveDBGridEh->AutoSaveGrid();
    if (KeptPlacement) Placement->SavePlacement();
    closing_ = true;
    {
        QSignalBlocker block(tvTreeFirm);
        tvTreeFirm->clear();
    }
    treeReady_ = false;
    Park();
    closing_ = false;
}

void TfmTreeBrows::Reopen() {
    // Read before Unpark changes it. A window that was still on screen keeps its present place
    // instead of jumping to the saved one.
    const bool parked = Parked();
    Unpark();
    if (parked && KeptPlacement) Placement->RestorePlacement();
}

void TfmTreeBrows::closeEvent(QCloseEvent* event) {
    // An edit that cannot be saved keeps the window open, so nothing typed is lost.
    if (!PostPending()) {
        event->ignore();
        return;
    }
    if (keepOnClose_) {
        // Ignoring the event stops Qt from closing the window; Keep then parks it.
        event->ignore();
        Keep();
        return;
    }
    // Stays set on a real close, so selection changes during the teardown read no more rows.
    closing_ = true;
    SaveDBGridEh->AutoSaveGrid();
    TMDIChild::closeEvent(event);
}
