/*
 * Sums the materials of the sketches whose orders were paid in a period and shows them with or
 * without the system. Two data sets share the same fields and calculations; the switch rgSystem
 * decides which of them RefreshRash fills and binds to the grid, while the other stays closed.
 * Reports are built from the list shown, whichever it is. The archive is written from the list
 * without the system, row by row in one transaction, including the values calculated on the
 * client.
 */
#include "app/RashPer.h"

#include "app/Main.h"
#include "app/PeriodControls.h"
#include "app/PeriodRows.h"
#include "lib/WorkPeriod.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/grid/DBGridEh.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The consumption of the sketches of orders paid in the period (of every order with ViewAll
// "Y"); sketches without an order and rows of unknown element types are left out.
const QString kFrom = QStringLiteral(
    " FROM RASHOD R INNER JOIN ZAKAZ Z ON (R.DOCDATE=Z.DOCDATE) AND (R.DOCN=Z.DOCN) "
    "INNER JOIN GROUPZAKAZ GZ ON Z.GROUPZAKID=GZ.GROUPZAKID "
    "INNER JOIN TYPEELEM TE ON R.TYPEELEMID=TE.TYPEELEMID LEFT JOIN SYST S ON R.SYSTID=S.SYSTID "
    "WHERE ((GZ.DATAOPLAT>=:DATE1) AND (GZ.DATAOPLAT<:DATE2)) OR (:ViewAll='Y')");
// KOEFOTHOD has no column in the grid; it is read for the calculation of KolFull and therefore has
// to stand in kGroup as well. The text ends before FROM so that defineList can append the system's
// two columns.
const QString kColumns = QStringLiteral(
    "SELECT R.TYPEELEMID, R.RAZMER, R.EDIZM, R.TOLST, R.COLORNAME, R.POWER, TE.NAMETYPEELEM, TE.KOEFOTHOD, "
    "SUM(R.KOL) KOL, SUM(R.CENA) SUMCENA");
const QString kGroup = QStringLiteral(
    "GROUP BY R.TYPEELEMID, R.RAZMER, R.EDIZM, R.TOLST, R.COLORNAME, R.POWER, TE.NAMETYPEELEM, TE.KOEFOTHOD");

// "Параметры" holds up to 150 characters, as the archive's column.
constexpr int kParamCalcSize = 150;

// SQL expressions for sorting by a grid column. ParamCalc and KolFull are calculated on the client
// and unknown to the database, so the size and the plain sum of quantities stand in for them: a
// sort by KolFull follows the quantity before waste is added.
const QStringList kSynonyms = {
    QStringLiteral("NAMETYPEELEM=TE.NAMETYPEELEM"), QStringLiteral("SYSTNAME=S.SYSTNAME"),
    QStringLiteral("RAZMER=R.RAZMER"),              QStringLiteral("TOLST=R.TOLST"),
    QStringLiteral("POWER=R.POWER"),                QStringLiteral("COLORNAME=R.COLORNAME"),
    QStringLiteral("EDIZM=R.EDIZM"),                QStringLiteral("KOL=SUM(R.KOL)"),
    QStringLiteral("SUMCENA=SUM(R.CENA)"),          QStringLiteral("ParamCalc=R.RAZMER"),
    QStringLiteral("KolFull=SUM(R.KOL)")};

struct ColumnDef {
    const char* field;
    const char* title;
    bool shown;
    int width;  // shares of the grid's width, as the columns fit it
};
// The order matters: kSystemColumn is the index of SYSTNAME here (RowNCalc 0, NAMETYPEELEM 1,
// ParamCalc 2, SYSTNAME 3), and buildControls addresses columns 0 and 1 by number. A column put in
// before SYSTNAME shifts all of these.
const ColumnDef kGridColumns[] = {{"RowNCalc", "№ п/п", true, 40},
                                  {"NAMETYPEELEM", "Название материала, комплектующего", true, 220},
                                  {"ParamCalc", "Параметры", true, 140},
                                  {"SYSTNAME", "Система", true, 90},
                                  {"RAZMER", "Размер", false, 90},
                                  {"TOLST", "Толщина", false, 60},
                                  {"POWER", "Мощность", false, 60},
                                  {"COLORNAME", "Цвет", true, 80},
                                  {"EDIZM", "Ед. изм.", true, 60},
                                  {"KOL", "Количество (без уч.нормы расх.)", false, 90},
                                  {"KolFull", "Количество", true, 80},
                                  {"SUMCENA", "Сумма", true, 80}};
