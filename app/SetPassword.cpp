/*
 * Edits users through one joined list row and writes that row back to two tables. The constructor
 * sets up the grid, name fields, text editors and command buttons over the inherited itList, which
 * runs on the security connection; OpenData then fills the list and the project's roles. Posting
 * or deleting a row runs beforePost or beforeDelete, which write USERS and USERSMETA under one
 * transaction. The password and role commands post the pending edit first, then work through a
 * TUserAdmin made for that command from the security connection and main_, which SetSQLConnection
 * must have set beforehand.
 */
#include "app/SetPassword.h"

#include "app/GetPassword.h"
#include "app/ScriptEdit.h"
#include "app/dmSecur.h"
#include "lib/AppConsts.h"
#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/db/TVUpdater.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/FieldBinder.h"
#include "platform/data/SqlQuery.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridColumn.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 820;
constexpr int kHeight = 560;

// The users with their role's server name and their texts; the check value stays out.
const QString kUsersTable = QStringLiteral(
    "(select U.USER_NAME, U.SYS_USER_NAME, U.ISADMIN, U.KADRID, U.GROUP_NAME, U.UID, U.GID, U.PRIVILEGE, U.COMMENT, "
    "U.FIRST_NAME, U.MIDDLE_NAME, U.LAST_NAME, U.FULL_NAME, U.ROLEID, U.TREEUSERID, NR.ROLENAME, "
    "M.SETSUSER, M.VIEWUSERS, M.VIEWSKLAD, M.VIEWMENU, M.VIEWVF, M.VARNELSCR, M.USERMODULES, M.SECURITY "
    "from USERS U left join NAMEROLES NR on NR.ROLEID = U.ROLEID left join USERSMETA M on M.USER_NAME = U.USER_NAME) R");

// The list reads a joined subquery in place of a table. Its left joins keep a user who has no role
// or no USERSMETA row yet. TREEUSERID appears twice: as the key of a group in TREE_USERS and as
// the user's column that points to that group.
const TreeBrowsSpec kSpec{
    .treeTable = QStringLiteral("TREE_USERS"),
    .treeId = QStringLiteral("TREEUSERID"),
    .treeParent = QStringLiteral("PREVTREEUSERID"),
    .treeName = QStringLiteral("NAMETREEUSER"),
    .parentProc = QStringLiteral("GETPARENTS_TREE_USERS"),
    .childProc = QStringLiteral("GETCHILDS_TREE_USERS"),
    .listTable = kUsersTable,
    .branchField = QStringLiteral("TREEUSERID"),
    .allParam = QStringLiteral("AllUsers"),
    .nameField = QStringLiteral("USER_NAME"),
    .keyField = QStringLiteral("USER_NAME"),
};

// The texts' tabs: caption, label, field, editor name.
struct TextPage {
    const char* tab;
    // Empty for the last page, which passes an empty label on to AddScriptPage.
    const char* label;
    // A USERSMETA column. It must also be selected in kUsersTable, because the editor is bound to
    // this field of the list row, and defineWriters gives the same name to ruUsersMeta.
    const char* field;
    const char* editor;
};
const TextPage kTextPages[] = {
    {"Настройки", "Настройки", "SETSUSER", "dseSetsF"},
    {"Пользователи", "Видимые пользователи", "VIEWUSERS", "dseViewUsers"},
    {"Склады", "Видимые склады", "VIEWSKLAD", "dseViewSklad"},
    {"Меню", "Меню", "VIEWMENU", "dseMenu"},
    {"Видимые фирмы", "Видимые фирмы", "VIEWVF", "dseViewFirm"},
    {"Варнел", "Настройки пользователя в модуле варнел", "VARNELSCR", "dseVarnel"},
    {"Модули", "Пользователь участвует в модулях", "USERMODULES", "dseModule"},
    {"Защита", "", "SECURITY", "dseSecurity"},
};

// The USERS columns ruUsers is told to write. USER_NAME is named separately as the key; ROLENAME
// and FULL_NAME are read by the list but are not written from here. A new editable column has to
// be added both here and in kUsersTable.
const char* const kUserFields[] = {"ISADMIN",    "KADRID",    "SYS_USER_NAME", "GROUP_NAME", "UID",
                                   "GID",        "PRIVILEGE", "COMMENT",       "FIRST_NAME", "MIDDLE_NAME",
                                   "LAST_NAME",  "ROLEID",    "TREEUSERID"};

