/*
 * Sets up the datasets and queries of the two databases and serves cached lookup tables from them.
 * Static tables of definitions drive the setup: the constructor assigns the statements, then the
 * connections, then the event handlers, and only then opens the first datasets. Lookups are read
 * on first use and kept until FollowStored finds their table changed or Refresh drops them all.
 * One module serves the whole program; dmDedar() creates it on demand from the connections given
 * to SetDedarConnections.
 */
#include "model/db/TdmDedar.h"

#include "lib/db/DataSetHelpers.h"
#include "model/db/CatalogueReader.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Says which database a definition belongs to; Pick turns it into a connection.
enum class Db { Main, Catalogue };

// The module's client datasets with their statements, in the module's order.
struct ClientDef {
    // A pointer to member, so that one static table serves any instance: the loops reach the
    // dataset as this->*d.member.
    TSQLClientDataSet TdmDedar::*member;
    const char* name;
    Db db;
    const char* sql;
};

// defineDataSets and pointAt both walk this table. A client dataset left out of it would get
// neither its statement nor its connection from them.
const ClientDef kClientDataSets[] = {
    // OLDCOLOR "Y" alone marks an obsolete colour; NULL counts as current.
    {&TdmDedar::itColors, "itColors", Db::Catalogue,
     "select * from COLORS where (OLDCOLOR is distinct from 'Y') order by COLORNAME"},
    {&TdmDedar::itTypeElem, "itTypeElem", Db::Catalogue, "select * from TYPEELEM order by NAMETYPEELEM"},
    // The detail of itTypeElem: reopened for the current element type.
    {&TdmDedar::itRazm, "itRazm", Db::Catalogue, "select * from RAZM where (TYPEELEMID=:TYPEELEMID)"},
    {&TdmDedar::itColorElem, "itColorElem", Db::Catalogue, "select * from COLORELEM where (RecID=:RecID)"},
    {&TdmDedar::itFirm, "itFirm", Db::Catalogue, "select * from FIRM"},
    {&TdmDedar::qrHeighMax, "qrHeighMax", Db::Catalogue,
     "select MAX(HRAZM) HeightRazm from RAZM where HRAZM<=:HRAZM"},
    {&TdmDedar::iqPriceDate, "iqPriceDate", Db::Catalogue,
     "select MAX(PRICEDATE) MAXPRICEDATE, Count(*) RecCount from PRICE where PRICEDATE<=:PRICEDATE"},
    {&TdmDedar::iqPrisePos, "iqPrisePos", Db::Catalogue,
     "select COLORNAME, TYPEELEMID, EDIZM, TOLST, POWER, KOL, TYPEDOPOLN, CENA, PRICEDATE, PRICEPOSID "
     "from PRICEPOS where (PRICEDATE=:PRICEDATE) and (TYPEELEMID=:TYPEELEMID) "
     "order by TYPEELEMID, TOLST, POWER, TYPEDOPOLN, COLORNAME desc"},
    {&TdmDedar::iqDoor, "iqDoor", Db::Catalogue,
     "select MIN(RAZMDOOR), Count(*) RecCount, CENA from DOOR where (PRICEDATE=:PRICEDATE) and "
     "(SYSTID=:SYSTID) and (MATID=:MATID) and (NAMETYPEID=:NAMETYPEID) and (RAZMDOOR>=:RAZMDOOR) "
     "group by CENA"},
    {&TdmDedar::iqNeofN_Old, "iqNeofN_Old", Db::Main,
     "select MAX(DOCNNEOF) DOCNNEOF, COUNT(*) RECCOUNT from ZAKAZ where (DOCDATE>=:DOCDATE1) and "
     "(DOCDATE<=:DOCDATE2)"},
    {&TdmDedar::iqOfN_old, "iqOfN_old", Db::Main,
     "select MAX(DOCNOFIC) DOCNOFIC, COUNT(*) RECCOUNT from ZAKAZ where (DOCDATE>=:DOCDATE1) and "
     "(DOCDATE<=:DOCDATE2)"},
    {&TdmDedar::iqDocN, "iqDocN", Db::Main, "select MAX(DOCN) DOCN, COUNT(*) RECCOUNT from ZAKAZ"},
    // No "order by TYPEELEMID": the server refuses it beside the aggregates, and the one
    // result row has no order anyway.
    {&TdmDedar::iqH, "iqH", Db::Catalogue,
     "select MAX(HRAZM) HRAZM, COUNT(*) RECCOUNT from RAZM where (TYPEELEMID=:TYPEELEMID) and "
     "(HRAZM<=:HRAZM)"},
    {&TdmDedar::itNameVal, "itNameVal", Db::Main, "select * from NAMEVAL"},
    {&TdmDedar::itEdIzm, "itEdIzm", Db::Catalogue, "select * from EDIZM"},
    {&TdmDedar::itSys, "itSys", Db::Catalogue, "select * from SYST"},
    {&TdmDedar::itTypeMat, "itTypeMat", Db::Catalogue, "select * from MAT"},
    {&TdmDedar::itTypeDoor, "itTypeDoor", Db::Catalogue, "select * from TYPEDOOR"},
    {&TdmDedar::itTochk, "itTochk", Db::Main, "select * from TOCHK order by TOCHKNAME"},
    {&TdmDedar::iqMaxTochID, "iqMaxTochID", Db::Main, "select Max(TOCHKID) TOCHKID from TOCHK"},
    {&TdmDedar::itTypeZak, "itTypeZak", Db::Main, "select * from TYPEZAK order by TYPEZAKNAME"},
    {&TdmDedar::itWhoPrin, "itWhoPrin", Db::Main, "select * from MENEGER where TYPEOTDELID=1"},
    {&TdmDedar::itMeneg, "itMeneg", Db::Main, "select * from MENEGER where TYPEOTDELID=2 order by MENEGERNAME"},
    {&TdmDedar::itZamer, "itZamer", Db::Main, "select * from MENEGER where TYPEOTDELID=3 order by MENEGERNAME"},
    {&TdmDedar::itProizv, "itProizv", Db::Main, "select * from MENEGER where TYPEOTDELID=4 order by MENEGERNAME"},
    {&TdmDedar::itDostav, "itDostav", Db::Main, "select * from MENEGER where TYPEOTDELID=5 order by MENEGERNAME"},
    {&TdmDedar::itMontag, "itMontag", Db::Main, "select * from MENEGER where TYPEOTDELID=6 order by MENEGERNAME"},
    {&TdmDedar::iqMaxEskizN, "iqMaxEskizN", Db::Main,
     "select MAX(Z.ESKIZN) ESKIZN from ZAKAZ Z where (Z.GROUPZAKID=:GROUPZAKID)"},
    {&TdmDedar::iqMaxTypeZak, "iqMaxTypeZak", Db::Main, "select MAX(TYPEZAKID) TYPEZAKID from TYPEZAK"},
    {&TdmDedar::itSyst, "itSyst", Db::Catalogue, "select * from SYST"},
    {&TdmDedar::iqGetNameTypeEl, "iqGetNameTypeEl", Db::Catalogue,
     "select TypeElemID, NameTypeElem, EdIzm from typeelem where (TypeElemID=:TypeElemID)"},
    // The latest rate of the currency on or before the date (not the latest date of all
    // currencies, on which this one may have no rate).
    {&TdmDedar::iqKurs, "iqKurs", Db::Main,
     "select first 1 V.DATEKURSGR, V.KURSVAL from VALUTA V where (V.SOKRVAL=:SOKRVAL) and "
     "(V.DATEKURSGR<=:DATEKURSGR) order by V.DATEKURSGR desc, V.VALUTAID"},
    {&TdmDedar::iqGetRazm, "iqGetRazm", Db::Catalogue, "select * from Razm"},
};

