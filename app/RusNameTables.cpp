/*
 * Keeps the list of the main database's tables or procedures, with their Russian names, in step
 * with the database itself. The register is read and written through the security connection,
 * while the real names come from the main connection, which SetSQLConnection() must supply before
 * Synchronize() runs. TfmRusNameRegister does the work, and the two windows at the end differ in
 * their TRegisterKind, captions and columns. Synchronize() first adds the missing names and then
 * asks about each one that has vanished.
 */
#include "app/RusNameTables.h"

#include "app/dmSecur.h"
#include "lib/AppConsts.h"
#include "lib/VMess.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/NewId.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridColumn.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>

namespace {

constexpr int kWidth = 820;
constexpr int kKindWidth = 90;
// The counter keeps room for this many digits, so the number is never cut.
constexpr int kCounterDigits = 6;
constexpr int kHeight = 480;

// Called while the base class is being constructed, so without a security module the window fails
// before it is built. The returned pointer leads into that module, which must outlive its users.
SqlConnection* securityConnection() {
    TdmSecurity* security = dmSecurity();
    if (!security) throw std::runtime_error("Модуль безопасности не создан: сначала войдите в программу.");
    security->ConnectSecurity();
    return &security->cnSecurity;
}

// Brings names to one form for comparison: " Orders " becomes "ORDERS" when case is ignored and
// "Orders" when it is not.
QSet<QString> nameSet(const QStringList& names, bool ignoreCase) {
    QSet<QString> set;
    for (const QString& n : names) set.insert(ignoreCase ? n.trimmed().toUpper() : n.trimmed());
    return set;
}

}  // namespace

const QString kRegisterNotOpenMessage = QStringLiteral("База данных таблиц не открыта!");

// The filter is written as a subselect with the alias R, so the tree browser can use it in place
// of a table. For type T and project 3 it reads "(select * from NAMETABLES where TYPETABLE='T' and
// SPROJECTID=3) R".
TreeBrowsSpec RegisterSpec(QChar type, int project) {
    // The list is the register's rows of one kind in the project (the numbers are the
    // program's own, never a user's text).
    return TreeBrowsSpec{
        .treeTable = QStringLiteral("TREE_ROLES"),
        .treeId = QStringLiteral("TREEROLESID"),
        .treeParent = QStringLiteral("PREVTREEROLES"),
        .treeName = QStringLiteral("TREEROLESNAME"),
        .parentProc = QStringLiteral("GETPARENTS_TREE_ROLES"),
        .childProc = QStringLiteral("GETCHILDS_TREE_ROLES"),
        .listTable = QStringLiteral("(select * from NAMETABLES where TYPETABLE='%1' and SPROJECTID=%2) R")
                         .arg(type)
                         .arg(project),
        .branchField = QStringLiteral("TREEROLESID"),
        .allParam = QStringLiteral("AllRoles"),
        .nameField = QStringLiteral("TABLENAME"),
        .keyField = QStringLiteral("TABLEID"),
    };
}

