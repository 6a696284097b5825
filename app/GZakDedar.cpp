/*
 * Shows the orders of a period in a grid, with the current order's sketches in a second grid and
 * its customer and details in panels. These views hang on two data sets, itGZak and itZak; moving
 * to another order ends in RefreshZakaz, which reads the sketches again. RefreshZak is where the
 * period and the "Всё" switch reach the orders query. Writing goes through the data set's events:
 * posting or deleting a row calls VUpdater from beforePost or beforeDelete. SelectZak opens the
 * same window on a given order, either as a plain journal or as a modal chooser.
 */
#include "app/GZakDedar.h"

#include "app/ChildEhBrows.h"
#include "lib/FlowLayout.h"
#include "lib/window/ChooserPanel.h"
#include "app/JournalDateEdit.h"
#include "app/MainDedar.h"
#include "app/RefLookups.h"
#include "app/SketchRows.h"
#include "app/ViewZakaz.h"
#include "app/ZakazFirmDedar.h"
#include "app/dmApp.h"
#include "lib/VMess.h"
#include "lib/db/TVUpdater.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/RecordRefresh.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/FieldBinder.h"
#include "platform/data/NewId.h"
#include "platform/data/SqlConnection.h"
#include "platform/grid/DBGridEh.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The orders of the period [DATEOT, DATEDO) by payment date, or all of them ('Y'); the
// grid's sort order is appended.
const QString kOrdersSql = QStringLiteral(
    "select GZ.*, F.NameF, F.FIO, F.CityF, F.AdresF, F.StritF, F.KvartF, F.Telefons, F.SkidkaFirm, F.Primech "
    "from GROUPZAKAZ GZ left join Firms F on GZ.KodF=F.KodF "
    "where ((GZ.DATAOPLAT>=:DATEOT) and (GZ.DATAOPLAT<:DATEDO)) or ('Y'=:ALLREC)");
// With a null GROUPZAKID the comparison holds for no row, so the list stays empty when there is no
// current order.
const QString kSketchesSql = QStringLiteral(
    "select DOCDATE, DOCN, GROUPZAKID, SYSTID, COMPRESSION, ESKIZN, SUMZAKAZDOLL, CHISTOV, USERNAME, DATECREATE, "
    "TYPEMODEL, KOEFNACENK, SKIDKA from ZAKAZ where (GROUPZAKID=:GROUPZAKID)");

// The columns the record writer writes, in its order.
const char* const kOrderFields[] = {
    "GROUPZAKID", "TYPEZAKID",  "TOCHKID",        "KODF",        "NZAKAZ",       "NZAKNEOF",  "SUMMAZAKAZ",
    "DATAOPLAT",  "OPLATAGRN",  "OPLATADOLL",     "OSTATOKGRN",  "OSTATOKDOLL",  "PRIMECHGZ", "KOLIZDEL",
    "MONTAGKACHESTV", "MONTAGVSROK", "PORADOKPOSLEMONTAG", "WORKMENEGER", "ISTINF", "ANOTHERZAMECH",
    "SMONTIROVANO", "DATEZAMER", "DATEPROIZV",  "DATEDOSTAV",  "DATEMONTAG",   "DATEMONTAG2", "MENEGER",
    "MONTAG",     "DOSTAV",     "PROIZV",         "ZAMERSCH",    "WHOPRINAL",    "AVTOCALCSUM", "AVTOCALCIZD"};

// A name looked up in the reference data by a key of the row.
struct LookupDef {
    const char* field;  // the calculated field
    int size;
    const char* key;    // the row's key field
    // A pointer to member, so the table stays constant data and the data set is looked up in
    // dmDedar() when it is used.
    TSQLClientDataSet TdmDedar::*rows;
    const char* rowKey;
    const char* result;
    // Uses the alias GZ of kOrdersSql; the two must stay in step, since this text is meant for
    // that query.
    const char* sql;    // the same name for sorting and filtering on the server
};

const LookupDef kOrderLookups[] = {
    {"MenegerLook", 75, "MENEGER", &TdmDedar::itMeneg, "MENEGERID", "MENEGERNAME",
     "(select M.MENEGERNAME from MENEGER M where M.MENEGERID=GZ.MENEGER)"},
    {"ZamerschLook", 75, "ZAMERSCH", &TdmDedar::itZamer, "MENEGERID", "MENEGERNAME",
     "(select M.MENEGERNAME from MENEGER M where M.MENEGERID=GZ.ZAMERSCH)"},
    {"ProizvLook", 75, "PROIZV", &TdmDedar::itProizv, "MENEGERID", "MENEGERNAME",
     "(select M.MENEGERNAME from MENEGER M where M.MENEGERID=GZ.PROIZV)"},
    {"DostavLook", 75, "DOSTAV", &TdmDedar::itDostav, "MENEGERID", "MENEGERNAME",
     "(select M.MENEGERNAME from MENEGER M where M.MENEGERID=GZ.DOSTAV)"},
    {"MontagLook", 75, "MONTAG", &TdmDedar::itMontag, "MENEGERID", "MENEGERNAME",
     "(select M.MENEGERNAME from MENEGER M where M.MENEGERID=GZ.MONTAG)"},
    {"WhoPrinalLook", 75, "WHOPRINAL", &TdmDedar::itWhoPrin, "MENEGERID", "MENEGERNAME",
     "(select M.MENEGERNAME from MENEGER M where M.MENEGERID=GZ.WHOPRINAL)"},
    {"TypeZakLook", 75, "TYPEZAKID", &TdmDedar::itTypeZak, "TYPEZAKID", "TYPEZAKNAME",
     "(select T.TYPEZAKNAME from TYPEZAK T where T.TYPEZAKID=GZ.TYPEZAKID)"},
    {"TochkLook", 150, "TOCHKID", &TdmDedar::itTochk, "TOCHKID", "TOCHKNAME",
     "(select T.TOCHKNAME from TOCHK T where T.TOCHKID=GZ.TOCHKID)"},
};

