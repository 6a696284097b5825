// The reference-data module on a fresh embedded copy of the demo database set: its
// datasets, its lookups (checked against the statements they stand in for), the rates of a
// working date, document numbers, new ids from two workstations, and the one module of the
// program.
#include "model/db/TdmDedar.h"

#include "model/FirmDedarSets.h"
#include "model/RefObjects.h"
#include "platform/data/SqlParams.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

QDateTime Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

class TdmDedarTest : public ::testing::Test {
protected:
    TdmDedarTest() { StartFirmDedarSets(QString()).NonColor = QStringLiteral("НЕТ"); }

    ScopedRecordingDialogs dialogs;
    SchemaDatabase db{QStringLiteral("dedar"), true};  // main and catalogue in one file
    TdmDedar dm{&db.connection(), &db.connection()};
};

TEST_F(TdmDedarTest, CreationOpensColoursSizesColourPricesAndTheFirmRow) {
    for (DataSet* ds : {static_cast<DataSet*>(&dm.itColors), static_cast<DataSet*>(&dm.itRazm),
                        static_cast<DataSet*>(&dm.itColorElem), static_cast<DataSet*>(&dm.itFirm)})
        EXPECT_TRUE(ds->Active()) << ds->Name.toStdString();
    EXPECT_FALSE(dm.itTypeElem.Active());
    EXPECT_FALSE(dm.itTochk.Active());

    // The firm row and its script; the login reopens it and reads a changed script.
    EXPECT_EQ(dm.itFirm.RecordCount(), 1);
    EXPECT_EQ(dm.itFirm.FieldByName("NAMEF").AsString(), QStringLiteral("Мастерская \"Дедар\""));
    EXPECT_TRUE(dm.FirmScript().startsWith("begin"));
    EXPECT_TRUE(dm.FirmScript().contains(QStringLiteral("Firm_Dedar_Sets.NonColor := 'НЕТ';")));
    db.exec("UPDATE FIRM SET FIRMSCRIPT = 'begin end;'");
    EXPECT_TRUE(dm.FirmScript().startsWith("begin\n"));
    dm.ReopenFirm();
    EXPECT_EQ(dm.FirmScript(), "begin end;");

    // Current colours only, by name.
    QStringList names;
    for (dm.itColors.First(); !dm.itColors.Eof(); dm.itColors.Next())
        names << dm.itColors.FieldByName("COLORNAME").AsString();
    EXPECT_FALSE(names.contains("B001"));
    EXPECT_TRUE(names.contains(QStringLiteral("НЕТ")));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

// The sizes follow the current element type, the colour prices the current size.
TEST_F(TdmDedarTest, SizesFollowTheElementTypeAndColourPricesTheSize) {
    EXPECT_TRUE(dm.itRazm.IsEmpty());  // no element type yet
    dm.OpenTypeElem();
    ASSERT_TRUE(dm.itTypeElem.Locate("TYPEELEMID", 15));
    QList<int> powers;
    for (dm.itRazm.First(); !dm.itRazm.Eof(); dm.itRazm.Next()) powers << dm.itRazm.FieldByName("POWER").AsInteger();
    std::sort(powers.begin(), powers.end());
    EXPECT_EQ(powers, QList<int>({20, 60, 105, 150}));

    ASSERT_TRUE(dm.itRazm.Locate("RECID", 1502));
    EXPECT_GT(dm.itColorElem.RecordCount(), 0);
    for (dm.itColorElem.First(); !dm.itColorElem.Eof(); dm.itColorElem.Next())
        EXPECT_EQ(dm.itColorElem.FieldByName("RECID").AsInteger(), 1502);

    ASSERT_TRUE(dm.itTypeElem.Locate("TYPEELEMID", 2));
    ASSERT_EQ(dm.itRazm.RecordCount(), 1);
    EXPECT_EQ(dm.itRazm.FieldByName("CODE").AsString(), QStringLiteral("ДСП 18"));
    EXPECT_EQ(dm.itColorElem.FieldByName("RECID").AsInteger(), 201);
}

TEST_F(TdmDedarTest, ElementTypeNames) {
    TInfoElem info = dm.GetNameTypeElem(15);
    EXPECT_EQ(info.ID, 15);
    EXPECT_EQ(info.Name, QStringLiteral("Блок питания"));
    EXPECT_EQ(info.EdIzm, QStringLiteral("шт"));
    EXPECT_EQ(dm.GetNameTypeElemFromID_Str(31), QStringLiteral("Планка примыкающая"));
    EXPECT_EQ(dm.GetNameTypeElem(57).ID, 0);  // not in the catalogue
    EXPECT_EQ(dialogs->errors, QStringList({"Не известный тип элемента"}));

    // Read once: a change in the catalogue shows after a refresh.
    db.exec("UPDATE TYPEELEM SET NAMETYPEELEM = 'Блок' WHERE TYPEELEMID = 15");
    EXPECT_EQ(dm.GetNameTypeElemFromID_Str(15), QStringLiteral("Блок питания"));
    dm.Refresh();
    EXPECT_EQ(dm.GetNameTypeElemFromID_Str(15), QStringLiteral("Блок"));
}

// Every price of the catalogue as the price query gives it, and a few misses.
TEST_F(TdmDedarTest, CataloguePricesAreThoseOfThePriceQuery) {
    QSqlQuery rows = db.exec("SELECT R.TYPEELEMID, CE.RECID, CE.COLORNAME FROM COLORELEM CE "
                             "JOIN RAZM R ON R.RECID = CE.RECID");
    int checked = 0;
    auto expected = [&](int type, int recId, const QString& color) {
        return db.scalar("select CE.Cena from ColorElem CE join Razm R on CE.RecID=R.RecID where "
                         "(CE.ColorName=?) and (R.TypeElemID=?) and (CE.RecID=?)",
                         {color, type, recId})
            .toDouble();  // 0 when there is no row
    };
    while (rows.next()) {
        const int type = rows.value(0).toInt(), recId = rows.value(1).toInt();
        const QString color = rows.value(2).toString();
        ASSERT_EQ(dm.GetPrihCena(type, recId, color), expected(type, recId, color)) << type << " " << recId;
        ++checked;
    }
    EXPECT_GT(checked, 300);
    EXPECT_EQ(dm.GetPrihCena(2, 201, "W980"), 12.0);
    EXPECT_EQ(dm.GetPrihCena(15, 1502, ""), 10.0);  // the firm's no-colour code "НЕТ"
    EXPECT_EQ(dm.GetPrihCena(15, 201, "W980"), 0);  // a size record of another type
    EXPECT_EQ(dm.GetPrihCena(2, 201, "B001"), 0);   // an obsolete colour has no price
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

// A catalogue that cannot be read: the price query's message and a price of 0.
TEST_F(TdmDedarTest, APriceThatCannotBeReadIsReported) {
    TestDatabase empty;  // no tables
    dm.SetConnections(nullptr, &empty.connection());
    EXPECT_EQ(dm.GetPrihCena(2, 201, "W980"), 0);
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].startsWith("EDatabaseError: ")) << dialogs->errors[0].toStdString();
    EXPECT_TRUE(dialogs->errors[0].endsWith(". (При выборке цены)")) << dialogs->errors[0].toStdString();
    EXPECT_THROW(dm.GetNameTypeElem(2), RefDataError);
    dm.SetConnections(nullptr, &db.connection());
}

