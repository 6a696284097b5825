/*
 * Shows the shops with orders paid in a period on the left and, on the right, the sums of the
 * current shop and on request its single orders. ShowRealizTochk asks for the period and opens the
 * window; RefreshTochk then reads the shops, and moving to another shop calls RefreshShop through
 * AfterScroll. The two lists on the right take the shop from the current row of rqTochk and the
 * dates from the window's own fields, so the shops must be read first. The report uses the same
 * three data sets.
 */
#include "app/RealizTochk.h"

#include "app/Main.h"
#include "app/PeriodControls.h"
#include "app/PeriodWindows.h"
#include "lib/WorkPeriod.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const QString kShopsSql = QStringLiteral(
    "SELECT GZ.TOCHKID, T.TOCHKNAME FROM GROUPZAKAZ GZ LEFT JOIN TOCHK T ON GZ.TOCHKID=T.TOCHKID "
    "WHERE (GZ.DATAOPLAT>=:DATEOT) AND(GZ.DATAOPLAT<:DATEDO) AND(T.TOCHKNAME<>'')");
const QString kShopsGroup = QStringLiteral("GROUP BY GZ.TOCHKID, T.TOCHKNAME");
// Shared by the two queries below, so that the sums cover exactly the orders listed. It must stand
// above them, because they are built from it at program start.
const QString kShopOrders = QStringLiteral(
    " FROM GROUPZAKAZ WHERE (TOCHKID=:TOCHKID) AND(DATAOPLAT>=:DATEOT) AND(DATAOPLAT<:DATEDO)");
// A sum without grouping gives one row even when no order matches; its amounts are then null.
const QString kSumsSql = QStringLiteral(
    "SELECT SUM(SUMMAZAKAZ) SUMMAZAKAZ, SUM(OPLATAGRN) OPLATAGRN, SUM(OPLATADOLL) OPLATADOLL, "
    "SUM(OSTATOKGRN) OSTATOKGRN, SUM(OSTATOKDOLL) OSTATOKDOLL") + kShopOrders;
const QString kOrdersSql = QStringLiteral(
    "SELECT NZAKAZ, NZAKNEOF, SUMMAZAKAZ, OPLATAGRN, OPLATADOLL, OSTATOKGRN, OSTATOKDOLL, GROUPZAKID") + kShopOrders;

struct ColumnDef {
    const char* field;
    const char* title;
};
const ColumnDef kAmounts[] = {{"SUMMAZAKAZ", "Сумма заказа"},
                              {"OPLATAGRN", "Оплата|Оплата грн"},
                              {"OPLATADOLL", "Оплата|Оплата (прочее)"},
                              {"OSTATOKGRN", "Оплата|Остаток грн"},
                              {"OSTATOKDOLL", "Оплата|Остаток (прочее)"}};


// The orders take this share of the height (per cent) when shown, below the one line of sums.
constexpr int kOrdersShare = 80;

// The period the last window was opened for; the working period before the first.
QDate& LastFrom() {
    // A default QDate is invalid, which is how ShowRealizTochk recognises the first call.
    static QDate from;
    return from;
}
QDate& LastTo() {
    static QDate to;
    return to;
}

}  // namespace

void ShowRealizTochk(QWidget* owner) {
    if (!LastFrom().isValid()) {
        LastFrom() = PeriodDateFrom;
        LastTo() = PeriodDateTo;
    }
    QDate from = LastFrom(), to = LastTo();
    // The dialog works on copies: when it is cancelled, the remembered period stays as it was and
    // no window opens.
    if (!AskPeriod(owner, from, to)) return;
    LastFrom() = from;
    LastTo() = to;
    TMDIChildBase::Create<TfmRealizTochk>(owner)->SetPeriod(from, to);
}

TfmRealizTochk::TfmRealizTochk(QWidget* owner)
    : TfmChildEhBrows(owner), rqTochk(DedarMainConnection(), QStringLiteral("rqTochk")),
      iqGZakSum(DedarMainConnection(), QStringLiteral("iqGZakSum")),
      iqDetileZak(DedarMainConnection(), QStringLiteral("iqDetileZak")) {
    setObjectName(QStringLiteral("fmRealizTochk"));
    setWindowTitle(QStringLiteral("Реализация по точкам"));
    resize(900, 520);
    ErrorDB->SQLConnect = DedarMainConnection();
    rqTochk.SetCommandText(kShopsSql);
    // RefreshShop needs the check box and the sorting objects made in buildControls, so rqTochk
    // must not be opened before the constructor has finished.
    rqTochk.AfterScroll = [this](DataSet&) { RefreshShop(); };
    iqGZakSum.SetCommandText(kSumsSql);
    iqDetileZak.SetCommandText(kOrdersSql);
    buildControls();
}

