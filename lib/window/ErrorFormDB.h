#pragma once
// The windows of the error dictionary: "Ошибка" shows the server's message and its user text
// and lets the user accept, cancel or edit the text; "Редактирование описания" edits it.
#include "lib/window/ErrorDB.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class TfmEditErrorDB;

// Stays on top, not modal; made once per dictionary and shown again for every error.
class TfmErrorFormDB : public QWidget {
    Q_OBJECT
public:
    explicit TfmErrorFormDB(QWidget* owner = nullptr);

    // Shows the record (replacing what the window showed) for that dictionary.
    void ShowMessageDB(const TMessageDB& record, TErrorDB* dictionary);
    const TMessageDB& Record() const { return record_; }

    QPlainTextEdit* meStrErr;
    QPlainTextEdit* meComment;
    QPushButton* btAccept;  // "Принять": stores an edited text, closes
    QPushButton* btCancel;  // "Отмена": closes, stores nothing
    QPushButton* btEdit;    // "Редактировать описание"

protected:
    void closeEvent(QCloseEvent* event) override;
    // Enter accepts and Esc cancels, as in a dialog, whichever pane has the focus.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillPanes();
    void editDescription();
    void accept();

    TMessageDB record_;
    QPointer<TErrorDB> dictionary_;
    TfmEditErrorDB* editForm_ = nullptr;
};

// Modal; stays on top.
class TfmEditErrorDB : public QDialog {
    Q_OBJECT
public:
    explicit TfmEditErrorDB(QWidget* owner = nullptr);

    // Shows the record; on OK its user text becomes the edited text, to be stored. Returns the
    // dialog's result (QDialog::Accepted for OK).
    int EditMessage(TMessageDB& record);

    QPlainTextEdit* meSource;
    QPlainTextEdit* meTranslate;
    QPushButton* btChoose;  // "Выбрать", Ctrl+Enter
    QPushButton* btCancel;  // "Отмена", Shift+Esc

protected:
    void done(int result) override;
};
