#include "app/UnattendedEnd.h"

#include "app/Main.h"
#include "platform/base/DialogService.h"
#include "script/host/ScriptRunWatch.h"

#include <QApplication>
#include <QDialog>
#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace {

// How long the open dialogs are given to close, and how often they are asked.
constexpr int kDialogRetryMs = 20;
constexpr int kDialogRetries = 250;  // 5 s
constexpr int kRefusedStatus = 1;

// The user's side of the dialogs while the program ends on its own: the answer that keeps
// the user's work ("Сохранить данные?": yes), never one that writes over another's.
class UnattendedDialogs final : public DialogService {
public:
    void showError(const QString& text) override { qWarning("ending: %s", qUtf8Printable(text)); }
    void showMessage(const QString& text) override { qInfo("ending: %s", qUtf8Printable(text)); }
    bool askYesNo(const QString&, const QString&, DialogIcon) override { return true; }
    // Nobody may write over another workstation's work: the window keeps its own aside.
    bool askOverwrite(const QString& text, const QString&) override {
        qWarning("ending: %s: no", qUtf8Printable(text));
        return false;
    }
    bool unattended() const override { return true; }
    MessageResult messageBox(const QString&, const QString&, MessageButtons buttons, DialogIcon,
                             int defaultIndex) override {
        return MessageButtonAt(buttons, defaultIndex);
    }
    std::optional<QString> prompt(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<Fixed> promptNumber(const NumberForm&) override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<DialogService> MakeUnattendedDialogs() { return std::make_unique<UnattendedDialogs>(); }

namespace {

int g_status = 0;

void GiveUp(const char* why) {
    qWarning("ending: %s; the program ends anyway", why);
    g_status = kRefusedStatus;
    QCoreApplication::exit(kRefusedStatus);  // leaves every event loop, nested ones too
}

// A dialog ends as its "Отмена" (or "Выход") ends it; another modal window is closed.
void Dismiss(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

void EndStep(QPointer<TMainForm> main, int retriesLeft) {
    if (!main) return;
    if (TScriptRunWatch::AnyRunning()) {
        // A script that runs lies under whatever its time slice handles, this step included:
        // it is stopped (and no other starts), and the end goes on once it has ended.
        TScriptRunWatch::StopAllForGood();
        if (retriesLeft == 0) return GiveUp("a script did not stop");
        QTimer::singleShot(kDialogRetryMs, main, [main, retriesLeft] { EndStep(main, retriesLeft - 1); });
        return;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (retriesLeft == 0) return GiveUp("a dialog did not close");
        Dismiss(modal);
        // The dialog's own loop returns to its caller before the next step.
        QTimer::singleShot(kDialogRetryMs, main, [main, retriesLeft] { EndStep(main, retriesLeft - 1); });
        return;
    }
    std::unique_ptr<DialogService> user = InstallDialogs(MakeUnattendedDialogs());
    const bool closed = main->CloseWithoutQuestion();
    InstallDialogs(std::move(user));
    if (!closed) GiveUp("a window refused to close");
}

}  // namespace

void EndUnattended(TMainForm& main) {
    QPointer<TMainForm> form = &main;
    QTimer::singleShot(0, &main, [form] { EndStep(form, kDialogRetries); });
}

int UnattendedEndStatus() { return g_status; }
