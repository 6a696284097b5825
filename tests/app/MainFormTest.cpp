// The main window base: child buttons that follow a maximised child, the exit question and
// the closing of the children, the status panels, the desktop settings it applies, and the
// period and date dialogs of its status bar.
#include "app/ActionBarColors.h"
#include "app/DatePeriod.h"
#include "app/DesktopSettings.h"
#include "app/FoneMusic.h"
#include "app/Main.h"
#include "app/SelectDate.h"
#include "lib/AppConsts.h"
#include "lib/AppShell.h"
#include "lib/ColorText.h"
#include "lib/DesktopOpen.h"
#include "lib/ProgramFolder.h"
#include "lib/WorkPeriod.h"
#include "platform/base/LibErrors.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QDateEdit>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTextEdit>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A program folder of its own (the desktop settings file lands there) and fresh settings.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        qputenv("DEDAR_HOME", home_.path().toUtf8());
        ResetProgramFolder();
        DesktopSettings() = TDesktopSettings();
    }
    ~ShellTest() override {
        SetFoneMusicFactory(nullptr);
        DesktopSettings() = TDesktopSettings();
        qunsetenv("DEDAR_HOME");
        ResetProgramFolder();
    }
    QString HomeFile(const QString& name) const { return home_.filePath(name); }
    ScopedRecordingDialogs rec;

private:
    QTemporaryDir home_;
};

class MainFormTest : public ShellTest {
protected:
    MainFormTest() : form(new TMainForm) {
        form->rteBoot->stop();
        form->resize(1000, 700);
        form->show();
    }
    ~MainFormTest() override {
        if (form) {
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            delete form.data();
        }
    }
    QMdiSubWindow* OpenChild(const QString& title) {
        auto* sub = form->mdiArea->addSubWindow(new QTextEdit);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(title);
        sub->show();
        form->mdiArea->setActiveSubWindow(sub);
        return sub;
    }
    bool ButtonsShown() const {
        const bool caption = form->captionButtons->isVisibleTo(form);
        EXPECT_EQ(caption, form->paChildButtons->isVisibleTo(form));
        return caption;
    }
    // Widgets of Qt's own for a maximised child, visible in the main menu.
    int QtControlsInMenu() const {
        int n = 0;
        for (QWidget* w : form->ActionMainMenuBar1->findChildren<QWidget*>())
            if (QLatin1String(w->metaObject()->className()).startsWith(QLatin1String("QMdi::")) && w->isVisibleTo(form))
                ++n;
        return n;
    }
    QPointer<TMainForm> form;
};

}  // namespace

TEST_F(MainFormTest, ChildButtonsFollowTheMaximisedChild) {
    EXPECT_FALSE(ButtonsShown());
    QMdiSubWindow* first = OpenChild("first");
    form->rteStatTimer();
    EXPECT_FALSE(ButtonsShown());

    first->showMaximized();
    QApplication::processEvents();
    form->rteStatTimer();
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(QtControlsInMenu(), 0);
    EXPECT_EQ(form->ActionMainMenuBar1->cornerWidget(Qt::TopRightCorner), form->captionButtons);

    form->cbRestoreChildClick();
    EXPECT_FALSE(first->isMaximized());
    EXPECT_FALSE(ButtonsShown());

    first->showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(ButtonsShown());  // at once, without waiting for the timer
    form->sbCloseChild->click();
    QApplication::processEvents();
    form->rteStatTimer();
    EXPECT_TRUE(form->mdiArea->subWindowList().isEmpty());
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(QtControlsInMenu(), 0);
}

TEST_F(MainFormTest, ExitQuestionAnsweredNoKeepsEverythingOpen) {
    OpenChild("a");
    OpenChild("b");
    rec->answers = {false};
    EXPECT_FALSE(form->close());
    ASSERT_EQ(rec->asked.size(), 1u);
    EXPECT_EQ(rec->asked[0].text, "Выйти из программы ?");
    EXPECT_EQ(rec->asked[0].caption, "Выход");
    EXPECT_EQ(rec->asked[0].icon, DialogIcon::Warning);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->mdiArea->subWindowList().size(), 2);
    EXPECT_FALSE(QFile::exists(GetDeskFileName()));
}

