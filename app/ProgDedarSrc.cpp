/*
 * Sets up a window with a tree of branches, a list of scripts and an editor page for the script
 * text. kSpec tells the base class which tables, fields and procedures to work on; the constructor
 * adds the editing rules, the columns and the editor. List and editor share one data set,
 * iqProgScript, which is the base class's itList under a second name, so the editor works on the
 * list's current row.
 */
#include "app/ProgDedarSrc.h"

#include "app/CatalogueBook.h"
#include "app/ScriptEdit.h"
#include "model/db/TdmDedar.h"
#include "platform/data/NewId.h"
#include "platform/grid/DBGridEh.h"


namespace {

// The branch field of PROG_SCRIPT has the same name as the key of PROG_TREE; it is what places a
// script in a branch.
const TreeBrowsSpec kSpec{
    .treeTable = QStringLiteral("PROG_TREE"),
    .treeId = QStringLiteral("PROG_TREEID"),
    .treeParent = QStringLiteral("PROG_TREEPREV"),
    .treeName = QStringLiteral("PROG_TREENAME"),
    .parentProc = QStringLiteral("GETPARENTS_PROG_TREE"),
    .childProc = QStringLiteral("GETCHILDS_PROG_TREE"),
    .listTable = QStringLiteral("PROG_SCRIPT"),
    .branchField = QStringLiteral("PROG_TREEID"),
    .allParam = QStringLiteral("AllElems"),
    .nameField = QStringLiteral("PROG_SCRIPTNAME"),
    .keyField = QStringLiteral("PROG_SCRIPTID"),
};

}  // namespace

TfmProg_Dedar_Src::TfmProg_Dedar_Src(QWidget* owner)
    : TfmTreeBrows(owner, DedarCatalogueConnection(), kSpec, QStringLiteral("iqProgScript")) {
    setObjectName(QStringLiteral("fmProg_Dedar_Src"));
    setWindowTitle(QStringLiteral("Системные скрипты"));
    resize(760, 480);
    // PROG_SCRIPTID is left out, as the key is not a field to edit. A new column that users may
    // change has to be added here too.
    iqProgScript.UpdatableFields = {QStringLiteral("PROG_TREEID"), QStringLiteral("PROG_SCRIPTNAME"),
                                    QStringLiteral("PROG_SCRIPTCOMMENT"), QStringLiteral("PROG_SCRIPTSRC")};
    iqProgScript.NewIdField = QStringLiteral("PROG_SCRIPTID");  // read again just before the insert
    BindCatalogueHandlers(*this, iqProgScript);
    iqProgScript.OnNewRecord = [this](DataSet& d) {
        // The id shown on a new row is provisional: with 41 as the highest stored id it shows 42,
        // and the insert may end up with a later number.
        d.FieldByName(QStringLiteral("PROG_SCRIPTID"))
            .SetAsLargeInt(MaxPlusOne(*iqProgScript.Connection(), QStringLiteral("PROG_SCRIPT"), QStringLiteral("PROG_SCRIPTID")));
        // A negative branch means that none is selected; the new script is then left without a
        // branch.
        if (SelectedBranch() >= 0) d.FieldByName(QStringLiteral("PROG_TREEID")).SetAsInteger(SelectedBranch());
    };

    pcPages->setObjectName(QStringLiteral("pcProgScr"));
    pcPages->setTabText(0, QStringLiteral("Список"));
    deBrows->setObjectName(QStringLiteral("deProgScript"));
    deBrows->AddColumn(QStringLiteral("PROG_SCRIPTID"), QStringLiteral("ID")).SetVisible(false);
    deBrows->AddColumn(QStringLiteral("PROG_SCRIPTNAME"), QStringLiteral("Название"));
    deBrows->AddColumn(QStringLiteral("PROG_SCRIPTCOMMENT"), QStringLiteral("Комментарий"));
    deBrows->SetFilterRowVisible(true);

    dgeEventScript = new TScriptEdit(iqProgScript, QStringLiteral("PROG_SCRIPTSRC"));
    dgeEventScript->setObjectName(QStringLiteral("dgeEventScript"));
    // Leaving the editor posts the row, so a changed text does not wait for the list to move to
    // another row.
    dgeEventScript->OnExit = [this] { PostIfEditing(iqProgScript); };
    // The function supplies the name of the current script. It checks for an open, non-empty set
    // before reading the field, and gives an empty text otherwise.
    AddScriptPage(*pcPages, QStringLiteral("Скрипт"), dgeEventScript, [this] {
        return iqProgScript.Active() && !iqProgScript.IsEmpty()
                   ? iqProgScript.FieldByName(QStringLiteral("PROG_SCRIPTNAME")).AsString()
                   : QString();
    });
}
