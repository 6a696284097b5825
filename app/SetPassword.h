#pragma once
// "Пароли": the users the login checks, in the tree of user groups, with their login name,
// server account, role, person names, administrator flag, and on a second page their eight
// settings and rights texts. A user's row is written into USERS and USERSMETA (the latter made
// when missing); the password check value is never read into the window. Its buttons change a
// password ("m"), give or take the user's role ("+R", "-R"), the role's privileges directly
// ("+R+", "-R-"), reset the roles of every shown user ("R*", "Все роли") and copy a user. The
// main connection comes from the administration entry point.
#include "app/AdminServer.h"
#include "app/TreeBrows.h"
#include "app/UserAdmin.h"

class QLineEdit;
class QToolButton;
class TScriptEdit;
class TVUpdater;

class TfmSetPassword : public TfmTreeBrows {
    Q_OBJECT
public:
    explicit TfmSetPassword(QWidget* owner = nullptr);
    ~TfmSetPassword() override;

    TSQLClientDataSet& itUser = itList;
    TSQLClientDataSet iqRusNameRoles;  // the roles of the project
    TVUpdater* ruUsers;
    TVUpdater* ruUsersMeta;
    QWidget* tsSetsUser;
    std::vector<TScriptEdit*> texts;  // the eight editors, in the order of their tabs
    QToolButton* sbModifyUser;
    QToolButton* sbSetRole;
    QToolButton* sbDelRole;
    QToolButton* SpeedButton1;  // "+R+"
    QToolButton* SpeedButton2;  // "-R-"
    QToolButton* sbCopyUser;
    QToolButton* sbSetRoleAll;  // "R*"
    QToolButton* sbSetAllRoles; // "Все роли"

    // The main database, on which roles and privileges are given.
    void SetSQLConnection(SqlConnection* connection);
    // Iterations of the check values written (tests use fewer).
    void SetHashIterations(int iterations) { hashIterations_ = iterations; }

    void ModifyUser();    // "m"
    void SetRole();       // "+R"
    void DelRole();       // "-R"
    void SetRoleRights(); // "+R+"
    void DelRoleRights(); // "-R-"
    void SetRoleAll();    // "R*": "-R" then "+R" for each shown user
    void SetAllRoles();   // "Все роли": the tree hidden, "+R" for every user
    void CopyUser();

    void OpenData() override;

private:
    void defineWriters();
    void buildTextPages();
    void buildButtons();
    void beforePost();
    void beforeDelete();
    TUserAdmin admin();
    std::vector<TUserAccount> shownUsers();

    TAdminConnection main_;
    TAdminConnection security_;
    int hashIterations_ = kPasswordHashIterations;
};
