/*
 * Shows archived orders as a master and detail pair. Moving through the periods of GROUPZAK closes
 * the ARHZAK query and reads it again with the two dates of the current period. The same dates
 * lead the key of a line, bound its numbering and go to the report as variables. Preview and
 * closing both post pending edits first, and Preview goes no further when a post is refused.
 */
#include "app/ArhDedar.h"

#include "app/Main.h"
#include "app/PeriodControls.h"
#include "app/ZakazIzg.h"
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

// These names serve both as field names and as the parameters of the ARHZAK query, so they must
// match its :DATEZAKOT and :DATEZAKDO.
const QString kFrom = QStringLiteral("DATEZAKOT");
const QString kTo = QStringLiteral("DATEZAKDO");

}  // namespace

TfmArhZakaz::TfmArhZakaz(QWidget* owner)
    : TfmChildEhBrows(owner), itGroupZak(DedarMainConnection(), QStringLiteral("itGroupZak")),
      iqIzgDedar(DedarMainConnection(), QStringLiteral("iqIzgDedar")) {
    setObjectName(QStringLiteral("fmArhZakaz"));
    setWindowTitle(QStringLiteral("Архив заказов"));
    resize(760, 520);
    ErrorDB->SQLConnect = DedarMainConnection();
    defineDataSets();
    buildControls();
}

TfmArhZakaz::~TfmArhZakaz() {
    // The datasets are members and are destroyed before the base class deletes its child widgets,
    // so the grids must let go of them here.
    deBrows->SetDataSet(nullptr);
    deGroupZak->SetDataSet(nullptr);
}

void TfmArhZakaz::defineDataSets() {
    itGroupZak.SetCommandText(QStringLiteral("select * from GROUPZAK"));
    itGroupZak.TableName = QStringLiteral("GROUPZAK");
    itGroupZak.KeyFields = {kFrom, kTo};
    BindDataSetHandlers(itGroupZak);
    // Keeps the right-hand list on the current period: each scroll reads its lines again.
    itGroupZak.AfterScroll = [this](DataSet&) { RefreshLines(); };

    iqIzgDedar.SetCommandText(QStringLiteral(
        "SELECT * FROM ARHZAK WHERE (DATEZAKOT=:DATEZAKOT) AND(DATEZAKDO=:DATEZAKDO) ORDER BY NZAKAZ, ESKIZN"));
    iqIzgDedar.TableName = QStringLiteral("ARHZAK");
    // ARHZAKID is counted within a period and can repeat in another one, so the key needs both
    // dates as well.
    iqIzgDedar.KeyFields = {kFrom, kTo, QStringLiteral("ARHZAKID")};
    // The key fields are left out of this list: the dates and the number come from OnNewRecord.
    iqIzgDedar.UpdatableFields = {QStringLiteral("NZAKAZ"), QStringLiteral("DATAOPLAT"), QStringLiteral("ESKIZN")};
    iqIzgDedar.NewIdField = QStringLiteral("ARHZAKID");
    // Gives "DATEZAKOT;DATEZAKDO", the same pair within which OnNewRecord looks for the highest
    // number.
    iqIzgDedar.NewIdScope = kFrom + u';' + kTo;
    BindDataSetHandlers(iqIzgDedar);
    iqIzgDedar.AddField(QStringLiteral("RecNoCalc"), FieldType::Integer, 0, FieldKind::Calculated);
    iqIzgDedar.OnCalcFields = [](DataSet& d) { d.FieldByName(QStringLiteral("RecNoCalc")).SetValue(RowNumber(d)); };
    // A new line belongs to the current period and shows its number at once.
    iqIzgDedar.OnNewRecord = [this](DataSet& d) {
        // The dates are read once, so the row and the search for its number use the same period.
        // If the period's highest ARHZAKID is 12, the new line gets 13.
        const QVariant from = periodValue("DATEZAKOT"), to = periodValue("DATEZAKDO");
        d.FieldByName(kFrom).SetValue(from);
        d.FieldByName(kTo).SetValue(to);
        d.FieldByName(QStringLiteral("ARHZAKID"))
            .SetAsLargeInt(MaxPlusOneWithin(*DedarMainConnection(), QStringLiteral("ARHZAK"), QStringLiteral("ARHZAKID"),
                                            QStringList{kFrom, kTo}, QVariantList{from, to}));
    };
}

