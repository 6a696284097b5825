/*
 * Shows and edits price lists by date: the grid of dates is the master, and the tabs of positions
 * and doors show the rows of the current date. Scrolling or posting a date leads to RefreshPrice,
 * which requeries both detail sets with that date. The constructor defines the data sets before
 * the grids attach to them, and OpenData reads the rows later. Copying and deleting a list run a
 * stored procedure in a transaction and then reread the dates. Edits still pending are posted when
 * a grid loses the focus, before a copy and on closing.
 */
#include "app/PriceDedar.h"

#include "app/CatalogueBook.h"
#include "app/FocusHooks.h"
#include "app/RefLookups.h"
#include "app/ScriptEdit.h"
#include "app/dmApp.h"
#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/NewId.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/grid/DBGridEh.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kDate = QStringLiteral("PRICEDATE");

// A lookup of a calculated name field: key field, reference rows, their key and name.
struct LookupDef {
    const char* field;
    const char* title;
    const char* key;
    // A pointer to member, so the constant tables can name a reference set without a TdmDedar
    // object; `dmDedar().*rows` finds the actual set at the time of use.
    TSQLClientDataSet TdmDedar::*rows;
    const char* rowKey;
    const char* name;
};
const LookupDef kPosLookups[] = {{"TypeElemLook", "Тип элемента", "TYPEELEMID", &TdmDedar::itTypeElem, "TYPEELEMID", "NAMETYPEELEM"}};
const LookupDef kDoorLookups[] = {{"SysLook", "Система", "SYSTID", &TdmDedar::itSys, "SYSTID", "SYSTNAME"},
                                  {"TypeDoorLook", "Тип дверей", "NAMETYPEID", &TdmDedar::itTypeDoor, "NAMETYPEID", "TYPEDOOR"},
                                  {"MatLook", "Материал", "MATID", &TdmDedar::itTypeMat, "MATID", "NAMEMAT"}};

QString Text(const char* s) { return QString::fromUtf8(s); }

template <size_t N>
void AddLookupFields(TSQLClientDataSet& rows, const LookupDef (&lookups)[N]) {
    for (const LookupDef& l : lookups) rows.AddField(QLatin1String(l.field), FieldType::String, 60, FieldKind::Calculated);
    // The handler keeps a reference to the array, so `lookups` must live as long as the data set.
    // The namespace constants do; a local array would not.
    rows.OnCalcFields = [&lookups](DataSet& d) {
        for (const LookupDef& l : lookups)
            d.FieldByName(QLatin1String(l.field))
                .SetValue(LookupValue(dmDedar().*l.rows, QLatin1String(l.rowKey), d.FieldByName(QLatin1String(l.key)).Value(),
                                      QLatin1String(l.name)));
    };
}

// The column displays the calculated name field, while the lookup is given the key field that the
// row really stores. `l` is kept by reference and must be an entry of one of the constant tables.
void AddLookupColumn(DBGridEh& grid, const LookupDef& l) {
    grid.AddColumn(QLatin1String(l.field), Text(l.title)).SetLookup({QLatin1String(l.key), [&l] {
        return LookupItems(dmDedar().*l.rows, QLatin1String(l.rowKey), QLatin1String(l.name));
    }});
}

// A column whose values are chosen from a reference list of names.
void AddNameColumn(DBGridEh& grid, const char* field, const char* title, TSQLClientDataSet TdmDedar::*rows) {
    // Here the name is its own key: the row stores the text itself, and the reference set must
    // have a column of the same name as `field`. The pointer is kept for later calls, so pass a
    // string literal.
    grid.AddColumn(QLatin1String(field), Text(title)).SetLookup({QLatin1String(field), [rows, field] {
        return LookupItems(dmDedar().*rows, QLatin1String(field), QLatin1String(field));
    }});
}

DBGridEh* NewGrid(const char* name, TSQLClientDataSet& rows) {
    // Created without a parent; the tab widget takes ownership when buildControls adds the grid as
    // a page.
    auto* grid = new DBGridEh;
    grid->setObjectName(QLatin1String(name));
    TfmChildEhBrows::ApplyStandardGridSettings(*grid);
    grid->SetDataSet(&rows);
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(grid);
    return grid;
}

void OpenIfClosed(std::initializer_list<TSQLClientDataSet TdmDedar::*> lists) {
    // A list that is already open is not read again, so RefreshPrice can call this at each change
    // of date at little cost.
    for (auto l : lists)
        if (!(dmDedar().*l).Active()) (dmDedar().*l).Open();
}

}  // namespace

