#pragma once
// The wizard's pages: small modal windows, centred on the screen, with the common button panel
// ("Далее >" = Next, "< Назад" = Back and Esc, "Прервать установку" = Exit). Closing a page
// by its close box is Back. The engine reads each page's result (SetupPresenter.h).
#include "lib/MDIChildBase.h"
#include "setup/SetupTables.h"

#include <QStringList>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// Every window of the setup program: Arial 8 points, centred on the screen.
void SetupFont(QWidget& w);
void CentreOnScreen(QWidget& w);

class TSetupPage : public TMDIChildBase {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    static constexpr bool kNotChildWin = true;

    QPushButton* btnNext = nullptr;
    QPushButton* bbBack = nullptr;
    QPushButton* bbExitSetup = nullptr;

protected:
    enum Buttons { kNextBackExit, kNextExit, kNextOnly };
    TSetupPage(QWidget* owner, const QString& caption, Buttons buttons, QSize size, bool enterIsNext = true);
    // The layout above the button panel, where the page puts its controls.
    QVBoxLayout* Body() const { return body_; }
    // Called before Next closes the page; false keeps it open.
    virtual bool AcceptNext() { return true; }

private:
    void Finish(int result);
    QVBoxLayout* body_;
};

// The script choice, shown only when the folder holds several scripts.
class TfmIniFiles_List : public TMDIChildBase {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    static constexpr bool kNotChildWin = true;
    TfmIniFiles_List(QWidget* owner, const QString& folder, const QStringList& files);
    int Chosen() const { return chosen_; }

    QListWidget* flbFiles;
    QPushButton* bbOk;
    QPushButton* bbCancel;

private:
    void Choose();
    int chosen_ = -1;
};

class TfmSetup_Hello : public TSetupPage {
    Q_OBJECT
public:
    TfmSetup_Hello(QWidget* owner, const TGeneralInfo& info);
    static QString PromptText(const TGeneralInfo& info);
    QLabel* rlPrompt;
    QLabel* lbCopyright;
};

class TfmTypesSetups : public TSetupPage {
    Q_OBJECT
public:
    TfmTypesSetups(QWidget* owner, int typeSetup);
    // The type of the selected button (1 to 4).
    int SelectedType() const;
    QRadioButton* rbMaxSetup;
    QRadioButton* rbTypicalSetup;
    QRadioButton* rbMinimalSetup;
    QRadioButton* rbUserSetup;

private:
    QList<QRadioButton*> buttons_;
};

class TfmViewCopyDatas : public TSetupPage {
    Q_OBJECT
public:
    TfmViewCopyDatas(QWidget* owner, const QString& text);
    QPlainTextEdit* reViewCopyData;
};

class TfmEnd_Setups : public TSetupPage {
    Q_OBJECT
public:
    // Without a session manager the restart choice is hidden.
    TfmEnd_Setups(QWidget* owner, bool offerReboot);
    bool RebootChosen() const;
    QRadioButton* rbReboot;
    QRadioButton* rbNoReboot;
};
