// The program's start on the demo set: the main window's boot timer opens the login dialog
// once the event loop runs; the demo administrator logs in and the main window stays with
// nothing reported.
#include "app/MainDedar.h"
#include "app/PasswDedar.h"
#include "lib/AppConsts.h"
#include "tests/app/SessionFixture.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TEST_F(SessionFixture, TheProgramStartsWithTheLoginAndTheAdministratorGetsIn) {
    ScopedRecordingDialogs rec;
    qputenv("XDG_CONFIG_HOME", Demo().folder().toUtf8());
    auto* main = new TfmMainDedar(nullptr, Owner());
    QPointer<TfmMainDedar> alive = main;
    main->show();
    bool sawLogin = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* login = qobject_cast<TfmDedarPassw*>(QApplication::activeModalWidget());
        if (!login || sawLogin) return;
        sawLogin = true;
        EXPECT_EQ(login->windowTitle(), "Введите пароль");
        login->edUserName->setText("admin");
        login->edPassword->setText(DemoSet::kAdminPassword);
        login->bbOkBtn->click();
    });
    poll.start(10);
    // The boot timer fires once the loop runs: the login runs inside it.
    QTimer::singleShot(0, [] {});
    for (int i = 0; i < 200 && !(sawLogin && UserProg.UserName == "admin"); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    poll.stop();
    EXPECT_TRUE(sawLogin);
    EXPECT_EQ(UserProg.UserName, "admin");
    EXPECT_TRUE(User_Sets().security.adminAllModules);
    EXPECT_TRUE(rec->errors.isEmpty()) << rec->errors.join('\n').toStdString();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), "Dedar");
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    delete main;
    qunsetenv("XDG_CONFIG_HOME");
}
