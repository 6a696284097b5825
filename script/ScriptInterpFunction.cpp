/*
 * Runs main blocks and script functions, with the assignments, try statements and raises inside
 * them. A call enters through CallCompiled or CallCompiledDirect, which place the arguments in the
 * first slots of a new stretch of values_; RunCompiled then switches to the function's unit if
 * needed, and RunBody executes declarations before statements. Nested calls share frame_,
 * position_, parsed_ and CurUnitName, so whoever changes one restores it on normal and failing
 * exits alike. Script errors travel as C++ exceptions: the running body adds unit and position,
 * and ExecTry picks the handler.
 */
#include "script/ScriptInterpFunction.h"

#include "script/ScriptArray.h"
#include "script/ScriptExceptionObject.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptText.h"

using namespace syntax;

namespace {

// Clears a slot of the value stack when a scope ends, also on an exception.
struct SlotReset {
    // Null means there is nothing to clear, so the guard can be declared before the slot is
    // filled. Vector and index are kept instead of an element's address because the stack may move
    // while the scope runs.
    std::vector<ScriptValue>* values = nullptr;
    size_t index = 0;
    ~SlotReset() {
        if (values) (*values)[index] = ScriptValue();
    }
};

}  // namespace

TScriptInterpFunction::TScriptInterpFunction(QObject* parent) : TScriptInterpExpression(parent) {}

TScriptInterpFunction::~TScriptInterpFunction() {
    // The QPointer entries turn null when an object is destroyed elsewhere, so no object is
    // deleted twice.
    for (const auto& e : std::as_const(exceptionObjects_)) delete e.data();
}

void TScriptInterpFunction::ResetState() {
    TScriptInterpExpression::ResetState();
    states_ = 0;
    CurUnitName.clear();
    CurInstance = nullptr;
    // Exception objects given to a script live until this reset or the destructor, so they outlast
    // the handler that received them.
    for (const auto& e : std::as_const(exceptionObjects_)) delete e.data();
    exceptionObjects_.clear();
}

void TScriptInterpFunction::Run() {
    ResetState();
    Result = ExecuteBody(parsed_->mainBody(), QString());
}

void TScriptInterpFunction::StateOverflow() {
    // EnterState has already counted the refused entry and no scope exists yet to give it back.
    // With 100 entries held the count goes to 101, returns to 100 here, and the outer calls then
    // unwind it to 0.
    --states_;
    throw EScriptInterpError(se::Internal, -1, QStringLiteral("state stack overflow"));
}

bool TScriptInterpFunction::BindEventProperty(QObject*, const QString&, const QString&) { return false; }
bool TScriptInterpFunction::IsScriptFunction(const QString&) { return false; }

// ---------------------------------------------------------------------------------------
// Names: the locals of the running frame come first.

bool TScriptInterpFunction::ResolveName(const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
    // A name after an object (ObjTyp not 0) is a member, so locals must not hide it.
    if (frame_ && args.ObjTyp == 0) {
        const auto& locals = frame_->body->locals;
        // Searching from the end lets the later of two locals with the same name win. The index is
        // signed so that the loop also ends for a body without locals, where it starts at -1.
        for (int i = int(locals.size()) - 1; i >= 0; --i) {
            if (SameName(locals[size_t(i)].name, name)) {
                value = Slot(i);
                return true;
            }
        }
    }
    return ResolveNonLocal(name, args, value);
}

bool TScriptInterpFunction::AssignName(const QString& name, const ScriptValue& value, TScriptInterpArgs& args) {
    if (frame_ && args.ObjTyp == 0) {
        const auto& locals = frame_->body->locals;
        for (int i = int(locals.size()) - 1; i >= 0; --i) {
            if (SameName(locals[size_t(i)].name, name)) {
                StoreLocal(i, value);
                return true;
            }
        }
    }
    return AssignNonLocal(name, value, args);
}

// ---------------------------------------------------------------------------------------
// Bodies and calls

