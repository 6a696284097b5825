#pragma once
// "Права": the roles of the project (a Russian display name and the server role made of it)
// beside the privilege rows of the current role on the register's tables and procedures, in
// the register's tree of groups. From these rows the window makes and drops the server roles
// of the main database and grants and revokes their privileges; the bulk buttons set a flag on
// every shown row where it applies (the table flags on tables, execute on procedures). The
// main connection comes from the administration entry point.
#include "app/AdminServer.h"
#include "app/PrivilegeRows.h"
#include "app/TreeBrows.h"

class QCheckBox;
class QPushButton;
class QToolButton;
class TVUpdater;

// Which flags a bulk button sets.
enum class TRoleFlags { All, Select, Delete, Update, Insert, References, Exec };

class TfmAdmin_Roles : public TfmTreeBrows {
    Q_OBJECT
public:
    explicit TfmAdmin_Roles(QWidget* owner = nullptr);
    ~TfmAdmin_Roles() override;

    TSQLClientDataSet iqRusNameRoles;       // the roles of the project
    TSQLClientDataSet& iqRoleTable = itList; // the privilege rows of the current role
    DBGridEh* dgeRoleName;
    TVUpdater* ruRoleTable;
    QPushButton* btnGetRoles;
    QPushButton* btnSynhrTable;
    QToolButton* sbSetPrav;
    QToolButton* sbSetPravAll;
    QToolButton* sbAddRole;
    QToolButton* sbDeleteRole;
    QToolButton* sbSetAll_ThisPrav;
    QToolButton* sbSetRoles_All;
    QToolButton* sbSetAllRoles;
    QCheckBox* cbViewTables;

    // The main database, on which the roles live.
    void SetSQLConnection(SqlConnection* connection);

    // The current role's privilege rows, read again (of the selected group, or of every group
    // without the tree).
    void OpenRoleRights();
    void SetFlags(TRoleFlags flags, bool on);  // the bulk buttons
    void GrantRowRights();                      // "Установить права"
    void GrantAllRows();                        // "Установить права для всех"
    void CreateRole();                          // "+"
    void DropRole();                            // "-": the row stays
    void SynchronizeRoles();                    // "Синхронизировать роли"
    void SynchronizeTables();                   // "Синхронизировать таблицы и процедуры"
    void SetUpRole();                           // "Полн. уст. роли (*)"
    void SetUpEveryRole();                      // "Полн. уст. ролей Все(*)"
    void SetAllRoles();                         // "Все роли"
    // Posts a pending edit of both lists; false when one was refused.
    bool PostBoth();

    void OpenData() override;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void defineRoles();
    void defineRights();
    void buildRolesPanel();
    void buildFlagButtons();
    void uncheckTree();
    QString currentRole() const;
    TGrantee roleGrantee() const;
    void forEachRole(const std::function<void()>& step);

    TAdminConnection main_;
    bool shown_ = false;
};