TEST_F(TdmDedarTest, SizesByTypeAndTheChecksOfStoredReferences) {
    std::vector<Fixed> powers;
    for (const RefSize& s : dm.SizesOfType(15)) powers.push_back(*s.power);
    EXPECT_EQ(powers, (std::vector<Fixed>{20, 60, 105, 150}));
    EXPECT_TRUE(dm.SizesOfType(57).empty());  // no such type

    TRazm_Type razm;
    razm.SetID(1503);
    dm.CheckRazm(15, razm);
    EXPECT_EQ(razm.ID(), 1503);  // one of the type's records
    dm.CheckRazm(2, razm);
    EXPECT_EQ(razm.ID(), 201);
    EXPECT_EQ(razm.Caption(), QStringLiteral("ДСП 18"));
    EXPECT_EQ(razm.Tolst(), Fixed(18));

    TColor_Type color;
    color.SetRecID(-1);
    dm.CheckColor(201, color);
    EXPECT_EQ(color.RecID(), 201);
    EXPECT_FALSE(color.KodKolor().isEmpty());
    EXPECT_FALSE(color.NameColor().isEmpty());  // the colour's name from COLORS
    db.exec("INSERT INTO RAZM (RECID, TYPEELEMID, CODE) VALUES (9901, 2, 'Без цен')");
    dm.Refresh();
    dm.CheckColor(9901, color);  // a size record without colour prices
    EXPECT_EQ(color.RecID(), -1);
    EXPECT_EQ(color.KodKolor(), "");
}

