/*
 * Shows the recalculated document lines of one editor's model in a grid, with totals, messages and
 * calculation time around it. The constructor builds the grid, then the panels, and finally
 * refreshes. A refresh lets data_ recalculate and refill its table, then copies the resulting
 * texts into the labels. The grid layout is restored when data opens and saved when the form
 * closes, and the cost columns are hidden again after each point where a layout may have shown
 * them. The window closes when its editor closes or is destroyed.
 */
#include "editor/SpisComplekt.h"

#include "editor/DrawDedar.h"
#include "lib/AppConsts.h"
#include "platform/base/Abort.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridColumn.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The grid's font, as in the program's other grids, and the footer: bold on yellow.
constexpr int kGridFontPixels = 11;
const QColor kFooterColor(0xFF, 0xFF, 0x00);
// The columns summed in the footer.
const char* const kSummed[] = {"CenaFull", "SummaReal", "SummaSkidka", "Vsego"};
// The shares of the columns in the fitted grid: the names and sizes are the long texts, the
// amounts take what their numbers need, so that every column shows at the window's size.
const std::pair<const char*, int> kColumnShares[] = {
    {"RecNo", 30}, {"GroupName", 90}, {"Name", 170}, {"Razmer", 140}, {"Color", 50}, {"Kol", 35},
    {"KolNorm", 60}, {"EdIzm", 45}, {"CenaReal", 65}, {"SummaReal", 70}, {"Cena", 65}, {"CenaFull", 70},
    {"SummaSkidka", 55}, {"Vsego", 70}};
// The window's first size; the panel of totals beside the grid.
constexpr QSize kStartSize(1100, 460);
constexpr int kSumsWidth = 300;

// The layout keeper: the cost columns stay hidden whatever a stored layout says.
class TSaveCalcGrid : public TSaveDBGridEh {
public:
    TSaveCalcGrid(TfmSpisComplekt* window) : TSaveDBGridEh(window), window_(window) {}
    void LoadGrid() override {
        TSaveDBGridEh::LoadGrid();
        // After the base class has applied the stored layout, because that layout may have been
        // saved with the cost columns visible.
        window_->HideCostColumns();
    }

private:
    TfmSpisComplekt* window_;
};

QLabel* BoldLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

// The order of the calls matters: buildPanels puts deBrows into its layout, so the grid must exist
// by then, and the refresh writes to labels that buildPanels creates.
TfmSpisComplekt::TfmSpisComplekt(QWidget* owner, TfmDrawDedar& editor)
    : TMDIChild(owner), editor_(&editor), data_(&editor.Model(), User_Sets().security.accessLevel) {
    setObjectName(QStringLiteral("fmSpisComplekt"));
    setWindowTitle(QStringLiteral("Комплектация"));
    resize(kStartSize);
    buildGrid();
    buildPanels();
    // Closes with its editor: it never outlives the model it shows.
    auto close = [this] { SubWindow() ? SubWindow()->close() : QWidget::close(); };
    // Two signals because an editor can also be deleted without a normal close. The slot touches
    // only this window, so it can run while the editor is being destroyed, and `this` as context
    // drops the connections with the window.
    connect(&editor, &TMDIChildBase::Closed, this, close);
    connect(&editor, &QObject::destroyed, this, close);
    sbRefreshClick();
}

// The grid, a child widget, goes after the rows it shows: it lets go of them first.
TfmSpisComplekt::~TfmSpisComplekt() { deBrows->SetDataSet(nullptr); }

TfmSpisComplekt* TfmSpisComplekt::ShowFor(TfmDrawDedar& editor) {
    auto* window = TMDIChildBase::Create<TfmSpisComplekt>(&editor, editor);
    window->show();
    return window;
}