// Runs while the base class is being initialised, so the throw without a security module means no
// window comes into being. The pointer leads into the module itself, which must therefore outlive
// the window's use of it.
SqlConnection* securityConnection() {
    TdmSecurity* security = dmSecurity();
    if (!security) throw std::runtime_error("Модуль безопасности не создан: сначала войдите в программу.");
    security->ConnectSecurity();
    return &security->cnSecurity;
}

// Made without a parent: the button gets its parent, and with it its owner, when buildButtons puts
// it into a layout of the window.
QToolButton* button(const QString& caption, const QString& hint, const char* name) {
    auto* b = new QToolButton;
    b->setText(caption);
    b->setToolTip(hint);
    b->setObjectName(QLatin1String(name));
    return b;
}

}  // namespace

// The base is constructed first, so itList already has its connection when iqRusNameRoles borrows
// it.
TfmSetPassword::TfmSetPassword(QWidget* owner)
    : TfmTreeBrows(owner, securityConnection(), kSpec, QStringLiteral("itUser")),
      iqRusNameRoles(itList.Connection(), QStringLiteral("iqRusNameRoles")) {
    setObjectName(QStringLiteral("fmSetPassword"));
    setWindowTitle(QStringLiteral("Пароли"));
    resize(kWidth, kHeight);
    cbTree->setToolTip(kTreeOnScreenHint);
    security_.Set(itList.Connection());
    iqRusNameRoles.SetCommandText(
        QStringLiteral("select ROLEID, ROLENAME, RUSROLENAME from NAMEROLES where SPROJECTID=:SPROJECTID order by ROLENAME"));
    defineWriters();

    pcPages->setTabText(0, QStringLiteral("Пароли"));
    tsList->setObjectName(QStringLiteral("tsPassword"));
    deBrows->setObjectName(QStringLiteral("dgeUsers"));
    deBrows->AddColumn(QStringLiteral("SYS_USER_NAME"), QStringLiteral("Пользователи"));
    deBrows->AddColumn(QStringLiteral("USER_NAME"), QStringLiteral("Interbase имя"));
    GridColumn& role = deBrows->AddColumn(QStringLiteral("ROLENAME"), QStringLiteral("Роль"));
    // The column shows ROLENAME while the lookup is keyed by ROLEID. The items come from a
    // callback because the roles are still closed at this point; until OpenData opens them the
    // callback returns an empty list.
    role.SetLookup({QStringLiteral("ROLEID"), [this] {
                        std::vector<std::pair<QVariant, QString>> items;
                        if (!iqRusNameRoles.Active()) return items;
                        for (int r = 0; r < iqRusNameRoles.RecordCount(); ++r) {
                            // Record numbers start at 0. The loop leaves the cursor on the last
                            // role, so other readers of iqRusNameRoles must position it
                            // themselves, as beforePost does with Locate.
                            iqRusNameRoles.SetRecNo(r);
                            items.emplace_back(iqRusNameRoles.FieldByName(QStringLiteral("ROLEID")).Value(),
                                               iqRusNameRoles.FieldByName(QStringLiteral("ROLENAME")).AsString() + QStringLiteral(" — ") +
                                                   iqRusNameRoles.FieldByName(QStringLiteral("RUSROLENAME")).AsString());
                        }
                        return items;
                    }});
    deBrows->AddColumn(QStringLiteral("ISADMIN"), QStringLiteral("Админ")).SetCheckboxes(true);
    deBrows->SetSortMarker(0, smDownEh, 1);

    // The account and the person's names under the grid.
    auto* binder = new FieldBinder(itList, tsList);  // goes with the pages, before the rows
    auto* edits = new QFormLayout;
    // The column names do not follow the labels: FIRST_NAME holds the surname, MIDDLE_NAME the
    // given name and LAST_NAME the patronymic. Code that reads these columns by their English
    // names would mix the parts up.
    const std::pair<const char*, const char*> fields[] = {{"Имя пользователя в БД (англ.)", "USER_NAME"},
                                                          {"Фамилия", "FIRST_NAME"},
                                                          {"Имя", "MIDDLE_NAME"},
                                                          {"Отчество", "LAST_NAME"}};
    for (const auto& [label, field] : fields) {
        auto* edit = new QLineEdit;
        binder->bind(edit, QLatin1String(field));
        edits->addRow(QString::fromUtf8(label), edit);
    }
    // The cast relies on the base laying tsList out with a QVBoxLayout. The fields are added
    // before buildButtons runs, which puts the command row beneath them.
    qobject_cast<QVBoxLayout*>(tsList->layout())->addLayout(edits);
    buildButtons();
    buildTextPages();
}

