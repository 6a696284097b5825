#pragma once
// What the setup program's tests share: a temporary home with its own XDG folders, a fake
// database server, a presenter that answers the pages from a script and records them, and the
// demo package built in a temporary folder.
#include "setup/InstallCliClass.h"
#include "setup/SetupLog.h"
#include "setup/SetupPresenter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <map>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& value, std::ostream* os) { *os << '"' << value.toStdString() << '"'; }
inline void PrintTo(const QStringList& value, std::ostream* os) {
    *os << '{';
    for (const QString& s : value) *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

// Points HOME, XDG_DATA_HOME and XDG_CONFIG_HOME into a temporary folder for the test's
// lifetime; the desktop folder is <home>/Desktop.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString home() const { return dir_.path(); }
    QString data() const { return dir_.filePath(QStringLiteral(".local/share")); }
    QString config() const { return dir_.filePath(QStringLiteral(".config")); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
    std::map<QByteArray, std::optional<QByteArray>> saved_;
};

class FakeServer final : public TServerProbe {
public:
    TServerCheck result{QStringLiteral("/usr/lib/firebird"), {}};
    int checks = 0;
    TServerCheck Check() override {
        ++checks;
        return result;
    }
};

class FakeSession final : public TSessionManager {
public:
    int* reboots;
    explicit FakeSession(int* counter) : reboots(counter) {}
    void RequestReboot() override { ++*reboots; }
};

// The log window as a recorder.
class RecordingLogView final : public TSetupLogView {
public:
    QStringList* lines;
    explicit RecordingLogView(QStringList* l) : lines(l) {}
    void ClearLog() override { lines->clear(); }
    void AddLine(const QString& line) override { *lines << line; }
    void ShowGauges(bool) override {}
    void SetFileGauge(qint64, qint64) override {}
    void SetFullGauge(int, int) override {}
    void ShowWindow(bool) override {}
    void ServiceMessages() override {}
    int ShowModalEnd() override { return prNext; }
};

// Answers each page with the next scripted result (Next when the script is empty) and records
// the pages in order by short names: hello, folders, types, groups, copylist, end, choose.
class ScriptedPresenter final : public TSetupPresenter {
public:
    std::deque<int> results;
    QStringList pages;
    int typeChoice = 0;                                  // the type chosen on Next; 0 keeps it
    std::function<void(TdmSetupClient&)> onFolders;      // what the user does on the folders page
    QStringList folderFaults;  // what the folders page's check said on Next; the user then gives up
    std::function<void(TdmSetupClient&)> onGroups;
    bool rebootChoice = false;
    bool rebootOffered = false;
    int scriptChoice = 0;
    QString copyListText;
    QStringList logLines;  // what the log window showed

    int ChooseScript(const QString&, const QStringList&, int& chosen) override;
    int ShowHelloPage(const TGeneralInfo&) override { return Next(QStringLiteral("hello")); }
    int ShowDirectoryPage(TdmSetupClient& dm, const TFolderCheck& check) override;
    int ShowTypesPage(int& typeSetup) override;
    int ShowUserGroupsPage(TdmSetupClient& dm) override;
    int ShowCopyListPage(const QString& text) override;
    int ShowEndPage(bool offerReboot, bool& reboot) override;
    std::unique_ptr<TSetupLogView> CreateLogView() override { return std::make_unique<RecordingLogView>(&logLines); }

private:
    int Next(const QString& page);
};

// An installer over `folder` with the fake server and, when given, a fake session manager.
std::unique_ptr<TInstall_Cli_Class> MakeInstaller(const QString& folder, TSetupPresenter& presenter,
                                                  FakeServer** server = nullptr, int* reboots = nullptr);

// The demo package as scripts/setup-package makes it in `folder`: setup/demo, a small stand-in
// for the program, and the demo database set as scripts/db-create makes it (DemoSet.h).
void MakeDemoPackage(const QString& folder);
QString DemoSourceFolder();

// A script text (UTF-8 here) in the script's code page, with every table section the text
// does not hold appended empty.
QByteArray ScriptBytes(const QString& text);

QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);
