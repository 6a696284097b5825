/*
 * Shows the installation folders as a two-column table with a permanently open editor in each row.
 * Enter, Tab and the browse button all end in ApplyRow, which stores the text through the model,
 * lets ApplyFolderChange recompute the other rows and then refills the editors. The model works on
 * dm_.mtDirInst itself, not on a copy. Editors and their handlers are bound to row numbers, so
 * that table must keep its size and order while the page exists.
 */
#include "setup/DirectorySetups.h"

#include "lib/VMess.h"
#include "setup/FolderTags.h"
#include "setup/GridLook.h"
#include "setup/InstallScript.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <QToolButton>

namespace {

enum Column { kLabelColumn, kValueColumn, kColumns };
constexpr int kLabelWidth = 170;
constexpr int kRowHeight = 26;

}  // namespace

// ---- model

TDirInstModel::TDirInstModel(TdmSetupClient& dm, QObject* parent) : QAbstractTableModel(parent), dm_(dm) {}

// A valid parent means a question about child rows, which a flat table does not have.
int TDirInstModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(dm_.mtDirInst.size()); }

int TDirInstModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant TDirInstModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const TDirInstRow& row = Row(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return index.column() == kLabelColumn ? row.LabelNameDir : row.RealPath;
    if (role == Qt::BackgroundRole && index.column() == kLabelColumn) return kReadOnlyColor;
    return {};
}

Qt::ItemFlags TDirInstModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == kValueColumn) f |= Qt::ItemIsEditable;
    return f;
}

// Stores this one row only; rows built on it stay stale until ApplyRow calls ApplyFolderChange. A
// refused path leaves the old value in place, and the false result tells ApplyRow to restore the
// editor.
bool TDirInstModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != kValueColumn || role != Qt::EditRole) return false;
    QString path;
    try {
        path = NormalizeScriptPath(value.toString().trimmed());
    } catch (const TScriptError& e) {
        ShowError(QStringLiteral("Каталог не изменён: ") + e.fault);
        return false;
    }
    dm_.mtDirInst[size_t(index.row())].RealPath = path;
    emit dataChanged(index, index);
    return true;
}

// ---- editor

TPathEditor::TPathEditor(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit = new QLineEdit(this);
    button = new QToolButton(this);
    button->setText(QStringLiteral("…"));
    // A click on the button leaves the keyboard focus where it is.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    edit->installEventFilter(this);
}