// Detaches the grid while the members still exist. The role column's callback reads
// iqRusNameRoles, which is destroyed before the base class and its child widgets.
TfmSetPassword::~TfmSetPassword() { deBrows->SetDataSet(nullptr); }

// Splits the joined row between two writers that share the list, the connection and the key
// USER_NAME: ruUsers takes the account columns, ruUsersMeta the texts.
void TfmSetPassword::defineWriters() {
    ruUsers = new TVUpdater(this);
    ruUsers->setObjectName(QStringLiteral("ruUsers"));
    ruUsers->ErrorDB = ErrorDB;
    ruUsers->DataSetRef = &itList;
    ruUsers->DBConnection = itList.Connection();
    ruUsers->SetTableName(QStringLiteral("USERS"));
    ruUsers->SetKeyFieldNames({QStringLiteral("USER_NAME")});
    QStringList fields;
    for (const char* f : kUserFields) fields << QLatin1String(f);
    ruUsers->SetFieldNames(fields);

    ruUsersMeta = new TVUpdater(this);
    ruUsersMeta->setObjectName(QStringLiteral("ruUsersMeta"));
    ruUsersMeta->ErrorDB = ErrorDB;
    ruUsersMeta->DataSetRef = &itList;
    ruUsersMeta->DBConnection = itList.Connection();
    ruUsersMeta->SetTableName(QStringLiteral("USERSMETA"));
    ruUsersMeta->SetKeyFieldNames({QStringLiteral("USER_NAME")});
    QStringList texts;
    for (const TextPage& p : kTextPages) texts << QLatin1String(p.field);
    ruUsersMeta->SetFieldNames(texts);
    ruUsersMeta->SetMultiInsert(true);  // a user without texts gets the row at the first save

    itList.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("ISADMIN")).SetAsString(QStringLiteral("N"));
        // A new user joins the group selected in the tree; with a negative branch number
        // TREEUSERID is left untouched.
        if (const int group = SelectedBranch(); group >= 0) d.FieldByName(QStringLiteral("TREEUSERID")).SetAsInteger(group);
    };
    // The tables are written from the Before handlers, so the database work is done before the
    // list completes its own post or delete.
    itList.BeforePost = [this](DataSet&) { beforePost(); };
    itList.BeforeDelete = [this](DataSet&) { beforeDelete(); };
    itList.OnPostError = [this](DataSet& d, const std::exception& e) { return PostError(d, e); };
    itList.OnDeleteError = [this](DataSet& d, const std::exception& e) { return DeleteError(d, e); };
}

void TfmSetPassword::buildTextPages() {
    tsSetsUser = new QWidget;
    tsSetsUser->setObjectName(QStringLiteral("tsSetsUser"));
    auto* pages = new QTabWidget(tsSetsUser);
    for (const TextPage& p : kTextPages) {
        auto* editor = new TScriptEdit(itList, QLatin1String(p.field));
        editor->setObjectName(QLatin1String(p.editor));
        // Leaving an editor posts the pending edit, so a changed text takes the same path through
        // beforePost as a change in the grid.
        editor->OnExit = [this] { PostPending(); };
        texts.push_back(editor);
        const QString label = QString::fromUtf8(p.label);
        // The label is captured by value: the local string ends with its pass of the loop, while
        // the callback can be called later.
        AddScriptPage(*pages, QString::fromUtf8(p.tab), editor, [label] { return label; });
    }
    auto* layout = new QVBoxLayout(tsSetsUser);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages);
    pcPages->addTab(tsSetsUser, QStringLiteral("Настройка пользователя"));
}

