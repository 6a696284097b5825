/*
 * Runs a search from a criteria dialog and shows the rows in a grid, once for orders and once for
 * sketches. StartFind() makes and runs the dialog, RefreshResult() hands its criteria to
 * RunSearch(), and that rebuilds the SQL, fills the parameters and opens the dataset through the
 * grid's sort order. The latest dialog of each kind is held in a file-wide pointer, so windows of
 * one kind share it and a refresh in an older window uses the newest criteria. In the orders
 * window, moving to another row also refreshes the sketches and the details panel.
 */
#include "app/ResultFind.h"

#include "app/FindCriteria.h"
#include "app/GZakDedar.h"
#include "app/Main.h"
#include "app/RefLookups.h"
#include "app/dmApp.h"
#include "editor/DrawDedar.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The text ends after the last join with no WHERE, because RunSearch() appends the search
// condition there. Left joins keep an order in the result when its shop, client or one of its
// people is not set. MENEGER is joined six times, once per role, and the aliases keep the names
// apart.
const QString kOrdersSql = QStringLiteral(
    "SELECT GZ.GROUPZAKID, GZ.NZAKAZ, GZ.NZAKNEOF, GZ.SUMMAZAKAZ, GZ.DATAOPLAT, GZ.OPLATAGRN, GZ.OPLATADOLL, "
    "GZ.OSTATOKGRN, GZ.OSTATOKDOLL, GZ.PRIMECHGZ, GZ.MONTAGKACHESTV, GZ.MONTAGVSROK, GZ.PORADOKPOSLEMONTAG, "
    "GZ.WORKMENEGER, GZ.ISTINF, GZ.ANOTHERZAMECH, GZ.SMONTIROVANO, GZ.DATEZAMER, GZ.DATEPROIZV, GZ.DATEDOSTAV, "
    "GZ.DATEMONTAG, GZ.DATEMONTAG2, GZ.AVTOCALCSUM, GZ.AVTOCALCIZD, GZ.KOLIZDEL, TZ.TYPEZAKNAME, TCH.TOCHKNAME, "
    "F.NAMEF, F.FIO, F.CITYF, F.ADRESF, F.STRITF, F.KVARTF, F.TELEFONS, F.SKIDKAFIRM, F.PRIMECH, "
    "M.MENEGERNAME, MONTAG.MENEGERNAME AS MONTAGNAME, DOSTAV.MENEGERNAME AS DOSTAVNAME, "
    "PROIZV.MENEGERNAME AS PROIZVNAME, ZAMERSCH.MENEGERNAME AS ZAMERSCHNAME, WHOPRIN.MENEGERNAME AS WHOPRINNAME "
    "FROM GROUPZAKAZ GZ LEFT JOIN TYPEZAK TZ ON TZ.TYPEZAKID=GZ.TYPEZAKID "
    "LEFT JOIN TOCHK TCH ON TCH.TOCHKID=GZ.TOCHKID LEFT JOIN FIRMS F ON F.KODF=GZ.KODF "
    "LEFT JOIN MENEGER M ON M.MENEGERID=GZ.MENEGER LEFT JOIN MENEGER MONTAG ON MONTAG.MENEGERID=GZ.MONTAG "
    "LEFT JOIN MENEGER DOSTAV ON DOSTAV.MENEGERID=GZ.DOSTAV LEFT JOIN MENEGER PROIZV ON PROIZV.MENEGERID=GZ.PROIZV "
    "LEFT JOIN MENEGER ZAMERSCH ON ZAMERSCH.MENEGERID=GZ.ZAMERSCH "
    "LEFT JOIN MENEGER WHOPRIN ON WHOPRIN.MENEGERID=GZ.WHOPRINAL");
