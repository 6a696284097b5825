// "Названия таблиц" and "Названия процедур": the register follows the server's catalogue.
#include "app/RusNameTables.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "tests/app_admin/AdminFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

namespace {

class RegisterWindowsTest : public AdminTest {
protected:
    template <class W>
    W* Open() {
        auto* w = TMDIChildBase::Create<W>(&host->window);
        w->SetSQLConnection(main.get());
        QApplication::processEvents();
        return w;
    }
    QString Register(const char* type) {
        return Column("users.fdb", QStringLiteral("SELECT COUNT(*) FROM NAMETABLES WHERE TYPETABLE = '%1' AND SPROJECTID = 8").arg(type));
    }
};

// Every catalogue table joins the register (system tables too) and a dropped one is offered
// for deletion once per synchronisation: No keeps it, Yes deletes it.
TEST_P(RegisterWindowsTest, SynchronisingAddsTheCatalogueAndAsksOnceAboutADroppedTable) {
    Exec("users.fdb", "INSERT INTO NAMETABLES (TABLEID, TABLENAME, TYPETABLE, TREEROLESID, SPROJECTID) "
                      "VALUES (500, 'DROPPED', 'T', 2, 8)");
    const int catalogue = Column("dedar.fdb", "SELECT COUNT(*) FROM RDB$RELATIONS").toInt();
    auto* w = Open<TfmRusNameTables>();
    EXPECT_TRUE(w->cbTree->isChecked());
    dialogs->answers = {false};
    w->Synchronize();
    EXPECT_FALSE(w->cbTree->isChecked());
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].text, "Таблицы DROPPED уже нет. Удалить её ?");
    EXPECT_EQ(dialogs->asked[0].caption, "Старая таблица");
    EXPECT_EQ(Register("T").toInt(), catalogue + 1);
    EXPECT_EQ(w->iqTables.RecordCount(), catalogue + 1);
    EXPECT_EQ(w->lbCount->text(), QStringLiteral("Количество тиблиц: %1").arg(catalogue + 1));
    EXPECT_EQ(Column("users.fdb", "SELECT COUNT(*) FROM NAMETABLES WHERE TABLENAME = 'RDB$RELATIONS'"), "1");
    dialogs->answers = {true};
    w->Synchronize();
    EXPECT_EQ(dialogs->asked.size(), 2u);
    EXPECT_EQ(Register("T").toInt(), catalogue);
    w->Synchronize();
    EXPECT_EQ(dialogs->asked.size(), 2u);  // nothing more to ask
    if (!Server()) SaveScreenshot(host->window, QStringLiteral("admin-tables"));
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

// Procedures are numbered after the highest key of tables and procedures together; with the
// tree shown only the selected group's objects are listed.
TEST_P(RegisterWindowsTest, ProceduresNumberAfterEveryObjectAndTheTreeLimitsTheList) {
    // A register that knows one procedure, in the first group, and every table.
    Exec("users.fdb", "DELETE FROM NAMETABLES WHERE TYPETABLE = 'P' AND TABLENAME <> 'GETZAKAZN'");
    Exec("users.fdb", "UPDATE NAMETABLES SET TREEROLESID = 1 WHERE TABLENAME = 'GETZAKAZN'");
    const int highest = Column("users.fdb", "SELECT MAX(TABLEID) FROM NAMETABLES").toInt();
    auto* w = Open<TfmRusNameProc>();
    EXPECT_EQ(w->iqProc.RecordCount(), 1);
    w->Synchronize();
    const int procedures = Column("dedar.fdb", "SELECT COUNT(*) FROM RDB$PROCEDURES").toInt();
    EXPECT_EQ(Register("P").toInt(), procedures);
    EXPECT_EQ(Column("users.fdb", "SELECT MIN(TABLEID) FROM NAMETABLES WHERE TYPETABLE = 'P' AND TABLENAME <> 'GETZAKAZN'")
                  .toInt(),
              highest + 1);
    // They went into the selected group; the other group shows none of them.
    w->cbTree->setChecked(true);
    w->cbTreeClick();
    EXPECT_EQ(w->iqProc.RecordCount(), procedures);
    w->DBTreeAvtomat->GotoNode(2);
    QApplication::processEvents();
    EXPECT_EQ(w->iqProc.RecordCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, RegisterWindowsTest, ::testing::Values(AdminMode::Embedded, AdminMode::Server), AdminModeName);

}  // namespace