// Yes: the desktop settings are written and the children close from the last to the first.
TEST_F(MainFormTest, ExitClosesChildrenLastToFirst) {
    QStringList closed;
    for (const char* title : {"a", "b", "c"}) {
        QMdiSubWindow* sub = OpenChild(title);
        QObject::connect(sub, &QObject::destroyed, [&closed, t = QString::fromLatin1(title)] { closed << t; });
    }
    DesktopSettings().TypeMenu = kMenuTwilight;
    rec->answers = {true};
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(form->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closed, (QStringList{"c", "b", "a"}));
    QSettings dsk(GetDeskFileName(), QSettings::IniFormat);
    EXPECT_EQ(dsk.value("TfmSet_Desktop/TypeMenu").toString(), "2");
}

// A child that refuses to close keeps the program open, with the children before it.
TEST_F(MainFormTest, ARefusingChildKeepsTheProgramOpen) {
    class Stubborn : public QTextEdit {
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    OpenChild("a");
    auto* stubborn = form->mdiArea->addSubWindow(new Stubborn);
    stubborn->show();
    OpenChild("c");
    rec->answers = {true};
    EXPECT_FALSE(form->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->mdiArea->subWindowList().size(), 2);
}

TEST_F(MainFormTest, StatusPanelsAndHints) {
    PeriodDateFrom = QDate(2004, 2, 1);
    PeriodDateTo = QDate(2004, 2, 29);
    form->rteStatTimer();
    EXPECT_EQ(form->paDatePeriod->text(), "01.02.2004-29.02.2004");

    QStatusTipEvent tip(QStringLiteral("Рабочий \r\nпериод"));
    QApplication::sendEvent(form, &tip);
    EXPECT_EQ(form->paHelp->text(), "Рабочий  период");
    EXPECT_TRUE(form->paDatePeriod->isVisibleTo(form));  // the hint does not hide the panels

    // Cancelling the period dialog: today to today.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    form->paDatePeriodClick();
    EXPECT_EQ(PeriodDateFrom, QDate::currentDate());
    EXPECT_EQ(PeriodDateTo, QDate::currentDate());
}

TEST_F(MainFormTest, KeyboardLayoutsAreNotSupported) {
    for (QAction* a : {form->acKeyRU, form->acKeyEn, form->acKeyUk}) a->trigger();
    EXPECT_EQ(rec->errors.size() + rec->messages.size(), 3);
}

// The contact entries of "Помощь" on a desktop without a program for mail or web pages: the
// user is told that nothing could open them.
TEST_F(MainFormTest, ContactEntriesSayWhenNothingOpensThem) {
    QTemporaryDir folder;
    QFile script(folder.filePath("opener"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 3\n");  // the desktop's opener: no program for it
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    SetDesktopOpener(script.fileName());
    form->acInformSendMail->trigger();
    form->acInformInternet->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return rec->errors.size() == 2; }, 5000));
    SetDesktopOpener({});
    EXPECT_TRUE(rec->errors.contains(NothingOpensText(TMainForm::ContactMail)));
    EXPECT_TRUE(rec->errors.contains(NothingOpensText(TMainForm::ContactPage)));
}

// Menu colours by TypeMenu (other values keep the map), skin file, and the work area's colour
// that a Ctrl+click moves on through the standard table.
TEST_F(MainFormTest, DesktopColoursAndSkin) {
    DesktopSettings().TypeMenu = kMenuTwilight;
    DesktopSettings().SkinFileName = QStringLiteral("  ");
    form->ApplyDesktop();
    EXPECT_EQ(ColorMapOf(*form->ActionMainMenuBar1), &TwilightColorMap());
    EXPECT_EQ(ColorMapOf(*form->ActionToolBar4), &TwilightColorMap());
    EXPECT_EQ(AppsServices()->SkinFile(), "");
    DesktopSettings().TypeMenu = 3;
    form->ApplyDesktop();
    EXPECT_EQ(ColorMapOf(*form->ActionMainMenuBar1), &TwilightColorMap());

    EXPECT_EQ(form->WorkDeskColor(), 3223857);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    QApplication::sendEvent(form->mdiArea->viewport(), &press);
    EXPECT_EQ(DesktopSettings().ColorWorkDesk, kStandardColors[0]);  // not in the table: the first
    QApplication::sendEvent(form->mdiArea->viewport(), &press);
    EXPECT_EQ(DesktopSettings().ColorWorkDesk, kStandardColors[1]);
}

