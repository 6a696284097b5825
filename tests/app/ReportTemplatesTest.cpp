// "Справочник отчётов": the templates by folder, all of them and a folder's whole branch; new
// rows with their audit columns; copies; the fast mode's window that lives on between opens;
// designing, loading and saving templates; and the window as the chooser of a template.
#include "app/EditReports.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "tests/app/ReportBooksFixture.h"
#include "tests/fixtures/Screenshots.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeWidget>

namespace {

// Follows report templates through their window: which rows a folder, its branch or the full list
// shows, what new and copied rows receive, and how template bytes move between the database, the
// designer and files. Tests prepare rows with Meta, act on the window from Open, and compare
// either its dataset or a separate SELECT made by Column. A one-paragraph document with a distinct
// body text shows which template arrived where. Handlers for modal windows are installed before
// the call that opens the window.
QByteArray templateText(const QString& body) {
    return QStringLiteral("<report format=\"dedar-report\" version=\"1\"><body><p>%1</p></body></report>").arg(body).toUtf8();
}

class ReportTemplates : public ReportBooksTest {
protected:
    // Goes through OpenEditReports instead of creating the window, so the session's mode decides
    // whether a new window or the kept one comes back. The test of the two modes depends on this.
    TfmEditReports* Open() { return Settle(OpenEditReports(&host->window)); }
    // Joins the keys of the rows shown into one string such as "1 2 4", so a single comparison
    // checks both which rows there are and their order.
    static QString Ids(TfmEditReports& w) { return Shown(w.itReports, QStringLiteral("REPORTID")); }
    // The designer that opens next gets `text` and OK; whether one opened.
    static std::shared_ptr<bool> DesignerTakes(const QByteArray& text) {
        // The flag is shared because the handler runs after this function has returned, inside the
        // caller's modal loop; a captured reference to a local would dangle. If no designer opens,
        // it stays false.
        auto opened = std::make_shared<bool>(false);
        WhenModal<ReportDesigner>(
            [opened, text](ReportDesigner& d) {
                *opened = true;
                d.Source()->setPlainText(QString::fromUtf8(text));
                d.accept();
            },
            false);
        return opened;
    }
};

TEST_F(ReportTemplates, AFolderAllTemplatesAndAFolderWithItsBranch) {
    // Folder 3 stands beside folder 1, and template 4 lies directly in folder 1, while templates 1
    // and 2 are in its child folder 2. That makes the three views differ: "4" for the folder
    // alone, "1 2 3 4" for all, "1 2 4" for the branch.
    Meta("INSERT INTO TREE_REPORT (TREEREPORTID, PREVTREEREPORT, NAMETREEREPORT) VALUES (3, 0, 'Прочее')");
    Meta("INSERT INTO REPORTS (REPORTID, REPORTNAME, TREEREPORTID) VALUES (3, 'В прочем', 3)");
    Meta("INSERT INTO REPORTS (REPORTID, REPORTNAME, TREEREPORTID) VALUES (4, 'В корне отчётов', 1)");
    TfmEditReports* w = Open();
    EXPECT_EQ(w->windowTitle(), "Справочник отчётов");
    w->DBTreeAvtomat->GotoNode(1);
    EXPECT_EQ(Ids(*w), "4");
    EXPECT_EQ(w->lbCount->text(), "Количество отчётов: 1");

    w->cbTree->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand after the box is changed.
    w->cbTreeClick();
    EXPECT_EQ(Ids(*w), "1 2 3 4");
    EXPECT_TRUE(w->paTree->isHidden());

    w->cbTree->setChecked(true);
    w->cbTreeClick();
    w->DBTreeAvtomat->GotoNode(1);
    w->DBTreeAvtomat->DoViewAllElems();
    EXPECT_EQ(Ids(*w), "1 2 4");  // folder 1 and its child 2, not 3
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    SaveScreenshot(*w->SubWindow(), "report-templates");
    // The branch comes from the tree's procedure inside the statement, never as typed keys.
    EXPECT_TRUE(w->itReports.CommandText().contains("in (select DID from GETCHILDS_REPORTSTREE(:TREEREPORTID))"));
    EXPECT_FALSE(w->itReports.CommandText().contains("in (1"));
}

TEST_F(ReportTemplates, ANewTemplateIsNumberedInItsFolderAndCarriesWhoMadeAndChangedIt) {
    TfmEditReports* w = Open();
    w->DBTreeAvtomat->GotoNode(2);
    w->itReports.Append();
    // The folder is filled in at Append, before anything is posted; the SELECT after the post
    // shows the number 3, next after templates 1 and 2.
    EXPECT_EQ(w->itReports.FieldByName("TREEREPORTID").AsInteger(), 2);
    w->itReports.FieldByName("REPORTNAME").SetAsString("Новый");
    w->itReports.Post();
    EXPECT_EQ(Column("SELECT REPORTID || ' ' || TREEREPORTID || ' ' || CREATEUSERNAME || ' ' || UPDATEUSERNAME "
                     "FROM REPORTS WHERE REPORTNAME = 'Новый'"),
              "3 2 admin admin");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM REPORTS WHERE REPORTID = 3 AND CREATEDATE IS NOT NULL AND UPDATEDATE IS NOT NULL"), "1");

    // The user changes while the window stays open. The edit must record the new name as the one
    // who updated the row and leave the creator, admin, as it was.
    UserProg.UserName = QStringLiteral("clerk");
    w->itReports.Locate("REPORTID", 1);
    w->itReports.Edit();
    w->itReports.FieldByName("COMMENT").SetAsString("поправлен");
    w->itReports.Post();
    EXPECT_EQ(Column("SELECT CREATEUSERNAME || ' ' || UPDATEUSERNAME FROM REPORTS WHERE REPORTID = 1"), "admin clerk");

    // A template created while no folder is selected has folder -1.
    w->cbTree->setChecked(false);
    w->cbTreeClick();
    // Clears the selection explicitly, since the test needs a tree with no current folder and not
    // just a hidden one.
    w->tvTreeFirm->setCurrentItem(nullptr);
    w->itReports.Append();
    EXPECT_EQ(w->itReports.FieldByName("TREEREPORTID").AsInteger(), -1);
    // Drops the pending row, so no template with folder -1 is stored.
    w->itReports.Cancel();
}

TEST_F(ReportTemplates, ACopyGetsTheNextIdWithTheSameData) {
    // COMMENT needs a value for the comparison below: in SQL, NULL = NULL is not true, so two
    // empty comments would make the count 0 even for a perfect copy.
    Meta("UPDATE REPORTS SET REPORTDATA = ?, COMMENT = 'с ценами' WHERE REPORTID = 1", {templateText("Копия")});
    TfmEditReports* w = Open();
    w->DBTreeAvtomat->GotoNode(2);
    ASSERT_TRUE(w->itReports.Locate("REPORTID", 1));
    // The size is in bytes of UTF-8, not characters: the five letters of "Копия" alone take ten.
    EXPECT_EQ(w->lbSize->text(), QStringLiteral("Размер отчёта: %1 байт").arg(templateText("Копия").size()));
    w->CopyReport();
    EXPECT_EQ(w->itReports.FieldByName("REPORTID").AsInteger(), 3);  // the copy is the current row
    // Joins the original with row 3 and counts 1 only if name, folder and comment all agree. The
    // template data is compared on its own below.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM REPORTS A JOIN REPORTS B ON B.REPORTID = 3 WHERE A.REPORTID = 1 AND "
                     "A.REPORTNAME = B.REPORTNAME AND A.TREEREPORTID = B.TREEREPORTID AND A.COMMENT = B.COMMENT"),
              "1");
    EXPECT_EQ(Column("SELECT REPORTDATA FROM REPORTS WHERE REPORTID = 3"), QString::fromUtf8(templateText("Копия")));
}

