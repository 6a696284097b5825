/*
 * Runs the modal dialog in which the sizes of doors or of sections are entered, one table row
 * each. The rows and parameters kept in the dialog are the data, and the table is only a picture
 * of them, rebuilt after each recalculation. An edit in a cell, a check box or the thickness goes
 * through recalc, which reads the controls into the parameters, calls RecalcRazm and redraws. The
 * static entry points fill the controls first and call SetRows last, because recalc would
 * otherwise take the controls' old state. They write to the caller's set or apply the split only
 * after the dialog is accepted.
 */
#include "editor/MemGrid.h"

#include "editor/SectSplit.h"
#include "lib/DecimalSpinBox.h"
#include "lib/VMess.h"
#include "model/FirmDedarSets.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kName = TfmMemGrid::colNameRow, kRazm = TfmMemGrid::colRazm, kAvto = TfmMemGrid::colAvtoCalc,
              kLeft = TfmMemGrid::colLeftStenk, kColumnCount = TfmMemGrid::kColumns;
// The dialog's fixed width, in pixels: the doors' grid, and the sections' with the wall column.
constexpr int kDialogWidth = 280;
constexpr int kSectionDialogWidth = 400;
// The largest wall thickness the edit takes, in millimetres.
constexpr double kMaxTolst = 1000;

QString SizeText(Fixed size) { return size.toString(); }

}  // namespace

TfmMemGrid::TfmMemGrid(TMemGridMode mode, QWidget* parent) : QDialog(parent) {
    // The mode has to be known before the controls are built, as it chooses their captions, their
    // visibility and the width.
    params_.mode = mode;
    setObjectName(QStringLiteral("fmMemGrid"));
    setWindowTitle(QStringLiteral("Размеры"));
    buildControls();
}

void TfmMemGrid::buildControls() {
    ehRazm = new QTableWidget(0, kColumnCount);
    ehRazm->setObjectName(QStringLiteral("ehRazm"));
    const bool door = params_.mode == TMemGridMode::Door, hor = params_.mode == TMemGridMode::Hor;
    // The first title stays "№ секции" in every mode, over "Дверь 1" in the door mode too.
    ehRazm->setHorizontalHeaderLabels({QStringLiteral("№ секции"), QStringLiteral("Размер"), QStringLiteral("Авт."),
                                       hor ? QStringLiteral("Верхняя стенка") : QStringLiteral("Левая стенка")});
    // The wall column is hidden, not left out, so the column numbers are the same in each mode and
    // showRows can fill all of them.
    ehRazm->setColumnHidden(kLeft, door);
    ehRazm->verticalHeader()->hide();
    ehRazm->setWordWrap(false);
    ehRazm->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::ResizeToContents);
    ehRazm->horizontalHeader()->setSectionResizeMode(kRazm, QHeaderView::Stretch);
    ehRazm->horizontalHeader()->setSectionResizeMode(kAvto, QHeaderView::ResizeToContents);
    ehRazm->horizontalHeader()->setSectionResizeMode(kLeft, QHeaderView::ResizeToContents);
    // The table has the focus while the user moves through the rows, so the dialog sees Enter
    // there only through a filter.
    ehRazm->installEventFilter(this);
    // This signal also comes when the program fills a cell, which is why showRows raises busy_
    // around its work.
    connect(ehRazm, &QTableWidget::cellChanged, this, &TfmMemGrid::cellEdited);

    lbSum = new QLabel;
    lbSum->setObjectName(QStringLiteral("lbSum"));
    lbSum->setStyleSheet(QStringLiteral("background: yellow; font-weight: bold; padding: 2px"));
    auto* footer = new QHBoxLayout;
    footer->addWidget(new QLabel(QStringLiteral("Всего:")));
    footer->addStretch();
    footer->addWidget(lbSum);

    auto plank = [this](const char* name, const char* caption) {
        auto* box = new QCheckBox(QString::fromUtf8(caption));
        box->setObjectName(QLatin1String(name));
        // The clicked signal comes from the user only. Setting a box from code does not start a
        // recalculation, so the boxes can be filled before the rows are there.
        connect(box, &QCheckBox::clicked, this, [this] { recalc(); });
        return box;
    };
    cbLeftPrim = plank("cbLeftPrim", "Левая планка примыкающая");
    cbRightPrim = plank("cbRightPrim", "Правая планка примыкающая");
    cbTopPrim = plank("cbTopPrim", "Верхняя планка примыкающая");
    cbBottomPrim = plank("cbBottomPrim", "Нижняя планка примыкающая");
    auto* planks = new QVBoxLayout;
    for (QCheckBox* box : {cbLeftPrim, cbRightPrim, cbTopPrim, cbBottomPrim}) planks->addWidget(box);

    auto* ok = new QPushButton(QStringLiteral("Выбрать"));
    ok->setObjectName(QStringLiteral("bbOk"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* acOk = new QAction(this);
    acOk->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(acOk, &QAction::triggered, this, &QDialog::accept);
    auto* acCancel = new QAction(this);
    acCancel->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    connect(acCancel, &QAction::triggered, this, &QDialog::reject);
    // A shortcut works only when its action belongs to a widget, so both are added to the dialog.
    addActions({acOk, acCancel});
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ehRazm);
    layout->addLayout(footer);
    layout->addLayout(planks);
    // The wall controls are created in the door mode too, only hidden.
    buildWallControls(layout);
    layout->addLayout(buttons);
    for (QCheckBox* box : {cbLeftPrim, cbRightPrim, cbTopPrim, cbBottomPrim}) box->setVisible(door);
    const int width = door ? kDialogWidth : kSectionDialogWidth;
    // Only the width is fixed; 320 is the starting height, and the user can change it.
    setFixedWidth(width);
    resize(width, 320);
}