// Result column on the left, SQL expression on the right, for the grid's ordering. The six MENEGER
// joins share one column name, so the expression has to say which join is meant.
const QStringList kOrderNames = {
    QStringLiteral("MENEGERNAME=M.MENEGERNAME"),     QStringLiteral("MONTAGNAME=MONTAG.MENEGERNAME"),
    QStringLiteral("DOSTAVNAME=DOSTAV.MENEGERNAME"), QStringLiteral("PROIZVNAME=PROIZV.MENEGERNAME"),
    QStringLiteral("ZAMERSCHNAME=ZAMERSCH.MENEGERNAME"), QStringLiteral("WHOPRINNAME=WHOPRIN.MENEGERNAME")};
// The sketches of one order; RefreshZak() sets the parameter before each opening.
const QString kSketchesSql = QStringLiteral(
    "select DOCDATE, DOCN, GROUPZAKID, SYSTID, ESKIZN, USERNAME, DATECREATE, TYPEMODEL from ZAKAZ "
    "where (GROUPZAKID=:GROUPZAKID)");
// Like the orders query it has no WHERE of its own. The system name comes from a join here, so
// this result needs no calculated lookup field.
const QString kFoundSketchesSql = QStringLiteral(
    "SELECT Z.DOCDATE, Z.DOCN, Z.GROUPZAKID, Z.SYSTID, Z.ESKIZN, Z.SUMZAKAZDOLL, Z.USERNAME, Z.DATECREATE, "
    "S.SYSTNAME FROM ZAKAZ Z LEFT JOIN SYST S ON S.SYSTID=Z.SYSTID");

// Plain pointers are enough because the tables below hold string literals, which live as long as
// the program.
struct ColumnDef {
    const char* field;
    const char* title;
};
// The order of the entries matters: AddColumns() keeps it, and the window refers to columns by
// position. Column 0 is the row number, and the first sort markers point at 1, 2 and 3, which are
// NZAKAZ, NZAKNEOF and DATAOPLAT. A new entry near the top means changing those numbers.
const ColumnDef kOrderColumns[] = {
    {"RecNCalc", "№"}, {"NZAKAZ", "Документ|№ заказа"}, {"NZAKNEOF", "Документ|№ заказа 2"},
    {"DATAOPLAT", "Оплата|Дата"}, {"SUMMAZAKAZ", "Оплата|Сумма заказа"}, {"OPLATAGRN", "Оплата|Грн"},
    {"OPLATADOLL", "Оплата|Прочее"}, {"OSTATOKGRN", "Оплата|Остаток грн"}, {"OSTATOKDOLL", "Оплата|Остаток прочее"},
    {"PRIMECHGZ", "Примечание"}, {"KOLIZDEL", "Кол. изд."},
    {"MONTAGKACHESTV", "Анкета|Качество монтажа"}, {"MONTAGVSROK", "Анкета|Монтаж в срок"},
    {"PORADOKPOSLEMONTAG", "Анкета|Порядок после монтажа"}, {"WORKMENEGER", "Анкета|Работа менеджеров"},
    {"ISTINF", "Анкета|Источник информации"}, {"ANOTHERZAMECH", "Анкета|Другие замечания"},
    {"SMONTIROVANO", "Смонтировано"}, {"DATEZAMER", "Дата замера"}, {"DATEPROIZV", "Дата производства"},
    {"DATEDOSTAV", "Дата доставки"}, {"DATEMONTAG", "Монтаж|Дата 1"}, {"DATEMONTAG2", "Монтаж|Дата 2"},
    {"TYPEZAKNAME", "Тип заказа"}, {"TOCHKNAME", "Название точки"}, {"FIO", "Клиент|ФИО"}, {"NAMEF", "Клиент|Фирма"},
    {"CITYF", "Клиент|Город"}, {"ADRESF", "Клиент|Адрес"}, {"STRITF", "Клиент|Дом №"}, {"KVARTF", "Клиент|Кв. №"},
    {"TELEFONS", "Клиент|Телефоны"}, {"SKIDKAFIRM", "Клиент|Скидка"}, {"PRIMECH", "Клиент|Примечание"},
    {"MENEGERNAME", "Менеджер"}, {"MONTAGNAME", "Монтажник"}, {"DOSTAVNAME", "Доставщик"},
    {"PROIZVNAME", "Производство"}, {"ZAMERSCHNAME", "Замерщик"}, {"WHOPRINNAME", "Кто принял"}};
