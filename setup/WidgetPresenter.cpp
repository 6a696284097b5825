/*
 * Answers the engine's questions with real windows. The page methods all go through Show, which
 * builds the page, runs it modally and hands back its result code. Answers reach the engine in two
 * ways: a small reader copies them out of the page after Next, or the page works on the tables it
 * was given and needs no reader.
 */
#include "setup/WidgetPresenter.h"

#include "setup/DirectorySetups.h"
#include "setup/LogWindow.h"
#include "setup/SetupPages.h"
#include "setup/UserSetups.h"

namespace {

// Shows a page modally; reads it with `read` when the result is Next, before the page goes.
template <class Page, class Read, class... A>
int Show(Read read, A&&... args) {
    Page* page = TMDIChildBase::CreateManiWin<Page>(nullptr, true, std::forward<A>(args)...);
    const int result = page->ShowModal();
    // Back and Exit skip the reader, so the caller's variables keep the values they had before the
    // page.
    if (result == prNext) read(*page);
    return result;
}

// For pages with nothing to copy out when they close.
const auto kNothing = [](auto&) {};

}  // namespace

int TWidgetPresenter::ChooseScript(const QString& folder, const QStringList& files, int& chosen) {
    return Show<TfmIniFiles_List>([&](TfmIniFiles_List& p) { chosen = p.Chosen(); }, folder, files);
}

int TWidgetPresenter::ShowHelloPage(const TGeneralInfo& info) { return Show<TfmSetup_Hello>(kNothing, info); }

int TWidgetPresenter::ShowDirectoryPage(TdmSetupClient& dm, const TFolderCheck& check) {
    return Show<TfmDirectorySetups>(kNothing, dm, check);
}

int TWidgetPresenter::ShowTypesPage(int& typeSetup) {
    // typeSetup serves both ways: its old value picks the starting button, and Next overwrites it
    // with the selected type.
    return Show<TfmTypesSetups>([&](TfmTypesSetups& p) { typeSetup = p.SelectedType(); }, typeSetup);
}

int TWidgetPresenter::ShowUserGroupsPage(TdmSetupClient& dm) { return Show<TfmUserSetups>(kNothing, dm); }

int TWidgetPresenter::ShowCopyListPage(const QString& text) { return Show<TfmViewCopyDatas>(kNothing, text); }

int TWidgetPresenter::ShowEndPage(bool offerReboot, bool& reboot) {
    // Cleared first because the reader runs only on Next: a page left by Back or Exit must not
    // leave an old true behind.
    reboot = false;
    return Show<TfmEnd_Setups>([&](TfmEnd_Setups& p) { reboot = p.RebootChosen(); }, offerReboot);
}

std::unique_ptr<TSetupLogView> TWidgetPresenter::CreateLogView() { return std::make_unique<TWidgetLogView>(); }
