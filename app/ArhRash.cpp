/*
 * Shows the material consumption archived per period: the GROUPARH periods on the left select the
 * ARHRASH rows on the right. Material, colour and unit are calculated columns, filled from the
 * reference sets of the shared data module through the kLookups table, which also supplies the
 * drop-down lists. The reference sets therefore have to be open before the rows are read, and
 * OpenArchive keeps that order. Sorting needs stored columns, so the calculated names are mapped
 * to them and the material name is copied into the row at each post.
 */
#include "app/ArhRash.h"

#include "app/Main.h"
#include "app/PeriodControls.h"
#include "app/RefLookups.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/NewId.h"
#include "platform/grid/DBGridEh.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Field names only: the row query calls its parameters DATE1 and Date2, so RefreshRows cannot
// reuse these constants for them.
const QString kFrom = QStringLiteral("DATEARHOT");
const QString kTo = QStringLiteral("DATEARHDO");

// A calculated name looked up in the reference data: key field, reference rows, their key and
// the name shown.
struct LookupDef {
    const char* field;
    // The field of the ARHRASH row that holds the key; rowKey below is its counterpart in the
    // reference rows.
    const char* key;
    // A pointer to member, so the constant table needs no data module when it is initialised;
    // dmDedar() is applied at each use.
    TSQLClientDataSet TdmDedar::*rows;
    const char* rowKey;
    const char* name;
};
// The order matters. Entry 0 fills NAMETYPEELEM before a post, entry 1 marks where the PARAMCALC
// column goes, and the column indexes in buildControls follow from it.
const LookupDef kLookups[] = {
    {"NameElemLook", "TYPEELEMID", &TdmDedar::itTypeElem, "TYPEELEMID", "NAMETYPEELEM"},
    {"ColorLook", "COLORNAME", &TdmDedar::itColors, "COLORNAME", "COLORNAME"},
    {"EdIzmLook", "EDIZM", &TdmDedar::itEdIzm, "EDIZM", "EDIZM"}};

// For NameElemLook and a row with TYPEELEMID 5, this finds the itTypeElem row whose TYPEELEMID is
// 5 and returns its NAMETYPEELEM.
QVariant Lookup(const LookupDef& l, const DataSet& d) {
    return LookupValue(dmDedar().*l.rows, QLatin1String(l.rowKey), d.FieldByName(QLatin1String(l.key)).Value(),
                       QLatin1String(l.name));
}

void OpenIfClosed(TSQLClientDataSet& rows) {
    // The reference sets belong to the shared data module, so one that is already open is left as
    // it is and not read again.
    if (!rows.Active()) rows.Open();
}

}  // namespace

TfmArhRash::TfmArhRash(QWidget* owner)
    : TfmChildEhBrows(owner), itGroupArh(DedarMainConnection(), QStringLiteral("itGroupArh")),
      rqNonSystRash(DedarMainConnection(), QStringLiteral("rqNonSystRash")) {
    setObjectName(QStringLiteral("fmArhRash"));
    setWindowTitle(QStringLiteral("Расход за период"));
    resize(900, 520);
    ErrorDB->SQLConnect = DedarMainConnection();
    dmDedar();
    defineDataSets();
    buildControls();
}

TfmArhRash::~TfmArhRash() {
    // Both grids outlive the member datasets by a moment during destruction, so they are detached
    // first.
    deBrows->SetDataSet(nullptr);
    geGroup->SetDataSet(nullptr);
}