struct QueryDef {
    SqlQuery TdmDedar::*member;
    const char* name;
    Db db;
    const char* sql;
};

// Walked beside kClientDataSets for the same two steps, but these are plain SqlQuery objects, so
// they have no write-back entry in kWritable.
const QueryDef kQueries[] = {
    {&TdmDedar::iqDelRash, "iqDelRash", Db::Main, "delete from RASHOD where (DOCDATE=:DOCDATE) and (DOCN=:DOCN)"},
    {&TdmDedar::iqGetPrihCena, "iqGetPrihCena", Db::Catalogue,
     "select CE.Cena from ColorElem CE join Razm R on CE.RecID=R.RecID where (CE.ColorName=:ColorElemName) "
     "and (R.TypeElemID=:TypeElemID) and (CE.RecID=:RazmID)"},
    {&TdmDedar::iqRazmCheck, "iqRazmCheck", Db::Catalogue, "select * from RAZM where (TypeElemID=:TypeElemID)"},
    {&TdmDedar::iqColorCheck, "iqColorCheck", Db::Catalogue,
     "select CE.ColorName, C.ColorNameRus, CE.RECID from COLORELEM CE left join Colors C on "
     "CE.ColorName=C.ColorName where (CE.RecID=:RecID)"},
};

// The datasets whose changes are written back at once after every post and delete.
struct Writable {
    TSQLClientDataSet TdmDedar::*member;
    const char* table;
    QStringList keys;
    QStringList fields;
    const char* newIdField;  // "maximum plus one" re-read just before each insert
};

