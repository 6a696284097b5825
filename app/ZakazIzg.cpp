/*
 * Shows the paid orders of a period in one grid and, on demand, the current order's sketches in a
 * second, and passes the same rows to a report. A change of dates or check boxes leads to
 * RefreshZak, which rebinds the query's parameters and has it read again; moving through its rows
 * leads to RefreshEskiz, which does the same for the sketches. BuildReport reads the dataset the
 * grid shows, so the print follows the grid's rows and sort order. Archiving bypasses both
 * datasets and calls a stored procedure in its own transaction.
 */
#include "app/ZakazIzg.h"

#include "app/Main.h"
#include "app/PeriodControls.h"
#include "app/PeriodRows.h"
#include "lib/WorkPeriod.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/grid/DBGridEh.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// DateDo is an exclusive bound, so the caller must bind the moment at which the period has already
// ended. ViewAll set to 'Y' makes the condition true for each row whatever the dates are, yet both
// dates are still bound.
const QString kLinesSql = QStringLiteral(
    "SELECT GZ.GROUPZAKID, GZ.NZAKAZ, GZ.DATAOPLAT, Z.ESKIZN FROM GROUPZAKAZ GZ LEFT OUTER JOIN ZAKAZ Z ON "
    "(GZ.GROUPZAKID=Z.GROUPZAKID) WHERE ((GZ.DATAOPLAT>=:DateOt) AND(GZ.DATAOPLAT<:DateDo)) OR('Y'=:ViewAll)");

// The sketches take this share of the height (per cent) when shown.
constexpr int kSketchesShare = 35;

}  // namespace

// The handler keeps a reference to the dataset, which must therefore outlive the report. For
// another variable name, or with no current line, the value is left as it came.
void SetZakazNumberVariable(Report& report, DataSet& lines) {
    report.OnGetValue = [&lines](const QString& name, QVariant& value) {
        if (name.compare(QStringLiteral("Заказ№"), Qt::CaseInsensitive) != 0 || !lines.Active() || lines.IsEmpty()) return;
        value = ZakazNumberText(lines.FieldByName(QStringLiteral("NZAKAZ")).Value(),
                                lines.FieldByName(QStringLiteral("ESKIZN")).Value());
    };
}

TfmZakazIzg::TfmZakazIzg(QWidget* owner)
    : TfmChildEhBrows(owner), iqIzgDedar(DedarMainConnection(), QStringLiteral("iqIzgDedar")),
      itZak(DedarMainConnection(), QStringLiteral("itZak")) {
    setObjectName(QStringLiteral("fmZakazIzg"));
    setWindowTitle(QStringLiteral("Изготовленные шкафы"));
    resize(640, 520);
    ErrorDB->SQLConnect = DedarMainConnection();
    iqIzgDedar.SetCommandText(kLinesSql);
    iqIzgDedar.AddField(QStringLiteral("RecNoCalc"), FieldType::Integer, 0, FieldKind::Calculated);
    iqIzgDedar.OnCalcFields = [](DataSet& d) { d.FieldByName(QStringLiteral("RecNoCalc")).SetValue(RowNumber(d)); };
    // RefreshEskiz reads cbPodron, which exists only after buildControls, so the dataset must not
    // be opened or scrolled before the constructor is done.
    iqIzgDedar.AfterScroll = [this](DataSet&) { RefreshEskiz(); };
    itZak.SetCommandText(QStringLiteral("select * from ZAKAZ where GROUPZAKID=:GROUPZAKID"));
    buildControls();
}

// The datasets are members and are destroyed before the base class deletes the child grids, so the
// grids have to let go of them here.
TfmZakazIzg::~TfmZakazIzg() {
    deBrows->SetDataSet(nullptr);
    deEskiz->SetDataSet(nullptr);
}