// Sets up the grid, its footer sums and the keeper of its layout. The data set is attached before
// any column is looked up, since the columns are found by field name; data_ has already defined
// the fields in its own constructor.
void TfmSpisComplekt::buildGrid() {
    deBrows = new DBGridEh(this);
    deBrows->setObjectName(QStringLiteral("deBrows"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kGridFontPixels);
    deBrows->setFont(font);
    QFont footer = font;
    footer.setBold(true);
    deBrows->SetFooterFont(footer);
    deBrows->SetFooterColor(kFooterColor);
    deBrows->SetReadOnly(true);
    deBrows->SetIncSearch(true);
    deBrows->SetMultiSortMarking(true);
    deBrows->SetSumListActive(true);
    deBrows->SetDataSet(&data_.rmdDedar);
    deBrows->SetFooterRowCount(1);
    deBrows->SetAutoFitColWidths(true);  // the prices in view beside the names
    for (const auto& [name, share] : kColumnShares) {
        const int column = FindColumnIndexByFieldName(QString::fromLatin1(name), *deBrows);
        // A name without a column gives a negative index and is skipped, so the share table may
        // name a field the grid does not show.
        if (column >= 0) deBrows->Column(column).SetWidth(share);
    }
    for (const char* name : kSummed) {
        const int column = FindColumnIndexByFieldName(QString::fromLatin1(name), *deBrows);
        // The footer sums the values in the rows, so it has to be refreshed after they are
        // refilled; sbRefreshClick does that last.
        if (column >= 0) deBrows->Column(column).SetFooter({FooterValueType::Sum});
    }
    deBrows->OnGetCellParams = [this](DBGridEh&, GridCellDraw& cell) { deBrowsGetCellParams(cell); };
    deBrows->OnDrawColumnCell = [](DBGridEh& grid, GridCellDraw& cell) { DrawGridCurrentRow(grid, cell); };
    deBrows->OnDrawFooterCell = [](DBGridEh& grid, GridFooterDraw& cell) { DrawGridFooterCell(grid, cell); };
    // The hook is optional: when none is set, the grid simply gets no popup from it.
    if (DrawDedarHooks().GridPopup) DrawDedarHooks().GridPopup(*deBrows);
    // Lets the window see Esc before the grid handles the key.
    deBrows->installEventFilter(this);
    svCalc = new TSaveCalcGrid(this);
    svCalc->setObjectName(QStringLiteral("svCalc"));
    // The keeper needs the finished grid, hence its place at the end.
    svCalc->SetDBGridEh(deBrows);
}

// Creates the totals, button, messages and status bar, then lays them out around the grid.
void TfmSpisComplekt::buildPanels() {
    auto* paSums = new QWidget(this);
    paSums->setObjectName(QStringLiteral("paSums"));
    paSums->setFixedWidth(kSumsWidth);
    lbSumMontag = BoldLabel(paSums);
    lbSumBezSkidki = BoldLabel(paSums);
    lbSkidka = BoldLabel(paSums);
    lbVsego = BoldLabel(paSums);
    auto* sums = new QVBoxLayout(paSums);
    for (QLabel* label : {lbSumMontag, lbSumBezSkidki, lbSkidka, lbVsego}) sums->addWidget(label);
    sums->addStretch();

    sbRefresh = new QPushButton(QStringLiteral("Обновить"), this);
    connect(sbRefresh, &QPushButton::clicked, this, [this] { GuardEvent([this] { sbRefreshClick(); }); });
    lbTimeCalc = new QLabel(this);
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    // An empty first panel. Both panels have stretch 1, so they share the bar and the currency
    // starts in its second half.
    auto* stFirst = new QLabel(StatusBar);
    stCurrency = new QLabel(StatusBar);
    StatusBar->addWidget(stFirst, 1);
    StatusBar->addWidget(stCurrency, 1);

    lbMessages = new QLabel(this);
    lbMessages->setObjectName(QStringLiteral("lbMessages"));
    lbMessages->setWordWrap(true);
    lbMessages->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbMessages->setStyleSheet(QStringLiteral("QLabel { color: #b00000; padding: 4px; }"));
    // A hidden widget takes no room in a layout, so the grid moves down only when there are
    // messages.
    lbMessages->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(deBrows, 1);
    top->addWidget(paSums);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sbRefresh);
    bottom->addWidget(lbTimeCalc, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbMessages);
    // The only row with a stretch factor, so spare height goes to the grid and the totals.
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    layout->addWidget(StatusBar);
}

// Refresh must come first: it recalculates the model and sets the texts that the following lines
// copy. It runs from the constructor as well as from the button.
void TfmSpisComplekt::sbRefreshClick() {
    data_.Refresh();
    lbSumMontag->setText(data_.SumMontag);
    lbSumBezSkidki->setText(data_.SumBezSkidki);
    lbSkidka->setText(data_.Skidka);
    lbVsego->setText(data_.Vsego);
    lbTimeCalc->setText(data_.TimeCalc);
    stCurrency->setText(data_.Currency);
    lbMessages->setText(data_.Messages);
    lbMessages->setVisible(!data_.Messages.isEmpty());
    deBrows->RefreshFooters();
}

// Only hides, never shows, so it can be called any number of times; users entitled to the costs
// keep whatever their layout says.
void TfmSpisComplekt::HideCostColumns() {
    if (data_.ShowsCost()) return;
    for (const QString& name : TSpisComplektData::CostFields()) {
        const int column = FindColumnIndexByFieldName(name, *deBrows);
        if (column >= 0) deBrows->Column(column).SetVisible(false);
    }
}

void TfmSpisComplekt::OpenData() {
    // The base class opens the data first, and the stored layout is applied on top of it.
    TMDIChild::OpenData();
    svCalc->RestoreGrid();
}

void TfmSpisComplekt::FormShow() {
    TMDIChild::FormShow();
    // Once more after the base class has shown the form, whatever that did to the columns.
    HideCostColumns();
}

void TfmSpisComplekt::FormClose() {
    // The layout is saved before the base class goes on with closing, while the grid is still in
    // place.
    svCalc->AutoSaveGrid();
    TMDIChild::FormClose();
}

bool TfmSpisComplekt::eventFilter(QObject* watched, QEvent* event) {
    // Only a plain Esc pressed in the grid closes the window; with Shift or Ctrl held the key goes
    // on as usual. Returning true keeps the grid from handling the same key press too.
    if (watched == deBrows && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Inside an MDI area the surrounding subwindow has to be closed; without one the widget
        // closes itself.
        SubWindow() ? SubWindow()->close() : close();
        return true;
    }
    return TMDIChild::eventFilter(watched, event);
}

void TfmSpisComplekt::deBrowsGetCellParams(GridCellDraw& cell) {
    // Both cases set a colour, so a row that has a size record gets the ordinary background of the
    // palette.
    cell.background = data_.NoSize(cell.dataRow) ? kNoSizeColor : palette().color(QPalette::Base);
}
