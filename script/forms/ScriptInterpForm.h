#pragma once
// A window made by a script from a form file. The file is a Qt Designer description (the
// ".ui" format, kept under the form file's own name); a string property named after an event
// ("OnClick" on a button, "OnCreate" on the window) names the script function that handles
// it. The window keeps the interpreter that runs its handlers, and owns it when made by one
// of the script-form functions. Closing the window hides it, as the class library's windows
// do; it lives until the program ends or its maker frees it.
#include <QDialog>
#include <QPointer>
#include <QStringList>

class QIODevice;
class TScriptInterpFm;

// Modal results of the class library (ModalResult of a window).
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TScriptInterpForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
public:
    explicit TScriptInterpForm(QWidget* parent = nullptr);
    ~TScriptInterpForm() override;

    QPointer<TScriptInterpFm> Interpreter;  // runs the handlers
    QStringList HandlerNames;                // the handler names read from the form file
    bool OwnsInterpreter = false;            // destroying the window destroys the interpreter
    QString ClassIdentifier;                 // the script class it was created for
    QString FormUnitName;                    // the unit whose functions handle its events

    // A component of the window (any object below it) by name without regard to letter case;
    // null when there is none.
    QObject* FindComponent(QStringView name) const;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    // A result other than mrNone closes a modal window with that result.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);

    // Shows the window modally and gives its modal result; closing it otherwise is mrCancel.
    int ShowModal();

    void done(int result) override;
    void reject() override;

signals:
    void Created();  // after the window was read from its form file
    void Shown();
    void Hidden();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int modalResult_ = mrNone;
};

// Reads the window's controls and properties from a form description into `window`. The
// description's top widget becomes the window itself. Raises the class library's exception
// with the unit name when the description cannot be read.
void ReadScriptForm(TScriptInterpForm& window, QIODevice& data);
