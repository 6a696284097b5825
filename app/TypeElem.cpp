/*
 * Edits element types together with their sizes, colours, actions and event scripts. The datasets
 * form a chain: moving to another type runs typeScrolled, which rereads the sizes; their scroll
 * runs razmScrolled, which rereads the colours. Actions and events are first read when their page
 * is shown and follow the type from then on, and a script is found by the current event and type
 * together. Pending detail edits are posted before their rows are reread and before the window
 * closes, so each step relies on the parent row being current.
 */
#include "app/TypeElem.h"

#include "app/ActionElems.h"
#include "app/dmApp.h"
#include "app/CatalogueBook.h"
#include "app/Colors.h"
#include "app/FocusHooks.h"
#include "app/RefLookups.h"
#include "app/ScriptEdit.h"
#include "app/ZakazFirmDedar.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/NewId.h"
#include "platform/data/SqlQuery.h"
#include "platform/grid/DBGridEh.h"

#include <QCloseEvent>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// listHead and branchColumn are left empty, so ListSql selects straight from TYPEELEM and uses
// TREETYPEELEMID both as the column and as the parameter name.
const TreeBrowsSpec kSpec{
    .treeTable = QStringLiteral("TreeTypeElem"),
    .treeId = QStringLiteral("TreeTypeElemID"),
    .treeParent = QStringLiteral("TreeTypePrev"),
    .treeName = QStringLiteral("TreeTypeName"),
    .parentProc = QStringLiteral("GETPARENTS_TREETYPEELEM"),
    .childProc = QStringLiteral("GETCHILDS_TREETYPEELEM"),
    .listTable = QStringLiteral("TYPEELEM"),
    .branchField = QStringLiteral("TREETYPEELEMID"),
    .allParam = QStringLiteral("AllElems"),
    .nameField = QStringLiteral("NAMETYPEELEM"),
    .keyField = QStringLiteral("TYPEELEMID"),
};

// Left joins keep a colour row in sight when its colour or supplier is not set or not found.
// COLORNAMERUS, NAMEF and FIO are there for display and are not among the columns written back.
const QString kColorElemSql = QStringLiteral(
    "select CE.*, C.COLORNAMERUS, F.NAMEF, F.FIO from COLORELEM CE "
    "left join COLORS C on C.COLORNAME = CE.COLORNAME left join FIRMS F on F.KODF = CE.KODF "
    "where CE.RECID = :RECID");
const QString kActionsSql = QStringLiteral(
    "select E.*, A.ACTELEMNAME from EACTIONS E left join ACTELEM A on A.ACTELEMID = E.ACTELEMID "
    "where E.TYPEELEMID = :TYPEELEMID");
// A script belongs to a pair of event and type; the same two columns are the dataset's key in
// bindDataSets.
const QString kScriptSql = QStringLiteral(
    "select * from SCRIPTS_DEDAR where ENVENTSHKAFID = :ENVENTSHKAFID and TYPEELEMID = :TYPEELEMID");

// A key column that takes the table's maximum plus one when a row is started, and again just
// before the insert.
void UseNewId(TSQLClientDataSet& d, const QString& table, const QString& key) {
    d.NewIdField = key;
    // The handler set earlier is kept and run after the key is filled in. UseNewId therefore has
    // to follow the assignment of OnNewRecord: a handler assigned later would replace this
    // wrapper, and the started row would get no number.
    auto started = d.OnNewRecord;
    d.OnNewRecord = [&d, table, key, started](DataSet&) {
        d.FieldByName(key).SetAsLargeInt(MaxPlusOne(*d.Connection(), table, key));
        if (started) started(d);
    };
}

// fields names the columns written back to the table. Columns that a join adds to the statement
// must stay out of it, as they do not belong to that table.
void Setup(TSQLClientDataSet& d, const QString& sql, const QString& table, const QStringList& keys,
           const QStringList& fields) {
    d.SetCommandText(sql);
    d.TableName = table;
    d.KeyFields = keys;
    d.UpdatableFields = fields;
}

// Shares of the size grid's width.
constexpr int kIdShare = 60, kCodeShare = 120, kSizeShare = 60;

