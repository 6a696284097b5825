/*
 * A dialog that edits the action manager's bar layouts in place: a button changes the Items of the
 * chosen layout at once, and fillItems then rebuilds the list from it. Combo box indexes match
 * positions in bars_, and list rows match positions in Items, so both pairs must stay in step.
 * Nothing here redraws the real bars, which show a change once they are rendered again.
 */
#include "lib/CustomizeBars.h"

#include "lib/ActionBars.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSeparator = QStringLiteral("-");

QString plain(QString caption) { return caption.remove(u'&'); }

// The menus in menu order, each with its submenus after it.
void collect(TActionBarLayout* layout, const QString& prefix, QList<TActionBarLayout*>& bars, QStringList& names) {
    // Works depth first and appends to both lists together. A menu "File" with a submenu "Export"
    // gives "File" and then "File / Export".
    for (const QString& item : layout->Items)
        if (TActionBarLayout* sub = layout->Sub(item)) {
            bars << sub;
            names << prefix + plain(sub->Caption);
            collect(sub, prefix + plain(sub->Caption) + QStringLiteral(" / "), bars, names);
        }
}

}  // namespace

TCustomizeBarsDlg::TCustomizeBarsDlg(TActionManager* manager, const QString& menuLayout, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), manager_(manager) {
    setWindowTitle(QStringLiteral("Настройка меню"));
    cbBars = new QComboBox(this);
    lbItems = new QListWidget(this);
    lbCommands = new QListWidget(this);
    btAdd = new QPushButton(QStringLiteral("<< Добавить"), this);
    btRemove = new QPushButton(QStringLiteral("Убрать >>"), this);
    btUp = new QPushButton(QStringLiteral("Вверх"), this);
    btDown = new QPushButton(QStringLiteral("Вниз"), this);
    btSeparator = new QPushButton(QStringLiteral("Разделитель"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);

    QStringList names;
    // The tool bars first, then the menus.
    for (TActionBarLayout* tools : manager->ToolBarLayouts(menuLayout)) {
        bars_ << tools;
        names << (tools->Caption.isEmpty() ? QStringLiteral("Панель инструментов") : plain(tools->Caption));
    }
    // Only the menus below the menu bar are collected, not the bar's own layout, so the order of
    // the top-level menus cannot be changed here.
    if (TActionBarLayout* menu = manager->Layout(menuLayout)) collect(menu, QString(), bars_, names);
    cbBars->addItems(names);
    for (QAction* a : manager->Actions()) {
        auto* row = new QListWidgetItem(plain(a->text()), lbCommands);
        // The row shows the caption, but a layout lists object names, so the name travels with the
        // row for insert to use.
        row->setData(Qt::UserRole, a->objectName());
    }

    // Both lists hold the commands' captions: wide enough for the longest with its scroll bar.
    const int listWidth = lbCommands->sizeHintForColumn(0) + 2 * lbCommands->frameWidth() +
                          lbCommands->verticalScrollBar()->sizeHint().width();
    for (QListWidget* list : {lbItems, lbCommands}) list->setMinimumWidth(listWidth);

    auto* middle = new QVBoxLayout;
    for (QPushButton* b : {btAdd, btRemove, btUp, btDown, btSeparator}) middle->addWidget(b);
    middle->addStretch();
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(cbBars);
    left->addWidget(lbItems);
    lists->addLayout(left);
    lists->addLayout(middle);
    lists->addWidget(lbCommands);
    auto* all = new QVBoxLayout(this);
    all->addLayout(lists);
    all->addWidget(buttons);

    connect(cbBars, &QComboBox::currentIndexChanged, this, [this] { fillItems(0); });
    connect(btAdd, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* c = lbCommands->currentItem()) insert(c->data(Qt::UserRole).toString());
    });
    connect(btSeparator, &QPushButton::clicked, this, [this] { insert(kSeparator); });
    connect(btRemove, &QPushButton::clicked, this, [this] {
        TActionBarLayout* bar = CurrentBar();
        const int row = lbItems->currentRow();
        // A submenu stays: removing it would lose its entries with it.
        if (!bar || row < 0 || row >= bar->Items.size() || bar->Sub(bar->Items[row])) return;
        bar->Items.removeAt(row);
        // The row that moved up is selected, or the new last one: removing row 2 of three selects
        // row 1. When nothing is left this gives -1, which selects no row.
        fillItems(qMin(row, int(bar->Items.size()) - 1));
    });
    connect(btUp, &QPushButton::clicked, this, [this] { move(-1); });
    connect(btDown, &QPushButton::clicked, this, [this] { move(1); });
    // The Close button has the reject role, so its signal arrives as rejected. The edits are
    // already in the layouts by then, and leaving with Escape keeps them as well.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    // addItems chose the first bar before the signal was connected, so the first filling is made
    // by hand.
    fillItems(0);
}

// Null when the combo box is empty and its index is -1; the callers then do nothing.
TActionBarLayout* TCustomizeBarsDlg::CurrentBar() const {
    const int i = cbBars->currentIndex();
    return i >= 0 && i < bars_.size() ? bars_[i] : nullptr;
}

void TCustomizeBarsDlg::fillItems(int select) {
    lbItems->clear();
    TActionBarLayout* bar = CurrentBar();
    if (!bar) return;
    for (const QString& item : bar->Items) {
        // Each entry gets a row, even a name nothing answers to, which is shown as it stands. A
        // skipped entry would shift the later rows, and the buttons would then change the wrong
        // one.
        QString text = QStringLiteral("----------");
        if (const TActionBarLayout* sub = bar->Sub(item)) text = plain(sub->Caption) + QStringLiteral(" >");
        else if (const QAction* a = manager_->Find(item)) text = plain(a->text());
        else if (item != kSeparator) text = item;
        lbItems->addItem(text);
    }
    lbItems->setCurrentRow(select);
}

void TCustomizeBarsDlg::insert(const QString& item) {
    TActionBarLayout* bar = CurrentBar();
    if (!bar) return;
    // The new entry goes below the selected row, or to the end when none is selected: with three
    // entries, row 0 gives position 1 and no selection gives 3. It becomes the selected row, so
    // commands added one after another keep their order.
    const int row = lbItems->currentRow() < 0 ? int(bar->Items.size()) : lbItems->currentRow() + 1;
    bar->Items.insert(row, item);
    fillItems(row);
}

void TCustomizeBarsDlg::move(int delta) {
    TActionBarLayout* bar = CurrentBar();
    const int row = lbItems->currentRow();
    // The target row is checked at both ends, so moving the first entry up or the last one down
    // does nothing.
    if (!bar || row < 0 || row + delta < 0 || row + delta >= bar->Items.size()) return;
    bar->Items.move(row, row + delta);
    // Refilling clears the selection, so the entry's new row is passed on and repeated clicks keep
    // moving the same entry.
    fillItems(row + delta);
}