// Each name must also be in kOrderColumns, since the footer is set on the column found by that
// field name.
const char* const kOrderSums[] = {"SUMMAZAKAZ", "OPLATAGRN", "OPLATADOLL", "OSTATOKGRN", "OSTATOKDOLL", "KOLIZDEL"};
// SysLook is not in the query; the constructor adds it as a calculated field.
const ColumnDef kSketchColumns[] = {{"ESKIZN", "№"}, {"DOCN", "Эскиз №"}, {"DOCDATE", "Дата"}, {"SysLook", "Система"},
                                   {"USERNAME", "Документ|Автор"}, {"DATECREATE", "Документ|Дата создания"}};
// Sort markers refer to this table by position too: 1 is DOCDATE and 2 is DOCN.
const ColumnDef kFoundSketchColumns[] = {
    {"RecNCalc", "№"},         {"DOCDATE", "Документ|Дата"},  {"DOCN", "Документ|№ "},
    {"ESKIZN", "Документ|Эск. №"}, {"SYSTNAME", "Система"}, {"SUMZAKAZDOLL", "Сумма, $"},
    {"USERNAME", "Пользователь"}, {"DATECREATE", "Дата создания"}};
// The details panel: caption and field of each line.
const ColumnDef kDetails[] = {
    {"№ заказа", "NZAKAZ"},     {"№ Прочее", "NZAKNEOF"},      {"Тип заказа", "TYPEZAKNAME"},
    {"Точка", "TOCHKNAME"},     {"Заказчик", "FIO"},           {"Фирма", "NAMEF"},
    {"Телефоны", "TELEFONS"},   {"Сумма заказа", "SUMMAZAKAZ"}, {"Примечание", "PRIMECHGZ"},
    {"Менеджер", "MENEGERNAME"}, {"Замерщик", "ZAMERSCHNAME"}, {"Производство", "PROIZVNAME"},
    {"Доставщик", "DOSTAVNAME"}, {"Монтажник", "MONTAGNAME"},  {"Кто принял", "WHOPRINNAME"},
    {"Автоматическая сумма", "AVTOCALCSUM"}, {"Автоматическая кол. изделий", "AVTOCALCIZD"}};

// A dialog may be destroyed together with its parent window. QPointer then turns null by itself,
// so the tests before use are enough.
QPointer<TfmFindGZak> gOrderDialog;
QPointer<TfmFindEskiz> gSketchDialog;

// Captions hold Cyrillic text and must be read as UTF-8; field and object names are plain ASCII
// and go through QLatin1String.
QString Text(const char* s) { return QString::fromUtf8(s); }

template <size_t N>
void AddColumns(DBGridEh& grid, const ColumnDef (&columns)[N]) {
    // On an empty grid the position in the table becomes the column's index.
    for (const ColumnDef& c : columns) grid.AddColumn(QLatin1String(c.field), Text(c.title));
}

// The row's number in the result, as a calculated field: worked out as each row is read, when
// the rows before it are all there (the result is read-only, so it is never worked out again).
void AddRowNumber(TSQLClientDataSet& rows) {
    rows.AddField(QStringLiteral("RecNCalc"), FieldType::Integer, 0, FieldKind::Calculated);
    // With four rows already read RecordCount() is 4, so the fifth row gets number 5.
    rows.OnCalcFields = [](DataSet& d) { d.FieldByName(QStringLiteral("RecNCalc")).SetValue(d.RecordCount() + 1); };
}

// The search of `dialog` over `base`, opened through the grid's order.
void RunSearch(TSQLClientDataSet& rows, TOrderSQLDataSet& order, const QString& base, const TfmFindCriteria* dialog) {
    // The steps depend on each other: the dataset is closed before its text changes, the
    // parameters exist once the new text is set, and the opening comes last, when their values are
    // in place.
    rows.Close();
    // Without a dialog the criteria list is empty.
    const SearchWhere w = BuildSearchWhere(dialog ? dialog->Criteria() : std::vector<SearchCriterion>{});
    // An empty condition leaves the base query as it is; otherwise the condition follows after a
    // space.
    rows.SetCommandText(w.where.isEmpty() ? base : base + u' ' + w.where);
    for (const WhereParam& p : w.params) rows.ParamByName(p.name).SetValue(p.value);
    order.ApplyOrder();
}