bool TPathEditor::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on, because the line edit still has to handle the focus itself.
    if (watched == edit && event->type() == QEvent::FocusIn) emit Focused();
    if (watched == edit && event->type() == QEvent::KeyPress) {
        // Returning true ends the key here; otherwise Tab would also move the focus along Qt's own
        // chain, past the row order that ApplyRow keeps.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab: emit Done(1); return true;
        case Qt::Key_Backtab: emit Done(-1); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- page

TfmDirectorySetups::TfmDirectorySetups(QWidget* owner, TdmSetupClient& dm, TFolderCheck check)
    : TSetupPage(owner, QStringLiteral("Каталоги установки"), kNextBackExit, {600, 300}, false),
      dm_(dm),
      check_(std::move(check)) {
    model = new TDirInstModel(dm, this);
    deBrows = new QTableView(this);
    deBrows->setModel(model);
    deBrows->setItemDelegate(new TCurrentRowDelegate(deBrows));
    deBrows->horizontalHeader()->hide();
    deBrows->verticalHeader()->hide();
    // The header has sections only once the model is set, so this must follow setModel.
    deBrows->horizontalHeader()->setSectionResizeMode(kValueColumn, QHeaderView::Stretch);
    deBrows->setColumnWidth(kLabelColumn, kLabelWidth);
    deBrows->verticalHeader()->setDefaultSectionSize(kRowHeight);
    deBrows->setSelectionMode(QAbstractItemView::NoSelection);
    deBrows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Body()->addWidget(deBrows);
    for (int row = 0; row < model->rowCount(); ++row) {
        auto* editor = new TPathEditor(deBrows);
        editor->edit->setText(model->Row(row).RealPath);
        // The view takes ownership of the editor and returns it by index later, which is how
        // Editor finds it.
        deBrows->setIndexWidget(model->index(row, kValueColumn), editor);
        connect(editor, &TPathEditor::Done, this, [this, row](int step) { ApplyRow(row, step); });
        connect(editor->button, &QToolButton::clicked, this, [this, row] { Browse(row); });
        // Focus inside an editor does not move the view's current index, which TCurrentRowDelegate
        // uses to mark the row.
        connect(editor, &TPathEditor::Focused, this, [this, row] { deBrows->setCurrentIndex(model->index(row, kValueColumn)); });
    }
    if (model->rowCount() > 0) {
        deBrows->setCurrentIndex(model->index(0, kValueColumn));
        Editor(0)->edit->setFocus();
    }
}

TPathEditor* TfmDirectorySetups::Editor(int row) const {
    return qobject_cast<TPathEditor*>(deBrows->indexWidget(model->index(row, kValueColumn)));
}

void TfmDirectorySetups::ApplyRow(int row, int step) {
    TPathEditor* editor = Editor(row);
    if (!editor) return;
    const QModelIndex index = model->index(row, kValueColumn);
    // An unchanged text skips setData but not the steps below, so Enter on an untouched row still
    // recomputes the others and moves on. A refused text is replaced by the stored value and the
    // row stays current.
    if (editor->edit->text() != model->Row(row).RealPath && !model->setData(index, editor->edit->text(), Qt::EditRole)) {
        editor->edit->setText(model->Row(row).RealPath);
        return;
    }
    ApplyFolderChange(dm_, row);
    // Index widgets do not follow the model, so they are refilled by hand. This row is included
    // because setData may have stored a changed form of the text, with "/" for "\".
    for (int r = 0; r < model->rowCount(); ++r)
        if (TPathEditor* e = Editor(r)) e->edit->setText(model->Row(r).RealPath);
    // ApplyFolderChange writes to the rows directly, so the view has to be told.
    emit model->dataChanged(model->index(0, 0), model->index(model->rowCount() - 1, kColumns - 1));
    // With three rows, Tab on row 2 gives 3, clamped to 2, and Shift+Tab on row 0 gives -1,
    // clamped to 0. An editor was found above, so the upper bound is at least 0.
    const int next = std::clamp(row + step, 0, model->rowCount() - 1);
    deBrows->setCurrentIndex(model->index(next, kValueColumn));
    if (TPathEditor* e = Editor(next)) {
        e->edit->setFocus();
        e->edit->selectAll();
    }
}

bool TfmDirectorySetups::AcceptNext() {
    for (int row = 0; row < model->rowCount(); ++row) {
        TPathEditor* editor = Editor(row);
        if (!editor || editor->edit->text() == model->Row(row).RealPath) continue;
        ApplyRow(row, 0);
        if (editor->edit->text() != model->Row(row).RealPath) return false;
    }
    // Without a check the fault is empty and the page may be left.
    const QString fault = check_ ? check_() : QString();
    if (fault.isEmpty()) return true;
    ShowError(fault);
    return false;
}

void TfmDirectorySetups::Browse(int row) {
    const TDirInstRow& r = model->Row(row);
    QString chosen;
    // Any mark other than "Y", an empty one included, asks for a folder.
    if (r.IsFile.trimmed() != QStringLiteral("Y")) {
        chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Выберите каталог"), r.RealPath);
    } else {
        QFileDialog odSetup(this);
        odSetup.setNameFilters({QStringLiteral("Interbase (*.gdb)"), QStringLiteral("Все файлы (*)")});
        odSetup.setDefaultSuffix(r.Ext);
        odSetup.selectFile(r.RealPath);
        if (odSetup.exec() == QDialog::Accepted && !odSetup.selectedFiles().isEmpty()) chosen = odSetup.selectedFiles().first();
    }
    if (chosen.isEmpty()) return;
    // The choice takes the same way as typed text, so it is normalized and can be refused too.
    Editor(row)->edit->setText(chosen);
    ApplyRow(row, 0);
}
