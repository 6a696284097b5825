/*
 * Builds the two pages of the chooser and turns a choice into the editor's current tool. A button
 * on the first page is bound directly to an editor action, so pressing it runs the tool and the
 * same trigger closes the window. The second page stays unloaded until it is first shown; from
 * then on the tree, the check box and the refresh button all go through RefreshTypes, which
 * rebuilds the query for the current scope. Choosing a row passes its type to one shared editor
 * action and triggers that.
 */
#include "editor/SelectElem.h"

#include "editor/DrawDedar.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Buttons per row of "Основные".
constexpr int kColumns = 6;
// The grid's font, as in the program's other grids.
constexpr int kGridFontPixels = 11;
// Also the base of the splitter's sizes: the tree gets 200 and the grid the remaining 640 - 200 =
// 440.
constexpr QSize kStartSize(640, 460);
constexpr int kTreeWidth = 200;
// The editor command that places an element of a catalogue type (its code is the type).
const QString kAddAllElems = QStringLiteral("actAddAllElems");

QToolButton* ToolButton(QWidget* parent, const QString& text, const QString& hint = {}) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint.isEmpty() ? text : hint);
    return button;
}

}  // namespace

// The first string becomes the button's object name, which ButtonNamed searches for, and the
// second is the editor's action name. The order of the table is the order on the page, so
// inserting an entry shifts the buttons after it.
const std::vector<TfmSelectElem::Button>& TfmSelectElem::Buttons() {
    static const std::vector<Button> buttons = {
        {"sbZadnStenk", "aSetZadnStenk"}, {"sbBoxRuch", "aBoxSRuchk"},      {"sbTruba", "aTruba"},
        {"sbVeshGalst", "aVeshForGalst"}, {"sbPolkObuv", "aPolkForObuv"},   {"sbPodstUtug", "aPodstUtug"},
        {"sbLamp", "aLamp"},              {"sbArka", "aArk"},               {"sbFalsePanel", "aFalsePanel"},
        {"sbPolkObuvNov", "aPolkForObuvNow"}, {"sbBoxNotRuch", "aBoxNoRuchk"}, {"sbPantograf", "aPantograf"},
        {"sbKruk", "aKruk"},              {"sbKorzin", "aKorzin"},          {"sbPolkVidv", "aPolkVidvig"},
        {"sbVeshVidv", "aVeshVidv"},      {"sbNoga", "aFoot"},              {"sbPlankPrim", "aPlankPrim"},
        {"sbDoorPetli", "aDoorPetli"},    {"sbDoorRazdv", "aRazdvigDoor"},  {"sbPodium", "aPodium"},
        {"sbAPPL", "aAPPL"},              {"sbAAE", "aAAE"},                {"sbACL2", "aACL2"},
        {"sbACL3", "aACL3"},              {"sbASL2", "aASL2"},              {"sbASL3", "aASL3"},
        {"sbAT", "aAT"},                  {"sbAPP", "aAPP"},                {"sbAVVT", "aAVVT"},
        {"sbATT", "aATT"},                {"sbAVF", "aAVF"},                {"sbACF", "aACF"},
        {"sbAS", "aAS"},                  {"sbAVP", "aAVP"},                {"sbASU", "aASU"},
        {"sbAPCL", "aAPCL"},
    };
    return buttons;
}

// Codes outside these ranges give false even when they are the current command: 17 and 101 show
// their button down, 18 and 100 do not.
bool TfmSelectElem::ShowsDown(int code) {
    // APCL (116) is not among them: with it selected no button is down.
    return (code >= 1 && code <= 17) || (code >= 101 && code <= 115) || code == 10001 || code == 10002 ||
           code == 10003 || code == 50000;
}