// The columns that "Все столбцы" shows and hides.
const char* const kOptionalColumns[] = {"RAZMER", "TOLST", "POWER", "KOL"};
constexpr int kSystemColumn = 3;

// The first index is 0 without the system and 1 with it, the second is the form's number less one:
// form 2 with the system is [1][1], RashPerDedar2.frf.
const char* const kTemplates[2][2] = {{"RashPerDedarNonSys.frf", "RashPerDedarNonSys2.frf"},
                                      {"RashPerDedar.frf", "RashPerDedar2.frf"}};


const QString kInsertArchive = QStringLiteral(
    "INSERT INTO ARHRASH (ARHRASHID, DATEARHOT, DATEARHDO, COLORNAME, EDIZM, TYPEELEMID, TOLST, POWER, KOLFULL, "
    "SUMCENA, RAZMER, PARAMCALC, NAMETYPEELEM) VALUES (:ARHRASHID, :DATEARHOT, :DATEARHDO, :COLORNAME, :EDIZM, "
    ":TYPEELEMID, :TOLST, :POWER, :KOLFULL, :SUMCENA, :RAZMER, :PARAMCALC, :NAMETYPEELEM)");
// Copied from the list as they stand.
const char* const kCopiedFields[] = {"COLORNAME", "EDIZM", "TYPEELEMID", "SUMCENA", "RAZMER", "NAMETYPEELEM"};

// Thickness and power are whole numbers in the archive.
QVariant WholeNumber(const QVariant& value) {
    // A missing thickness or power stays null in the archive instead of turning into 0. A Fixed is
    // rounded as it is; other types are first converted through double.
    if (value.isNull()) return {};
    const Fixed number = value.metaType() == QMetaType::fromType<Fixed>() ? value.value<Fixed>() : Fixed::fromDouble(value.toDouble());
    return QVariant::fromValue(qint64(number.round()));
}

}  // namespace

TfmRashPer::TfmRashPer(QWidget* owner)
    : TfmChildEhBrows(owner), iqRashPer(DedarMainConnection(), QStringLiteral("iqRashPer")),
      rqNonSystRash(DedarMainConnection(), QStringLiteral("rqNonSystRash")) {
    setObjectName(QStringLiteral("fmRashPer"));
    setWindowTitle(QStringLiteral("Расход за период"));
    resize(900, 520);
    ErrorDB->SQLConnect = DedarMainConnection();
    // Both lists are defined before the controls exist; reading them has to wait for
    // buildControls, because RefreshRash takes the dates, the check box and the switch from there.
    defineList(iqRashPer, true);
    defineList(rqNonSystRash, false);
    buildControls();
}

// The data sets are members and go before the base class part, so the grid is detached from
// whichever list it shows.
TfmRashPer::~TfmRashPer() { deBrows->SetDataSet(nullptr); }

void TfmRashPer::defineList(TSQLClientDataSet& rows, bool withSystem) {
    // The system's columns go between the common columns and FROM. RefreshRash must extend the
    // grouping by the same two columns whenever this list is shown.
    rows.SetCommandText(withSystem ? kColumns + QStringLiteral(", R.SYSTID, S.SYSTNAME") + kFrom : kColumns + kFrom);
    rows.AddField(QStringLiteral("RowNCalc"), FieldType::Integer, 0, FieldKind::Calculated);
    rows.AddField(QStringLiteral("ParamCalc"), FieldType::String, kParamCalcSize, FieldKind::Calculated);
    rows.AddField(QStringLiteral("KolFull"), FieldType::Fixed, 0, FieldKind::Calculated);
    // Uses nothing but the data set passed in, so the same calculation serves both lists. KolFull
    // is worked out from the summed quantity, the waste coefficient of the element type and the
    // unit; the archive later stores this result, not KOL.
    rows.OnCalcFields = [](DataSet& d) {
        d.FieldByName(QStringLiteral("RowNCalc")).SetValue(RowNumber(d));
        d.FieldByName(QStringLiteral("ParamCalc"))
            .SetValue(RashParamText(d.FieldByName(QStringLiteral("RAZMER")).AsString(),
                                    d.FieldByName(QStringLiteral("TOLST")).AsFixed(),
                                    d.FieldByName(QStringLiteral("POWER")).AsFixed()));
        d.FieldByName(QStringLiteral("KolFull"))
            .SetAsFixed(RashKolFull(d.FieldByName(QStringLiteral("KOL")).AsFixed(),
                                    d.FieldByName(QStringLiteral("KOEFOTHOD")).AsFixed(),
                                    d.FieldByName(QStringLiteral("EDIZM")).AsString()));
    };
}

