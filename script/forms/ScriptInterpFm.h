#pragma once
// The interpreter the program runs scripts with: the program interpreter plus windows made
// from form files. A unit kept as a text file ("Unit1.pas") can have a form file beside it
// ("Unit1.dfm", a Qt Designer description); the interpreter makes a window from it, binds
// the window's events to the unit's functions and lets the unit's code reach the window's
// controls by name. Used units are read from files beside the main unit; a run without a
// file (the script host's) looks in the program folder, never in the current folder.
#include "script/ScriptInterpProgram.h"

#include <QPointer>
#include <memory>
#include <vector>

class QIODevice;
class ScriptRunContext;
class TScriptInterpAdapter;
class TScriptInterpEvent;
class TScriptInterpForm;
class TScriptInterpFm;

using TScriptInterpGetDfmFileName =
    std::function<void(TScriptInterpFm* sender, const QString& unitName, QString& fileName, bool& done)>;
// A supplied stream is given back through OnFreeDfmStream (or deleted when that is unset).
using TScriptInterpCreateDfmStream =
    std::function<void(TScriptInterpFm* sender, const QString& unitName, QIODevice*& stream, bool& done)>;
using TScriptInterpFreeDfmStream = std::function<void(TScriptInterpFm* sender, QIODevice* stream)>;

class TScriptInterpFm : public TScriptInterpProgram {
    Q_OBJECT
public:
    explicit TScriptInterpFm(QObject* parent = nullptr);
    ~TScriptInterpFm() override;

    QPointer<TScriptInterpForm> Form;  // the window being made
    QString FileName;                  // the main unit's file
    TScriptInterpGetDfmFileName OnGetDfmFileName;
    TScriptInterpCreateDfmStream OnCreateDfmStream;
    TScriptInterpFreeDfmStream OnFreeDfmStream;
    bool InterfaceUses = false;  // units used in an interface section are read too

    // Reads the unit of the file and makes a hidden window from its form file (error 56 for
    // a missing unit, 58 for a missing form file).
    TScriptInterpForm* MakeForm(const QString& fileName);
    // MakeForm, then shows the window.
    TScriptInterpForm* RunForm(const QString& fileName);
    // MakeForm, shows the window modally and destroys it; its modal result.
    int RunFormModal(const QString& fileName);
    // Runs the unit of the file (a unit with 'main', a program, a plain block, ...); error 56
    // with the file name when its text cannot be found.
    void RunUnit(const QString& fileName);

    // Reads the window from the form data of its unit, binds its handlers and runs its
    // OnCreate (whose errors are shown, not passed on); the window is left hidden.
    void LoadForm(TScriptInterpForm* window);
    QIODevice* CreateDfmStream(const QString& unitName);
    void FreeDfmStream(QIODevice* stream);

    // The folder where unit and form files are looked up: that of FileName, or the program
    // folder when there is none.
    QString SourceFolder() const;

    // An interpreter that outlives a run (one made by the script-form functions) keeps its
    // own run context, current whenever it runs or its windows' handlers run.
    void KeepOwnRunContext();
    ScriptRunContext* OwnRunContext() const { return ownContext_.get(); }

    // Binds the script function to the event property of the sender (replacing a handler
    // bound before), for `instance` as the current instance of the handler. Error 57 when no
    // handler of the event's type is registered.
    void BindEvent(QObject* sender, const QString& eventName, const QString& unitName,
                   const QString& function, QObject* instance);

protected:
    bool LoadUnitText(const QString& unitName, QString& text) override;
    bool ResolveNonLocal(const QString& name, TScriptInterpArgs& args, ScriptValue& value) override;
    bool AssignNonLocal(const QString& name, const ScriptValue& value, TScriptInterpArgs& args) override;
    bool BindEventProperty(QObject* object, const QString& property, const QString& function) override;
    const syntax::Body& BodyForInstance(const ScriptCompiledFunction& f) override;
    // Names inside a window's code and members of windows go the long way: the window's
    // components and properties come first.
    bool CallCached(const syntax::Segment& seg, TScriptInterpArgs& args, ScriptValue& value) override;
    void LookUpPlainName(const syntax::Segment& seg) override;
    bool AnswersMembersOf(const QObject* object) const override;
    bool InstanceNamesFirst() const override;

private:
    struct Binding {
        QPointer<QObject> sender;
        QString eventName;
        QPointer<TScriptInterpEvent> event;
    };
    // The unit's text of a file, as MakeForm and RunUnit look it up; false when none.
    bool FindUnitSource(const QString& fileName, QString& text);
    bool ResolveInWindow(TScriptInterpForm* window, const QString& name, TScriptInterpArgs& args,
                         ScriptValue& value);
    // The slot of a local of the running body whose uses go by name (it has the name of one
    // of the window's components); -1 when there is none.
    int UnboundLocal(const QString& name) const;
    TScriptInterpForm* CreateWindowOfClass(TScriptInterpForm* window);
    void Fire(TScriptInterpEvent* event, QObject* sender);

    std::vector<Binding> bindings_;
    std::unique_ptr<ScriptRunContext> ownContext_;
};

// The script-form functions of unit "ScriptInterpFm": ScriptInterpRunFormModal,
// ScriptInterpRunForm, ScriptInterpMakeForm and ScriptInterpRunUnit, each taking a file name.
void RegisterScriptFormNames(TScriptInterpAdapter& registry);
