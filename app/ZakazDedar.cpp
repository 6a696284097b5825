/*
 * Edits the attributes of a sketch directly in the row the editor owns, so the dialog holds no
 * copy that would have to be merged back. OpenData fills the controls through showRow and
 * FillSpins. A choice of order, by number or in the journal, puts GROUPZAKID into the row, lets
 * NewEskizN note whether a sketch number is due, and then calls postAndReopen, which writes the
 * row, takes that number and moves the dependent rows. NewEskizN must therefore run before
 * postAndReopen. Edits still pending at the end are posted by FormClose unless "Отмена" was
 * pressed.
 */
#include "app/ZakazDedar.h"

#include "app/FocusHooks.h"
#include "app/GZakDedar.h"
#include "app/SketchRows.h"
#include "editor/DrawDedar.h"
#include "editor/DrawDedarRow.h"
#include "lib/AppConsts.h"
#include "lib/VMess.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/FieldBinder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace {

const QString kGroupZakID = QStringLiteral("GROUPZAKID");
const QString kDocDate = QStringLiteral("DOCDATE");

// The orders that carry a number within a year [DateOt, DateDo).
QString OrdersOfNumber(const char* column) {
    // The column name fills both places of %1, so "NZakaz" gives gz.NZakaz=:NZakaz, and
    // chooseByNumber has to name its parameter exactly like the column. Grouping gives one row per
    // order with the id in field 0. The open upper bound keeps an order of the last day of
    // December at any time of day.
    return QStringLiteral("select gz.GroupZakID, Count(*) from groupzakaz gz where (gz.%1=:%1) "
                          "And(gz.DataOplat>=:DateOt) And(gz.DataOplat<:DateDo) group by gz.GroupZakID")
        .arg(QLatin1String(column));
}

QSpinBox* UnboundedSpin() {
    auto* spin = new QSpinBox;
    // A QSpinBox stops at 99 by default: order 1500 would be shown as 99, and leaving the control
    // would then search for 99.
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return spin;
}

}  // namespace

bool RunZakazShkafs(TfmDrawDedar& editor) {
    auto* dialog = TMDIChildBase::CreateManiWin<TfmZakazShkafs>(&editor, true, editor.Row());
    return dialog->ShowModal() == mrOk;
}

// The row is held by reference and has to outlive the dialog. The door systems come over the
// catalogue connection, the order searches over the main one, which postAndReopen also uses to
// number and move rows.
TfmZakazShkafs::TfmZakazShkafs(QWidget* owner, TDrawDedarRow& row)
    : TMDIChild(owner), itSyst(DedarCatalogueConnection(), QStringLiteral("itSyst")),
      qrNZak(DedarMainConnection(), QStringLiteral("qrNZak")),
      qrNZakNeof(DedarMainConnection(), QStringLiteral("qrNZakNeof")), row_(row) {
    setWindowTitle(QStringLiteral("Заказ"));
    setWindowFlag(Qt::Dialog);
    itSyst.SetSQL(QStringLiteral("select * from SYST order by SYSTID"));
    qrNZak.SetSQL(OrdersOfNumber("NZakaz"));
    qrNZakNeof.SetSQL(OrdersOfNumber("NZakNeof"));
    buildControls();
    // Level 39 still shows the coefficient, level 40 does not. This has to follow buildControls,
    // which creates the two widgets.
    const bool markup = User_Sets().security.accessLevel < kMarkupHiddenFromLevel;
    lbNacenk->setVisible(markup);
    deNacenk->setVisible(markup);
}