ScriptValue TScriptInterpFunction::ExecuteBody(const Body& body, const QString& unitName) {
    Frame frame;
    PushFrame(frame, &body);
    const int savedPosition = position_;
    ScriptValue result;
    try {
        if (body.entryFail) body.entryFail->raise();
        RunDeclarations(body.decls, unitName);
        const Flow flow = ExecuteBlockOf(body);
        // The failing part lies behind the last statement, so a body left early by exit never
        // reaches it.
        if (flow == Flow::Normal && body.trailingFail) Execute(body.trailingFail);
        // Slot addresses the running frame, so the result has to be copied out before PopFrame.
        if (body.resultSlot >= 0) result = Slot(body.resultSlot);
    } catch (std::exception& e) {
        // Annotate needs the position of the error, so it comes before position_ goes back to the
        // caller's.
        Annotate(e, unitName, position_);
        position_ = savedPosition;
        PopFrame(frame);
        throw;
    }
    position_ = savedPosition;
    PopFrame(frame);
    return result;
}

namespace {

syntax::FunctionHeader HeaderOf(const TScriptInterpFunDesc& d) {
    syntax::FunctionHeader h;
    h.name = d.Identifier;
    h.parameterCount = d.ParamCount;
    // Types and names are copied for at most kMaxParameters entries, while parameterCount keeps
    // the declared number.
    for (int i = 0; i < d.ParamCount && i < kMaxParameters; ++i) {
        h.parameterTypes[i] = d.ParamTypes[size_t(i)];
        h.parameterNames[i] = d.ParamNames[size_t(i)];
    }
    h.resultType = d.ResTyp;
    h.isFunction = d.ResTyp != 0;
    h.bodyStart = d.PosBeg;
    h.bodyEnd = d.PosEnd;
    return h;
}

}  // namespace

// Builds the form once and keeps it in f. It is stored there as the last step, so a parse or
// conversion that throws leaves the entry empty and the next call tries again.
const ScriptCompiledFunction& TScriptInterpFunction::Compiled(TScriptInterpFunDesc& f) {
    if (!f.Compiled) {
        auto c = std::make_shared<ScriptCompiledFunction>();
        // The current unit is already parsed, so its tree is shared; another unit is looked up by
        // name, and an unknown one counts as empty text.
        if (SameName(f.UnitName, CurUnitName) || f.UnitName.isEmpty()) {
            c->source = parsed_;
        } else {
            const TScriptInterpSrcUnit* u = own_->FindSrcUnit(f.UnitName);
            c->source = ParsedSourceFor(u ? u->Source : QString());
        }
        c->header = HeaderOf(f);
        // Only the address of the body is kept, which is why the shared source is stored beside
        // it.
        c->body = &c->source->functionBody(c->header);
        c->unitName = f.UnitName;
        c->localCount = int(c->body->locals.size());
        if (c->header.resultType != 0) c->resultDefault = ConvertToKind(ScriptValue(), c->header.resultType);
        for (int i = 0; i < c->header.parameterCount; ++i) {
            // The shifted 1 must be 64 bits wide to reach the higher parameters. With parameters 0
            // and 2 by reference the mask is 1 + 4 = 5.
            if (c->header.parameterTypes[i] & sk::ByRef) c->byRefParams |= uint64_t(1) << i;
        }
        f.Compiled = c;
    }
    return *static_cast<const ScriptCompiledFunction*>(f.Compiled.get());
}

// The two steps of every call run inline in the calls.
__attribute__((always_inline)) inline ScriptValue TScriptInterpFunction::RunCompiled(
    const ScriptCompiledFunction& f, int base, bool holdsState) {
    // Comparing the parsed sources lets a call within one unit skip saving and restoring the unit
    // name and source.
    if (parsed_ != f.source) return RunCompiledInUnit(f, base, holdsState);
    return RunBody(f, base, holdsState);
}

ScriptValue TScriptInterpFunction::RunCompiledInUnit(const ScriptCompiledFunction& f, int base, bool holdsState) {
    struct UnitScope {
        TScriptInterpFunction* self;
        QString unit;
        std::shared_ptr<ParsedSource> parsed;
        ~UnitScope() {
            self->CurUnitName = std::move(unit);
            self->parsed_ = std::move(parsed);
        }
    } scope{this, CurUnitName, parsed_};
    // The scope above must have copied the old values before these two lines replace them; its
    // destructor puts them back even when the body throws.
    parsed_ = f.source;
    CurUnitName = f.unitName;
    return RunBody(f, base, holdsState);
}

