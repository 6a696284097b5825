/*
 * Edits the roles of a project and each role's rights on tables and procedures, and carries them
 * over to the database server. Two datasets share the security connection: moving in the role list
 * binds the new ROLEID and reloads the rights list, which the loops over all roles depend on. Flag
 * edits go to ROLE_TABLE through ruRoleTable, while creating and dropping roles and granting run
 * on the separate connection given to SetSQLConnection. Editing a flag therefore changes the
 * register, and the server follows when one of the grant commands is run. Commands that read the
 * rows first call PostBoth, so that pending edits are counted in.
 */
#include "app/AdminRoles.h"

#include "app/ChildEhBrows.h"
#include "app/RoleRows.h"
#include "app/RusNameTables.h"
#include "app/dmApp.h"
#include "app/dmSecur.h"
#include "lib/AppConsts.h"
#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/db/TVUpdater.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/base/Abort.h"
#include "platform/data/NewId.h"
#include "platform/data/SqlQuery.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridColumn.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 980;
constexpr int kHeight = 560;
// Column widths of the rights grid: the kind letter, the names, the check boxes.
constexpr int kKindWidth = 36;
constexpr int kNameWidth = 230;
constexpr int kFlagWidth = 36;
// The six rights columns, each holding "Y" or "N". The list feeds both the fields ruRoleTable
// writes and the starting "N" of a new row; a further flag would also have to go into the select
// of rightsTable, flagsOf and the grid columns.
const char* const kFlags[] = {"ISSEL", "ISDELETE", "ISUPDATE", "ISINSERT", "ISREFERENC", "ISEXEC"};

// Called while the base class is being constructed, so the connection is open before any dataset
// is made on it. Without the security module it throws, and the window is not created.
SqlConnection* securityConnection() {
    TdmSecurity* security = dmSecurity();
    if (!security) throw std::runtime_error("Модуль безопасности не создан: сначала войдите в программу.");
    security->ConnectSecurity();
    return &security->cnSecurity;
}

// The privilege rows of one role in the project, with their object's name, kind and group.
QString rightsTable(int project) {
    // The select is wrapped in brackets with the alias R so that it can stand where the tree
    // browser expects a table name. The project number is written into the text, while :ROLEID
    // stays a parameter that OpenRoleRights sets for each role.
    return QStringLiteral(
               "(select RT.ROLEID, RT.TABLEID, RT.SPROJECTID, RT.ISSEL, RT.ISDELETE, RT.ISUPDATE, RT.ISINSERT, "
               "RT.ISREFERENC, RT.ISEXEC, NT.RUSTABLENAME, NT.TREEROLESID, NT.TYPETABLE, NT.TABLENAME, NR.ROLENAME "
               "from ROLE_TABLE RT join NAMETABLES NT on NT.TABLEID = RT.TABLEID "
               "join NAMEROLES NR on NR.ROLEID = RT.ROLEID where RT.ROLEID = :ROLEID and RT.SPROJECTID = %1) R")
        .arg(project);
}

// Takes the folder tree of the table register as it is and replaces the list beside it with the
// rights of one role.
TreeBrowsSpec rightsSpec(int project) {
    TreeBrowsSpec spec = RegisterSpec(u'T', project);
    spec.listTable = rightsTable(project);
    return spec;
}

// The flags a bulk button sets on a row of this kind.
QStringList flagsOf(TRoleFlags flags, bool procedure) {
    // A procedure can only be executed, so "all" means ISEXEC for it, and Select or Delete gives
    // an empty list, which SetFlags takes as "skip this row". For a table it is the other way
    // round: "all" gives five flags without ISEXEC, and Exec gives none.
    if (procedure) return flags == TRoleFlags::All || flags == TRoleFlags::Exec ? QStringList{"ISEXEC"} : QStringList{};
    switch (flags) {
    case TRoleFlags::All: return {"ISSEL", "ISDELETE", "ISUPDATE", "ISINSERT", "ISREFERENC"};
    case TRoleFlags::Select: return {"ISSEL"};
    case TRoleFlags::Delete: return {"ISDELETE"};
    case TRoleFlags::Update: return {"ISUPDATE"};
    case TRoleFlags::Insert: return {"ISINSERT"};
    case TRoleFlags::References: return {"ISREFERENC"};
    case TRoleFlags::Exec: return {};
    }
    return {};
}