// A new criteria dialog of type D, kept in `latest` (the one before it goes).
template <class D>
D* NewDialog(QPointer<D>& latest, QWidget* owner) {
    // deleteLater() puts the deletion off until control is back in the event loop, so the old
    // dialog is not destroyed under code that may still be running in it. The pointer moves to the
    // new dialog at once.
    if (latest) latest->deleteLater();
    // The parent is the top-level window around the owner, which makes the dialog modal over the
    // whole program window; without an owner it has no parent.
    latest = new D(owner ? owner->window() : nullptr);
    return latest;
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(Text(text));
    return b;
}

}  // namespace

// ---- orders

TfmResultFind::TfmResultFind(QWidget* owner)
    : TMDIChild(owner), iqRezFind(DedarMainConnection(), QStringLiteral("iqRezFind")),
      itZak(DedarMainConnection(), QStringLiteral("itZak")) {
    setObjectName(QStringLiteral("fmResultFind"));
    setWindowTitle(QStringLiteral("Результаты поиска заказа"));
    resize(860, 520);
    ErrorDB->SQLConnect = DedarMainConnection();
    dmDedar();
    iqRezFind.SetCommandText(kOrdersSql);
    // GROUPZAKID identifies an order row, and it is also the value that RefreshZak() and
    // OpenOrder() take from the current row.
    iqRezFind.KeyFields = {QStringLiteral("GROUPZAKID")};
    AddRowNumber(iqRezFind);
    // Keeps the sketches and the details on the current order. Both calls return early while their
    // part is switched off, so scrolling then costs no extra query.
    iqRezFind.AfterScroll = [this](DataSet&) {
        RefreshZak();
        showDetails();
    };
    itZak.SetCommandText(kSketchesSql);
    // A sketch is identified by its date and number together; OpenSketch() passes the same pair to
    // the editor.
    itZak.KeyFields = {QStringLiteral("DOCDATE"), QStringLiteral("DOCN")};
    itZak.AddField(QStringLiteral("SysLook"), FieldType::String, 25, FieldKind::Calculated);
    // Runs for each sketch row as it is read. A null SYSTID, or a system list that is still
    // closed, gives a null name, which is why RefreshZak() opens itSyst first.
    itZak.OnCalcFields = [](DataSet& d) {
        d.FieldByName(QStringLiteral("SysLook"))
            .SetValue(LookupValue(dmDedar().itSyst, QStringLiteral("SYSTID"), d.FieldByName(QStringLiteral("SYSTID")).Value(),
                                  QStringLiteral("SYSTNAME")));
    };
    // Comes last because the grids bind to the two datasets and show their calculated fields,
    // which have to be defined by then.
    buildControls();
}

TfmResultFind::~TfmResultFind() {
    // The datasets are members and are destroyed before the QWidget base deletes its child
    // widgets. Without this the grids would outlive them and hold dangling pointers.
    deBrows->SetDataSet(nullptr);
    geZak->SetDataSet(nullptr);
}

TfmFindGZak* TfmResultFind::FindDialog() { return gOrderDialog; }

