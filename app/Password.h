#pragma once
// The login dialog of the program and, with its credential panels hidden, its about box: the
// product's name, a panel whose information lines scroll now and then, the user name, the
// password and an optional role, and "Сохранять пароль", which remembers the name in the
// login settings file and the password in the desktop's keyring.
//
// The dialog ends only by a successful login or by "&Выход": it has no close box, Esc does
// nothing and Enter presses the default button.
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

// Lines that scroll upwards through the panel, from below its bottom until the last has left
// its top; then it stops and says so.
class TSecretPanel : public QWidget {
    Q_OBJECT
public:
    explicit TSecretPanel(QWidget* parent = nullptr);
    QStringList Lines;
    void Play();
    void Stop();
    bool Playing() const;
    // One step of the scrolling (the panel's timer calls it).
    void Step();
signals:
    void StopPlay();
    void clicked();
protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
private:
    QTimer* timer_;
    int offset_ = 0;
};

class TfmPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfmPassword(QWidget* parent = nullptr);

    QWidget* paReg;
    QLabel* laProductName;
    TSecretPanel* SecretPanel;
    QLabel* lbInfo;
    QWidget* paClient;
    QLineEdit* edUserName;
    QLineEdit* edPassword;
    QLineEdit* edPravs;
    QCheckBox* cbSavePassword;
    QWidget* paBottom;
    QPushButton* bbOkBtn;
    QPushButton* bbCancelBtn;
    QTimer* tmRekl;  // ten seconds between the scrolling phases

    // Turns the dialog into the about box and shows it modally.
    int AboutDialog();
    bool IsAboutBox() const { return about_; }

    // The non-blank lines, each followed by "\r".
    static QString CollectInfoLines(const QStringList& lines);

    virtual void bbOkBtnClick() {}
    // "&Выход": the dialog closes (remembering what it should) with the result Rejected;
    // the caller ends the program.
    void bbCancelBtnClick();
    void cbSavePasswordClick();
    // Ten seconds after the dialog shows (and after each scrolling): the lines scroll.
    void tmReklTimer();

    // Esc does nothing in the login dialog.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The close step: remembers the name and password when the box is on, and keeps the box
    // and the role for the next run.
    virtual void FormClose();


private:
    void FormShow();
    void HoldPanelSize();
    bool about_ = false;
    bool shownOnce_ = false;
    bool closed_ = false;
};
