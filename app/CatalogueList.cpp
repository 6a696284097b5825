/*
 * Turns a CatalogueListSpec into a working book: the constructor sets up the dataset over one
 * table, binds its save handlers and shows it in the grid. A descendant that wants pages calls
 * AddPages and then AddScriptPage. Edits gather in itList and are posted when a script editor is
 * left or when the window closes, and a refused post keeps the window open.
 */
#include "app/CatalogueList.h"

#include "app/ScriptEdit.h"
#include "lib/db/DataSetHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "model/db/TdmDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/NewId.h"

#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

// itList is declared before spec_, so it is initialised from the parameter while that is still
// whole; the move into spec_ comes after. Swapping the two members would make itList read a
// moved-from spec.
TfmCatalogueList::TfmCatalogueList(QWidget* owner, CatalogueListSpec spec)
    : TfmChildEhBrows(owner),
      itList(spec.connection     ? spec.connection
             : spec.mainDatabase ? DedarMainConnection()
                                 : DedarCatalogueConnection(),
             spec.dataSetName),
      spec_(std::move(spec)) {
    ErrorDB->SQLConnect = itList.Connection();
    if (!spec_.connection) dmDedar();
    itList.SetCommandText(QStringLiteral("select * from %1").arg(spec_.table));
    itList.TableName = spec_.table;
    itList.KeyFields = {spec_.keyField};
    itList.UpdatableFields = spec_.fields;
    if (spec_.connection)
        BindDataSetHandlers(itList);
    else
        BindCatalogueHandlers(*this, itList, spec_.mainCopy);
    if (spec_.newId) {
        itList.NewIdField = spec_.keyField;  // read again just before the insert
        // The number shown is provisional: with a maximum of 41 the new row gets 42, and if
        // another user has saved 42 meanwhile, the later reading gives 43.
        itList.OnNewRecord = [this](DataSet& d) {
            d.FieldByName(spec_.keyField).SetAsLargeInt(MaxPlusOne(*itList.Connection(), spec_.table, spec_.keyField));
        };
    }
    deBrows->SetDataSet(&itList);
}

TfmCatalogueList::~TfmCatalogueList() {
    // The controls watch the rows: they go before the rows do.
    deBrows->SetDataSet(nullptr);
    // Null when there are no pages, which delete accepts. Otherwise the grid goes with the pages,
    // being their child since addTab, so deBrows may not be used after this.
    delete pcPages;
}

void TfmCatalogueList::OpenData() {
    TfmChildEhBrows::OpenData();
    // Comes after the base call, so the order is applied to the grid with its layout restored.
    OrderSQLDataSet->ApplyOrder();
}

QTabWidget* TfmCatalogueList::AddPages(const QString& firstPage) {
    pcPages = new QTabWidget;
    // Has to precede addTab, which takes the grid out of the window's layout; the replacement
    // looks for it there.
    ReplaceGridWith(pcPages);
    pcPages->addTab(deBrows, firstPage);
    return pcPages;
}

// Needs AddPages to have run, since pcPages is dereferenced here.
TScriptEdit* TfmCatalogueList::AddScriptPage(const QString& caption, const QString& editorName, const QString& field) {
    auto* editor = new TScriptEdit(itList, field);
    editor->setObjectName(editorName);
    editor->OnExit = [this] { PostIfEditing(itList); };
    ::AddScriptPage(*pcPages, caption, editor, [this] {
        return itList.Active() && !itList.IsEmpty() ? itList.FieldByName(spec_.nameField).AsString() : QString();
    });
    return editor;
}

bool TfmCatalogueList::PostPending() {
    if (!itList.Active()) return true;
    // Both tests have to hold: the guarded call succeeded and the rows are back in browse state,
    // with no edit left open.
    return GuardEvent([this] { PostOrCancelDataSet(itList, itList.FieldByName(spec_.nameField)); }) &&
           itList.State() == DataSetState::Browse;
}

void TfmCatalogueList::closeEvent(QCloseEvent* event) { closeAfterPosting(event, PostPending()); }