__attribute__((always_inline)) inline ScriptValue TScriptInterpFunction::RunBody(
    const ScriptCompiledFunction& f, int base, bool holdsState) {
    // This comes before the scope is built: if the entry is refused, LeaveState must not run for
    // it.
    if (holdsState) EnterState();
    // Restores the caller's frame, statement position and state entry, however the call
    // ends (an error is positioned in the function's unit before that).
    struct CallScope {
        TScriptInterpFunction* self;
        Frame* frame;
        int position;
        bool holdsState;
        ~CallScope() {
            self->LeaveFrame(frame);
            self->position_ = position;
            if (holdsState) self->LeaveState();
        }
    } scope{this, frame_, position_, holdsState};
    // With CurInstance set the body may be a different one from f.body, so slots, declarations and
    // statements below are all taken from this reference.
    const Body& body = CurInstance ? BodyForInstance(f) : *f.body;
    Frame frame{&body, base, nullptr};
    EnterFrame(frame);
    try {
        if (body.entryFail) body.entryFail->raise();
        // Each call starts from a fresh copy of the default, since the slot's value is moved out
        // at the end.
        if (body.resultSlot >= 0) Slot(body.resultSlot) = f.resultDefault;
        if (!body.decls.empty()) RunDeclarations(body.decls, f.unitName);
        const Flow flow = ExecuteBlockOf(body);
        if (flow == Flow::Normal && body.trailingFail) Execute(body.trailingFail);
    } catch (std::exception& e) {
        Annotate(e, f.unitName, position_);
        throw;
    }
    // The return value is built before CallScope restores frame_, so Slot still means this call's
    // frame. A procedure returns an empty value.
    return f.header.resultType != 0 && body.resultSlot >= 0 ? std::move(Slot(body.resultSlot)) : ScriptValue();
}

ScriptValue TScriptInterpFunction::CallCompiled(const ScriptCompiledFunction& f, TScriptInterpArgs& caller,
                                                bool holdsState) {
    const FunctionHeader& h = f.header;
    const int base = ReserveValues(f.localCount);
    const ValuesScope frameValues{this, base};
    caller.HasVars = false;
    // Surplus arguments are dropped: 5 values for 3 parameters copy 3. With too few, the remaining
    // parameter slots are not filled here.
    const int passed = std::min(caller.Count, h.parameterCount);
    for (int i = 0; i < h.parameterCount; ++i) caller.Types[size_t(i)] = h.parameterTypes[i];
    for (int i = 0; i < passed; ++i) {
        // Copied, not moved, so the caller still has its value arguments afterwards; only the
        // by-reference ones are replaced after the call.
        values_[size_t(base + i)] = caller.Values[size_t(i)];
        if (h.parameterTypes[i] & sk::ByRef) caller.HasVars = true;
    }
    ScriptValue result = RunCompiled(f, base, holdsState);
    for (int i = 0; i < passed; ++i) {
        // The slot is addressed anew through base, because nested calls may have moved the value
        // stack in the meantime.
        if (h.parameterTypes[i] & sk::ByRef) caller.Values[size_t(i)] = std::move(values_[size_t(base + i)]);
    }
    return result;
}

// Moves the values already computed into an argument record and resolves the name again. The
// argument expressions are not evaluated a second time, so their side effects happen once.
ScriptValue TScriptInterpFunction::ResolveWithValues(const Segment& seg, int base, int count) {
    ArgsScope scope(this);
    TScriptInterpArgs& args = scope.args;
    for (int i = 0; i < count; ++i) {
        args.Values[size_t(i)] = std::move(values_[size_t(base + i)]);
        args.Names[size_t(i)] = seg.args[size_t(i)].bareName;
    }
    args.Count = count;
    args.HasResult = seg.hasResultToken;
    args.Assignment = seg.inAssignment;
    return ResolveSegment(seg, args);
}