void TfmResultFind::buildControls() {
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    SpeedButton1 = ToolButton(top, "SpeedButton1", "Условия поиска");
    sbRefresh = ToolButton(top, "sbRefresh", "Обновить");
    cbZak = new QCheckBox(QStringLiteral("Эскизы"), top);
    cbDetileInfo = new QCheckBox(QStringLiteral("Вся информация"), top);
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, sbRefresh, cbZak, cbDetileInfo}) row->addWidget(w);
    row->addStretch();

    deBrows = new DBGridEh;
    deBrows->setObjectName(QStringLiteral("deBrows"));
    // This window does not derive from TfmChildEhBrows, so it borrows the standard grid settings
    // through the static method.
    TfmChildEhBrows::ApplyStandardGridSettings(*deBrows);
    deBrows->SetAutoFitColWidths(false);
    deBrows->SetDataSet(&iqRezFind);
    AddColumns(*deBrows, kOrderColumns);
    deBrows->SetReadOnly(true);
    deBrows->SetIncSearch(true);
    // The row number is calculated in the program and is no column of the query, so its title must
    // not offer sorting.
    deBrows->Column(0).SetTitleButton(false);
    // Each marker gives the column, the direction and the place in the sort: NZAKAZ first, then
    // NZAKNEOF, then DATAOPLAT.
    deBrows->SetSortMarkers({{1, smDownEh, 1}, {2, smDownEh, 2}, {3, smDownEh, 3}});
    deBrows->SetFooterRowCount(1);
    // The columns are looked up by field name, so the footers stay right when the column table is
    // reordered.
    for (const char* f : kOrderSums)
        deBrows->Column(FindColumnIndexByFieldName(QLatin1String(f), *deBrows)).SetFooter({FooterValueType::Sum});
    geZak = new DBGridEh;
    geZak->setObjectName(QStringLiteral("geZak"));
    TfmChildEhBrows::ApplyStandardGridSettings(*geZak);
    geZak->SetDataSet(&itZak);
    AddColumns(*geZak, kSketchColumns);
    geZak->SetReadOnly(true);  // edits typed here were never written: the editor changes a sketch
    geZak->hide();
    // dmApps() can be null; the grids then work without the shared popup menu.
    if (TdmApps* apps = dmApps()) {
        apps->AttachGridPopup(deBrows);
        apps->AttachGridPopup(geZak);
    }

    paDetailInform = new QWidget;
    paDetailInform->setObjectName(QStringLiteral("paDetailInform"));
    auto* form = new QFormLayout(paDetailInform);
    // In kDetails the two members swap roles: `field` holds the caption and `title` the name of
    // the dataset field. That is why the caption goes to the form row and `title` is stored beside
    // the label for showDetails().
    for (const ColumnDef& d : kDetails) {
        auto* value = new QLabel(paDetailInform);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(Text(d.field), value);
        details_.emplace_back(value, d.title);
    }
    paDetailInform->hide();

    ordRezFind = new TOrderSQLDataSet(this);
    ordRezFind->setObjectName(QStringLiteral("ordRezFind"));
    ordRezFind->FieldNames = kOrderNames;
    ordRezFind->SetDBGridEh(deBrows);
    ordZak = new TOrderSQLDataSet(this);
    ordZak->setObjectName(QStringLiteral("ordZak"));
    // ZAKAZ has no system name, so sorting by this column uses a subquery that fetches the same
    // name the calculated field shows.
    ordZak->FieldNames << QStringLiteral("SysLook=(select S.SYSTNAME from SYST S where S.SYSTID=ZAKAZ.SYSTID)");
    ordZak->SetDBGridEh(geZak);
    svRezFind = new TSaveDBGridEh(this);
    svRezFind->setObjectName(QStringLiteral("svRezFind"));
    svRezFind->SetDBGridEh(deBrows);
    svZak = new TSaveDBGridEh(this);
    svZak->setObjectName(QStringLiteral("svZak"));
    svZak->SetDBGridEh(geZak);

    // Two nested splitters: the orders above the sketches, and that pair to the left of the
    // details panel. The widgets made without a parent get one when they are added here.
    auto* grids = new QSplitter(Qt::Vertical);
    grids->addWidget(deBrows);
    grids->addWidget(geZak);
    grids->setStretchFactor(0, 2);
    auto* body = new QSplitter(Qt::Horizontal);
    body->addWidget(grids);
    body->addWidget(paDetailInform);
    body->setStretchFactor(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(body, 1);

    // Qt does not support exceptions that leave a slot, so the handlers that read the database or
    // open windows run inside GuardEvent().
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { GuardEvent([this] { SpeedButton1Click(); }); });
    connect(sbRefresh, &QToolButton::clicked, this, [this] { GuardEvent([this] { RefreshResult(); }); });
    connect(cbZak, &QCheckBox::clicked, this, [this] { GuardEvent([this] { RefreshZak(); }); });
    // The panel is shown before it is filled, because showDetails() does nothing while it is
    // hidden. The clicked signal comes from the user's action and not from setChecked() in code.
    connect(cbDetileInfo, &QCheckBox::clicked, this, [this](bool on) {
        paDetailInform->setVisible(on);
        showDetails();
    });
    connect(deBrows, &QAbstractItemView::doubleClicked, this, [this] { GuardEvent([this] { OpenOrder(); }); });
    connect(geZak, &QAbstractItemView::doubleClicked, this, [this] { GuardEvent([this] { OpenSketch(); }); });
}