void TfmArhZakaz::buildControls() {
    deBrows->SetDataSet(&iqIzgDedar);
    // The number is calculated in the client and ARHZAK has no such column to sort by, so the
    // title is no button.
    deBrows->AddColumn(QStringLiteral("RecNoCalc"), QStringLiteral("№ п/п")).SetTitleButton(false);
    deBrows->AddColumn(QStringLiteral("NZAKAZ"), QStringLiteral("Заказ"));
    deBrows->AddColumn(QStringLiteral("ESKIZN"), QStringLiteral("Эскиз"));
    deBrows->AddColumn(QStringLiteral("DATAOPLAT"), QStringLiteral("Дата"));
    // The first number of each marker is a column index: 1 is NZAKAZ and 2 is ESKIZN, the order
    // the query itself asks for.
    deBrows->SetSortMarkers({{1, smDownEh, 1}, {2, smDownEh, 2}});

    deGroupZak = NewPeriodGrid("deGroupZak", &itGroupZak);
    deGroupZak->AddColumn(kFrom, QStringLiteral("Дата от"));
    deGroupZak->AddColumn(kTo, QStringLiteral("Дата до"));
    deGroupZak->SetSortMarkers({{0, smDownEh, 1}, {1, smDownEh, 2}});
    ordGroupZak = new TOrderSQLDataSet(this);
    ordGroupZak->setObjectName(QStringLiteral("ordGroupZak"));
    ordGroupZak->SetDBGridEh(deGroupZak);
    svGroupZak = new TSaveDBGridEh(this);
    svGroupZak->setObjectName(QStringLiteral("svGroupZak"));
    svGroupZak->SetDBGridEh(deGroupZak);

    auto* split = new QSplitter(Qt::Horizontal);
    // The splitter takes the grid's place in the window first; addWidget then moves deBrows into
    // it.
    ReplaceGridWith(split);
    split->addWidget(deGroupZak);
    split->addWidget(deBrows);
    split->setStretchFactor(1, 2);

    TPeriodToolRow top(*this);
    sbPreview = top.Button("sbPreview", "Просмотр форма 1", [this] { Preview(); });
    cbEdit = top.Check("cbEdit", "Редактировать");
    cbEdit->setToolTip(QStringLiteral("Редактировать шаблон отчёта"));
    top.Stretch();
}

QVariant TfmArhZakaz::periodValue(const char* field) const {
    // With no period the value is null. An SQL comparison with NULL is never true, so the line
    // query then returns no rows.
    return itGroupZak.Active() && !itGroupZak.IsEmpty() ? itGroupZak.FieldByName(QLatin1String(field)).Value() : QVariant();
}

void TfmArhZakaz::OpenData() {
    TfmChildEhBrows::OpenData();
    svGroupZak->RestoreGrid();
    ordGroupZak->ApplyOrder();
    // Comes last because the dates are taken from the current row of the periods list.
    RefreshLines();
}

void TfmArhZakaz::RefreshLines() {
    // Closed first so that the new dates count at the next read. There is no separate Open here:
    // ApplyOrder reads the lines again.
    iqIzgDedar.Close();
    iqIzgDedar.ParamByName(kFrom).SetValue(periodValue("DATEZAKOT"));
    iqIzgDedar.ParamByName(kTo).SetValue(periodValue("DATEZAKDO"));
    OrderSQLDataSet->ApplyOrder();
}

std::unique_ptr<TPeriodReport> TfmArhZakaz::BuildReport() {
    auto print = LoadPeriodReport(QStringLiteral("ZakazIzg.frf"));
    if (!print) return nullptr;
    RefreshLines();
    // Loads the rows not yet fetched, so that the report covers the whole period and not just what
    // the grid has shown.
    iqIzgDedar.FetchAll();
    print->AddSource(std::make_unique<DataSetSource>(QStringLiteral("frdZakIzg"), iqIzgDedar));
    // A missing period gives a null value, and toDate() turns it into an invalid date.
    print->report.SetVariable(QStringLiteral("ДатаОт"), periodValue("DATEZAKOT").toDate());
    print->report.SetVariable(QStringLiteral("ДатаДо"), periodValue("DATEZAKDO").toDate());
    SetZakazNumberVariable(print->report, iqIzgDedar);
    return print;
}

void TfmArhZakaz::Preview() {
    if (!PostPending()) return;
    if (auto print = BuildReport()) RunPeriodReport(*print, cbEdit->isChecked(), this);
}

bool TfmArhZakaz::PostPending() {
    return GuardEvent([this] {
        // NZAKAZ is the field that decides whether a new line is kept or dropped. Lines go before
        // periods, and an exception here leaves the period edit unposted.
        if (iqIzgDedar.Active()) PostOrCancelDataSet(iqIzgDedar, iqIzgDedar.FieldByName(QStringLiteral("NZAKAZ")));
        if (itGroupZak.Active()) PostOrCancelDataSet(itGroupZak, itGroupZak.FieldByName(kFrom));
    });
}

// PostPending runs as an argument, so its result is known before closeAfterPosting decides about
// the event.
void TfmArhZakaz::closeEvent(QCloseEvent* event) { closeAfterPosting(event, PostPending(), {svGroupZak}); }
