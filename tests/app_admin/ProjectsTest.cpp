// "Проекты": projects and the files of each.
#include "app/SProjects.h"
#include "tests/app_admin/AdminFixture.h"

#include <QApplication>

namespace {

// The window asks for a file through the replaceable function AskFile(), so a test can answer in
// code without a dialog appearing.
class ProjectsTest : public AdminTest {
protected:
    // AskFile() hands out a reference that outlives the fixture, so a replacement left in place
    // would answer for later tests too.
    ~ProjectsTest() override { TfmSProjects::AskFile() = saved_; }
    TfmSProjects* Open() {
        auto* w = TMDIChildBase::Create<TfmSProjects>(&host->window);
        QApplication::processEvents();
        return w;
    }
    // Initialised while the fixture is constructed, hence before a test body can replace the
    // function.
    TAskFileName saved_ = TfmSProjects::AskFile();
};

// A new file row belongs to the project selected then, and each project shows its own files;
// a cancelled dialog changes nothing, a chosen file is stored.
TEST_P(ProjectsTest, FilesBelongToTheSelectedProject) {
    auto* w = Open();
    w->iqSProjects.Append();
    w->iqSProjects.FieldByName("SPROJECTNAME").SetAsString("Склад");
    w->iqSProjects.Post();
    EXPECT_EQ(Column("users.fdb", "SELECT SPROJECTID FROM SPROJECTS WHERE SPROJECTNAME = 'Склад'"), "9");
    // SPROJECTID is not set here: the row has to take 9 from the project just posted.
    w->iqFldSProj.Append();
    w->iqFldSProj.FieldByName("FLDPROJNAME").SetAsString("/data/sklad.fdb");
    w->iqFldSProj.Post();
    // Moving to project 8 must refill the file list, so the row of project 9 disappears from it.
    ASSERT_TRUE(w->iqSProjects.Locate("SPROJECTID", 8));
    EXPECT_EQ(w->iqFldSProj.RecordCount(), 0);
    w->iqFldSProj.Append();
    w->iqFldSProj.FieldByName("FLDPROJNAME").SetAsString("/data/dedar.fdb");
    w->iqFldSProj.Post();
    EXPECT_EQ(Column("users.fdb", "SELECT SPROJECTID || ':' || FLDPROJNAME FROM FLDSPROJ ORDER BY FLDPROJID"),
              "9:/data/sklad.fdb 8:/data/dedar.fdb");

    QString offered;
    // An empty result stands for a cancelled dialog; the third argument is the name already in the
    // field.
    TfmSProjects::AskFile() = [&](bool, const QString&, const QString& name) {
        offered = name;
        return QString();
    };
    w->ChoosePath(w->iqFldSProj, "FLDPROJNAME");
    EXPECT_EQ(offered, "/data/dedar.fdb");
    // Cancelling must not leave the row in edit.
    EXPECT_EQ(w->iqFldSProj.State(), DataSetState::Browse);
    TfmSProjects::AskFile() = [](bool, const QString&, const QString&) { return QStringLiteral("/data/etalon.fdb"); };
    // Project 8 is still selected, and the query below finds the path only if ChoosePath also
    // posts the row.
    w->ChoosePath(w->iqSProjects, "SPROJECTDEFNAME");
    EXPECT_EQ(Column("users.fdb", "SELECT SPROJECTDEFNAME FROM SPROJECTS WHERE SPROJECTID = 8"), "/data/etalon.fdb");
    SaveScreenshot(host->window, QStringLiteral("admin-projects"));
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, ProjectsTest, ::testing::Values(AdminMode::Embedded), AdminModeName);

}  // namespace
