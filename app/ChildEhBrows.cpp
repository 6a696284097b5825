/*
 * Sets up a browse window with one grid, the helpers that sort it and keep its layout, and a
 * chooser panel that stays hidden in ordinary use. ShowChooser turns the same window into a modal
 * picker by making the grid read-only and showing the panel. From then on the panel's visibility
 * is the sign of chooser mode. Closing runs through closeAfterPosting, which stores layouts only
 * when the window really closes.
 */
#include "app/ChildEhBrows.h"

#include "app/dmApp.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "lib/window/ChooserPanel.h"
#include "platform/grid/DBGridEh.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid's font: Arial, 11 pixels high.
constexpr int kGridFontPixels = 11;
// The footer: bold on yellow.
const QColor kFooterColor(0xFF, 0xFF, 0x00);

}  // namespace

// Static and free of window state, so it can be applied to a second grid before that grid has a
// dataset. The footer font is a copy of the grid font made bold, so a change of size reaches both.
void TfmChildEhBrows::ApplyStandardGridSettings(DBGridEh& grid) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kGridFontPixels);
    grid.setFont(font);
    QFont footer = font;
    footer.setBold(true);
    grid.SetFooterFont(footer);
    grid.SetFooterColor(kFooterColor);
    grid.SetAutoFitColWidths(true);
    grid.SetMultiSelect(true);
    grid.SetMultiSortMarking(true);
    grid.SetEnterAsTab(true);
    grid.SetSumListActive(true);
    grid.SetRowLines(1);
}

TfmChildEhBrows::TfmChildEhBrows(QWidget* owner) : TMDIChild(owner) {
    setObjectName(QStringLiteral("fmChildEhBrows"));
    setWindowTitle(QStringLiteral("fmChildEhBrows"));
    resize(282, 220);

    deBrows = new DBGridEh(this);
    deBrows->setObjectName(QStringLiteral("deBrows"));
    ApplyStandardGridSettings(*deBrows);
    // The painters are reached through members, and deBrowsGetCellParams is virtual, so a
    // descendant changes cell looks by overriding it without binding the event again.
    deBrows->OnDrawColumnCell = [this](DBGridEh& g, GridCellDraw& c) { deBrowsDrawColumnCell(g, c); };
    deBrows->OnDrawFooterCell = [this](DBGridEh& g, GridFooterDraw& c) { deBrowsDrawFooterCell(g, c); };
    deBrows->OnGetCellParams = [this](DBGridEh& g, GridCellDraw& c) { deBrowsGetCellParams(g, c); };
    // Without the application module the grid simply has no pop-up menu.
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(deBrows);

    OrderSQLDataSet = new TOrderSQLDataSet(this);
    OrderSQLDataSet->setObjectName(QStringLiteral("OrderSQLDataSet"));
    OrderSQLDataSet->ClrOrder = false;
    OrderSQLDataSet->RefreshParams = true;
    OrderSQLDataSet->SetDBGridEh(deBrows);
    SaveDBGridEh1 = new TSaveDBGridEh(this);
    SaveDBGridEh1->setObjectName(QStringLiteral("SaveDBGridEh1"));
    SaveDBGridEh1->SetDBGridEh(deBrows);

    // The panel is made for every window, chooser or not, so btOk, acOk and the others can be used
    // without a null test.
    const TChooserPanel chooser = MakeChooserPanel(*this, QStringLiteral("paTool"));
    paTool = chooser.panel;
    acOk = chooser.acOk;
    acCancel = chooser.acCancel;
    btOk = chooser.bbOk;
    btCancel = chooser.bbCancel;
    connect(acOk, &QAction::triggered, this, [this] { SetModalResult(mrOk); });
    connect(acCancel, &QAction::triggered, this, [this] { SetModalResult(mrCancel); });
    paTool->hide();

    // A double click chooses only while the window runs as a chooser.
    connect(deBrows, &QAbstractItemView::doubleClicked, this, [this] {
        // isHidden gives the panel's own show or hide state, which ShowChooser changes. Going
        // through acOk makes a double click do the same as the action itself.
        if (!paTool->isHidden()) acOk->trigger();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(deBrows);
    layout->addWidget(paTool);
}

// After this the grid is still a child of the window but belongs to no layout, so it has no
// managed place until the caller puts it into the holder.
void TfmChildEhBrows::ReplaceGridWith(QWidget* holder) {
    // The layout hands back the grid's old item, which nothing else frees.
    delete layout()->replaceWidget(deBrows, holder);
}

void TfmChildEhBrows::OpenData() {
    TMDIChild::OpenData();
    // Descendants that sort or open their rows do so after this call, when the columns already
    // have their saved layout.
    SaveDBGridEh1->RestoreGrid();
}

// Nothing here sets the grid back to editing or hides the panel afterwards, so a window shown this
// way remains a chooser.
int TfmChildEhBrows::ShowChooser() {
    deBrows->SetIncSearch(true);
    deBrows->SetReadOnly(true);
    paTool->show();
    return ShowModal();
}

// On cancel copyBack is not called, and whatever the caller would have filled stays as it was.
bool TfmChildEhBrows::RunChooser(const std::function<void()>& copyBack) {
    // The window is freed only after the caller got control back: its rows are still there.
    if (ShowChooser() != mrOk) return false;
    copyBack();
    return true;
}

void TfmChildEhBrows::deBrowsDrawColumnCell(DBGridEh& grid, GridCellDraw& cell) { DrawGridCurrentRow(grid, cell); }

void TfmChildEhBrows::deBrowsDrawFooterCell(DBGridEh& grid, GridFooterDraw& cell) { DrawGridFooterCell(grid, cell); }

// The caller posts first and passes the outcome, because the event has to be refused before any
// layout is stored. With no other grids the list is empty and deBrows alone is saved.
void TfmChildEhBrows::closeAfterPosting(QCloseEvent* event, bool posted, std::initializer_list<TSaveDBGridEh*> otherGrids) {
    if (!posted) {
        event->ignore();
        return;
    }
    for (TSaveDBGridEh* grid : otherGrids) grid->AutoSaveGrid();
    SaveDBGridEh1->AutoSaveGrid();
    TMDIChild::closeEvent(event);
}