// Key columns stand apart from the updatable fields and are not repeated among them.
// connectHandlers walks this table too, so an entry here also gives its dataset the handlers that
// apply changes.
const Writable kWritable[] = {
    {&TdmDedar::itFirm, "FIRM", {"KODF"}, {"NAMEF", "LOGOF", "REGCODEFIRM", "FIRMSCRIPT"}, ""},
    {&TdmDedar::itTochk, "TOCHK", {"TOCHKID"},
     {"TOCHKNAME", "ADRESS", "TELEPHONES", "FAXES", "E_MAIL", "OLDTOCHK", "CONSTRUCTORS"}, "TOCHKID"},
    {&TdmDedar::itTypeZak, "TYPEZAK", {"TYPEZAKID"}, {"TYPEZAKNAME"}, "TYPEZAKID"},
    {&TdmDedar::iqPriceDate, "", {}, {}, ""},
    {&TdmDedar::iqPrisePos, "PRICEPOS", {"PRICEDATE", "PRICEPOSID"},
     {"COLORNAME", "TYPEELEMID", "EDIZM", "TOLST", "POWER", "KOL", "TYPEDOPOLN", "CENA"}, ""},
    {&TdmDedar::iqDoor, "", {}, {}, ""},
};

// The tables the lookups read into memory: the catalogue's, and the rates of the main
// database.
const QStringList kCatalogueTables = {"TYPEELEM", "RAZM", "COLORELEM", "COLORS"};
// Each name here and in kCatalogueTables needs its branch in forget(), spelled the same way;
// without one, a reported change would drop no cached data.
const QStringList kMainTables = {"VALUTA"};

// May return null, when that side was not given; pointAt then skips the dataset.
SqlConnection* Pick(Db db, SqlConnection* main, SqlConnection* catalogue) {
    return db == Db::Main ? main : catalogue;
}

}  // namespace

// The order matters: a dataset needs its statement and connection before it opens, and the
// handlers must be in place before the first open so that the detail datasets follow from the
// start. itTypeElem is not opened here; OpenTypeElem does that when it is needed.
TdmDedar::TdmDedar(SqlConnection* main, SqlConnection* catalogue, QObject* parent) : RefData(parent) {
    defineDataSets();
    pointAt(main, catalogue);
    connectHandlers();
    itColors.Open();
    itRazm.Open();
    itColorElem.Open();
    itFirm.Open();
}

void TdmDedar::defineDataSets() {
    for (const ClientDef& d : kClientDataSets) {
        TSQLClientDataSet& ds = this->*d.member;
        ds.Name = QLatin1String(d.name);
        ds.SetCommandText(QString::fromUtf8(d.sql));
    }
    for (const QueryDef& d : kQueries) {
        SqlQuery& q = this->*d.member;
        q.Name = QLatin1String(d.name);
        q.SetSQL(QString::fromUtf8(d.sql));
    }
    spSetEvent.SetStoredProcName(QStringLiteral("SETEVENT"));
    for (const Writable& w : kWritable) {
        TSQLClientDataSet& ds = this->*w.member;
        ds.TableName = QLatin1String(w.table);
        ds.KeyFields = w.keys;
        ds.UpdatableFields = w.fields;
        ds.NewIdField = QLatin1String(w.newIdField);
    }
}