// The size lookup gives what the statement of the size lookup would give on the server, for
// conditions over every compared column, with NULL columns, ranges and padded texts.
TEST_F(TdmDedarTest, SizeLookupAgreesWithTheServer) {
    db.exec("INSERT INTO TYPEELEM (TYPEELEMID, NAMETYPEELEM) VALUES (900, 'Проба')");
    const char* rows[] = {
        "(90001, 900, 0, 600, 0, 1000, 16, NULL, 'A', 'C1')",
        "(90002, 900, 300, 900, 500, 2000, 18, 20, NULL, 'C2')",
        "(90003, 900, NULL, NULL, 0, 3000, 16, 0, 'A ', 'C1')",
        "(90004, 900, 300, 600, NULL, NULL, NULL, 20, 'B', NULL)",
        "(90005, 900, 0, 300, 0, 1000, 16.5, 20, 'A', 'c1')",
    };
    for (const char* r : rows)
        db.exec(QStringLiteral("INSERT INTO RAZM (RECID, TYPEELEMID, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, "
                               "POWER, DOPTYPEEL, CODE) VALUES ") + r);
    using C = RazmColumn;
    const char* columnNames[] = {"RECID", "XRAZM", "XRAZM2", "YRAZM", "YRAZM2", "HRAZM", "POWER", "DOPTYPEELEM", "CODE"};
    auto number = [](C c, const char* op, double v) {
        return SizeCondition{c, op, Fixed::fromDouble(v), {}};
    };
    auto text = [](C c, const char* op, const char* v) { return SizeCondition{c, op, {}, v}; };
    const std::vector<std::vector<SizeCondition>> cases = {
        {},
        {number(C::XRazm, "<=", 450), number(C::XRazm2, ">=", 450)},
        {number(C::XRazm, "<=", 300), number(C::XRazm2, ">=", 300)},
        {number(C::XRazm, "<=", 1000), number(C::XRazm2, ">=", 1000)},
        {number(C::YRazm, "<", 600), number(C::YRazm2, ">", 600)},
        {number(C::HRazm, "=", 16)},
        {number(C::HRazm, ">=", 16.5)},
        {number(C::HRazm, "<>", 16)},
        {number(C::Power, "=", 20)},
        {number(C::Power, "!>", 0)},
        {text(C::DopTypeElem, "=", "A")},
        {text(C::DopTypeElem, "<>", "A")},
        {text(C::Code, "=", "C1  ")},
        {text(C::Code, ">", "C1")},
        {number(C::RecID, "=", 90004)},
        {number(C::RecID, "=", 201)},
        {number(C::XRazm, "<=", 450), number(C::XRazm2, ">=", 450), number(C::HRazm, "=", 16), text(C::DopTypeElem, "=", "A")},
    };
    int answered = 0;
    for (const auto& conditions : cases) {
        QString sql = "SELECT RECID FROM RAZM WHERE TYPEELEMID = 900";
        QStringList order;
        QVariantList values;
        for (const SizeCondition& c : conditions) {
            const QString column = columnNames[int(c.column)];
            sql += " AND " + column + " " + c.op + " ?";
            const bool isText = c.column == C::DopTypeElem || c.column == C::Code;
            values << (isText ? QVariant(c.text) : QVariant(c.number.toDouble()));
            order << column;
        }
        order << "RECID";  // the catalogue order among equals
        const QVariant server = db.scalar(sql + " ORDER BY " + order.join(", "), values);
        const std::optional<int> found = dm.FindSize(900, conditions);
        EXPECT_EQ(found.value_or(-1), server.isValid() ? server.toInt() : -1) << sql.toStdString();
        answered += found.has_value();
    }
    EXPECT_GE(answered, 12);  // most cases find a record
}

