// The main cabinet window: the print entries follow the grid focus of the active child
// window; the session information entry has its window.
#include "app/MainDedar.h"
#include "lib/MDIChildBase.h"
#include "app/dmApp.h"
#include "platform/grid/DBGridEh.h"
#include "SessionFixture.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace {

class TfmGridAndEdit : public TMDIChildBase {
    Q_OBJECT
public:
    explicit TfmGridAndEdit(QWidget* owner) : TMDIChildBase(owner), grid(new DBGridEh(this)), edit(new QLineEdit(this)) {
        auto* l = new QVBoxLayout(this);
        l->addWidget(grid);
        l->addWidget(edit);
    }
    DBGridEh* grid;
    QLineEdit* edit;
};

TEST_F(SessionFixture, PrintEntriesFollowTheGridFocus) {
    ScopedRecordingDialogs rec;
    TdmApps apps;
    auto* main = new TfmMainDedar(nullptr, Owner());
    main->rteBoot->stop();  // no login here
    main->show();
    QAction* print = apps.Action("acFilePrintTable");
    QAction* view = apps.Action("acFileViewTable");
    main->rteStatTimer();
    EXPECT_FALSE(print->isEnabled());  // no child window
    auto* w = TMDIChildBase::Create<TfmGridAndEdit>(main);
    main->mdiArea->setActiveSubWindow(w->SubWindow());
    w->grid->setFocus();
    main->rteStatTimer();
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(view->isEnabled());
    w->edit->setFocus();
    main->rteStatTimer();
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(view->isEnabled());

    EXPECT_TRUE(main->Windows.Has("acInfoDedar"));
    main->mdiArea->closeAllSubWindows();
    MdiHost::FlushDeletes();
    delete main;
}

}  // namespace

#include "MainDedarTest.moc"
