/*
 * Shows the modules in a tree of folders with a list beside it, both described to the base class
 * by one table specification. Opened from the menu it is an editor; through ChooseModule it
 * becomes a chooser that works on a private copy of the caller's record. PositionOnStart reads
 * that copy to find the starting row, and the two choosing methods overwrite it before closing
 * with mrOk.
 */
#include "app/AdmModules.h"

#include "lib/window/ChooserPanel.h"
#include "app/dmMetaData.h"
#include "lib/VMess.h"
#include "lib/db/DataSetHelpers.h"
#include "platform/data/NewId.h"
#include "platform/base/Abort.h"
#include "platform/grid/DBGridEh.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

const TreeBrowsSpec kSpec{
    .treeTable = QStringLiteral("ModuleTree"),
    .treeId = QStringLiteral("ModuleTreeID"),
    .treeParent = QStringLiteral("PrevTreeModule"),
    .treeName = QStringLiteral("ModuleTreeName"),
    .parentProc = QStringLiteral("GETPARENTS_MODULETREE"),
    .childProc = QStringLiteral("GETCHILDS_MODULETREE"),
    .listTable = QStringLiteral("MODULES"),
    .branchField = QStringLiteral("MODULETREEID"),
    .allParam = QStringLiteral("AllReports"),
    .nameField = QStringLiteral("MODULENAME"),
    .keyField = QStringLiteral("MODULEID"),
};

constexpr int kMinWidth = 596, kMinHeight = 234;

// The QPointer turns null by itself when the window is destroyed, so no dangling address is left
// for the next opening.
QPointer<TfmAdmModules>& current() {
    static QPointer<TfmAdmModules> window;
    return window;
}

}  // namespace

TfmAdmModules* OpenAdmModules(QWidget* owner) { return TfmTreeBrows::OpenByWorkMode(owner, current(), true); }

TfmAdmModules::TfmAdmModules(QWidget* owner)
    : TfmTreeBrows(owner, &CreateDmMetaDatas(QCoreApplication::instance()).cnMetaData, kSpec, QStringLiteral("itModules")) {
    setWindowTitle(QStringLiteral("Модули"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kMinWidth, 360);
    ReloadWithoutBranch = false;
    itModules.UpdatableFields = {QStringLiteral("MODULETREEID"), QStringLiteral("MODULENAME")};
    itModules.NewIdField = kSpec.keyField;  // read again just before the insert
    BindDataSetHandlers(itModules);
    // A new module gets the highest id plus one, for instance 50 after 49, and goes into the
    // folder selected in the tree. The number is provisional while the row is being edited.
    itModules.OnNewRecord = [this](DataSet& d) {
        d.FieldByName(kSpec.keyField).SetAsLargeInt(MaxPlusOne(*itModules.Connection(), kSpec.listTable, kSpec.keyField));
        d.FieldByName(kSpec.branchField).SetAsInteger(SelectedBranch());
    };

    pcPages->tabBar()->hide();
    deBrows->setObjectName(QStringLiteral("dgeModules"));
    deBrows->AddColumn(kSpec.keyField, QStringLiteral("ID")).SetVisible(false);
    deBrows->AddColumn(kSpec.nameField, QStringLiteral("Название модуля"));
    lbCount = new QLabel;
    auto* panel = static_cast<QHBoxLayout*>(paFilter->layout());
    // Inserting at count() - 1 puts the label before the last item of the filter panel.
    panel->insertWidget(panel->count() - 1, lbCount);
    // The label follows each change the list reports; a closed list counts as 0.
    countToken_ = itModules.Subscribe([this](const DataSetChange&) {
        lbCount->setText(QStringLiteral("Количество модулей: %1").arg(itModules.Active() ? itModules.RecordCount() : 0));
    });

    acOk->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    bbEmpty = AddEmptyChoiceButton(*paTool, 2);
    connect(bbEmpty, &QPushButton::clicked, this, [this] { GuardEvent([this] { chooseNone(); }); });
}

// The callback captures this window and its label, so it is withdrawn before the base part, which
// owns the list, is taken down.
TfmAdmModules::~TfmAdmModules() { itModules.Unsubscribe(countToken_); }

int TfmAdmModules::ChooseModule(TModulesInfo& info) {
    info_ = info;
    // Must be set before ShowChooser, since PositionOnStart ignores the record without it.
    choosing_ = true;
    const int result = ShowChooser();
    if (result == mrOk) info = info_;
    return result;
}

void TfmAdmModules::PositionOnStart() {
    // Both 0 and -1 mean that no module was chosen before, so there is nothing to look for and no
    // message.
    if (!choosing_ || info_.ModuleID == 0 || info_.ModuleID == -1) return;
    if (!PositionOn(info_.ModuleID)) ShowError(kNotFound);
}

void TfmAdmModules::acOkExecute() {
    if (!PostPending()) return;
    if (!itModules.Active() || itModules.IsEmpty()) {
        ShowError(kNoModule);
        return;
    }
    info_ = {itModules.FieldByName(kSpec.keyField).AsInteger(), itModules.FieldByName(kSpec.nameField).AsString()};
    SetModalResult(mrOk);
}

void TfmAdmModules::chooseNone() {
    // Unlike acOkExecute this needs no current row, so "none" can be chosen from an empty list
    // too. A refused post keeps the window open in both.
    if (!PostPending()) return;
    info_ = {-1, QString()};
    SetModalResult(mrOk);
}