TEST_F(TdmDedarTest, DepthQuery) {
    DepthCount d = dm.DepthUpTo(3, 500);  // a drawer of 450 mm
    EXPECT_EQ(d.recCount, 1);
    EXPECT_EQ(d.maxH, Fixed(450));
    EXPECT_EQ(dm.DepthUpTo(3, 400).recCount, 0);
    // The module's own depth query runs on the server without the refused ORDER BY.
    dm.iqH.ParamByName("TYPEELEMID").value = 3;
    dm.iqH.ParamByName("HRAZM").value = 500;
    dm.iqH.Open();
    EXPECT_EQ(dm.iqH.FieldByName("RECCOUNT").AsInteger(), 1);
    EXPECT_EQ(dm.iqH.FieldByName("HRAZM").AsFixed(), Fixed(450));
}

TEST_F(TdmDedarTest, ColoursAndTheirTypes) {
    EXPECT_EQ(dm.GetColorType("ALU"), 2);
    EXPECT_EQ(dm.GetColorType("gold"), 3);
    EXPECT_EQ(dm.GetColorType(QStringLiteral("нет")), 0);
    EXPECT_EQ(dm.GetColorType("B001"), -1);  // obsolete
    EXPECT_EQ(dm.GetColorType("NOSUCH"), -1);
    EXPECT_EQ(dm.GetColorType(""), -1);

    // A colour whose obsolete flag is NULL is current.
    db.exec("INSERT INTO COLORS (COLORNAME, TYPECOLOR, OLDCOLOR) VALUES ('BRONZE', 3, NULL)");
    dm.Refresh();
    EXPECT_EQ(dm.GetColorType("Bronze"), 3);
    dm.itColors.Refresh();
    EXPECT_TRUE(dm.itColors.Locate("COLORNAME", "BRONZE"));
}

// Rates for a working date: the latest rate of each currency on or before it, also when a
// currency has no rate on the newest date of all.
TEST_F(TdmDedarTest, RatesForAWorkingDate) {
    EXPECT_EQ(dm.KursVal(QStringLiteral("евро"), QDate(2024, 6, 1)), *Fixed::parse(u"41.25"));
    EXPECT_EQ(dm.KursVal(QStringLiteral("грн"), QDate(2024, 6, 1)), Fixed(1));
    EXPECT_EQ(dm.KursVal(QStringLiteral("евро"), QDate(2024, 1, 1)), *Fixed::parse(u"41.25"));
    EXPECT_EQ(dm.KursVal(QStringLiteral("евро"), QDate(2023, 12, 31)), std::nullopt);
    EXPECT_EQ(dm.KursVal(QStringLiteral("USD"), QDate(2024, 6, 1)), std::nullopt);

    db.exec("INSERT INTO KURSGRUP (DATEKURSGR) VALUES ('2024-03-01')");
    db.exec("INSERT INTO VALUTA (VALUTAID, DATEKURSGR, SOKRVAL, KURSVAL) VALUES (3, '2024-03-01', 'евро', 42.5)");
    EXPECT_EQ(dm.KursVal(QStringLiteral("евро"), QDate(2024, 6, 1)), *Fixed::parse(u"41.25"));  // remembered
    dm.Refresh();
    EXPECT_EQ(dm.KursVal(QStringLiteral("евро"), QDate(2024, 6, 1)), *Fixed::parse(u"42.5"));
    EXPECT_EQ(dm.KursVal(QStringLiteral("грн"), QDate(2024, 6, 1)), Fixed(1));  // not on 01.03
    EXPECT_EQ(dm.KursVal(QStringLiteral("евро"), QDate(2024, 2, 29)), *Fixed::parse(u"41.25"));
}

