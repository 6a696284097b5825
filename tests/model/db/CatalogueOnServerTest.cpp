// The catalogue read from a Firebird server the test starts, after the server went away and
// came back (every attachment lost): each lookup that reads the catalogue or the rates fails
// with the program's own lost-connection text alone, without the error's class or a dataset's
// name, and the next lookup attaches afresh and reads.
#include "model/db/TdmDedar.h"

#include "model/FirmDedarSets.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlScript.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/FirebirdServer.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

void ExpectLostText(const QString& text) {
    EXPECT_TRUE(text.startsWith(ConnectionLostMessage())) << text.toStdString();
    for (const char* internal : {"EDatabaseError", "iqKurs", "catalogue", "TYPEELEM", "RAZM"})
        EXPECT_FALSE(text.contains(QLatin1String(internal))) << text.toStdString();
}

TEST(CatalogueOnServer, ALookupAfterTheServerRestartedSaysTheConnectionWasLostAndTheNextOneReads) {
    if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    FirebirdServer server;
    const ConnectionParams params = server.createDatabase("dedar.fdb");
    SqlConnection connection(params);
    connection.open();
    for (const QString& file : DdlFiles("dedar")) RunSqlScriptFile(connection, SourceFile("db/" + file));
    StartFirmDedarSets(QString()).NonColor = QStringLiteral("НЕТ");
    ScopedRecordingDialogs dialogs;
    TdmDedar dm(&connection, &connection);

    // A catalogue table (the tables share one reader) and a rate; a server restart each.
    const struct {
        const char* what;
        std::function<void()> lookUp;
    } lookups[] = {
        {"element types", [&] { dm.GetNameTypeElem(2); }},
        {"rates", [&] { dm.KursVal("USD", QDate(2026, 12, 1)); }},
    };
    for (const auto& lookup : lookups) {
        SCOPED_TRACE(lookup.what);
        dm.Refresh();
        server.stop();
        server.start();
        try {
            lookup.lookUp();
            ADD_FAILURE() << "no error after the server restarted";
        } catch (const RefDataError& e) {
            ExpectLostText(e.text());
            ExpectLostText(QString::fromUtf8(e.what()));
        }
        dialogs->errors.clear();
        EXPECT_NO_THROW(lookup.lookUp());
    }

    // The price reports its failure itself, with where it happened after the text.
    dialogs->errors.clear();
    dm.Refresh();
    server.stop();
    server.start();
    EXPECT_EQ(dm.GetPrihCena(2, 201, "W980"), 0);
    ASSERT_EQ(dialogs->errors.size(), 1);
    ExpectLostText(dialogs->errors[0]);
    EXPECT_TRUE(dialogs->errors[0].endsWith(" (При выборке цены)")) << dialogs->errors[0].toStdString();
    connection.close();
}

}  // namespace