// A null argument means "leave this side as it is": the stored pointer and the datasets of that
// database keep their earlier connection.
void TdmDedar::pointAt(SqlConnection* main, SqlConnection* catalogue) {
    if (catalogue) catalogue_ = catalogue;
    if (main) main_ = main;
    // Must come after both assignments, because followTables builds its list from main_ and
    // catalogue_, not from the arguments.
    followTables();
    for (const ClientDef& d : kClientDataSets)
        if (SqlConnection* c = Pick(d.db, main, catalogue)) (this->*d.member).SetConnection(c);
    for (const QueryDef& d : kQueries)
        if (SqlConnection* c = Pick(d.db, main, catalogue)) (this->*d.member).SetConnection(c);
    // The stored procedure is in neither definition table, so its connection is set separately; it
    // runs in the main database.
    if (main) spSetEvent.SetConnection(main);
}

void TdmDedar::SetConnections(SqlConnection* main, SqlConnection* catalogue) {
    pointAt(main, catalogue);
    // The cached lookups may come from the previous database, so they are dropped and read again
    // from the new one on next use.
    Refresh();
}

void TdmDedar::connectHandlers() {
    // Opening the element types brings up both detail levels, sizes and their colour prices,
    // unless they are open already.
    itTypeElem.AfterOpen = [this](DataSet&) {
        if (!itRazm.Active()) itRazm.Open();
        if (!itColorElem.Active()) itColorElem.Open();
    };
    itTypeElem.Subscribe([this](const DataSetChange& change) {
        // Only a move to another row or a new layout can change the current element type here;
        // other kinds of change do not reopen the sizes.
        if (change.kind == DataSetChange::Scroll || change.kind == DataSetChange::Layout) followTypeElem();
    });
    // Second level of the chain: element type, then size, then colour prices. The dataset is
    // closed before its parameter changes, so the rows of the old size are not shown under the new
    // one. With no size the parameter is null, and since "RecID = NULL" is true for no row, the
    // list comes up empty.
    itRazm.AfterScroll = [this](DataSet&) {
        itColorElem.Close();
        itColorElem.ParamByName(QStringLiteral("RecID")).value =
            itRazm.IsEmpty() ? QVariant() : itRazm.FieldByName(QStringLiteral("RECID")).Value();
        itColorElem.Open();
    };
    for (const Writable& w : kWritable) {
        TSQLClientDataSet& ds = this->*w.member;
        // The handler works on the dataset it is passed, so the same lambda fits each entry of the
        // table.
        ds.AfterPost = [](DataSet& d) { ApplyDataSetUpdates(d, 1); };
        ds.AfterDelete = [](DataSet& d) { ApplyDataSetUpdates(d, 2); };
    }
    itTochk.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("TOCHKID")).SetAsInteger(newId(iqMaxTochID, QStringLiteral("TOCHKID")));
    };
    itTypeZak.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("TYPEZAKID")).SetAsInteger(newId(iqMaxTypeZak, QStringLiteral("TYPEZAKID")));
    };
}

void TdmDedar::followTypeElem() {
    // Closed sizes have nothing to follow; the handler of itTypeElem.AfterOpen opens them.
    if (!itRazm.Active()) return;
    const QVariant type = itTypeElem.Active() && !itTypeElem.IsEmpty()
                              ? itTypeElem.FieldByName(QStringLiteral("TYPEELEMID")).Value()
                              : QVariant();
    Param& param = itRazm.ParamByName(QStringLiteral("TYPEELEMID"));
    // Avoids a needless query when the type is the same: from type 3 to 3 nothing happens, from 3
    // to 5 the sizes are reopened. Nullness is compared separately so that "no type" is not taken
    // for a type whose value happens to compare equal.
    if (param.value.isNull() == type.isNull() && param.value == type) return;
    itRazm.Close();
    param.value = type;
    itRazm.Open();
}

int TdmDedar::newId(TSQLClientDataSet& maxQuery, const QString& field) {
    // Shown to the user at once; the apply reads the maximum again just before the insert
    // and retries when another workstation took the id meanwhile.
    maxQuery.Close();
    maxQuery.Open();
    // With 41 as the highest stored id, the new record shows 42.
    return maxQuery.FieldByName(field).AsInteger() + 1;
}

void TdmDedar::OpenTypeElem() {
    if (!itTypeElem.Active()) itTypeElem.Open();
}