// The orders grid: field and title, in the grid's order; `shown` at start.
struct ColumnDef {
    const char* field;
    const char* title;
    bool shown = false;
};
const ColumnDef kOrderColumns[] = {
    {"NZAKNEOF", "Факт №"},
    {"NZAKAZ", "№ заказа", true},
    {"DATAOPLAT", "Оплата|Дата"},
    {"SUMMAZAKAZ", "Оплата|Сумма заказа"},
    {"OPLATAGRN", "Оплата|Грн"},
    {"OPLATADOLL", "Оплата|Прочее"},
    {"OSTATOKGRN", "Оплата|Остаток|Грн"},
    {"OSTATOKDOLL", "Оплата|Остаток|Прочее"},
    {"KOLIZDEL", "Кол"},
    {"ZakazchCalc", "Заказчик", true},
    {"TypeZakLook", "Тип заказа|Тип"},
    {"TochkLook", "Тип заказа|Точка"},
    {"WhoPrinalLook", "Тип заказа|Кто принял"},
    {"DATEZAMER", "Замер|Дата"},
    {"ZamerschLook", "Замер|Замерщик"},
    {"DATEPROIZV", "Производство|Дата"},
    {"ProizvLook", "Производство|Изготовл."},
    {"DATEDOSTAV", "Установка|Доставка|Дата"},
    {"DostavLook", "Установка|Доставка|Доставщ."},
    {"DATEMONTAG", "Установка|Монтаж|Дата С"},
    {"DATEMONTAG2", "Установка|Монтаж|Дата по"},
    {"MontagLook", "Установка|Монтаж|Монтажники"},
    {"MenegerLook", "Менеджер"},
    {"PRIMECHGZ", "Примечание"},
};
// Shown whatever the short form says.
const char* const kAlwaysShown[] = {"NZAKAZ", "DATEMONTAG", "DATEMONTAG2", "ZakazchCalc"};
// Shown with "Все поля" in the full form only.
const char* const kFullFields[] = {"DATEPROIZV", "ProizvLook"};
// Footer sums of the payments and articles.
const char* const kSummed[] = {"SUMMAZAKAZ", "OPLATAGRN", "OPLATADOLL", "OSTATOKGRN", "OSTATOKDOLL", "KOLIZDEL"};

const ColumnDef kSketchColumns[] = {
    {"ESKIZN", "№", true},         {"DOCN", "Эскиз", true},
    {"DOCDATE", "Дата", true},     {"SysLook", "Система", true},
    {"USERNAME", "Документ|Автор", true}, {"DATECREATE", "Документ|Дата создания", true},
};

// The customer's fields joined to an order, as the customer panel shows them.
struct FirmField {
    const char* field;
    const char* label;
};
const FirmField kFirmFields[] = {{"NAMEF", "Фирма"},   {"CITYF", "Город"},    {"ADRESF", "Адрес"},
                                 {"STRITF", "Дом №"},  {"KVARTF", "Кв. №"},   {"TELEFONS", "Телефоны"},
                                 {"SKIDKAFIRM", "Скидка"}, {"PRIMECH", "Примечание"}};

// A QPointer turns null by itself when the journal is destroyed, so MainOrdersJournal() gives null
// and not a dangling pointer after the window has gone.
QPointer<TfmGZakDedar>& MainJournal() {
    static QPointer<TfmGZakDedar> journal;
    return journal;
}

