#pragma once
// The folders page: one row per [DirectoryInst] entry, its label and its value, which the user
// types or picks with the row's "…" button (a folder, or a file for rows marked as files).
// Every change the user makes (Enter, Tab, the button, leaving the page with Next) goes
// through ApplyFolderChange, so rows built on the changed folder follow at once. Next leaves
// the page only when the engine's check of the folders finds nothing (SetupPresenter.h).
#include "setup/SetupPages.h"
#include "setup/SetupPresenter.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class QLineEdit;
class QTableView;
class QToolButton;

// The rows of mtDirInst: the label (read-only) and the value.
class TDirInstModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TDirInstModel(TdmSetupClient& dm, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // "\" becomes "/"; a drive letter is refused with a message.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    const TDirInstRow& Row(int row) const { return dm_.mtDirInst[size_t(row)]; }

private:
    TdmSetupClient& dm_;
};

// The value's editor: the text and the "…" button.
class TPathEditor : public QWidget {
    Q_OBJECT
public:
    explicit TPathEditor(QWidget* parent);
    QLineEdit* edit;
    QToolButton* button;

signals:
    // The user is done with the value (Enter, Tab, or a choice made with the button); `step`
    // moves the current row: +1 Enter and Tab, -1 Shift+Tab, 0 the button.
    void Done(int step);
    void Focused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TfmDirectorySetups : public TSetupPage {
    Q_OBJECT
public:
    TfmDirectorySetups(QWidget* owner, TdmSetupClient& dm, TFolderCheck check = {});
    QTableView* deBrows;
    TDirInstModel* model;
    // The editor of a row's value.
    TPathEditor* Editor(int row) const;
    // Takes what the editor of the row holds (as Enter does) and moves `step` rows.
    void ApplyRow(int row, int step);

protected:
    bool AcceptNext() override;

private:
    void Browse(int row);
    TdmSetupClient& dm_;
    TFolderCheck check_;
};
