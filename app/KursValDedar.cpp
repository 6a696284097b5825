/*
 * Shows exchange rates as a master and detail pair: the dates from KURSGRUP on the left, and the
 * VALUTA rows of the current date on the right. Moving to another date reloads the rates through
 * AfterScroll and RefreshKurs. New rates take their date from the current date row. Pending edits
 * are posted when the focus leaves the rates, before rates are copied and before the window
 * closes.
 */
#include "app/KursValDedar.h"

#include "app/CatalogueBook.h"
#include "app/RefLookups.h"
#include "app/ScriptEdit.h"
#include "app/dmApp.h"
#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/NewId.h"
#include "platform/data/SqlQuery.h"
#include "platform/grid/GridColumn.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 408;
constexpr int kHeight = 360;
constexpr int kDatesWidth = 130;  // a date whole, beside the rates
const QString kDate = QStringLiteral("DATEKURSGR");

}  // namespace

TfmKursValDedar::TfmKursValDedar(QWidget* owner)
    : TfmChildEhBrows(owner), itKursGr(DedarMainConnection(), QStringLiteral("itKursGr")),
      itKurs(DedarMainConnection(), QStringLiteral("itKurs")) {
    setObjectName(QStringLiteral("fmKursValDedar"));
    setWindowTitle(QStringLiteral("Курс валют"));
    ErrorDB->SQLConnect = DedarMainConnection();
    dmDedar();

    itKursGr.SetCommandText(QStringLiteral("select * from KURSGRUP order by DATEKURSGR"));
    itKursGr.TableName = QStringLiteral("KURSGRUP");
    itKursGr.KeyFields = {kDate};
    // No field of a date row is listed as updatable; the date is the row's key.
    itKursGr.UpdatableFields = {};
    BindCatalogueHandlers(*this, itKursGr);
    itKursGr.AfterScroll = [this](DataSet&) { RefreshKurs(); };

    itKurs.SetCommandText(QStringLiteral("select * from VALUTA where DATEKURSGR = :DATEKURSGR"));
    itKurs.TableName = QStringLiteral("VALUTA");
    itKurs.KeyFields = {QStringLiteral("VALUTAID")};
    itKurs.UpdatableFields = {kDate, QStringLiteral("SOKRVAL"), QStringLiteral("KURSVAL")};
    itKurs.NewIdField = QStringLiteral("VALUTAID");  // read again just before the insert
    BindCatalogueHandlers(*this, itKurs);
    // A new rate belongs to the date selected on the left. The number set here is provisional,
    // because NewIdField has it read again before the insert.
    itKurs.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(kDate).SetValue(itKursGr.FieldByName(kDate).Value());
        d.FieldByName(QStringLiteral("VALUTAID"))
            .SetAsLargeInt(MaxPlusOne(*itKurs.Connection(), QStringLiteral("VALUTA"), QStringLiteral("VALUTAID")));
    };
    // The table stores only the currency's code. This calculated field turns SOKRVAL into the name
    // found in itNameVal, so that list must be open when rates are read; RefreshKurs sees to it.
    itKurs.AddField(QStringLiteral("ValLook"), FieldType::String, 25, FieldKind::Calculated);
    itKurs.OnCalcFields = [](DataSet& d) {
        d.FieldByName(QStringLiteral("ValLook"))
            .SetValue(LookupValue(dmDedar().itNameVal, QStringLiteral("SOKRVAL"), d.FieldByName(QStringLiteral("SOKRVAL")).Value(),
                                  QStringLiteral("VALNAME")));
    };

    deBrows->SetDataSet(&itKursGr);
    deBrows->AddColumn(kDate, QStringLiteral("Дата"));
    deBrows->SetSortMarker(0, smDownEh, 1);

    deKurs = new DBGridEh;
    deKurs->setObjectName(QStringLiteral("deKurs"));
    ApplyStandardGridSettings(*deKurs);
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(deKurs);
    deKurs->SetDataSet(&itKurs);
    deKurs->AddColumn(QStringLiteral("SOKRVAL"), QStringLiteral("Сокр. вал.")).SetVisible(false);
    GridColumn& currency = deKurs->AddColumn(QStringLiteral("ValLook"), QStringLiteral("Валюта"));
    // The column shows the name, but the lookup is bound to SOKRVAL, the stored code, since a
    // calculated field is not written to the table. The list is built when the function is called,
    // not when the window is created.
    currency.SetLookup({QStringLiteral("SOKRVAL"), [] {
                            return LookupItems(dmDedar().itNameVal, QStringLiteral("SOKRVAL"), QStringLiteral("VALNAME"));
                        }});
    deKurs->AddColumn(QStringLiteral("KURSVAL"), QStringLiteral("Курс"));
    // Lets eventFilter below see the grid lose the focus.
    deKurs->installEventFilter(this);
    ordKurs = new TOrderSQLDataSet(this);
    ordKurs->setObjectName(QStringLiteral("ordKurs"));
    // ValLook does not exist in the database, so it cannot be sorted by directly. This entry gives
    // the SQL expression to use in its place, a subquery that fetches the currency's name.
    ordKurs->FieldNames << QStringLiteral("ValLook=(select N.VALNAME from NAMEVAL N where N.SOKRVAL=VALUTA.SOKRVAL)");
    ordKurs->SetDBGridEh(deKurs);
    svKurs = new TSaveDBGridEh(this);
    svKurs->setObjectName(QStringLiteral("svKurs"));
    svKurs->SetDBGridEh(deKurs);

    SpeedButton1 = new QPushButton(QStringLiteral("Копировать курс валют"));
    SpeedButton1->setToolTip(QStringLiteral("Курсы текущей даты становятся курсами сегодняшнего дня"));
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { GuardEvent([this] { SpeedButton1Click(); }); });
    auto* tools = new QHBoxLayout;
    tools->addWidget(SpeedButton1);
    tools->addStretch();
    auto* grids = new QSplitter(Qt::Horizontal);
    // Rearranges the layout made by the base class, which has to be a QVBoxLayout. The dates grid
    // is taken out of it and put into the splitter beside the rates, with the button row above
    // them.
    auto* box = qobject_cast<QVBoxLayout*>(layout());
    box->removeWidget(deBrows);
    grids->addWidget(deBrows);
    grids->addWidget(deKurs);
    grids->setStretchFactor(0, 0);
    grids->setStretchFactor(1, 1);
    // The dates start at 130 pixels and the rates at 408 - 130 = 278. With stretch factors 0 and
    // 1, spare width goes to the rates.
    grids->setSizes({kDatesWidth, kWidth - kDatesWidth});
    box->insertLayout(0, tools);
    box->insertWidget(1, grids, 1);
    setFixedWidth(kWidth);
    resize(kWidth, kHeight);
}