QString Text(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TfmGZakDedar* MainOrdersJournal() { return MainJournal().data(); }
void SetMainOrdersJournal(TfmGZakDedar* journal) { MainJournal() = journal; }

TfmGZakDedar::TfmGZakDedar(QWidget* owner)
    : TMDIChild(owner), itGZak(DedarMainConnection(), QStringLiteral("itGZak")),
      itZak(DedarMainConnection(), QStringLiteral("itZak")),
      iqSovpadZakaz(DedarMainConnection(), QStringLiteral("iqSovpadZakaz")),
      iqFindZakaz(DedarMainConnection(), QStringLiteral("iqFindZakaz")) {
    setWindowTitle(QStringLiteral("Заказы"));
    resize(900, 560);
    ErrorDB->SQLConnect = DedarMainConnection();
    TdmDedar& refs = dmDedar();
    // The fields, the calculated ones among them, are defined before the controls, because the
    // grids are attached to the data sets and name those fields in their columns.
    defineDataSets();
    defineLookups();
    buildControls();
    paButton->setVisible(NotChildWin());
    // The names of every lookup show from the start (order types, staff, shops, door systems).
    for (TSQLClientDataSet* ds : {&refs.itTypeZak, &refs.itMeneg, &refs.itZamer, &refs.itProizv, &refs.itDostav,
                                  &refs.itMontag, &refs.itSyst, &refs.itWhoPrin, &refs.itTochk})
        if (!ds->Active()) ds->Open();
    const QDate today = QDate::currentDate();
    // Both dates on today make a period of one day. They are set before RefreshZak, which reads
    // them for the query, and the setting itself starts no extra query, since the edits refresh on
    // editingFinished, which setDate does not emit.
    deOt->setDate(today);
    deDo->setDate(today);
    RefreshZak();
}

TfmGZakDedar::~TfmGZakDedar() {
    // What watches the orders goes before them.
    itGZak.Unsubscribe(firmToken_);
    delete detail_;
    // The grids are child widgets and are destroyed by the base class after itGZak and itZak,
    // which are members; a grid detached here does not reach for a data set that is gone.
    deBrows->SetDataSet(nullptr);
    geZak->SetDataSet(nullptr);
}

void TfmGZakDedar::defineDataSets() {
    itGZak.SetCommandText(kOrdersSql);
    itGZak.KeyFields = {QStringLiteral("GROUPZAKID")};  // finds a saved order again; the writer writes
    VUpdater = new TVUpdater(this);
    VUpdater->ErrorDB = ErrorDB;
    VUpdater->DataSetRef = &itGZak;
    VUpdater->DBConnection = DedarMainConnection();
    VUpdater->SetTableName(QStringLiteral("GroupZakaz"));
    VUpdater->SetKeyFieldNames({QStringLiteral("GroupZakID")});
    QStringList fields;
    for (const char* f : kOrderFields) fields << QLatin1String(f);
    // The list given here decides which columns are saved: a field that is not in kOrderFields,
    // such as the joined NAMEF, can change on the screen but is not written.
    VUpdater->SetFieldNames(fields);
    VUpdater->NewIdField = QStringLiteral("GROUPZAKID");

    itGZak.OnNewRecord = [this](DataSet& d) {
        // Shown at once; the writer takes the maximum again just before the insert.
        d.FieldByName(QStringLiteral("GROUPZAKID"))
            .SetAsLargeInt(MaxPlusOne(*itGZak.Connection(), QStringLiteral("GROUPZAKAZ"), QStringLiteral("GROUPZAKID")));
        d.FieldByName(QStringLiteral("DATAOPLAT")).SetAsDateTime(QDateTime(QDate::currentDate(), QTime()));
        d.FieldByName(QStringLiteral("AVTOCALCSUM")).SetAsString(QStringLiteral("N"));
        d.FieldByName(QStringLiteral("AVTOCALCIZD")).SetAsString(QStringLiteral("N"));
    };
    itGZak.BeforePost = [this](DataSet&) { beforePost(); };
    itGZak.BeforeDelete = [this](DataSet&) { beforeDelete(); };
    // The saved order is read again: its customer's data as the database joins them.
    itGZak.AfterPost = [](DataSet& d) { RefreshCurrentRecord(d); };
    itGZak.AfterScroll = [this](DataSet&) { RefreshZakaz(); };
    itGZak.OnPostError = [this](DataSet& d, const std::exception& e) { return PostError(d, e); };
    itGZak.OnDeleteError = [this](DataSet& d, const std::exception& e) { return DeleteError(d, e); };

    itZak.SetCommandText(kSketchesSql);
    itZak.KeyFields = {QStringLiteral("DOCDATE"), QStringLiteral("DOCN")};

    iqSovpadZakaz.SetSQL(QStringLiteral(
        "SELECT COUNT(*) RecCount FROM GROUPZAKAZ WHERE (GROUPZAKID<>:GROUPZAKID) AND(NZAKAZ=:NZAKAZ) "
        "AND(DATAOPLAT>=:DATEOT) AND(DATAOPLAT<:DATEDO)"));
    iqFindZakaz.SetSQL(QStringLiteral("select DATAOPLAT from GROUPZAKAZ where GROUPZAKID=:GROUPZAKID"));
}

void TfmGZakDedar::defineLookups() {
    for (const LookupDef& l : kOrderLookups)
        itGZak.AddField(QLatin1String(l.field), FieldType::String, l.size, FieldKind::Calculated);
    itGZak.AddField(QStringLiteral("ZakazchCalc"), FieldType::String, 128, FieldKind::Calculated);
    // Fills the calculated fields of a row from its keys: MENEGER, for instance, is searched in
    // itMeneg by MENEGERID, and the MENEGERNAME found there becomes MenegerLook. The reference
    // sets must be open for this, which the constructor sees to before the first RefreshZak.
    itGZak.OnCalcFields = [](DataSet& d) {
        TdmDedar& refs = dmDedar();
        for (const LookupDef& l : kOrderLookups)
            d.FieldByName(QLatin1String(l.field))
                .SetValue(LookupValue(refs.*l.rows, QLatin1String(l.rowKey), d.FieldByName(QLatin1String(l.key)).Value(),
                                      QLatin1String(l.result)));
        const QString name = d.FieldByName(QStringLiteral("NAMEF")).AsString();
        const QString fio = d.FieldByName(QStringLiteral("FIO")).AsString();
        // NAMEF "A" with FIO "B" gives "A B"; a blank NAMEF leaves just "B". The SQL expression
        // for ZakazchCalc in buildControls follows the same rule, so that sorting on the server
        // agrees with what is shown; change both together.
        d.FieldByName(QStringLiteral("ZakazchCalc")).SetAsString(name.trimmed().isEmpty() ? fio : name + u' ' + fio);
    };
    itZak.AddField(QStringLiteral("SysLook"), FieldType::String, 25, FieldKind::Calculated);
    itZak.OnCalcFields = [](DataSet& d) {
        d.FieldByName(QStringLiteral("SysLook"))
            .SetValue(LookupValue(dmDedar().itSyst, QStringLiteral("SYSTID"), d.FieldByName(QStringLiteral("SYSTID")).Value(),
                                  QStringLiteral("SYSTNAME")));
    };
}

void TfmGZakDedar::buildControls() {
    const TChooserPanel chooser = MakeChooserPanel(*this);
    paButton = chooser.panel;
    acOk = chooser.acOk;
    acCancel = chooser.acCancel;
    bbOk = chooser.bbOk;
    bbCancel = chooser.bbCancel;
    connect(acOk, &QAction::triggered, this, [this] {
        if (!paButton->isHidden()) SetModalResult(mrOk);
    });
    connect(acCancel, &QAction::triggered, this, [this] {
        if (!paButton->isHidden()) SetModalResult(mrCancel);
    });

    deBrows = new DBGridEh;
    deBrows->setObjectName(QStringLiteral("deBrows"));
    TfmChildEhBrows::ApplyStandardGridSettings(*deBrows);
    // Two dozen columns in the full form: each keeps its width and the grid scrolls beside
    // the frozen ones, rather than all of them squeezed to a few letters.
    deBrows->SetAutoFitColWidths(false);
    deBrows->SetDataSet(&itGZak);
    buildOrderColumns();
    geZak = new DBGridEh;
    geZak->setObjectName(QStringLiteral("geZak"));
    TfmChildEhBrows::ApplyStandardGridSettings(*geZak);
    geZak->SetReadOnly(true);  // a sketch is changed in its editor, deleted in the full journal
    geZak->SetDataSet(&itZak);
    buildSketchColumns();
    geZak->hide();
    if (TdmApps* apps = dmApps()) {
        apps->AttachGridPopup(deBrows);
        apps->AttachGridPopup(geZak);
    }
    connect(deBrows, &QAbstractItemView::doubleClicked, this, [this] {
        if (!paButton->isHidden()) acOk->trigger();
    });
    connect(geZak, &QAbstractItemView::doubleClicked, this, [this] { GuardEvent([this] { OpenCurrentSketch(); }); });

    ordGZak = new TOrderSQLDataSet(this);
    ordGZak->setObjectName(QStringLiteral("ordGZak"));
    ordGZak->SetDBGridEh(deBrows);
    // Calculated fields do not exist on the server, so each is paired here, as name=expression,
    // with the subquery that yields the same name; sorting by MenegerLook then works through the
    // select from MENEGER.
    for (const LookupDef& l : kOrderLookups) ordGZak->FieldNames << Text(l.field) + u'=' + Text(l.sql);
    // COALESCE is needed because joining text with a null by || gives null: an order without a
    // customer row, which the left join allows, is then sorted as empty text.
    ordGZak->FieldNames << QStringLiteral(
        "ZakazchCalc=(COALESCE(F.NAMEF, '') || IIF(TRIM(COALESCE(F.NAMEF, ''))='', '', ' ') || COALESCE(F.FIO, ''))");
    ordZak = new TOrderSQLDataSet(this);
    ordZak->setObjectName(QStringLiteral("ordZak"));
    ordZak->SetDBGridEh(geZak);
    ordZak->FieldNames << QStringLiteral("SysLook=(select S.SYSTNAME from SYST S where S.SYSTID=ZAKAZ.SYSTID)");
    svGZak = new TSaveDBGridEh(this);
    svGZak->setObjectName(QStringLiteral("svGZak"));
    svGZak->SetDBGridEh(deBrows);
    svZak = new TSaveDBGridEh(this);
    svZak->setObjectName(QStringLiteral("svZak"));
    svZak->SetDBGridEh(geZak);

    paFirmInfo = buildFirmPanel();
    paDetailInform = buildDetailPanel();
    paDetailInform->hide();
    grids_ = new QSplitter(Qt::Vertical);
    grids_->addWidget(deBrows);
    grids_->addWidget(geZak);
    grids_->setStretchFactor(0, kOrdersShare);
    grids_->setStretchFactor(1, 1);
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(grids_, 1);
    leftLayout->addWidget(paFirmInfo);
    spFullInfo = new QSplitter(Qt::Horizontal);
    spFullInfo->addWidget(left);
    spFullInfo->addWidget(paDetailInform);
    spFullInfo->setStretchFactor(0, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildTopPanel());
    layout->addWidget(spFullInfo, 1);
    layout->addWidget(paButton);
}

void TfmGZakDedar::buildOrderColumns() {
    // Each column as wide as the longest line of its title and its sort marker, the customer's
    // name wider.
    const QFontMetrics metrics = deBrows->fontMetrics();
    // "Оплата|Остаток|Грн" is measured as three lines, and the widest of them plus kTitleRoom sets
    // the width unless kMinColumnWidth is larger.
    for (const ColumnDef& c : kOrderColumns) {
        GridColumn& column = deBrows->AddColumn(QLatin1String(c.field), Text(c.title));
        column.SetVisible(c.shown);
        int width = kMinColumnWidth;
        for (const QString& line : Text(c.title).split(u'|')) width = std::max(width, metrics.horizontalAdvance(line) + kTitleRoom);
        column.SetWidth(QLatin1String(c.field) == u"ZakazchCalc" ? kCustomerColumnWidth : width);
    }
    // Column numbers follow kOrderColumns: 1 is NZAKAZ, sorted first, and 0 is NZAKNEOF, sorted
    // second. A column put in front of them in the table shifts these numbers.
    deBrows->SetSortMarkers({{1, smDownEh, 1}, {0, smDownEh, 2}});
    deBrows->SetFooterRowCount(1);
    for (const char* f : kSummed)
        if (int at = FindColumnIndexByFieldName(QLatin1String(f), *deBrows); at >= 0)
            deBrows->Column(at).SetFooter({FooterValueType::Sum});
    TdmDedar& refs = dmDedar();
    // Every field of kOrderLookups must also stand in kOrderColumns, since its column is taken by
    // the found index directly. The strings are captured by value because the callback outlives
    // this loop, and the list is built when the callback runs, from the reference rows as they are
    // then.
    for (const LookupDef& l : kOrderLookups) {
        const int at = FindColumnIndexByFieldName(QLatin1String(l.field), *deBrows);
        TSQLClientDataSet* rows = &(refs.*l.rows);
        const QString rowKey = QLatin1String(l.rowKey), result = QLatin1String(l.result);
        deBrows->Column(at).SetLookup({QLatin1String(l.key), [rows, rowKey, result] {
                                           return LookupItems(*rows, rowKey, result);
                                       }});
    }
    deBrows->Column(FindColumnIndexByFieldName(QStringLiteral("ZakazchCalc"), *deBrows)).OnEditButtonClick = [this] {
        ChooseCustomer();
    };
}

void TfmGZakDedar::buildSketchColumns() {
    // Dates with their time fit whole.
    const int dateWidth = geZak->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + 24;
    for (const ColumnDef& c : kSketchColumns) {
        GridColumn& column = geZak->AddColumn(QLatin1String(c.field), Text(c.title));
        // DATECREATE matches by its beginning; DOCDATE does not begin with DATE and is named
        // apart.
        if (QLatin1String(c.field).startsWith(u"DATE") || QLatin1String(c.field) == u"DOCDATE") column.SetWidth(dateWidth);
    }
    geZak->SetSortMarker(0, smDownEh, 1);
}

QWidget* TfmGZakDedar::buildTopPanel() {
    auto* panel = new QWidget;
    // The period with its switches, and the books: each row wraps on a small screen.
    auto* row = new TFlowLayout;
    auto button = [panel](const char* name, const char* text) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QLatin1String(name));
        b->setText(Text(text));
        return b;
    };
    auto check = [panel](const char* name, const char* text) {
        auto* c = new QCheckBox(Text(text), panel);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    deOt = MakeJournalDateEdit(panel, "deOt");
    deDo = MakeJournalDateEdit(panel, "deDo");
    sbRefresh = button("sbRefresh", "Обновить");
    sbFirms = button("sbFirms", "Заказчики");
    sbMeneger = button("sbMeneger", "Менеджеры");
    sbTypeZak = button("sbTypeZak", "Тип заказов");
    sbTochk = button("sbTochk", "Точки");
    SpeedButton1 = button("SpeedButton1", "Монтажные письма");
    cbAllRec = check("cbAllRec", "Всё");
    cbYearZak = check("cbYearZak", "Год");
    cbZak = check("cbZak", "Эскизы");
    cbFullFields = check("cbFullFields", "Все поля");
    cbKratkForm = check("cbKratkForm", "Кратко");
    cbViewInfoZak = check("cbViewInfoZak", "Инф. Заказчик");
    cbViewInfoZak->setChecked(true);
    cbDetileInfo = check("cbDetileInfo", "Видеть всё");
    // The period and the switches above, the books below; a date keeps its label beside it.
    for (const auto& [label, edit] : {std::pair{"С", deOt}, std::pair{"По", deDo}}) {
        auto* dated = new QWidget(panel);
        auto* pair = new QHBoxLayout(dated);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->addWidget(new QLabel(Text(label), dated));
        pair->addWidget(edit);
        row->addWidget(dated);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{sbRefresh, cbAllRec, cbYearZak, cbZak, cbFullFields, cbKratkForm,
                                                      cbViewInfoZak, cbDetileInfo})
        row->addWidget(w);
    auto* books = new TFlowLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{sbFirms, sbMeneger, sbTypeZak, sbTochk, SpeedButton1})
        books->addWidget(w);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(4, 4, 4, 0);
    rows->addLayout(row);
    rows->addLayout(books);

    auto refresh = [this] { GuardEvent([this] { RefreshZak(); }); };
    connect(sbRefresh, &QToolButton::clicked, this, refresh);
    connect(deOt, &QDateEdit::editingFinished, this, refresh);
    connect(deDo, &QDateEdit::editingFinished, this, refresh);
    // The signal is clicked and not toggled: it comes from the user's click, and setChecked does
    // not emit it. SelectZak and FormActivate can therefore set boxes without starting a query or
    // a new layout, and SelectZak calls what it needs itself.
    connect(cbAllRec, &QCheckBox::clicked, this, refresh);
    connect(cbYearZak, &QCheckBox::clicked, this, refresh);
    connect(cbZak, &QCheckBox::clicked, this, refresh);
    connect(cbKratkForm, &QCheckBox::clicked, this, [this] { ApplyShortForm(); });
    connect(cbFullFields, &QCheckBox::clicked, this, [this] { ApplyShortForm(); });
    connect(cbDetileInfo, &QCheckBox::clicked, this, [this] { ApplyPanels(); });
    connect(cbViewInfoZak, &QCheckBox::clicked, this, [this] { ApplyPanels(); });
    connect(sbFirms, &QToolButton::clicked, this, [this] { GuardEvent([this] { sbFirmsClick(); }); });
    hookMenuWindow(sbMeneger, QStringLiteral("acSetsMeneger"));
    hookMenuWindow(sbTypeZak, QStringLiteral("acTypeZak"));
    hookMenuWindow(sbTochk, QStringLiteral("acTochk"));
    hookMenuWindow(SpeedButton1, QStringLiteral("acZakazSMontagMail"));
    return panel;
}

