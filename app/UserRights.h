#pragma once
// What the logged-in user's rights enable in the main window, and the windows the main menu
// opens, each checked against the rights where it opens: a governed window cannot be reached
// through any path (a menu entry, a shortcut, another window's button, a script) by a user
// without the right.
//
// L is the access level (smaller is more privileged; 100000 before any login); an
// administrator has "АдминистраторСклада" or "АдминистраторВсехМодулей":
//   administration (passwords, tables, procedures, roles, reports, projects, modules,
//   actions, the field list)      L <= 20 and an administrator
//   the firm ("Наша фирма")        L <= 30
//   the reference books and the program scripts, updates   L <= 40
//   editing the news               "МожетРедактироватьНовости"
#include "lib/UserSets.h"

#include <QString>
#include <functional>
#include <map>

// Menu entries and handler actions by name, enabled or not, for the rights. Entries not in
// the table are not governed by rights.
std::map<QString, bool> UserRightsTable(const TSecurity& rights);
// Whether the user is an administrator (either administrator flag).
bool IsAdministrator(const TSecurity& rights);

// The windows of the main menu: handler action → how to open its window and which entry's
// right governs it. An action whose window is not registered stays disabled.
class TWindowRegistry {
public:
    struct Entry {
        std::function<void()> open;
        QString governedBy;  // an entry of UserRightsTable; empty: any user
    };
    void Register(const QString& action, std::function<void()> open, const QString& governedBy = {});
    bool Has(const QString& action) const { return entries_.count(action) > 0; }
    // Whether the current user may open the window (true for ungoverned entries).
    bool Allowed(const QString& action) const;
    // Opens the window when the user may; else "У Вас не хватает прав!" and false. An action
    // without a window is refused silently.
    bool Open(const QString& action) const;
    // Whether a book reached from another window may be edited by the current user (it opens
    // read-only otherwise).
    static bool MayEdit(const QString& governedBy);

private:
    std::map<QString, Entry> entries_;
};

// The administration entry points. Each checks the administrator flags once more before it
// opens its window: the four of the server's accounts (passwords, names of tables and
// procedures, roles) do nothing for others; the rest say "У Вас не хватает прав!". `open`
// opens the window (not called when refused); returns whether it was called.
enum class AdminEntry { SetPassword, RusNameTables, RusNameProc, AdminRoles, EditReports, DefaultTreeReports,
                        SProjects, AdmModules, SpravAction };
bool RunAdminEntry(AdminEntry entry, const std::function<void()>& open);

extern const QString kNoRightsMessage;