void TfmResultFind::OpenData() {
    TMDIChild::OpenData();
    // Brings back the grid layouts that FormClose() saves, after the base class has done its own
    // opening.
    svRezFind->RestoreGrid();
    svZak->RestoreGrid();
}

void TfmResultFind::StartFind() {
    // The new dialog also replaces the one that order windows already open were using.
    TfmFindGZak* dialog = NewDialog(gOrderDialog, this);
    if (dialog->exec() == QDialog::Accepted) RefreshResult();
    else close();
}

void TfmResultFind::SpeedButton1Click() {
    // The dialog's answer is ignored on purpose, as the search is repeated either way. If the
    // dialog has gone with its parent window, the search runs with no criteria.
    if (gOrderDialog) gOrderDialog->exec();
    RefreshResult();
}

void TfmResultFind::RefreshResult() {
    // The dialog may be null here, which RunSearch() accepts.
    RunSearch(iqRezFind, *ordRezFind, kOrdersSql, gOrderDialog);
    // Called directly as well as from AfterScroll, so an empty result clears the old order's
    // sketches and details without depending on a scroll event.
    RefreshZak();
    showDetails();
}

void TfmResultFind::RefreshZak() {
    // Closing first drops the sketches of the previous order, and with the box unchecked the
    // dataset simply stays closed.
    itZak.Close();
    geZak->setVisible(cbZak->isChecked());
    if (!cbZak->isChecked()) return;
    // Must be open before the sketches are read, since their system names are calculated during
    // the reading.
    dmDedar().itSyst.Open();
    const bool found = iqRezFind.Active() && !iqRezFind.IsEmpty();
    // Without a current order the parameter becomes -1 instead of keeping the id of an order shown
    // earlier.
    itZak.ParamByName(QStringLiteral("GROUPZAKID"))
        .SetValue(found ? iqRezFind.FieldByName(QStringLiteral("GROUPZAKID")).Value() : QVariant(-1));
    ordZak->ApplyOrder();
}

void TfmResultFind::showDetails() {
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false while
    // the window around it is not shown yet, and the labels would stay unfilled.
    if (paDetailInform->isHidden()) return;
    const bool found = iqRezFind.Active() && !iqRezFind.IsEmpty();
    // With no current order the labels are emptied, so no values of an earlier one remain.
    for (const auto& [label, field] : details_)
        label->setText(found ? iqRezFind.FieldByName(QLatin1String(field)).AsString() : QString());
}

void TfmResultFind::OpenOrder() {
    // A double click with nothing found ends here, before a journal is created.
    if (!iqRezFind.Active() || iqRezFind.IsEmpty()) return;
    const int id = iqRezFind.FieldByName(QStringLiteral("GROUPZAKID")).AsInteger();
    TMDIChildBase::Create<TfmGZakDedar>(MainForm())->SelectZak(id, false);
}

void TfmResultFind::OpenSketch() {
    // The sketches are closed while their box is unchecked, and an order may have none; there is
    // nothing to open in either case.
    if (!itZak.Active() || itZak.IsEmpty()) return;
    TMDIChildBase::Create<TfmDrawDedar>(MainForm())
        ->SelDedarProj(false, itZak.FieldByName(QStringLiteral("DOCN")).AsInteger(),
                       itZak.FieldByName(QStringLiteral("DOCDATE")).AsDateTime());
}