void TfmRashPer::buildControls() {
    deBrows->SetReadOnly(true);
    deBrows->SetIncSearch(true);
    for (const ColumnDef& c : kGridColumns) {
        GridColumn& column = deBrows->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title));
        column.SetVisible(c.shown);
        column.SetWidth(c.width);
    }
    // RowNCalc is counted on the client and has no expression in kSynonyms, so its title offers no
    // sorting.
    deBrows->Column(0).SetTitleButton(false);
    deBrows->SetSortMarker(1, smDownEh, 1);
    OrderSQLDataSet->FieldNames = kSynonyms;

    TPeriodToolRow top(*this);
    dtpOt = top.Date("dtpOt", "От", [this] { RefreshRash(); });
    dtpDo = top.Date("dtpDo", "До", [this] { RefreshRash(); });
    cbAllRec = top.Check("cbAllRec", "Всё", [this] { RefreshRash(); });
    auto* without = new QRadioButton(QStringLiteral("&Без системы"), top.panel);
    auto* with = new QRadioButton(QStringLiteral("&С системой"), top.panel);
    // Chosen before the buttons join the group and its signal is connected, so this first choice
    // does not start a read.
    without->setChecked(true);
    rgSystem = new QButtonGroup(this);
    rgSystem->setObjectName(QStringLiteral("rgSystem"));
    rgSystem->addButton(without, kWithoutSystem);
    rgSystem->addButton(with, kWithSystem);
    top.row->addWidget(without);
    top.row->addWidget(with);
    // One switch sends two signals, for the button going off and for the one going on; reacting to
    // the second alone reads the list once.
    connect(rgSystem, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) GuardEvent([this] { RefreshRash(); });
    });
    cbAllColumn = top.Check("cbAllColumn", "Все столбцы", [this] { ShowAllColumns(cbAllColumn->isChecked()); });
    top.Stretch();

    TPeriodToolRow bottom(*this);
    // Taken out and added again, the panel becomes the last item of the window's layout.
    layout()->removeWidget(bottom.panel);
    layout()->addWidget(bottom.panel);
    SpeedButton1 = bottom.Button("SpeedButton1", "Архив расхода материалов", [this] { SpeedButton1Click(); });
    bottom.Stretch();
    sbPreview = bottom.Button("sbPreview", "Просмотр форма 1", [this] { Preview(1); });
    sbPreview2 = bottom.Button("sbPreview2", "Просмотр форма 2", [this] { Preview(2); });
    cbEdit = bottom.Check("cbEdit", "Редактировать");
    cbEdit->setToolTip(QStringLiteral("Редактировать шаблон отчётов"));
}

// Anything but the button with the system counts as without it, also the -1 that checkedId gives
// when no button is checked.
bool TfmRashPer::ShowsWithoutSystem() const { return rgSystem->checkedId() != kWithSystem; }

TSQLClientDataSet& TfmRashPer::Shown() { return ShowsWithoutSystem() ? rqNonSystRash : iqRashPer; }

void TfmRashPer::SetPeriod(const QDate& from, const QDate& to) {
    dtpOt->setDate(from);
    dtpDo->setDate(to);
    // A QDateEdit that already holds the date gives no signal, so the list is read here
    // explicitly; otherwise setting the same period again would not refresh it.
    RefreshRash();
}