void TfmZakazIzg::buildControls() {
    deBrows->SetDataSet(&iqIzgDedar);
    deBrows->SetReadOnly(true);
    deBrows->AddColumn(QStringLiteral("RecNoCalc"), QStringLiteral("№ п/п")).SetTitleButton(false);
    deBrows->Column(0).SetWidth(50);
    deBrows->AddColumn(QStringLiteral("NZAKAZ"), QStringLiteral("Заказ"));
    deBrows->AddColumn(QStringLiteral("ESKIZN"), QStringLiteral("Эскиз"));
    deBrows->AddColumn(QStringLiteral("DATAOPLAT"), QStringLiteral("Дата"));
    // Sorted by order number first, then by sketch number within the order. Column 0 is the
    // calculated row number, which the database cannot sort by, hence its title button is off.
    deBrows->SetSortMarkers({{1, smDownEh, 1}, {2, smDownEh, 2}});
    // Maps each grid field to its qualified name in the query. GROUPZAKID exists in both joined
    // tables, so a bare name in the ordering would be ambiguous.
    OrderSQLDataSet->FieldNames = {QStringLiteral("NZAKAZ=GZ.NZAKAZ"), QStringLiteral("ESKIZN=Z.ESKIZN"),
                                   QStringLiteral("DATAOPLAT=GZ.DATAOPLAT"), QStringLiteral("GROUPZAKID=GZ.GROUPZAKID")};

    // A sketch is changed in its editor: its order's sketches are only listed here.
    deEskiz = NewPeriodGrid("deEskiz", &itZak);
    deEskiz->SetReadOnly(true);
    deEskiz->AddColumn(QStringLiteral("DOCN"), QStringLiteral("Эскиз№"));
    deEskiz->AddColumn(QStringLiteral("ESKIZN"), QStringLiteral("№"));
    deEskiz->AddColumn(QStringLiteral("DOCDATE"), QStringLiteral("Дата"));
    deEskiz->SetSortMarker(0, smDownEh, 1);
    deEskiz->hide();
    ordEskiz = new TOrderSQLDataSet(this);
    ordEskiz->setObjectName(QStringLiteral("ordEskiz"));
    ordEskiz->SetDBGridEh(deEskiz);
    svEskiz = new TSaveDBGridEh(this);
    svEskiz->setObjectName(QStringLiteral("svEskiz"));
    svEskiz->SetDBGridEh(deEskiz);
    auto* split = new QSplitter(Qt::Vertical);
    // The splitter takes the grid's place before the grid is added to it; adding reparents the
    // grid, which removes it from the layout it was in.
    ReplaceGridWith(split);
    split->addWidget(deBrows);
    split->addWidget(deEskiz);
    split->setStretchFactor(0, 2);

    TPeriodToolRow top(*this);
    dtpOt = top.Date("dtpOt", "От", [this] { RefreshZak(); });
    dtpDo = top.Date("dtpDo", "До", [this] { RefreshZak(); });
    cbAllRec = top.Check("cbAllRec", "Всё", [this] { RefreshZak(); });
    cbYearZak = top.Check("cbYearZak", "Год", [this] { RefreshZak(); });
    // RefreshEskiz does nothing while the box is clear, so the sketches may belong to an earlier
    // line when they are shown; this call brings them up to date.
    cbPodron = top.Check("cbPodron", "Подробнее", [this, split] {
        ShowSplitterPart(*split, 1, cbPodron->isChecked(), kSketchesShare);
        RefreshEskiz();
    });
    top.Stretch();
    sbPreview = top.Button("sbPreview", "Просмотр форма 1", [this] { Preview(); });
    cbEdit = top.Check("cbEdit", "Ред.");
    cbEdit->setToolTip(QStringLiteral("Редактировать шаблон отчёта"));

    TPeriodToolRow bottom(*this);
    // Taking the panel out and adding it again moves it to the end of the layout, below the grids.
    layout()->removeWidget(bottom.panel);
    layout()->addWidget(bottom.panel);
    SpeedButton1 = bottom.Button("SpeedButton1", "Внести в архив списка заказов", [this] { SpeedButton1Click(); });
    bottom.Stretch();
}

void TfmZakazIzg::OpenData() {
    TfmChildEhBrows::OpenData();
    svEskiz->RestoreGrid();
}

