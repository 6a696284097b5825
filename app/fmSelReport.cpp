/*
 * Offers the default reports of one module in a grid and waits modally for a choice. ChooseReport
 * binds the module and the language, opens the query and shows the window; own_ carries the data
 * through the call, starting as a copy of the caller's record. choose() fills own_ from the
 * current row, and the copy goes back to the caller on mrOk alone. Both parameters have to be set
 * before OpenData runs the query.
 */
#include "app/fmSelReport.h"

#include "lib/AppConsts.h"
#include "lib/VMess.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "platform/base/Abort.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>

namespace {

// Rows whose OLDREP is not set count as current, and a blank language code as "every
// language".
const char* const kDefRepSql =
    "select NameDefReport, DefRepID, DefFileName, ActionID\n"
    "from DefaultReports\n"
    "where (ModuleID=:ModuleID)\n"
    "    And((OldRep IS NULL)OR(OldRep<>'Y'))\n"
    "    And((LANGID IS NULL)OR(TRIM(LANGID)='')OR(LANGID=:LANGID))";

}  // namespace

TfmSelReports::TfmSelReports(QWidget* owner, SqlConnection* connection)
    : TfmChildEhBrows(owner), iqDefRep(connection, QStringLiteral("iqDefRep")) {
    setObjectName(QStringLiteral("fmSelReports"));
    setWindowTitle(QStringLiteral("Выбор отчёта"));
    resize(420, 320);
    iqDefRep.SetCommandText(QString::fromLatin1(kDefRepSql));
    BindDataSetHandlers(iqDefRep);
    deBrows->SetDataSet(&iqDefRep);
    deBrows->AddColumn(QStringLiteral("NAMEDEFREPORT"), QStringLiteral("Название отчёта"));
    deBrows->AddColumn(QStringLiteral("DEFREPID"), QStringLiteral("ID")).SetVisible(false);
    deBrows->AddColumn(QStringLiteral("ACTIONID"), QStringLiteral("ID действия")).SetVisible(false);
    deBrows->SetSortMarker(0, smDownEh, 1);  // by name, ascending

    cbEdit = new QCheckBox(QStringLiteral("Ред."), paTool);
    cbEdit->setObjectName(QStringLiteral("cbEdit"));
    cbEdit->setToolTip(QStringLiteral("Редактировать \r\nшаблон отчёта"));
    static_cast<QHBoxLayout*>(paTool->layout())->insertWidget(0, cbEdit);

    // "Выбрать" checks that there is a row before the window closes.
    disconnect(acOk, &QAction::triggered, this, nullptr);
    // The disconnect above drops every link from this signal to the window, so this connection has
    // to come after it.
    connect(acOk, &QAction::triggered, this, [this] { GuardEvent([this] { choose(); }); });
}

// iqDefRep is destroyed before the base class and its grid, so the grid must let go of the dataset
// first.
TfmSelReports::~TfmSelReports() { deBrows->SetDataSet(nullptr); }

// In SQL a comparison with NULL is never true, so a null parameter leaves just the rows without a
// language; " en " is bound as "en".
QVariant TfmSelReports::LanguageParam(const QString& code) {
    return code.trimmed().isEmpty() ? QVariant() : QVariant(code.trimmed());
}

int TfmSelReports::ChooseReport(TSelRepInfo& info) {
    own_ = info;
    iqDefRep.Close();
    OrderSQLDataSet->ResetParams();
    iqDefRep.ParamByName(QStringLiteral("ModuleID")).SetValue(own_.ModuleID);
    iqDefRep.ParamByName(QStringLiteral("LANGID")).SetValue(LanguageParam(User_Sets().language));
    OpenData();
    OrderSQLDataSet->ApplyOrder();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    const int result = ShowChooser();
    if (result == mrOk) info = own_;
    return result;
}

void TfmSelReports::choose() {
    // With no row to take, the window gets no modal result and stays open, and own_ is unchanged.
    if (!iqDefRep.Active() || iqDefRep.IsEmpty()) {
        ShowError(QStringLiteral("Не выбран отчёт!"));
        return;
    }
    own_.DefRepID = iqDefRep.FieldByName(QStringLiteral("DEFREPID")).AsInteger();
    own_.ReportName = iqDefRep.FieldByName(QStringLiteral("NAMEDEFREPORT")).AsString();
    own_.Edit = cbEdit->isChecked();
    own_.DefFileName = iqDefRep.FieldByName(QStringLiteral("DEFFILENAME")).AsString();
    own_.ActionID = iqDefRep.FieldByName(QStringLiteral("ACTIONID")).AsInteger();
    SetModalResult(mrOk);
}
