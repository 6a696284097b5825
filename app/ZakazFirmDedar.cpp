/*
 * Keeps the customers in a branch tree beside a grid, with a detail page on the same dataset, and
 * serves both as a book to edit and as a modal chooser. Selecting a branch goes through
 * treeScrolled, which first saves the pending edit with postPending and then has RefreshFirms
 * rebuild the query. In the chooser, acOkExecute copies the current customer into the shared
 * record ZakInfo(), from which SelFirm and SelectInfo take the answer once ShowModal returns. The
 * tree is filled on the first show, so the customer to start on must be known before that.
 */
#include "app/ZakazFirmDedar.h"

#include "app/BranchTree.h"
#include "app/CatalogueBook.h"
#include "app/ChildEhBrows.h"
#include "lib/window/ChooserPanel.h"
#include "app/FocusHooks.h"
#include "app/dmApp.h"
#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "lib/tree/TreeStatements.h"
#include "model/FirmDedarSets.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/FieldBinder.h"
#include "platform/data/NewId.h"
#include "platform/grid/DBGridEh.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The customers of one branch, or all of them ('Y'); the grid's sort order is appended.
const QString kClearFirm =
    QStringLiteral("select * from FIRMS where (FIRMTREEID=:FIRMTREEID) or('Y'=:All)");
// bindDataSet adds these to FIRMTREEID as the updatable fields; KODF stands apart as the key. A
// new field of the detail page has to be listed here as well.
const QString kFirmFields[] = {QStringLiteral("NAMEF"),    QStringLiteral("FIO"),      QStringLiteral("CITYF"),
                               QStringLiteral("ADRESF"),   QStringLiteral("STRITF"),   QStringLiteral("KVARTF"),
                               QStringLiteral("TELEFONS"), QStringLiteral("SKIDKAFIRM"), QStringLiteral("PRIMECH")};

}  // namespace

// One record for the whole program, created on first use and handed out by reference. It outlives
// the windows, so the last chosen customer is where the next window starts.
TZakInfo& ZakInfo() {
    static TZakInfo info;
    return info;
}

TfmZakazFirmDedar::TfmZakazFirmDedar(QWidget* owner)
    : TMDIChild(owner), itFirms(DedarMainConnection(), QStringLiteral("itFirms")) {
    setWindowTitle(QStringLiteral("Заказчики"));
    resize(640, 460);
    dmDedar();  // the reference data lives from here until the program ends
    ErrorDB->SQLConnect = DedarMainConnection();
    // The order matters: the grid and the binder attach to the configured dataset, the tree needs
    // the panel and buttons made by buildControls, and ApplyOrder needs the grid.
    bindDataSet();
    buildControls();
    buildTree();
    // This is the default; SelFirm and SelectInfo show the panel themselves, because its
    // visibility also decides whether choosing is possible.
    paButton->setVisible(NotChildWin());
    OrderSQLDataSet->ApplyOrder();
}

TfmZakazFirmDedar::~TfmZakazFirmDedar() {
    // What watches the customers goes before them.
    delete binder_;
    // Child widgets are destroyed by the QWidget base, after the member itFirms is gone, so the
    // grid has to let go of the dataset here.
    deBrows->SetDataSet(nullptr);
}

