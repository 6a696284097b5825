// How the program's windows meet the eye: a readable status bar that shows every entry's
// hint, the program's icon on child windows, a window list of captions, dialogs centred on
// the main window, a main window that keeps its place, Qt's own texts in Russian.
#include "app/QtRussian.h"
#include "app/SelectDate.h"
#include "app/fmWinChilds.h"
#include "lib/tools/TfmCalendar.h"
#include "tests/app/DrawnContrast.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/fixtures/Screenshots.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

double DrawnContrast(QWidget& label) { return DrawnContrast(label.grab().toImage()); }

class WindowLook : public MainWindowFixture {};

}  // namespace

TEST_F(WindowLook, StatusBarIsReadableAndShowsEveryEntrysHint) {
    main->rteStatTimer();
    EXPECT_GE(DrawnContrast(*main->paDatePeriod), 4.5);
    EXPECT_GE(DrawnContrast(*main->Clock1), 4.5);

    int entries = 0;
    for (QMenu* menu : main->ActionMainMenuBar1->findChildren<QMenu*>())
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || a->menu()) continue;
            ++entries;
            main->paHelp->clear();
            a->showStatusText(main->ActionMainMenuBar1);  // as hovering the entry does
            EXPECT_FALSE(main->paHelp->text().isEmpty()) << a->objectName().toStdString();
            EXPECT_EQ(main->paHelp->text(), a->statusTip());
        }
    EXPECT_GT(entries, 50);
}

TEST_F(WindowLook, ChildWindowsShowTheProgramsIcon) {
    auto* calendar = TMDIChildBase::Create<TfmCalendar>(main);
    const QImage shown = calendar->SubWindow()->windowIcon().pixmap(16).toImage();
    EXPECT_EQ(shown, QApplication::windowIcon().pixmap(16).toImage());
    EXPECT_NE(shown, main->style()->standardIcon(QStyle::SP_TitleBarMenuButton).pixmap(16).toImage());
}

// The window list shows the captions in one column over the whole width.
TEST_F(WindowLook, WindowListShowsCaptions) {
    TMDIChildBase::Create<TfmCalendar>(main);
    auto* list = TMDIChildBase::CreateManiWin<TfmWinChild>(main, true);
    list->show();
    list->FillWindowList();
    QCoreApplication::processEvents();
    int visible = 0;
    for (int c = 0; c < list->dgeWins->model()->columnCount(); ++c)
        if (!list->dgeWins->isColumnHidden(c)) ++visible;
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(list->dgeWins->model()->index(0, list->dgeWins->model()->columnCount() - 1).data().toString(), "Календарь");
    EXPECT_TRUE(list->dgeWins->AutoFitColWidths());
    list->close();
}

// A dialog opens over the middle of the main window.
TEST_F(WindowLook, DialogsOpenCentredOnTheMainWindow) {
    main->setGeometry(100, 80, 900, 700);
    QPoint centre;
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            centre = dialog->frameGeometry().center();
            dialog->close();
        }
    });
    main->Clock1Click();  // the date dialog
    EXPECT_LE((centre - main->frameGeometry().center()).manhattanLength(), 4)
        << centre.x() << "," << centre.y();
}

// The main window is where it was left at the last end.
TEST_F(WindowLook, MainWindowKeepsItsPlacement) {
    main->setGeometry(120, 90, 800, 600);
    const QRect left = main->geometry();
    rec->answers = {true};  // "Выйти из программы ?"
    ASSERT_TRUE(main->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main = new TfmMainDedar(nullptr, Owner());
    main->rteBoot->stop();
    EXPECT_EQ(main->geometry(), left);
}

// The program's calendar window names its month and days in Russian.
TEST_F(WindowLook, TheCalendarSpeaksRussian) {
    QObject owner;
    ASSERT_TRUE(InstallQtRussian(&owner)) << "Qt's translations are missing (package qt6-translations-l10n)";
    main->setLocale(QLocale());  // the program installs them before its main window is made
    main->resize(1000, 760);
    auto* calendar = TMDIChildBase::Create<TfmCalendar>(main);
    calendar->Calendar->setSelectedDate(QDate(2026, 1, 15));
    QCoreApplication::processEvents();
    auto* month = calendar->Calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "январь");
    SaveScreenshot(*main, QStringLiteral("calendar"));
    QLocale::setDefault(QLocale::c());
}

// Qt's buttons and calendar speak Russian.
TEST(QtTexts, ButtonsAndCalendarAreRussian) {
    QObject owner;
    ASSERT_TRUE(InstallQtRussian(&owner)) << "Qt's translations are missing (package qt6-translations-l10n)";
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Close);
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text().remove(u'&'), "Да");
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove(u'&'), "Нет");
    EXPECT_EQ(box.button(QDialogButtonBox::Close)->text().remove(u'&'), "Закрыть");
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().standaloneMonthName(1), "январь");
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), "пн");
    QLocale::setDefault(QLocale::c());
}