ScriptValue TScriptInterpFunction::CallCompiledDirect(const ScriptCompiledFunction& f, const Segment& seg) {
    const int argc = int(seg.args.size());
    const int base = ReserveValues(f.localCount);
    const ValuesScope frameValues{this, base};
    // The arguments are computed in the caller's frame, in the order written (each before
    // its slot is addressed: a call inside may move the value stack).
    for (int i = 0; i < argc; ++i) {
        const Argument& a = seg.args[size_t(i)];
        ScriptValue v = a.isOpenArray ? EvalOpenArray(a) : EvaluateOperand(a.expr);
        values_[size_t(base + i)] = std::move(v);
    }
    // Arguments that call something may have changed what the name is: then the long way
    // with their values.
    if (!seg.argsCallNothing && !CacheValid(seg)) return ResolveWithValues(seg, base, argc);
    // By the time this returns, frame_ is the caller's again, which the write-back below relies
    // on.
    ScriptValue result = RunCompiled(f, base, true);
    if (result.tag() == ScriptValue::Tag::Record) LinkRecord(result, seg.afterPosition);
    if (f.byRefParams) {
        for (int i = 0; i < argc; ++i) {
            const Argument& a = seg.args[size_t(i)];
            // An argument that is no bare name has no variable to take the value back. For f(a, b
            // + 1) with both parameters by reference, a is written and the second is skipped.
            if (!(f.byRefParams & (uint64_t(1) << i)) || a.bareName.isEmpty()) continue;
            const ScriptValue& v = values_[size_t(base + i)];
            if (a.bareSlot >= 0) {
                StoreLocal(a.bareSlot, v);
                continue;
            }
            ArgsScope plain(this);
            if (!AssignNonLocal(a.bareName, v, plain.args))
                throw EScriptInterpError(se::Undeclared, seg.afterPosition, a.bareName);
        }
    }
    return result;
}

// Tries an array first, then a record by type name, then the default of the kind. A named type
// that neither registry knows leaves the variable empty and raises nothing here.
ScriptValue TScriptInterpFunction::InitialValue(const Decl& d) {
    if (d.isArray)
        return ScriptArray::create(d.shape.dimensions, d.shape.low, d.shape.high, d.shape.itemType);
    ScriptValue v;
    // A record type of the program's own registry or the global one gives a new record.
    if (d.typeKind == 0 && !d.typeName.isEmpty() &&
        (OwnRegistry().NewRecord(d.typeName, v) || GlobalRegistry().NewRecord(d.typeName, v)))
        return v;
    if (d.typeKind != 0) v = ConvertToKind(ScriptValue(), d.typeKind);
    return v;
}

void TScriptInterpFunction::AddUnitVariable(const QString&, const Decl& d, const ScriptValue&) {
    throw EScriptInterpError(se::Internal, d.position, QStringLiteral("unit variables not available"));
}

// Runs the entries in source order, so a constant can use what was declared above it, and a Fail
// entry raises only after the entries before it have taken effect.
void TScriptInterpFunction::RunDeclarations(const std::vector<Decl>& decls, const QString& unitName) {
    for (const Decl& d : decls) {
        position_ = d.position;
        switch (d.kind) {
        case DeclKind::Var:
        case DeclKind::Const: {
            ScriptValue v = d.kind == DeclKind::Var ? InitialValue(d) : Evaluate(d.value);
            // Checked after the value is computed, so an error inside the initial value is
            // reported before the redeclaration.
            if (d.redeclared) throw EScriptInterpError(se::Redeclared, d.position, d.name);
            // A negative slot marks a name that has no place in the frame and belongs to the unit.
            if (d.slot >= 0) Slot(d.slot) = std::move(v);
            else AddUnitVariable(unitName, d, v);
            break;
        }
        case DeclKind::Eval:
            Evaluate(d.value);
            break;
        case DeclKind::Fail:
            d.fail.raise();
        }
    }
}

// ---------------------------------------------------------------------------------------
// Statements

