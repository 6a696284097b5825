#pragma once
// The program's login dialog "Введите пароль" (the login of LoginSession.h on "&Готово", and
// the database-set list editor on "&Базы данных"), and the session set-up that the main
// window runs at start and for "Войти под другим именем".
#include "app/Password.h"

#include <functional>

class TMainForm;

class TfmDedarPassw : public TfmPassword {
    Q_OBJECT
public:
    // The modules the login makes (connections, security, reference data) are owned by
    // moduleOwner: the application.
    explicit TfmDedarPassw(QWidget* parent = nullptr, QObject* moduleOwner = nullptr);

    QPushButton* BitBtn1;  // "&Базы данных"

    // The login: on success the dialog closes with Accepted; a refusal or an error leaves it
    // open for another try (the error shown).
    void bbOkBtnClick() override;
    void BitBtn1Click();

private:
    QObject* moduleOwner_;
    bool loggingIn_ = false;  // "&Готово" runs the login
    bool exitAsked_ = false;  // "&Выход" was pressed meanwhile
};

// What follows a successful login; set by the modules that provide them.
struct TSessionHooks {
    // The news window, read-only, when the news switch of the default ini file says "Y".
    static inline std::function<void()> ShowNews;
    // The tip of the day when its start-up switch says so.
    static inline std::function<void()> ShowTips;
};

// The login action of the main window: with a session open, the child windows close first
// (one that refuses, as an editor whose user cancels saving, keeps the session as it is);
// then the login dialog. A login ends with the news, the tip, the desktop settings read
// again and the menu enabled by the new rights. "&Выход" ends the program (exit code 0).
// True when a login succeeded.
bool RunSessionLogin(TMainForm& main, QObject* moduleOwner);