QToolButton* button(const QString& caption, const QString& hint = {}) {
    auto* b = new QToolButton;
    b->setText(caption);
    b->setToolTip(hint);
    return b;
}

}  // namespace

TfmAdmin_Roles::TfmAdmin_Roles(QWidget* owner)
    : TfmTreeBrows(owner, securityConnection(), rightsSpec(System_Sets().projectId), QStringLiteral("iqRoleTable")),
      iqRusNameRoles(itList.Connection(), QStringLiteral("iqRusNameRoles")) {
    setObjectName(QStringLiteral("fmAdmin_Roles"));
    setWindowTitle(QStringLiteral("Права"));
    resize(kWidth, kHeight);
    cbTree->setToolTip(kTreeOnScreenHint);
    const int project = System_Sets().projectId;
    // The text begins with "and" because it continues a condition that is already there. Together
    // with the handler below it keeps the folders to one project: those read are filtered by
    // SPROJECTID, and those added are given it.
    DBTreeAvtomat->WhereSQL = QStringLiteral(" and SPROJECTID=%1").arg(project);
    DBTreeAvtomat->BeforeInsertTree = [project](TDBTreeAvtomat& tree) {
        tree.Values().AddValue(QStringLiteral("SPROJECTID"), project);
    };
    defineRoles();
    defineRights();
    buildRolesPanel();
    buildFlagButtons();
}

// The child widgets are deleted by the QWidget destructor, which runs after the members of this
// class are gone. The grids let go of their datasets first, or they would still point to a
// destroyed iqRusNameRoles.
TfmAdmin_Roles::~TfmAdmin_Roles() {
    dgeRoleName->SetDataSet(nullptr);
    deBrows->SetDataSet(nullptr);
}

void TfmAdmin_Roles::defineRoles() {
    const int project = System_Sets().projectId;
    iqRusNameRoles.SetCommandText(QStringLiteral("select * from NAMEROLES where SPROJECTID=:SPROJECTID"));
    iqRusNameRoles.TableName = QStringLiteral("NAMEROLES");
    iqRusNameRoles.KeyFields = {QStringLiteral("ROLEID")};
    iqRusNameRoles.UpdatableFields = {QStringLiteral("ROLENAME"), QStringLiteral("RUSROLENAME"), QStringLiteral("SPROJECTID")};
    iqRusNameRoles.NewIdField = QStringLiteral("ROLEID");
    BindDataSetHandlers(iqRusNameRoles);
    // ROLEID is provisional here; being named as NewIdField too, it can be renewed at the insert.
    iqRusNameRoles.OnNewRecord = [this, project](DataSet& d) {
        d.FieldByName(QStringLiteral("SPROJECTID")).SetAsInteger(project);
        d.FieldByName(QStringLiteral("ROLEID"))
            .SetAsLargeInt(MaxPlusOne(*iqRusNameRoles.Connection(), QStringLiteral("NAMEROLES"), QStringLiteral("ROLEID")));
    };
    // Runs before a role row is stored, and an exception here stops the post. The server name is
    // worked out first and checked for clashes within the project, then written to the row. With
    // an empty Russian name the server name serves for both in that check, which is the case of
    // the rows SynchronizeRoles adds.
    iqRusNameRoles.BeforePost = [this, project](DataSet& d) {
        RequireAdministrator();
        // The server role follows the Russian name; a row without one keeps the name it has.
        const QString russian = d.FieldByName(QStringLiteral("RUSROLENAME")).AsString().trimmed();
        const QString name = RoleRowServerName(russian, d.FieldByName(QStringLiteral("ROLENAME")).AsString());
        CheckRoleNameFree(*iqRusNameRoles.Connection(), project, d.FieldByName(QStringLiteral("ROLEID")).Value(), name,
                          russian.isEmpty() ? name : russian);
        d.FieldByName(QStringLiteral("ROLENAME")).SetAsString(name);
    };
    // The row being deleted is the current one, so DropRole finds the right name. The server role
    // goes first; if that fails, the exception keeps the row in the list. The "-" button calls
    // DropRole alone and leaves the row.
    iqRusNameRoles.BeforeDelete = [this](DataSet&) { DropRole(); };
    // Every move to another role reloads the rights list. forEachRole relies on this: setting the
    // record number is all it does to bring in the next role's rights.
    iqRusNameRoles.AfterScroll = [this](DataSet&) { OpenRoleRights(); };
}