// The names of the wall boxes follow the vertical division, and the captions turn with the mode.
// cbRightStenk is the wall after the last section: the right one for sections side by side, the
// lower one for sections on top of each other. cbTopStenk and cbBottomStenk are the two walls
// along the sides, which become left and right in the horizontal mode.
void TfmMemGrid::buildWallControls(QLayout* layout) {
    const bool door = params_.mode == TMemGridMode::Door, hor = params_.mode == TMemGridMode::Hor;
    auto* paTolstDef = new QWidget;
    paTolstDef->setObjectName(QStringLiteral("paTolstDef"));
    auto* thickness = new QHBoxLayout(paTolstDef);
    thickness->setContentsMargins(0, 0, 0, 0);
    seTolstStenk = new TDecimalSpinBox;
    seTolstStenk->setObjectName(QStringLiteral("seTolstStenk"));
    seTolstStenk->setRange(0, kMaxTolst);
    seTolstStenk->setDecimals(0);
    // Unlike the clicked signal of the boxes, this one also follows setValue, so code that sets
    // the thickness before the rows must block it, as Split does.
    connect(seTolstStenk, &QDoubleSpinBox::valueChanged, this, [this] { recalc(); });
    thickness->addWidget(new QLabel(QStringLiteral("Толщина стенок")));
    thickness->addWidget(seTolstStenk);
    thickness->addStretch();
    auto wall = [&](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption);
        box->setObjectName(QLatin1String(name));
        box->setChecked(true);
        box->setVisible(!door);
        return box;
    };
    cbRightStenk = wall("cbRightStenk", hor ? QStringLiteral("Нижняя стенка") : QStringLiteral("Правая стенка"));
    cbTopStenk = wall("cbTopStenk", hor ? QStringLiteral("Левая стенка") : QStringLiteral("Верхняя стенка"));
    cbBottomStenk = wall("cbBottomStenk", hor ? QStringLiteral("Правая стенка") : QStringLiteral("Нижняя стенка"));
    // Only the trailing wall enters the sum.
    connect(cbRightStenk, &QCheckBox::clicked, this, [this] { recalc(); });
    paTolstDef->setVisible(!door);
    layout->addWidget(paTolstDef);
    for (QCheckBox* box : {cbRightStenk, cbTopStenk, cbBottomStenk}) layout->addWidget(box);
}