namespace {
class FakePlayer : public TFoneMusicPlay {
public:
    using TFoneMusicPlay::TFoneMusicPlay;
    void SetSelAlgoritm(TSelFoneAlg a) override { alg = a; }
    TSelFoneAlg SelAlgoritm() const override { return alg; }
    void SetActive(bool on) override { active = on; }
    bool Active() const override { return active; }
    TSelFoneAlg alg = TSelFoneAlg::ContinAlg;
    bool active = false;
};
}  // namespace

TEST_F(MainFormTest, BackgroundMusic) {
    int made = 0;
    SetFoneMusicFactory([&](QObject* owner) { ++made; return new FakePlayer(owner); });
    DesktopSettings().FoneMusic = true;
    DesktopSettings().AlgPoPoradk = true;
    DesktopSettings().AlgSluch = true;
    form->ApplyDesktop();
    form->ApplyDesktop();
    auto* player = static_cast<FakePlayer*>(form->MusicPlayer());
    ASSERT_TRUE(player);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(player->active);
    EXPECT_EQ(player->alg, TSelFoneAlg::RandomAlg);  // random wins when both are on

    // Off: the music stops (the player stays for the next time it is switched on).
    DesktopSettings().FoneMusic = false;
    form->ApplyDesktop();
    EXPECT_FALSE(player->active);
    EXPECT_EQ(form->MusicPlayer(), player);
}

TEST_F(MainFormTest, AFailingPlayerSwitchesMusicOff) {
    SetFoneMusicFactory([](QObject*) -> TFoneMusicPlay* { throw EClassLibError(QStringLiteral("no device")); });
    DesktopSettings().FoneMusic = true;
    form->ApplyDesktop();
    EXPECT_EQ(rec->errors, QStringList{"Exception: no device."});
    EXPECT_FALSE(DesktopSettings().FoneMusic);
}

TEST_F(ShellTest, DesktopSettingsDefaultsAndRoundTrip) {
    TDesktopSettings s;
    s.LoadSettings();  // no file: the defaults
    EXPECT_EQ(s, TDesktopSettings());
    EXPECT_EQ(s.ColorWorkDesk, 3223857);
    EXPECT_TRUE(s.Tray && s.AlgSluch && !s.FoneMusic && !s.AlgPoPoradk);

    s.ColorWorkDesk = 0x123456;
    s.Tray = false;
    s.FoneMusic = true;
    s.AlgPoPoradk = true;
    s.AlgSluch = false;
    s.TypeMenu = 1;
    s.TypeFone = 2;
    s.DrawPath = QStringLiteral("/картинки/фон, новый.jpg");
    s.SkinFileName = QStringLiteral("skin.qss");
    s.BeginColor = 0x00FF00;
    s.SaveSettings();
    QSettings dsk(GetDeskFileName(), QSettings::IniFormat);
    EXPECT_EQ(dsk.value("TfmSet_Desktop/BeginColor").toString(), "clLime");
    EXPECT_EQ(dsk.value("TfmSet_Desktop/Color").toString(), "$00123456");
    EXPECT_EQ(dsk.value("TfmSet_Desktop/Tray").toString(), "N");
    TDesktopSettings back;
    back.LoadSettings();
    EXPECT_EQ(back, s);
}

