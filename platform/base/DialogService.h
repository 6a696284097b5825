#pragma once
// The one place through which model, calculation and library code talk to the user.
// The program installs the widget implementation; tests install a recording fake.
#include "platform/base/Fixed.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The icon of a message box.
enum class DialogIcon { None, Information, Warning, Question, Stop };

// A message box with a choice of buttons: its buttons and the button that closed it, with the
// platform's numeric codes (scripts read them as integers).
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MessageResult { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The index-th button (0-based) of a box; the first when the box has fewer.
MessageResult MessageButtonAt(MessageButtons buttons, int index);

// A modal form that asks for one number: its caption, the label above the edit, the edit's
// limits and the value it proposes, whether the limits are shown under the edit, and the
// texts of its two buttons. The edit keeps a typed number within its limits. `refuse`, when
// given, checks the number on OK: it returns nothing to accept it, or the value the edit
// shows instead (after saying why), and the form stays open.
struct NumberForm {
    QString caption;
    QString label;
    Fixed min, max, proposed;
    bool showLimits = false;
    QString okText = QStringLiteral("Да");
    QString cancelText = QStringLiteral("Нет");
    std::function<std::optional<Fixed>(Fixed typed)> refuse;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Modal error box with an OK button; returns when the user closes it.
    virtual void showError(const QString& text) = 0;
    // Modal information box with an OK button (the class library's plain message box).
    virtual void showMessage(const QString& text) = 0;
    // Yes/No confirmation; true only when the user answers Yes.
    virtual bool askYesNo(const QString& text, const QString& caption, DialogIcon icon) = 0;
    // A question whose Yes writes over what another workstation stored, or over what could not
    // be read: the same box; a service without a user answers No.
    virtual bool askOverwrite(const QString& text, const QString& caption) {
        return askYesNo(text, caption, DialogIcon::Warning);
    }
    // True when nobody is there to answer (the program ends on a signal): work that would need
    // the user's decision is kept aside rather than lost.
    virtual bool unattended() const { return false; }
    // Modal box with the text, the caption, the buttons and the icon; the button at
    // defaultIndex has the focus. Returns the button the user pressed.
    virtual MessageResult messageBox(const QString& text, const QString& caption,
                                     MessageButtons buttons, DialogIcon icon, int defaultIndex) = 0;
    // Line prompt; nullopt when the user cancels.
    virtual std::optional<QString> prompt(const QString& caption, const QString& label,
                                          const QString& initial) = 0;
    // The number form; the number accepted, nullopt when the user cancels.
    virtual std::optional<Fixed> promptNumber(const NumberForm& form) = 0;
};

// The installed service; a widget-based one is created on first use when none is installed.
DialogService& Dialogs();
// Installs a service and returns the previous one (so a test can restore it).
std::unique_ptr<DialogService> InstallDialogs(std::unique_ptr<DialogService> service);

// Window events handled in the middle of a work (a script's time slice) belong to other
// windows and commands: a service installed for the messages of that work (a drawing that
// keeps its boxes) passes theirs on. One lives for each such handling of events.
class ScopedEventSlice {
public:
    ScopedEventSlice() { ++depth_; }
    ~ScopedEventSlice() { --depth_; }
    ScopedEventSlice(const ScopedEventSlice&) = delete;
    ScopedEventSlice& operator=(const ScopedEventSlice&) = delete;
    // How many handlings of events are nested at this moment.
    static int Depth() { return depth_; }

private:
    static inline int depth_ = 0;
};

// Widget implementation (QMessageBox, QInputDialog); needs a QApplication.
std::unique_ptr<DialogService> MakeWidgetDialogs();

// Convenience: the information box through the installed service.
void ShowMessage(const QString& text);
// Convenience: Yes/No question through the installed service.
bool AskYesNo(const QString& text, const QString& caption = QString(),
              DialogIcon icon = DialogIcon::Question);
// Convenience: an overwrite question (DialogService::askOverwrite).
bool AskOverwrite(const QString& text, const QString& caption);