void TfmSetPassword::buildButtons() {
    sbModifyUser = button(QStringLiteral("m"), QStringLiteral("Изменить\nпароль"), "sbModifyUser");
    sbSetRole = button(QStringLiteral("+R"), QStringLiteral("Установка\nроли"), "sbSetRole");
    sbDelRole = button(QStringLiteral("-R"), QStringLiteral("Снятие\nроли"), "sbDelRole");
    SpeedButton1 = button(QStringLiteral("+R+"), QStringLiteral("Установка\nвсех прав\nроли пользователю"), "SpeedButton1");
    SpeedButton2 = button(QStringLiteral("-R-"), QStringLiteral("Удаление всех прав\nроли с пользователя"), "SpeedButton2");
    sbCopyUser = button(QString(), QStringLiteral("Копирование \nпользователя"), "sbCopyUser");
    sbCopyUser->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    sbSetRoleAll = button(QStringLiteral("R*"), QStringLiteral("Установка прав \nдля всех пользователей"), "sbSetRoleAll");
    sbSetAllRoles = button(QStringLiteral("Все роли"), QStringLiteral("Определение сразу \nвсех ролей"), "sbSetAllRoles");
    // Pairs the buttons with their methods. The pointers are copied here, so the buttons must be
    // created above this table.
    const std::pair<QToolButton*, void (TfmSetPassword::*)()> commands[] = {
        {sbModifyUser, &TfmSetPassword::ModifyUser},     {sbSetRole, &TfmSetPassword::SetRole},
        {sbDelRole, &TfmSetPassword::DelRole},           {SpeedButton1, &TfmSetPassword::SetRoleRights},
        {SpeedButton2, &TfmSetPassword::DelRoleRights},  {sbCopyUser, &TfmSetPassword::CopyUser},
        {sbSetRoleAll, &TfmSetPassword::SetRoleAll},     {sbSetAllRoles, &TfmSetPassword::SetAllRoles}};
    auto* row = new QHBoxLayout;
    for (const auto& [b, command] : commands) {
        // The method pointer is copied into the lambda because the loop variable is gone by the
        // time of the click. GuardEvent keeps a command's exception from passing through Qt's
        // signal delivery.
        connect(b, &QToolButton::clicked, this, [this, c = command] { GuardEvent([this, c] { (this->*c)(); }); });
        // sbSetAllRoles is connected like the others but goes to the filter panel below.
        if (b != sbSetAllRoles) row->addWidget(b);
    }
    row->addStretch();
    qobject_cast<QVBoxLayout*>(tsList->layout())->addLayout(row);
    paFilter->layout()->addWidget(sbSetAllRoles);
}

// admin() fetches this connection anew for each command, so a change applies from the next command
// on.
void TfmSetPassword::SetSQLConnection(SqlConnection* connection) { main_.Set(connection); }

void TfmSetPassword::OpenData() {
    TfmTreeBrows::OpenData();
    // Closed before the parameter changes, so that reopening reads the roles of the current
    // project.
    iqRusNameRoles.Close();
    iqRusNameRoles.ParamByName(QStringLiteral("SPROJECTID")).SetValue(System_Sets().projectId);
    iqRusNameRoles.Open();
}

// The checks come before the transaction starts, so an exception from them leaves both tables as
// they were.
void TfmSetPassword::beforePost() {
    RequireAdministrator();
    // The account must be one the server can have; a new row takes it as the server keeps it,
    // so that the login, which reads the row of the connected account, finds it.
    Field& account = itList.FieldByName(QStringLiteral("USER_NAME"));
    const QString name = CatalogueIdentifier(account.AsString(), QStringLiteral("Имя пользователя в БД"));
    // For an existing row the call above serves as a check alone: its result is dropped and the
    // key keeps the spelling under which the row is stored.
    if (itList.State() == DataSetState::Insert) account.SetAsString(name);
    // The role's server name shown beside the chosen role.
    const QVariant role = itList.FieldByName(QStringLiteral("ROLEID")).Value();
    // Stays empty when the roles are closed, no role is chosen or the role is not among the
    // project's, so clearing ROLEID also clears the name shown.
    QString roleName;
    if (iqRusNameRoles.Active() && !role.isNull() && iqRusNameRoles.Locate(QStringLiteral("ROLEID"), role))
        roleName = iqRusNameRoles.FieldByName(QStringLiteral("ROLENAME")).AsString();
    itList.FieldByName(QStringLiteral("ROLENAME")).SetAsString(roleName);
    // One commit covers both writes: if the USERSMETA write throws, the commit is not reached and
    // the USERS change is not committed alone.
    SqlTransaction transaction(*itList.Connection());
    ruUsers->PostRecord();
    ruUsersMeta->PostRecord();
    transaction.commit();
}

