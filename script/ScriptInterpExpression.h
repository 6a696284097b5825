#pragma once
// The base of the interpreter: evaluates expressions of the script language over the
// syntax tree of its source: operators by the language's priorities, set and open-array
// constructors, designators (names, calls, indexes, members) resolved through the chain of
// name lookups, element access of strings and script arrays, and the positioning of errors.
// TScriptInterpFunction adds statements and function bodies, TScriptInterpUnit units and
// calls by name, TScriptInterpProgram the program shape and the host's events.
//
// The nodes of the tree run through routines chosen for their shape (ScriptNodes.cpp); this
// class keeps the state they share: the frames of locals on one value stack, the pool of
// argument blocks, and the lookup caches of plain names.
#include "script/ScriptError.h"
#include "script/ScriptArgs.h"
#include "script/ScriptParsedSource.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptValue.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct ScriptNodes;

// Values whose members a dotted name can reach: objects, classes, dispatch objects, records.
bool IsMemberHolder(const ScriptValue& v);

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
    EScriptInterpError LastError = NoScriptError();  // a copy of the last error, positioned when known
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

    // The run's own argument block: the arguments a run or a call by name starts with.
    TScriptInterpArgs& Args() { return *args_; }

protected:
    friend struct ScriptNodes;

    // A frame of running locals: a window of the value stack.
    struct Frame {
        const syntax::Body* body = nullptr;
        int base = 0;
        Frame* previous = nullptr;
    };

    // The name chain without the locals of the running frame (the parser resolved those).
    virtual bool ResolveNonLocal(const QString& name, TScriptInterpArgs& args, ScriptValue& value);
    virtual bool AssignNonLocal(const QString& name, const ScriptValue& value, TScriptInterpArgs& args);
    // The registries: the program's own first, then the global one.
    bool RegistryGet(const QString& name, TScriptInterpArgs& args, ScriptValue& value);
    bool RegistrySet(const QString& name, const ScriptValue& value, TScriptInterpArgs& args);
    void LinkRecord(ScriptValue& value, int position);

    // What a plain name was found to be, kept in its segment while the registries stand:
    // a registered function, a script function, a constant (nil and Null included), a name
    // no registry knows (the host's, or a script function's), or anything else (taken the
    // long way).
    enum CacheKind : uint8_t {
        kNoCache = 0, kGlobalFunction = 1, kScriptFunction = 2, kOther = 3, kConstant = 4, kUnregistered = 5,
    };
    bool CacheValid(const syntax::Segment& seg) const {
        return seg.cacheKind != kNoCache && seg.cacheOwn == own_->Version() &&
               seg.cacheGlobal == global_->Version();
    }
    void StoreCache(const syntax::Segment& seg, CacheKind kind, const void* entry) const;
    // A plain name whose cache is valid, its arguments in `args`: false when the cache
    // names nothing this class calls.
    virtual bool CallCached(const syntax::Segment& seg, TScriptInterpArgs& args, ScriptValue& value);
    void CallGlobalFunction(const syntax::Segment& seg, TScriptInterpArgs& args, ScriptValue& value);
    // The host's OnGetValue, asked for a name: true when it answered.
    bool AskHost(const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
        if (!OnGetValue) return false;
        bool done = false;
        OnGetValue(this, name, value, args, done);
        return done;
    }
    // Looks a plain name (no object, no index) up as the chain would and keeps what it is.
    virtual void LookUpPlainName(const syntax::Segment& seg);
    // After a segment was resolved the long way: a plain name is looked up for the next time.
    void CacheName(const syntax::Segment& seg, const TScriptInterpArgs& args) {
        if (args.ObjTyp == 0 && !args.Indexed && !CacheValid(seg)) LookUpPlainName(seg);
    }
    // No registry answers the name as anything that would come before a function entry.
    bool RegistriesLeaveName(const QString& name, bool ownOnly) const;

    // What a member name was found to be for the class of the object (or the class value) it
    // is asked of: a published property, a registered member or indexed member, or anything
    // else (the long way: Free, the members of script windows and units, the host's).
    enum MemberKind : uint8_t { kNoMember = 0, kMemberProperty, kMemberGetter, kMemberIndexed, kMemberOther };
    // A member of an object or class value whose arguments are in `args`: through the
    // segment's member cache; false when the long way must answer.
    bool CallCachedMember(const syntax::Segment& seg, TScriptInterpArgs& args, ScriptValue& value);
    void LookUpMember(const syntax::Segment& seg, const QMetaObject* cls, const TScriptInterpArgs& args);
    // A member without arguments that the segment's cache knows as a published property of
    // the holder's class: read in place of the holder. False when the long way must answer.
    bool ReadCachedProperty(const syntax::Segment& seg, ScriptValue& holder);
    // Objects whose members the interpreter's own chain answers before the registries.
    virtual bool AnswersMembersOf(const QObject*) const { return false; }
    // Plain names go to the running instance before anything else (the code of a script
    // window): what the caches of plain names keep does not apply meanwhile.
    virtual bool InstanceNamesFirst() const { return false; }
    // Calls an entry of a registry as the registry's lookups do, errors positioned.
    void CallRegistryEntry(TScriptInterpAdapter& registry, const TScriptInterpMethod& entry, const QString& name,
                           TScriptInterpArgs& args, ScriptValue& value);

    // EvaluateExpression: a failing value operation becomes error 53.
    ScriptValue Evaluate(const syntax::Expr* e) {
        const int pendingBefore = pending_;
        try {
            return e->eval(e, *this);
        } catch (...) {
            EvaluateFailed(e, pendingBefore);
        }
    }
    [[noreturn]] void EvaluateFailed(const syntax::Expr* e, int pendingBefore);
    // Evaluate for an expression that is often one local (an argument, an index, the value
    // of an assignment): the local is read in place.
    ScriptValue EvaluateOperand(const syntax::Expr* e) {
        if (e->kind == syntax::ExprKind::Checked) {
            auto* c = static_cast<const syntax::CheckedExpr*>(e);
            if (c->localSlot >= 0) return CheckedLocal(c);
        }
        return Evaluate(e);
    }
    const ScriptValue& CheckedLocal(const syntax::CheckedExpr* c) {
        const ScriptValue& v = Slot(c->localSlot);
        if (v.isEmpty()) Unassigned(c);
        return v;
    }
    [[noreturn]] static void Unassigned(const syntax::CheckedExpr* c);
    // A comparison evaluated as a condition: the same as Evaluate, without making a value.
    bool EvaluateTest(const syntax::BinaryExpr* b) {
        const int pendingBefore = pending_;
        try {
            return b->test(b, *this);
        } catch (...) {
            EvaluateFailed(b, pendingBefore);
        }
    }
    // EvaluateTyped: the value must be of exactly this kind (105, 108, 1 otherwise).
    ScriptValue EvaluateTyped(const syntax::Expr* e, uint16_t kind, int start) {
        ScriptValue v = Evaluate(e);
        if (v.kind() != kind || (kind == sk::Integer && !v.isInteger())) WrongKind(kind, start);
        return v;
    }
    [[noreturn]] static void WrongKind(uint16_t kind, int start);
    ScriptValue Eval(const syntax::Expr* e) { return e->eval(e, *this); }
    // A designator read the long way: segment by segment through the chain of lookups.
    ScriptValue EvalDesignator(const syntax::DesignatorExpr* d);
    // One segment of a designator: arguments into `args`, then the name's value.
    ScriptValue EvalSegment(const syntax::Segment& seg, const ScriptValue& obj, TScriptInterpArgs& args);
    // A segment whose arguments are in `args`: its name resolved (through the cache of a
    // plain name while it holds), then finished.
    ScriptValue ResolveSegment(const syntax::Segment& seg, TScriptInterpArgs& args);
    // The rest of a segment once its value is known: records linked, var arguments written
    // back, the element taken.
    ScriptValue FinishSegment(const syntax::Segment& seg, ScriptValue value, TScriptInterpArgs& args);
    void EvalArguments(const syntax::Segment& seg, TScriptInterpArgs& args);
    ScriptValue EvalOpenArray(const syntax::Argument& a);
    void WriteBackVarArguments(const syntax::Segment& seg, TScriptInterpArgs& args);
    ScriptValue EvalSet(const syntax::SetExpr* s);

    // A left operand held while the right one is computed; more than 100 raise error 2.
    void HoldOperand(int position) {
        if (++pending_ > kMaxPendingOperands) {
            --pending_;
            RaiseOperandOverflow(position);
        }
    }
    void ReleaseOperand() { --pending_; }
    [[noreturn]] static void RaiseOperandOverflow(int position);

    // Positions an error leaving code of a unit and keeps it in LastError.
    void Annotate(std::exception& e, const QString& unitName, int position);

    // Locals of the running frame.
    ScriptValue& Slot(int slot) { return locals_[slot]; }
    void EnterFrame(Frame& frame) {
        frame.previous = frame_;
        frame_ = &frame;
        locals_ = values_.data() + frame.base;
    }
    void LeaveFrame(Frame* previous) {
        frame_ = previous;
        locals_ = previous ? values_.data() + previous->base : nullptr;
    }
    // Stores by the local's declared kind.
    void StoreLocalAs(int slot, uint16_t vtyp, ScriptValue value) {
        if (vtyp == 0 || vtyp == sk::Variant || value.kind() == vtyp) Slot(slot) = std::move(value);
        else Slot(slot) = ConvertForVariable(value, vtyp);
    }
    // A var parameter stores like a local of its kind.
    void StoreLocal(int slot, const ScriptValue& value) {
        StoreLocalAs(slot, frame_->body->locals[size_t(slot)].vtyp & uint16_t(~sk::ByRef), value);
    }
    void PushFrame(Frame& frame, const syntax::Body* body);
    void PopFrame(Frame& frame);
    // Makes room for `count` more values on the stack; answers the first one's index.
    int ReserveValues(int count) {
        const int base = valuesUsed_;
        valuesUsed_ += count;
        if (valuesUsed_ > valuesCapacity_) GrowValues();
        return base;
    }
    void GrowValues();
    // Clears the values from `base` up and gives them back.
    void DropValues(int base) {
        for (int i = base; i < valuesUsed_; ++i) values_[size_t(i)] = ScriptValue();
        valuesUsed_ = base;
    }

    // Gives the values from `base` up back when a scope ends, however it ends.
    struct ValuesScope {
        TScriptInterpExpression* self;
        int base;
        ~ValuesScope() { self->DropValues(base); }
    };

    // Argument blocks, one per call being made, reused.
    TScriptInterpArgs& AcquireArgs();
    void ReleaseArgs() { --argsUsed_; }
    struct ArgsScope {
        TScriptInterpExpression* self;
        TScriptInterpArgs& args;
        explicit ArgsScope(TScriptInterpExpression* s) : self(s), args(s->AcquireArgs()) {}
        ~ArgsScope() { self->ReleaseArgs(); }
        ArgsScope(const ArgsScope&) = delete;
        ArgsScope& operator=(const ArgsScope&) = delete;
    };

    TScriptInterpAdapter ownRegistry_;     // held in place: a run makes a fresh interpreter
    TScriptInterpAdapter* own_ = &ownRegistry_;
    TScriptInterpAdapter* global_;
    std::shared_ptr<syntax::ParsedSource> parsed_;  // the source being read
    QString source_;
    QString CurUnitName;
    Frame* frame_ = nullptr;
    ScriptValue* locals_ = nullptr;    // the running frame's first value
    std::vector<ScriptValue> values_;  // the value stack behind the frames
    int valuesUsed_ = 0;
    int valuesCapacity_ = 0;
    int pending_ = 0;                  // operands held on the left of running operators
    int position_ = 0;                 // position of the statement being run, for errors
    TScriptInterpArgs* args_ = nullptr;

private:
    std::vector<std::unique_ptr<TScriptInterpArgs>> argsPool_;
    int argsUsed_ = 0;
    std::unique_ptr<TScriptInterpArgs> ownArgs_;  // from the spare blocks
};