TfmPriceDedar::TfmPriceDedar(QWidget* owner)
    : TfmChildEhBrows(owner), itPrice(DedarCatalogueConnection(), QStringLiteral("itPrice")),
      itPosPrice(DedarCatalogueConnection(), QStringLiteral("itPosPrice")),
      itDoor(DedarCatalogueConnection(), QStringLiteral("itDoor")) {
    setObjectName(QStringLiteral("fmPriceDedar"));
    setWindowTitle(QStringLiteral("Прайс-листы"));
    resize(820, 480);
    ErrorDB->SQLConnect = DedarCatalogueConnection();
    dmDedar();
    defineDataSets();
    buildControls();
}

TfmPriceDedar::~TfmPriceDedar() {
    // The data sets are members and are destroyed before the base class deletes its child widgets.
    // Detaching the grids first keeps them from pointing at data sets that are gone.
    deBrows->SetDataSet(nullptr);
    dePosPrice->SetDataSet(nullptr);
    deDoor->SetDataSet(nullptr);
}

void TfmPriceDedar::defineDataSets() {
    itPrice.SetCommandText(QStringLiteral("select * from PRICE"));
    itPrice.TableName = QStringLiteral("PRICE");
    itPrice.KeyFields = {kDate};
    BindCatalogueHandlers(*this, itPrice);
    // A date just typed in shows its (empty) lists once it is saved.
    itPrice.AfterPost = [this, applied = itPrice.AfterPost](DataSet& d) {
        // `applied` is what AfterPost held once BindCatalogueHandlers had run. Keep this
        // assignment after that call, so that the earlier handler still runs, and runs before the
        // refresh.
        if (applied) applied(d);
        RefreshPrice();
    };
    itPrice.AfterScroll = [this](DataSet&) { RefreshPrice(); };

    itPosPrice.SetCommandText(QStringLiteral("select * from PRICEPOS where PRICEDATE=:PRICEDATE"));
    itPosPrice.TableName = QStringLiteral("PRICEPOS");
    // Position ids repeat from one date to another, so the date is needed to make the key unique.
    // The same holds for the doors below.
    itPosPrice.KeyFields = {kDate, QStringLiteral("PRICEPOSID")};
    // The key fields and the calculated names are left out: the date and id are set by newRow, and
    // the names have no column in the table.
    itPosPrice.UpdatableFields = {QStringLiteral("COLORNAME"), QStringLiteral("TYPEELEMID"), QStringLiteral("EDIZM"),
                                  QStringLiteral("TOLST"),     QStringLiteral("POWER"),      QStringLiteral("KOL"),
                                  QStringLiteral("TYPEDOPOLN"), QStringLiteral("CENA")};
    itPosPrice.NewIdField = QStringLiteral("PRICEPOSID");
    itPosPrice.NewIdScope = kDate;
    AddLookupFields(itPosPrice, kPosLookups);
    BindCatalogueHandlers(*this, itPosPrice);

    itDoor.SetCommandText(QStringLiteral("select * from DOOR where PRICEDATE=:PRICEDATE"));
    itDoor.TableName = QStringLiteral("DOOR");
    itDoor.KeyFields = {kDate, QStringLiteral("RECDOORID")};
    itDoor.UpdatableFields = {QStringLiteral("SYSTID"), QStringLiteral("MATID"), QStringLiteral("NAMETYPEID"),
                              QStringLiteral("CENA"), QStringLiteral("RAZMDOOR")};
    itDoor.NewIdField = QStringLiteral("RECDOORID");
    itDoor.NewIdScope = kDate;
    AddLookupFields(itDoor, kDoorLookups);
    BindCatalogueHandlers(*this, itDoor);

    // A new position or door belongs to the current date and shows its next id at once.
    auto newRow = [this](DataSet& d, const QString& table, const QString& key) {
        // Null when there is no current date; the new row then carries no date either.
        const QVariant date = currentDate();
        d.FieldByName(kDate).SetValue(date);
        // The maximum is taken under this date alone: if its highest id is 7 the new row shows 8,
        // whatever ids other dates have reached.
        d.FieldByName(key).SetAsLargeInt(MaxPlusOneWithin(*DedarCatalogueConnection(), table, key, kDate, date));
    };
    // The handlers outlive this method, so they take `newRow` by value.
    itPosPrice.OnNewRecord = [newRow](DataSet& d) { newRow(d, QStringLiteral("PRICEPOS"), QStringLiteral("PRICEPOSID")); };
    itDoor.OnNewRecord = [newRow](DataSet& d) { newRow(d, QStringLiteral("DOOR"), QStringLiteral("RECDOORID")); };
}