TfmSelectElem::TfmSelectElem(QWidget* owner, TfmDrawDedar& editor)
    : TMDIChild(owner), itTypeElem(DedarCatalogueConnection(), QStringLiteral("itTypeElem")), editor_(&editor) {
    setObjectName(QStringLiteral("fmSelectElem"));
    setWindowTitle(QStringLiteral("Выбор элемента"));
    resize(kStartSize);
    ErrorDB->SQLConnect = DedarCatalogueConnection();
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    buildMainPage();
    buildAllPage();
    // Comes after buildAllPage, which creates the tvTreeFirm that the tree is attached to.
    buildTree();

    acOk = new QAction(QStringLiteral("Выбрать"), this);
    acOk->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    acCancel = new QAction(QStringLiteral("Отмена"), this);
    acCancel->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    addAction(acOk);
    addAction(acCancel);
    connect(acOk, &QAction::triggered, this, [this] { GuardEvent([this] { acOkExecute(); }); });
    connect(acCancel, &QAction::triggered, this, [this] { SetModalResult(mrCancel); });
    btOk = new QPushButton(acOk->text(), this);
    btCancel = new QPushButton(acCancel->text(), this);
    connect(btOk, &QPushButton::clicked, acOk, &QAction::trigger);
    connect(btCancel, &QPushButton::clicked, acCancel, &QAction::trigger);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages, 1);
    layout->addLayout(buttons);
    // Connected after the pages are built, so adding tabs cannot start the catalogue loading; only
    // a later change to the second page does.
    connect(pcPages, &QTabWidget::currentChanged, this, [this](int page) {
        if (pcPages->widget(page) == tsAll) GuardEvent([this] { allPageShown(); });
    });
}

// The grid, a child widget, goes after the rows it shows: it lets go of them first.
TfmSelectElem::~TfmSelectElem() { deTypeElem->SetDataSet(nullptr); }

// The editor is passed twice: as the owner widget and as the reference the constructor keeps. The
// result is whatever SetModalResult was given, mrOk or mrCancel from the handlers here.
int TfmSelectElem::ShowChooser(TfmDrawDedar& editor) {
    return TMDIChildBase::Create<TfmSelectElem>(&editor, editor)->ShowModal();
}

QToolButton* TfmSelectElem::ButtonNamed(const QString& name) const { return tsMain->findChild<QToolButton*>(name); }

void TfmSelectElem::buildMainPage() {
    tsMain = new QWidget;
    gbButtons = new QButtonGroup(this);
    gbButtons->setExclusive(true);
    auto* grid = new QGridLayout(tsMain);
    // Read once while the page is built, so the button shown down is the tool that was current
    // when the chooser opened.
    const int current = editor_->Model().CurElemCommand;
    int at = 0;
    for (const Button& b : Buttons()) {
        QAction* action = editor_->Action(QLatin1String(b.command));
        // A command the editor does not have gets no button. The position counter is not advanced
        // either, so the next button takes the cell and no gap appears.
        if (!action) continue;
        auto* button = new QToolButton(tsMain);
        button->setObjectName(QLatin1String(b.name));
        // The default action sets the button's text, icon and checkable state, so the button's own
        // settings have to follow this call.
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setCheckable(true);
        // Both tests are needed: the action's data must equal the current command, and ShowsDown
        // must allow that code, which keeps 116 up even on a match.
        button->setChecked(ShowsDown(current) && action->data().toInt() == current);
        gbButtons->addButton(button);
        // The editor's tool command selects the tool; the chooser has done its work.
        connect(action, &QAction::triggered, this, [this] { SetModalResult(mrOk); });
        // Fills row by row: with six columns, position 7 lands in row 1, column 1, both counted
        // from 0.
        grid->addWidget(button, at / kColumns, at % kColumns);
        ++at;
    }
    // The stretch goes to the empty row below the last one, which keeps the buttons together at
    // the top when the window grows.
    grid->setRowStretch(grid->rowCount(), 1);
    pcPages->addTab(tsMain, QStringLiteral("Основные"));
}