void TfmZakazFirmDedar::bindDataSet() {
    itFirms.SetCommandText(kClearFirm);
    itFirms.TableName = QStringLiteral("FIRMS");
    itFirms.KeyFields = {QStringLiteral("KODF")};
    itFirms.UpdatableFields = {QStringLiteral("FIRMTREEID")};
    for (const QString& f : kFirmFields) itFirms.UpdatableFields << f;
    itFirms.NewIdField = QStringLiteral("KODF");  // read again just before the insert
    BindDataSetHandlers(itFirms);
    itFirms.OnNewRecord = [this](DataSet& d) {
        // Shown at once; the apply takes the maximum again just before the insert.
        d.FieldByName(QStringLiteral("KODF")).SetAsLargeInt(MaxPlusOne(*itFirms.Connection(), QStringLiteral("FIRMS"), QStringLiteral("KODF")));
        d.FieldByName(QStringLiteral("CITYF")).SetAsString(Firm_Dedar_Sets().CityDefault);
        // A negative id means that no branch is selected; the new customer then gets no branch
        // instead of an invalid one.
        const int branch = DBTreeAvtomat->GetSelectedID();
        if (branch >= 0) d.FieldByName(QStringLiteral("FIRMTREEID")).SetAsInteger(branch);
        d.FieldByName(QStringLiteral("SKIDKAFIRM")).SetAsInteger(0);
    };
}