void TfmZakazIzg::FormClose() {
    svEskiz->AutoSaveGrid();
    TfmChildEhBrows::FormClose();
}

// The explicit refresh also covers dates equal to those already set, for which a date edit signals
// no change.
void TfmZakazIzg::SetPeriod(const QDate& from, const QDate& to) {
    dtpOt->setDate(from);
    dtpDo->setDate(to);
    RefreshZak();
}

// With the year box on, both ends come from the year of dtpOt and dtpDo is ignored: 15.03.2023 to
// 10.02.2024 is read as 01.01.2023 to 31.12.2023.
QDate TfmZakazIzg::PeriodFrom() const {
    return cbYearZak->isChecked() ? QDate(dtpOt->date().year(), 1, 1) : dtpOt->date();
}

QDate TfmZakazIzg::PeriodTo() const {
    return cbYearZak->isChecked() ? QDate(dtpOt->date().year(), 12, 31) : dtpDo->date();
}

// The parameters are set while the query is closed, and ApplyOrder then reads it again with the
// chosen sorting. The closing RefreshEskiz also clears the sketches when the new list is empty.
void TfmZakazIzg::RefreshZak() {
    iqIzgDedar.Close();
    iqIzgDedar.ParamByName(QStringLiteral("ViewAll")).SetValue(cbAllRec->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    iqIzgDedar.ParamByName(QStringLiteral("DateOt")).SetValue(DayStart(PeriodFrom()));
    iqIzgDedar.ParamByName(QStringLiteral("DateDo")).SetValue(PeriodEnd(PeriodTo()));
    OrderSQLDataSet->ApplyOrder();
    RefreshEskiz();
}

void TfmZakazIzg::RefreshEskiz() {
    if (!cbPodron->isChecked()) return;
    itZak.Close();
    const bool any = iqIzgDedar.Active() && !iqIzgDedar.IsEmpty();
    // Without a current line the parameter is null. A comparison with null matches no row in SQL,
    // so the sketch grid comes up empty instead of keeping the previous order's rows.
    itZak.ParamByName(QStringLiteral("GROUPZAKID")).SetValue(any ? iqIzgDedar.FieldByName(QStringLiteral("GROUPZAKID")).Value() : QVariant());
    ordEskiz->ApplyOrder();
}

// Returns null when the template cannot be loaded. The result refers to iqIzgDedar and must be
// released before this window is.
std::unique_ptr<TPeriodReport> TfmZakazIzg::BuildReport() {
    auto print = LoadPeriodReport(QStringLiteral("ZakazIzg.frf"));
    if (!print) return nullptr;
    iqIzgDedar.FetchAll();
    print->AddSource(std::make_unique<DataSetSource>(QStringLiteral("frdZakIzg"), iqIzgDedar));
    SetPeriodVariables(print->report, dtpOt->date(), dtpDo->date());
    SetZakazNumberVariable(print->report, iqIzgDedar);
    return print;
}

void TfmZakazIzg::Preview() {
    if (auto print = BuildReport()) RunPeriodReport(*print, cbEdit->isChecked(), this);
}

bool TfmZakazIzg::SpeedButton1Click() {
    SqlConnection& connection = *DedarMainConnection();
    try {
        SqlStoredProc archive(&connection, QStringLiteral("ARHZAK_CREATE"));
        archive.ParamByName(QStringLiteral("DATEOT")).SetValue(DayStart(dtpOt->date()));
        archive.ParamByName(QStringLiteral("DATEDO")).SetValue(DayStart(dtpDo->date()));
        // The transaction lives inside the try block, so when ExecProc throws it is already gone,
        // uncommitted, by the time the error form is shown. Errors other than DbError pass on to
        // the caller.
        SqlTransaction transaction(connection);
        archive.ExecProc();
        transaction.commit();
    } catch (const DbError& e) {
        ErrorDB->SetError(ExceptionClassName(e), ExceptionMessage(e));
        ErrorDB->ShowErrorForm();
        return false;
    }
    return true;
}