void TfmSelectElem::buildAllPage() {
    tsAll = new QWidget;
    sbRefresh = ToolButton(tsAll, QStringLiteral("Обновить"));
    sbRefresh->setObjectName(QStringLiteral("sbRefresh"));
    cbTree = new QCheckBox(QStringLiteral("Дерево"), tsAll);
    cbTree->setObjectName(QStringLiteral("cbTree"));
    cbTree->setChecked(true);
    cbTree->setToolTip(QStringLiteral("Показать/скрыть\nдерево"));
    connect(sbRefresh, &QToolButton::clicked, this, [this] { GuardEvent([this] { RefreshTypes(); }); });
    // The clicked signal comes from the user only; the setChecked above does not raise it, so
    // building the page runs no query.
    connect(cbTree, &QCheckBox::clicked, this, [this] { GuardEvent([this] { cbTreeClick(); }); });
    auto* filter = new QHBoxLayout;
    filter->addWidget(sbRefresh);
    filter->addWidget(cbTree);
    filter->addStretch();

    paTree = new QWidget;
    tvTreeFirm = new QTreeWidget(paTree);
    tvTreeFirm->setObjectName(QStringLiteral("tvTreeFirm"));
    tvTreeFirm->setHeaderHidden(true);
    auto* treeLayout = new QVBoxLayout(paTree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(tvTreeFirm);

    // A starting text only: RefreshTypes sets the text again for the actual scope before each
    // listing.
    itTypeElem.SetCommandText(SelectElemSql(TTypeScope::Node));
    deTypeElem = new DBGridEh;
    deTypeElem->setObjectName(QStringLiteral("deTypeElem"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kGridFontPixels);
    deTypeElem->setFont(font);
    deTypeElem->SetReadOnly(true);
    deTypeElem->SetIncSearch(true);
    deTypeElem->SetAutoFitColWidths(true);
    deTypeElem->SetDataSet(&itTypeElem);
    deTypeElem->AddColumn(QStringLiteral("TYPEELEMID"), QStringLiteral("ID типа")).SetVisible(false);
    deTypeElem->AddColumn(QStringLiteral("NAMETYPEELEM"), QStringLiteral("Тип элементов"));
    deTypeElem->AddColumn(QStringLiteral("COMMENT"), QStringLiteral("Комментарий")).SetVisible(false);
    // Columns count from 0 in the order added, so 1 is NAMETYPEELEM, the column SelectElemSql
    // orders by. Adding a column before it means changing this index.
    deTypeElem->SetSortMarker(1, smDownEh);  // by name until the user sorts otherwise
    deTypeElem->OnDrawColumnCell = [](DBGridEh& grid, GridCellDraw& cell) { DrawGridCurrentRow(grid, cell); };
    if (DrawDedarHooks().GridPopup) DrawDedarHooks().GridPopup(*deTypeElem);
    connect(deTypeElem, &QAbstractItemView::doubleClicked, this, [this] { GuardEvent([this] { ChooseType(); }); });
    OrderSQLDataSet = new TOrderSQLDataSet(this);
    OrderSQLDataSet->SetDBGridEh(deTypeElem);
    // Each entry pairs a grid field with its column in the query. The TE prefix is the alias
    // SelectElemSql gives TYPEELEM, so the two must change together.
    OrderSQLDataSet->FieldNames = {QStringLiteral("NAMETYPEELEM=TE.NAMETYPEELEM"), QStringLiteral("COMMENT=TE.COMMENT"),
                                   QStringLiteral("TYPEELEMID=TE.TYPEELEMID")};
    svTypeElem = new TSaveDBGridEh(this);
    svTypeElem->setObjectName(QStringLiteral("svTypeElem"));
    svTypeElem->SetDBGridEh(deTypeElem);

    auto* split = new QSplitter;
    split->addWidget(paTree);
    split->addWidget(deTypeElem);
    // Only the grid has a stretch factor, so it takes the extra width when the window is resized
    // and the tree keeps its own.
    split->setStretchFactor(1, 1);
    split->setSizes({kTreeWidth, kStartSize.width() - kTreeWidth});
    auto* layout = new QVBoxLayout(tsAll);
    layout->addLayout(filter);
    layout->addWidget(split, 1);
    pcPages->addTab(tsAll, QStringLiteral("Все"));
}

void TfmSelectElem::buildTree() {
    DBTreeAvtomat = new TDBTreeAvtomat(this);
    DBTreeAvtomat->setObjectName(QStringLiteral("DBTreeAvtomat"));
    DBTreeAvtomat->SetTreeView(tvTreeFirm);
    DBTreeAvtomat->SetSQLConnect(DedarCatalogueConnection());
    DBTreeAvtomat->TableName = QStringLiteral("TreeTypeElem");
    DBTreeAvtomat->IDName = QStringLiteral("TreeTypeElemID");
    DBTreeAvtomat->ParentIDName = QStringLiteral("TreeTypePrev");
    DBTreeAvtomat->CCountName = QStringLiteral("CCount");
    DBTreeAvtomat->Name_Name = QStringLiteral("TreeTypeName");
    DBTreeAvtomat->Parent_ProcName = QStringLiteral("GETPARENTS_TREETYPEELEM");
    DBTreeAvtomat->GetChild_ProcName = QStringLiteral("GETCHILDS_TREETYPEELEM");
    DBTreeAvtomat->SetTreeReadOnly(true);
    // Moving in the tree lists the types of the selected node alone, while the show-all request
    // below also takes in the nodes under it.
    DBTreeAvtomat->AfterScroll = [this](TDBTreeAvtomat&, QTreeWidgetItem*) { RefreshTypes(); };
    DBTreeAvtomat->ViewAllElems = [this](TDBTreeAvtomat&) { RefreshTypes(true); };
    if (DrawDedarHooks().TreePopup) DrawDedarHooks().TreePopup(*tvTreeFirm);
}

void TfmSelectElem::allPageShown() {
    // The page can be shown many times, but the layout and the tree are loaded once; FormClose
    // reads the same flag.
    if (allReady_) return;
    allReady_ = true;
    svTypeElem->RestoreGrid();
    DBTreeAvtomat->InitTree();
    DBTreeAvtomat->LoadChildren(nullptr);  // selects the first node, which lists its types
    // Covers a tree that selected nothing, for instance one with no nodes, where no scroll event
    // has opened the list.
    if (!itTypeElem.Active()) RefreshTypes();
}

// The check box outranks the argument: with the tree switched off, even a show-all request gives
// All.
TTypeScope TfmSelectElem::scope(bool viewAll) const {
    if (!cbTree->isChecked()) return TTypeScope::All;
    return viewAll ? TTypeScope::Subtree : TTypeScope::Node;
}

// The data set is closed before its text changes, and the parameter is set after the text that
// declares it. There is no Open here: ApplyOrder comes last and works on the finished query.
void TfmSelectElem::RefreshTypes(bool viewAll) {
    const TTypeScope s = scope(viewAll);
    itTypeElem.Close();
    itTypeElem.SetCommandText(SelectElemSql(s));
    // The text for All contains no :NODE, so there is no parameter to set in that scope.
    if (s != TTypeScope::All) itTypeElem.ParamByName(QStringLiteral("NODE")).SetValue(DBTreeAvtomat->GetSelectedID());
    OrderSQLDataSet->ApplyOrder();
}

// Hiding the tree also widens the list to the whole catalogue; showing it again returns to the
// selected node alone, even if its subtree was listed before.
void TfmSelectElem::cbTreeClick() {
    paTree->setVisible(cbTree->isChecked());
    RefreshTypes();
}

void TfmSelectElem::ChooseType() {
    // The editor is held by a QPointer, which turns null if the editor is destroyed. With no
    // editor or no row nothing is chosen, and the chooser stays open.
    if (!editor_ || !itTypeElem.Active() || itTypeElem.IsEmpty()) return;
    QAction* add = editor_->Action(kAddAllElems);
    // The type code and name are put on the action before it is triggered, since the command takes
    // the type from the action's data.
    add->setData(itTypeElem.FieldByName(QStringLiteral("TYPEELEMID")).AsInteger());
    add->setToolTip(itTypeElem.FieldByName(QStringLiteral("NAMETYPEELEM")).AsString());
    add->trigger();
    SetModalResult(mrOk);
}

// On the first page this closes with mrOk without running a command, so the editor's tool stays as
// it was.
void TfmSelectElem::acOkExecute() {
    if (pcPages->currentWidget() == tsAll) ChooseType();
    else SetModalResult(mrOk);
}

void TfmSelectElem::FormClose() {
    // Saved only if the page was opened and its layout restored; otherwise the grid still has its
    // built-in layout, which would replace the user's stored one.
    if (allReady_) GuardEvent([this] { svTypeElem->AutoSaveGrid(); });
    TMDIChild::FormClose();
}