TfmRealizTochk::~TfmRealizTochk() {
    // The three data sets are members and go before the grids, which are child widgets, so each
    // grid is detached first.
    deBrows->SetDataSet(nullptr);
    deGZakSum->SetDataSet(nullptr);
    geDetile->SetDataSet(nullptr);
}

void TfmRealizTochk::buildControls() {
    deBrows->SetDataSet(&rqTochk);
    deBrows->SetReadOnly(true);
    deBrows->AddColumn(QStringLiteral("TOCHKNAME"), QStringLiteral("Название точки"));
    deBrows->SetSortMarker(0, smDownEh, 1);
    OrderSQLDataSet->GroupText = {kShopsGroup};
    OrderSQLDataSet->FieldNames = {QStringLiteral("TOCHKNAME=T.TOCHKNAME"), QStringLiteral("TOCHKID=GZ.TOCHKID")};

    deGZakSum = NewPeriodGrid("deGZakSum", &iqGZakSum);
    deGZakSum->SetReadOnly(true);
    for (const ColumnDef& c : kAmounts) deGZakSum->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title));
    geDetile = NewPeriodGrid("geDetile", &iqDetileZak);
    geDetile->SetReadOnly(true);
    geDetile->AddColumn(QStringLiteral("NZAKAZ"), QStringLiteral("№ заказа"));
    geDetile->AddColumn(QStringLiteral("NZAKNEOF"), QStringLiteral("№ заказа2"));
    for (const ColumnDef& c : kAmounts) geDetile->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title));
    geDetile->SetSortMarkers({{0, smDownEh, 1}, {1, smDownEh, 2}});
    geDetile->SetFooterRowCount(1);
    for (const ColumnDef& c : kAmounts)
        geDetile->Column(FindColumnIndexByFieldName(QLatin1String(c.field), *geDetile)).SetFooter({FooterValueType::Sum});
    // Matches the unticked "Расход"; ShowDetile brings the orders into view.
    geDetile->hide();

    // The inherited OrderSQLDataSet serves deBrows, so the two grids added here each need their
    // own sorting object. It belongs to the window and is deleted with it.
    auto rebuilder = [this](const char* name, DBGridEh* grid) {
        auto* order = new TOrderSQLDataSet(this);
        order->setObjectName(QLatin1String(name));
        order->SetDBGridEh(grid);
        return order;
    };
    // Keeps the layout of one added grid; OpenData restores it and FormClose saves it, beside what
    // the base class does for its own grid.
    auto keeper = [this](const char* name, DBGridEh* grid) {
        auto* keep = new TSaveDBGridEh(this);
        keep->setObjectName(QLatin1String(name));
        keep->SetDBGridEh(grid);
        return keep;
    };
    ordGZakSum = rebuilder("ordGZakSum", deGZakSum);
    ordDetile = rebuilder("ordDetile", geDetile);
    svGZakSum = keeper("svGZakSum", deGZakSum);
    svDetile = keeper("svDetile", geDetile);

    spDetile = new QSplitter(Qt::Vertical);
    // The order counts: the sums become part 0 and the orders part 1, the index ShowDetile passes.
    spDetile->addWidget(deGZakSum);
    spDetile->addWidget(geDetile);
    spDetile->setStretchFactor(1, 3);
    auto* split = new QSplitter(Qt::Horizontal);
    // Done while deBrows still has its place in the window's layout; adding it to the splitter
    // below takes it out of there.
    ReplaceGridWith(split);
    split->addWidget(deBrows);
    split->addWidget(spDetile);
    split->setStretchFactor(1, 3);
    // Together 900, the width the constructor gives the window.
    split->setSizes({240, 660});

    TPeriodToolRow top(*this);
    deOt = top.Date("deOt", "С", [this] { RefreshTochk(); });
    deDo = top.Date("deDo", "По", [this] { RefreshTochk(); });
    sbRefresh = top.Button("sbRefresh", "Обновить", [this] { RefreshTochk(); });
    cbDetile = top.Check("cbDetile", "Расход", [this] { ShowDetile(cbDetile->isChecked()); });
    cbDetile->setToolTip(QStringLiteral("Показывать расход"));
    top.Stretch();
    sbPreview = top.Button("sbPreview", "Просмотр форма 1", [this] { Preview(); });
    cbEdit = top.Check("cbEdit", "Редактировать");
}

