/*
 * Checks SqlConnection, SqlTransaction and DbError against real databases that TestDatabase makes
 * for the tests. Most tests first run a script that creates table T, then work on the connection
 * of the TestDatabase or on a second one built from its params(). The two helpers below go through
 * the connection's own database handle, so they take part in whatever transaction is open on it.
 * Failures are expected as DbError, whose kind, message and place are compared.
 */
#include "platform/data/SqlConnection.h"

#include "platform/data/DbError.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

int countRows(SqlConnection& c) {
    QSqlQuery q(c.database());
    q.exec("SELECT COUNT(*) FROM T");
    q.next();
    return q.value(0).toInt();
}

// A refused insert becomes a DbError marked "insert", the place that the constraint test reads
// back through where().
void insertRow(SqlConnection& c, int id) {
    QSqlQuery q(c.database());
    if (!q.exec(QString("INSERT INTO T (ID) VALUES (%1)").arg(id)))
        throw DbError::fromSql(q.lastError(), "insert");
}

TEST(SqlTransaction, RollsBackUnlessCommittedAndNestedScopesJoin) {
    TestDatabase db;
    db.runScript("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);");
    SqlConnection& c = db.connection();
    {
        SqlTransaction t(c);
        insertRow(c, 1);
    }
    // The scope above ended without commit(), so the destructor of the transaction took row 1
    // back.
    EXPECT_EQ(countRows(c), 0);
    {
        SqlTransaction outer(c);
        {
            SqlTransaction inner(c);
            insertRow(c, 2);
            inner.commit();  // joins: nothing is committed yet
        }
        // Only the outermost commit stores row 2, which is why the count below is 1.
        outer.commit();
    }
    EXPECT_EQ(countRows(c), 1);
    {
        SqlTransaction outer(c);
        { SqlTransaction inner(c); insertRow(c, 3); }  // left without commit
        // The inner scope ended without commit(), which spoils the whole transaction: the outer
        // commit must throw, not store row 3.
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(countRows(c), 1);
    // After the failed commit and the end of the scope no transaction may stay open on the
    // connection.
    EXPECT_FALSE(c.inTransaction());
}

TEST(DbError, KeepsTheServerCodeAndTellsConstraintViolations) {
    TestDatabase db;
    db.runScript("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY);");
    insertRow(db.connection(), 1);
    try {
        // Repeats key 1, so the primary key refuses it; reaching the next line would mean the
        // error was lost.
        insertRow(db.connection(), 1);
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConstraintViolation);
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_TRUE(e.message().contains("PRIMARY or UNIQUE KEY")) << e.what();
        EXPECT_EQ(e.where(), "insert");
    }
}

TEST(SqlConnection, MissingDatabaseIsAnErrorAndNamesMustBePlainIdentifiers) {
    TestDatabase::lockFolder();
    ConnectionParams params;
    params.database = QStringLiteral("/nonexistent/folder/x.fdb");
    SqlConnection missing(params);
    EXPECT_THROW(missing.open(), DbError);
    // The name ends at the null character, so the text after it is dropped and "ADMIN" remains.
    EXPECT_EQ(SqlConnection::serverName(QString("ADMIN") + QChar(0) + "junk", "user"), "ADMIN");
    // A semicolon or an equals sign is refused, since Qt separates connect options by semicolons
    // and the text could be read as a further option.
    EXPECT_THROW(SqlConnection::serverName("R;ISC_DPB_X=1", "role"), DbError);
    EXPECT_THROW(SqlConnection::serverName(QString(32, 'A'), "role"), DbError);
    EXPECT_THROW(SqlConnection::serverName("", "user"), DbError);
}

TEST(SqlConnection, OpensWithARoleAndUtf8Text) {
    TestDatabase db;
    db.runScript("CREATE ROLE CLERK; GRANT CLERK TO SYSDBA; CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, S VARCHAR(10));"
                 "INSERT INTO T VALUES (1, 'Ёлка€');");
    ConnectionParams p = db.params();
    p.role = "CLERK";
    SqlConnection c(p);
    c.open();
    QSqlQuery q(c.database());
    ASSERT_TRUE(q.exec("SELECT CURRENT_ROLE, S FROM T"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), QString("CLERK"));
    EXPECT_EQ(q.value(1).toString(), QString("Ёлка€"));
}

// The server attaches without a word when the role does not exist or is not granted: the
// connection is refused with a message that names the role.
TEST(SqlConnection, ARoleThatIsNotGrantedIsRefused) {
    TestDatabase db;
    // MANAGER exists but is not granted to CASHIER, and NOSUCH does not exist: both cases of the
    // loop must end the same way.
    db.runScript("CREATE ROLE MANAGER; CREATE ROLE CLERK; GRANT CLERK TO CASHIER;");
    for (const char* role : {"MANAGER", "NOSUCH"}) {
        ConnectionParams p = db.params();
        p.user = "CASHIER";  // the embedded engine takes any user name
        p.role = role;
        SqlConnection c(p);
        try {
            c.open();
            FAIL() << role << " accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::LoginRefused);
            EXPECT_TRUE(e.message().contains(role)) << e.what();
        }
        // A refused role must not leave the connection open behind the exception.
        EXPECT_FALSE(c.isOpen());
    }
    ConnectionParams granted = db.params();
    granted.user = "CASHIER";
    // The granted role is given in lower case and still has to match CLERK.
    granted.role = "clerk";
    SqlConnection c(granted);
    EXPECT_NO_THROW(c.open());
}

}  // namespace