void TfmArhRash::defineDataSets() {
    itGroupArh.SetCommandText(QStringLiteral("select * from GROUPARH"));
    itGroupArh.TableName = QStringLiteral("GROUPARH");
    itGroupArh.KeyFields = {kFrom, kTo};
    BindDataSetHandlers(itGroupArh);
    // Selecting another period reads its rows again.
    itGroupArh.AfterScroll = [this](DataSet&) { RefreshRows(); };

    rqNonSystRash.SetCommandText(QStringLiteral(
        "select * from ARHRASH where (DATEARHOT=:DATE1) AND(DATEARHDO=:Date2) order by NAMETYPEELEM"));
    rqNonSystRash.TableName = QStringLiteral("ARHRASH");
    // The number is unique only within a period, hence the two dates in the key.
    rqNonSystRash.KeyFields = {kFrom, kTo, QStringLiteral("ARHRASHID")};
    rqNonSystRash.UpdatableFields = {"COLORNAME", "EDIZM",  "TYPEELEMID", "TOLST",     "POWER",
                                     "KOLFULL",   "SUMCENA", "RAZMER",    "PARAMCALC", "NAMETYPEELEM"};
    rqNonSystRash.NewIdField = QStringLiteral("ARHRASHID");
    rqNonSystRash.NewIdScope = kFrom + u';' + kTo;
    BindDataSetHandlers(rqNonSystRash);
    rqNonSystRash.AddField(QStringLiteral("RowNCalc"), FieldType::Integer, 0, FieldKind::Calculated);
    // The names exist only in the client. The statement stays on the single table ARHRASH, without
    // joins to the reference tables.
    for (const LookupDef& l : kLookups)
        rqNonSystRash.AddField(QLatin1String(l.field), FieldType::String, 60, FieldKind::Calculated);
    rqNonSystRash.OnCalcFields = [](DataSet& d) {
        d.FieldByName(QStringLiteral("RowNCalc")).SetValue(RowNumber(d));
        // The names follow the key fields of the row, so changing TYPEELEMID is enough to change
        // the material shown.
        for (const LookupDef& l : kLookups) d.FieldByName(QLatin1String(l.field)).SetValue(Lookup(l, d));
    };
    // A new row belongs to the current period and shows its number at once.
    rqNonSystRash.OnNewRecord = [this](DataSet& d) {
        // One reading of the period serves both the row and its number: after a highest ARHRASHID
        // of 7 in this period the new row gets 8.
        const QVariant from = periodValue("DATEARHOT"), to = periodValue("DATEARHDO");
        d.FieldByName(kFrom).SetValue(from);
        d.FieldByName(kTo).SetValue(to);
        d.FieldByName(QStringLiteral("ARHRASHID"))
            .SetAsLargeInt(MaxPlusOneWithin(*DedarMainConnection(), QStringLiteral("ARHRASH"), QStringLiteral("ARHRASHID"),
                                            QStringList{kFrom, kTo}, QVariantList{from, to}));
    };
    // Stores the material name beside its key, because the server sorts by NAMETYPEELEM and cannot
    // see the calculated column. It is looked up again at each post, so a changed TYPEELEMID
    // brings its new name along.
    rqNonSystRash.BeforePost = [](DataSet& d) {
        d.FieldByName(QStringLiteral("NAMETYPEELEM")).SetValue(Lookup(kLookups[0], d));
    };
}

void TfmArhRash::buildControls() {
    deBrows->SetDataSet(&rqNonSystRash);
    deBrows->AddColumn(QStringLiteral("RowNCalc"), QStringLiteral("№")).SetTitleButton(false);
    for (const LookupDef& l : kLookups) {
        // This compares addresses, not text. It works because `l` refers to an element of kLookups
        // itself; with a copied name from elsewhere strcmp would be needed. The parameters column
        // lands just before the colour.
        if (l.field == kLookups[1].field) deBrows->AddColumn(QStringLiteral("PARAMCALC"), QStringLiteral("Параметры"));
        const char* title = l.field == kLookups[0].field ? "Название материала, комплектующего"
                            : l.field == kLookups[1].field ? "Цвет" : "Ед. изм.";
        // Capturing `l` by reference is valid after the loop, since it refers to an element of the
        // static table. The list is built when the lambda is called, so it shows the reference
        // rows as they are then.
        deBrows->AddColumn(QLatin1String(l.field), QString::fromUtf8(title)).SetLookup({QLatin1String(l.key), [&l] {
            return LookupItems(dmDedar().*l.rows, QLatin1String(l.rowKey), QLatin1String(l.name));
        }});
    }
    deBrows->AddColumn(QStringLiteral("KOLFULL"), QStringLiteral("Количество"));
    // The indexes follow the order of adding: 0 number, 1 material, 2 parameters, 3 colour, 4
    // unit, 5 quantity. Adding or moving a column above shifts them and the sort marker below.
    for (const auto& [column, width] : {std::pair{0, 40}, {1, 220}, {2, 140}, {3, 80}, {4, 60}, {5, 80}})
        deBrows->Column(column).SetWidth(width);
    deBrows->SetSortMarker(1, smDownEh, 1);
    // Translates the calculated columns to stored ones for ordering. The marker on column 1,
    // NameElemLook, thus sorts by NAMETYPEELEM, as the initial query does.
    OrderSQLDataSet->FieldNames = {QStringLiteral("NameElemLook=NAMETYPEELEM"), QStringLiteral("ColorLook=COLORNAME"),
                                   QStringLiteral("EdIzmLook=EDIZM")};

    geGroup = NewPeriodGrid("geGroup", &itGroupArh);
    geGroup->AddColumn(kFrom, QStringLiteral("Дата от"));
    geGroup->AddColumn(kTo, QStringLiteral("Дата до"));
    geGroup->SetSortMarkers({{0, smDownEh, 1}, {1, smDownEh, 2}});
    ordGroup = new TOrderSQLDataSet(this);
    ordGroup->setObjectName(QStringLiteral("ordGroup"));
    ordGroup->SetDBGridEh(geGroup);
    svGroup = new TSaveDBGridEh(this);
    svGroup->setObjectName(QStringLiteral("svGroup"));
    svGroup->SetDBGridEh(geGroup);

    auto* split = new QSplitter(Qt::Horizontal);
    ReplaceGridWith(split);
    split->addWidget(geGroup);
    split->addWidget(deBrows);
    // Index 1 is the grid of rows, which takes the extra width when the window grows.
    split->setStretchFactor(1, 3);
    // The two widths add up to the 900 pixels set in the constructor.
    split->setSizes({220, 680});

    TPeriodToolRow top(*this);
    sbPreview = top.Button("sbPreview", "Просмотр форма 1", [this] { Preview(1); });
    sbPreview2 = top.Button("sbPreview2", "Просмотр форма 2", [this] { Preview(2); });
    cbEdit = top.Check("cbEdit", "Редактировать");
    cbEdit->setToolTip(QStringLiteral("Редактировать шаблон отчёта"));
    top.Stretch();
}