void TfmZakazShkafs::buildControls() {
    dtpEskiz = new QDateEdit;
    dtpEskiz->setCalendarPopup(true);
    dtpEskiz->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    deDocN = new QLineEdit;
    deDocN->setReadOnly(true);
    deDocN->setFocusPolicy(Qt::ClickFocus);  // skipped by Tab
    dbcSys = new QComboBox;
    seNZakaz = UnboundedSpin();
    seNZakaz->setObjectName(QStringLiteral("seNZakaz"));
    deEskizN = new QLineEdit;
    sbZakaz = new QToolButton;
    sbZakaz->setText(QStringLiteral("…"));
    sbZakaz->setToolTip(QStringLiteral("Ввод\nнового\nзаказа"));
    seNNeofZak = UnboundedSpin();
    seNNeofZak->setObjectName(QStringLiteral("seNNeofZak"));
    lbNacenk = new QLabel(QStringLiteral("Коэффициент наценки"));
    deNacenk = new QLineEdit;
    deSkidka = new QLineEdit;
    bbOk = new QPushButton(QStringLiteral("Да"));
    BitBtn1 = new QPushButton(QStringLiteral("Отмена"));

    auto* order = new QHBoxLayout;
    order->addWidget(seNZakaz);
    order->addWidget(deEskizN);
    order->addWidget(sbZakaz);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Дата эскиза"), dtpEskiz);
    form->addRow(QStringLiteral("№ документа"), deDocN);
    form->addRow(QStringLiteral("Система"), dbcSys);
    form->addRow(QStringLiteral("Заказ №"), order);
    form->addRow(QStringLiteral("Факт"), seNNeofZak);
    form->addRow(lbNacenk, deNacenk);
    form->addRow(QStringLiteral("Скидка, %"), deSkidka);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbOk);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The binder serves the plain text fields. The date, the system and the two order numbers need
    // conversion or a search, so they are handled by the connections below and by showRow.
    auto* binder = new FieldBinder(row_.itZakaz, this);
    binder->bind(deDocN, QStringLiteral("DOCN"));
    binder->bind(deEskizN, QStringLiteral("ESKIZN"));
    binder->bind(deNacenk, QStringLiteral("KOEFNACENK"));
    binder->bind(deSkidka, QStringLiteral("SKIDKA"));
    connect(dtpEskiz, &QDateEdit::dateChanged, this, [this](const QDate& day) {
        // showRow sets the date too, and that emits dateChanged; without this check, merely
        // showing a sketch would put its row into edit.
        if (showing_) return;
        GuardEvent([&] {
            if (row_.itZakaz.State() == DataSetState::Browse) row_.itZakaz.Edit();
            Field& date = row_.itZakaz.FieldByName(kDocDate);
            date.SetAsDateTime(QDateTime(day, date.AsDateTime().time()));  // the time of day stays
        });
    });
    // Unlike currentIndexChanged, activated comes from the user alone, so filling the list in
    // showRow needs no guard here.
    connect(dbcSys, &QComboBox::activated, this, [this](int index) {
        GuardEvent([&] {
            if (row_.itZakaz.State() == DataSetState::Browse) row_.itZakaz.Edit();
            row_.itZakaz.FieldByName(QStringLiteral("SYSTID")).SetValue(dbcSys->itemData(index));
        });
    });
    OnFocusOut(seNZakaz, [this] { seNZakazExit(); });
    OnFocusOut(seNNeofZak, [this] { seNNeofZakExit(); });
    connect(sbZakaz, &QToolButton::clicked, this, [this] { GuardEvent([this] { sbZakazClick(); }); });
    connect(bbOk, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // Set before the modal result because FormClose reads it. No other control sets it, so a
        // close by another way still posts a pending edit.
        cancelled_ = true;
        SetModalResult(mrCancel);
    });
}

void TfmZakazShkafs::OpenData() {
    TMDIChild::OpenData();
    itSyst.Close();
    itSyst.Open();
    cancelled_ = false;
    // The starting point for postAndReopen, which compares the date of the row with this one to
    // see whether dependent rows have to move.
    storedDate_ = row_.DocDate();
    showRow();
}

// The controls not bound by the binder, from the row and the order.
void TfmZakazShkafs::showRow() {
    showing_ = true;
    dbcSys->clear();
    for (itSyst.First(); !itSyst.Eof(); itSyst.Next())
        dbcSys->addItem(itSyst.FieldByName(QStringLiteral("SYSTNAME")).AsString(),
                        itSyst.FieldByName(QStringLiteral("SYSTID")).Value());
    if (row_.HasRow()) {
        // A SYSTID that is missing from the catalogue gives index -1: the box stays empty and the
        // row keeps its value.
        dbcSys->setCurrentIndex(dbcSys->findData(row_.itZakaz.FieldByName(QStringLiteral("SYSTID")).Value()));
        dtpEskiz->setDate(row_.DocDate().date());
    }
    showing_ = false;
    FillSpins();
}

int TfmZakazShkafs::sketchYear() const { return row_.DocDate().date().year(); }

void TfmZakazShkafs::FillSpins() {
    if (row_.HasRow()) row_.OpenDetails();  // the order row of the sketch as it is now
    const DataSet& order = row_.itZaks;
    // 0 means "no number to show", and chooseByNumber ignores it, so passing through an empty
    // control searches for nothing.
    shownNZakaz_ = shownNNeofZak_ = 0;
    const Field* paid = order.Active() && !order.IsEmpty() ? &order.FieldByName(QStringLiteral("DATAOPLAT")) : nullptr;
    // The search covers the year of the sketch alone. For a sketch of January whose order has its
    // DATAOPLAT in the December before, showing number 17 would make leaving the control look up
    // another order 17 in the new year.
    if (paid && !paid->IsNull() && paid->AsDateTime().date().year() == sketchYear()) {
        shownNZakaz_ = order.FieldByName(QStringLiteral("NZAKAZ")).AsInteger();
        shownNNeofZak_ = order.FieldByName(QStringLiteral("NZAKNEOF")).AsInteger();
    }
    seNZakaz->setValue(shownNZakaz_);
    seNNeofZak->setValue(shownNNeofZak_);
}

void TfmZakazShkafs::seNZakazExit() { chooseByNumber(seNZakaz, qrNZak, QStringLiteral("NZakaz"), shownNZakaz_); }

void TfmZakazShkafs::seNNeofZakExit() {
    chooseByNumber(seNNeofZak, qrNZakNeof, QStringLiteral("NZakNeof"), shownNNeofZak_);
}