// A button that opens a window of the main menu: enabled while the main window has that
// window, and checked against the rights as the menu entry is.
void TfmGZakDedar::hookMenuWindow(QAbstractButton* button, const QString& action) {
    // The button's state is settled once, here, so the main window's list has to be filled before
    // the journal is built.
    auto* main = qobject_cast<TfmMainDedar*>(MainForm());
    const bool there = main && main->Windows.Has(action);
    button->setEnabled(there);
    if (!there) button->setToolTip(QStringLiteral("Это окно ещё не входит в программу"));
    connect(button, &QAbstractButton::clicked, this, [action] {
        // The main window is looked up anew at the click and not captured, so no pointer kept from
        // the building of the panel can go stale.
        if (auto* m = qobject_cast<TfmMainDedar*>(MainForm())) GuardEvent([&] { m->Windows.Open(action); });
    });
}

QWidget* TfmGZakDedar::buildFirmPanel() {
    auto* panel = new QGroupBox;
    panel->setObjectName(QStringLiteral("paFirmInfo"));
    // Two pairs of label and value a line; the name and the note take a line each.
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    // Counts half-lines: at / 2 is the row and at % 2 the left or right pair. NAMEF takes 0 and 1,
    // a whole line; CITYF gets 2, row 1 on the left, ADRESF 3, row 1 on the right, and so on to
    // PRIMECH at 8, alone in row 4.
    int at = 0;
    for (const FirmField& f : kFirmFields) {
        auto* edit = new QLineEdit;
        edit->setReadOnly(true);
        edit->setStyleSheet(QStringLiteral("background: #d4d0c8"));
        const bool wide = QLatin1String(f.field) == u"NAMEF" || QLatin1String(f.field) == u"PRIMECH";
        if (wide && at % 2) ++at;
        grid->addWidget(new QLabel(Text(f.label)), at / 2, (at % 2) * 2);
        grid->addWidget(edit, at / 2, (at % 2) * 2 + 1, 1, wide ? 3 : 1);
        at += wide ? 2 : 1;
        firmEdits_.emplace_back(edit, QLatin1String(f.field));
    }
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    // The token is what the destructor gives back to end the subscription. The edits are filled
    // again at each change the orders report, so the customer panel needs no refresh of its own.
    firmToken_ = itGZak.Subscribe([this](const DataSetChange&) { showFirm(); });
    return panel;
}