// The grid is made without a parent and gets one when a splitter takes it. Its object name matters
// beyond lookup, because the constructor derives the layout keeper's name from it.
DBGridEh* NewGrid(const QString& name, TSQLClientDataSet& d) {
    auto* grid = new DBGridEh;
    grid->setObjectName(name);
    TfmChildEhBrows::ApplyStandardGridSettings(*grid);
    grid->SetDataSet(&d);
    // Without the application's data module the grid simply has no shared popup menu.
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(grid);
    return grid;
}

QLabel* BoldName() {
    auto* label = new QLabel;
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The units of measure, for the unit column's drop-down.
std::vector<std::pair<QVariant, QString>> Units() {
    // The stored value and the text shown come from the same column. The list is read from the
    // database on each call, so it reflects the table at that moment.
    std::vector<std::pair<QVariant, QString>> out;
    SqlQuery q(DedarCatalogueConnection());
    q.SetSQL(QStringLiteral("select EDIZM from EDIZM order by EDIZM"));
    q.Open();
    for (; !q.Eof(); q.Next()) out.emplace_back(q.FieldAt(0).Value(), q.FieldAt(0).AsString());
    q.Close();
    return out;
}

}  // namespace

TfmTypeElem::TfmTypeElem(QWidget* owner)
    : TfmTreeBrows(owner, DedarCatalogueConnection(), kSpec, QStringLiteral("itTypeElem")),
      itRazm(DedarCatalogueConnection(), QStringLiteral("itRazm")),
      itColorElem(DedarCatalogueConnection(), QStringLiteral("itColorElem")),
      iqActions(DedarCatalogueConnection(), QStringLiteral("iqActions")),
      itEventDedar(DedarCatalogueConnection(), QStringLiteral("itEventDedar")),
      iqScriptDedar(DedarCatalogueConnection(), QStringLiteral("iqScriptDedar")) {
    setObjectName(QStringLiteral("fmTypeElem"));
    setWindowTitle(QStringLiteral("Настройка элементов"));
    resize(1000, 600);
    dmDedar();
    // This attaches handlers and opens nothing. typeScrolled writes to the two name labels that
    // the page builders create, so no rows may be read until both pages exist.
    bindDataSets();

    pcPages->setObjectName(QStringLiteral("pcTypeElems"));
    pcPages->setTabText(0, QStringLiteral("Элементы"));
    deBrows->setObjectName(QStringLiteral("deTypeElem"));
    deBrows->AddColumn(QStringLiteral("TYPEELEMID"), QStringLiteral("ID типа"));
    deBrows->AddColumn(QStringLiteral("NAMETYPEELEM"), QStringLiteral("Тип элементов"));
    deBrows->AddColumn(QStringLiteral("COMMENT"), QStringLiteral("Комментарий"));
    deBrows->AddColumn(QStringLiteral("EDIZM"), QStringLiteral("Ед. изм.")).SetLookup({QStringLiteral("EDIZM"), Units});
    deBrows->AddColumn(QStringLiteral("KOEFOTHOD"), QStringLiteral("Коэф., %"));
    deBrows->SetFilterRowVisible(true);
    // Leaving the grid saves the type row; a new row without NAMETYPEELEM is dropped by the same
    // call.
    OnFocusOut(deBrows, [this] { PostPending(); });

    pcPages->addTab(buildParamsPage(), QStringLiteral("Параметры"));
    pcPages->addTab(buildScriptsPage(), QStringLiteral("Скрипты"));
    // Connected after the pages are added, so the handler answers page changes and not the
    // building of the window. Page 0 needs no case in pageShown, as the base reads its rows.
    connect(pcPages, &QTabWidget::currentChanged, this, [this](int index) { GuardEvent([this, index] { pageShown(index); }); });
    // The main grid already has the base's SaveDBGridEh; these keepers cover the detail grids.
    // deRazm, for example, gets the keeper svdeRazm. The loop must come after both page builders,
    // which create the grids.
    for (DBGridEh* grid : {deRazm, dgeAction, deColors, deEventDedar}) {
        auto* keeper = new TSaveDBGridEh(this);
        keeper->setObjectName(QStringLiteral("sv") + grid->objectName());
        keeper->SetDBGridEh(grid);
        DetailLayouts.push_back(keeper);
    }
}

