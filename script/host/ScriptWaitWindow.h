#pragma once
// The window a long script run shows: which script runs, and "Прервать" (or Esc, or closing
// the window), which ends the run with an error and lets the program go on. It stays over
// every window of the program while the run goes on, so that nothing else is started or
// closed under the running script.
#include <QDialog>

class QLabel;
class QPushButton;

class TScriptWaitWindow : public QDialog {
    Q_OBJECT
public:
    // `title` as ScriptRunTitle gives it ("скрипт фирмы").
    TScriptWaitWindow(const QString& title, QWidget* parent);

    QLabel* lbScript;
    QPushButton* bbStop;  // "Прервать"

    // The stop was asked: the window says so until the run has ended.
    void ShowStopping();

signals:
    void StopAsked();

public slots:
    // Esc and the window's close button stop the run as "Прервать" does.
    void reject() override;
};
