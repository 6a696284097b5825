// The report metadata on a copy of the demo set: the chooser's offer (module, language, old
// reports), choosing and cancelling, showing a default report, designing with and without the
// right, templates stored in the database (a missing template row made and linked) and in
// their files, and the reconnect.
#include "app/dmApp.h"
#include "app/dmMetaData.h"
#include "app/fmSelReport.h"
#include "lib/AppConsts.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "tests/app/SessionFixture.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTextDocument>
#include <QTimer>

namespace {

// Runs the report metadata module against a copy of the demo databases and checks what reaches the
// user, the template row and the template file. The fixture connects the module and diverts
// previews into `shown`, so a test can read the prepared text without an MDI window. The chooser
// and the designer are modal and block their caller, so OnModal queues the user's part on a timer
// before the call that opens them. Offered and Design wrap that pattern, and Value reads the
// database back through a connection of its own.
QByteArray templateText(const QString& body) {
    return QStringLiteral("<report format=\"dedar-report\" version=\"1\"><body><p>%1</p></body></report>")
        .arg(body)
        .toUtf8();
}

class ReportMetaData : public SessionFixture {
protected:
    // The DBInfo paths and the user's names are set before the module is created and connected, so
    // that it connects to this test's copy of the databases.
    ReportMetaData() {
        DBInfo.ProgDir = Demo().folder();
        DBInfo.MetaDataDB = Demo().file(QStringLiteral("reports.fdb"));
        IniDBFileName = Demo().file(QStringLiteral("settings.fdb"));
        UserProg.UserName = QStringLiteral("admin");
        UserProg.DBUserName = QStringLiteral("SYSDBA");
        meta = &CreateDmMetaDatas(Owner());
        meta->ConnectMetaData();
        SetReportWindowHost([this](QWidget* preview) { shown = qobject_cast<ReportPreview*>(preview); });
    }
    // A preview still open is deleted here, as no window owns it; `shown` is null if the test has
    // already deleted it, and deleting null is harmless. The host is global and the lambda holds
    // `this`, so the usual one must be put back before the fixture is gone.
    ~ReportMetaData() override {
        delete shown.data();
        SetReportWindowHost(ShowAsChildWindow);
    }

    // Runs `body` on the modal window that opens next (the chooser or the designer), if one
    // opens before the events are next processed.
    template <class W>
    static void OnModal(std::function<void(W&)> body) {
        // The zero timer fires inside the modal window's own event loop, so this must be called
        // before the blocking call. `body` is copied because OnModal returns before it runs; what
        // the body itself captures by reference must live until then.
        QTimer::singleShot(0, [body] {
            if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) body(*w);
        });
    }

    // The names the chooser offers, in its order, with the current user's language.
    QStringList Offered(int module) {
        QStringList names;
        TSelRepInfo info;
        // The body has to end by cancelling, otherwise SelectReport would not return. `names` is
        // filled during that call, so capturing it by reference holds.
        OnModal<TfmSelReports>([&](TfmSelReports& w) {
            for (w.iqDefRep.First(); !w.iqDefRep.Eof(); w.iqDefRep.Next())
                names << w.iqDefRep.FieldByName(QStringLiteral("NAMEDEFREPORT")).AsString();
            w.acCancel->trigger();
        });
        meta->SelectReport(info, module, -1, nullptr);
        MdiHost::FlushDeletes();
        return names;
    }

    // Gives the first column of the first row, or an invalid QVariant when there is no row, which
    // toInt() turns into 0. `c` is kept in a variable because the query works on its database.
    QVariant Value(const QString& sql) {
        auto c = Demo().open(QStringLiteral("reports.fdb"));
        QSqlQuery q(c->database());
        EXPECT_TRUE(q.exec(sql));
        return q.next() ? q.value(0) : QVariant();
    }

    // Designs default report `defRep`: the designer (when it opens) gets `text` and OK.
    bool Design(Report& report, int defRep, const QByteArray& text, const QString& defFileName = QStringLiteral("Eskiz.frf")) {
        // Stays false when no designer came up, which is how the tests see a refusal.
        bool opened = false;
        OnModal<ReportDesigner>([&](ReportDesigner& d) {
            opened = true;
            d.Source()->setPlainText(QString::fromUtf8(text));
            d.accept();
        });
        meta->ShowDefaultReport(report, defRep, true, defFileName);
        QCoreApplication::processEvents();  // a timer that found no designer runs out here
        return opened;
    }