void TfmTypeElem::OpenData() {
    TfmTreeBrows::OpenData();
    for (TSaveDBGridEh* keeper : DetailLayouts) keeper->RestoreGrid();
}

TfmTypeElem::~TfmTypeElem() {
    // The pages watch the detail rows, which go before the base's destructor runs.
    for (DBGridEh* grid : {deRazm, dgeAction, deColors, deEventDedar}) grid->SetDataSet(nullptr);
    // The script editor was made over iqScriptDedar, so it goes as a whole while that dataset
    // still exists. Qt takes a deleted widget out of its parent, so the base's deletion of the
    // pages does not meet it again.
    delete dgeEventScript;
}

void TfmTypeElem::closeEvent(QCloseEvent* event) {
    // The pages' pending edits are saved first; one that cannot be keeps the window open.
    const bool saved = GuardEvent([this] {
        // Sizes are posted before colours, because a colour row refers to its size by RECID.
        PostIfEditing(itRazm);
        PostIfEditing(itColorElem);
        // An action row started without an action chosen is dropped here, so it does not hold the
        // window open.
        if (iqActions.Active()) PostOrCancelDataSet(iqActions, iqActions.FieldByName(QStringLiteral("ACTELEMID")));
        PostIfEditing(iqScriptDedar);
    });
    if (!saved) {
        event->ignore();
        return;
    }
    for (TSaveDBGridEh* keeper : DetailLayouts) keeper->AutoSaveGrid();
    // The type row itself is posted by the base, which can still refuse to close or may hide the
    // window instead.
    TfmTreeBrows::closeEvent(event);
}

