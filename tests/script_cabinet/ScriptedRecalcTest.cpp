// The demo wardrobes recalculated with the demo scripts active, on a fresh copy of the demo
// databases: the firm script fills the firm settings through the host, a sketch's door
// system runs its script as it is read, and the element scripts of the catalogue add the
// drawers, baskets, rails and their fittings on their events. Compared with golden/ beside
// this test; after an intended change rewrite it with
//   DEDAR_WRITE_GOLDEN=1 build/tests/script_cabinet/tests_script_cabinet --gtest_filter='*ScriptedRecalc*'
// and read the difference before committing it.
#include "lib/AppConsts.h"
#include "lib/ProgramFolder.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "script/host/DedarCompilers.h"
#include "script/host/ScriptCache.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"
#include "tests/model/db/RecalcDump.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

class ScriptedRecalc : public ::testing::TestWithParam<DemoRecalc> {
protected:
    static void SetUpTestSuite() {
        RegisterDedarScriptNames();
        InstallDedarScriptHost();
        db = new SchemaDatabase(QStringLiteral("dedar"), true);
    }
    static void TearDownTestSuite() {
        SetDedarConnections(nullptr, nullptr);
        delete db;
        db = nullptr;
    }

    ScriptedRecalc() {
        qputenv("DEDAR_HOME", home.path().toUtf8());  // the script cache file's folder
        ResetProgramFolder();
        ResetScriptCache();
        SetDedarConnections(&db->connection(), &db->connection());
        dmDedar().ReopenFirm();
        StartFirmDedarSets(dmDedar().FirmScript());  // as the login does
        System_Sets().workDate = QDate(2024, 6, 1);
    }
    ~ScriptedRecalc() override {
        qunsetenv("DEDAR_HOME");
        ResetProgramFolder();
    }

    static SchemaDatabase* db;
    QTemporaryDir home;
    ScopedRecordingDialogs dialogs;
};

SchemaDatabase* ScriptedRecalc::db = nullptr;

TEST_P(ScriptedRecalc, DemoWardrobe) {
    ASSERT_TRUE(Firm_Dedar_Sets().CachedScripts);  // the firm script ran
    TModelDedar_ListCollection model;
    const DemoRecalc& recalc = GetParam();
    // Another door system chosen runs that system's script.
    ASSERT_TRUE(RecalcDemoSketch(model, QString::fromUtf8(recalc.sketch), [&](TModelDedar_ListCollection& m) {
        if (recalc.doorSystem) m.SysParam()->SetSysID(recalc.doorSystem);
    }));
    ExpectGolden(Dump(model, *dialogs), QStringLiteral("tests/script_cabinet/golden/%1.txt").arg(recalc.golden()));

    // The scripts' parts are there, and priced.
    std::set<int> scripted;
    const TArrComplect_ListCollection* lines = model.ItemDedar()->Compl();
    for (int i = 0; i < lines->Count(); ++i) {
        const TComplect_CollectionItem* line = lines->GetItem(i);
        if (line->TypeComplect() < 119 && line->NSect() < 0) continue;  // the calculation's own
        scripted.insert(line->TypeComplect());
        EXPECT_GT(line->CenaReal(), 0.0) << line->TypeComplect();
    }
    EXPECT_FALSE(scripted.empty());
}

INSTANTIATE_TEST_SUITE_P(Demo, ScriptedRecalc, ::testing::ValuesIn(kDemoRecalcs),
                         [](const auto& info) { return info.param.testName(); });

}  // namespace