void TfmAdmin_Roles::defineRights() {
    // A right is identified by role, object and project together; ruRoleTable is given the same
    // three fields below so that both address the same row.
    iqRoleTable.KeyFields = {QStringLiteral("ROLEID"), QStringLiteral("TABLEID"), QStringLiteral("SPROJECTID")};
    ruRoleTable = new TVUpdater(this);
    ruRoleTable->setObjectName(QStringLiteral("ruRoleTable"));
    ruRoleTable->ErrorDB = ErrorDB;
    ruRoleTable->DataSetRef = &iqRoleTable;
    ruRoleTable->DBConnection = iqRoleTable.Connection();
    ruRoleTable->SetTableName(QStringLiteral("ROLE_TABLE"));
    ruRoleTable->SetKeyFieldNames({QStringLiteral("ROLEID"), QStringLiteral("TABLEID"), QStringLiteral("SPROJECTID")});
    QStringList flags;
    for (const char* f : kFlags) flags << QLatin1String(f);
    ruRoleTable->SetFieldNames(flags);
    ruRoleTable->SetMultiInsert(true);  // inserted when the role has no row for the object yet

    // Runs on each Append, before the caller fills in its own values. The role comes from the role
    // list and every flag starts as "N", so a new object grants nothing until someone ticks it.
    // The folder is set when one is selected, that is, when SelectedBranch() is not negative.
    iqRoleTable.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(QStringLiteral("ROLEID")).SetValue(iqRusNameRoles.FieldByName(QStringLiteral("ROLEID")).Value());
        d.FieldByName(QStringLiteral("ROLENAME")).SetValue(iqRusNameRoles.FieldByName(QStringLiteral("ROLENAME")).Value());
        d.FieldByName(QStringLiteral("SPROJECTID")).SetAsInteger(System_Sets().projectId);
        if (const int group = SelectedBranch(); group >= 0) d.FieldByName(QStringLiteral("TREEROLESID")).SetAsInteger(group);
        for (const char* f : kFlags) d.FieldByName(QLatin1String(f)).SetAsString(QStringLiteral("N"));
    };
    iqRoleTable.BeforePost = [this](DataSet& d) {
        RequireAdministrator();
        // The rights row and the possible change of folder belong together: the commit is reached
        // after both statements have gone through.
        SqlTransaction transaction(*iqRoleTable.Connection());
        ruRoleTable->PostRecord();
        // "Переместить" moves the object into another group of the register.
        const Field& group = d.FieldByName(QStringLiteral("TREEROLESID"));
        // TREEROLESID belongs to NAMETABLES and not to the rights row, so it needs an update of
        // its own, and the object moves for all roles at once. A newly inserted row is left out:
        // its object is already in the register with a folder.
        if (d.State() == DataSetState::Edit && group.Value() != group.OldValue()) {
            SqlQuery move(iqRoleTable.Connection());
            move.SetSQL(QStringLiteral("update NAMETABLES set TREEROLESID=:TREEROLESID where TABLEID=:TABLEID"));
            move.ParamByName(QStringLiteral("TREEROLESID")).SetValue(group.Value());
            move.ParamByName(QStringLiteral("TABLEID")).SetValue(d.FieldByName(QStringLiteral("TABLEID")).Value());
            move.ExecSQL();
        }
        transaction.commit();
    };
    iqRoleTable.BeforeDelete = [this](DataSet&) {
        RequireAdministrator();
        ruRoleTable->DeleteRecord();
    };
    iqRoleTable.OnPostError = [this](DataSet& d, const std::exception& e) { return PostError(d, e); };
    iqRoleTable.OnDeleteError = [this](DataSet& d, const std::exception& e) { return DeleteError(d, e); };

    pcPages->setTabText(0, QStringLiteral("Права"));
    const std::tuple<const char*, const char*, int, const char*> objectColumns[] = {
        {"TYPETABLE", "Тип", kKindWidth, "Тип:\nТ - таблица\nP - процедура"},
        {"RUSTABLENAME", "Название таблицы или процедуры", kNameWidth, ""},
        {"TABLENAME", "Название таблицы (англ.)", kNameWidth, ""}};
    // These columns come from the register of objects through the join and are not among the
    // fields ruRoleTable writes, hence read-only.
    for (const auto& [field, caption, width, hint] : objectColumns) {
        GridColumn& c = deBrows->AddColumn(QLatin1String(field), QString::fromUtf8(caption));
        c.SetReadOnly(true);
        c.SetWidth(width);
        c.SetTitleHint(QString::fromUtf8(hint));
    }
    const std::tuple<const char*, const char*, const char*> flagColumns[] = {
        {"ISSEL", "Выб", "Выборка"},     {"ISDELETE", "У", "Удаление"}, {"ISUPDATE", "М", "Модификация"},
        {"ISINSERT", "В", "Вставка"},     {"ISREFERENC", "R", ""},       {"ISEXEC", "И", "Извлечение"}};
    for (const auto& [field, caption, hint] : flagColumns) {
        GridColumn& c = deBrows->AddColumn(QLatin1String(field), QString::fromUtf8(caption));
        c.SetCheckboxes(true);
        c.SetWidth(kFlagWidth);
        c.SetTitleHint(QString::fromUtf8(hint));
    }
    deBrows->SetSortMarker(2, smDownEh, 1);
    // Both grids are watched by eventFilter, which posts a pending edit when the focus leaves
    // them.
    deBrows->installEventFilter(this);
}