// The mode in the parameters must be the one the dialog was built with, since the controls are not
// rebuilt. The thickness and the trailing wall are not copied into their controls here: outside
// the door mode the caller sets those beforehand, or recalc replaces the given values with what
// the controls show.
void TfmMemGrid::SetRows(std::vector<TMemGridRow> rows, const TMemGridParams& params) {
    rows_ = std::move(rows);
    params_ = params;
    // Both boxes are set before recalc, which reads the two flags back from them.
    cbLeftPrim->setChecked(params.leftPrim);
    cbRightPrim->setChecked(params.rightPrim);
    recalc();
}

void TfmMemGrid::SetSize(int row, Fixed size) {
    rows_.at(row).Razm = size;
    // A typed size stops being automatic, otherwise the row would still count as one to be
    // calculated. A row number outside the list throws from at().
    rows_.at(row).AvtoCalc = false;
    recalc();
}

void TfmMemGrid::SetAvtoCalc(int row, bool avto) {
    rows_.at(row).AvtoCalc = avto;
    recalc();
}

void TfmMemGrid::recalc() {
    params_.leftPrim = cbLeftPrim->isChecked();
    params_.rightPrim = cbRightPrim->isChecked();
    // Read anew each time, so the value passed in with the parameters is replaced by the current
    // setting.
    params_.loopBreak = Firm_Dedar_Sets().LoopBreak;
    if (params_.mode != TMemGridMode::Door) {
        // The door mode keeps its thickness 0: its planks take off none.
        params_.tolst = Fixed::fromDouble(seTolstStenk->value());
        params_.rightStenk = cbRightStenk->isChecked();
    }
    const QString message = RecalcRazm(rows_, params_);
    showRows();
    // The message comes after the redraw, so the user sees the table it speaks of.
    if (!message.isEmpty()) ShowError(message);
}

void TfmMemGrid::showRows() {
    // Each setItem below reports a changed cell. Without the flag cellEdited would take that for
    // an edit and recalculate, which would call this method again from the middle of the loop.
    busy_ = true;
    ehRazm->setRowCount(int(rows_.size()));
    for (int i = 0; i < int(rows_.size()); ++i) {
        auto* name = new QTableWidgetItem(rows_[i].NameRow);
        // Enabled but not editable: the name can be read and not typed over. The check columns
        // likewise take a tick but no text.
        name->setFlags(Qt::ItemIsEnabled);
        // The table owns its items and deletes the one it replaces, so a pointer to an item does
        // not outlive this call.
        ehRazm->setItem(i, kName, name);
        ehRazm->setItem(i, kRazm, new QTableWidgetItem(SizeText(rows_[i].Razm)));
        auto* avto = new QTableWidgetItem;
        avto->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        avto->setCheckState(rows_[i].AvtoCalc ? Qt::Checked : Qt::Unchecked);
        ehRazm->setItem(i, kAvto, avto);
        auto* left = new QTableWidgetItem;
        left->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        left->setCheckState(rows_[i].LeftStenk ? Qt::Checked : Qt::Unchecked);
        ehRazm->setItem(i, kLeft, left);
    }
    // The total is taken from the rows as they stand after the recalculation, not from the texts
    // in the cells.
    lbSum->setText(SizeText(AllSumCalc(rows_)));
    busy_ = false;
}

void TfmMemGrid::cellEdited(int row, int column) {
    if (busy_ || row < 0 || row >= int(rows_.size())) return;
    // The item is read before the row is changed, because the redraw that follows deletes it.
    QTableWidgetItem* item = ehRazm->item(row, column);
    if (column == kAvto) {
        SetAvtoCalc(row, item->checkState() == Qt::Checked);
    } else if (column == kLeft) {
        rows_.at(row).LeftStenk = item->checkState() == Qt::Checked;
        recalc();
    } else if (column == kRazm) {
        // The typed text is only a proposal. After "abc" the redraw puts the stored size back into
        // the cell; a number goes to SetSize, which also clears the automatic mark.
        if (const std::optional<Fixed> typed = Fixed::parse(item->text())) SetSize(row, *typed);
        else showRows();  // not a number: the size stays
    }
}