void TfmRashPer::RefreshRash() {
    // Both lists are closed, not just the one about to be read: the hidden one would otherwise
    // keep rows of an earlier period, and SpeedButton1Click relies on Active() to tell whether
    // there is a list to archive.
    iqRashPer.Close();
    rqNonSystRash.Close();
    TSQLClientDataSet& rows = Shown();
    rows.ParamByName(QStringLiteral("ViewAll")).SetValue(cbAllRec->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    rows.ParamByName(QStringLiteral("DATE1")).SetValue(DayStart(dtpOt->date()));
    // The query compares with "less than DATE2", so this bound itself lies outside the period.
    rows.ParamByName(QStringLiteral("DATE2")).SetValue(PeriodEnd(dtpDo->date()));
    deBrows->SetDataSet(&rows);
    deBrows->Column(kSystemColumn).SetVisible(!ShowsWithoutSystem());
    // The grouping has to match the columns of the list bound above. It is set before ApplyOrder,
    // which comes last because it reads with the parameters, grid and grouping prepared here.
    OrderSQLDataSet->GroupText = {ShowsWithoutSystem() ? kGroup : kGroup + QStringLiteral(", R.SYSTID, S.SYSTNAME")};
    OrderSQLDataSet->ApplyOrder();
}

void TfmRashPer::ShowAllColumns(bool on) {
    for (const char* f : kOptionalColumns) deBrows->Column(FindColumnIndexByFieldName(QLatin1String(f), *deBrows)).SetVisible(on);
}

std::unique_ptr<TPeriodReport> TfmRashPer::BuildReport(int form) {
    // Any form number other than 2 gives form 1.
    auto print = LoadPeriodReport(QLatin1String(kTemplates[ShowsWithoutSystem() ? 0 : 1][form == 2 ? 1 : 0]));
    if (!print) return nullptr;
    // Reads the remaining rows first, so that the report covers the whole list and not just the
    // part the grid has needed so far.
    Shown().FetchAll();
    print->AddSource(std::make_unique<DataSetSource>(QStringLiteral("frdRashPer"), Shown()));
    SetPeriodVariables(print->report, dtpOt->date(), dtpDo->date());
    return print;
}

void TfmRashPer::Preview(int form) {
    if (auto print = BuildReport(form)) RunPeriodReport(*print, cbEdit->isChecked(), this);
}

bool TfmRashPer::SpeedButton1Click() {
    // The archive has no column for the system, so the list per system is refused, and so is a
    // list that is not open.
    if (!ShowsWithoutSystem() || !rqNonSystRash.Active()) return false;
    // archive() runs up to RecordCount(), so all rows must have been read before it starts.
    rqNonSystRash.FetchAll();
    SqlConnection& connection = *DedarMainConnection();
    try {
        archive(connection);
    } catch (const DbError& e) {
        // By the time this runs, archive() has been left and its transaction object destroyed
        // without a commit, so the error window does not hold the transaction open while the user
        // reads it. Errors other than DbError pass on to the caller.
        ErrorDB->SetError(ExceptionClassName(e), ExceptionMessage(e));
        ErrorDB->ShowErrorForm();
        return false;
    }
    return true;
}

void TfmRashPer::archive(SqlConnection& connection) {
    // The archive stores the start of the last day itself, not the excluded bound RefreshRash
    // uses: for 1 to 31 March, DATEARHDO is the start of 31 March.
    const QDateTime from = DayStart(dtpOt->date()), to = DayStart(dtpDo->date());
    // Both queries below use this same connection, which puts the period's row and all material
    // rows into one transaction.
    SqlTransaction transaction(connection);
    SqlQuery period(&connection);
    period.SetSQL(QStringLiteral("INSERT INTO GROUPARH (DATEARHOT, DATEARHDO) VALUES (:DATEARHOT, :DATEARHDO)"));
    period.ParamByName(QStringLiteral("DATEARHOT")).SetValue(from);
    period.ParamByName(QStringLiteral("DATEARHDO")).SetValue(to);
    period.ExecWrite();
    SqlQuery row(&connection);
    row.SetSQL(kInsertArchive);
    const DataSet& list = rqNonSystRash;
    // Reads a field by row index without moving the current row, so the grid keeps its place while
    // the archive is written.
    auto value = [&list](int at, const char* field) {
        return list.rowValue(at, list.FieldByName(QLatin1String(field)).Index());
    };
    for (int at = 0; at < list.RecordCount(); ++at) {
        // Rows are numbered from 1 in the order shown, and the numbering starts again with each
        // archive; a row is told apart by its number together with the two dates.
        row.ParamByName(QStringLiteral("ARHRASHID")).SetValue(at + 1);
        row.ParamByName(QStringLiteral("DATEARHOT")).SetValue(from);
        row.ParamByName(QStringLiteral("DATEARHDO")).SetValue(to);
        for (const char* f : kCopiedFields) row.ParamByName(QLatin1String(f)).SetValue(value(at, f));
        row.ParamByName(QStringLiteral("TOLST")).SetValue(WholeNumber(value(at, "TOLST")));
        row.ParamByName(QStringLiteral("POWER")).SetValue(WholeNumber(value(at, "POWER")));
        // The quantity with waste and the parameter text are stored as calculated, so the archive
        // does not change when a coefficient is edited later.
        row.ParamByName(QStringLiteral("KOLFULL")).SetValue(value(at, "KolFull"));
        row.ParamByName(QStringLiteral("PARAMCALC")).SetValue(value(at, "ParamCalc"));
        row.ExecWrite();
    }
    // Reached after the last row was written; an exception on the way skips it.
    transaction.commit();
}
