// A workstation of its own process, for the tests that run several against one server. It
// inserts rows into ITEMS (ID INTEGER key, NAME) under ids "maximum plus one", as users do:
//   dedar_test_workstation <database> <name prefix> <rows> one    one row per save
//   dedar_test_workstation <database> <name prefix> <rows> batch  ten rows per dataset apply
// The password comes in DEDAR_TEST_PASSWORD. Every error that would reach a user is printed on
// the error output; the exit code is 0 only when there was none.
#include "platform/data/NewId.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
constexpr int kBatch = 10;

void insertOneBySaves(SqlConnection& connection, const QString& prefix, int rows) {
    for (int i = 0; i < rows; ++i)
        InsertWithNewId(connection, "ITEMS", "ID", [&](qint64 id) {
            SqlQuery q(&connection);
            q.SetSQL("INSERT INTO ITEMS (ID, NAME) VALUES (:ID, :NAME)");
            q.ParamByName("ID").value = id;
            q.ParamByName("NAME").value = prefix + QString::number(i);
            q.ExecSQL();
        });
}

void insertByApplies(SqlConnection& connection, const QString& prefix, int rows) {
    TSQLClientDataSet items(&connection, "items");
    items.SetCommandText("SELECT ID, NAME FROM ITEMS WHERE ID < 0");
    items.TableName = "ITEMS";
    items.KeyFields = {"ID"};
    items.UpdatableFields = {"NAME"};
    items.NewIdField = "ID";
    items.Open();
    for (int i = 0; i < rows; ++i) {
        items.Append();
        items.FieldByName("ID").SetAsInteger(0);
        items.FieldByName("NAME").SetAsString(prefix + QString::number(i));
        items.Post();
        if ((i + 1) % kBatch == 0 || i + 1 == rows)
            if (items.ApplyUpdates(0) != 0) throw *items.LastApplyError();
    }
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: %s <database> <name prefix> <rows> one|batch\n", argv[0]);
        return 2;
    }
    ConnectionParams params;
    params.database = args[1];
    params.password = qEnvironmentVariable("DEDAR_TEST_PASSWORD");
    try {
        SqlConnection connection(params);
        connection.open();
        if (args[4] == "batch")
            insertByApplies(connection, args[2], args[3].toInt());
        else
            insertOneBySaves(connection, args[2], args[3].toInt());
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
