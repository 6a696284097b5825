#pragma once
// Statements, local variables and function bodies of the script language. Loops repeat and
// branches choose subtrees of the syntax tree; break, continue and exit travel back as the
// status of a statement, never as C++ exceptions. Each running call and each running while
// loop takes one of 100 state entries: the 101st raises error 2.
#include "script/ScriptEntries.h"
#include "script/ScriptInterpExpression.h"

#include <QList>
#include <QPointer>

class TScriptExceptionObject;

// A script function as the evaluator runs it: its body parsed once and kept with the
// registry entry for as long as the source is registered, with what every call starts from.
struct ScriptCompiledFunction {
    std::shared_ptr<syntax::ParsedSource> source;  // the text of the function's unit
    syntax::FunctionHeader header;
    const syntax::Body* body = nullptr;
    QString unitName;
    ScriptValue resultDefault;  // Result on entry: the default of the declared kind
    uint64_t byRefParams = 0;   // bit i: parameter i is passed by reference
    int localCount = 0;         // values of a frame: parameters, Result, declared locals
};

class TScriptInterpFunction : public TScriptInterpExpression {
    Q_OBJECT
public:
    // Calls and running while loops nested at one time.
    static constexpr int kMaxStates = 100;

    explicit TScriptInterpFunction(QObject* parent = nullptr);
    ~TScriptInterpFunction() override;

    // Runs the source as a plain script: a main block ending with 'end;'.
    void Run() override;
    void ResetState() override;

    bool ResolveName(const QString& name, TScriptInterpArgs& args, ScriptValue& value) override;
    bool AssignName(const QString& name, const ScriptValue& value, TScriptInterpArgs& args) override;

    QObject* CurInstance = nullptr;  // the form instance a script function runs for

protected:
    friend struct ScriptNodes;
    using Flow = syntax::Flow;

    // Called before every statement and at every ';' (through a cheap countdown).
    virtual void StatementHook() {}
    void Tick() {
        if (--hookCountdown_ <= 0) {
            hookCountdown_ = hookStride_;
            StatementHook();
        }
    }
    void SetHookStride(int stride) {
        hookStride_ = stride;
        hookCountdown_ = stride;
    }

    // Runs a main block (a plain script's or a program's): a body without a header, with a
    // frame of its own and no state entry.
    ScriptValue ExecuteBody(const syntax::Body& body, const QString& unitName);
    Flow Execute(const syntax::Stmt* s) {
        if (!s) return Flow::Normal;
        Tick();
        position_ = s->position;
        return s->exec(s, *this);
    }
    Flow ExecuteItems(const std::vector<syntax::Stmt*>& items);
    // The statements of a body's block (the block itself is no statement of its own).
    Flow ExecuteBlockOf(const syntax::Body& body) {
        return body.block ? ExecuteItems(body.block->items) : Flow::Normal;
    }

    // A source function's compiled form, made on its first call.
    const ScriptCompiledFunction& Compiled(TScriptInterpFunDesc& f);
    // Calls a compiled function with the arguments of `caller`, which takes back the final
    // values of var parameters. A call holds one state entry; a unit's 'main' holds none.
    ScriptValue CallCompiled(const ScriptCompiledFunction& f, TScriptInterpArgs& caller,
                             bool holdsState = true);
    // Calls a compiled function from a plain name in the text with as many arguments as the
    // function has parameters: the arguments are computed straight into the new frame and
    // var parameters are written back into their variables.
    ScriptValue CallCompiledDirect(const ScriptCompiledFunction& f, const syntax::Segment& seg);
    // A plain name whose arguments lie at `base`, resolved the long way after all.
    ScriptValue ResolveWithValues(const syntax::Segment& seg, int base, int count);

    // Unit-level declarations: a variable of the unit being read (in the registry).
    virtual void AddUnitVariable(const QString& unitName, const syntax::Decl& d, const ScriptValue& value);
    void RunDeclarations(const std::vector<syntax::Decl>& decls, const QString& unitName);
    ScriptValue InitialValue(const syntax::Decl& d);

    // Holding the state stack: calls and running while loops.
    void EnterState() {
        if (++states_ > kMaxStates) StateOverflow();
    }
    void LeaveState() { --states_; }
    [[noreturn]] void StateOverflow();

    // The body a compiled function runs with while CurInstance is set (the script form
    // classes give one whose locals yield to the window's components).
    virtual const syntax::Body& BodyForInstance(const ScriptCompiledFunction& f) { return *f.body; }

    // Assignment to the event property of an object: the script form classes bind a script
    // function here; false leaves the ordinary assignment to go on.
    virtual bool BindEventProperty(QObject* object, const QString& property, const QString& function);
    // Is this the name of a script function (for event binding)?
    virtual bool IsScriptFunction(const QString& name);

private:
    // Runs a compiled function whose arguments lie in the first slots of the frame at `base`.
    ScriptValue RunCompiled(const ScriptCompiledFunction& f, int base, bool holdsState);
    // The same for a function of another unit: the unit's text is current while it runs.
    ScriptValue RunCompiledInUnit(const ScriptCompiledFunction& f, int base, bool holdsState);
    ScriptValue RunBody(const ScriptCompiledFunction& f, int base, bool holdsState);

    Flow ExecAssign(const syntax::AssignStmt* a);
    Flow ExecTry(const syntax::TryStmt* s);
    Flow ExecExcept(const syntax::TryStmt* s, const std::exception& e, std::exception_ptr ep);
    Flow RunHandler(const syntax::Stmt* body, std::exception_ptr ep);
    [[noreturn]] void ExecRaise(const syntax::RaiseStmt* s);
    ScriptValue ExceptionValue(const std::exception& e, std::exception_ptr ep);
    bool ExceptionMatches(const std::exception& e, const ScriptValue& cls);

    int states_ = 0;
    int hookStride_ = 64;
    int hookCountdown_ = 64;
    QList<QPointer<TScriptExceptionObject>> exceptionObjects_;
};