void TfmSetPassword::beforeDelete() {
    RequireAdministrator();
    SqlTransaction transaction(*itList.Connection());
    ruUsers->DeleteRecord();
    SqlQuery meta(itList.Connection());
    meta.SetSQL(QStringLiteral("delete from USERSMETA where USER_NAME=:USER_NAME"));
    // The old value is the key as it was read, which finds the row even if USER_NAME was edited
    // before the delete. A user without a USERSMETA row simply matches nothing.
    meta.ParamByName(QStringLiteral("USER_NAME")).SetValue(itList.FieldByName(QStringLiteral("USER_NAME")).OldValue());
    meta.ExecSQL();
    transaction.commit();
}

// Built anew for each command, so it picks up the current connections, iteration count and
// project.
TUserAdmin TfmSetPassword::admin() {
    TUserAdmin a(security_.Get(), main_.Get());
    a.HashIterations = hashIterations_;
    a.Project = System_Sets().projectId;
    return a;
}

// Copies the accounts out by walking the list's cursor, so callers post the pending edit first. An
// inactive list gives an empty vector.
std::vector<TUserAccount> TfmSetPassword::shownUsers() {
    std::vector<TUserAccount> users;
    if (!itList.Active()) return users;
    for (int r = 0; r < itList.RecordCount(); ++r) {
        itList.SetRecNo(r);
        users.push_back(UserAccountOf(itList));
    }
    // The cursor ends on the first row, not on the one that was current before the walk.
    if (!itList.IsEmpty()) itList.First();
    return users;
}

void TfmSetPassword::ModifyUser() {
    if (!itList.Active() || itList.IsEmpty() || !PostPending()) return;
    const QString account = itList.FieldByName(QStringLiteral("USER_NAME")).AsString().trimmed();
    const std::optional<QString> password = TfmGet_Passwords::Execute(this);
    // No value means the dialog gave no password, and nothing is said; an empty password is a
    // separate case and gets an error message.
    if (!password) return;
    if (password->isEmpty()) {
        ShowError(kEmptyPasswordMessage);
        return;
    }
    const TPasswordChange change = admin().ChangePassword(account, *password);
    if (change.outcome != TPasswordChange::Done) ShowError(change.Message(account));
}

// The conditions run left to right: a refused post stops the command, so the role is taken from
// the row after its edit was posted.
void TfmSetPassword::SetRole() {
    if (itList.Active() && !itList.IsEmpty() && PostPending()) admin().SetRole(UserAccountOf(itList));
}

void TfmSetPassword::DelRole() {
    if (itList.Active() && !itList.IsEmpty() && PostPending()) admin().DelRole(UserAccountOf(itList));
}

void TfmSetPassword::SetRoleRights() {
    if (itList.Active() && !itList.IsEmpty() && PostPending()) admin().SetRoleRights(UserAccountOf(itList));
}

void TfmSetPassword::DelRoleRights() {
    if (itList.Active() && !itList.IsEmpty() && PostPending()) admin().DelRoleRights(UserAccountOf(itList));
}

void TfmSetPassword::SetRoleAll() {
    if (!PostPending()) return;
    admin().ResetRoles(shownUsers()).ShowFailures();
}

void TfmSetPassword::SetAllRoles() {
    if (!PostPending()) return;
    cbTree->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand. Both steps must precede
    // shownUsers, which collects just the rows the list then holds.
    cbTreeClick();
    admin().SetRoles(shownUsers()).ShowFailures();
}

void TfmSetPassword::CopyUser() {
    if (!itList.Active() || itList.IsEmpty() || !PostPending()) return;
    // Called on the class with the list alone, so main_ and the hash settings play no part.
    TUserAdmin::CopyUser(itList);
}