// Builds the role list with its buttons and puts it to the left of what the base class has already
// placed in the splitter. It needs iqRusNameRoles set up by defineRoles, and the constructor keeps
// that order.
void TfmAdmin_Roles::buildRolesPanel() {
    dgeRoleName = new DBGridEh;
    dgeRoleName->setObjectName(QStringLiteral("dgeRoleName"));
    TfmChildEhBrows::ApplyStandardGridSettings(*dgeRoleName);
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(dgeRoleName);
    dgeRoleName->SetDataSet(&iqRusNameRoles);
    dgeRoleName->AddColumn(QStringLiteral("RUSROLENAME"), QStringLiteral("Роль"));
    GridColumn& english = dgeRoleName->AddColumn(QStringLiteral("ROLENAME"), QStringLiteral("Роль (Eng)"));
    english.SetReadOnly(true);
    english.SetColor(QColor(0xFF, 0xFF, 0xE1));  // the tooltip colour: not typed here
    dgeRoleName->installEventFilter(this);

    btnGetRoles = new QPushButton(QStringLiteral("Синхронизировать роли"));
    sbAddRole = button(QStringLiteral("+"));
    sbDeleteRole = button(QStringLiteral("-"));
    auto* roleButtons = new QHBoxLayout;
    roleButtons->addWidget(sbAddRole);
    roleButtons->addWidget(sbDeleteRole);
    roleButtons->addWidget(btnGetRoles);
    auto* rolesPanel = new QWidget;
    auto* rolesLayout = new QVBoxLayout(rolesPanel);
    rolesLayout->setContentsMargins(0, 0, 0, 0);
    rolesLayout->addLayout(roleButtons);
    rolesLayout->addWidget(dgeRoleName);
    if (auto* split = tsList->findChild<QSplitter*>()) {
        split->insertWidget(0, rolesPanel);
        // Three panes with the role list first; 240 + 150 + 590 adds up to the window width of
        // 980.
        split->setSizes({240, 150, 590});
    }
    connect(btnGetRoles, &QPushButton::clicked, this, [this] { GuardEvent([this] { SynchronizeRoles(); }); });
    connect(sbAddRole, &QToolButton::clicked, this, [this] { GuardEvent([this] { CreateRole(); }); });
    connect(sbDeleteRole, &QToolButton::clicked, this, [this] { GuardEvent([this] { DropRole(); }); });
}

