/*
 * Paints cells through the grid and gives each one the editor its column calls for: a read-only
 * line edit with a button, a combo box of lookup names, or a plain line edit. The view calls
 * createEditor, then setEditorData, and setModelData on commit; the last two tell the editors
 * apart by widget class. Check boxes are toggled in editorEvent straight through the model,
 * without an editor.
 */
#include "platform/grid/GridDelegate.h"

#include "platform/grid/DBGridEh.h"

#include "platform/base/Abort.h"
#include "platform/data/DataSet.h"
#include "platform/grid/GridModel.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTimer>

GridDelegate::GridDelegate(DBGridEh& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    grid_.drawCell(painter, option.rect, index);
}

namespace {

GridColumn* ColumnOf(DBGridEh& grid, const QModelIndex& index) {
    // Null for an index past the grid's last column; createEditor then falls back to a plain line
    // edit.
    return index.column() < grid.ColumnCount() ? &grid.Column(index.column()) : nullptr;
}

// The key of the lookup column's row, as its dataset holds it now.
QVariant LookupKey(DBGridEh& grid, const GridColumn& column, const QModelIndex& index) {
    // The cell itself shows the name, so the key has to be read from its own field. A missing
    // dataset, field or data row gives a null value, just like an empty key.
    DataSet* ds = grid.GetDataSet();
    Field* key = ds ? ds->FindField(column.GetLookup()->keyField) : nullptr;
    const int row = grid.Model()->dataRow(index.row());
    return key && row >= 0 ? ds->rowValue(row, key->Index()) : QVariant();
}

// The value of an edit-button column with its "…" button, which closes the editor and then
// runs the column's handler.
QWidget* EditButtonEditor(GridDelegate& delegate, DBGridEh& grid, GridColumn& column, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setReadOnly(true);
    // A line edit paints only the icons of its actions: the button is given as a picture.
    const int side = edit->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, edit);
    QAction* button = edit->addAction(QIcon(grid.EditButtonPixmap(QSize(side, side), false)),
                                      QLineEdit::TrailingPosition);
    button->setText(QStringLiteral("…"));
    button->setToolTip(column.EditButtonHint.isEmpty() ? column.TitleCaption().replace(u'|', u' ') : column.EditButtonHint);
    // The handler runs later, when the grid or the column may be gone. So a guarded pointer and a
    // column number are kept, and both are checked again before the call.
    QPointer<DBGridEh> owner(&grid);
    const int at = column.Index();
    QObject::connect(button, &QAction::triggered, edit, [&delegate, edit, owner, at] {
        emit delegate.closeEditor(edit, QAbstractItemDelegate::NoHint);
        // Waiting for the event loop lets the click on the editor's button return before the
        // handler starts. With the grid as context, the call is dropped if the grid is destroyed
        // first.
        QTimer::singleShot(0, owner, [owner, at] {
            if (owner && at < owner->ColumnCount() && owner->Column(at).OnEditButtonClick)
                GuardEvent(owner->Column(at).OnEditButtonClick);
        });
    });
    return edit;
}

}  // namespace

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    GridColumn* column = ColumnOf(grid_, index);
    // The button comes before a lookup when a column has both. The cast is needed because this
    // method is const while emitting closeEditor is not.
    if (column && column->HasEditButton())
        return EditButtonEditor(const_cast<GridDelegate&>(*this), grid_, *column, parent);
    if (column && column->GetLookup()) {
        auto* box = new QComboBox(parent);
        box->setFrame(false);
        box->addItem(QString());  // no choice: the key is cleared
        if (column->GetLookup()->items)
            for (const auto& [key, name] : column->GetLookup()->items()) box->addItem(name, key);
        return box;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    return edit;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(index.data(Qt::EditRole).toString());
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QVariant key = LookupKey(grid_, *ColumnOf(grid_, index), index);
        // Entry 0 is the empty choice, so the search starts at 1. With keys 10 and 20 in entries 1
        // and 2, key 20 selects 2; a null or unknown key selects 0, and among equal keys the last
        // wins.
        int at = 0;
        for (int i = 1; i < box->count() && !key.isNull(); ++i)
            if (box->itemData(i) == key) at = i;
        box->setCurrentIndex(at);
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    // setText clears the modified flag, so opening a cell and leaving it untouched writes nothing.
    // The read-only editor of a button column is passed over too.
    if (edit && !edit->isReadOnly() && edit->isModified()) model->setData(index, edit->text(), Qt::EditRole);
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QVariant chosen = box->currentData();
        const QVariant key = LookupKey(grid_, *ColumnOf(grid_, index), index);
        // Whether each side is null is compared apart from the values, so that an empty choice is
        // told from a key such as 0. Choosing the entry already held writes nothing.
        if (chosen.isNull() != key.isNull() || chosen != key) model->setData(index, chosen, Qt::EditRole);
    }
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
    // Returning false leaves the event to the view's usual handling.
    if (!(index.flags() & Qt::ItemIsUserCheckable)) return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The toggle comes on release inside the cell, so dragging off before letting go changes
        // nothing.
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    }
    if (!toggle) return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress && grid_.EnterAsTab()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The order matters: the value is committed while the editor still exists, then the
            // editor closes, and only then does the grid move on from the cell.
            emit commitData(editor);
            emit closeEditor(editor, NoHint);
            grid_.MoveToNextCell();
            // Stops the key here; the base filter would otherwise handle Enter as well and commit
            // and close a second time.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