void TfmResultFind::FormClose() {
    // The layouts are saved first, before the datasets close and the base class finishes the
    // window.
    svRezFind->AutoSaveGrid();
    svZak->AutoSaveGrid();
    iqRezFind.Close();
    itZak.Close();
    TMDIChild::FormClose();
}

// ---- sketches

TfmResultFindEskiz::TfmResultFindEskiz(QWidget* owner)
    : TfmChildEhBrows(owner), iqRezFind(DedarMainConnection(), QStringLiteral("iqRezFind")) {
    setObjectName(QStringLiteral("fmResultFindEskiz"));
    setWindowTitle(QStringLiteral("Результаты поиска эскиза"));
    resize(720, 420);
    ErrorDB->SQLConnect = DedarMainConnection();
    iqRezFind.SetCommandText(kFoundSketchesSql);
    iqRezFind.KeyFields = {QStringLiteral("DOCDATE"), QStringLiteral("DOCN")};
    AddRowNumber(iqRezFind);
    // The grid and its ordering object come from TfmChildEhBrows, so this class supplies the
    // dataset, the columns and the sort.
    deBrows->SetDataSet(&iqRezFind);
    AddColumns(*deBrows, kFoundSketchColumns);
    deBrows->SetReadOnly(true);
    deBrows->SetIncSearch(true);
    deBrows->Column(0).SetTitleButton(false);
    // Sorted by DOCDATE, then by DOCN; column 0 is again the row number.
    deBrows->SetSortMarkers({{1, smDownEh, 1}, {2, smDownEh, 2}});
    // The name belongs to the joined table S, so the ordering must use the qualified column.
    OrderSQLDataSet->FieldNames = {QStringLiteral("SYSTNAME=S.SYSTNAME")};

    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    SpeedButton1 = ToolButton(top, "SpeedButton1", "Условия поиска");
    sbRefresh = ToolButton(top, "sbRefresh", "Обновить");
    row->addWidget(SpeedButton1);
    row->addWidget(sbRefresh);
    row->addStretch();
    // The cast is not checked at run time: it relies on the base window having a QVBoxLayout.
    // Index 0 puts the buttons above the grid.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, top);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { GuardEvent([this] { SpeedButton1Click(); }); });
    connect(sbRefresh, &QToolButton::clicked, this, [this] { GuardEvent([this] { RefreshResult(); }); });
}

// The dataset is destroyed before the base class and its grid, so the grid has to let go of it
// first.
TfmResultFindEskiz::~TfmResultFindEskiz() { deBrows->SetDataSet(nullptr); }

TfmFindEskiz* TfmResultFindEskiz::FindDialog() { return gSketchDialog; }

void TfmResultFindEskiz::StartFind() {
    // Works as in the orders window, but with the sketch dialog's own pointer, so the two kinds of
    // search do not disturb each other.
    TfmFindEskiz* dialog = NewDialog(gSketchDialog, this);
    if (dialog->exec() == QDialog::Accepted) RefreshResult();
    else close();
}

void TfmResultFindEskiz::SpeedButton1Click() {
    if (gSketchDialog) gSketchDialog->exec();
    RefreshResult();
}

// There is no dependent grid or panel here, so running the search is the whole refresh.
void TfmResultFindEskiz::RefreshResult() { RunSearch(iqRezFind, *OrderSQLDataSet, kFoundSketchesSql, gSketchDialog); }

void TfmResultFindEskiz::OpenSketch() {
    if (!iqRezFind.Active() || iqRezFind.IsEmpty()) return;
    // The number and the date go together, because the number alone does not identify a sketch.
    TMDIChildBase::Create<TfmDrawDedar>(MainForm())
        ->SelDedarProj(false, iqRezFind.FieldByName(QStringLiteral("DOCN")).AsInteger(),
                       iqRezFind.FieldByName(QStringLiteral("DOCDATE")).AsDateTime());
}
