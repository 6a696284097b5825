// The shared actions module and the base browse window on a real database: the grid pop-up
// menu and its rules, the bound components, filter by position, the SQL script, save-as
// names, reconnect, the chooser, export and import through their dialogs, highlighting.
#include "AppsTestWindows.h"
#include "app/ExportDialog.h"
#include "app/ImportWizard.h"
#include "app/ViewHistoryVer.h"
#include "app/dmApp.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/SqlScript.h"
#include "platform/export/ImportReaders.h"
#include "tests/fixtures/MdiHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Naming rules are checked on plain strings first; the fixture tests then trigger the shared
// actions against a live browse window. OpenFirms places the window in an MDI host and gives its
// grid the focus, because the actions take no grid argument and look for the focused one. Work
// that runs in the background or in a modal loop is driven by pumping events or by a timer set
// beforehand. Expected failures are read from the recorder's error list, and results are checked
// both in the window's data set and by separate queries on the database.
TEST(SaveAsNames, ExtensionRules) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"file1", "csv", "file1.csv"},
        {"C:/data/orders.XML", "xml", "C:/data/orders.XML"},  // already ends in it, case ignored
        {"report.txt", "txt", "report.txt"},
        {"sheet.xcsv", "csv", "sheet.xcsv"},  // the last characters decide, as they always did
        {"table.htm", "csv", "table.htm.csv"},
    };
    for (const auto& [name, ext, expected] : cases) EXPECT_EQ(SaveAsFileName(name, ext), expected) << name;
    EXPECT_EQ(SqlScriptFileName("file1"), "file1.sql");
    EXPECT_EQ(SqlScriptFileName("dump.sql"), "dump.sql");
    EXPECT_EQ(SqlScriptFileName("dump.SQL"), "dump.SQL");
    // The script name is matched with its dot, unlike the rule above: "sheet.xcsv" passes as csv
    // because its last letters fit, while "dump.xsql" does not end in ".sql" and gets it appended.
    EXPECT_EQ(SqlScriptFileName("dump.xsql"), "dump.xsql.sql");
    // An ASSERT, so that a shorter list stops the test before element 1 is read.
    ASSERT_EQ(SaveAsFormats().size(), 6u);
    EXPECT_EQ(SaveAsFormats()[1].extension, "csv");
}

// Holds the actions module and an MDI host for one test. The host is built with the fixture
// object, the module in SetUp once the window database is ready.
class AppsTest : public WindowDatabaseTest {
protected:
    void SetUp() override {
        WindowDatabaseTest::SetUp();
        apps = std::make_unique<TdmApps>();
    }
    // The order matters: the host goes first, then the deletions it left pending are carried out,
    // and the actions module last, since the grids use its pop-up menu.
    void TearDown() override {
        host.reset();
        MdiHost::FlushDeletes();
        apps.reset();
    }
    // Activating the window and focusing the grid are both needed: the actions look for the
    // focused grid of the active window and do nothing without one. The window belongs to the
    // host, so callers do not delete it.
    TfmTestFirms* OpenFirms() {
        auto* w = TMDIChildBase::Create<TfmTestFirms>(&host->window);
        host->area->setActiveSubWindow(w->SubWindow());
        w->deBrows->setFocus();
        return w;
    }
    // Separators come out as "-", so one list comparison checks the grouping as well as the
    // captions.
    QStringList MenuTexts(QMenu* menu) {
        QStringList texts;
        for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }

    std::unique_ptr<TdmApps> apps;
    std::unique_ptr<MdiHost> host = std::make_unique<MdiHost>();
    QTemporaryDir dir;
};