// Adds two rows of buttons above the grid: one sets or clears a flag in all listed rows, the other
// runs the grant commands.
void TfmAdmin_Roles::buildFlagButtons() {
    auto* row = new QHBoxLayout;
    // Each pair shares its caption; a tick or a cross beside it tells setting from clearing.
    auto bulk = [&](const QString& caption, const QString& hint, TRoleFlags flags, bool on) {
        QToolButton* b = button(caption, hint);
        b->setIcon(style()->standardIcon(on ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The slot takes flags and on by value, because it runs long after this method and its
        // local variables have ended.
        connect(b, &QToolButton::clicked, this, [this, flags, on] { GuardEvent([=, this] { SetFlags(flags, on); }); });
        row->addWidget(b);
    };
    const struct {
        const char* caption;
        const char* on;
        const char* off;
        TRoleFlags flags;
    } pairs[] = {{"*", "Отметить всё", "Отменить всё", TRoleFlags::All},
                 {"Выб", "Отметить \nвезде выборку", "Отменить \nвезде выборку", TRoleFlags::Select},
                 {"У", "Отметить везде\nУдаление", "Отменить везде\nУдаление", TRoleFlags::Delete},
                 {"М", "Отметить везде\nмодификацию", "Отменить везде\nмодификацию", TRoleFlags::Update},
                 {"В", "Отметить везде\nвставку", "Отменить везде\nвставку", TRoleFlags::Insert},
                 {"И", "Отметить везде\nизвлечение", "Отменить везде\nизвлечение", TRoleFlags::Exec},
                 {"R", "Отметить везде\nreferences", "Отметить везде\nreferences", TRoleFlags::References}};
    // Each entry gives two buttons, first the one that sets and then the one that clears, so seven
    // entries make fourteen.
    for (const auto& p : pairs) {
        bulk(QString::fromUtf8(p.caption), QString::fromUtf8(p.on), p.flags, true);
        bulk(QString::fromUtf8(p.caption), QString::fromUtf8(p.off), p.flags, false);
    }
    row->addStretch();
    sbSetPrav = button(QStringLiteral("Установить права"));
    sbSetPravAll = button(QStringLiteral("Установить права для всех"));
    sbSetAll_ThisPrav = button(QStringLiteral("Полн. уст. роли (*)"), QStringLiteral("Полная установка\nроли"));
    sbSetRoles_All = button(QStringLiteral("Полн. уст. ролей Все(*)"), QStringLiteral("Полная установка\nроли для всех"));
    sbSetAllRoles = button(QStringLiteral("Все роли"), QStringLiteral("Определение сразу \nвсех ролей"));
    // Each button is paired with a method that takes no arguments, so one loop connects them all.
    // The slot copies the method pointer, since this array is gone when the button is clicked.
    const std::pair<QToolButton*, void (TfmAdmin_Roles::*)()> commands[] = {
        {sbSetPrav, &TfmAdmin_Roles::GrantRowRights},         {sbSetPravAll, &TfmAdmin_Roles::GrantAllRows},
        {sbSetAll_ThisPrav, &TfmAdmin_Roles::SetUpRole},      {sbSetRoles_All, &TfmAdmin_Roles::SetUpEveryRole},
        {sbSetAllRoles, &TfmAdmin_Roles::SetAllRoles}};
    auto* grants = new QHBoxLayout;
    for (const auto& [b, command] : commands) {
        connect(b, &QToolButton::clicked, this, [this, c = command] { GuardEvent([this, c] { (this->*c)(); }); });
        grants->addWidget(b);
    }
    btnSynhrTable = new QPushButton(QStringLiteral("Синхронизировать таблицы и процедуры"));
    connect(btnSynhrTable, &QPushButton::clicked, this, [this] { GuardEvent([this] { SynchronizeTables(); }); });
    grants->addWidget(btnSynhrTable);
    grants->addStretch();
    cbViewTables = new QCheckBox(QStringLiteral("Просмотр таблиц"));
    cbViewTables->setEnabled(false);  // kept for its place; it does nothing
    paFilter->layout()->addWidget(cbViewTables);
    auto* box = qobject_cast<QVBoxLayout*>(tsList->layout());
    // Position 0 stays with what the base class put there. The flag row goes in at 1 and the grant
    // row at 2, so swapping the two lines would change their order on screen.
    box->insertLayout(1, row);
    box->insertLayout(2, grants);
}

// This connection is used for the server's own roles and grants; the register tables are read and
// written through the security connection.
void TfmAdmin_Roles::SetSQLConnection(SqlConnection* connection) { main_.Set(connection); }

// Reopens the role list after the base has opened its data. Closing first matters, because a
// changed parameter takes effect with the next opening.
void TfmAdmin_Roles::OpenData() {
    TfmTreeBrows::OpenData();
    iqRusNameRoles.Close();
    iqRusNameRoles.ParamByName(QStringLiteral("SPROJECTID")).SetValue(System_Sets().projectId);
    iqRusNameRoles.Open();
}

void TfmAdmin_Roles::FormShow() {
    TfmTreeBrows::FormShow();
    // Until this is set, OpenRoleRights returns at once, so the scroll events fired while the
    // roles are being opened cause no reloads. The call below then reads the rights of the current
    // role one time.
    shown_ = true;
    OpenRoleRights();
}

// Binds the current role and rereads the rights list. With no role to show it binds -1 instead of
// leaving the former id, as otherwise the rights of the previous role would stay on screen.
void TfmAdmin_Roles::OpenRoleRights() {
    if (!shown_) return;
    const bool role = iqRusNameRoles.Active() && !iqRusNameRoles.IsEmpty();
    iqRoleTable.ParamByName(QStringLiteral("ROLEID"))
        .SetValue(role ? iqRusNameRoles.FieldByName(QStringLiteral("ROLEID")).Value() : QVariant(-1));
    RefreshList();
}

// Gives the server name of the current role, without padding spaces. It throws when no role is
// current, so callers such as CreateRole and GrantAllRows stop before anything is sent to the
// server under an empty name.
QString TfmAdmin_Roles::currentRole() const {
    if (!iqRusNameRoles.Active() || iqRusNameRoles.IsEmpty()) throw std::runtime_error("Выберите роль.");
    return iqRusNameRoles.FieldByName(QStringLiteral("ROLENAME")).AsString().trimmed();
}

TGrantee TfmAdmin_Roles::roleGrantee() const { return {currentRole(), true}; }

// setChecked() does not emit clicked(), so the click handler is called by hand to bring the list
// in line with the box. The commands that work through the full list start with this.
void TfmAdmin_Roles::uncheckTree() {
    cbTree->setChecked(false);
    cbTreeClick();
}

// Posts the role first and the rights second, since a rights row refers to its role. If the role
// fails, the rights are not tried. The state is looked at as well, because a refused row can stay
// in edit mode. False means that something is still unsaved, and the callers then give up their
// command.
bool TfmAdmin_Roles::PostBoth() {
    const bool ok = GuardEvent([this] {
        if (iqRusNameRoles.Active())
            PostOrCancelDataSet(iqRusNameRoles, iqRusNameRoles.FieldByName(QStringLiteral("RUSROLENAME")));
    });
    auto pending = [](const DataSet& d) { return d.State() == DataSetState::Edit || d.State() == DataSetState::Insert; };
    return ok && PostPending() && !pending(iqRusNameRoles);
}

// Sets or clears flags in each listed row, posting row by row so that BeforePost writes every one
// to the database. Select with on set puts "Y" into ISSEL of a table row and passes over a
// procedure row without opening it for editing.
void TfmAdmin_Roles::SetFlags(TRoleFlags flags, bool on) {
    if (!PostBoth()) return;
    RequireAdministrator();
    const QString value = on ? QStringLiteral("Y") : QStringLiteral("N");
    for (int r = 0; r < iqRoleTable.RecordCount(); ++r) {
        iqRoleTable.SetRecNo(r);
        const QStringList fields = flagsOf(flags, PrivilegeRowOf(iqRoleTable).IsProcedure());
        if (fields.isEmpty()) continue;
        iqRoleTable.Edit();
        for (const QString& f : fields) iqRoleTable.FieldByName(f).SetAsString(value);
        iqRoleTable.Post();
    }
    // BeforePost has already written the rows, so the dataset's own record of the changes is
    // dropped, lest they be applied a second time. RefreshList then shows what is stored.
    iqRoleTable.CancelUpdates();
    RefreshList();
    if (iqRoleTable.Active()) iqRoleTable.First();
}

// Grants the rights of the current row to the current role. The pending edit is posted first so
// that the server gets the same flags as the register. The leading :: is needed, as this method
// hides the free function of the same name.
void TfmAdmin_Roles::GrantRowRights() {
    if (!PostBoth() || !iqRoleTable.Active() || iqRoleTable.IsEmpty()) return;
    ::GrantRowRights(main_.Get(), PrivilegeRowOf(iqRoleTable), roleGrantee());
}

void TfmAdmin_Roles::GrantAllRows() {
    if (!PostBoth() || !iqRoleTable.Active()) return;
    // Read before the loop: the role stays the same throughout, and a lack of one is reported
    // before the first grant.
    const TGrantee grantee = roleGrantee();
    for (int r = 0; r < iqRoleTable.RecordCount(); ++r) {
        iqRoleTable.SetRecNo(r);
        ::GrantRowRights(main_.Get(), PrivilegeRowOf(iqRoleTable), grantee);
    }
}

void TfmAdmin_Roles::CreateRole() { CreateServerRole(main_.Get(), currentRole()); }

// Removes the role from the server and leaves its row and its rights in the register, which is why
// SetUpRole and SetAllRoles can create it again and grant from the same rows.
void TfmAdmin_Roles::DropRole() {
    RequireAdministrator();
    // A role the server no longer has is not dropped again; its row can still go.
    DropServerRole(main_.Get(), currentRole());
}

// Adds the server's roles that the register does not have yet; rows whose role is not on the
// server are left as they are. Names are compared in upper case, so "Clerk" on the server matches
// "CLERK" in the list and adds nothing. The new rows get no Russian name, and BeforePost lets them
// keep the server name.
void TfmAdmin_Roles::SynchronizeRoles() {
    uncheckTree();
    if (!iqRusNameRoles.Active()) {
        ShowError(kRegisterNotOpenMessage);
        return;
    }
    RequireAdministrator();
    QSet<QString> known;
    for (int r = 0; r < iqRusNameRoles.RecordCount(); ++r) {
        iqRusNameRoles.SetRecNo(r);
        known.insert(iqRusNameRoles.FieldByName(QStringLiteral("ROLENAME")).AsString().trimmed().toUpper());
    }
    for (const QString& role : ServerRoles(main_.Get())) {
        if (known.contains(role.toUpper())) continue;
        iqRusNameRoles.Append();
        iqRusNameRoles.FieldByName(QStringLiteral("ROLENAME")).SetAsString(role);
        iqRusNameRoles.Post();
        // Keeps a name that differs just in case from one already added in this run from being
        // added twice.
        known.insert(role.toUpper());
    }
    if (!iqRusNameRoles.IsEmpty()) iqRusNameRoles.First();
}

// Gives the current role a rights row for each object of the project it has none for. Running it
// again adds nothing, because the names already listed are skipped. The folder tree is switched
// off first, as the comparison needs the role's whole list and not one folder's share of it.
void TfmAdmin_Roles::SynchronizeTables() {
    uncheckTree();
    if (!PostBoth() || !iqRoleTable.Active()) return;
    RequireAdministrator();
    // Taken once before rows are added, so that all of them go to the role that was current at the
    // start.
    const QVariant role = iqRusNameRoles.FieldByName(QStringLiteral("ROLEID")).Value();
    QSet<QString> have;
    for (int r = 0; r < iqRoleTable.RecordCount(); ++r) {
        iqRoleTable.SetRecNo(r);
        have.insert(iqRoleTable.FieldByName(QStringLiteral("TABLENAME")).AsString().trimmed());
    }
    SqlQuery objects(iqRoleTable.Connection());
    objects.SetSQL(QStringLiteral("select TABLEID, TABLENAME, TYPETABLE, TREEROLESID, RUSTABLENAME from NAMETABLES "
                                  "where SPROJECTID=:SPROJECTID order by TABLENAME"));
    objects.ParamByName(QStringLiteral("SPROJECTID")).SetValue(System_Sets().projectId);
    objects.Open();
    for (objects.First(); !objects.Eof(); objects.Next()) {
        const QString name = objects.FieldByName(QStringLiteral("TABLENAME")).AsString().trimmed();
        if (have.contains(name)) continue;
        // Append runs OnNewRecord, which fills in the project and "N" for all flags. The values
        // copied next overwrite the folder it may have set with the object's own folder.
        iqRoleTable.Append();
        for (const char* f : {"TABLEID", "TABLENAME", "TYPETABLE", "TREEROLESID", "RUSTABLENAME"})
            iqRoleTable.FieldByName(QLatin1String(f)).SetValue(objects.FieldByName(QLatin1String(f)).Value());
        iqRoleTable.FieldByName(QStringLiteral("ROLEID")).SetValue(role);
        iqRoleTable.Post();
        have.insert(name);
    }
    objects.Close();
    // As in SetFlags, each row was written by its own post, so the local change record is
    // discarded before the reload.
    iqRoleTable.CancelUpdates();
    RefreshList();
}

// Brings one role into its full state, and the order matters. The rows must exist before their
// flags can be set, and the role must exist on the server before it can be granted anything.
// Dropping it first clears the grants it had, so it ends up with those of the listed rows.
void TfmAdmin_Roles::SetUpRole() {
    uncheckTree();
    SynchronizeTables();
    SetFlags(TRoleFlags::All, true);
    try {
        DropRole();
    } catch (const EAbort&) {
        // An abort means the whole command is to stop, so it is passed on and the role is not
        // created.
        throw;
    } catch (const std::exception&) {
        // The role may not be on the server yet: it is made next in any case.
    }
    CreateRole();
    GrantAllRows();
}

// Makes each role current in turn and runs the step on it. The rows are visited by number, counted
// from 0, so a step must not add or remove roles. An exception from a step ends the loop:
// SetUpEveryRole stops at the first role that fails, while SetAllRoles puts its work into TBulkRun
// steps.
void TfmAdmin_Roles::forEachRole(const std::function<void()>& step) {
    if (!PostBoth() || !iqRusNameRoles.Active()) return;
    for (int r = 0; r < iqRusNameRoles.RecordCount(); ++r) {
        iqRusNameRoles.SetRecNo(r);  // its rights are read as the role becomes current
        step();
    }
}

void TfmAdmin_Roles::SetUpEveryRole() {
    forEachRole([this] { SetUpRole(); });
}

// Recreates each role on the server and grants it the rights already in the register. Unlike
// SetUpEveryRole it adds no objects and changes no flags, so the ticks set by hand are what
// counts.
void TfmAdmin_Roles::SetAllRoles() {
    uncheckTree();
    RequireAdministrator();
    TBulkRun run;
    forEachRole([&] {
        // Making the role and granting to it are separate steps, so each can fail on its own, and
        // the failures are shown together after the last role.
        run.Step([this] {
            DropRole();
            CreateRole();
        });
        // Lets the window repaint during a long run. Mouse and keyboard input is held back, so no
        // button can start a second command in the middle of this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        run.Step([this] { GrantAllRows(); });
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    run.ShowFailures();
}

bool TfmAdmin_Roles::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a grid for another control posts its pending edit; not an editor of its own cells,
    // and not a box or a menu that opens over it (the box of a refused post among them, which
    // would otherwise post the refused row again).
    if (event->type() == QEvent::FocusOut && (watched == dgeRoleName || watched == deBrows) &&
        !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) {
        auto* grid = static_cast<DBGridEh*>(watched);
        // By the time FocusOut arrives, focusWidget() is already the new owner of the focus. A
        // cell editor is a child of the grid and is passed over. When the whole program loses the
        // focus it is null, which counts as leaving, and the edit is posted.
        if (!grid->isAncestorOf(QApplication::focusWidget())) PostBoth();
    }
    return TfmTreeBrows::eventFilter(watched, event);
}

void TfmAdmin_Roles::closeEvent(QCloseEvent* event) {
    // A row that cannot be stored keeps the window open, so the edit is not lost with it.
    if (!PostBoth()) {
        event->ignore();
        return;
    }
    TfmTreeBrows::closeEvent(event);
}