// Before a recalculation the module asks which of its tables changed in the database, on any
// connection, and reads those again; what did not change is kept in memory. A change that
// passes no trigger (switched off here) shows that nothing unchanged is read again.
TEST_F(TdmDedarTest, FollowingTheStoredCatalogueReadsAgainWhatAnotherWorkstationChanged) {
    const QDate workDate(2024, 6, 1);
    auto price = [&] { return dm.GetPrihCena(2, 201, "W980"); };
    auto euro = [&] { return dm.KursVal(QStringLiteral("евро"), workDate); };
    dm.FollowStored();
    EXPECT_EQ(price(), 12.0);
    EXPECT_EQ(euro(), *Fixed::parse(u"41.25"));
    EXPECT_EQ(dm.GetNameTypeElemFromID_Str(15), QStringLiteral("Блок питания"));

    auto other = db.connect();  // another workstation
    RunSql(*other, "UPDATE COLORELEM SET CENA = 15 WHERE RECID = 201 AND COLORNAME = 'W980'", Params(), "test");
    RunSql(*other, "INSERT INTO VALUTA (VALUTAID, DATEKURSGR, SOKRVAL, KURSVAL) VALUES (3, '2024-03-01', 'евро', 42.5)",
           Params(), "test");
    EXPECT_EQ(price(), 12.0) << "kept in memory until the next recalculation";
    dm.FollowStored();
    EXPECT_EQ(price(), 15.0);
    EXPECT_EQ(euro(), *Fixed::parse(u"42.5"));

    db.exec("ALTER TRIGGER TYPEELEM_CHANGED INACTIVE");
    db.exec("UPDATE TYPEELEM SET NAMETYPEELEM = 'Блок' WHERE TYPEELEMID = 15");
    dm.FollowStored();
    EXPECT_EQ(dm.GetNameTypeElemFromID_Str(15), QStringLiteral("Блок питания")) << "no mark moved: nothing read again";
    dm.Refresh();
    EXPECT_EQ(dm.GetNameTypeElemFromID_Str(15), QStringLiteral("Блок"));
    other->close();
}

TEST_F(TdmDedarTest, DocumentNumbers) {
    db.exec("DELETE FROM ZAKAZ");
    EXPECT_EQ(dm.MaxDocN().max, 0);
    EXPECT_EQ(dm.MaxDocN().count, 0);
    EXPECT_EQ(dm.MaxEskizN(1), std::nullopt);  // an order without sketches

    db.exec("INSERT INTO ZAKAZ (DOCDATE, DOCN, GROUPZAKID, ESKIZN, DOCNNEOF, DOCNOFIC) VALUES "
            "('2024-02-01', 7, 1, 1, 70, 700)");
    db.exec("INSERT INTO ZAKAZ (DOCDATE, DOCN, GROUPZAKID, ESKIZN, DOCNNEOF, DOCNOFIC) VALUES "
            "('2024-03-01', 12, 1, 2, 71, 701)");
    db.exec("INSERT INTO ZAKAZ (DOCDATE, DOCN, GROUPZAKID, ESKIZN) VALUES ('2025-01-10', 3, 2, 1)");
    MaxAndCount n = dm.MaxDocN();
    EXPECT_EQ(n.max, 12);
    EXPECT_EQ(n.count, 3);
    EXPECT_EQ(dm.MaxEskizN(1), 2);
    EXPECT_EQ(dm.MaxEskizN(2), 1);
    n = dm.MaxDocNNeof(Day(2024, 1, 1), Day(2024, 2, 28));
    EXPECT_EQ(n.max, 70);
    EXPECT_EQ(n.count, 1);
    n = dm.MaxDocNOfic(Day(2024, 1, 1), Day(2024, 12, 31));
    EXPECT_EQ(n.max, 701);
    EXPECT_EQ(n.count, 2);

    db.exec("INSERT INTO RASHOD (DOCDATE, DOCN, RASHID) VALUES ('2024-02-01', 7, 1)");
    db.exec("INSERT INTO RASHOD (DOCDATE, DOCN, RASHID) VALUES ('2024-03-01', 12, 1)");
    dm.DelRash(Day(2024, 2, 1), 7);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM RASHOD"), 1);
}

TEST_F(TdmDedarTest, ListsOfTheOrderWindows) {
    struct List {
        TSQLClientDataSet* ds;
        QStringList names;
    } lists[] = {
        {&dm.itWhoPrin, {QStringLiteral("Иваненко Мария")}},
        {&dm.itMeneg, {QStringLiteral("Бондаренко Олег"), QStringLiteral("Ткаченко Ирина")}},
        {&dm.itMontag, {QStringLiteral("Бригада Лысенко")}},
        {&dm.itTypeZak, {QStringLiteral("Гардеробная"), QStringLiteral("Шкаф распашной"), QStringLiteral("Шкаф-купе")}},
        {&dm.itNameVal, {QStringLiteral("Гривна"), QStringLiteral("Евро")}},
    };
    for (List& l : lists) {
        l.ds->Open();
        QStringList names;
        const QString field = l.ds == &dm.itTypeZak ? "TYPEZAKNAME" : l.ds == &dm.itNameVal ? "VALNAME" : "MENEGERNAME";
        for (l.ds->First(); !l.ds->Eof(); l.ds->Next()) names << l.ds->FieldByName(field).AsString();
        EXPECT_EQ(names, l.names) << l.ds->Name.toStdString();
    }
    for (TSQLClientDataSet* ds : {&dm.itSys, &dm.itSyst, &dm.itEdIzm, &dm.itTypeMat, &dm.itTypeDoor}) {
        ds->Open();
        EXPECT_GT(ds->RecordCount(), 1) << ds->Name.toStdString();
    }
}

