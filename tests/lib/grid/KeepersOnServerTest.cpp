// A grid's layout saved as its window closes, after the server of the settings database went
// away and came back (the store's attachment is lost): the save neither throws nor keeps the
// window, the failure goes to the log, and the store attaches afresh for the next save.
#include "lib/UserProg.h"
#include "lib/AppConsts.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "platform/data/DataSet.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/SqlScript.h"
#include "platform/grid/DBGridEh.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/FirebirdServer.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class TfmServerBrowse : public QWidget {
public:
    explicit TfmServerBrowse(DataSet& rows) {
        setObjectName("fmServerBrowse");
        grid = new DBGridEh(this);
        grid->setObjectName("deBrows");
        grid->SetDataSet(&rows);
        keeper = new TSaveDBGridEh(this);
        keeper->SetDBGridEh(grid);
    }
    ~TfmServerBrowse() override { grid->SetDataSet(nullptr); }
    // As the program's browse windows close: the layout first.
    void closeEvent(QCloseEvent* event) override {
        keeper->AutoSaveGrid();
        QWidget::closeEvent(event);
    }
    DBGridEh* grid;
    TSaveDBGridEh* keeper;
};

TEST(KeepersOnServer, ClosingAWindowAfterTheStoresServerRestartedNeitherThrowsNorLosesTheNextSave) {
    if (QString why = FirebirdServer::Unavailable(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    FirebirdServer server;
    const ConnectionParams params = server.createDatabase("settings.fdb");
    {
        SqlConnection ddl(params);
        ddl.open();
        for (const QString& file : DdlFiles("settings")) RunSqlScriptFile(ddl, SourceFile("db/" + file));
    }
    UserProg = {QStringLiteral("Иванов"), QString(), params.user, params.password, QString()};
    User_Sets().ResetToDefaults();
    User_Sets().autoSaveGrid = true;
    User_Sets().security.saveGridState = true;
    IniDBFileName = params.database;
    ScopedRecordingDialogs dialogs;
    DataSet rows("rows");
    rows.AddField("NAME", FieldType::String, 20);
    rows.Open();

    TfmServerBrowse first(rows);
    first.keeper->SaveGrid();  // the store attached
    server.stop();
    server.start();
    TfmServerBrowse second(rows);
    second.grid->Column(0).SetWidth(123);
    EXPECT_NO_THROW(second.close());
    EXPECT_TRUE(second.isHidden());
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join("\n").toStdString();

    // The next save attaches afresh and writes.
    EXPECT_NO_THROW(second.keeper->SaveGrid());
    SqlConnection other(params);
    other.open();
    SqlQuery q(&other);
    q.SetSQL(QStringLiteral("SELECT CAST(S.INIINFO AS VARCHAR(8000)) FROM SECTIONS S WHERE S.SECTIONNAME = '%1'")
                 .arg(second.keeper->IniSection()));
    q.Open();
    EXPECT_TRUE(q.FieldAt(0).AsString().contains("123")) << q.FieldAt(0).AsString().toStdString();

    ReleaseIni_DBs();
    IniDBFileName.clear();
    UserProg = {};
    User_Sets().ResetToDefaults();
}

}  // namespace