    ScopedRecordingDialogs dialogs;
    TdmMetaDatas* meta;
    // A QPointer turns null when the preview is deleted, so after a delete a later
    // EXPECT_FALSE(shown) proves that no new preview was made.
    QPointer<ReportPreview> shown;
};

}  // namespace

TEST_F(ReportMetaData, ChooserOffersTheModulesCurrentReportsInTheLanguage) {
    // Row 10 is the only one added with OLDREP 'Y'. Rows 11, 13 and 14 leave the mark NULL and row
    // 12 has 'N', so both ways of not being old are covered.
    Exec(QStringLiteral("reports.fdb"),
         QStringLiteral("INSERT INTO DEFAULTREPORTS (DEFREPID, NAMEDEFREPORT, MODULEID, OLDREP, LANGID) VALUES "
                        "(10, 'В старом', 49, 'Y', NULL)"));
    for (const char* row : {"(11, 'Г без отметки', 49, NULL, 'Ru')", "(12, 'Д украинский', 49, 'N', 'Ua')",
                            "(13, 'А пустой язык', 49, NULL, '')", "(14, 'Чужой модуль', 50, NULL, NULL)"})
        Exec(QStringLiteral("reports.fdb"),
             QStringLiteral("INSERT INTO DEFAULTREPORTS (DEFREPID, NAMEDEFREPORT, MODULEID, OLDREP, LANGID) VALUES ") +
                 QString::fromUtf8(row));
    User_Sets().language = QStringLiteral("Ru");
    const QStringList ru = Offered(49);
    // Row 10 falls out as old, 12 by its language and 14 by its module. Row 13 stays, since an
    // empty language fits every user, and the names come sorted, not in key order.
    EXPECT_EQ(ru, (QStringList{QStringLiteral("А пустой язык"), QStringLiteral("Г без отметки"),
                               QStringLiteral("Эскиз без цен"), QStringLiteral("Эскиз с комплектацией")}));
    User_Sets().language = QStringLiteral("Ua");
    EXPECT_TRUE(Offered(49).contains(QStringLiteral("Д украинский")));
    EXPECT_FALSE(Offered(49).contains(QStringLiteral("Эскиз без цен")));
    User_Sets().language = QStringLiteral(" ");  // no language: the reports of every language
    // With a blank language only reports without one remain: row 13 stays, while 11 ("Ru") and 12
    // ("Ua") drop out.
    EXPECT_EQ(Offered(49), (QStringList{QStringLiteral("А пустой язык"), QStringLiteral("Эскиз с комплектацией")}));
}

TEST_F(ReportMetaData, ChoosingFillsTheRecordAndCancelKeepsIt) {
    TSelRepInfo info;
    info.ReportName = QStringLiteral("прежний");
    OnModal<TfmSelReports>([](TfmSelReports& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Выбор отчёта"));
        // Moves the chooser's dataset to report 2; "Выбрать" takes the current row.
        w.iqDefRep.Locate(QStringLiteral("DEFREPID"), 2);
        w.cbEdit->setChecked(true);
        w.acOk->trigger();
    });
    EXPECT_EQ(meta->SelectReport(info, 49, -1, nullptr), mrOk);
    EXPECT_EQ(info.DefRepID, 2);
    EXPECT_EQ(info.ReportName, QStringLiteral("Эскиз без цен"));
    EXPECT_TRUE(info.Edit);
    EXPECT_EQ(info.DefFileName, QStringLiteral("EskizNoPrice.frf"));
    EXPECT_EQ(info.ActionID, 1);
    EXPECT_EQ(info.ModuleID, 49);

    // Kept for comparison: the cancelled call changes DefRepID from 2 to -1 but must leave the
    // name and the file name as they were.
    const TSelRepInfo before = info;
    OnModal<TfmSelReports>([](TfmSelReports& w) { w.acCancel->trigger(); });
    EXPECT_EQ(meta->SelectReport(info, 49, -1, nullptr), mrCancel);
    EXPECT_EQ(info.DefRepID, -1);  // the starting report SelectReport was given
    EXPECT_EQ(info.ReportName, before.ReportName);
    EXPECT_EQ(info.DefFileName, before.DefFileName);

    // A module without reports: "Выбрать" says so and the window stays until cancelled.
    OnModal<TfmSelReports>([this](TfmSelReports& w) {
        // Module 77 has no rows, so there is no current report to take. The refusal leaves the
        // modal loop running, and the cancel below is what ends it.
        w.acOk->trigger();
        EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("Не выбран отчёт!")});
        EXPECT_TRUE(w.isVisible());
        w.acCancel->trigger();
    });
    EXPECT_EQ(meta->SelectReport(info, 77, -1, nullptr), mrCancel);
    MdiHost::FlushDeletes();
}