// A new shop gets "maximum plus one" at once, and again just before it is written, so two
// workstations adding a shop at the same time both keep theirs.
TEST_F(TdmDedarTest, NewShopsAndOrderTypesFromTwoWorkstations) {
    db.exec("DELETE FROM TOCHK");
    auto second = db.connect();
    TdmDedar other(second.get(), second.get());
    for (TdmDedar* module : {&dm, &other}) module->itTochk.Open();
    dm.itTochk.Append();
    EXPECT_EQ(dm.itTochk.FieldByName("TOCHKID").AsInteger(), 1);  // max of nothing is 0
    other.itTochk.Append();
    EXPECT_EQ(other.itTochk.FieldByName("TOCHKID").AsInteger(), 1);
    dm.itTochk.FieldByName("TOCHKNAME").SetAsString(QStringLiteral("Салон А"));
    other.itTochk.FieldByName("TOCHKNAME").SetAsString(QStringLiteral("Салон Б"));
    dm.itTochk.Post();  // applied at once
    other.itTochk.Post();
    EXPECT_EQ(db.column("SELECT TOCHKNAME FROM TOCHK ORDER BY TOCHKID"),
              QVariantList({QStringLiteral("Салон А"), QStringLiteral("Салон Б")}));

    const int next = db.scalar("SELECT MAX(TYPEZAKID) + 1 FROM TYPEZAK").toInt();
    dm.itTypeZak.Open();
    dm.itTypeZak.Append();
    EXPECT_EQ(dm.itTypeZak.FieldByName("TYPEZAKID").AsInteger(), next);
    dm.itTypeZak.FieldByName("TYPEZAKNAME").SetAsString(QStringLiteral("Прихожая"));
    dm.itTypeZak.Post();
    EXPECT_EQ(db.scalar("SELECT TYPEZAKNAME FROM TYPEZAK WHERE TYPEZAKID = ?", {next}), QStringLiteral("Прихожая"));
    other.itTochk.Close();
}

TEST_F(TdmDedarTest, TheFirmRowIsWrittenAtOnce) {
    dm.itFirm.Edit();
    dm.itFirm.FieldByName("REGCODEFIRM").SetAsString("12345678");
    dm.itFirm.Post();
    EXPECT_EQ(db.scalar("SELECT REGCODEFIRM FROM FIRM"), "12345678");
}

// The program's one module: created on first use over the given connections, the current
// reference data from then on, and pointed at new connections by a later login.
TEST(DmDedar, CreatedOnFirstUseAndKeptForTheProgram) {
    StartFirmDedarSets(QString());
    SchemaDatabase first(QStringLiteral("dedar"), true);
    EXPECT_EQ(FindDmDedar(), nullptr);
    SetDedarConnections(&first.connection(), &first.connection());
    TdmDedar& module = dmDedar();
    EXPECT_EQ(&dmDedar(), &module);
    EXPECT_EQ(FindDmDedar(), &module);
    EXPECT_EQ(CurrentRefData(), &module);
    EXPECT_EQ(GetNameTypeElem(15)->Name, QStringLiteral("Блок питания"));  // the model's seam

    SchemaDatabase second(QStringLiteral("dedar"), true);
    second.exec("UPDATE TYPEELEM SET NAMETYPEELEM = 'Блок' WHERE TYPEELEMID = 15");
    SetDedarConnections(&second.connection(), &second.connection());
    EXPECT_EQ(module.GetNameTypeElemFromID_Str(15), QStringLiteral("Блок"));
    module.ReopenFirm();
    EXPECT_EQ(module.itFirm.RecordCount(), 1);
    for (DataSet* ds : {static_cast<DataSet*>(&module.itColors), static_cast<DataSet*>(&module.itRazm),
                        static_cast<DataSet*>(&module.itColorElem), static_cast<DataSet*>(&module.itFirm)})
        ds->Close();  // before the databases go; the module itself stays until the program ends
}

}  // namespace
