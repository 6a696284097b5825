// The login dialog on a fresh copy of the demo set: its message and staying open after a
// refusal, the keys, the remembered name (file) and password (keyring), and the session
// set-up of the main window around it.
#include "app/LoginSettings.h"
#include "app/MainDedar.h"
#include "app/PasswDedar.h"
#include "app/PasswordStore.h"
#include "app/dmDedarConnect.h"
#include "lib/AppConsts.h"
#include "lib/Base64.h"
#include "lib/Xbase.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "platform/base/Win1251.h"
#include "script/host/DedarCompilers.h"
#include "script/host/ScriptRunWatch.h"
#include "script/host/ScriptWaitWindow.h"
#include "tests/app/SessionFixture.h"
#include "tests/fixtures/Screenshots.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <QTimer>
#include <map>

namespace {

class FakeKeyring : public TPasswordStore {
public:
    explicit FakeKeyring(std::map<QString, QString>& kept, bool available) : kept_(kept), available_(available) {}
    QString Unavailable() override { return available_ ? QString() : QStringLiteral("нет хранилища"); }
    std::optional<QString> Read(const QString& key) override {
        auto it = kept_.find(key);
        if (it == kept_.end()) return std::nullopt;
        return it->second;
    }
    bool Write(const QString& key, const QString& password) override {
        kept_[key] = password;
        return true;
    }
    void Remove(const QString& key) override { kept_.erase(key); }

private:
    std::map<QString, QString>& kept_;
    bool available_;
};

class LoginDialog : public SessionFixture {
protected:
    explicit LoginDialog(bool keyring = true)
        : previous_(InstallPasswordStore(std::make_unique<FakeKeyring>(keyring_, keyring))) {}
    ~LoginDialog() override { InstallPasswordStore(std::move(previous_)); }

    QString PswText() {
        QFile f(GetPswFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Runs `body` on the login dialog once it shows modally.
    static void WhenDialogShows(std::function<void(TfmDedarPassw&)> body) {
        QTimer::singleShot(0, [body] {
            if (auto* d = qobject_cast<TfmDedarPassw*>(QApplication::activeModalWidget())) body(*d);
        });
    }

    std::map<QString, QString> keyring_;
    ScopedRecordingDialogs rec;

private:
    std::unique_ptr<TPasswordStore> previous_;
};

class LoginDialogWithoutKeyring : public LoginDialog {
protected:
    LoginDialogWithoutKeyring() : LoginDialog(false) {}
};

}  // namespace

TEST_F(LoginDialog, WrongPasswordKeepsTheDialogOpenRightOneCloses) {
    TfmDedarPassw d(nullptr, Owner());
    d.show();
    EXPECT_EQ(d.windowTitle(), "Введите пароль");
    d.edUserName->setText("admin");
    d.edPassword->setText("wrong");
    d.bbOkBtn->click();
    EXPECT_EQ(rec->errors, QStringList{"Не верный пароль или имя!"});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.result(), 0);

    d.edPassword->setText(DemoSet::kAdminPassword);
    d.bbOkBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(UserProg.UserName, "admin");
    EXPECT_TRUE(User_Sets().security.adminAllModules);
}

// A firm script that hangs at the login: its wait window stops it, and the login goes on with
// what the script had set and says so, so that an administrator can log in and mend it.
// "&Выход" while it runs ends the login and the script.
TEST_F(LoginDialog, AFirmScriptThatHangsDoesNotLockAnyoneOut) {
    RegisterDedarScriptNames();
    InstallDedarScriptHost();
    Exec(QStringLiteral("dedar.fdb"), QStringLiteral("UPDATE FIRM SET FIRMSCRIPT = ?"),
         {QStringLiteral("begin\n  Firm_Dedar_Sets.LoopBreak := 77;\n  while True do ;\nend;")});
    for (const bool exit : {false, true}) {
        TScriptRunWatch::SetWaitWindowDelay(exit ? -1 : 0);
        TfmDedarPassw d(nullptr, Owner());
        d.show();
        d.edUserName->setText("admin");
        d.edPassword->setText(DemoSet::kAdminPassword);
        QTimer user;  // from inside the script's time slice
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (exit && TScriptRunWatch::AnyRunning()) d.bbCancelBtn->click();
            TScriptWaitWindow* wait = TScriptRunWatch::WaitWindow();
            if (!exit && wait && wait->isVisible() && wait->lbScript->text().contains(u"скрипт фирмы"))
                wait->bbStop->click();
        });
        user.start(1);
        rec->errors.clear();
        d.bbOkBtn->click();
        EXPECT_FALSE(TScriptRunWatch::AnyRunning());
        EXPECT_EQ(d.result(), exit ? QDialog::Rejected : QDialog::Accepted);
        ASSERT_EQ(rec->errors.size(), 1);
        EXPECT_TRUE(rec->errors[0].startsWith(u"Скрипт фирмы прерван пользователем (строка 3).\n\nРабота продолжается"))
            << rec->errors[0].toStdString();
        if (!exit) {
            EXPECT_EQ(Firm_Dedar_Sets().LoopBreak, 77);
        }
    }
    TScriptRunWatch::SetWaitWindowDelay(-1);
}