void TfmZakazFirmDedar::buildControls() {
    const TChooserPanel chooser = MakeChooserPanel(*this);
    paButton = chooser.panel;
    acOk = chooser.acOk;
    acCancel = chooser.acCancel;
    bbOk = chooser.bbOk;
    bbCancel = chooser.bbCancel;
    // Choosing is for the chooser alone: the book opened for editing has no "Выбрать".
    connect(acOk, &QAction::triggered, this, [this] {
        if (!paButton->isHidden()) GuardEvent([this] { acOkExecute(); });
    });
    connect(acCancel, &QAction::triggered, this, [this] { SetModalResult(mrCancel); });

    pcFirm = new QTabWidget(this);
    auto* firms = new QWidget;
    auto* top = new QHBoxLayout;
    sbMove = new QToolButton;
    sbMove->setText(QStringLiteral("Переместить"));
    sbMove->setToolTip(QStringLiteral("Перемещает товар на другую ветвь"));
    sbRefresh = new QToolButton;
    sbRefresh->setText(QStringLiteral("Обновить"));
    cbTree = new QCheckBox(QStringLiteral("Дерево"));
    // The checked box matches the visible tree and makes RefreshFirms filter by branch.
    cbTree->setChecked(true);
    top->addWidget(sbMove);
    top->addWidget(sbRefresh);
    top->addWidget(cbTree);
    top->addStretch();
    connect(sbMove, &QToolButton::clicked, this, [this] { GuardEvent([this] { sbMoveClick(); }); });
    connect(sbRefresh, &QToolButton::clicked, this, [this] { GuardEvent([this] { RefreshFirms(); }); });
    // clicked does not fire on setChecked, so setting the box in code does not read the customers
    // again.
    connect(cbTree, &QCheckBox::clicked, this, [this] { GuardEvent([this] { cbTreeClick(); }); });

    const TBranchTreePanel tree = MakeBranchTreePanel(QStringLiteral("Добавить дочерний элемент"));
    paTree = tree.panel;
    tvTreeFirm = tree.tree;
    tbAdd = tree.tbAdd;
    tbChild = tree.tbChild;

    deBrows = new DBGridEh;
    deBrows->setObjectName(QStringLiteral("deBrows"));
    TfmChildEhBrows::ApplyStandardGridSettings(*deBrows);
    deBrows->SetDataSet(&itFirms);
    deBrows->AddColumn(QStringLiteral("KODF"), QStringLiteral("ID")).SetVisible(false);
    deBrows->AddColumn(QStringLiteral("NAMEF"), QStringLiteral("Название фирмы"));
    deBrows->AddColumn(QStringLiteral("FIO"), QStringLiteral("ФИО"));
    // Placed before the constructor calls ApplyOrder, so the first read already has a sort order
    // to apply.
    deBrows->SetSortMarker(2, smDownEh, 1);
    // The grid works without the application module too; it then has no popup from it.
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(deBrows);
    connect(deBrows, &QAbstractItemView::doubleClicked, this, [this] {
        // isHidden tells whether the panel itself was hidden, while isVisible would also be false
        // whenever a parent is not shown. In the editing book a double click therefore chooses
        // nothing.
        if (!paButton->isHidden()) acOk->trigger();
    });
    OrderSQLDataSet = new TOrderSQLDataSet(this);
    OrderSQLDataSet->SetDBGridEh(deBrows);
    SaveDBGridEh = new TSaveDBGridEh(this);
    SaveDBGridEh->setObjectName(QStringLiteral("SaveDBGridEh"));
    SaveDBGridEh->SetDBGridEh(deBrows);

    auto* split = new QSplitter;
    split->addWidget(paTree);
    split->addWidget(deBrows);
    // Extra width goes to the grid.
    split->setStretchFactor(1, 1);
    auto* firmsLayout = new QVBoxLayout(firms);
    firmsLayout->setContentsMargins(0, 0, 0, 0);
    firmsLayout->addLayout(top);
    firmsLayout->addWidget(split);
    pcFirm->addTab(firms, QStringLiteral("Фирмы"));
    pcFirm->addTab(buildDetailPage(), QStringLiteral("Подробно"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcFirm);
    layout->addWidget(paButton);
}

QWidget* TfmZakazFirmDedar::buildDetailPage() {
    auto* page = new QWidget;
    edCity = new QLineEdit;
    edAdres = new QLineEdit;
    edStrit = new QLineEdit;
    edKvart = new QLineEdit;
    meTelefons = new QPlainTextEdit;
    edSkidka = new QLineEdit;
    mePrimech = new QPlainTextEdit;
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Город"), edCity);
    form->addRow(QStringLiteral("Адрес"), edAdres);
    form->addRow(QStringLiteral("Дом №"), edStrit);
    form->addRow(QStringLiteral("Кв. №"), edKvart);
    form->addRow(QStringLiteral("Телефоны"), meTelefons);
    form->addRow(QStringLiteral("Скидка"), edSkidka);
    form->addRow(QStringLiteral("Примечание"), mePrimech);
    // Bound to the dataset of the grid, so the page follows the current customer without a query
    // of its own, and an edit made here is saved by the same postPending and acOkExecute.
    binder_ = new FieldBinder(itFirms, this);
    binder_->bind(edCity, QStringLiteral("CITYF"));
    binder_->bind(edAdres, QStringLiteral("ADRESF"));
    binder_->bind(edStrit, QStringLiteral("STRITF"));
    binder_->bind(edKvart, QStringLiteral("KVARTF"));
    binder_->bind(meTelefons, QStringLiteral("TELEFONS"));
    binder_->bind(edSkidka, QStringLiteral("SKIDKAFIRM"));
    binder_->bind(mePrimech, QStringLiteral("PRIMECH"));
    // Entering an empty address starts it with the street.
    OnFocusIn(edAdres, [this] { adresEntered(); });
    return page;
}

void TfmZakazFirmDedar::buildTree() {
    DBTreeAvtomat = MakeBranchTree(*this, {paTree, tvTreeFirm, tbAdd, tbChild}, DedarMainConnection(),
                                   {.TableName = QStringLiteral("Firm_Tree"),
                                    .IDName = QStringLiteral("FirmTreeID"),
                                    .ParentIDName = QStringLiteral("FirmTree_Prev"),
                                    .Name_Name = QStringLiteral("FirmTree_Name"),
                                    .Parent_ProcName = QStringLiteral("GETPARENTS_FIRM_TREE"),
                                    .GetChild_ProcName = QStringLiteral("GETCHILDS_FIRM_TREE")});
    // Both callbacks end in RefreshFirms: a selection reads its own branch, the request for all
    // elements adds the child branches. They are set before FormShow calls InitTree, so the first
    // selection is handled too.
    DBTreeAvtomat->AfterScroll = [this](TDBTreeAvtomat&, QTreeWidgetItem* node) { treeScrolled(node); };
    DBTreeAvtomat->ViewAllElems = [this](TDBTreeAvtomat&) { RefreshFirms(true); };
}

void TfmZakazFirmDedar::OpenData() {
    TMDIChild::OpenData();
    // The counterpart of AutoSaveGrid in closeEvent.
    SaveDBGridEh->RestoreGrid();
}

void TfmZakazFirmDedar::FormShow() {
    TMDIChild::FormShow();
    // A window shown again keeps its tree and selected branch; SelFirm then relies on its own
    // Locate.
    if (treeReady_) return;
    treeReady_ = true;
    DBTreeAvtomat->InitTree();
    DBTreeAvtomat->LoadChildren(nullptr);
    // The tree must be loaded before a node can be selected in it. A customer given to SelFirm
    // takes precedence; otherwise the one in ZakInfo() is used, which SelectInfo fills before
    // showing the window.
    positionOn(positionOn_.value_or(ZakInfo().KODF));
}

void TfmZakazFirmDedar::positionOn(int kodF) {
    const std::optional<QVariant> branch =
        RowBranch(itFirms.Connection(), QStringLiteral("FIRMS"), QStringLiteral("FIRMTREEID"), QStringLiteral("KODF"), kodF);
    // No customer has this id, so the tree and the grid stay where they are.
    if (!branch) return;
    // The branch comes first: selecting it makes treeScrolled read the customers again, which
    // would lose a position found earlier. A customer without a branch is just looked for in the
    // rows already read.
    if (!branch->isNull()) DBTreeAvtomat->GotoNode(branch->toInt());
    itFirms.Locate(QStringLiteral("KODF"), kodF);
}

void TfmZakazFirmDedar::treeScrolled(QTreeWidgetItem* node) {
    // Selection changes while the window closes must not open the customers again.
    if (closing_) return;
    // A repeated call for the same node skips the save but still reads the branch again.
    if (node != lastNode_ && !postPending()) {
        // A customer edit that cannot be saved keeps its branch selected.
        QSignalBlocker block(tvTreeFirm);
        // lastNode_ is still the branch whose customers are in the grid. With signals on, this
        // call would re-enter the method.
        tvTreeFirm->setCurrentItem(lastNode_);
        return;
    }
    lastNode_ = node;
    RefreshFirms();
}

bool TfmZakazFirmDedar::postPending() {
    // A closed dataset holds no edit, so there is nothing that could stop the caller.
    if (!itFirms.Active()) return true;
    // Success takes both: no error during the save, and a dataset back in Browse. NAMEF decides
    // between posting and dropping, so a new row without a name is cancelled.
    return GuardEvent([this] { PostOrCancelDataSet(itFirms, itFirms.FieldByName(QStringLiteral("NAMEF"))); }) &&
           itFirms.State() == DataSetState::Browse;
}

void TfmZakazFirmDedar::RefreshFirms(bool viewAll) {
    itFirms.Close();
    // Starting from the base text each time keeps the branch list of an earlier call out of the
    // new query.
    QString sql = kClearFirm;
    // With branch 5 selected and child branches 7 and 8, the condition becomes FIRMTREEID=5, or
    // 'Y'='N', or FIRMTREEID in (7,8). With the tree switched off no list is needed, as 'Y'='Y'
    // already lets every customer through.
    if (viewAll && cbTree->isChecked())
        sql += QStringLiteral(" Or(FIRMTREEID in (%1))").arg(IntegerIdList(DBTreeAvtomat->GetChildIDs()));
    itFirms.SetCommandText(sql);
    // The parameters are set after the new text and before ApplyOrder, which adds the sort order
    // and runs the query.
    itFirms.ParamByName(QStringLiteral("FIRMTREEID")).SetValue(DBTreeAvtomat->GetSelectedID());
    itFirms.ParamByName(QStringLiteral("All")).SetValue(cbTree->isChecked() ? QStringLiteral("N") : QStringLiteral("Y"));
    OrderSQLDataSet->ApplyOrder();
}

void TfmZakazFirmDedar::cbTreeClick() {
    // The tree is hidden together with its filter: without it the grid lists the customers of all
    // branches, and switching it back on returns to the selected one.
    paTree->setVisible(cbTree->isChecked());
    RefreshFirms();
}

void TfmZakazFirmDedar::adresEntered() {
    if (!itFirms.Active() || itFirms.IsEmpty()) return;
    Field& adres = itFirms.FieldByName(QStringLiteral("ADRESF"));
    // An address already entered is left alone. For an empty one, entering the box is enough to
    // put the customer into edit.
    if (!adres.AsString().isEmpty()) return;
    itFirms.Edit();
    adres.SetAsString(QStringLiteral("ул. "));
}

void TfmZakazFirmDedar::sbMoveClick() {
    // The tree supplies the target branch, FIRMTREEID receives it, and KODF identifies the
    // customer being moved.
    MoveRowToChosenBranch(this, *DBTreeAvtomat, itFirms, QStringLiteral("FIRMTREEID"), QStringLiteral("KODF"));
}

void TfmZakazFirmDedar::acOkExecute() {
    if (!itFirms.Active() || itFirms.IsEmpty()) {
        ShowError(kNoFirm);
        return;
    }
    // Saved before copying, so the caller gets a customer that exists in the database. An error
    // raised here leaves before mrOk is set, and the window stays open.
    PostOrCancelDataSet(itFirms, itFirms.FieldByName(QStringLiteral("NAMEF")));
    if (itFirms.IsEmpty()) {  // the new row without a name was dropped
        ShowError(kNoFirm);
        return;
    }
    auto text = [this](const char* name) { return itFirms.FieldByName(QLatin1String(name)).AsString(); };
    TZakInfo& info = ZakInfo();
    info.KODF = itFirms.FieldByName(QStringLiteral("KODF")).AsInteger();
    info.NAMEF = text("NAMEF");
    info.FIO = text("FIO");
    info.CITYF = text("CITYF");
    info.ADRESF = text("ADRESF");
    info.STRITF = text("STRITF");
    info.KVARTF = text("KVARTF");
    info.TELEFONS = text("TELEFONS");
    info.SKIDKAFIRM = itFirms.FieldByName(QStringLiteral("SKIDKAFIRM")).AsFloat();
    info.PRIMECH = text("PRIMECH");
    // Comes last because the callers read ZakInfo() as soon as ShowModal returns with mrOk.
    SetModalResult(mrOk);
}

int TfmZakazFirmDedar::SelFirm(int& kodF) {
    if (!itFirms.Active()) OrderSQLDataSet->ApplyOrder();
    // Kept for the first FormShow, where loading the tree reads the customers again and would undo
    // the Locate below. That Locate serves a window whose tree is already loaded.
    positionOn_ = kodF;
    itFirms.Locate(QStringLiteral("KODF"), kodF);
    paButton->show();
    const int result = ShowModal();
    // After a cancel the caller's kodF keeps its value.
    if (result == mrOk) kodF = ZakInfo().KODF;
    return result;
}

int TfmZakazFirmDedar::SelectInfo(TZakInfo& info) {
    // The caller's record becomes the shared one, so its KODF gives the starting position if
    // SelFirm has set none. After a cancel info is unchanged.
    ZakInfo() = info;
    // In this mode the grid is for finding a customer: typing searches, and the cells cannot be
    // edited.
    deBrows->SetIncSearch(true);
    deBrows->SetReadOnly(true);
    paButton->show();
    const int result = ShowModal();
    if (result == mrOk) info = ZakInfo();
    return result;
}

void TfmZakazFirmDedar::closeEvent(QCloseEvent* event) {
    // A customer edit that cannot be saved keeps the window open, so nothing typed is lost.
    if (!postPending()) {
        event->ignore();
        return;
    }
    // Set after the save has succeeded: a refused close leaves it false, and the tree goes on
    // responding.
    closing_ = true;
    SaveDBGridEh->AutoSaveGrid();
    TMDIChild::closeEvent(event);
}