TEST_F(ReportMetaData, ShowsTheDefaultReportAndStopsWhenItIsMissing) {
    Exec(QStringLiteral("reports.fdb"), QStringLiteral("UPDATE REPORTS SET REPORTDATA = ? WHERE REPORTID = 1"),
         {templateText(QStringLiteral("Из базы"))});
    User_Sets().security.canEditResultDocument = true;
    Report report;
    meta->ShowDefaultReport(report, 1, false, QString());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Prepared().Body().toPlainText(), QStringLiteral("Из базы"));
    EXPECT_EQ(shown->Prepared().Title(), QStringLiteral("Эскиз с комплектацией"));
    EXPECT_TRUE(report.ModifyPrepared);
    // Clears `shown`, so that the check after the next call cannot be met by this preview.
    delete shown.data();

    // The same Report is passed on purpose: it still holds template 1, which must not be shown in
    // place of the absent report 99.
    meta->ShowDefaultReport(report, 99, false, QString());
    EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("Отчёт по умолчанию не найден ID=99")});
    EXPECT_FALSE(shown);  // not the template loaded before
    EXPECT_FALSE(Design(report, 99, templateText(QStringLiteral("x"))));
}

TEST_F(ReportMetaData, DesignNeedsTheRightAndStoresIntoTheTemplateRow) {
    // Design puts its working copy into Tmp, so the folder must exist first; the end of this test
    // removes it again.
    ASSERT_TRUE(QDir(Demo().folder()).mkpath(QStringLiteral("Tmp")));
    Exec(QStringLiteral("reports.fdb"), QStringLiteral("UPDATE REPORTS SET REPORTDATA = ? WHERE REPORTID = 1"),
         {templateText(QStringLiteral("Было"))});
    Report report;
    // The right to change templates has not been granted yet. The refusal comes after the working
    // copy is written, as the file check below shows.
    EXPECT_FALSE(Design(report, 1, templateText(QStringLiteral("Стало"))));
    EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("У Вас нет прав на изменение шаблонов отчётов!")});
    // The designer works on a copy in the temporary folder, under the default file name only.
    EXPECT_TRUE(QFile::exists(Demo().file(QStringLiteral("Tmp/Eskiz.frf"))));

    User_Sets().security.canChangeReportTemplates = true;
    // The default file name tries to climb two folders up. Only its last part may be used, so the
    // edit succeeds and nothing appears outside the demo folder.
    EXPECT_TRUE(Design(report, 1, templateText(QStringLiteral("Стало")), QStringLiteral("../../Eskiz.frf")));
    EXPECT_EQ(Value(QStringLiteral("SELECT REPORTDATA FROM REPORTS WHERE REPORTID = 1")).toByteArray(),
              templateText(QStringLiteral("Стало")));
    EXPECT_FALSE(QFile::exists(QDir(Demo().folder()).absoluteFilePath(QStringLiteral("../../Eskiz.frf"))));

    // A default report without a template row gets one under a new key, linked to it.
    Exec(QStringLiteral("reports.fdb"),
         QStringLiteral("INSERT INTO DEFAULTREPORTS (DEFREPID, NAMEDEFREPORT, MODULEID) VALUES (20, 'Новый', 49)"));
    Report fresh;
    EXPECT_TRUE(Design(fresh, 20, templateText(QStringLiteral("Новый шаблон"))));
    // The demo set has templates 1 and 2, so the new row takes key 3, and the default report must
    // point to it.
    EXPECT_EQ(Value(QStringLiteral("SELECT REPORTID FROM DEFAULTREPORTS WHERE DEFREPID = 20")).toInt(), 3);
    EXPECT_EQ(Value(QStringLiteral("SELECT REPORTNAME FROM REPORTS WHERE REPORTID = 3")).toString(), QStringLiteral("Новый"));
    EXPECT_EQ(Value(QStringLiteral("SELECT REPORTDATA FROM REPORTS WHERE REPORTID = 3")).toByteArray(),
              templateText(QStringLiteral("Новый шаблон")));
    // Still the single refusal from the start: neither of the two successful designs added an
    // error.
    EXPECT_EQ(dialogs->errors.size(), 1);

    // Without the temporary folder the designer does not open.
    ASSERT_TRUE(QDir(Demo().file(QStringLiteral("Tmp"))).removeRecursively());
    EXPECT_FALSE(Design(report, 1, templateText(QStringLiteral("x"))));
    // Only the last error is looked at, because the recorded list also keeps the earlier refusal.
    EXPECT_TRUE(dialogs->errors.last().startsWith(QStringLiteral("Не найден временный каталог: ")));
}

