// The demo wardrobes recalculated on a fresh copy of the demo databases, with the firm
// settings of the demo firm's script: parts list, document lines, totals and messages as
// stored in golden/ beside this test.
//
// After an intended change of the calculation or of the demo data, rewrite them with
//   DEDAR_WRITE_GOLDEN=1 build/tests/model/db/tests_model_db --gtest_filter='RecalcGolden.*'
// and read the difference before committing it.
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "lib/AppConsts.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include "DemoFirm.h"
#include "RecalcDump.h"

#include <gtest/gtest.h>

namespace {

class RecalcGolden : public ::testing::TestWithParam<const char*> {
protected:
    ScopedRecordingDialogs dialogs;
    SchemaDatabase db{QStringLiteral("dedar"), true};
    TdmDedar dm{&db.connection(), &db.connection()};
    ScopedRefData current{&dm};
};

TEST_P(RecalcGolden, DemoWardrobe) {
    StartDemoFirmSets(dm.FirmScript());
    System_Sets().workDate = QDate(2024, 6, 1);
    TModelDedar_ListCollection model;  // after the firm settings: it takes their currencies
    const QString name = QString::fromUtf8(GetParam());
    ASSERT_TRUE(RecalcDemoSketch(model, name));
    ExpectGolden(Dump(model, *dialogs), QStringLiteral("tests/model/db/golden/%1.txt").arg(name));
}

INSTANTIATE_TEST_SUITE_P(Demo, RecalcGolden, ::testing::Values("wardrobe-2", "wardrobe-large"),
                         [](const auto& info) {
                             return QString::fromUtf8(info.param).replace(u'-', u'_').toStdString();
                         });

}  // namespace