TEST_F(ReportTemplates, TheFullModeMakesAWindowAtEveryOpenTheFastModeKeepsOne) {
    TfmEditReports* first = Open();
    TfmEditReports* second = Open();
    EXPECT_NE(first, second);
    EXPECT_EQ(host->area->subWindowList().size(), 2);
    host->area->closeAllSubWindows();
    // Runs the deferred deletes of both full-mode windows before the mode changes, so the fast
    // mode starts with none of them left.
    MdiHost::FlushDeletes();

    User_Sets().mode = kFastMode;
    // A QPointer turns null when its window is deleted, so the check after closing can test
    // survival without touching freed memory.
    QPointer<TfmEditReports> w = Open();
    w->DBTreeAvtomat->GotoNode(2);
    w->SubWindow()->setGeometry(30, 40, 640, 300);
    // Read back instead of reusing the numbers above, because a widget's minimum size may enlarge
    // the geometry asked for.
    const QRect place = w->SubWindow()->geometry();
    w->SubWindow()->close();
    MdiHost::FlushDeletes();
    ASSERT_TRUE(w);  // kept, out of sight
    EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(host->area->subWindowList().isEmpty());

    // Added while the window is hidden: the top level held only folder 1, so a count of 2 after
    // reopening proves that the tree was reloaded and not just shown again.
    Meta("INSERT INTO TREE_REPORT (TREEREPORTID, PREVTREEREPORT, NAMETREEREPORT) VALUES (3, 0, 'Прочее')");
    EXPECT_EQ(Open(), w.data());
    ASSERT_NE(w->SubWindow(), nullptr);
    EXPECT_EQ(w->SubWindow()->geometry(), place);
    EXPECT_EQ(w->tvTreeFirm->topLevelItemCount(), 2);  // the tree read again
    EXPECT_EQ(w->DBTreeAvtomat->GetSelectedID(), 2);   // on the folder it showed
    EXPECT_EQ(Ids(*w), "1 2");
}