void TfmGZakDedar::showFirm() {
    for (auto& [edit, field] : firmEdits_) {
        Field* f = itGZak.Active() ? itGZak.FindField(field) : nullptr;
        // A line edit shows a single line, so line breaks in the stored text become spaces; the
        // edits are read-only and nothing is written back. A closed data set or a missing field
        // shows blank.
        edit->setText(f ? f->AsString().replace(u'\n', u' ') : QString());
    }
}

QWidget* TfmGZakDedar::buildDetailPanel() {
    // Scrolls rather than squeezes its fields when the window is low.
    auto* panel = new QScrollArea;
    panel->setObjectName(QStringLiteral("paDetailInform"));
    panel->setWidgetResizable(true);
    panel->setFrameShape(QFrame::NoFrame);
    auto* fields = new QWidget;
    panel->setWidget(fields);
    detail_ = new FieldBinder(itGZak, this);
    auto* form = new QFormLayout(fields);
    auto line = [this](QFormLayout* into, const char* label, const char* field) {
        auto* edit = new QLineEdit;
        detail_->bind(edit, QLatin1String(field));
        into->addRow(Text(label), edit);
    };
    line(form, "Факт №", "NZAKNEOF");
    line(form, "Заказ №", "NZAKAZ");
    auto* paid = new QGroupBox(QStringLiteral("Оплата"));
    auto* paidForm = new QFormLayout(paid);
    line(paidForm, "Сумма", "SUMMAZAKAZ");
    line(paidForm, "Грн", "OPLATAGRN");
    line(paidForm, "Прочее", "OPLATADOLL");
    form->addRow(paid);
    auto* rest = new QGroupBox(QStringLiteral("Остаток"));
    auto* restForm = new QFormLayout(rest);
    line(restForm, "Грн", "OSTATOKGRN");
    line(restForm, "Прочее", "OSTATOKDOLL");
    form->addRow(rest);
    line(form, "Количество", "KOLIZDEL");
    auto* note = new QPlainTextEdit;
    detail_->bind(note, QStringLiteral("PRIMECHGZ"));
    form->addRow(new QLabel(QStringLiteral("Примечание заказа")));
    form->addRow(note);
    for (auto [text, field] : {std::pair{"Автоматический расчёт суммы", "AVTOCALCSUM"},
                               std::pair{"Автоматический расчёт кол. изделий", "AVTOCALCIZD"}}) {
        auto* box = new QCheckBox(Text(text));
        detail_->bind(box, QLatin1String(field));
        form->addRow(box);
    }
    return panel;
}