TScriptInterpFunction::Flow TScriptInterpFunction::ExecuteItems(const std::vector<Stmt*>& items) {
    for (const Stmt* s : items) {
        if (s->kind == StmtKind::Hook) {  // a ';' between statements: only the hook
            Tick();
            position_ = s->position;
            continue;
        }
        const Flow f = Execute(s);
        // Break, continue or exit skips the remaining statements and is passed up to whatever
        // encloses this list.
        if (f != Flow::Normal) return f;
    }
    return Flow::Normal;
}

// Walks the target up to its last segment, evaluates that segment's arguments, then the right
// side, and stores last. This order is visible to scripts whose indexes or values call functions.
TScriptInterpFunction::Flow TScriptInterpFunction::ExecAssign(const AssignStmt* a) {
    const auto& segs = a->target->segments;
    const size_t n = segs.size();
    ArgsScope scope(this);
    TScriptInterpArgs& args = scope.args;
    ScriptValue obj;
    // For a.b.c := v the loop evaluates a, checks that it can hold members, and evaluates b; the
    // check after the loop covers b, and c is only stored to.
    for (size_t k = 0; k + 1 < n; ++k) {
        if (k > 0 && !IsMemberHolder(obj)) throw EScriptInterpError(se::RecordRequired, segs[k].nameStart);
        obj = EvalSegment(segs[k], k == 0 ? ScriptValue() : obj, args);
    }
    if (n > 1 && !IsMemberHolder(obj)) throw EScriptInterpError(se::RecordRequired, segs.back().nameStart);
    const Segment& target = segs.back();
    EvalArguments(target, args);
    args.Obj = obj;
    args.ObjTyp = obj.isEmpty() ? 0 : obj.kind();

    // Tried before the right side is evaluated, so a successful binding stores the function by
    // name and never computes a value.
    if (!a->valueBareName.isEmpty() && obj.tag() == ScriptValue::Tag::Object &&
        IsScriptFunction(a->valueBareName) &&
        BindEventProperty(obj.asObject(), target.name, a->valueBareName))
        return Flow::Normal;

    const ScriptValue value = Evaluate(a->value);
    // Errors in the store below are placed at the statement, wherever evaluating the value left
    // position_.
    position_ = a->position;
    if (args.Indexed) {
        ScriptValue whole;
        ArgsScope plain(this);
        const bool local = n == 1 && target.localSlot >= 0;
        const bool found = local ? (whole = Slot(target.localSlot), true)
                                 : ResolveName(target.name, plain.args, whole);
        if (found) {
            if (!WriteElement(whole, value, args)) throw EScriptInterpError(se::ArrayRequired, a->targetStart);
            // A changed string exists only in the copy held by whole, so it must go back into its
            // variable; other element writes need no second store.
            if (whole.isString()) {
                if (local) StoreLocal(target.localSlot, whole);
                else AssignName(target.name, whole, plain.args);
            }
            return Flow::Normal;
        }
    } else if (n == 1 && target.localSlot >= 0) {
        StoreLocal(target.localSlot, value);
        return Flow::Normal;
    }
    // Reached for members, for names without a local slot, and for indexed names that did not
    // resolve; args still carries the object and indexes.
    if (!AssignNonLocal(target.name, value, args))
        throw EScriptInterpError(se::Undeclared, target.afterPosition, target.name);
    return Flow::Normal;
}

// ---------------------------------------------------------------------------------------
// Exceptions

TScriptInterpFunction::Flow TScriptInterpFunction::ExecTry(const TryStmt* s) {
    if (s->handlersFail && !s->isFinally && !s->exceptBlock && s->handlers.empty() && !s->hasOtherwise) {
        // The part after the body cannot be found: leaving the body in any way fails there.
        try {
            ExecuteItems(s->body->items);
        } catch (const std::exception&) {
        }
        Execute(s->handlersFail);
        return Flow::Normal;
    }
    if (s->isFinally) {
        Flow f;
        try {
            f = ExecuteItems(s->body->items);
        } catch (const std::exception&) {
            const int at = position_;
            // The Flow of the finally part is ignored here, so a break in it does not cancel the
            // error. An exception raised in it replaces the first one.
            Execute(s->finallyBlock);
            position_ = at;  // the error lies where it was raised, not in the finally part
            throw;
        }
        const Flow g = Execute(s->finallyBlock);
        // The finally part has the last word: a break in the body followed by exit in the finally
        // part gives exit, while a finally part that ends normally keeps the break.
        return g != Flow::Normal ? g : f;
    }
    try {
        return ExecuteItems(s->body->items);
    } catch (const std::exception& e) {
        // A stopped run ends whatever the script would handle: only finally parts run.
        if (IsRunStop(e)) throw;
        // The exception_ptr keeps the exception alive beyond this catch, for a bare raise and for
        // the object a handler variable receives.
        return ExecExcept(s, e, std::current_exception());
    }
}

