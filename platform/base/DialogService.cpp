/*
 * Shows messages, questions and input prompts through one exchangeable service. The free functions
 * pass their calls to Dialogs(), which returns the installed service or creates the Qt widget
 * version on first need. That version asks in each method whether a QApplication exists, since
 * widgets cannot be made without one; otherwise errors and messages go to stderr and questions get
 * a fixed answer. ButtonsOf defines the button sets and their order, on which both the boxes and
 * MessageButtonAt rely.
 */
#include "platform/base/DialogService.h"

#include "platform/base/NumberDialog.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>
#include <span>

namespace {

using Buttons = std::span<const MessageResult>;

Buttons ButtonsOf(MessageButtons buttons) {
    using R = MessageResult;
    // The arrays are static because the returned span only points at them. Their order matters:
    // default button indexes count in it.
    static constexpr R kOk[] = {R::Ok}, kOkCancel[] = {R::Ok, R::Cancel},
                       kAbortRetryIgnore[] = {R::Abort, R::Retry, R::Ignore},
                       kYesNoCancel[] = {R::Yes, R::No, R::Cancel}, kYesNo[] = {R::Yes, R::No},
                       kRetryCancel[] = {R::Retry, R::Cancel};
    switch (buttons) {
    case MessageButtons::Ok: return kOk;
    case MessageButtons::OkCancel: return kOkCancel;
    case MessageButtons::AbortRetryIgnore: return kAbortRetryIgnore;
    case MessageButtons::YesNoCancel: return kYesNoCancel;
    case MessageButtons::YesNo: return kYesNo;
    case MessageButtons::RetryCancel: return kRetryCancel;
    }
    return kOk;
}

QMessageBox::StandardButton ToStandard(MessageResult r) {
    switch (r) {
    case MessageResult::Cancel: return QMessageBox::Cancel;
    case MessageResult::Abort: return QMessageBox::Abort;
    case MessageResult::Retry: return QMessageBox::Retry;
    case MessageResult::Ignore: return QMessageBox::Ignore;
    case MessageResult::Yes: return QMessageBox::Yes;
    case MessageResult::No: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

class WidgetDialogs final : public DialogService {
public:
    // The cast also fails for a plain QCoreApplication and when there is no application object, so
    // console programs get the text on stderr.
    void showError(const QString& text) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            return;
        }
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                        QMessageBox::Ok, QApplication::activeWindow());
        exec(box);
    }
    void showMessage(const QString& text) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            return;
        }
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                        QMessageBox::Ok, QApplication::activeWindow());
        exec(box);
    }
    // Without a QApplication the answer is no. No is also the default button, so pressing Enter
    // straight away does not confirm.
    bool askYesNo(const QString& text, const QString& caption, DialogIcon icon) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
        QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::No);
        return exec(box) == QMessageBox::Yes;
    }
    // Returns None when no box could be shown, which callers can tell from every button.
    MessageResult messageBox(const QString& text, const QString& caption, MessageButtons buttons,
                             DialogIcon icon, int defaultIndex) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return MessageResult::None;
        QMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
        for (MessageResult r : ButtonsOf(buttons)) box.addButton(ToStandard(r));
        // The default is set after the buttons are added, because Qt accepts only a button the box
        // already has. An index outside the set selects its first button.
        box.setDefaultButton(ToStandard(MessageButtonAt(buttons, defaultIndex)));
        // Closing the box counts as its Cancel button, or as OK for a box with OK alone.
        for (MessageResult r : ButtonsOf(buttons))
            if (r == MessageResult::Cancel || buttons == MessageButtons::Ok) box.setEscapeButton(ToStandard(r));
        exec(box);
        // Maps the clicked button back to its result by comparing it with each button of the set.
        // When none of them was clicked, the answer is Cancel, even for a set without that button.
        for (MessageResult r : ButtonsOf(buttons))
            if (box.clickedButton() == box.button(ToStandard(r))) return r;
        return MessageResult::Cancel;
    }
    // No value means the prompt was cancelled or could not be shown; an empty field confirmed with
    // OK comes back as an empty string.
    std::optional<QString> prompt(const QString& caption, const QString& label,
                                  const QString& initial) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
        bool ok = false;
        QString value = QInputDialog::getText(QApplication::activeWindow(), caption, label,
                                              QLineEdit::Normal, initial, &ok);
        if (!ok) return std::nullopt;
        return value;
    }
    std::optional<Fixed> promptNumber(const NumberForm& form) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
        TNumberDialog dialog(form, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.Value();
    }

private:
    // Texts quote names, paths and input that may look like markup: they are shown as they are.
    static int exec(QMessageBox& box) {
        box.setTextFormat(Qt::PlainText);
        return box.exec();
    }
    static QMessageBox::Icon boxIcon(DialogIcon icon) {
        switch (icon) {
        case DialogIcon::Information: return QMessageBox::Information;
        case DialogIcon::Warning: return QMessageBox::Warning;
        case DialogIcon::Question: return QMessageBox::Question;
        case DialogIcon::Stop: return QMessageBox::Critical;
        case DialogIcon::None: break;
        }
        return QMessageBox::NoIcon;
    }
};

// The holder is created on its first call, so it can be used while other static objects are still
// being set up. It stays null until a service is installed or needed.
std::unique_ptr<DialogService>& Slot() {
    static std::unique_ptr<DialogService> service;
    return service;
}

}  // namespace

// Indexes count from 0 and fall back to the first button when out of range: for YesNoCancel, 1
// gives No and 7 gives Yes.
MessageResult MessageButtonAt(MessageButtons buttons, int index) {
    Buttons all = ButtonsOf(buttons);
    if (index < 0 || size_t(index) >= all.size()) index = 0;
    return all[size_t(index)];
}

std::unique_ptr<DialogService> MakeWidgetDialogs() { return std::make_unique<WidgetDialogs>(); }

// The caller gets a reference to a service the slot owns, so it should not be kept across
// InstallDialogs, which takes that service out.
DialogService& Dialogs() {
    auto& slot = Slot();
    if (!slot) slot = MakeWidgetDialogs();
    return *slot;
}

// Ownership of the former service passes to the caller, who can install it again later; it is null
// if there was none. Installing null makes the next Dialogs() call create the widget version.
std::unique_ptr<DialogService> InstallDialogs(std::unique_ptr<DialogService> service) {
    auto previous = std::move(Slot());
    Slot() = std::move(service);
    return previous;
}

void ShowMessage(const QString& text) { Dialogs().showMessage(text); }

bool AskYesNo(const QString& text, const QString& caption, DialogIcon icon) {
    return Dialogs().askYesNo(text, caption, icon);
}

bool AskOverwrite(const QString& text, const QString& caption) { return Dialogs().askOverwrite(text, caption); }