void TfmTypeElem::bindDataSets() {
    itTypeElem.UpdatableFields = {QStringLiteral("EDIZM"), QStringLiteral("NAMETYPEELEM"), QStringLiteral("KOEFOTHOD"),
                                  QStringLiteral("TREETYPEELEMID"), QStringLiteral("COMMENT")};
    BindCatalogueHandlers(*this, itTypeElem, MainCopy{QStringLiteral("TYPEELEM"), QStringLiteral("TYPEELEMID")});
    // A type started with no branch selected, where SelectedBranch gives -1, keeps its branch
    // column unset instead of storing -1.
    itTypeElem.OnNewRecord = [this](DataSet& d) {
        if (SelectedBranch() >= 0) d.FieldByName(QStringLiteral("TREETYPEELEMID")).SetAsInteger(SelectedBranch());
    };
    UseNewId(itTypeElem, QStringLiteral("TYPEELEM"), QStringLiteral("TYPEELEMID"));
    // AfterOpen is bound as well as AfterScroll so that the details are also reread when the list
    // opens empty; typeScrolled then asks for type -1.
    itTypeElem.AfterOpen = itTypeElem.AfterScroll = [this](DataSet&) { typeScrolled(); };

    Setup(itRazm, QStringLiteral("select * from RAZM where TYPEELEMID = :TYPEELEMID"), QStringLiteral("RAZM"),
          {QStringLiteral("RECID")},
          {QStringLiteral("TYPEELEMID"), QStringLiteral("COMMENTRAZM"), QStringLiteral("DOPTYPEEL"), QStringLiteral("CODE"),
           QStringLiteral("XRAZM"), QStringLiteral("XRAZM2"), QStringLiteral("YRAZM"), QStringLiteral("YRAZM2"),
           QStringLiteral("HRAZM"), QStringLiteral("POWER")});
    BindCatalogueHandlers(*this, itRazm);
    itRazm.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("TYPEELEMID")).SetValue(itTypeElem.FieldByName(QStringLiteral("TYPEELEMID")).Value());
    };
    UseNewId(itRazm, QStringLiteral("RAZM"), QStringLiteral("RECID"));
    // The second link of the chain: each opening or move among the sizes brings in the colours of
    // the current size.
    itRazm.AfterOpen = itRazm.AfterScroll = [this](DataSet&) { razmScrolled(); };

    Setup(itColorElem, kColorElemSql, QStringLiteral("COLORELEM"), {QStringLiteral("RECID"), QStringLiteral("COLORELEMID")},
          {QStringLiteral("SYSTID"), QStringLiteral("OLDCOLOR"), QStringLiteral("COLORNAME"), QStringLiteral("CENA"),
           QStringLiteral("KODF")});
    BindCatalogueHandlers(*this, itColorElem);
    // The new colour is tied to the size that is current at this moment. OLDCOLOR starts as 'N' so
    // that its checkbox column has a definite value from the beginning.
    itColorElem.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("RECID")).SetValue(itRazm.FieldByName(QStringLiteral("RECID")).Value());
        d.FieldByName(QStringLiteral("OLDCOLOR")).SetAsString(QStringLiteral("N"));
    };
    UseNewId(itColorElem, QStringLiteral("COLORELEM"), QStringLiteral("COLORELEMID"));
    itColorElem.AddField(QStringLiteral("SysLook"), FieldType::String, 25, FieldKind::Calculated);
    // SysLook is calculated from SYSTID and never stored. It reads itSyst, which typeScrolled
    // opens before the sizes and, through them, the colours.
    itColorElem.OnCalcFields = [](DataSet& d) {
        d.FieldByName(QStringLiteral("SysLook"))
            .SetValue(LookupValue(dmDedar().itSyst, QStringLiteral("SYSTID"), d.FieldByName(QStringLiteral("SYSTID")).Value(),
                                  QStringLiteral("SYSTNAME")));
    };

    Setup(iqActions, kActionsSql, QStringLiteral("EACTIONS"), {QStringLiteral("EACTIONSID")},
          {QStringLiteral("TYPEELEMID"), QStringLiteral("ACTELEMID")});
    BindCatalogueHandlers(*this, iqActions);
    iqActions.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("TYPEELEMID")).SetValue(itTypeElem.FieldByName(QStringLiteral("TYPEELEMID")).Value());
    };
    UseNewId(iqActions, QStringLiteral("EACTIONS"), QStringLiteral("EACTIONSID"));

    // Events do not depend on the type, so the statement takes no parameter and the list is the
    // same for each type. No columns are given for writing back, and the grid is read-only.
    Setup(itEventDedar, QStringLiteral("select * from EVENTSHKAF order by ENVENTSHKAFID"), QStringLiteral("EVENTSHKAF"),
          {QStringLiteral("ENVENTSHKAFID")}, {});
    itEventDedar.AfterScroll = [this](DataSet&) { GuardEvent([this] { EventScrolled(); }); };

    Setup(iqScriptDedar, kScriptSql, QStringLiteral("SCRIPTS_DEDAR"),
          {QStringLiteral("ENVENTSHKAFID"), QStringLiteral("TYPEELEMID")},
          {QStringLiteral("COMMENTSCRIPT"), QStringLiteral("SCRIPTDATA")});
    BindCatalogueHandlers(*this, iqScriptDedar);
    // Runs when EventScrolled appends a row for a pair that has no script yet, and fills in both
    // halves of the key from the current event and type.
    iqScriptDedar.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("ENVENTSHKAFID")).SetValue(itEventDedar.FieldByName(QStringLiteral("ENVENTSHKAFID")).Value());
        d.FieldByName(QStringLiteral("TYPEELEMID")).SetValue(itTypeElem.FieldByName(QStringLiteral("TYPEELEMID")).Value());
    };
}