TEST_F(AppsTest, GridPopupGroupsInOrderWithTheirRules) {
    QStringList top = MenuTexts(apps->pmGridEh);
    ASSERT_GE(top.size(), 15);
    // The head and the tail are compared and the middle is left open, so an entry added there does
    // not break the test.
    EXPECT_EQ(top.mid(0, 4), QStringList({"Операции с буфером обмена", "Операции с таблицами", "-", "Экспорт/Импорт"}));
    EXPECT_EQ(top.last(), "Переподключиться");
    EXPECT_EQ(MenuTexts(apps->pmGridEh->actions()[0]->menu()),
              QStringList({"Копирать", "Вырезать", "Вставить", "Выделить всё", "Возврат", "Удалить"}));
    // Separators count as actions: index 2 is the "-" after the two table groups, which puts the
    // export group at 3.
    EXPECT_EQ(MenuTexts(apps->pmGridEh->actions()[3]->menu()),
              QStringList({"Сохранить выделенный текст как ...", "Сохранение всей информации в SQL-виде", "-",
                           "&Загрузить информацию из файла ...", "-", "Экспорт данных (в 8 различных форматов)",
                           "Импорт данных (из 3 различных форматов)"}));
    EXPECT_FALSE(apps->Action("acViewTextFilter")->isVisible());
    auto item = [&](const char* name) { return apps->pmGridEh->findChild<QAction*>(name); };
    EXPECT_FALSE(item("miacFilterEhGrid")->isVisible());
    EXPECT_FALSE(item("miacClearFilterEhLib")->isVisible());
    EXPECT_FALSE(item("miacClearFilterEhLib")->isEnabled());

    TfmTestFirms* w = OpenFirms();
    EXPECT_EQ(w->deBrows->PopupMenu(), apps->pmGridEh);
    // The menu is never popped up here, so its refresh is called by hand before the captions are
    // read.
    apps->UpdateGridPopup(w->deBrows);
    EXPECT_EQ(item("miacRegFind")->text(), "Режим поиска");
    apps->Action("acRegFind")->trigger();  // the focused grid of the active window
    EXPECT_TRUE(w->deBrows->IncSearch());
    EXPECT_TRUE(w->deBrows->ReadOnly());
    apps->UpdateGridPopup(w->deBrows);
    // The caption names the mode a click would lead to, not the current one: with the search on it
    // offers editing.
    EXPECT_EQ(item("miacRegFind")->text(), "Режим редактирования");
}

TEST_F(AppsTest, ActionsFindTheFocusedGridAndItsBoundComponents) {
    TfmTestFirms* w = OpenFirms();
    EXPECT_EQ(TdmApps::ActiveForm(), w);
    EXPECT_EQ(apps->ActiveGrid(), w->deBrows);
    // The lookup starts from the grid and the predicate accepts a component bound to that same
    // grid, so a keeper serving another grid would not match.
    auto* keeper = TdmApps::FindBound<TSaveDBGridEh>(w->deBrows, [&](TSaveDBGridEh* k) { return k->GetDBGridEh() == w->deBrows; });
    EXPECT_EQ(keeper, w->SaveDBGridEh1);
    auto* order = TdmApps::FindBound<TOrderSQLDataSet>(w->deBrows, [&](TOrderSQLDataSet* o) { return o->GetDBGridEh() == w->deBrows; });
    EXPECT_EQ(order, w->OrderSQLDataSet);

    // Focus elsewhere: the grid actions do nothing.
    QLineEdit edit(w);
    // The edit is a child of the browse window, so the focus leaves the grid without moving to
    // another form. Being on the stack, it detaches from its parent before the window is
    // destroyed.
    edit.show();
    edit.setFocus();
    EXPECT_EQ(apps->ActiveGrid(), nullptr);
    apps->Action("acRegFind")->trigger();
    EXPECT_FALSE(w->deBrows->IncSearch());
}