void TfmZakazShkafs::chooseByNumber(QSpinBox* spin, SqlQuery& query, const QString& param, int shown) {
    const int typed = spin->value();
    // Zero and negative numbers count as no choice and leave the order of the sketch as it is,
    // without a message.
    if (typed <= 0 || !row_.HasRow()) return;
    const int year = sketchYear();
    query.Close();
    query.ParamByName(param).SetValue(typed);
    // A valid date with a null QTime starts at midnight, so the bounds are the first moments of
    // this year and of the next.
    query.ParamByName(QStringLiteral("DateOt")).SetValue(QDateTime(QDate(year, 1, 1), QTime()));
    query.ParamByName(QStringLiteral("DateDo")).SetValue(QDateTime(QDate(year + 1, 1, 1), QTime()));
    query.Open();
    if (query.IsEmpty()) {
        query.Close();
        ShowError(kNotFound);
        spin->setFocus();
        // Abort leaves the method here, before the row has been touched, so the sketch keeps its
        // former order.
        Abort();
    }
    // Of several orders of the number the sketch keeps its own; else the first one found.
    const QVariant own = row_.itZakaz.FieldByName(kGroupZakID).Value();
    // If orders 5 and 9 both carry number 17 and the sketch belongs to 9, found starts as the
    // first row and ends as 9; a sketch of order 3 gets the first row.
    int found = query.FieldAt(0).AsInteger();
    for (; !query.Eof(); query.Next())
        if (!own.isNull() && query.FieldAt(0).AsInteger() == own.toInt()) found = own.toInt();
    query.Close();
    if (row_.itZakaz.State() == DataSetState::Browse) row_.itZakaz.Edit();
    row_.itZakaz.FieldByName(kGroupZakID).SetAsInteger(found);
    // The change is judged by the number: leaving the control with the value FillSpins put there
    // keeps an existing ESKIZN.
    NewEskizN(shown != typed, found);
    postAndReopen();
    // postAndReopen returns before showRow when the row cannot be opened, so the spins are
    // refreshed here in that case as well.
    FillSpins();
}

void TfmZakazShkafs::sbZakazClick() {
    if (!row_.HasRow()) return;
    Field& order = row_.itZakaz.FieldByName(kGroupZakID);
    // -1 stands for "no order" both ways: passed in for a sketch without one, and treated as no
    // choice when it comes back.
    const int current = order.IsNull() ? -1 : order.AsInteger();
    auto* journal = TMDIChildBase::CreateManiWin<TfmGZakDedar>(this, true);
    const int chosen = journal->SelectZak(current, true);
    if (chosen != -1 && chosen != current) {
        if (row_.itZakaz.State() == DataSetState::Browse) row_.itZakaz.Edit();
        order.SetAsInteger(chosen);
        NewEskizN(true, chosen);
    }
    // Runs even when the order did not change, so other pending edits of the row are written at
    // this point too.
    postAndReopen();
    FillSpins();
}

void TfmZakazShkafs::NewEskizN(bool changed, int groupZakId) {
    Field& eskizN = row_.itZakaz.FieldByName(QStringLiteral("ESKIZN"));
    // Without an order there is nothing to number within. A sketch numbered 3 whose order did not
    // change stays 3.
    if (groupZakId == 0 || (!eskizN.IsNull() && !changed)) return;
    // The number is taken when the row is written (postAndReopen): the highest of the order
    // read then, so that a sketch another workstation adds to the order meanwhile is counted.
    if (row_.itZakaz.State() == DataSetState::Browse) row_.itZakaz.Edit();
    eskizN.Clear();
    numberInOrder_ = groupZakId;
}

void TfmZakazShkafs::postAndReopen() {
    // Date and number identify the row, so they are taken before it is opened again, with any
    // edited date included.
    const QDateTime date = row_.DocDate();
    const int docN = row_.DocN();
    // On failure the pending number and the stored date stay as they are for the next call.
    if (!row_.OpenZakaz(date, docN)) return;
    if (numberInOrder_ != 0) {
        // The exchange resets the pending order to 0, so a later post does not number the sketch
        // again. The second OpenZakaz brings the new number into the row.
        NumberSketchInOrder(*qrNZak.Connection(), date, docN, std::exchange(numberInOrder_, 0));
        row_.OpenZakaz(date, docN);
    }
    // The dependent rows are found by the old date and the document number, so they follow the
    // sketch to its new date. Updating storedDate_ afterwards keeps the next post from moving them
    // again.
    if (storedDate_.isValid() && date != storedDate_)
        MoveSketchRows(*qrNZak.Connection(), storedDate_, date, docN);
    storedDate_ = date;
    showRow();
}

void TfmZakazShkafs::FormClose() {
    const DataSetState state = row_.itZakaz.Active() ? row_.itZakaz.State() : DataSetState::Inactive;
    // A row in Browse has nothing left to write. An order chosen earlier was posted at once,
    // whichever button closes the dialog.
    if (!cancelled_ && (state == DataSetState::Edit || state == DataSetState::Insert)) GuardEvent([this] { postAndReopen(); });
    TMDIChild::FormClose();
}
