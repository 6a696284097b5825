/*
 * Links two tables in one window: a move in the upper grid closes the staff dataset and reads it
 * again with the current department as its parameter. Pending edits are posted when the focus
 * leaves a grid, and whatever is left is settled when the window closes, where a refusal stops the
 * closing. The datasets are members and the grids are child widgets, so the destructor has to part
 * them.
 */
#include "app/MenegerDedar.h"

#include "app/CatalogueBook.h"
#include "app/ScriptEdit.h"
#include "app/dmApp.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/NewId.h"

#include <QApplication>
#include <QCloseEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 370;
constexpr int kHeight = 420;
// Serves as the key of the departments, the link column of the staff and the name of the parameter
// in the staff query, so the text must match in all three places.
const QString kDepartment = QStringLiteral("TYPEOTDELID");

}  // namespace

TfmMenegerDedar::TfmMenegerDedar(QWidget* owner)
    : TfmChildEhBrows(owner), itTypeOtdel(DedarMainConnection(), QStringLiteral("itTypeOtdel")),
      itMeneger(DedarMainConnection(), QStringLiteral("itTypeZak")) {
    setObjectName(QStringLiteral("fmMenegerDedar"));
    setWindowTitle(QStringLiteral("Менеджеры"));
    ErrorDB->SQLConnect = DedarMainConnection();
    dmDedar();

    itTypeOtdel.SetCommandText(QStringLiteral("select * from TYPEOTDEL"));
    itTypeOtdel.TableName = QStringLiteral("TYPEOTDEL");
    itTypeOtdel.KeyFields = {kDepartment};
    itTypeOtdel.UpdatableFields = {QStringLiteral("NAMETYPEOTDEL")};
    BindCatalogueHandlers(*this, itTypeOtdel);
    // The lower grid follows the current department through this handler.
    itTypeOtdel.AfterScroll = [this](DataSet&) { RefreshMeneger(); };

    itMeneger.SetCommandText(QStringLiteral("select * from MENEGER where TYPEOTDELID=:TYPEOTDELID"));
    itMeneger.TableName = QStringLiteral("MENEGER");
    itMeneger.KeyFields = {QStringLiteral("MENEGERID")};
    itMeneger.UpdatableFields = {kDepartment, QStringLiteral("MENEGERNAME")};
    itMeneger.NewIdField = QStringLiteral("MENEGERID");  // read again just before the insert
    BindCatalogueHandlers(*this, itMeneger);
    // With 41 as the largest MENEGERID in the table the new row starts with 42. Another user may
    // take that number before the row is saved, hence the second reading through NewIdField.
    itMeneger.OnNewRecord = [this](DataSet& d) {
        // Numbered over all departments, not within this one.
        d.FieldByName(QStringLiteral("MENEGERID"))
            .SetAsLargeInt(MaxPlusOne(*itMeneger.Connection(), QStringLiteral("MENEGER"), QStringLiteral("MENEGERID")));
        // The same value the staff query filters by, so the new row still belongs to this list
        // after it is read again.
        d.FieldByName(kDepartment).SetValue(itTypeOtdel.FieldByName(kDepartment).Value());
    };

    deBrows->SetDataSet(&itTypeOtdel);
    deBrows->AddColumn(kDepartment, QStringLiteral("ID"));
    deBrows->AddColumn(QStringLiteral("NAMETYPEOTDEL"), QStringLiteral("Название отдела"));
    deBrows->SetSortMarker(0, smDownEh, 1);

    deMeneger = new DBGridEh;
    deMeneger->setObjectName(QStringLiteral("deMeneger"));
    ApplyStandardGridSettings(*deMeneger);
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(deMeneger);
    deMeneger->SetDataSet(&itMeneger);
    deMeneger->AddColumn(QStringLiteral("MENEGERNAME"), QStringLiteral("Название"));
    deMeneger->SetSortMarker(0, smDownEh, 1);
    // Both grids report to eventFilter, which posts their edits when the focus leaves.
    deMeneger->installEventFilter(this);
    deBrows->installEventFilter(this);
    ordMeneger = new TOrderSQLDataSet(this);
    ordMeneger->setObjectName(QStringLiteral("ordMeneger"));
    ordMeneger->SetDBGridEh(deMeneger);
    svMeneger = new TSaveDBGridEh(this);
    svMeneger->setObjectName(QStringLiteral("svMeneger"));
    svMeneger->SetDBGridEh(deMeneger);
    // The chooser's double click and search work on the staff.
    connect(deMeneger, &QAbstractItemView::doubleClicked, this, [this] {
        if (!paTool->isHidden()) acOk->trigger();
    });

    auto* grids = new QSplitter(Qt::Vertical);
    auto* box = qobject_cast<QVBoxLayout*>(layout());
    // The base class has already laid out deBrows. It is taken out of the layout before the
    // splitter adopts it, and the splitter then takes its place at the top.
    box->removeWidget(deBrows);
    grids->addWidget(deBrows);
    grids->addWidget(deMeneger);
    grids->setStretchFactor(1, 2);
    box->insertWidget(0, grids, 1);
    setFixedWidth(kWidth);
    resize(kWidth, kHeight);
}