void TfmRealizTochk::OpenData() {
    TfmChildEhBrows::OpenData();
    svGZakSum->RestoreGrid();
    svDetile->RestoreGrid();
}

void TfmRealizTochk::FormClose() {
    svGZakSum->AutoSaveGrid();
    svDetile->AutoSaveGrid();
    TfmChildEhBrows::FormClose();
}

void TfmRealizTochk::SetPeriod(const QDate& from, const QDate& to) {
    deOt->setDate(from);
    deDo->setDate(to);
    RefreshTochk();
}

void TfmRealizTochk::RefreshTochk() {
    rqTochk.Close();
    rqTochk.ParamByName(QStringLiteral("DATEOT")).SetValue(DayStart(deOt->date()));
    rqTochk.ParamByName(QStringLiteral("DATEDO")).SetValue(PeriodEnd(deDo->date()));
    OrderSQLDataSet->ApplyOrder();
    // Needed even though AfterScroll calls it too: with no shop in the period there is no row to
    // move to, and the right side would keep the figures of the previous period.
    RefreshShop();
}

void TfmRealizTochk::setShopParams(TSQLClientDataSet& rows) {
    rows.Close();
    const bool any = rqTochk.Active() && !rqTochk.IsEmpty();
    // Without a current shop the parameter is null. In SQL a comparison with null is not true, so
    // no order matches and the right side comes out empty.
    rows.ParamByName(QStringLiteral("TOCHKID")).SetValue(any ? rqTochk.FieldByName(QStringLiteral("TOCHKID")).Value() : QVariant());
    rows.ParamByName(QStringLiteral("DATEOT")).SetValue(DayStart(deOt->date()));
    rows.ParamByName(QStringLiteral("DATEDO")).SetValue(PeriodEnd(deDo->date()));
}

void TfmRealizTochk::RefreshShop() {
    // The orders are read just while they are visible, which spares a query at each move between
    // shops; the sums are read in any case.
    if (cbDetile->isChecked()) {
        setShopParams(iqDetileZak);
        ordDetile->ApplyOrder();
    }
    setShopParams(iqGZakSum);
    ordGZakSum->ApplyOrder();
}

void TfmRealizTochk::ShowDetile(bool on) {
    // The orders get 80 per cent of the height: of 500 pixels, 400 for them and 100 for the sums.
    ShowSplitterPart(*spDetile, 1, on, kOrdersShare);
    // While hidden, the orders were not read again, so they may belong to another shop or period;
    // this brings them up to date.
    RefreshShop();
}

std::unique_ptr<TPeriodReport> TfmRealizTochk::BuildReport() {
    const bool detile = cbDetile->isChecked();
    // The tick decides both the template and, below, whether the orders are added as a source; the
    // two must agree.
    auto print = LoadPeriodReport(detile ? QStringLiteral("RealizTochDetile.frf") : QStringLiteral("RealizToch.frf"));
    if (!print) return nullptr;
    rqTochk.FetchAll();
    // A move of rqTochk to another shop rereads the sums, and the orders when ticked, through
    // AfterScroll, so the other two sources follow the shop.
    print->AddSource(std::make_unique<DataSetSource>(QStringLiteral("frdTochk"), rqTochk));
    print->AddSource(std::make_unique<DataSetSource>(QStringLiteral("frdGZakSum"), iqGZakSum));
    if (detile) print->AddSource(std::make_unique<DataSetSource>(QStringLiteral("frdDetileZak"), iqDetileZak));
    SetPeriodVariables(print->report, deOt->date(), deDo->date());
    return print;
}

void TfmRealizTochk::Preview() {
    // When the template cannot be loaded there is no report, and nothing is run.
    if (auto print = BuildReport()) RunPeriodReport(*print, cbEdit->isChecked(), this);
}
