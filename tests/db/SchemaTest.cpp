// Every database of a set is created from its DDL files and holds the tables and
// procedures that the program's queries name.
#include "tests/fixtures/db/SchemaDatabase.h"

#include <gtest/gtest.h>

namespace {

// One parameter of the suite. The lists are a minimum: further tables or procedures in the
// database do not fail the test.
struct Expected {
    const char* database;
    QStringList tables;
    QStringList procedures;
};

const QStringList kMainTables = {
    "GROUPZAKAZ", "ZAKAZ", "FIRMS", "FIRM_TREE", "TYPEZAK", "TOCHK", "TYPEOTDEL", "MENEGER",
    "NAMEVAL", "KURSGRUP", "VALUTA", "RASHOD", "CALCZAK", "GROUPARH", "ARHRASH", "GROUPZAK",
    "ARHZAK", "ERR_NAT", "TYPEELEM", "SYST"};
const QStringList kMainProcedures = {"GETZAKAZN", "COPY_KURS", "ARHZAK_CREATE", "MONTAGSTAT",
                                     "SETEVENT", "GETPARENTS_FIRM_TREE", "GETCHILDS_FIRM_TREE"};
const QStringList kCatalogueTables = {
    "TYPEELEM", "TREETYPEELEM", "RAZM", "COLORELEM", "EACTIONS", "ACTELEM", "EVENTSHKAF",
    "SCRIPTS_DEDAR", "PROG_SCRIPT", "PROG_TREE", "COLORS", "TREECOLORS", "FIRM", "SYST",
    "EDIZM", "PRICE", "PRICEPOS", "DOOR", "MAT", "TYPEDOOR", "FIRMS"};
const QStringList kCatalogueProcedures = {
    "COPY_PRICE", "DEL_PRICE", "GETPARENTS_TREETYPEELEM", "GETCHILDS_TREETYPEELEM",
    "GETPARENTS_TREECOLORS", "GETCHILDS_TREECOLORS", "GETPARENTS_PROG_TREE",
    "GETCHILDS_PROG_TREE"};

// Must stay below the four lists: objects of one source file are initialized in the order of their
// definition, and the entries copy the lists. "dedar" joins the main and catalogue sets, so FIRMS,
// TYPEELEM and SYST, which are in both, are simply checked twice.
const Expected kExpected[] = {
    {"main", kMainTables, kMainProcedures},
    {"catalogue", kCatalogueTables, kCatalogueProcedures},
    {"dedar", kMainTables + kCatalogueTables, kMainProcedures + kCatalogueProcedures},
    {"reports",
     {"REPORTS", "TREE_REPORT", "DEFAULTREPORTS", "DEFTREE_REPORT", "MODULES", "MODULETREE",
      "ACTIONREP", "LANGS"},
     {"GETPARENTS_REPORTSTREE", "GETCHILDS_REPORTSTREE", "GETPARENTS_DEFREPORTSTREE",
      "GETCHILDS_DEFREPORTSTREE", "GETPARENTS_MODULETREE", "GETCHILDS_MODULETREE"}},
    {"settings", {"PROJECTS", "SECTIONS"}, {"DEL_INI_INFO"}},
    {"users",
     {"USERS", "USERSMETA", "NAMEROLES", "ROLE_TABLE", "NAMETABLES", "TREE_ROLES", "TREE_USERS",
      "SPROJECTS", "FLDSPROJ"},
     {"GETPARENTS_TREE_USERS", "GETCHILDS_TREE_USERS", "GETPARENTS_TREE_ROLES",
      "GETCHILDS_TREE_ROLES"}},
};

// Firebird may return the names in its system tables padded with blanks to the column width, and
// contains() below compares whole strings, so an untrimmed "ZAKAZ" would not be found.
QStringList Trimmed(const QVariantList& values) {
    QStringList out;
    for (const QVariant& v : values) out << v.toString().trimmed();
    return out;
}

class DatabaseSchema : public ::testing::TestWithParam<Expected> {};

TEST_P(DatabaseSchema, HoldsTheTablesAndProceduresThatTheProgramNames) {
    const Expected& e = GetParam();
    SchemaDatabase db(e.database);
    // The system flag may be NULL as well as 0 for user relations, hence the COALESCE.
    // RDB$RELATIONS lists views too, so a view with the expected name also passes.
    const QStringList tables = Trimmed(db.column(
        "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    const QStringList procedures = Trimmed(db.column("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES"));
    // EXPECT rather than ASSERT lets one run report every missing name.
    for (const QString& t : e.tables) EXPECT_TRUE(tables.contains(t)) << t.toStdString();
    for (const QString& p : e.procedures) EXPECT_TRUE(procedures.contains(p)) << p.toStdString();
    // This is the default character set, which text columns take when they declare none of their
    // own.
    EXPECT_EQ(db.scalar("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE").toString().trimmed(),
              "UTF8");
}

// The database name becomes the last part of the test name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Databases, DatabaseSchema, ::testing::ValuesIn(kExpected),
                         [](const auto& info) { return std::string(info.param.database); });

// Texts in Cyrillic, quotes and long memos survive a round trip through the UTF8 columns;
// the stored sketch blob keeps arbitrary bytes.
TEST(MainSchema, KeepsCyrillicTextsAndBinarySketches) {
    SchemaDatabase db("main");
    // The length is given because the third byte is zero: without it the array would end after two
    // bytes, and the test would not cover the rest.
    const QByteArray blob("\x78\xDA\x00\xFF\xC0\x01", 6);
    // The quotes need no escaping because the text is bound and not written into the SQL.
    db.exec("INSERT INTO ZAKAZ (DOCDATE, DOCN, COMPRESSION, MODELSHKAF, USERNAME) "
            "VALUES (?, ?, ?, ?, ?)",
            {QDateTime(QDate(2024, 5, 1), QTime()), 7, "ZLIB", blob, "Пользователь 'кавычки'"});
    QSqlQuery q = db.exec("SELECT MODELSHKAF, USERNAME FROM ZAKAZ WHERE DOCN = 7");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toByteArray(), blob);
    EXPECT_EQ(q.value(1).toString(), "Пользователь 'кавычки'");
}

// Columns that store the typed login name take a login name of its full length (128).
TEST(Schema, UserNameColumnsTakeAWholeLoginName) {
    const struct {
        const char* database;
        const char* table;
        QStringList columns;
    } cases[] = {{"main", "ZAKAZ", {"USERNAME"}}, {"reports", "REPORTS", {"CREATEUSERNAME", "UPDATEUSERNAME"}}};
    // Each case gets its own database, built from the DDL alone, as the lengths come from the
    // system tables and need no rows.
    for (const auto& c : cases) {
        SchemaDatabase db(c.database);
        // A column's type is stored in RDB$FIELDS under the name in RDB$FIELD_SOURCE, hence the
        // join. RDB$CHARACTER_LENGTH counts characters, while the byte length of a UTF8 column is
        // larger. A column that does not exist gives no row, thus 0, and fails against 128.
        for (const QString& column : c.columns)
            EXPECT_EQ(db.scalar("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?",
                                {c.table, column})
                          .toInt(),
                      128)
                << c.table << "." << column.toStdString();
    }
}

// The lookup names the additional type DOPTYPEELEM; it reads the same value as DOPTYPEEL.
TEST(CatalogueSchema, SizeLookupColumnsExist) {
    SchemaDatabase db("catalogue");
    // Only DOPTYPEEL is written here; the query below filters by DOPTYPEELEM, so it finds the row
    // only if that column follows the written one.
    db.exec("INSERT INTO RAZM (RECID, TYPEELEMID, DOPTYPEEL, XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM) "
            "VALUES (1, 5, 'Хром', 100, 600, 0, 2000, 18)");
    // The width 600 lies in 100 to 600 with the upper bound included, the height 1500 is below
    // 2000, and 18 matches exactly, so RECID 1 comes back. Without a match the result would be 0.
    EXPECT_EQ(db.scalar("SELECT RECID FROM RAZM WHERE TYPEELEMID = ? AND XRAZM <= ? AND XRAZM2 >= ? "
                        "AND YRAZM2 >= ? AND DOPTYPEELEM = ? AND HRAZM = ?",
                        {5, 600.0, 600.0, 1500.0, "Хром", 18.0})
                  .toInt(),
              1);
}

// DEL_INI_INFO removes one section of one program and user, and no other.
TEST(SettingsSchema, DelIniInfoRemovesOnlyTheNamedSection) {
    SchemaDatabase db("settings");
    // The two projects share the program and differ only in the user, so a delete that ignored the
    // user would show.
    db.exec("INSERT INTO PROJECTS (PROJID, PROGNAME, USERNAME) VALUES (1, 'dedar', 'admin')");
    db.exec("INSERT INTO PROJECTS (PROJID, PROGNAME, USERNAME) VALUES (2, 'dedar', 'clerk')");
    // Both projects get the same section ids and names, so a delete by id or name alone would also
    // hit the other project.
    for (int p : {1, 2}) {
        db.exec("INSERT INTO SECTIONS (SECTIONID, PROJID, SECTIONNAME, INIINFO) VALUES (1, ?, 'Grid', 'a=1')", {p});
        db.exec("INSERT INTO SECTIONS (SECTIONID, PROJID, SECTIONNAME, INIINFO) VALUES (2, ?, 'Place', 'b=2')", {p});
    }
    // The procedure takes the user first and then the program, the reverse of the column order in
    // the inserts above.
    db.exec("EXECUTE PROCEDURE DEL_INI_INFO(?, ?, ?)", {"admin", "dedar", "Grid"});
    // Of the four sections only "1:Grid" goes, which belongs to admin's project 1; clerk's Grid in
    // project 2 stays. The ORDER BY makes the comparison with a fixed list possible.
    EXPECT_EQ(db.column("SELECT PROJID || ':' || SECTIONNAME FROM SECTIONS ORDER BY PROJID, SECTIONID"),
              QVariantList({"1:Place", "2:Grid", "2:Place"}));
}

}  // namespace
