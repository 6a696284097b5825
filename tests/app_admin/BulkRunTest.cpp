// A run over many users or rows: every failure is counted and kept in the form a message shows;
// a lost connection, which fails the steps after it alike, is kept once in the program's own
// text, without the error's class.
#include "app/PrivilegeRows.h"

#include "platform/base/Abort.h"
#include "platform/data/DbError.h"

#include <gtest/gtest.h>

namespace {

TEST(BulkRun, KeepsEachFailureAndALostConnectionOnce) {
    const DbError lost = DbError::lost(DbError::Kind::ConnectionLost, "Error reading data from the connection.", "iqRoleTable");
    TBulkRun run;
    run.Step([] {});
    run.Step([&] { throw lost; });
    run.Step([&] { throw lost; });
    run.Step([] { throw DbError(DbError::Kind::Other, -607, "unsuccessful metadata update", "GRANT"); });
    run.Step([] { Abort(); });
    EXPECT_EQ(run.Done(), 5);
    EXPECT_EQ(run.Failed(), 4);
    EXPECT_EQ(run.Failures(), QStringList({lost.message(), "EDatabaseError: unsuccessful metadata update.",
                                           "EAbort: операция прервана."}));
    EXPECT_TRUE(run.Report().startsWith("Не выполнено шагов: 4 из 5.\r")) << run.Report().toStdString();
    EXPECT_FALSE(run.Report().contains("iqRoleTable"));
}

}  // namespace