// The base class is initialised before `kind` is moved into kind_, so reading kind.type there is
// valid; the body has to use kind_.
TfmRusNameRegister::TfmRusNameRegister(QWidget* owner, TRegisterKind kind, const QString& listName)
    : TfmTreeBrows(owner, securityConnection(), RegisterSpec(kind.type, System_Sets().projectId), listName),
      kind_(std::move(kind)) {
    resize(kWidth, kHeight);
    cbTree->setToolTip(kTreeOnScreenHint);
    const int project = System_Sets().projectId;
    // The list is read from a subselect, which cannot serve as the target of changes, so the real
    // table is named here.
    itList.TableName = QStringLiteral("NAMETABLES");
    itList.UpdatableFields = {QStringLiteral("TABLENAME"), QStringLiteral("RUSTABLENAME"), QStringLiteral("TYPETABLE"),
                              QStringLiteral("TREEROLESID"), QStringLiteral("SPROJECTID")};
    itList.NewIdField = QStringLiteral("TABLEID");
    BindDataSetHandlers(itList);
    // Gives a new row the project and type that the list filters by; without them it would be
    // missing after the next reading. The group is set when a branch is selected and otherwise
    // stays unset.
    itList.OnNewRecord = [this, project](DataSet& d) {
        d.FieldByName(QStringLiteral("SPROJECTID")).SetAsInteger(project);
        d.FieldByName(QStringLiteral("TYPETABLE")).SetAsString(QString(kind_.type));
        if (const int group = SelectedBranch(); group >= 0) d.FieldByName(QStringLiteral("TREEROLESID")).SetAsInteger(group);
        // The key is asked for over the whole table, because the list holds one type of one
        // project: its highest key may be 12 while another project already uses 40.
        d.FieldByName(QStringLiteral("TABLEID")).SetAsLargeInt(MaxPlusOne(*itList.Connection(), QStringLiteral("NAMETABLES"),
                                                                          QStringLiteral("TABLEID")));
    };
    itList.AfterOpen = [this](DataSet&) { updateCounter(); };
    // Adding or deleting a row moves the current record, so the counter follows those changes as
    // well.
    itList.AfterScroll = [this](DataSet&) { updateCounter(); };

    // The tree shows the groups of the current project, and the handler below stamps the same
    // project on a new group so that it appears among them.
    DBTreeAvtomat->WhereSQL = QStringLiteral(" and SPROJECTID=%1").arg(project);
    DBTreeAvtomat->BeforeInsertTree = [project](TDBTreeAvtomat& tree) {
        tree.Values().AddValue(QStringLiteral("SPROJECTID"), project);
    };

    lbCount = new QLabel;
    // The width is measured for the caption followed by six zeros, so the label does not resize as
    // the number grows.
    lbCount->setMinimumWidth(lbCount->fontMetrics().horizontalAdvance(kind_.counterText + QString(kCounterDigits, u'0')));
    btnSync = new QPushButton;
    paFilter->layout()->addWidget(btnSync);
    paFilter->layout()->addWidget(lbCount);
    connect(btnSync, &QPushButton::clicked, this, [this] { GuardEvent([this] { Synchronize(); }); });
}

// The pointer is kept, not the connection, which must stay alive as long as Synchronize() can be
// called.
void TfmRusNameRegister::SetSQLConnection(SqlConnection* connection) { main_ = connection; }

void TfmRusNameRegister::OpenData() {
    TfmTreeBrows::OpenData();
    updateCounter();
}

void TfmRusNameRegister::updateCounter() {
    // A closed list counts as 0.
    lbCount->setText(kind_.counterText + QString::number(itList.Active() ? itList.RecordCount() : 0));
}