TEST_F(ReportTemplates, ATemplateDesignedHereIsTheOneThePrintingShows) {
    ASSERT_TRUE(QDir(Demo().folder()).mkpath("Tmp"));
    TfmEditReports* w = Open();
    w->DBTreeAvtomat->GotoNode(2);
    ASSERT_TRUE(w->itReports.Locate("REPORTID", 1));
    // First attempt, without the right: the user gets an error and no designer. Had one opened,
    // the handler would have set the flag.
    auto opened = DesignerTakes(templateText("Без права"));
    w->EditTemplate();
    // Gives a designer that might still be on its way the chance to appear before its absence is
    // checked.
    QApplication::processEvents();
    EXPECT_FALSE(*opened);
    EXPECT_EQ(dialogs->errors, QStringList{"У Вас нет прав на изменение шаблонов отчётов!"});

    User_Sets().security.canChangeReportTemplates = true;
    opened = DesignerTakes(templateText("Из справочника"));
    w->EditTemplate();
    EXPECT_TRUE(*opened);
    // The SELECT sees only stored data, so it must still differ here: OK in the designer has
    // changed the dataset's current row and nothing in the database.
    EXPECT_NE(Column("SELECT REPORTDATA FROM REPORTS WHERE REPORTID = 1"), QString::fromUtf8(templateText("Из справочника")));
    w->itReports.Post();  // written with the row's post
    EXPECT_EQ(Column("SELECT REPORTDATA FROM REPORTS WHERE REPORTID = 1"), QString::fromUtf8(templateText("Из справочника")));

    QPointer<ReportPreview> shown;
    // The hook catches the preview instead of showing it. It holds a reference to a local
    // variable, so the usual host has to be put back before the test ends, which is done right
    // after printing.
    SetReportWindowHost([&](QWidget* preview) { shown = qobject_cast<ReportPreview*>(preview); });
    Report report;
    meta->ShowDefaultReport(report, 1, false, QString());  // the editor's print of default report 1
    SetReportWindowHost(ShowAsChildWindow);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Prepared().Body().toPlainText(), "Из справочника");
    // The hook only noted the pointer and gave the preview no parent, so the test deletes it.
    delete shown.data();
}

