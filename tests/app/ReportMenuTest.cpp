// The administration menu's report entries open their windows for an administrator, and
// nothing but the refusal for anybody else, however the entry is reached.
#include "app/AdmModules.h"
#include "app/DefaultTreeReports.h"
#include "app/EditReports.h"
#include "app/SpravAction.h"
#include "app/dmMetaData.h"
#include "tests/app/MainWindowFixture.h"

namespace {

// Checks the report entries of the administration menu from both ends: the menu entry triggered by
// an administrator, and the handler action triggered directly by a user without the right. Both
// tests walk kEntries, which ties each entry to its handler and to the class name of its window.
// The outcome is read from the widgets in the MDI area and from the recorded errors.
class ReportMenu : public MainWindowFixture {
protected:
    ReportMenu() { CreateDmMetaDatas(Owner()).ConnectMetaData(); }
    QStringList OpenClasses() const {
        QStringList names;
        for (QMdiSubWindow* sub : main->mdiArea->subWindowList())
            if (sub->widget()) names << QString::fromLatin1(sub->widget()->metaObject()->className());
        return names;
    }
};

const struct {
    const char* entry;
    const char* handler;
    const char* window;
} kEntries[] = {{"aEditReports", "acEditReports", "TfmEditReports"},
                {"aDefEditReport", "acDefEditReport", "TfmDefaultTree_Reports"},
                {"aModules", "acModules", "TfmAdmModules"},
                {"aSpravActions", "acSpravActions", "TfmSpravAction"}};

TEST_F(ReportMenu, AnAdministratorOpensEachReportWindowFromItsEntry) {
    for (const auto& e : kEntries) {
        QAction* entry = main->amSklad->Find(QString::fromLatin1(e.entry));
        ASSERT_NE(entry, nullptr) << e.entry;
        ASSERT_TRUE(entry->isEnabled()) << e.entry;
        entry->trigger();
        QApplication::processEvents();
        // Windows from earlier turns stay open, so the list grows and the test asks for
        // membership, not equality.
        EXPECT_TRUE(OpenClasses().contains(QString::fromLatin1(e.window))) << e.entry;
    }
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join(u'\n').toStdString();
}

TEST_F(ReportMenu, AnybodyElseIsRefusedEvenThroughTheHandler) {
    User_Sets().security.adminAllModules = false;
    User_Sets().security.accessLevel = 30;
    main->ApplyUserRights();
    for (const auto& e : kEntries) {
        EXPECT_FALSE(main->amSklad->Find(QString::fromLatin1(e.entry))->isEnabled()) << e.entry;
        QAction* handler = main->NamedAction(QString::fromLatin1(e.handler));
        // QAction::trigger() does nothing on a disabled action, so without this the handler's own
        // check would not be reached.
        handler->setEnabled(true);  // a stale state, a shortcut, a script
        handler->trigger();
    }
    EXPECT_TRUE(OpenClasses().isEmpty());
    // One refusal for each row of kEntries; a row added there changes this count.
    EXPECT_EQ(rec->errors, QStringList(4, QStringLiteral("У Вас не хватает прав!")));
}

}  // namespace
