// The application's guard of Qt's event dispatch: what a timer, a queued call or an event
// handler throws ends that handler alone (an error in the error box, a silent abort quietly),
// and the program goes on.
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/base/GuardedApplication.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(Guard, NothingThrownInAnEventHandlerLeavesTheEventLoop) {
    ASSERT_NE(dynamic_cast<GuardedApplication*>(QCoreApplication::instance()), nullptr)
        << "the tests run on the program's application object";
    ScopedRecordingDialogs dialogs;
    int after = 0;
    QTimer::singleShot(0, [] { throw std::runtime_error("settings store: Error reading data from the connection."); });
    QTimer::singleShot(0, [] { Abort(); });
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { throw std::logic_error("queued"); }, Qt::QueuedConnection);
    QTimer::singleShot(5, [&] { ++after; });
    QElapsedTimer waited;
    waited.start();
    while (after == 0 && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(dialogs->errors,
              QStringList({"settings store: Error reading data from the connection.", "queued"}));
}

}  // namespace