TEST_F(AppsTest, FilterByTheCurrentPositionAndClearingIt) {
    TfmTestFirms* w = OpenFirms();
    ASSERT_EQ(w->itFirms.RecordCount(), 2);
    ASSERT_TRUE(w->itFirms.Locate("NAME", "Beta"));
    // Columns count from zero: 0 is ID, 1 is NAME. With the row on Beta, the current cell holds
    // the text the filter should take.
    w->deBrows->SetSelectedIndex(1);
    // The grid filters in the background: the event loop brings the rows.
    auto waitForRows = [w] {
        // The wait is capped at ten seconds, so a filter that never finishes shows up as a failed
        // check below instead of a hung run.
        QElapsedTimer waited;
        waited.start();
        while (w->deBrows->Busy() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    TdmApps::FilterByCurrentPosition(*w->deBrows);
    waitForRows();
    EXPECT_EQ(w->deBrows->Column(1).FilterText(), "Beta");
    // Two rows shrink to one. The ASSERT stops here if they did not, as the next check reads the
    // current row.
    ASSERT_EQ(w->itFirms.RecordCount(), 1);
    EXPECT_EQ(w->itFirms.FieldByName("NAME").AsString(), "Beta");
    TdmApps::ClearGridFilter(*w->deBrows);
    waitForRows();
    EXPECT_EQ(w->deBrows->Column(1).FilterText(), "");
    EXPECT_EQ(w->itFirms.RecordCount(), 2);
}

TEST_F(AppsTest, SqlScriptOfTheGridRunsBackIntoTheTable) {
    // The doubled quote is SQL for a single one, so the stored name is O'Neil. The script has to
    // double it again, or running it back would fail on this row.
    Db().exec("INSERT INTO WIN_FIRMS VALUES (3, 'O''Neil')");
    TfmTestFirms* w = OpenFirms();
    const QString file = TdmApps::SaveToSql(*w->deBrows, dir.filePath("firms.sql"));
    EXPECT_EQ(file, dir.filePath("firms.sql"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray script = f.readAll();
    // The header is compared to the byte: the terminator change comes first, then the column list
    // in the order of the query.
    EXPECT_TRUE(script.startsWith("SET TERM ^ ;\nINSERT INTO WIN_FIRMS  (\nID,NAME\n) VALUES (\n")) << script.left(80).toStdString();
    // With the table emptied, the three rows counted below can come from nowhere but the script.
    Db().exec("DELETE FROM WIN_FIRMS");
    RunSqlScript(Db().connection(), QString::fromUtf8(script));
    EXPECT_EQ(Db().scalar("SELECT NAME FROM WIN_FIRMS WHERE ID = 3").toString(), "O'Neil");
    EXPECT_EQ(Db().scalar("SELECT COUNT(*) FROM WIN_FIRMS").toInt(), 3);

    // A grid without a data set gives an empty file name and one recorded error, and leaves no
    // file behind.
    DBGridEh bare;
    EXPECT_TRUE(TdmApps::SaveToSql(bare, dir.filePath("none")).isEmpty());
    EXPECT_EQ(rec->errors, QStringList({"Не указан DataSet"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.sql")));
}

TEST_F(AppsTest, SaveSelectionAsAndLoadItBack) {
    TfmTestFirms* w = OpenFirms();
    w->deBrows->SelectAll();
    // The name has no extension, so the chosen format supplies it. The 6 is a number counted from
    // one: the list has six formats and the last index from zero would be 5.
    const QString file = TdmApps::SaveSelection(*w->deBrows, dir.filePath("file1"), 6);
    EXPECT_EQ(file, dir.filePath("file1.xml"));
    ImportTable back = ReadDataXml(ReadImportFile(file));
    ASSERT_EQ(back.rows.size(), 2u);
    // Loaded into the book under new keys: both rows again.
    Db().exec("DELETE FROM WIN_FIRMS");
    // The rows were deleted behind the window's back; reading again keeps the stale ones out of
    // the data set before the load.
    w->itFirms.Refresh();
    TdmApps::LoadFromFile(*w->deBrows, file, 2);
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join('\n').toStdString();
    EXPECT_EQ(Db().scalar("SELECT COUNT(*) FROM WIN_FIRMS").toInt(), 2);
}

TEST_F(AppsTest, ReconnectReadsAnOpenGridsRowsAgain) {
    // The window gets a connection of its own, so reconnecting does not touch the one the test
    // uses for its inserts and queries.
    auto own = Db().connect();
    TfmTestFirms* w = TMDIChildBase::Create<TfmTestFirms>(&host->window, own.get());
    host->area->setActiveSubWindow(w->SubWindow());
    w->deBrows->setFocus();
    ASSERT_EQ(w->itFirms.RecordCount(), 2);
    w->itFirms.Last();
    // Inserted through the other connection, so the window can show a third row only if it really
    // reads again.
    Db().exec("INSERT INTO WIN_FIRMS VALUES (3, 'Gamma')");
    apps->Action("acReconnected")->trigger();
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join('\n').toStdString();
    EXPECT_TRUE(own->isOpen());
    EXPECT_TRUE(w->itFirms.Active());
    EXPECT_EQ(w->itFirms.RecordCount(), 3);
    EXPECT_EQ(w->itFirms.RecNo(), 1);  // the row it showed
    // The window works on a connection owned by this function, so it must be closed and actually
    // deleted before that connection is closed.
    w->close();
    MdiHost::FlushDeletes();
    own->close();
}

TEST_F(AppsTest, ChooserCopiesBackOnlyOnOk) {
    for (bool choose : {true, false}) {
        auto* w = TMDIChildBase::CreateManiWin<TfmTestFirms>(nullptr, true);
        // RunChooser does not return until the window is closed, so the user's part is queued
        // first and runs inside its event loop.
        QTimer::singleShot(0, w, [w, choose] {
            EXPECT_TRUE(w->deBrows->IncSearch());
            EXPECT_TRUE(w->deBrows->ReadOnly());
            EXPECT_FALSE(w->paTool->isHidden());
            w->itFirms.Locate("NAME", "Beta");
            if (choose)
                emit w->deBrows->doubleClicked(w->deBrows->model()->index(1, 1));
            else
                w->acCancel->trigger();
        });
        QString chosen = "none";
        // The callback stands for copying the choice back: it reads the row on acceptance, and
        // after a cancel "none" must survive.
        EXPECT_EQ(w->RunChooser([&] { chosen = w->itFirms.FieldByName("NAME").AsString(); }), choose);
        EXPECT_EQ(chosen, choose ? "Beta" : "none");
        MdiHost::FlushDeletes();
    }
    // Without the chooser panel a double click chooses nothing.
    TfmTestFirms* w = OpenFirms();
    emit w->deBrows->doubleClicked(w->deBrows->model()->index(0, 0));
    EXPECT_EQ(w->ModalResult(), mrNone);
    EXPECT_EQ(host->area->subWindowList().size(), 1);
}

TEST_F(AppsTest, LayoutIsRestoredOnceAndTheCurrentRowIsDrawn) {
    TfmTestFirms* w = OpenFirms();
    EXPECT_TRUE(w->SaveDBGridEh1->Loaded());
    EXPECT_TRUE(w->deBrows->OnDrawColumnCell);
    // The column is saved hidden and then shown again, so the stored layout and the screen
    // disagree and the checks below can tell which of them won.
    w->deBrows->Column(1).SetVisible(false);
    w->SaveDBGridEh1->SaveGrid();
    w->deBrows->Column(1).SetVisible(true);
    w->OpenData();  // a second opening keeps what the user sees
    EXPECT_TRUE(w->deBrows->Column(1).Visible());
    w->SaveDBGridEh1->LoadGrid();
    EXPECT_FALSE(w->deBrows->Column(1).Visible());
    w->SaveDBGridEh1->ResetGrid();
}

TEST_F(AppsTest, QueryViewerShowsTheStatement) {
    OpenFirms();
    apps->Action("acViewSQL")->trigger();
    auto* viewer = qobject_cast<TfmViewHistoryVer*>(TMDIChildBase::FindOpenWindow("TfmViewHistoryVer"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), "SQL-запрос");
    // Just the beginning is compared, because the window applies its sort order when it opens and
    // may extend the statement.
    EXPECT_TRUE(viewer->Editor->toPlainText().startsWith("SELECT ID, NAME FROM WIN_FIRMS"));
}

TEST_F(AppsTest, ExportDialogWritesTheChosenColumns) {
    TfmTestFirms* w = OpenFirms();
    TExportDialog dialog(*w->deBrows, w);
    // Chosen by the format's value, so the test does not depend on the order of the list.
    dialog.cbFormat->setCurrentIndex(dialog.cbFormat->findData(int(ExportFormat::Csv)));
    dialog.edFile->setText(dir.filePath("firms"));
    ASSERT_EQ(dialog.lbColumns->count(), 2);
    dialog.lbColumns->item(0)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(dialog.Export());
    ImportTable back = ReadDelimited(ReadImportFile(dir.filePath("firms.csv")));
    EXPECT_EQ(back.names, QStringList({"NAME"}));
    ASSERT_EQ(back.rows.size(), 2u);
    // With ID unchecked NAME becomes the file's first column, hence index 0 in the second row.
    EXPECT_EQ(back.rows[1][0].toString(), "Beta");
}

TEST_F(AppsTest, ImportWizardMapsColumnsOntoFields) {
    TfmTestFirms* w = OpenFirms();
    QFile f(dir.filePath("new.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The header puts the name before the code, the reverse of the table, so matching by position
    // would load the wrong values.
    f.write("Название;Код\nGamma;3\nDelta;4\nAlfa;5\n");
    f.close();
    TImportWizard wizard(w->itFirms, w);
    wizard.edFile->setText(f.fileName());
    ASSERT_TRUE(wizard.ReadFile());
    ASSERT_EQ(wizard.tbMapping->rowCount(), 2);  // ID and NAME
    // Entry 0 of each box is not a file column, so the numbers are one higher than the column
    // positions: "Код" is the second column and entry 2.
    qobject_cast<QComboBox*>(wizard.tbMapping->cellWidget(0, 1))->setCurrentIndex(2);  // ID ← Код
    qobject_cast<QComboBox*>(wizard.tbMapping->cellWidget(1, 1))->setCurrentIndex(1);  // NAME ← Название
    ImportResult r = wizard.Import();
    EXPECT_EQ(r.imported, 2);
    // A refused row may be counted as failed or as aborted, so the sum is checked: three rows
    // read, two stored, one refused.
    EXPECT_EQ(r.failed + r.aborted, 1);  // "Alfa" is taken: refused by the database
    EXPECT_EQ(Db().scalar("SELECT NAME FROM WIN_FIRMS WHERE ID = 4").toString(), "Delta");
}

TEST_F(AppsTest, TreePopupFollowsTheTreesMode) {
    QWidget form;
    auto* tree = new QTreeWidget(&form);
    TDBTreeAvtomat avtomat(&form);
    avtomat.SetTreeView(tree);
    auto* mode = apps->pmTree->findChild<QAction*>("miRegRed");
    ASSERT_TRUE(mode);
    avtomat.SetTreeReadOnly(true);
    apps->UpdateTreePopup(tree);
    EXPECT_EQ(mode->text(), "Режим редактирования");
    // The list keeps pointers to the live actions, so the same item shows its new state after the
    // second update.
    const QList<QAction*> items = apps->pmTree->actions();
    EXPECT_FALSE(items[2]->isEnabled());  // "Создать корневую ветвь"
    avtomat.SetTreeReadOnly(false);
    apps->UpdateTreePopup(tree);
    EXPECT_EQ(mode->text(), "Только для чтение");
    EXPECT_TRUE(items[2]->isEnabled());
    EXPECT_TRUE(apps->Action("acDopolnCalendar")->isEnabled());
}

TEST(Highlighters, KeywordsCommentsAndStrings) {
    QTextDocument doc;
    doc.setPlainText("begin { note\n still } x := 'end';\nend");
    // Qt puts off the first highlighting to the event loop, which does not run here, so it is
    // asked for at once.
    AttachHighlighter(&doc, SourceLanguage::Pascal)->rehighlight();
    // A highlighter leaves the text's own formats alone and puts its ranges on the block's layout,
    // so they are looked up there. A range covers start up to, but not including, start + length.
    auto formatAt = [&](int block, int pos) {
        for (const QTextLayout::FormatRange& r : doc.findBlockByNumber(block).layout()->formats())
            if (pos >= r.start && pos < r.start + r.length) return r.format;
        return QTextCharFormat();
    };
    EXPECT_EQ(formatAt(0, 1).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(0, 8).foreground().color(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(formatAt(1, 2).foreground().color(), QColor(0x80, 0x80, 0x80));  // the comment goes on
    // Position 15 is the "e" of 'end': inside quotes the word takes the string colour, while the
    // bare "end" of the next block is a bold keyword.
    EXPECT_EQ(formatAt(1, 15).foreground(), SourceHighlighter::StringFormat().foreground());
    EXPECT_EQ(formatAt(2, 0).fontWeight(), QFont::Bold);
}

}  // namespace