void TfmRusNameRegister::Synchronize() {
    // The tree is switched off first, as a list narrowed to one branch would make names from other
    // branches look missing and add them again. setChecked() sends no clicked signal, so the
    // handler is called by hand.
    cbTree->setChecked(false);
    cbTreeClick();
    if (!itList.Active()) {
        ShowError(kRegisterNotOpenMessage);
        return;
    }
    if (!main_) throw std::runtime_error("Нет соединения с главной базой данных.");
    const QStringList catalogue = CatalogueNames(*main_, kind_.type);

    QStringList registered;
    // The names are gathered before anything is added, so the walk does not meet its own new rows.
    for (itList.First(); !itList.Eof(); itList.Next()) registered << itList.FieldByName(QStringLiteral("TABLENAME")).AsString();
    QSet<QString> have = nameSet(registered, kind_.ignoreCase);
    for (const QString& name : catalogue) {
        // The key takes the same letter case as the set: for tables a registered "Orders" matches
        // "ORDERS", for procedures it does not.
        const QString key = kind_.ignoreCase ? name.toUpper() : name;
        if (name.isEmpty() || have.contains(key)) continue;
        // Append() runs OnNewRecord, which has already filled in the project, the group and the
        // key.
        itList.Append();
        itList.FieldByName(QStringLiteral("TABLENAME")).SetAsString(name);
        itList.FieldByName(QStringLiteral("TYPETABLE")).SetAsString(QString(kind_.type));
        itList.Post();
        // Remembered at once, so a name that the catalogue repeats is added a single time.
        have.insert(key);
    }

    // Each vanished object once, by its key, so a deletion does not move the walk.
    const QSet<QString> inCatalogue = nameSet(catalogue, false);
    std::vector<std::pair<QVariant, QString>> vanished;
    for (itList.First(); !itList.Eof(); itList.Next()) {
        const QString name = itList.FieldByName(QStringLiteral("TABLENAME")).AsString().trimmed();
        if (!inCatalogue.contains(name)) vanished.emplace_back(itList.FieldByName(QStringLiteral("TABLEID")).Value(), name);
    }
    // The question comes first, and the row is then found again by its key because earlier
    // deletions have moved the rows. A refusal, or a row that is no longer there, leaves the
    // register unchanged.
    for (const auto& [key, name] : vanished)
        if (AskYesNo(kind_.questionText.arg(name), kind_.questionCaption, DialogIcon::Warning) &&
            itList.Locate(QStringLiteral("TABLEID"), key))
            itList.Delete();
    itList.First();
    updateCounter();
}

// Type T; the final true makes the comparison with registered names ignore case when adding. The
// %1 in the question is replaced by the table's name.
TfmRusNameTables::TfmRusNameTables(QWidget* owner)
    : TfmRusNameRegister(owner,
                         {QChar(u'T'), QStringLiteral("Количество тиблиц: "), QStringLiteral("Старая таблица"),
                          QStringLiteral("Таблицы %1 уже нет. Удалить её ?"), true},
                         QStringLiteral("iqTables")) {
    setObjectName(QStringLiteral("fmRusNameTables"));
    setWindowTitle(QStringLiteral("Названия таблиц"));
    pcPages->setTabText(0, QStringLiteral("Таблицы"));
    btnSync->setObjectName(QStringLiteral("btnSetsTables"));
    btnSync->setText(QStringLiteral("Установить таблицы"));
    lbCount->setObjectName(QStringLiteral("lbCountTable"));
    deBrows->AddColumn(QStringLiteral("TYPETABLE"), QStringLiteral("Тип таблицы")).SetWidth(kKindWidth);
    deBrows->AddColumn(QStringLiteral("TABLENAME"), QStringLiteral("Название таблиц"));
    deBrows->AddColumn(QStringLiteral("RUSTABLENAME"), QStringLiteral("Русское название таблиц"));
    // Columns are numbered from zero, so 1 is TABLENAME, after the type column.
    deBrows->SetSortMarker(1, smDownEh, 1);
}

// Type P, with names compared exactly as written.
TfmRusNameProc::TfmRusNameProc(QWidget* owner)
    : TfmRusNameRegister(owner,
                         {QChar(u'P'), QStringLiteral("Количество процедур: "), QStringLiteral("Старая процедура"),
                          QStringLiteral("Процедуры %1 уже нет. Удалить её ?"), false},
                         QStringLiteral("iqProc")) {
    setObjectName(QStringLiteral("fmRusNameProc"));
    setWindowTitle(QStringLiteral("Названия процедур"));
    pcPages->setTabText(0, QStringLiteral("Процедуры"));
    btnSync->setObjectName(QStringLiteral("bbSetProcs"));
    btnSync->setText(QStringLiteral("Установить Процедуры"));
    lbCount->setObjectName(QStringLiteral("lbCountProc"));
    deBrows->AddColumn(QStringLiteral("TABLENAME"), QStringLiteral("Название процедуры"));
    deBrows->AddColumn(QStringLiteral("RUSTABLENAME"), QStringLiteral("Русское название процедур"));
    // There is no type column here, so TABLENAME is column 0.
    deBrows->SetSortMarker(0, smDownEh, 1);
}