QWidget* TfmTypeElem::buildParamsPage() {
    tsShirina = new QWidget;
    dtNameTypeElemShirin = BoldName();
    deRazm = NewGrid(QStringLiteral("deRazm"), itRazm);
    // The columns share the width by what they hold: the codes ("Зеркало 4") whole, the
    // numbers narrow.
    const std::tuple<const char*, const char*, int> sizes[] = {
        {"RECID", "ID", kIdShare},          {"CODE", "Код", kCodeShare},      {"XRAZM", "Ширина", kSizeShare},
        {"XRAZM2", "Ширина 2", kSizeShare}, {"YRAZM", "Высота", kSizeShare}, {"HRAZM", "Глубина (толщина)", kSizeShare},
        {"POWER", "Мощность", kSizeShare},  {"DOPTYPEEL", "Доп. тип", kSizeShare}};
    // The widths are weights that add up to 540: CODE gets 120 of 540, two ninths of the grid, and
    // each of the other seven columns one ninth. Field names are plain Latin letters, while the
    // titles are Cyrillic and need fromUtf8.
    for (const auto& [field, title, share] : sizes)
        deRazm->AddColumn(QLatin1String(field), QString::fromUtf8(title)).SetWidth(share);
    deRazm->SetFilterRowVisible(true);
    OnFocusOut(deRazm, [this] { PostIfEditing(itRazm); });

    dgeAction = NewGrid(QStringLiteral("dgeAction"), iqActions);
    // The stored number stays hidden; the user sees ACTELEMNAME, and its button runs ChooseAction,
    // which sets both.
    dgeAction->AddColumn(QStringLiteral("ACTELEMID"), QStringLiteral("ID")).SetVisible(false);
    dgeAction->AddColumn(QStringLiteral("ACTELEMNAME"), QStringLiteral("Действия")).OnEditButtonClick = [this] {
        GuardEvent([this] { ChooseAction(); });
    };
    OnFocusOut(dgeAction, [this] {
        if (iqActions.Active()) PostOrCancelDataSet(iqActions, iqActions.FieldByName(QStringLiteral("ACTELEMID")));
    });

    deColors = NewGrid(QStringLiteral("deColors"), itColorElem);
    deColors->AddColumn(QStringLiteral("COLORNAME"), QStringLiteral("Код цвета")).OnEditButtonClick = [this] {
        GuardEvent([this] { ChooseColor(); });
    };
    deColors->AddColumn(QStringLiteral("COLORNAMERUS"), QStringLiteral("Название цвета")).SetReadOnly(true);
    // The column shows the calculated name while its drop-down is tied to SYSTID, the stored key.
    // The items are fetched through a function, so they are read from itSyst when asked for and
    // not while the page is built.
    deColors->AddColumn(QStringLiteral("SysLook"), QStringLiteral("Система"))
        .SetLookup({QStringLiteral("SYSTID"), [] { return LookupItems(dmDedar().itSyst, QStringLiteral("SYSTID"), QStringLiteral("SYSTNAME")); }});
    deColors->AddColumn(QStringLiteral("CENA"), QStringLiteral("Цена"));
    deColors->AddColumn(QStringLiteral("NAMEF"), QStringLiteral("Поставщик")).OnEditButtonClick = [this] {
        GuardEvent([this] { ChooseSupplier(); });
    };
    deColors->AddColumn(QStringLiteral("OLDCOLOR"), QStringLiteral("Стар.")).SetCheckboxes(true);
    deColors->SetFilterRowVisible(true);
    OnFocusOut(deColors, [this] { PostIfEditing(itColorElem); });

    auto* right = new QSplitter(Qt::Vertical);
    right->addWidget(dgeAction);
    right->addWidget(deColors);
    auto* split = new QSplitter;
    split->addWidget(deRazm);
    split->addWidget(right);
    split->setSizes({480, 500});
    right->setSizes({150, 400});
    auto* layout = new QVBoxLayout(tsShirina);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(dtNameTypeElemShirin);
    layout->addWidget(split, 1);
    return tsShirina;
}

