// "Справочник отчётов, загружаемых по умолчанию": a new default report, the pickers of its
// template, module, action and language ("Пусто" clearing each), copies, and designing a
// row's template into its template row.
#include "app/AdmModules.h"
#include "app/DefaultTreeReports.h"
#include "app/EditReports.h"
#include "app/Langs.h"
#include "app/SpravAction.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/grid/DBGridEh.h"
#include "platform/report/ReportDesigner.h"
#include "tests/app/ReportBooksFixture.h"
#include "tests/fixtures/GridTexts.h"
#include "tests/fixtures/Screenshots.h"

#include <QScrollBar>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Works the default reports window as a user would, through its data set and its pick methods, and
// checks the stored rows with separate queries. A pick opens a modal chooser and blocks, so the
// reply to it must be registered with WhenModal before the call. Picked names appear in the joined
// columns while the row is still being edited; the keys reach the table with Post. Open selects
// folder 1, which the row counts and the folder of new rows depend on.
class DefaultReports : public ReportBooksTest {
protected:
    TfmDefaultTree_Reports* Open() {
        auto* w = Settle(OpenDefaultTreeReports(&host->window));
        w->DBTreeAvtomat->GotoNode(1);
        return w;
    }
    // Presses "Пусто" in the next chooser of class W.
    template <class W>
    static void ChooseNothing() {
        // Registers the reply and returns; nothing is pressed until the next pick opens a window
        // of this class.
        WhenModal<W>([](W& w) { w.bbEmpty->click(); });
    }
};

TEST_F(DefaultReports, ANewReportIsCurrentInItsFolderAndShowsThePickedTemplateAtOnce) {
    TfmDefaultTree_Reports* w = Open();
    EXPECT_EQ(Shown(w->itDefReports, "DEFREPID"), "1 2");
    EXPECT_EQ(Shown(w->itDefReports, "MODULENAME"), "Проектирование шкафа Проектирование шкафа");
    w->itDefReports.Append();
    EXPECT_EQ(w->itDefReports.FieldByName("OLDREP").AsString(), "N");
    // Append takes the folder from the current tree node, the one Open went to.
    EXPECT_EQ(w->itDefReports.FieldByName("DEFTREEREPORTID").AsInteger(), 1);
    w->itDefReports.FieldByName("NAMEDEFREPORT").SetAsString("Эскиз для цеха");
    WhenModal<TfmEditReports>([](TfmEditReports& c) {
        // The template is looked up in the list of folder 2, so the chooser's tree has to move
        // there before Locate.
        c.DBTreeAvtomat->GotoNode(2);
        c.itReports.Locate("REPORTID", 2);
        c.acOk->trigger();
    });
    w->PickReport();
    // Checked before Post: the joined name must follow the pick, not a later reading of the row.
    EXPECT_EQ(w->itDefReports.FieldByName("REPORTNAME").AsString(), "Эскиз без цен");
    SaveScreenshot(*w->SubWindow(), "default-reports");
    WhenModal<TfmAdmModules>([](TfmAdmModules& c) {
        EXPECT_EQ(c.itModules.FieldByName("MODULEID").AsInteger(), 49);  // any module: the first
        c.acOk->trigger();
    });
    w->PickModule();
    w->itDefReports.Post();
    // The demo rows have keys 1 and 2, so the new one is 3, in folder 1, with template 2 and
    // module 49.
    EXPECT_EQ(Column("SELECT DEFREPID || ' ' || DEFTREEREPORTID || ' ' || REPORTID || ' ' || MODULEID || ' ' || OLDREP "
                     "FROM DEFAULTREPORTS WHERE NAMEDEFREPORT = 'Эскиз для цеха'"),
              "3 1 2 49 N");
    // The empty columns need a query of their own: in SQL a NULL joined with || makes the whole
    // string NULL.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM DEFAULTREPORTS WHERE DEFREPID = 3 AND LANGID IS NULL AND ACTIONID IS NULL"), "1");
}

// At its designed size the window shows the demo rows' names, files, templates, modules and
// actions whole, without scrolling sideways.
TEST_F(DefaultReports, TheDemoRowsShowWhole) {
    DBGridEh& grid = *Open()->deBrows;
    // An empty grid would have no cut texts and would pass the next check without proving
    // anything.
    ASSERT_GT(grid.model()->rowCount(), 0);
    EXPECT_EQ(CutTexts(grid, {"NAMEDEFREPORT", "DEFFILENAME", "REPORTNAME", "MODULENAME", "ACTIONNAME"}),
              QStringList{});
    // A scroll bar whose maximum is 0 has nowhere to go, so the columns fit the width.
    EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0);
}

TEST_F(DefaultReports, NothingChosenClearsTheModuleTheActionAndTheLanguage) {
    TfmDefaultTree_Reports* w = Open();
    ASSERT_TRUE(w->itDefReports.Locate("DEFREPID", 2));
    // One reply is registered for each pick, of the class that pick opens.
    ChooseNothing<TfmAdmModules>();
    w->PickModule();
    ChooseNothing<TfmSpravAction>();
    w->PickAction();
    ChooseNothing<TfmLangs>();
    w->PickLanguage();
    EXPECT_TRUE(w->itDefReports.FieldByName("MODULENAME").IsNull());
    EXPECT_TRUE(w->itDefReports.FieldByName("ACTIONNAME").IsNull());
    // Up to here the row is only edited; the query below shows that the keys were cleared with the
    // names.
    w->itDefReports.Post();
    EXPECT_EQ(Column("SELECT COUNT(*) FROM DEFAULTREPORTS WHERE DEFREPID = 2 AND MODULEID IS NULL AND ACTIONID IS NULL "
                     "AND LANGID IS NULL"),
              "1");

    WhenModal<TfmLangs>([](TfmLangs& c) {
        c.itLangs.Locate("LANGID", "Ua");
        c.acOk->trigger();
    });
    w->PickLanguage();
    // Accepts the row the chooser opens on, without moving.
    WhenModal<TfmSpravAction>([](TfmSpravAction& c) { c.acOk->trigger(); });
    w->PickAction();
    EXPECT_EQ(w->itDefReports.FieldByName("ACTIONNAME").AsString(), "Печать эскиза");
    w->itDefReports.Post();
    EXPECT_EQ(Column("SELECT LANGID || ' ' || ACTIONID FROM DEFAULTREPORTS WHERE DEFREPID = 2"), "Ua 1");
}

