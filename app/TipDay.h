#pragma once
// The tip of the day: tips from a plain text file (one per line) shown one at a time in a
// small window with "Следующий совет" and "Закрыть", and a start-up switch ("Show" in the
// section "Tip_Day" of the default ini file) that the window's check box writes when it closes.
#include "lib/FileDialogs.h"
#include "lib/window/MDIChild.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TTip_Day : public QObject {
    Q_OBJECT
public:
    explicit TTip_Day(QObject* owner = nullptr);

    QString Caption;
    bool ShowTips = true;
    QStringList Tips;
    QFont TipFont;
    QFont TitleFont;
    // The ini file of the start-up switch; blank: the program's default ini file.
    QString IniFileName;
    TAskFileName AskFile;

    // With an empty name asks for a file; loads the file when it exists (replacing every tip)
    // and returns its name. A missing file leaves the tips as they were.
    QString LoadTips(const QString& fileName);
    // With the flag set opens a new tip window on the first tip and returns its check box;
    // with the flag clear shows nothing and returns false.
    bool Execute(bool show);
    // Reads the start-up switch, then shows a window only when it is on.
    void ExecuteOnStart();
    // The next tip, cycling; empty when there are none. The index goes on across windows.
    QString GetNextTip();
    int NextIndex() const { return index_; }

    QString SwitchFile() const;
    bool ReadSwitch() const;
    void WriteSwitch(bool show) const;

private:
    int index_ = 0;
};

class TfmTip_Windows : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;  // every Execute opens a window of its own
    explicit TfmTip_Windows(QWidget* owner = nullptr);

    QLabel* lbTitle;
    QPlainTextEdit* meTip;
    QCheckBox* cbShowOnStart;
    QPushButton* btNext;
    QPushButton* btClose;
    QPointer<TTip_Day> Source;

    // Asks the source for the next tip; "Следующий совет" is enabled exactly when one came.
    void ShowNextTip();

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The shared one of the shell, its caption the program's title.
TTip_Day& Tip_Day();
// The tips file of the database set: <root>/Help/Tip/<user's tips file>.
QString TipsFileName();
