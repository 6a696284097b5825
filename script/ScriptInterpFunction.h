#pragma once
// Statements, local variables and function bodies of the script language. Loops repeat and
// branches choose subtrees of the syntax tree; break, continue and exit travel back as the
// status of a statement, never as C++ exceptions. Each running call and each running while
// loop takes one of 100 state entries: the 101st raises error 2.
#include "script/ScriptInterpExpression.h"

#include <QList>
#include <QPointer>

class TScriptExceptionObject;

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
    enum class Flow : uint8_t { Normal, Break, Continue, Exit };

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

    // Runs a body (a function's, or a plain script's main block without a header); the
    // caller's argument block gives the parameters and takes back var parameters.
    ScriptValue ExecuteBody(const syntax::Body& body, const syntax::FunctionHeader* header,
                            TScriptInterpArgs& callerArgs, const QString& unitName);
    Flow Execute(const syntax::Stmt* s);
    Flow ExecuteItems(const std::vector<syntax::Stmt*>& items);

    // Unit-level declarations: a variable of the unit being read (in the registry).
    virtual void AddUnitVariable(const QString& unitName, const syntax::Decl& d, const ScriptValue& value);
    void RunDeclarations(const std::vector<syntax::Decl>& decls, const QString& unitName);
    ScriptValue InitialValue(const syntax::Decl& d);

    // Holding the state stack: calls and running while loops.
    void EnterState();
    void LeaveState() { --states_; }

    // Assignment to the event property of an object: the script form classes bind a script
    // function here; false leaves the ordinary assignment to go on.
    virtual bool BindEventProperty(QObject* object, const QString& property, const QString& function);
    // Is this the name of a script function (for event binding)?
    virtual bool IsScriptFunction(const QString& name);

private:
    Flow ExecAssign(const syntax::AssignStmt* a);
    Flow ExecIf(const syntax::IfStmt* s);
    Flow ExecWhile(const syntax::WhileStmt* s);
    Flow ExecRepeat(const syntax::RepeatStmt* s);
    Flow ExecFor(const syntax::ForStmt* s);
    Flow ExecCase(const syntax::CaseStmt* s);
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
