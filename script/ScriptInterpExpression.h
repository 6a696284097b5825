#pragma once
// The base of the interpreter: evaluates expressions of the script language over the
// syntax tree of its source: operators by the language's priorities, set and open-array
// constructors, designators (names, calls, indexes, members) resolved through the chain of
// name lookups, element access of strings and script arrays, and the positioning of errors.
// TScriptInterpFunction adds statements and function bodies, TScriptInterpUnit units and
// calls by name, TScriptInterpProgram the program shape and the host's events.
#include "script/ScriptError.h"
#include "script/ScriptArgs.h"
#include "script/ScriptParsedSource.h"
#include "script/ScriptValue.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class TScriptInterpAdapter;

// A stamp for lookup caches, unique across interpreters and their states.
unsigned NextScriptGeneration();
// Values whose members a dotted name can reach: objects, classes, dispatch objects, records.
bool IsMemberHolder(const ScriptValue& v);
#include <vector>

class TScriptInterpExpression;

// The host's answer for a name nothing else knows: sets Done when it gave Value.
using TScriptInterpGetValue = std::function<void(TScriptInterpExpression* sender, const QString& identifer,
                                                 ScriptValue& value, TScriptInterpArgs& args, bool& done)>;
using TScriptInterpSetValue = TScriptInterpGetValue;

class TScriptInterpExpression : public QObject, public ScriptFunctionCaller {
    Q_OBJECT
public:
    // Values pending on the left of operators at one time, across nested calls.
    static constexpr int kMaxPendingOperands = 100;

    explicit TScriptInterpExpression(QObject* parent = nullptr);
    ~TScriptInterpExpression() override;

    const QString& Source() const { return source_; }
    void SetSource(const QString& text);

    // Evaluates the source as one expression into Result.
    virtual void Run();
    virtual void ResetState();

    ScriptValue Result;                 // the value of the last run
    EScriptInterpError LastError{0};    // a copy of the last error, positioned when known
    TScriptInterpGetValue OnGetValue;
    TScriptInterpSetValue OnSetValue;

    // The chain that gives a name its value, and the one that assigns to a name. Found is
    // false when nothing knows the name.
    virtual bool ResolveName(const QString& name, TScriptInterpArgs& args, ScriptValue& value);
    virtual bool AssignName(const QString& name, const ScriptValue& value, TScriptInterpArgs& args);
    // obj[i] of an object, a script array or a string.
    virtual bool ReadElement(const ScriptValue& container, TScriptInterpArgs& args, ScriptValue& value);
    virtual bool WriteElement(ScriptValue& container, const ScriptValue& value, TScriptInterpArgs& args);

    // Calls a script function by name (implemented by TScriptInterpUnit).
    virtual ScriptValue CallFunction(const QString& name, TScriptInterpArgs* args,
                                     const QList<ScriptValue>& values) = 0;
    ScriptValue CallFunctionEx(QObject* instance, const QString& unitName, const QString& name,
                               TScriptInterpArgs* args, const QList<ScriptValue>& values) override = 0;

    // The program's own registry (its sources' units, functions, variables) and the global one.
    TScriptInterpAdapter& OwnRegistry() { return *own_; }
    static TScriptInterpAdapter& GlobalRegistry();

    // The argument block of the call being read.
    TScriptInterpArgs& Args() { return *args_; }

protected:
    // A frame of running locals: a window of the value stack.
    struct Frame {
        const syntax::Body* body = nullptr;
        int base = 0;
        QString unitName;
        Frame* previous = nullptr;
    };

    // The name chain without the locals of the running frame (the parser resolved those).
    virtual bool ResolveNonLocal(const QString& name, TScriptInterpArgs& args, ScriptValue& value);
    virtual bool AssignNonLocal(const QString& name, const ScriptValue& value, TScriptInterpArgs& args);
    // The registries: the program's own first, then the global one.
    bool RegistryGet(const QString& name, TScriptInterpArgs& args, ScriptValue& value);
    bool RegistrySet(const QString& name, const ScriptValue& value, TScriptInterpArgs& args);
    void LinkRecord(ScriptValue& value, int position);
    // A call of a plain name that the registries answered before: the cached entry, or false.
    virtual bool CachedCall(const syntax::Segment& seg, TScriptInterpArgs& args, ScriptValue& value);
    virtual void CacheName(const syntax::Segment& seg, TScriptInterpArgs& args);
    // The own registry changed: lookups cached before are stale.
    void OwnRegistryChanged();
    unsigned generation_ = 0;

    // EvaluateExpression: a failing value operation becomes error 53.
    ScriptValue Evaluate(const syntax::Expr* e);
    // EvaluateTyped: the value must be of exactly this kind (105, 108, 1 otherwise).
    ScriptValue EvaluateTyped(const syntax::Expr* e, uint16_t kind, int start);
    ScriptValue Eval(const syntax::Expr* e);
    ScriptValue EvalDesignator(const syntax::DesignatorExpr* d);
    // One segment of a designator: arguments into `args`, then the name's value.
    ScriptValue EvalSegment(const syntax::Segment& seg, const ScriptValue& obj, TScriptInterpArgs& args);
    void EvalArguments(const syntax::Segment& seg, TScriptInterpArgs& args);
    void WriteBackVarArguments(const syntax::Segment& seg, TScriptInterpArgs& args);
    ScriptValue EvalSet(const syntax::SetExpr* s);

    // Positions an error leaving code of a unit and keeps it in LastError.
    void Annotate(std::exception& e, const QString& unitName, int position);

    // Locals of the running frame.
    ScriptValue& Slot(int slot) { return values_[size_t(frame_->base + slot)]; }
    void StoreLocal(int slot, const ScriptValue& value);
    void PushFrame(Frame& frame, const syntax::Body* body, const QString& unitName);
    void PopFrame(Frame& frame);

    // Argument blocks, one per nesting level of calls, reused.
    TScriptInterpArgs& AcquireArgs();
    void ReleaseArgs() { --argsUsed_; }
    struct ArgsScope {
        TScriptInterpExpression* self;
        TScriptInterpArgs* saved;
        TScriptInterpArgs& args;
        explicit ArgsScope(TScriptInterpExpression* s)
            : self(s), saved(s->args_), args(s->AcquireArgs()) { s->args_ = &args; }
        ~ArgsScope() { self->args_ = saved; self->ReleaseArgs(); }
    };

    std::unique_ptr<TScriptInterpAdapter> own_;
    std::shared_ptr<syntax::ParsedSource> parsed_;  // the source being read
    QString source_;
    QString CurUnitName;
    Frame* frame_ = nullptr;
    std::vector<ScriptValue> values_;  // the value stack behind the frames
    int valuesUsed_ = 0;
    int pending_ = 0;                  // operands held on the left of running operators
    int position_ = 0;                 // position of the statement being run, for errors
    TScriptInterpArgs* args_ = nullptr;

private:
    std::vector<std::unique_ptr<TScriptInterpArgs>> argsPool_;
    int argsUsed_ = 0;
    TScriptInterpArgs ownArgs_;
};