// Closing first makes Open read the firm's row again. The lookups are dropped along with it.
void TdmDedar::ReopenFirm() {
    itFirm.Close();
    itFirm.Open();
    Refresh();
}

QString TdmDedar::FirmScript() {
    // No open dataset or no firm row gives an empty script instead of a field read without a
    // record.
    if (!itFirm.Active() || itFirm.IsEmpty()) return {};
    return itFirm.FieldByName(QStringLiteral("FIRMSCRIPT")).AsString();
}

namespace {
// Reopening runs the statement again, so documents saved since the last call are counted. Maximum
// and count come from one result row and so describe the same state; a count of 0 tells an empty
// selection from a real maximum.
MaxAndCount ReadMaxAndCount(TSQLClientDataSet& query, const QString& maxField) {
    query.Close();
    query.Open();
    return {query.FieldByName(maxField).AsInteger(), query.FieldByName(QStringLiteral("RECCOUNT")).AsInteger()};
}

// Both ends belong to the period, as the statements compare with >= and <=. The query is left
// closed; ReadMaxAndCount opens it.
void SetPeriod(TSQLClientDataSet& query, const QDateTime& from, const QDateTime& to) {
    query.Close();
    query.ParamByName(QStringLiteral("DOCDATE1")).value = from;
    query.ParamByName(QStringLiteral("DOCDATE2")).value = to;
}
}  // namespace

// Takes no period: the maximum is over all of ZAKAZ, unlike the two methods below.
MaxAndCount TdmDedar::MaxDocN() { return ReadMaxAndCount(iqDocN, QStringLiteral("DOCN")); }

MaxAndCount TdmDedar::MaxDocNNeof(const QDateTime& from, const QDateTime& to) {
    SetPeriod(iqNeofN_Old, from, to);
    return ReadMaxAndCount(iqNeofN_Old, QStringLiteral("DOCNNEOF"));
}

MaxAndCount TdmDedar::MaxDocNOfic(const QDateTime& from, const QDateTime& to) {
    SetPeriod(iqOfN_old, from, to);
    return ReadMaxAndCount(iqOfN_old, QStringLiteral("DOCNOFIC"));
}

std::optional<int> TdmDedar::MaxEskizN(int groupZakId) {
    iqMaxEskizN.Close();
    iqMaxEskizN.ParamByName(QStringLiteral("GROUPZAKID")).value = groupZakId;
    iqMaxEskizN.Open();
    const Field& max = iqMaxEskizN.FieldByName(QStringLiteral("ESKIZN"));
    // MAX over a group with no rows, or with only NULL numbers, is NULL. It is returned as nullopt
    // so that the caller can tell it from a stored number 0.
    if (max.IsNull()) return std::nullopt;
    return max.AsInteger();
}

// Removes every RASHOD row with exactly this date and number; when none matches, the delete simply
// affects no rows.
void TdmDedar::DelRash(const QDateTime& docDate, int docN) {
    iqDelRash.ParamByName(QStringLiteral("DOCDATE")).value = docDate;
    iqDelRash.ParamByName(QStringLiteral("DOCN")).value = docN;
    iqDelRash.ExecSQL();
}

// ---- lookups ----

void TdmDedar::followTables() {
    // Starts anew, so that a replaced connection is no longer asked for changes.
    followed_.clear();
    // One query for all of them when one database serves as both.
    if (main_ && main_ == catalogue_) {
        // A single entry then covers all five tables; otherwise the catalogue is asked about four
        // and the main database about VALUTA.
        followed_.push_back({main_, TableChanges(kCatalogueTables + kMainTables)});
        return;
    }
    if (catalogue_) followed_.push_back({catalogue_, TableChanges(kCatalogueTables)});
    if (main_) followed_.push_back({main_, TableChanges(kMainTables)});
}

// Drops just the cache of the named table. A change in RAZM makes the next Sizes() read again,
// while types, prices and colours stay in memory.
void TdmDedar::forget(const QString& table) {
    if (table == QLatin1String("TYPEELEM")) types_.reset();
    else if (table == QLatin1String("RAZM")) sizes_.reset();
    else if (table == QLatin1String("COLORELEM")) prices_.reset();
    else if (table == QLatin1String("COLORS")) colors_.reset();
    else if (table == QLatin1String("VALUTA")) ForgetRates();
}

