/*
 * Maps a control to a help page and opens it. HelpContextOf walks up the parents to a number,
 * HelpPageOf looks that number up in a fixed table, and openPage joins the page name to HelpFolder
 * and hands it to the installed launcher or to launchDefault. The folder and the companion program
 * are worked out again on every opening, so a changed DBInfo.ProgDir takes effect at once. The
 * launcher is the one piece of state kept here.
 */
#include "lib/tools/ContextHelp.h"

#include "lib/ProgramFolder.h"
#include "lib/UserProg.h"
#include "lib/UserSets.h"
#include "lib/VMess.h"
#include "lib/Xbase.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QVariant>
#include <QWidget>

namespace {
const char* const kHelpContextProperty = "HelpContext";
const QString kHelpBrowser = QStringLiteral("tal_webbrows.exe");
const QString kHelpIndexPage = QStringLiteral("index_sklad.htm");
constexpr int kShowRestore = 9;  // the shell's show command "restored"

struct HelpPage {
    int context;
    const char* page;
};
// Searched from the top, so the first row with a number wins. No row may use 0, because
// HelpContextOf returns 0 for a control without a context.
constexpr HelpPage kHelpPages[] = {
    {1, "sprav_firm.htm"},     {2, "sprav_tov.htm"},        {3, "sklad_zapusk.htm"},
    {4, "sprav_schet.htm"},    {5, "sprav_ed_izm.htm"},     {6, "sprav_price_list.htm"},
    {7, "sprav_kurs_val.htm"}, {8, "sprav_name_val.htm"},   {9, "sprav_sotr.htm"},
    {50, "history.htm"},       {51, "calc.htm"},            {kHelpCalendar, "calendar.htm"},
    {kHelpClipBoard, "bufer.htm"},
};

// An empty program name means that no companion browser was found, and the page itself is then
// handed to ExecFile. With a companion, only a failed start is reported.
void launchDefault(const QString& program, const QString& page) {
    if (program.isEmpty()) return ExecFile(page, {}, {}, kShowRestore);
    if (!QProcess::startDetached(program, {page})) ShowError(QStringLiteral("Не удалось открыть: ") + program);
}

// Built on first use, so SetHelpLauncher can be called at any point of start-up. An empty function
// stands for the default.
HelpLauncher& launcher() {
    static HelpLauncher current;
    return current;
}

// The companion browser in the program's folder, never one found elsewhere; empty when absent.
QString companionBrowser() {
    const QFileInfo info(ProgramFile(kHelpBrowser));
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

void openPage(const QString& page) {
    const QString program = companionBrowser();
    const QString path = HelpFolder() + page;
    launcher() ? launcher()(program, path) : launchDefault(program, path);
}
}  // namespace

QString HelpPageOf(int context) {
    for (const HelpPage& p : kHelpPages)
        if (p.context == context) return QString::fromLatin1(p.page);
    return {};
}

QString HelpFolder() {
    // A relative or empty root is taken in the program's folder, never in the current one.
    const QString root = QDir(ProgramFolder()).absoluteFilePath(DBInfo.ProgDir);
    // cleanPath folds ".." and drops a trailing slash before one separator is added: a root
    // "../base/" under "/opt/app" gives "/opt/base/Help/HTML/".
    return WithTrailingSeparator(QDir::cleanPath(root)) + QStringLiteral("Help/HTML/");
}

void SetHelpContext(QWidget& control, int context) { control.setProperty(kHelpContextProperty, context); }

int HelpContextOf(const QWidget* control) {
    // An unset property converts to 0, which sends the search on to the parent. Setting 0 on a
    // control therefore doesn't shield it from its window's context.
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (const int context = w->property(kHelpContextProperty).toInt()) return context;
    return 0;
}

void ShowContextHelpFor(const QWidget* control) {
    const QString page = HelpPageOf(HelpContextOf(control));
    if (control && !page.isEmpty()) openPage(page);
}

void ShowContextHelp() { ShowContextHelpFor(QApplication::focusWidget()); }

void ShowHelpIndex() { openPage(kHelpIndexPage); }

void SetHelpLauncher(HelpLauncher l) { launcher() = std::move(l); }
