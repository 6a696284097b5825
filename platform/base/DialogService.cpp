#include "platform/base/DialogService.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

namespace {

class WidgetDialogs final : public DialogService {
public:
    void showError(const QString& text) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            return;
        }
        QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                        QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
    void showMessage(const QString& text) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            return;
        }
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                        QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    }
    bool askYesNo(const QString& text, const QString& caption) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
        return QMessageBox::question(QApplication::activeWindow(), caption, text,
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    }
    std::optional<QString> prompt(const QString& caption, const QString& label,
                                  const QString& initial) override {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
        bool ok = false;
        QString value = QInputDialog::getText(QApplication::activeWindow(), caption, label,
                                              QLineEdit::Normal, initial, &ok);
        if (!ok) return std::nullopt;
        return value;
    }
};

std::unique_ptr<DialogService>& Slot() {
    static std::unique_ptr<DialogService> service;
    return service;
}

}  // namespace

std::unique_ptr<DialogService> MakeWidgetDialogs() { return std::make_unique<WidgetDialogs>(); }

DialogService& Dialogs() {
    auto& slot = Slot();
    if (!slot) slot = MakeWidgetDialogs();
    return *slot;
}

std::unique_ptr<DialogService> InstallDialogs(std::unique_ptr<DialogService> service) {
    auto previous = std::move(Slot());
    Slot() = std::move(service);
    return previous;
}

void ShowMessage(const QString& text) { Dialogs().showMessage(text); }

bool AskYesNo(const QString& text, const QString& caption) {
    return Dialogs().askYesNo(text, caption);
}