TfmMenegerDedar::~TfmMenegerDedar() {
    // Members are destroyed before the widget base class deletes the child grids, so without these
    // calls the grids would outlive the datasets they point to.
    deMeneger->SetDataSet(nullptr);
    deBrows->SetDataSet(nullptr);
}

void TfmMenegerDedar::OpenData() {
    TfmChildEhBrows::OpenData();
    svMeneger->RestoreGrid();
    OrderSQLDataSet->ApplyOrder();
}

// Runs on every scroll of the departments. When their list is closed or empty the staff dataset
// stays closed, so no key is read from a row that does not exist.
void TfmMenegerDedar::RefreshMeneger() {
    itMeneger.Close();
    if (!itTypeOtdel.Active() || itTypeOtdel.IsEmpty()) return;
    itMeneger.ParamByName(kDepartment).SetValue(itTypeOtdel.FieldByName(kDepartment).Value());
    ordMeneger->ApplyOrder();
}

bool TfmMenegerDedar::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a grid (not for an editor of its own cells) posts its pending edit.
    if (event->type() == QEvent::FocusOut && (watched == deMeneger || watched == deBrows)) {
        auto* grid = static_cast<DBGridEh*>(watched);
        // A cell editor is a descendant of its grid, so the focus moving into it does not count as
        // leaving; posting then would end the edit that is just beginning. When the program loses
        // the focus altogether focusWidget is null, the test fails and the edit is posted.
        if (!grid->isAncestorOf(QApplication::focusWidget()))
            GuardEvent([grid] { PostIfEditing(*grid->GetDataSet()); });
    }
    return TfmChildEhBrows::eventFilter(watched, event);
}

bool TfmMenegerDedar::postPending() {
    // A new row without its name is dropped, any other edit posted; an edit the database
    // refuses keeps the window open.
    const bool ok = GuardEvent([this] {
        // The staff row is settled first, because a move in the department list closes the staff
        // dataset through RefreshMeneger.
        if (itMeneger.Active()) PostOrCancelDataSet(itMeneger, itMeneger.FieldByName(QStringLiteral("MENEGERNAME")));
        if (itTypeOtdel.Active()) PostOrCancelDataSet(itTypeOtdel, itTypeOtdel.FieldByName(QStringLiteral("NAMETYPEOTDEL")));
    });
    // A dataset still in Edit or Insert counts as refused, even when GuardEvent reported success.
    return ok && itMeneger.State() != DataSetState::Edit && itMeneger.State() != DataSetState::Insert &&
           itTypeOtdel.State() != DataSetState::Edit && itTypeOtdel.State() != DataSetState::Insert;
}

// The posting happens while the arguments are evaluated, so its result is known before
// closeAfterPosting starts.
void TfmMenegerDedar::closeEvent(QCloseEvent* event) { closeAfterPosting(event, postPending(), {svMeneger}); }