void TfmPriceDedar::buildControls() {
    deBrows->setObjectName(QStringLiteral("deBrows"));
    deBrows->SetDataSet(&itPrice);
    deBrows->AddColumn(kDate, QStringLiteral("Дата"));
    deBrows->SetSortMarker(0, smDownEh, 1);

    dePosPrice = NewGrid("dePosPrice", itPosPrice);
    for (const LookupDef& l : kPosLookups) AddLookupColumn(*dePosPrice, l);
    AddNameColumn(*dePosPrice, "EDIZM", "Ед. изм.", &TdmDedar::itEdIzm);
    dePosPrice->AddColumn(QStringLiteral("TOLST"), QStringLiteral("Толщ."));
    AddNameColumn(*dePosPrice, "COLORNAME", "Цвет", &TdmDedar::itColors);
    dePosPrice->AddColumn(QStringLiteral("POWER"), QStringLiteral("Мощн."));
    dePosPrice->AddColumn(QStringLiteral("KOL"), QStringLiteral("Кол."));
    dePosPrice->AddColumn(QStringLiteral("CENA"), QStringLiteral("Цена"));
    dePosPrice->AddColumn(QStringLiteral("TYPEDOPOLN"), QStringLiteral("Доп. тип."));
    deDoor = NewGrid("deDoor", itDoor);
    for (const LookupDef& l : kDoorLookups) AddLookupColumn(*deDoor, l);
    deDoor->AddColumn(QStringLiteral("RAZMDOOR"), QStringLiteral("Размер"));
    deDoor->AddColumn(QStringLiteral("CENA"), QStringLiteral("Цена"));

    OrderSQLDataSet->setObjectName(QStringLiteral("ordDate"));
    SaveDBGridEh1->setObjectName(QStringLiteral("svDate"));
    ordPosPrice = new TOrderSQLDataSet(this);
    ordPosPrice->setObjectName(QStringLiteral("ordPosPrice"));
    ordPosPrice->SetDBGridEh(dePosPrice);
    ordDoor = new TOrderSQLDataSet(this);
    ordDoor->setObjectName(QStringLiteral("ordDoor"));
    ordDoor->SetDBGridEh(deDoor);
    // The server does not know calculated fields, so each is paired with a real column, as in
    // "TypeElemLook=TYPEELEMID". Ordering by that column follows the key, which need not be the
    // alphabetical order of the names on screen.
    for (const LookupDef& l : kPosLookups)
        ordPosPrice->FieldNames << Text(l.field) + QStringLiteral("=") + QLatin1String(l.key);
    for (const LookupDef& l : kDoorLookups) ordDoor->FieldNames << Text(l.field) + QStringLiteral("=") + QLatin1String(l.key);
    svPosPrice = new TSaveDBGridEh(this);
    svPosPrice->setObjectName(QStringLiteral("svPosPrice"));
    svPosPrice->SetDBGridEh(dePosPrice);
    svDoor = new TSaveDBGridEh(this);
    svDoor->setObjectName(QStringLiteral("svDoor"));
    svDoor->SetDBGridEh(deDoor);

    pcPrice = new QTabWidget;
    pcPrice->setObjectName(QStringLiteral("pcPrice"));
    pcPrice->addTab(dePosPrice, QStringLiteral("Элементы"));
    pcPrice->addTab(deDoor, QStringLiteral("Двери"));
    auto* tools = new QWidget;
    auto* row = new QHBoxLayout(tools);
    SpeedButton1 = new QPushButton(QStringLiteral("Копировать прайс-лист"), tools);
    SpeedButton2 = new QPushButton(QStringLiteral("Удалить прайс-лист"), tools);
    row->addWidget(SpeedButton1);
    row->addWidget(SpeedButton2);
    row->addStretch();
    auto* split = new QSplitter(Qt::Horizontal);
    // The splitter takes the place of the grid while the grid still stands in the window's layout;
    // after that the grid can move into the splitter. Keep this order.
    ReplaceGridWith(split);
    split->addWidget(deBrows);
    split->addWidget(pcPrice);
    split->setStretchFactor(1, 3);
    // Relies on the base class having given the window a QVBoxLayout; the cast does not check it.
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->insertWidget(0, tools);
    box->setStretchFactor(split, 1);  // the grids take the height, the buttons keep theirs

    // Each handler runs inside GuardEvent because a database error is thrown as an exception, and
    // exceptions must not travel through Qt's signal and event code.
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { GuardEvent([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { GuardEvent([this] { SpeedButton2Click(); }); });
    OnFocusOut(deBrows, [this] { GuardEvent([this] { PostIfEditing(itPrice); }); });
    OnFocusOut(dePosPrice, [this] { GuardEvent([this] { PostIfEditing(itPosPrice); }); });
    OnFocusOut(deDoor, [this] { GuardEvent([this] { PostIfEditing(itDoor); }); });
}

QVariant TfmPriceDedar::currentDate() const {
    // A null value stands for "no current date". Callers pass it on as a parameter, and since
    // `PRICEDATE = null` matches no row in SQL, the detail lists then come back empty.
    return itPrice.Active() && !itPrice.IsEmpty() ? itPrice.FieldByName(kDate).Value() : QVariant();
}

void TfmPriceDedar::OpenData() {
    TfmChildEhBrows::OpenData();
    svPosPrice->RestoreGrid();
    svDoor->RestoreGrid();
    // The lists behind the position names are opened before the positions are read, as LookupValue
    // searches them while calculated fields are being filled. Those for the doors are opened in
    // RefreshPrice.
    OpenIfClosed({&TdmDedar::itEdIzm, &TdmDedar::itTypeElem, &TdmDedar::itColors});
    refreshDates();
}

void TfmPriceDedar::refreshDates() {
    OrderSQLDataSet->ApplyOrder();
    // Called directly, so the details are reread even if applying the order causes no scroll
    // event.
    RefreshPrice();
}

void TfmPriceDedar::RefreshPrice() {
    const QVariant date = currentDate();
    // Both detail sets follow the same order: close, set the new date, then let ApplyOrder open
    // the set again with its sort order. Any edit still pending in them must be posted before this
    // point.
    itPosPrice.Close();
    itPosPrice.ParamByName(kDate).SetValue(date);
    ordPosPrice->ApplyOrder();
    // Must come before the doors are reopened below, because their calculated names are looked up
    // in these three lists.
    OpenIfClosed({&TdmDedar::itSys, &TdmDedar::itTypeMat, &TdmDedar::itTypeDoor});
    itDoor.Close();
    itDoor.ParamByName(kDate).SetValue(date);
    ordDoor->ApplyOrder();
}

void TfmPriceDedar::SpeedButton1Click() {
    // The procedure copies what is stored in the database, so edits on screen have to be posted
    // first. If one is refused, nothing is copied.
    if (!PostPending()) return;
    // With an empty QTime Qt sets the time to midnight. The same value goes to the procedure and
    // to Locate below, so the search is for exactly the date that was asked for.
    const QDateTime today(QDate::currentDate(), QTime());
    SqlStoredProc copy(DedarCatalogueConnection(), QStringLiteral("COPY_PRICE"));
    copy.ParamByName(QStringLiteral("DATEKURSGR")).SetValue(currentDate());
    copy.ParamByName(QStringLiteral("NEWDATE")).SetValue(today);
    {
        // The block ends the transaction before the dates are reread. If ExecProc throws, commit
        // is not reached and the reread is skipped as well.
        SqlTransaction transaction(*DedarCatalogueConnection());
        copy.ExecProc();
        transaction.commit();
    }
    // Closed first so that refreshDates fetches the dates again, with the row the procedure has
    // added.
    itPrice.Close();
    refreshDates();
    if (!itPrice.Locate(kDate, today)) ShowError(QStringLiteral("Не найдена запись. itKursGrAfterPost."));
}

void TfmPriceDedar::SpeedButton2Click() {
    // Without a current date there is no list to delete, so the question is not asked either.
    if (!itPrice.Active() || itPrice.IsEmpty()) return;
    if (!AskYesNo(QStringLiteral("Удалить прайс-лист?"), QStringLiteral("Удаление"), DialogIcon::Information)) return;
    SqlStoredProc del(DedarCatalogueConnection(), QStringLiteral("DEL_PRICE"));
    del.ParamByName(kDate).SetValue(currentDate());
    {
        SqlTransaction transaction(*DedarCatalogueConnection());
        del.ExecProc();
        transaction.commit();
    }
    itPrice.Close();
    refreshDates();
}

bool TfmPriceDedar::PostPending() {
    return GuardEvent([this] {
        // The order matters: posting a date runs RefreshPrice through AfterPost, which closes both
        // detail sets, so doors and positions have to be posted before it. The first refusal ends
        // the loop and leaves the remaining sets unposted.
        for (TSQLClientDataSet* d : {&itDoor, &itPosPrice, &itPrice}) PostIfEditing(*d);
    });
}

void TfmPriceDedar::closeEvent(QCloseEvent* event) {
    // Pending edits are posted before closeAfterPosting starts, and it is told whether that
    // succeeded. The list names the two grid savers that this class adds to the base class's own.
    closeAfterPosting(event, PostPending(), {svPosPrice, svDoor});
}