// Both accept and reject end here, so cancelling recalculates as well but skips the check of the
// sizes.
void TfmMemGrid::done(int result) {
    // The sizes are calculated once more on closing; the door mode checks none of them.
    recalc();
    if (result == Accepted && params_.mode != TMemGridMode::Door) {
        const QString error = ErrRazm(rows_, params_);
        if (!error.isEmpty()) {
            ShowError(error);
            // Leaving without calling the base method keeps the dialog open, with the entries in
            // place for correction.
            return;
        }
    }
    QDialog::done(result);
}

bool TfmMemGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ehRazm && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the table works as "Выбрать" and passes through the same check in done.
            // Returning true keeps the key from the table.
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfmMemGrid::NewDoorSet(TDoorSet& set, QWidget* parent) {
    TfmMemGrid dialog(TMemGridMode::Door, parent);
    // The upper and lower planks are set here because SetRows handles only the left and right
    // ones; they do not enter the parameters.
    dialog.cbTopPrim->setChecked(set.topPrim);
    dialog.cbBottomPrim->setChecked(set.bottomPrim);
    dialog.SetRows(MemGridRows(TMemGridMode::Door, set.count), DoorSetParams(set, Firm_Dedar_Sets().LoopBreak));
    // On a cancel the set has not been touched yet, so the caller keeps its old sizes and planks.
    if (dialog.exec() != QDialog::Accepted) return false;
    TakeDoorSizes(set, dialog.Rows());
    set.leftPrim = dialog.cbLeftPrim->isChecked();
    set.rightPrim = dialog.cbRightPrim->isChecked();
    set.topPrim = dialog.cbTopPrim->isChecked();
    set.bottomPrim = dialog.cbBottomPrim->isChecked();
    return true;
}

bool TfmMemGrid::Split(TModelDedar_ListCollection& model, int n, bool horizontal, int count, QWidget* parent) {
    if (count < 2) return false;  // nothing to divide
    TSectSplit split = SplitGrid(model, n, horizontal, count);
    TfmMemGrid dialog(horizontal ? TMemGridMode::Hor : TMemGridMode::Vert, parent);
    // With the signal on, setValue would run recalc on a dialog that has no rows yet.
    dialog.seTolstStenk->blockSignals(true);
    dialog.seTolstStenk->setValue(split.params.tolst.toDouble());
    dialog.seTolstStenk->blockSignals(false);
    // Has to precede SetRows, whose recalc takes the trailing wall from this box.
    dialog.cbRightStenk->setChecked(split.params.rightStenk);
    dialog.cbTopStenk->setChecked(split.topStenk);
    dialog.cbBottomStenk->setChecked(split.bottomStenk);
    dialog.SetRows(split.rows, split.params);
    if (dialog.exec() != QDialog::Accepted) return false;
    split.rows = dialog.Rows();
    // The parameters come back whole, since recalc has already written the thickness and the
    // trailing wall into them. The two side walls are not part of them and are read from their
    // boxes.
    split.params = dialog.Params();
    split.topStenk = dialog.cbTopStenk->isChecked();
    split.bottomStenk = dialog.cbBottomStenk->isChecked();
    ApplySplit(model, n, split);
    return true;
}

bool TfmMemGrid::HorSect(TModelDedar_ListCollection& model, int n, int count, QWidget* parent) {
    // Horizontal sections lie one above another, so the wall column of the table means the upper
    // wall of each.
    return Split(model, n, true, count, parent);
}

bool TfmMemGrid::VertSect(TModelDedar_ListCollection& model, int n, int count, QWidget* parent) {
    return Split(model, n, false, count, parent);
}
