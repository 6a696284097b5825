/*
 * Checks how a script is cut into statements and how it runs on a database. The SplitSqlScript
 * tests need no database: they compare the text of each statement and the line on which it starts.
 * The RunSqlScript tests send whole scripts through TestDatabase::runScript and then query the
 * result or inspect the DbError. The line numbers matter to both, because a failing statement is
 * reported by its line.
 */
#include "platform/data/SqlScript.h"

#include "platform/data/DbError.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Drops the line numbers so that a whole script can be compared with one list, which checks
// number, order and text together.
QStringList texts(const std::vector<SqlScriptStatement>& statements) {
    QStringList out;
    for (const auto& s : statements) out << s.text;
    return out;
}

TEST(SplitSqlScript, TerminatorsInsideCommentsAndQuotesDoNotSplit) {
    auto s = SplitSqlScript(
        "-- a comment; with a semicolon\n"
        "INSERT INTO T VALUES ('a;b', 'it''s');\n"
        "/* block; comment */ SELECT \"X;\" FROM T;\n"
        "  \n");
    // The blank last line must not count as a third statement.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].text, "INSERT INTO T VALUES ('a;b', 'it''s')");
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].text, "SELECT \"X;\" FROM T");  // leading comments are dropped
    EXPECT_EQ(s[1].line, 3);
}

TEST(SplitSqlScript, SetTermBlocksKeepProcedureBodiesWhole) {
    auto s = SplitSqlScript(
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE P AS BEGIN EXIT; END^\n"
        "SET TERM ; ^\n"
        "COMMIT;\n"
        "SELECT 1 FROM RDB$DATABASE");  // the last statement may lack its terminator
    // The SET TERM lines only change the terminator and are not returned, while COMMIT is returned
    // like any statement. The semicolons in the body do not split it, since ^ ends statements
    // there.
    EXPECT_EQ(texts(s), QStringList({"CREATE PROCEDURE P AS BEGIN EXIT; END", "COMMIT",
                                     "SELECT 1 FROM RDB$DATABASE"}));
    EXPECT_EQ(s[0].line, 2);
}

TEST(SplitSqlScript, UnterminatedTextIsAnError) {
    // The quote before abc is not closed, so the parenthesis and the semicolon belong to the
    // literal and the statement has no end.
    EXPECT_THROW(SplitSqlScript("INSERT INTO T VALUES ('abc);"), DbError);
    EXPECT_THROW(SplitSqlScript("/* open"), DbError);
}

TEST(RunSqlScript, CreatesTablesProceduresAndTriggersAndInsertsData) {
    TestDatabase db;
    db.runScript(
        "SET SQL DIALECT 3;\n"
        "CREATE TABLE ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40), CNT INTEGER);\n"
        "CREATE GENERATOR GEN_ITEMS;\n"
        "SET TERM ^ ;\n"
        "CREATE TRIGGER ITEMS_BI FOR ITEMS BEFORE INSERT AS\n"
        "BEGIN\n"
        "  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(GEN_ITEMS, 1); -- a comment; here\n"
        "  NEW.CNT = 0;\n"
        "END^\n"
        "CREATE PROCEDURE ITEM_COUNT RETURNS (N INTEGER) AS\n"
        "BEGIN\n"
        "  SELECT COUNT(*) FROM ITEMS INTO :N;\n"
        "  SUSPEND;\n"
        "END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO ITEMS (NAME) VALUES ('шкаф; купе');\n"
        "INSERT INTO ITEMS (NAME) VALUES ('полка');\n"
        "COMMIT WORK;\n");
    QSqlQuery q(db.connection().database());
    ASSERT_TRUE(q.exec("SELECT N FROM ITEM_COUNT"));
    ASSERT_TRUE(q.next());
    // The count comes from the stored procedure, so it also shows that its body arrived whole.
    EXPECT_EQ(q.value(0).toInt(), 2);
    // The inserts give no ID: the trigger takes it from the new generator, which yields 1 for the
    // first row. CNT is 0 rather than null for the same reason.
    ASSERT_TRUE(q.exec("SELECT NAME, CNT FROM ITEMS WHERE ID = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString("шкаф; купе"));
    EXPECT_EQ(q.value(1).toInt(), 0);
}

TEST(RunSqlScript, ReportsTheLineOfAFailingStatementAndRefusesCreateDatabase) {
    TestDatabase db;
    try {
        db.runScript("CREATE TABLE A (ID INTEGER);\n\nINSERT INTO NOPE VALUES (1);\n");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.where(), "script line 3");
        EXPECT_EQ(e.kind(), DbError::Kind::Syntax);
    }
    EXPECT_THROW(db.runScript("CREATE DATABASE '/tmp/x.fdb';"), DbError);
}

}  // namespace
