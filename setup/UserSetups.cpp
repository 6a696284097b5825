/*
 * Shows the script's groups as a two-column table, name and check box, on a wizard page. The model
 * holds no copy of the rows: it reads and writes mtGroups of the TdmSetupClient it was given,
 * which must therefore outlive the page. A click on a box reaches setData through the view, and
 * the new Checked flag is at once in the shared table.
 */
#include "setup/UserSetups.h"

#include "setup/GridLook.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace {
enum Column { kNameColumn, kCheckedColumn, kColumns };
}

TGroupsModel::TGroupsModel(TdmSetupClient& dm, QObject* parent) : QAbstractTableModel(parent), dm_(dm) {}

// The table is flat: a valid parent is a cell, and cells have no children.
int TGroupsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(dm_.mtGroups.size()); }

int TGroupsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant TGroupsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const TGroupRow& group = dm_.mtGroups[size_t(index.row())];
    if (index.column() == kNameColumn) {
        if (role == Qt::DisplayRole) return group.GroupSetupName;
        if (role == Qt::BackgroundRole) return kReadOnlyColor;
    }
    if (index.column() == kCheckedColumn && role == Qt::CheckStateRole) return group.Checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

QVariant TGroupsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == kNameColumn ? QStringLiteral("Название группы") : QStringLiteral("Устанавливать");
}

Qt::ItemFlags TGroupsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without this flag the view shows the box but does not let the user toggle it.
    if (index.column() == kCheckedColumn) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TGroupsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != kCheckedColumn || role != Qt::CheckStateRole) return false;
    // Written straight to the row, so leaving the page with Back does not undo it. Any state but
    // Qt::Checked counts as off.
    dm_.mtGroups[size_t(index.row())].Checked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index);
    return true;
}

TfmUserSetups::TfmUserSetups(QWidget* owner, TdmSetupClient& dm)
    : TSetupPage(owner, QStringLiteral("Пользовательская установка"), kNextBackExit, {480, 300}) {
    model = new TGroupsModel(dm, this);
    deBrows = new QTableView(this);
    deBrows->setModel(model);
    deBrows->setItemDelegate(new TCurrentRowDelegate(deBrows));
    deBrows->verticalHeader()->hide();
    // The header has sections only once the model is set, so the resize modes must follow
    // setModel.
    deBrows->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    deBrows->horizontalHeader()->setSectionResizeMode(kCheckedColumn, QHeaderView::ResizeToContents);
    deBrows->setSelectionMode(QAbstractItemView::NoSelection);
    // Puts the current cell on the first check box, ready for the keyboard; an empty table has no
    // cell to make current.
    if (model->rowCount() > 0) deBrows->setCurrentIndex(model->index(0, kCheckedColumn));
    Body()->addWidget(deBrows);
}