TEST_F(ReportMetaData, FileModeLoadsAndSavesTheTemplateFile) {
    // Switches templates from the REPORTDATA column to files in the Report folder under the
    // program folder.
    User_Sets().reportsInDatabase = false;
    User_Sets().security.canChangeReportTemplates = true;
    ASSERT_TRUE(QDir(Demo().folder()).mkpath(QStringLiteral("Report")));
    const QString path = Demo().file(QStringLiteral("Report/Own.frf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(templateText(QStringLiteral("Из файла")));
    file.close();
    // The row's file name is blank: the caller's is used.
    Exec(QStringLiteral("reports.fdb"), QStringLiteral("UPDATE DEFAULTREPORTS SET DEFFILENAME = '  ' WHERE DEFREPID = 1"));
    Report report;
    meta->ShowDefaultReport(report, 1, false, QStringLiteral("Own.frf"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Prepared().Body().toPlainText(), QStringLiteral("Из файла"));
    // The report keeps the full path it was loaded from, not just the name passed in.
    EXPECT_EQ(report.FileName(), path);

    EXPECT_TRUE(Design(report, 1, templateText(QStringLiteral("Исправлено")), QStringLiteral("Own.frf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), templateText(QStringLiteral("Исправлено")));
    // File mode writes the edited template to the row as well as to the file, so the two hold the
    // same text.
    EXPECT_EQ(Value(QStringLiteral("SELECT REPORTDATA FROM REPORTS WHERE REPORTID = 1")).toByteArray(),
              templateText(QStringLiteral("Исправлено")));

    // A missing file, or no name at all, says so and shows nothing: not the template the
    // report held from before.
    delete shown.data();
    // Here `report` still holds the edited Own.frf, so a preview would mean that the old template
    // was used after the failed load.
    meta->ShowDefaultReport(report, 1, false, QStringLiteral("Нет такого.frf"));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(Design(report, 1, templateText(QStringLiteral("x")), QStringLiteral("Нет такого.frf")));
    meta->ShowDefaultReport(report, 1, false, QStringLiteral(" "));
    EXPECT_FALSE(shown);
    // A blank name is trimmed to nothing, so its message ends at the folder's slash; the other two
    // calls add the file name.
    const QString missing = QStringLiteral("Не найден файл отчёта: ") + Demo().folder() + QStringLiteral("/Report/");
    EXPECT_EQ(dialogs->errors,
              (QStringList{missing + QStringLiteral("Нет такого.frf"), missing + QStringLiteral("Нет такого.frf"), missing}));
}

TEST_F(ReportMetaData, FileNamesFromTheDatabaseStayInTheirFolder) {
    // Blanks are trimmed, a backslash separates folders like a slash, and only the last part is
    // kept: "Report\..\x.frf" gives "x.frf". A last part of ".." gives an empty name, since it
    // would lead to a folder.
    const struct {
        const char* stored;
        const char* used;
    } cases[] = {{"Eskiz.frf", "Eskiz.frf"},      {" Eskiz.frf ", "Eskiz.frf"},
                 {"../../etc/passwd", "passwd"},  {"Report\\..\\x.frf", "x.frf"},
                 {"/abs/y.frf", "y.frf"},          {"..", ""},
                 {"sub/..", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TdmMetaDatas::SafeFileName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.used)) << c.stored;
}

TEST_F(ReportMetaData, ReconnectTakesTheMetadataConnection) {
    Report report;
    meta->OpenDefaultReport(1);
    ASSERT_TRUE(meta->cnMetaData.isOpen());
    // isOpen() would also be true had nothing happened; a different attachment number shows that
    // the connection was really made anew.
    const quint64 before = meta->cnMetaData.attachment();
    TdmApps::Reconnect(nullptr, nullptr);
    EXPECT_TRUE(meta->cnMetaData.isOpen());
    EXPECT_NE(meta->cnMetaData.attachment(), before);
}