TEST_F(LoginDialog, EscDoesNothingEnterLogsIn) {
    TfmDedarPassw d(nullptr, Owner());
    d.show();
    EXPECT_FALSE(d.windowFlags() & Qt::WindowCloseButtonHint);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &esc);
    d.close();
    EXPECT_TRUE(d.isVisible());

    d.edUserName->setText("clerk");
    d.edPassword->setText(DemoSet::kClerkPassword);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(d.edPassword, &enter);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(User_Sets().security.accessLevel, 50);
}

// The name goes to the login settings file, the password to the keyring, never to the file;
// the next dialog shows both. The role and the box keep their state between runs.
TEST_F(LoginDialog, RemembersNameInTheFileAndPasswordInTheKeyring) {
    {
        TfmDedarPassw d(nullptr, Owner());
        d.show();
        rec->answers = {true};
        d.cbSavePassword->click();
        EXPECT_EQ(rec->asked.size(), 1u);
        EXPECT_EQ(rec->asked[0].caption, "Сохранение пароля");
        EXPECT_TRUE(d.cbSavePassword->isChecked());
        d.edUserName->setText("Иван");
        d.edPassword->setText("секрет");
        d.edPravs->setText("Менеджер");
        d.bbCancelBtn->click();  // "&Выход" remembers too
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(PswText().contains(Base64Encode(win1251::encode(QStringLiteral("секрет")))));
    EXPECT_TRUE(PswText().contains(Base64Encode(win1251::encode(QStringLiteral("Иван")))));
    EXPECT_EQ(keyring_[GetPswFileName()], "секрет");

    TfmDedarPassw again(nullptr, Owner());
    again.show();
    EXPECT_TRUE(again.cbSavePassword->isChecked());
    EXPECT_EQ(again.edUserName->text(), "Иван");
    EXPECT_EQ(again.edPassword->text(), "секрет");
    EXPECT_EQ(again.edPravs->text(), "Менеджер");

    rec->asked.clear();
    again.cbSavePassword->click();  // unchecking asks nothing, and forgets the password
    EXPECT_TRUE(rec->asked.empty());
    EXPECT_TRUE(keyring_.empty());
    EXPECT_EQ(QFile::permissions(GetPswFileName()) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    rec->answers = {false};
    again.cbSavePassword->click();  // checking and answering No
    EXPECT_FALSE(again.cbSavePassword->isChecked());
}

// With the box on and nothing remembered, the name is empty (not the system user's name).
// A password an older version left in the file is taken out of it as soon as the file is
// read, and kept in the keyring.
TEST_F(LoginDialog, EmptyFileAndOlderPassword) {
    WriteLoginFormState({true, QString()});
    {
        TfmDedarPassw d(nullptr, Owner());
        d.show();
        EXPECT_EQ(d.edUserName->text(), "");
    }
    {
        QSettings psw(GetPswFileName(), QSettings::IniFormat);
        psw.setValue("PasswordForm/UserName", Base64Encode(win1251::encode(QStringLiteral("clerk"))));
        psw.setValue("PasswordForm/Password", Base64Encode(win1251::encode(QStringLiteral("старый"))));
    }
    TfmDedarPassw d(nullptr, Owner());
    EXPECT_FALSE(PswText().contains("Password="));
    EXPECT_EQ(keyring_[GetPswFileName()], "старый");
    d.show();
    EXPECT_EQ(d.edUserName->text(), "clerk");
    EXPECT_EQ(d.edPassword->text(), "старый");
    d.bbCancelBtn->click();
    EXPECT_FALSE(PswText().contains("Password="));
}

// Without a keyring, or with the box off, a password left in the file goes at once, kept
// nowhere; the file is readable by its owner only.
TEST_F(LoginDialogWithoutKeyring, AnOlderPasswordInTheFileIsDropped) {
    for (bool box : {true, false}) {
        {
            QSettings psw(GetPswFileName(), QSettings::IniFormat);
            psw.setValue("fsPassword/cbSavePassword.Checked", box ? "Y" : "N");
            psw.setValue("PasswordForm/Password", Base64Encode(win1251::encode(QStringLiteral("старый"))));
        }
        QFile::setPermissions(GetPswFileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        TfmDedarPassw d(nullptr, Owner());
        EXPECT_FALSE(PswText().contains("Password=")) << box;
        EXPECT_TRUE(keyring_.empty());
        EXPECT_EQ(QFile::permissions(GetPswFileName()) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
        d.bbCancelBtn->click();
    }
}

TEST_F(LoginDialogWithoutKeyring, TheBoxIsDisabledAndSaysWhy) {
    WriteLoginFormState({true, QString()});
    TfmDedarPassw d(nullptr, Owner());
    d.show();
    EXPECT_FALSE(d.cbSavePassword->isEnabled());
    EXPECT_FALSE(d.cbSavePassword->isChecked());
    EXPECT_EQ(d.cbSavePassword->toolTip(), "нет хранилища");
    EXPECT_FALSE(d.edUserName->text().isNull());
    d.edPassword->setText("секрет");
    d.bbCancelBtn->click();
    EXPECT_FALSE(PswText().contains("PasswordForm"));
    EXPECT_TRUE(keyring_.empty());
}

TEST_F(LoginDialog, AboutBoxHidesTheCredentials) {
    TfmDedarPassw d(nullptr, Owner());
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(d.paClient->isVisible());
        EXPECT_FALSE(d.paBottom->isVisible());
        EXPECT_EQ(d.windowTitle(), "О разработчике");
        d.close();
    });
    d.AboutDialog();
    EXPECT_TRUE(d.IsAboutBox());
    EXPECT_EQ(TfmPassword::CollectInfoLines({"a", " ", "", "b"}), "a\rb\r");
}

// The login dialog and the about box keep one size while the lines scroll in and out, and
// that size holds the longest line and every line at once.
TEST_F(LoginDialog, SizeHoldsWhileTheLinesScroll) {
    for (bool about : {false, true}) {
        TfmDedarPassw d(nullptr, Owner());
        if (about) {
            d.paClient->hide();
            d.paBottom->hide();
        }
        d.show();
        QCoreApplication::processEvents();
        const QSize size = d.size();
        const QString picture = about ? QStringLiteral("about-box") : QStringLiteral("login");
        SaveScreenshot(d, picture + QStringLiteral("-at-start"));
        const QFontMetrics metrics(d.SecretPanel->font());
        int widest = 0;
        for (const QString& line : d.SecretPanel->Lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        EXPECT_GE(d.SecretPanel->width(), widest);
        EXPECT_GE(d.SecretPanel->contentsRect().height(), d.lbInfo->sizeHint().height());
        EXPECT_GE(d.lbInfo->width(), d.lbInfo->sizeHint().width());

        d.tmReklTimer();  // ten seconds on: the lines scroll
        for (int step = 0; step < 40; ++step) d.SecretPanel->Step();
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        SaveScreenshot(d, picture + QStringLiteral("-after-15s"));  // the lines half way through
        EXPECT_EQ(d.size(), size) << "scrolling, about box " << about;
        d.SecretPanel->Stop();  // the end of the scrolling: the label again
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        EXPECT_EQ(d.size(), size) << "after scrolling, about box " << about;
        d.bbCancelBtn->click();
    }
}

// The main window's login: the dialog, then the news switch, the desktop and the rights. A
// second login closes the child windows first; one that refuses keeps the session.
TEST_F(LoginDialog, SessionSetUpAndReLogin) {
    qputenv("XDG_CONFIG_HOME", Demo().folder().toUtf8());  // the default ini file lands here
    TfmMainDedar main(nullptr, Owner());
    main.setAttribute(Qt::WA_DeleteOnClose, false);
    main.rteBoot->stop();
    main.show();
    int news = 0;
    TSessionHooks::ShowNews = [&] { ++news; };
    WhenDialogShows([](TfmDedarPassw& d) {
        d.edUserName->setText("admin");
        d.edPassword->setText(DemoSet::kAdminPassword);
        d.bbOkBtn->click();
    });
    EXPECT_TRUE(RunSessionLogin(main, Owner()));
    EXPECT_EQ(news, 1);
    EXPECT_EQ(UserProg.UserName, "admin");

    {  // news switched off in the default ini file
        QSettings ini(TIni_SaveLoad_DB::DefaultIniFile(), QSettings::IniFormat);
        ini.setValue("News/Show", "N");
    }
    class Stubborn : public QTextEdit {
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    };
    auto* editor = main.mdiArea->addSubWindow(new Stubborn);
    editor->show();
    EXPECT_FALSE(RunSessionLogin(main, Owner()));  // the editor refused: no dialog, no change
    EXPECT_EQ(UserProg.UserName, "admin");
    delete editor;

    main.mdiArea->addSubWindow(new QTextEdit)->show();
    WhenDialogShows([](TfmDedarPassw& d) {
        d.edUserName->setText("clerk");
        d.edPassword->setText(DemoSet::kClerkPassword);
        d.bbOkBtn->click();
    });
    EXPECT_TRUE(RunSessionLogin(main, Owner()));
    EXPECT_TRUE(main.mdiArea->subWindowList().isEmpty());
    EXPECT_EQ(UserProg.UserName, "clerk");
    EXPECT_EQ(news, 1);
    TSessionHooks::ShowNews = nullptr;
    qunsetenv("XDG_CONFIG_HOME");
}
