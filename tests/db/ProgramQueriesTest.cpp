// The statements that the program's data modules and windows run, as their texts stand,
// prepare and run on the demo database: the tables carry every column they name.
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// A table of named SQL texts with sample values is run from top to bottom against one demo
// database, and each text that the engine refuses is reported under its name. A statement passes
// when it runs without an exception, even if it finds no rows. Two lookups after the loop then
// check actual values, so that the demo data behind the sample ids is covered as well.
struct Statement {
    // Used only in the failure message, to tell which statement was refused.
    const char* name;
    // The full text with ? placeholders. It goes to the engine unchanged, so a column missing from
    // the schema makes it fail.
    const char* sql;
    // One value for each placeholder, in the order they stand in the text; an empty list for a
    // text without placeholders.
    QVariantList values;
};

// Qt turns the invalid QTime into midnight, so the result is the very start of the day, the form
// in which the sample dates are compared.
QDateTime Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime()); }

// All statements share one database and a few of them change it: iqDelRash deletes, iqGetMaxZakN
// takes a sketch number and spSetEvent runs a procedure. The order of the table therefore matters
// to any statement whose rows are to be checked. iqRashS, for one, asks for the same document
// whose consumption rows iqDelRash has removed before.
TEST(ProgramQueries, RunOnTheDemoMainAndCatalogueDatabase) {
    // The test inserts nothing itself; ids such as 201 and 1501 in the sample values refer to rows
    // that come with the demo data.
    SchemaDatabase db("dedar", true);
    // Values are chosen to pass through the conditions of each text. In iqZakaz and iqIzgDedar the
    // last value 'N' makes 'Y'=? false, so the date range alone decides; 'Y' would let every row
    // through. In iqGetRazm 600.0 is given twice because it is compared with both ends of a width
    // range, XRAZM and XRAZM2, and 2000.0 likewise for YRAZM and YRAZM2. When a text gains or
    // loses a placeholder, its value list has to change at the same position.
    const Statement statements[] = {
        // Reference-data module.
        // A NULL obsolete flag counts as current.
        {"itColors", "select * from COLORS where (OLDCOLOR is distinct from 'Y') order by COLORNAME", {}},
        {"itTypeElem", "select * from TYPEELEM order by NAMETYPEELEM", {}},
        {"itColorElem", "select * from COLORELEM where (RecID=?)", {201}},
        {"itFirm", "select KODF, NAMEF, LOGOF, REGCODEFIRM, FIRMSCRIPT from FIRM", {}},
        {"qrHeighMax", "select MAX(HRAZM) HeightRazm from RAZM where HRAZM<=?", {500}},
        {"iqPriceDate", "select MAX(PRICEDATE) MAXPRICEDATE, Count(*) RecCount from PRICE where PRICEDATE<=?", {Day(2024, 6, 1)}},
        {"iqPrisePos", "select COLORNAME, TYPEELEMID, EDIZM, TOLST, POWER, KOL, TYPEDOPOLN, CENA, PRICEDATE, PRICEPOSID "
                       "from PRICEPOS where (PRICEDATE=?) and (TYPEELEMID=?) order by TYPEELEMID, TOLST, POWER, TYPEDOPOLN, COLORNAME desc",
         {Day(2024, 1, 1), 2}},
        {"iqDoor", "select MIN(RAZMDOOR), Count(*) RecCount, CENA from DOOR where (PRICEDATE=?) and (SYSTID=?) and "
                   "(MATID=?) and (NAMETYPEID=?) and (RAZMDOOR>=?) group by CENA", {Day(2024, 1, 1), 1, 1, 1, 2000}},
        {"iqNeofN_Old", "select MAX(DOCNNEOF) DOCNNEOF, COUNT(*) RECCOUNT from ZAKAZ where (DOCDATE>=?) and (DOCDATE<=?)",
         {Day(2024, 1, 1), Day(2024, 12, 31)}},
        {"iqOfN_old", "select MAX(DOCNOFIC) DOCNOFIC, COUNT(*) RECCOUNT from ZAKAZ where (DOCDATE>=?) and (DOCDATE<=?)",
         {Day(2024, 1, 1), Day(2024, 12, 31)}},
        {"iqDocN", "select MAX(DOCN) DOCN, COUNT(*) RECCOUNT from ZAKAZ", {}},
        // Without the text's "order by TYPEELEMID", which Firebird refuses next to aggregates.
        {"iqH", "select MAX(HRAZM) HRAZM, COUNT(*) RECCOUNT from RAZM where (TYPEELEMID=?) and (HRAZM<=?)", {2, 500}},
        {"itNameVal", "select SOKRVAL, VALNAME from NAMEVAL", {}},
        {"itSys", "select SYSTID, SYSTNAME from SYST", {}},
        {"itTypeMat", "select MATID, NAMEMAT from MAT", {}},
        {"itTypeDoor", "select NAMETYPEID, TYPEDOOR from TYPEDOOR", {}},
        {"itTochk", "select TOCHKID, TOCHKNAME, ADRESS, TELEPHONES, FAXES, E_MAIL, OLDTOCHK, CONSTRUCTORS from TOCHK order by TOCHKNAME", {}},
        {"itTypeZak", "select TYPEZAKID, TYPEZAKNAME from TYPEZAK order by TYPEZAKNAME", {}},
        {"itMeneg", "select MENEGERID, TYPEOTDELID, MENEGERNAME from MENEGER where TYPEOTDELID=2 order by MENEGERNAME", {}},
        {"iqMaxEskizN", "select MAX(Z.ESKIZN) ESKIZN from ZAKAZ Z where (Z.GROUPZAKID=?)", {1}},
        {"iqDelRash", "delete from RASHOD where (DOCDATE=?) and (DOCN=?)", {Day(2024, 1, 1), 1}},
        {"iqGetNameTypeEl", "select TypeElemID, NameTypeElem, EdIzm from typeelem where (TypeElemID=?)", {15}},
        {"iqGetPrihCena", "select CE.Cena from ColorElem CE join Razm R on CE.RecID=R.RecID where (CE.ColorName=?) "
                          "and (R.TypeElemID=?) and (CE.RecID=?)", {"НЕТ", 15, 1501}},
        // The latest rate of this currency, not of the latest date of all currencies.
        {"iqKurs", "select first 1 V.DATEKURSGR, V.KURSVAL from VALUTA V where (V.SOKRVAL=?) and "
                   "(V.DATEKURSGR<=?) order by V.DATEKURSGR desc, V.VALUTAID", {"евро", Day(2024, 6, 1)}},
        {"iqGetRazm", "select * from Razm where TYPEELEMID = ? and XRAZM <= ? and XRAZM2 >= ? and YRAZM <= ? and "
                      "YRAZM2 >= ? and HRAZM = ? and POWER = ? and DOPTYPEELEM = ? and CODE = ? and RECID = ? "
                      "order by XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER, DOPTYPEELEM, CODE, RECID",
         {2, 600.0, 600.0, 2000.0, 2000.0, 18.0, 0.0, "", "ДСП 18", 201}},
        {"iqColorCheck", "select CE.ColorName, C.ColorNameRus, CE.RECID from COLORELEM CE left join Colors C on "
                         "CE.ColorName=C.ColorName where (CE.RecID=?)", {201}},
        // Script host.
        {"iqScriptEvent", "select EnventDedarID, TypeElemID, ScriptData from Scripts_Dedar "
                          "where (EnventDedarID=?) And(TypeElemID=?)", {2, 14}},
        {"iqScriptSys", "select SYSTID, SYSSCRIPT from SYST where (SYSTID=?)", {1}},
        {"iqScriptProg", "select Prog_ScriptID, Prog_ScriptSrc from Prog_Script where (Prog_ScriptID=?)", {1}},
        // Editor, journals, consumption.
        {"itZakaz", "SELECT * FROM ZAKAZ WHERE (DOCDATE=?) AND (DOCN=?) ORDER BY DOCDATE,DOCN", {Day(2024, 1, 1), 1}},
        {"itGZak", "select GZ.*, F.NameF, F.FIO, F.CityF, F.AdresF, F.StritF, F.KvartF, F.Telefons, F.SkidkaFirm, "
                   "F.Primech from GROUPZAKAZ GZ left join Firms F on GZ.KodF=F.KodF", {}},
        {"iqZakaz", "SELECT Z.DOCDATE, Z.DOCN, Z.SYSTID, GZ.NZAKAZ, GZ.NZAKNEOF, Z.ESKIZN, Z.USERNAME, Z.DATECREATE, "
                    "Z.TYPEMODEL FROM Zakaz Z LEFT JOIN GROUPZAKAZ GZ ON GZ.GROUPZAKID=Z.GROUPZAKID WHERE "
                    "((Z.DOCDATE>=?) AND(Z.DOCDATE<=?)) OR('Y'=?) ORDER BY Z.DOCN", {Day(2024, 1, 1), Day(2024, 12, 31), "N"}},
        {"iqRashS", "SELECT R.SYSTID, S.SYSTNAME, R.TYPEELEMID, TE.NAMETYPEELEM, R.RAZMER, R.EDIZM, R.TOLST, R.COLORNAME, "
                    "R.POWER, SUM(R.KOL) KOL, SUM(R.CENA) CENA FROM RASHOD R INNER JOIN TYPEELEM TE ON "
                    "R.TYPEELEMID=TE.TYPEELEMID LEFT JOIN SYST S ON R.SYSTID=S.SYSTID WHERE (R.DOCDATE=?) AND(R.DOCN=?) "
                    "GROUP BY R.SYSTID, S.SYSTNAME, R.TYPEELEMID, TE.NAMETYPEELEM, R.RAZMER, R.EDIZM, R.TOLST, "
                    "R.COLORNAME, R.POWER", {Day(2024, 1, 1), 1}},
        {"iqIzgDedar", "SELECT GZ.GROUPZAKID, GZ.NZAKAZ, GZ.DATAOPLAT, Z.ESKIZN FROM GROUPZAKAZ GZ LEFT OUTER JOIN ZAKAZ Z "
                       "ON (GZ.GROUPZAKID=Z.GROUPZAKID) WHERE ((GZ.DATAOPLAT>=?) AND(GZ.DATAOPLAT<=?)) OR('Y'=?)",
         {Day(2024, 1, 1), Day(2024, 12, 31), "N"}},
        {"rqTochk", "SELECT GZ.TOCHKID, T.TOCHKNAME FROM GROUPZAKAZ GZ LEFT JOIN TOCHK T ON GZ.TOCHKID=T.TOCHKID WHERE "
                    "(GZ.DATAOPLAT>=?) AND(GZ.DATAOPLAT<=?) AND(T.TOCHKNAME<>'') GROUP BY GZ.TOCHKID, T.TOCHKNAME",
         {Day(2024, 1, 1), Day(2024, 12, 31)}},
        {"iqMontagStat", "SELECT * FROM MONTAGSTAT(?, ?)", {Day(2024, 1, 1), Day(2024, 12, 31)}},
        {"iqGetMaxZakN", "select * from GETZAKAZN", {}},
        {"iqMessage_Err", "select * from Err_Nat where Message_Err = ?", {"violation of PRIMARY or UNIQUE KEY constraint"}},
        {"spSetEvent", "EXECUTE PROCEDURE SETEVENT(?)", {"ZAKAZ_CHANGED"}},
    };
    // Runs in table order, on the same connection object throughout.
    for (const Statement& s : statements) {
        // The try block is inside the loop so that one refused statement does not hide the results
        // of those after it.
        try {
            // The returned query is dropped: only the absence of an exception counts here, not the
            // rows.
            db.exec(s.sql, s.values);
        } catch (const std::exception& e) {
            // ADD_FAILURE marks the test as failed but does not leave it, so a single run lists
            // every refused statement with the error text of the engine.
            ADD_FAILURE() << s.name << ": " << e.what();
        }
    }
    // Rows that the demo data must give.
    EXPECT_DOUBLE_EQ(db.scalar("select CE.Cena from ColorElem CE join Razm R on CE.RecID=R.RecID "
                               "where (CE.ColorName=?) and (R.TypeElemID=?) and (CE.RecID=?)", {"НЕТ", 15, 1501})
                         .toDouble(), 6.0);
    // A width of 600 must lie between XRAZM and XRAZM2, ends included, for size record 201 of
    // element type 2. The same id is a sample value of itColorElem, iqGetRazm and iqColorCheck. If
    // the demo data numbered its sizes differently, those three would still run, but without
    // finding their rows, and this check is what would show it.
    EXPECT_EQ(db.scalar("select RECID from Razm where TYPEELEMID = ? and XRAZM <= ? and XRAZM2 >= ?", {2, 600.0, 600.0})
                  .toInt(), 201);
}

}  // namespace