// A value that is not a number ends the load there: the keys before it are read.
// A number that is not one keeps its default and the keys after it are still read; a damaged
// colour still ends the load there.
TEST_F(ShellTest, MalformedDesktopValues) {
    {
        QSettings dsk(GetDeskFileName(), QSettings::IniFormat);
        dsk.setValue("TfmSet_Desktop/FoneMusic", "Y");
        dsk.setValue("TfmSet_Desktop/TypeMenu", "abc");
        dsk.setValue("TfmSet_Desktop/TypeFone", "2x");
        dsk.setValue("TfmSet_Desktop/SkinFileName", "x.qss");
        dsk.setValue("TfmSet_Desktop/BeginColor", "clRed");
        dsk.setValue("TfmSet_Desktop/EndColor", "$zz");
    }
    TDesktopSettings s;
    EXPECT_THROW(s.LoadSettings(), EConvertError);
    EXPECT_TRUE(s.FoneMusic);
    EXPECT_EQ(s.TypeMenu, kMenuXP);
    EXPECT_EQ(s.TypeFone, 0);
    EXPECT_EQ(s.SkinFileName, "x.qss");
    EXPECT_EQ(s.BeginColor, StringToColor("clRed"));
}

// ---- the period dialog

TEST(DatePeriod, MonthQuarterAndYearRules) {
    System_Sets().workDate = QDate(2004, 6, 15);
    TfmDatePeriod d;
    EXPECT_EQ(d.seYear->value(), 2004);
    EXPECT_TRUE(d.rbPeriod->isChecked());

    d.cbxKvartal->setCurrentIndex(3);
    EXPECT_EQ(d.From(), QDate(2004, 10, 1));
    EXPECT_EQ(d.To(), QDate(2004, 12, 31));

    d.cbMonth->setCurrentIndex(1);
    EXPECT_EQ(d.From(), QDate(2004, 2, 1));
    EXPECT_EQ(d.To(), QDate(2004, 2, 29));

    d.rbKvartal->setChecked(true);  // checking a button applies its rule
    EXPECT_EQ(d.From(), QDate(2004, 10, 1));

    d.seYear->setValue(2005);  // any change of the year applies the whole year
    EXPECT_EQ(d.From(), QDate(2005, 1, 1));
    EXPECT_EQ(d.To(), QDate(2005, 12, 31));

    d.seYear->setValue(123456);  // the year ends at 9999
    EXPECT_EQ(d.seYear->value(), kPeriodYearMax);
    EXPECT_EQ(d.To(), QDate(9999, 12, 31));
    System_Sets().workDate = QDate::currentDate();
}

TEST(DatePeriod, EnteringAControlChecksItsButton) {
    TfmDatePeriod d;
    d.show();
    d.activateWindow();
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(d.cbMonth, &in);
    EXPECT_TRUE(d.rbMonth->isChecked());
    EXPECT_EQ(d.From(), QDate(d.seYear->value(), 1, 1));
    EXPECT_EQ(d.To(), QDate(d.seYear->value(), 1, 31));
    QApplication::sendEvent(d.seYear, &in);
    EXPECT_TRUE(d.rbYear->isChecked());
    QApplication::sendEvent(d.dtpOt, &in);
    EXPECT_TRUE(d.rbPeriod->isChecked());
}

TEST(DatePeriod, OkStoresTheDates) {
    QDate from(2010, 3, 4), to(2010, 5, 6);
    TfmDatePeriod d;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(d.From(), QDate(2010, 3, 4));
        d.dtpDo->setDate(QDate(2010, 7, 8));
        d.accept();
    });
    EXPECT_EQ(d.Execute(from, to), QDialog::Accepted);
    EXPECT_EQ(from, QDate(2010, 3, 4));
    EXPECT_EQ(to, QDate(2010, 7, 8));
}

TEST(SelectDate, YesSetsTheWorkingDateNoLeavesIt) {
    System_Sets().workDate = QDate(2020, 1, 2);
    auto* d = TMDIChildBase::CreateManiWin<TfmSelectDate>(nullptr, true);
    EXPECT_EQ(d->dtpNewDate->date(), QDate(2020, 1, 2));
    d->dtpNewDate->setDate(QDate(2021, 3, 4));
    d->Reject();
    EXPECT_EQ(System_Sets().workDate, QDate(2020, 1, 2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    d = TMDIChildBase::CreateManiWin<TfmSelectDate>(nullptr, true);
    d->dtpNewDate->setDate(QDate(2021, 3, 4));
    d->Accept();
    EXPECT_EQ(System_Sets().workDate, QDate(2021, 3, 4));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    System_Sets().workDate = QDate::currentDate();
}