// Both datasets are members and are destroyed before the base class deletes the grids, so the
// grids let go of them first.
TfmKursValDedar::~TfmKursValDedar() {
    deKurs->SetDataSet(nullptr);
    deBrows->SetDataSet(nullptr);
}

void TfmKursValDedar::OpenData() {
    TfmChildEhBrows::OpenData();
    svKurs->RestoreGrid();
    OrderSQLDataSet->ApplyOrder();
}

void TfmKursValDedar::RefreshKurs() {
    // Closed before the check, so that without a current date the rates of the previous one do not
    // stay on screen.
    itKurs.Close();
    if (!itKursGr.Active() || itKursGr.IsEmpty()) return;
    TdmDedar& refs = dmDedar();
    if (!refs.itNameVal.Active()) refs.itNameVal.Open();  // the names the currency column shows
    itKurs.ParamByName(kDate).SetValue(itKursGr.FieldByName(kDate).Value());
    // The date parameter has to be set by now: no Open follows, and it is ApplyOrder that brings
    // the rates back, in the order chosen in the grid.
    ordKurs->ApplyOrder();
}

void TfmKursValDedar::SpeedButton1Click() {
    if (!itKursGr.Active() || itKursGr.IsEmpty()) return;
    // The procedure reads the rates from the database, so a rate still being edited is posted
    // first and is copied as well.
    PostIfEditing(itKurs);
    // Today at midnight. The same value goes to the procedure and to Locate below, so the row
    // searched for is the row just written.
    const QDateTime today(Today(), QTime(0, 0));
    SqlQuery copy(DedarMainConnection());
    copy.SetSQL(QStringLiteral("EXECUTE PROCEDURE COPY_KURS(:DATEKURSGR, :NEWDATE)"));
    copy.ParamByName(kDate).SetValue(itKursGr.FieldByName(kDate).Value());
    copy.ParamByName(QStringLiteral("NEWDATE")).SetValue(today);
    copy.ExecSQL();
    // The procedure may have added today's row behind the dataset's back; without a refresh Locate
    // could not find it.
    itKursGr.Refresh();
    if (!itKursGr.Locate(kDate, today)) {
        ShowError(QStringLiteral("Не найдена запись. itKursGrAfterPost."));
        return;
    }
    // Read explicitly, so the copied rates appear even if today was already the current row and
    // Locate did not move.
    RefreshKurs();
}

bool TfmKursValDedar::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the rates (not for an editor of their own cells) posts a pending rate.
    if (watched == deKurs && event->type() == QEvent::FocusOut && !deKurs->isAncestorOf(QApplication::focusWidget()))
        GuardEvent([this] { PostIfEditing(itKurs); });
    return TfmChildEhBrows::eventFilter(watched, event);
}

bool TfmKursValDedar::postPending() {
    // A new row without its date or currency is dropped, any other edit posted; an edit the
    // database refuses keeps the window open.
    const bool ok = GuardEvent([this] {
        // The rates are posted before the dates. For each table the named field is the one that
        // decides whether a new row is kept.
        if (itKurs.Active()) PostOrCancelDataSet(itKurs, itKurs.FieldByName(QStringLiteral("SOKRVAL")));
        if (itKursGr.Active()) PostOrCancelDataSet(itKursGr, itKursGr.FieldByName(kDate));
    });
    // Both tests are needed: ok reports an error caught by GuardEvent, and the states reveal a row
    // that is still being edited.
    return ok && itKurs.State() != DataSetState::Edit && itKurs.State() != DataSetState::Insert &&
           itKursGr.State() != DataSetState::Edit && itKursGr.State() != DataSetState::Insert;
}

// postPending runs first, as its result is an argument of the call that decides about closing.
void TfmKursValDedar::closeEvent(QCloseEvent* event) { closeAfterPosting(event, postPending(), {svKurs}); }