void TfmGZakDedar::OpenData() {
    TMDIChild::OpenData();
    // Puts back the layouts that closeEvent saved; the columns they apply to were made in the
    // constructor.
    svGZak->RestoreGrid();
    svZak->RestoreGrid();
}

// ---- the period and refreshing

QDate TfmGZakDedar::PeriodFrom() const {
    // With "С" on 15.03.2024 and "Год" on, the period runs from 01.01.2024 up to but not including
    // 01.01.2025, and "По" is not looked at. With "Год" off and both dates on 15.03.2024 it runs
    // from 15.03 up to but not including 16.03.
    return cbYearZak->isChecked() ? QDate(deOt->date().year(), 1, 1) : deOt->date();
}

QDate TfmGZakDedar::PeriodTo() const {
    // Both bounds of "Год" come from "С"; the last day counts whole.
    return cbYearZak->isChecked() ? QDate(deOt->date().year() + 1, 1, 1) : deDo->date().addDays(1);
}

void TfmGZakDedar::RefreshZak() {
    // The current order is remembered before Close, since its row is gone afterwards; after the
    // new query Locate goes back to it. If the order falls outside the new period, the search
    // finds nothing and its result is not looked at.
    const QVariant current = itGZak.Active() && !itGZak.IsEmpty() ? itGZak.FieldByName(QStringLiteral("GROUPZAKID")).Value()
                                                                  : QVariant();
    itGZak.Close();
    itGZak.ParamByName(QStringLiteral("DATEOT")).SetValue(QDateTime(PeriodFrom(), QTime()));
    itGZak.ParamByName(QStringLiteral("DATEDO")).SetValue(QDateTime(PeriodTo(), QTime()));
    // "Y" makes the second half of the query's condition true for all rows, so the dates no longer
    // matter; "N" makes it false and leaves the dates to decide.
    itGZak.ParamByName(QStringLiteral("ALLREC")).SetValue(cbAllRec->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    // Also opens the closed data set, with the grid's sort order added to the query; the
    // parameters have to be set by now.
    ordGZak->ApplyOrder();
    if (!current.isNull()) itGZak.Locate(QStringLiteral("GROUPZAKID"), current);
    showSketches(cbZak->isChecked());
    // Comes after Locate, so that the sketches belong to the order finally stood on.
    RefreshZakaz();
}

void TfmGZakDedar::showSketches(bool on) {
    // Sizes are set just at the change from hidden to shown, so a split dragged by the user
    // survives later refreshes. isHidden tells of the widget's own flag; isVisible would also be
    // false while the window itself is not on the screen yet, as in the constructor.
    if (on && geZak->isHidden()) {
        // Shown again: the orders keep the larger share of the height.
        const int total = grids_->height();
        grids_->setSizes({total * kOrdersShare / (kOrdersShare + 1), total / (kOrdersShare + 1)});
    }
    geZak->setVisible(on);
}

void TfmGZakDedar::RefreshZakaz() {
    // Closed first in either case: with "Эскизы" off it stays closed, and moving through the
    // orders costs no query for sketches.
    itZak.Close();
    if (!cbZak->isChecked()) return;
    itZak.ParamByName(QStringLiteral("GROUPZAKID"))
        .SetValue(itGZak.Active() && !itGZak.IsEmpty() ? itGZak.FieldByName(QStringLiteral("GROUPZAKID")).Value()
                                                       : QVariant());
    ordZak->ApplyOrder();
}

// ---- choosing and positioning

int TfmGZakDedar::SelectZak(int groupZakId, bool modal) {
    // Choosing starts with the short form, plain viewing with the long one. Setting the box does
    // not change the columns; ApplyShortForm below does.
    cbKratkForm->setChecked(modal);
    iqFindZakaz.Close();
    iqFindZakaz.ParamByName(QStringLiteral("GROUPZAKID")).SetValue(groupZakId);
    iqFindZakaz.Open();
    // An id that is not found, or an order without a payment date, leaves this invalid and the
    // period falls back to today. A found order opens the journal on the day of its payment, so
    // the period holds its row.
    const QDateTime paid = iqFindZakaz.IsEmpty() ? QDateTime() : iqFindZakaz.FieldAt(0).AsDateTime();
    iqFindZakaz.Close();
    const QDate day = paid.isValid() ? paid.date() : QDate::currentDate();
    deOt->setDate(day);
    deDo->setDate(day);
    ApplyShortForm();
    RefreshZak();
    if (groupZakId != -1) itGZak.Locate(QStringLiteral("GROUPZAKID"), groupZakId);
    if (!modal) {
        show();
        return groupZakId;
    }
    paButton->show();
    // OK gives the id of the row stood on; cancelling, or OK on an empty list, gives back the id
    // passed in, so the caller's value is unchanged.
    if (ShowModal() == mrOk && !itGZak.IsEmpty()) return itGZak.FieldByName(QStringLiteral("GROUPZAKID")).AsInteger();
    return groupZakId;
}

// ---- columns and panels

void TfmGZakDedar::ApplyShortForm() {
    const bool brief = cbKratkForm->isChecked();
    // The steps depend on their order. Columns are unfrozen before they are hidden or shown, and
    // frozen again once the long form has its columns; those of kAlwaysShown come last, so they
    // override the hiding above.
    deBrows->SetFrozenCols(0);
    for (int i = 0; i < deBrows->ColumnCount(); ++i) deBrows->Column(i).SetVisible(!brief);
    // With "Кратко" on, all columns are hidden and then the four of kAlwaysShown return. With it
    // off and "Все поля" off too, all are shown except DATEPROIZV and ProizvLook.
    const bool full = cbFullFields->isChecked() && !brief;
    for (const char* f : kFullFields) deBrows->Column(FindColumnIndexByFieldName(QLatin1String(f), *deBrows)).SetVisible(full);
    if (!brief) deBrows->SetFrozenCols(kFrozenColumns);
    for (const char* f : kAlwaysShown) deBrows->Column(FindColumnIndexByFieldName(QLatin1String(f), *deBrows)).SetVisible(true);
}

void TfmGZakDedar::ApplyPanels() {
    paDetailInform->setVisible(cbDetileInfo->isChecked());
    if (cbDetileInfo->isChecked()) {
        const int total = spFullInfo->width();
        // At a width of 900 a quarter is 225, but a panel that asks for 300 gets 300. kSplitterGap
        // moves from one side to the other, so the two sizes still add up to the whole width.
        const int panel = std::max(paDetailInform->sizeHint().width(), total / 4);
        spFullInfo->setSizes({total - panel - kSplitterGap, panel + kSplitterGap});
    }
    paFirmInfo->setVisible(cbViewInfoZak->isChecked());
}

void TfmGZakDedar::FormActivate() {
    TMDIChild::FormActivate();
    cbDetileInfo->setChecked(!paDetailInform->isHidden());
    cbViewInfoZak->setChecked(!paFirmInfo->isHidden());
}

// ---- writing orders

void TfmGZakDedar::beforePost() {
    // The order is written by VUpdater first. An exception from it ends the post before the check,
    // so the warning is about an order whose writing did not fail.
    VUpdater->PostRecord();
    warnDuplicateNumber();
}

void TfmGZakDedar::warnDuplicateNumber() {
    Field& number = itGZak.FieldByName(QStringLiteral("NZAKAZ"));
    const QDateTime paid = itGZak.FieldByName(QStringLiteral("DATAOPLAT")).AsDateTime();
    if (number.IsNull() || !paid.isValid()) return;  // no number or no payment year to compare within
    const int year = paid.date().year();
    iqSovpadZakaz.Close();
    // The order itself is left out by its id; otherwise it would count as its own duplicate,
    // having just been written.
    iqSovpadZakaz.ParamByName(QStringLiteral("GROUPZAKID")).SetValue(itGZak.FieldByName(QStringLiteral("GROUPZAKID")).Value());
    iqSovpadZakaz.ParamByName(QStringLiteral("NZAKAZ")).SetValue(number.Value());
    // A number may repeat in another year: for an order paid on 15.03.2024 the search runs from
    // 01.01.2024 up to but not including 01.01.2025.
    iqSovpadZakaz.ParamByName(QStringLiteral("DATEOT")).SetValue(QDateTime(QDate(year, 1, 1), QTime()));
    iqSovpadZakaz.ParamByName(QStringLiteral("DATEDO")).SetValue(QDateTime(QDate(year + 1, 1, 1), QTime()));
    iqSovpadZakaz.Open();
    // COUNT(*) yields one row whatever it counts, so no check for an empty result is needed.
    const int others = iqSovpadZakaz.FieldAt(0).AsInteger();
    iqSovpadZakaz.Close();
    // A warning and no refusal: nothing is thrown here, so the post goes on.
    if (others != 0) ShowError(QStringLiteral("Заказ № %1 уже существует в этом году!").arg(number.AsString()));
}

void TfmGZakDedar::beforeDelete() {
    // The order goes, its sketches stay without an order, both or neither.
    SqlConnection& c = *itGZak.Connection();
    const int id = itGZak.FieldByName(QStringLiteral("GROUPZAKID")).AsInteger();
    SqlTransaction transaction(c);
    VUpdater->DeleteRecord();
    // The commit is reached after both the delete and the detaching have succeeded. When the
    // database refuses the detaching or the commit, the message is shown at once and Abort then
    // stops the delete silently, so the data set does not go on to drop the row.
    try {
        DetachOrderSketches(c, id);
        transaction.commit();
    } catch (const DbError& e) {
        ShowError(e.message());
        Abort();
    }
}

bool TfmGZakDedar::postPending() {
    if (itGZak.State() != DataSetState::Edit && itGZak.State() != DataSetState::Insert) return true;
    // Both parts are needed: the guard reports an error or abort, and the state shows whether the
    // row really left editing.
    return GuardEvent([this] { itGZak.Post(); }) && itGZak.State() == DataSetState::Browse;
}

// ---- customers and sketches

void TfmGZakDedar::ChooseCustomer() {
    // An empty list is no obstacle while a new order is being entered, since the fields then
    // belong to the inserted row; an empty list in Browse has no row to take a customer.
    if (!itGZak.Active() || (itGZak.IsEmpty() && itGZak.State() == DataSetState::Browse)) return;
    TZakInfo info;
    Field& kodF = itGZak.FieldByName(QStringLiteral("KODF"));
    info.KODF = kodF.IsNull() ? -1 : kodF.AsInteger();
    auto* book = TMDIChildBase::CreateManiWin<TfmZakazFirmDedar>(this, true);
    if (book->SelectInfo(info) != mrOk) return;
    // A row already being edited or inserted keeps its pending values; Edit is for a row at rest.
    if (itGZak.State() == DataSetState::Browse) itGZak.Edit();
    kodF.SetAsInteger(info.KODF);
    // The joined customer fields are copied in so that the row shows the new customer at once.
    // They are not in kOrderFields and so are not written with the order; of the values set here
    // KODF alone is.
    const std::pair<const char*, QString> texts[] = {{"NAMEF", info.NAMEF},   {"FIO", info.FIO},
                                                     {"CITYF", info.CITYF},   {"ADRESF", info.ADRESF},
                                                     {"STRITF", info.STRITF}, {"KVARTF", info.KVARTF},
                                                     {"TELEFONS", info.TELEFONS}, {"PRIMECH", info.PRIMECH}};
    for (const auto& [field, value] : texts) itGZak.FieldByName(QLatin1String(field)).SetAsString(value);
    itGZak.FieldByName(QStringLiteral("SKIDKAFIRM")).SetAsFloat(info.SKIDKAFIRM);
    // Posted right away, which also reads the row again with the customer joined by the database.
    itGZak.Post();
}

void TfmGZakDedar::sbFirmsClick() {
    if (!itGZak.Active() || (itGZak.IsEmpty() && itGZak.State() == DataSetState::Browse)) return;
    Field& kodF = itGZak.FieldByName(QStringLiteral("KODF"));
    int chosen = kodF.IsNull() ? -1 : kodF.AsInteger();
    auto* book = TMDIChildBase::CreateManiWin<TfmZakazFirmDedar>(this, true);
    if (book->SelFirm(chosen) != mrOk) return;
    if (itGZak.State() == DataSetState::Browse) itGZak.Edit();
    // Just the code is changed here and the row is left in editing. The post comes with a later
    // step, such as closeEvent, and the joined name and address are read again after it.
    kodF.SetAsInteger(chosen);
}

void TfmGZakDedar::OpenCurrentSketch() {
    if (!itZak.Active() || itZak.IsEmpty()) return;
    OpenEskiz(itZak.FieldByName(QStringLiteral("DOCN")).AsInteger(), itZak.FieldByName(QStringLiteral("DOCDATE")).AsDateTime(),
              itZak.FieldByName(QStringLiteral("TYPEMODEL")).AsString());
}

void TfmGZakDedar::closeEvent(QCloseEvent* event) {
    // A pending order is saved before the window goes; one the database refuses keeps the
    // window open with the change, after the refusal was shown.
    if (!postPending()) {
        event->ignore();
        return;
    }
    // Layouts are saved once it is certain that no pending order holds the window open; OpenData
    // restores them.
    svGZak->AutoSaveGrid();
    svZak->AutoSaveGrid();
    TMDIChild::closeEvent(event);
}
