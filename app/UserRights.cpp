/*
 * Turns the user's access level and flags into a table of permitted entries, and uses that table
 * to guard the opening of windows. The registry looks up an action, takes the entry that governs
 * it and asks MayEdit, which builds the table afresh from the current rights on each call. A
 * change of user therefore takes effect without registering anything again. The administration
 * entries go through RunAdminEntry, which tests the administrator flags but not the level.
 */
#include "app/UserRights.h"

#include "lib/AppConsts.h"
#include "lib/VMess.h"

namespace {

// The highest access levels of the governed groups.
constexpr int kAdminLevel = 20;
constexpr int kFirmLevel = 30;
constexpr int kBooksLevel = 40;

TSecurity& currentRights() { return User_Sets().security; }

}  // namespace

const QString kNoRightsMessage = QStringLiteral("У Вас не хватает прав!");

bool IsAdministrator(const TSecurity& rights) { return rights.adminSklad || rights.adminAllModules; }

// Administration needs both a flag and the level. An administrator at level 25 gets false for the
// administration entries, but true for the firm (25 <= 30) and the books (25 <= 40); level 15
// without a flag fails administration as well.
std::map<QString, bool> UserRightsTable(const TSecurity& rights) {
    const int level = rights.accessLevel;
    const bool admin = IsAdministrator(rights) && level <= kAdminLevel;
    std::map<QString, bool> table;
    for (const char* name : {"acEnterPassword", "acRusNameTables", "acRusNameProc", "acRoles", "aEnterPassword",
                             "aRusNameTables", "aRusNameProc", "aRoles", "aEditReports", "aDefEditReport", "aSProjects",
                             "aViewFields", "aSpravActions", "aModules"})
        table[QString::fromLatin1(name)] = admin;
    table[QStringLiteral("aOurFirm")] = level <= kFirmLevel;
    // The program scripts with the books: the scripts run on every workstation.
    for (const char* name : {"aSystems", "aEdIzm", "aSetsElem", "aProgScript", "aSpravEventDedar", "aColors", "aActElem",
                             "aTypeMat", "aTypeDoor", "aTypeZak", "aNameVal", "aPriseList", "aUpdateDatas"})
        table[QString::fromLatin1(name)] = level <= kBooksLevel;
    table[QStringLiteral("acNews_Edit")] = rights.canEditNews;
    return table;
}

// Registering an action again replaces its earlier entry.
void TWindowRegistry::Register(const QString& action, std::function<void()> open, const QString& governedBy) {
    entries_[action] = {std::move(open), governedBy};
}

// A name that isn't in the table counts as ungoverned and gives true, so a misspelt governedBy
// leaves its window open to everyone.
bool TWindowRegistry::MayEdit(const QString& governedBy) {
    if (governedBy.isEmpty()) return true;
    auto table = UserRightsTable(currentRights());
    auto it = table.find(governedBy);
    return it == table.end() || it->second;
}

bool TWindowRegistry::Allowed(const QString& action) const {
    auto it = entries_.find(action);
    return it != entries_.end() && MayEdit(it->second.governedBy);
}

// The right is tested again at the moment of opening, so a caller need not have asked Allowed
// first. An entry registered with an empty function is refused silently, like an unknown action.
bool TWindowRegistry::Open(const QString& action) const {
    auto it = entries_.find(action);
    if (it == entries_.end() || !it->second.open) return false;
    if (!MayEdit(it->second.governedBy)) {
        ShowError(kNoRightsMessage);
        return false;
    }
    it->second.open();
    return true;
}

// The return value reports that the check passed; an empty function still gives true.
bool RunAdminEntry(AdminEntry entry, const std::function<void()>& open) {
    if (!IsAdministrator(currentRights())) {
        const bool silent = entry == AdminEntry::SetPassword || entry == AdminEntry::RusNameTables ||
                            entry == AdminEntry::RusNameProc || entry == AdminEntry::AdminRoles;
        if (!silent) ShowError(kNoRightsMessage);
        return false;
    }
    if (open) open();
    return true;
}