QWidget* TfmTypeElem::buildScriptsPage() {
    tsEvents_Script = new QWidget;
    dtNameTypeElemScriptEv = BoldName();
    deEventDedar = NewGrid(QStringLiteral("deEventDedar"), itEventDedar);
    deEventDedar->AddColumn(QStringLiteral("ENVENTSHKAFID"), QStringLiteral("ID")).SetVisible(false);
    deEventDedar->AddColumn(QStringLiteral("EVENTNAME"), QStringLiteral("Название системы"));
    deEventDedar->SetReadOnly(true);
    dgeEventScript = new TScriptEdit(iqScriptDedar, QStringLiteral("SCRIPTDATA"));
    dgeEventScript->setObjectName(QStringLiteral("dgeEventScript"));
    // Leaving the editor posts the script, as leaving the size and colour grids posts their rows.
    dgeEventScript->OnExit = [this] { PostIfEditing(iqScriptDedar); };
    auto* split = new QSplitter;
    split->addWidget(deEventDedar);
    split->addWidget(dgeEventScript);
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(tsEvents_Script);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(dtNameTypeElemScriptEv);
    layout->addWidget(split, 1);
    return tsEvents_Script;
}

// Points a detail dataset at another parent row. Posting goes first because closing would lose an
// unsaved edit, and the parameter has to be set before Open runs the statement. The reopening
// fires the dataset's own handlers, which carries the change down the chain.
void TfmTypeElem::Reopen(TSQLClientDataSet& d, const QString& param, const QVariant& value) {
    PostIfEditing(d);
    d.Close();
    d.ParamByName(param).SetValue(value);
    d.Open();
}

void TfmTypeElem::typeScrolled() {
    const bool any = itTypeElem.Active() && !itTypeElem.IsEmpty();
    // With no current type, -1 is sent as the key, so the details do not go on showing the
    // previous type's rows.
    const QVariant type = any ? itTypeElem.FieldByName(QStringLiteral("TYPEELEMID")).Value() : QVariant(-1);
    const QString name = any ? itTypeElem.FieldByName(QStringLiteral("NAMETYPEELEM")).AsString() : QString();
    dtNameTypeElemShirin->setText(name);
    dtNameTypeElemScriptEv->setText(name);
    // Has to precede the reopening of the sizes, which leads on to the colours and their SysLook
    // lookup.
    if (!dmDedar().itSyst.Active()) dmDedar().itSyst.Open();
    Reopen(itRazm, QStringLiteral("TYPEELEMID"), type);
    // An inactive dataset means that its page has not been shown yet, so its reading is left to
    // pageShown. The same test guards the events below.
    if (iqActions.Active()) Reopen(iqActions, QStringLiteral("TYPEELEMID"), type);
    if (itEventDedar.Active()) EventScrolled();
}

void TfmTypeElem::razmScrolled() {
    // A type without sizes sends -1 on to the colours, which clears out those of the size shown
    // before.
    const QVariant rec = itRazm.IsEmpty() ? QVariant(-1) : itRazm.FieldByName(QStringLiteral("RECID")).Value();
    Reopen(itColorElem, QStringLiteral("RECID"), rec);
}

void TfmTypeElem::pageShown(int index) {
    // Pages are told apart by widget and not by index, so adding or moving a page does not break
    // the choice.
    QWidget* page = pcPages->widget(index);
    if (page == tsShirina) {
        const QVariant type = itTypeElem.Active() && !itTypeElem.IsEmpty() ? itTypeElem.FieldByName(QStringLiteral("TYPEELEMID")).Value() : QVariant(-1);
        // The first showing opens the actions; after that typeScrolled sees them active and keeps
        // them in step with the type.
        Reopen(iqActions, QStringLiteral("TYPEELEMID"), type);
    } else if (page == tsEvents_Script) {
        // Posted while the script's own event is still the current row, before the event list is
        // closed and read again.
        PostIfEditing(iqScriptDedar);
        itEventDedar.Close();
        itEventDedar.Open();  // scrolls to the first event, which reads its script
    }
}