void TdmDedar::FollowStored() {
    // Nothing is read again here: the affected caches are only emptied, and the next lookup pays
    // for the query.
    for (Followed& f : followed_)
        for (const QString& table : f.changes.Changed(*f.connection)) forget(table);
}

SqlConnection& TdmDedar::catalogue() {
    // Reported as a RefDataError with the database class name, so callers handle a catalogue that
    // was not given like a failed read.
    if (!catalogue_)
        throw RefDataError(DbError::className(), QStringLiteral("Нет соединения с базой каталога"));
    return *catalogue_;
}

// Unlike FollowStored, drops all four tables without asking the database. References returned
// earlier by ElemTypes, Sizes, ColorPrices or Colors are invalid after this, so they must not be
// kept across a call.
void TdmDedar::Refresh() {
    RefData::Refresh();
    for (Followed& f : followed_) f.changes.Forget();
    types_.reset();
    sizes_.reset();
    prices_.reset();
    colors_.reset();
}

const RefElemTypes& TdmDedar::ElemTypes() {
    // If the read throws, types_ stays empty and the next call tries again. The other three
    // lookups work the same way.
    if (!types_) types_ = ReadElemTypes(catalogue());
    return *types_;
}

const RefSizes& TdmDedar::Sizes() {
    if (!sizes_) sizes_ = ReadSizes(catalogue());
    return *sizes_;
}

const RefColorPrices& TdmDedar::ColorPrices() {
    if (!prices_) prices_ = ReadColorPrices(catalogue());
    return *prices_;
}

const RefColors& TdmDedar::Colors() {
    if (!colors_) colors_ = ReadColors(catalogue());
    return *colors_;
}

std::optional<Fixed> TdmDedar::ReadKursVal(const QString& currency, QDate date) {
    try {
        iqKurs.Close();
        iqKurs.ParamByName(QStringLiteral("SOKRVAL")).value = currency;
        // Midnight of the asked day, compared with <=. With rates dated the 1st and the 10th at
        // midnight, the 5th finds that of the 1st and the 10th finds its own.
        iqKurs.ParamByName(QStringLiteral("DATEKURSGR")).value = QDateTime(date, QTime(0, 0));
        iqKurs.Open();
        // No rate on or before the date gives nullopt, which differs from a rate row with a NULL
        // value.
        if (iqKurs.IsEmpty()) return std::nullopt;
        return iqKurs.FieldByName(QStringLiteral("KURSVAL")).AsFixed();  // NULL reads as 0
    } catch (const DbError& e) {
        throw CatalogueError(e);
    }
}

// ---- the program's one module ----

namespace {
// Kept outside the module, so that connections can be given before it exists.
struct Connections {
    SqlConnection* main = nullptr;
    SqlConnection* catalogue = nullptr;
};

Connections& GivenConnections() {
    static Connections connections;
    return connections;
}

QPointer<TdmDedar>& Module() {
    // A QPointer becomes null by itself when the module is destroyed, so no caller gets a dangling
    // pointer from here.
    static QPointer<TdmDedar> module;
    return module;
}
}  // namespace

void SetDedarConnections(SqlConnection* main, SqlConnection* catalogue) {
    // Remembered first, for a module created later; one that already exists is switched over at
    // once.
    GivenConnections() = {main, catalogue};
    if (TdmDedar* module = Module()) module->SetConnections(main, catalogue);
}

SqlConnection* DedarCatalogueConnection() { return GivenConnections().catalogue; }

SqlConnection* DedarMainConnection() { return GivenConnections().main; }

TdmDedar& dmDedar() {
    // The first call constructs the module and so opens datasets: it can raise database errors,
    // and the connections should be given before it. If construction throws, Module() stays null
    // and the next call tries again.
    if (!Module()) {
        const Connections& c = GivenConnections();
        // The application object is the parent and deletes the module when it is itself destroyed.
        Module() = new TdmDedar(c.main, c.catalogue, QCoreApplication::instance());
        InstallRefData(Module());
    }
    return *Module();
}

// Never creates the module: null means that it does not exist yet or is already gone.
TdmDedar* FindDmDedar() { return Module(); }