TEST_F(DefaultReports, ACopyKeepsABlankLanguageBlankAndWaitsForItsPost) {
    // Changed before the window opens, so the data set reads an empty string as the language,
    // which is not the same as NULL.
    Meta("UPDATE DEFAULTREPORTS SET LANGID = '', COMMENTDEFREPORT = 'для цеха' WHERE DEFREPID = 1");
    TfmDefaultTree_Reports* w = Open();
    ASSERT_TRUE(w->itDefReports.Locate("DEFREPID", 1));
    w->CopyDefReport();
    EXPECT_EQ(w->itDefReports.State(), DataSetState::Insert);
    // The copy exists only in the data set so far: the table still counts the two demo rows.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM DEFAULTREPORTS"), "2");
    EXPECT_EQ(w->itDefReports.FieldByName("REPORTNAME").AsString(), "Эскиз с комплектацией");
    w->itDefReports.Post();
    EXPECT_EQ(Column("SELECT DEFREPID || ' ' || DEFTREEREPORTID || ' ' || REPORTID || ' ' || MODULEID || ' ' || ACTIONID || ' ' "
                     "|| DEFFILENAME || ' ' || NAMEDEFREPORT || ' ' || OLDREP || ' ' || COMMENTDEFREPORT "
                     "FROM DEFAULTREPORTS WHERE DEFREPID = 3"),
              "3 1 1 49 1 Eskiz.frf Эскиз с комплектацией N для цеха");
    // The source holds '' and the copy NULL, so the blank language is stored as no language.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM DEFAULTREPORTS WHERE DEFREPID = 3 AND LANGID IS NULL"), "1");
}

TEST_F(DefaultReports, TheDesignedTemplateGoesIntoItsTemplateRowMadeWhenMissing) {
    // The designed template is also written to this folder, which therefore has to exist first.
    ASSERT_TRUE(QDir(Demo().folder()).mkpath("Tmp"));
    TfmDefaultTree_Reports* w = Open();
    ASSERT_TRUE(w->itDefReports.Locate("DEFREPID", 1));
    // No reply is registered, because without the right the call ends with an error and the
    // designer does not open.
    w->EditTemplate();
    EXPECT_EQ(dialogs->errors, QStringList{"У Вас нет прав на изменение шаблонов отчётов!"});

    User_Sets().security.canChangeReportTemplates = true;
    const QString text = "<report format=\"dedar-report\" version=\"1\"><body><p>По умолчанию</p></body></report>";
    WhenModal<ReportDesigner>([text](ReportDesigner& d) {
        d.Source()->setPlainText(text);
        d.accept();
    });
    w->EditTemplate();
    EXPECT_EQ(Column("SELECT REPORTDATA FROM REPORTS WHERE REPORTID = 1"), text);
    // Saving the template must not leave the default report's row in edit.
    EXPECT_EQ(w->itDefReports.State(), DataSetState::Browse);
    EXPECT_TRUE(QFile::exists(Demo().file("Tmp/Eskiz.frf")));  // the copy under the row's file name

    // A default report without a template row: one is made and linked.
    w->itDefReports.Append();
    w->itDefReports.FieldByName("NAMEDEFREPORT").SetAsString("Без шаблона");
    w->itDefReports.FieldByName("DEFFILENAME").SetAsString("Own.frf");
    // Posted first, so that the row is in the table when its new template is linked to it.
    w->itDefReports.Post();
    WhenModal<ReportDesigner>([text](ReportDesigner& d) {
        d.Source()->setPlainText(text);
        d.accept();
    });
    w->EditTemplate();
    // The join finds a row only if the link was stored. The template takes the next key, 3, and
    // the name of the default report.
    EXPECT_EQ(Column("SELECT R.REPORTID || ' ' || R.REPORTNAME FROM DEFAULTREPORTS D JOIN REPORTS R ON R.REPORTID = D.REPORTID "
                     "WHERE D.NAMEDEFREPORT = 'Без шаблона'"),
              "3 Без шаблона");
}

TEST_F(DefaultReports, SortsAndFiltersByTheJoinedColumns) {
    TfmDefaultTree_Reports* w = Open();
    w->deBrows->SetSortMarker(3, smDownEh, 1);  // "Название отчёта", of the templates
    w->OrderSQLDataSet->ApplyOrder();
    EXPECT_EQ(Shown(w->itDefReports, "DEFREPID"), "2 1");
    // The first marker is cleared before the second is set, so the next order depends on one
    // column alone.
    w->deBrows->SetSortMarker(3, smNoneEh, 0);
    w->deBrows->SetSortMarker(5, smDownEh, 1);  // "ID отчёта": REPORTID stands in two tables
    w->OrderSQLDataSet->ApplyOrder();
    EXPECT_EQ(Shown(w->itDefReports, "DEFREPID"), "1 2");
    // A column name the database could not resolve would be reported as an error, so the empty
    // list matters as much as the order.
    EXPECT_TRUE(dialogs->errors.isEmpty());
}

}  // namespace