TScriptInterpFunction::Flow TScriptInterpFunction::RunHandler(const Stmt* body, std::exception_ptr ep) {
    try {
        return Execute(body);
    } catch (const EScriptInterpError& r) {
        if (r.Code == se::ReRaise) std::rethrow_exception(ep);  // a bare raise: the handled exception
        throw;
    }
}

// Picks the first handler that matches, in the order written. Class names are resolved on the way,
// so an undeclared name raises even if a later handler would match.
TScriptInterpFunction::Flow TScriptInterpFunction::ExecExcept(const TryStmt* s, const std::exception& e,
                                                              std::exception_ptr ep) {
    if (s->exceptBlock) return RunHandler(s->exceptBlock, ep);
    for (const ExceptHandler& h : s->handlers) {
        ScriptValue cls;
        {
            ArgsScope plain(this);
            if (!ResolveName(h.className, plain.args, cls))
                throw EScriptInterpError(se::Undeclared, h.afterClass, h.className);
        }
        if (cls.tag() != ScriptValue::Tag::Class) throw EScriptInterpError(se::ClassRequired, h.afterClass);
        if (!h.body && &h == &s->handlers.back() && s->handlersFail) break;  // 'do' missing
        if (!ExceptionMatches(e, cls)) continue;
        SlotReset reset;
        if (!h.variable.isEmpty() && h.variableSlot >= 0) {
            if (h.redeclared) throw EScriptInterpError(se::Redeclared, h.afterClass, h.variable);
            Slot(h.variableSlot) = ExceptionValue(e, ep);
            // Armed only once the slot holds the exception. The index is absolute: a frame at base
            // 10 and variable slot 3 give 13.
            reset.values = &values_;
            reset.index = size_t(frame_->base + h.variableSlot);
        }
        const Flow f = RunHandler(h.body, ep);
        return f;
    }
    if (s->handlersFail) Execute(s->handlersFail);
    if (s->hasOtherwise) return RunHandler(s->otherwise, ep);
    // Nothing handled it, so the original exception goes on to the next enclosing try.
    std::rethrow_exception(ep);
}

bool TScriptInterpFunction::ExceptionMatches(const std::exception& e, const ScriptValue& cls) {
    const QMetaObject* meta = cls.asClass();
    if (!meta) return false;
    QString name = QString::fromLatin1(meta->className());
    const int colons = name.lastIndexOf(QLatin1String("::"));
    // Exceptions are compared by bare name: in "ns::EBase" the colons start at 2, so the text from
    // 4 on, "EBase", is used.
    if (colons >= 0) name = name.mid(colons + 2);
    return ScriptExceptionInheritsFrom(e, name);
}

ScriptValue TScriptInterpFunction::ExceptionValue(const std::exception&, std::exception_ptr ep) {
    auto* object = new TScriptExceptionObject(ep);
    // The list owns the object; the script value handed out does not delete it.
    exceptionObjects_.append(object);
    return ScriptValue::fromObject(object);
}

void TScriptInterpFunction::ExecRaise(const RaiseStmt* s) {
    const ScriptValue v = EvalDesignator(s->value);
    // The cast gives null for any other object, so raising something that is no exception object
    // ends in ClassRequired.
    if (auto* x = qobject_cast<TScriptExceptionObject*>(v.asObject())) x->raise();
    throw EScriptInterpError(se::ClassRequired, s->position);
}
