/*
 * Runs a dialog that is filled from a form description and keeps a modal result of its own beside
 * Qt's. ReadScriptForm loads the description through FormLoader, which hands out the existing
 * window in place of a new top widget. done and SetModalResult store the result before they call
 * QDialog::done, so ShowModal can read it once exec() returns.
 */
#include "script/forms/ScriptInterpForm.h"

#include "script/ScriptError.h"
#include "script/ScriptText.h"
#include "script/forms/ScriptInterpFm.h"

#include <QIODevice>
#include <QUiLoader>

TScriptInterpForm::TScriptInterpForm(QWidget* parent) : QDialog(parent) {}

TScriptInterpForm::~TScriptInterpForm() {
    // This runs before the base destructors free the child widgets, so the interpreter goes first.
    // If it is gone already, the QPointer is null and the delete does nothing.
    if (OwnsInterpreter) delete Interpreter.data();
}

QObject* TScriptInterpForm::FindComponent(QStringView name) const {
    // Unnamed objects have an empty objectName, so an empty name would match the first of them.
    if (name.isEmpty()) return nullptr;
    const QList<QObject*> all = findChildren<QObject*>();
    for (QObject* o : all)
        if (SameName(o->objectName(), name)) return o;
    return nullptr;
}

void TScriptInterpForm::SetModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && isModal() && isVisible()) QDialog::done(result);
}

int TScriptInterpForm::ShowModal() {
    modalResult_ = mrNone;
    exec();
    return modalResult_;
}

void TScriptInterpForm::done(int result) {
    modalResult_ = result;
    QDialog::done(result);
}

void TScriptInterpForm::reject() { done(mrCancel); }

void TScriptInterpForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    emit Shown();
}

void TScriptInterpForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    emit Hidden();
}

namespace {

// Builds the description's top widget as the given window and the rest as usual.
class FormLoader : public QUiLoader {
public:
    explicit FormLoader(TScriptInterpForm& root) : root_(root) {}

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        // Only the first widget without a parent becomes the window; its class name is ignored.
        if (parent || rootMade_) return QUiLoader::createWidget(className, parent, name);
        rootMade_ = true;
        if (!name.isEmpty()) root_.setObjectName(name);
        return &root_;
    }

private:
    TScriptInterpForm& root_;
    bool rootMade_ = false;
};

}  // namespace

void ReadScriptForm(TScriptInterpForm& window, QIODevice& data) {
    FormLoader loader(window);
    QWidget* made = loader.load(&data);
    // A failed load gives null, which delete accepts; a widget other than the window has no other
    // owner here.
    if (made != &window) {
        delete made;
        const QString reason = loader.errorString().isEmpty() ? QStringLiteral("not a form description")
                                                              : loader.errorString();
        throw EClassLibError(QStringLiteral("Error reading form '%1': %2").arg(window.FormUnitName, reason));
    }
}