void TfmTypeElem::EventScrolled() {
    // A script row started and left untouched is stored too, empty.
    PostIfEditing(iqScriptDedar);
    // A script needs both halves of its key. When either the event or the type is missing, the
    // dataset is closed and the editor refreshed, so no earlier script remains on screen.
    if (itEventDedar.IsEmpty() || !itTypeElem.Active() || itTypeElem.IsEmpty()) {
        iqScriptDedar.Close();
        dgeEventScript->Refresh();
        return;
    }
    iqScriptDedar.Close();
    iqScriptDedar.ParamByName(QStringLiteral("ENVENTSHKAFID")).SetValue(itEventDedar.FieldByName(QStringLiteral("ENVENTSHKAFID")).Value());
    iqScriptDedar.ParamByName(QStringLiteral("TYPEELEMID")).SetValue(itTypeElem.FieldByName(QStringLiteral("TYPEELEMID")).Value());
    iqScriptDedar.Open();
    // For event 3 and type 12 without a script, this starts a row keyed 3 and 12; moving on to
    // event 4 posts that row before the script of 4 is read.
    if (iqScriptDedar.IsEmpty()) iqScriptDedar.Append();  // the editor is ready to type
    dgeEventScript->Refresh();
}

void TfmTypeElem::ChooseColor() {
    if (!itColorElem.Active()) return;
    TColorInfo info{.ColorName = itColorElem.FieldByName(QStringLiteral("COLORNAME")).AsString()};
    auto* chooser = TMDIChildBase::CreateManiWin<TfmColors>(this, true);
    // Any result but mrOk leaves the row as it was, without even starting an edit.
    if (chooser->SelectColor(info) != mrOk) return;
    // A row being edited or newly started is already open for writing, so Edit is called from the
    // browsing state alone.
    if (itColorElem.State() == DataSetState::Browse) itColorElem.Edit();
    // COLORNAMERUS comes from a join that runs again at the next reading; setting it by hand lets
    // the grid show the name at once.
    itColorElem.FieldByName(QStringLiteral("COLORNAMERUS")).SetAsString(info.ColorNameRus);
    itColorElem.FieldByName(QStringLiteral("COLORNAME")).SetAsString(info.ColorName);
}

void TfmTypeElem::ChooseSupplier() {
    if (!itColorElem.Active()) return;
    const Field& kodf = itColorElem.FieldByName(QStringLiteral("KODF"));
    // A row without a supplier passes -1 to the chooser, since TZakInfo carries a plain number and
    // has no null.
    TZakInfo info{.KODF = kodf.IsNull() ? -1 : kodf.AsInteger()};
    auto* chooser = TMDIChildBase::CreateManiWin<TfmZakazFirmDedar>(this, true);
    if (chooser->SelectInfo(info) != mrOk) return;
    // The colour rows name their suppliers from the catalogue's copy of the customers.
    CopyCustomerToCatalogue(info.KODF);
    if (itColorElem.State() == DataSetState::Browse) itColorElem.Edit();
    // KODF is the column that gets stored. NAMEF and FIO are joined ones, filled in so the row
    // reads correctly until the statement runs again.
    itColorElem.FieldByName(QStringLiteral("KODF")).SetAsInteger(info.KODF);
    itColorElem.FieldByName(QStringLiteral("NAMEF")).SetAsString(info.NAMEF);
    itColorElem.FieldByName(QStringLiteral("FIO")).SetAsString(info.FIO);
}

void TfmTypeElem::ChooseAction() {
    if (!iqActions.Active()) return;
    const Field& id = iqActions.FieldByName(QStringLiteral("ACTELEMID"));
    TActionInfo info{.ActElemID = id.IsNull() ? -1 : id.AsInteger()};
    auto* chooser = TMDIChildBase::CreateManiWin<TfmActionElems>(this, true);
    if (chooser->SelectAction(info) != mrOk) return;
    if (iqActions.State() == DataSetState::Browse) iqActions.Edit();
    // -1 means no action on the way back as well as on the way in. Both columns are then cleared
    // to null instead of storing -1, and a newly started row left like this is dropped when the
    // grid loses focus.
    if (info.ActElemID == -1) {
        iqActions.FieldByName(QStringLiteral("ACTELEMID")).Clear();
        iqActions.FieldByName(QStringLiteral("ACTELEMNAME")).Clear();
    } else {
        iqActions.FieldByName(QStringLiteral("ACTELEMID")).SetAsInteger(info.ActElemID);
        iqActions.FieldByName(QStringLiteral("ACTELEMNAME")).SetAsString(info.ActElemName);
    }
}