TEST_F(ReportTemplates, LoadsATemplateFileIntoTheDesignerAndSavesOneToAFile) {
    User_Sets().security.canChangeReportTemplates = true;
    ASSERT_TRUE(QDir(Demo().folder()).mkpath("Report"));
    const QString path = Demo().file("Report/Свой.frf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(templateText("Из файла"));
    // Closing flushes the buffered text to disk before the window reads the file.
    file.close();

    TfmEditReports* w = Open();
    w->DBTreeAvtomat->GotoNode(2);
    ASSERT_TRUE(w->itReports.Locate("REPORTID", 2));
    QStringList offered;
    w->AskFile = [&](bool, const QString&, const QString& name) {
        offered << name;
        return path;
    };
    // Sets no text of its own: the designer must already hold the file's contents, and accepting
    // passes them to row 2.
    WhenModal<ReportDesigner>([](ReportDesigner& d) {
        EXPECT_EQ(d.Source()->toPlainText(), QString::fromUtf8(templateText("Из файла")));
        d.accept();
    });
    w->LoadTemplate();
    w->itReports.Post();
    EXPECT_EQ(Column("SELECT REPORTDATA FROM REPORTS WHERE REPORTID = 2"), QString::fromUtf8(templateText("Из файла")));

    ASSERT_TRUE(w->itReports.Locate("REPORTID", 1));
    // Changes the row behind the dataset's back, so the Refresh that follows is needed; without it
    // SaveTemplate would work from the data read earlier.
    Meta("UPDATE REPORTS SET REPORTDATA = ? WHERE REPORTID = 1", {templateText("Первый")});
    w->itReports.Refresh();
    const QString saved = Demo().file("Report/Первый.frf");
    w->AskFile = [&](bool save, const QString&, const QString& name) {
        EXPECT_TRUE(save);
        offered << name;
        return saved;
    };
    w->SaveTemplate();
    QFile out(saved);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), templateText("Первый"));
    // The dialog starts at the set's Report/select.frf, then at the last file chosen.
    EXPECT_EQ(offered, (QStringList{Demo().file("Report/select.frf"), path}));
}

TEST_F(ReportTemplates, TheChooserOpensOnTheTemplateAndHandsBackItsIdAndName) {
    auto* chooser = TMDIChildBase::CreateManiWin<TfmEditReports>(&host->window, true);
    // Template 2 lies in folder 2, so the chooser has to select the folder as well as the row. The
    // handler then moves to template 1 in the same folder, and the record must come back with that
    // id and its name.
    TReportsInfo info{.ReportID = 2};
    WhenModal<TfmEditReports>([](TfmEditReports& w) {
        EXPECT_EQ(w.DBTreeAvtomat->GetSelectedID(), 2);
        EXPECT_EQ(w.itReports.FieldByName("REPORTID").AsInteger(), 2);
        w.itReports.Locate("REPORTID", 1);
        w.acOk->trigger();
    });
    ASSERT_EQ(chooser->ChooseReport(info), mrOk);
    EXPECT_EQ(info.ReportID, 1);
    EXPECT_EQ(info.ReportName, "Эскиз с комплектацией");

    // An id that is not there says so; a folder without templates cannot be chosen from;
    // "Отмена" keeps the caller's record.
    TReportsInfo unknown{.ReportID = 99, .ReportName = "мой"};
    chooser = TMDIChildBase::CreateManiWin<TfmEditReports>(&host->window, true);
    WhenModal<TfmEditReports>([this](TfmEditReports& w) {
        EXPECT_EQ(dialogs->errors, QStringList{TfmEditReports::kNotFound});
        // No template was added to folder 1 in this test, so OK has no row to return: it reports
        // an error and the window stays open until "Отмена".
        w.DBTreeAvtomat->GotoNode(1);
        w.acOk->trigger();
        EXPECT_EQ(dialogs->errors.last(), TfmEditReports::kNoRow);
        EXPECT_TRUE(w.isVisible());
        w.acCancel->trigger();
    });
    EXPECT_EQ(chooser->ChooseReport(unknown), mrCancel);
    EXPECT_EQ(unknown.ReportID, 99);
    EXPECT_EQ(unknown.ReportName, "мой");
    MdiHost::FlushDeletes();
}

}  // namespace