QVariant TfmArhRash::periodValue(const char* field) const {
    // Null when the list is closed or empty; the row query then matches nothing, as no date equals
    // NULL.
    return itGroupArh.Active() && !itGroupArh.IsEmpty() ? itGroupArh.FieldByName(QLatin1String(field)).Value() : QVariant();
}

void TfmArhRash::OpenData() {
    TfmChildEhBrows::OpenData();
    // Only the layout is restored here; opening the references and ordering the periods is left to
    // OpenArchive.
    svGroup->RestoreGrid();
}

void TfmArhRash::OpenArchive() {
    // The three reference sets are opened before any row is read, because OnCalcFields looks names
    // up in them for the rows.
    OpenIfClosed(dmDedar().itTypeElem);
    OpenIfClosed(dmDedar().itColors);
    OpenIfClosed(dmDedar().itEdIzm);
    ordGroup->ApplyOrder();
    // Runs after the periods are ordered, so the rows belong to the period that is current then.
    RefreshRows();
}

void TfmArhRash::RefreshRows() {
    // The query is closed before its parameters change, and ApplyOrder at the end reads it again
    // in the order chosen in the grid.
    rqNonSystRash.Close();
    rqNonSystRash.ParamByName(QStringLiteral("DATE1")).SetValue(periodValue("DATEARHOT"));
    rqNonSystRash.ParamByName(QStringLiteral("Date2")).SetValue(periodValue("DATEARHDO"));
    OrderSQLDataSet->ApplyOrder();
}

std::unique_ptr<TPeriodReport> TfmArhRash::BuildReport(int form) {
    // Form 2 has its own template; every other value takes the first one. A template that does not
    // load gives a null result, and Preview then does nothing.
    auto print = LoadPeriodReport(form == 2 ? QStringLiteral("RashPerDedarNonSys2.frf") : QStringLiteral("RashPerDedarNonSys.frf"));
    if (!print) return nullptr;
    // The report walks the same dataset as the grid, so the rows still waiting on the server are
    // fetched first.
    rqNonSystRash.FetchAll();
    print->AddSource(std::make_unique<DataSetSource>(QStringLiteral("frdRashPer"), rqNonSystRash));
    SetPeriodVariables(print->report, periodValue("DATEARHOT").toDate(), periodValue("DATEARHDO").toDate());
    return print;
}

void TfmArhRash::Preview(int form) {
    // A refused edit stops the preview, so the report is not built while a change is still
    // unsaved.
    if (!PostPending()) return;
    if (auto print = BuildReport(form)) RunPeriodReport(*print, cbEdit->isChecked(), this);
}

bool TfmArhRash::PostPending() {
    return GuardEvent([this] {
        // A new row without its material is dropped (its name is looked up only as it is saved).
        if (rqNonSystRash.Active()) PostOrCancelDataSet(rqNonSystRash, rqNonSystRash.FieldByName(QStringLiteral("TYPEELEMID")));
        // Periods come after the rows: if posting a row throws, this step is skipped and the
        // period's edit stays pending.
        if (itGroupArh.Active()) PostOrCancelDataSet(itGroupArh, itGroupArh.FieldByName(kFrom));
    });
}

// The posting result is worked out first and passed on together with the period grid's layout
// saver.
void TfmArhRash::closeEvent(QCloseEvent* event) { closeAfterPosting(event, PostPending(), {svGroup}); }
