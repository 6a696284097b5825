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

class RecalcGolden : public ::testing::TestWithParam<DemoRecalc> {
protected:
    ScopedRecordingDialogs dialogs;
    SchemaDatabase db{QStringLiteral("dedar"), true};
    TdmDedar dm{&db.connection(), &db.connection()};
    ScopedRefData current{&dm};
};

// The parameters door system 2's script sets (the demo's SYST row), for a model without
// scripts.
void UseDoorSystem2(TModelDedar_ListCollection& model) {
    TSysParam_ListCollection* sys = model.SysParam();
    sys->SetMaxHeightDoor(2750);
    sys->SetOtstDoor(2);
    sys->SetKolNignRolikDoor(2);
    sys->SetKolichVerhSchetDoor(2);
    sys->SetOtstHeight1(0);
    sys->SetOtstHeight2(0);
    sys->SetSysID(2);
}

TEST_P(RecalcGolden, DemoWardrobe) {
    StartDemoFirmSets(dm.FirmScript());
    System_Sets().workDate = QDate(2024, 6, 1);
    TModelDedar_ListCollection model;  // after the firm settings: it takes their currencies
    const DemoRecalc& recalc = GetParam();
    ASSERT_TRUE(RecalcDemoSketch(model, QString::fromUtf8(recalc.sketch), [&](TModelDedar_ListCollection& m) {
        if (recalc.doorSystem == 2) UseDoorSystem2(m);
    }));
    ExpectGolden(Dump(model, *dialogs), QStringLiteral("tests/model/db/golden/%1.txt").arg(recalc.golden()));
}

INSTANTIATE_TEST_SUITE_P(Demo, RecalcGolden, ::testing::ValuesIn(kDemoRecalcs),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
