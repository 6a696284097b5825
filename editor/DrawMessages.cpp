/*
 * Holds back message boxes during a redraw by swapping the program's dialog service for one that
 * hands their texts to a TDrawMessages. From there a text goes to the innermost element scope, or
 * to the kept list when none is open. Nested scopes are counted, and only the outermost installs
 * and restores the service. ShowKept belongs after that scope has closed, since before it the
 * boxes would be caught and kept again.
 */
#include "editor/DrawMessages.h"

#include "model/ModelDedar.h"
#include "platform/base/DialogService.h"

#include <algorithm>

// Keeps error and information boxes; passes questions and prompts to the service it replaced.
class TDrawMessages::KeepingDialogs final : public DialogService {
public:
    // Remembers the event depth at installation, which is later compared with the depth at which a
    // box is asked for.
    KeepingDialogs(TDrawMessages& messages, DialogService& previous)
        : messages_(messages), previous_(previous), slice_(ScopedEventSlice::Depth()) {}

    // Boxes of the events that a script of the drawing lets through meanwhile belong to other
    // windows and commands: they reach the user.
    void showError(const QString& text) override {
        if (ours()) messages_.keep(true, text);
        else previous_.showError(text);
    }
    void showMessage(const QString& text) override {
        if (ours()) messages_.keep(false, text);
        else previous_.showMessage(text);
    }
    // A question must return an answer to its caller at once, so it cannot be put off like a box.
    bool askYesNo(const QString& text, const QString& caption, DialogIcon icon) override {
        return previous_.askYesNo(text, caption, icon);
    }
    MessageResult messageBox(const QString& text, const QString& caption, MessageButtons buttons, DialogIcon icon,
                             int defaultIndex) override {
        return previous_.messageBox(text, caption, buttons, icon, defaultIndex);
    }
    std::optional<QString> prompt(const QString& caption, const QString& label, const QString& initial) override {
        return previous_.prompt(caption, label, initial);
    }
    std::optional<Fixed> promptNumber(const NumberForm& form) override { return previous_.promptNumber(form); }

private:
    // A service installed at depth 1 keeps boxes asked for at depth 1 and lets those at depth 2
    // through.
    bool ours() const { return ScopedEventSlice::Depth() == slice_; }

    TDrawMessages& messages_;
    DialogService& previous_;
    int slice_;  // the handling of events the drawing runs in
};

TDrawMessages::TDrawMessages() = default;
TDrawMessages::~TDrawMessages() = default;

TDrawMessages::Scope::Scope(TDrawMessages& messages) : messages_(messages) {
    // The count goes up even when nothing is installed, because each destructor takes one off.
    if (messages_.depth_++ > 0) return;
    DialogService& current = Dialogs();
    auto keeping = std::make_unique<KeepingDialogs>(messages_, current);
    // The replaced service is owned here while the keeping one refers to it, so previous_ must not
    // be reset before the restore.
    messages_.previous_ = InstallDialogs(std::move(keeping));
}

TDrawMessages::Scope::~Scope() {
    if (--messages_.depth_ > 0) return;
    InstallDialogs(std::move(messages_.previous_));  // the keeping service goes with its result
}

// The place is put into words now, so later changes to the model cannot alter it. The enclosing
// element scope is saved before this one takes over.
TDrawMessages::ElementScope::ElementScope(TDrawMessages& messages, TModelDedar_ListCollection& model, int typeId,
                                          int sectN, int elemN)
    : messages_(messages), model_(model), place_(ElementPlace(typeId, sectN, elemN)), outer_(messages.element_) {
    messages_.element_ = this;
}

// Element scopes must end in reverse order of their creation, or element_ would point to one that
// is gone.
TDrawMessages::ElementScope::~ElementScope() { messages_.element_ = outer_; }

void TDrawMessages::ElementScope::Failed(const std::exception& error) {
    if (!reported_) add(QString::fromUtf8(error.what()));
}

void TDrawMessages::ElementScope::add(const QString& text) {
    // Also set for boxes that arrive through keep, which is how Failed knows that the run has
    // reported something.
    reported_ = true;
    model_.AddCalcMessage(place_ + text);
}

QString TDrawMessages::ElementPlace(int typeId, int sectN, int elemN) {
    return QStringLiteral("Рисунок элемента типа %1 (секция %2, элемент %3): ").arg(typeId).arg(sectN).arg(elemN);
}

void TDrawMessages::keep(bool error, const QString& text) {
    if (element_) {
        element_->add(text);
        return;
    }
    const KeptBox k{error, text};
    // Kind and text are compared together, so the same text as an error and as information is kept
    // twice. Texts of an element returned above and are not checked for repeats.
    if (std::find(kept_.begin(), kept_.end(), k) == kept_.end()) kept_.push_back(k);
}

void TDrawMessages::ShowKept() {
    // The list is emptied before the first box opens, so a redraw during a box can keep new texts
    // without disturbing this loop.
    const std::vector<KeptBox> kept = std::move(kept_);
    kept_.clear();
    for (const KeptBox& k : kept) {
        if (k.error) Dialogs().showError(k.text);
        else Dialogs().showMessage(k.text);
    }
}

QStringList TDrawMessages::Kept() const {
    QStringList texts;
    for (const KeptBox& k : kept_) texts << k.text;
    return texts;
}
