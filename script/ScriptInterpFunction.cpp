#include "script/ScriptInterpFunction.h"

#include "script/ScriptArray.h"
#include "script/ScriptExceptionObject.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptText.h"

using namespace syntax;

namespace {

// Clears a slot of the value stack when a scope ends, also on an exception.
struct SlotReset {
    std::vector<ScriptValue>* values = nullptr;
    size_t index = 0;
    ~SlotReset() {
        if (values) (*values)[index] = ScriptValue();
    }
};

}  // namespace

TScriptInterpFunction::TScriptInterpFunction(QObject* parent) : TScriptInterpExpression(parent) {}

TScriptInterpFunction::~TScriptInterpFunction() {
    for (const auto& e : exceptionObjects_) delete e.data();
}

void TScriptInterpFunction::ResetState() {
    TScriptInterpExpression::ResetState();
    states_ = 0;
    CurUnitName.clear();
    CurInstance = nullptr;
    for (const auto& e : exceptionObjects_) delete e.data();
    exceptionObjects_.clear();
}

void TScriptInterpFunction::Run() {
    ResetState();
    Result = ExecuteBody(parsed_->mainBody(), nullptr, Args(), QString());
}

void TScriptInterpFunction::EnterState() {
    if (++states_ > kMaxStates) {
        --states_;
        throw EScriptInterpError(se::Internal, -1, QStringLiteral("state stack overflow"));
    }
}

bool TScriptInterpFunction::BindEventProperty(QObject*, const QString&, const QString&) { return false; }
bool TScriptInterpFunction::IsScriptFunction(const QString&) { return false; }

// ---------------------------------------------------------------------------------------
// Names: the locals of the running frame come first.

bool TScriptInterpFunction::ResolveName(const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
    if (frame_ && args.ObjTyp == 0) {
        const auto& locals = frame_->body->locals;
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
// Bodies and declarations

ScriptValue TScriptInterpFunction::ExecuteBody(const Body& body, const FunctionHeader* header,
                                               TScriptInterpArgs& caller, const QString& unitName) {
    Frame frame;
    PushFrame(frame, &body, unitName);
    const int savedPosition = position_;
    ScriptValue result;
    try {
        if (body.entryFail) body.entryFail->raise();
        caller.HasVars = false;
        int passed = 0;
        if (header) {
            passed = std::min(caller.Count, header->parameterCount);
            for (int i = 0; i < header->parameterCount; ++i) caller.Types[i] = header->parameterTypes[i];
            for (int i = 0; i < passed; ++i) {
                Slot(i) = caller.Values[i];
                if (header->parameterTypes[i] & sk::ByRef) caller.HasVars = true;
            }
        }
        if (body.resultSlot >= 0)
            Slot(body.resultSlot) = header ? ConvertToKind(ScriptValue(), header->resultType) : ScriptValue();
        Flow flow = Flow::Normal;
        {
            ArgsScope own(this);
            RunDeclarations(body.decls, unitName);
            flow = Execute(body.block);
            if (flow == Flow::Normal && body.trailingFail) Execute(body.trailingFail);
        }
        if (header) {
            for (int i = 0; i < passed; ++i) {
                if (header->parameterTypes[i] & sk::ByRef) caller.Values[i] = Slot(i);
            }
        }
        if (body.resultSlot >= 0) result = Slot(body.resultSlot);
    } catch (std::exception& e) {
        Annotate(e, unitName, position_);
        position_ = savedPosition;
        PopFrame(frame);
        throw;
    }
    position_ = savedPosition;
    PopFrame(frame);
    return result;
}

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

void TScriptInterpFunction::RunDeclarations(const std::vector<Decl>& decls, const QString& unitName) {
    for (const Decl& d : decls) {
        position_ = d.position;
        switch (d.kind) {
        case DeclKind::Var:
        case DeclKind::Const: {
            ScriptValue v = d.kind == DeclKind::Var ? InitialValue(d) : Evaluate(d.value);
            if (d.redeclared) throw EScriptInterpError(se::Redeclared, d.position, d.name);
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
        const Flow f = Execute(s);
        if (f != Flow::Normal) return f;
    }
    return Flow::Normal;
}

TScriptInterpFunction::Flow TScriptInterpFunction::Execute(const Stmt* s) {
    if (!s) return Flow::Normal;
    Tick();
    position_ = s->position;
    switch (s->kind) {
    case StmtKind::Block: case StmtKind::Seq:
        return ExecuteItems(static_cast<const BlockStmt*>(s)->items);
    case StmtKind::Hook:
        return Flow::Normal;
    case StmtKind::Call:
        EvalDesignator(static_cast<const CallStmt*>(s)->designator);
        return Flow::Normal;
    case StmtKind::AssignLocal: {
        auto* a = static_cast<const AssignLocalStmt*>(s);
        ScriptValue v;
        {
            ArgsScope rhs(this);
            rhs.args.Assignment = true;
            v = Evaluate(a->value);
        }
        StoreLocal(a->slot, v);
        return Flow::Normal;
    }
    case StmtKind::Assign: return ExecAssign(static_cast<const AssignStmt*>(s));
    case StmtKind::If: return ExecIf(static_cast<const IfStmt*>(s));
    case StmtKind::While: return ExecWhile(static_cast<const WhileStmt*>(s));
    case StmtKind::Repeat: return ExecRepeat(static_cast<const RepeatStmt*>(s));
    case StmtKind::For: return ExecFor(static_cast<const ForStmt*>(s));
    case StmtKind::Case: return ExecCase(static_cast<const CaseStmt*>(s));
    case StmtKind::Try: return ExecTry(static_cast<const TryStmt*>(s));
    case StmtKind::RaiseBare: throw EScriptInterpError(se::ReRaise, s->position);
    case StmtKind::RaiseValue: ExecRaise(static_cast<const RaiseStmt*>(s));
    case StmtKind::Break: return Flow::Break;
    case StmtKind::Continue: return Flow::Continue;
    case StmtKind::Exit: return Flow::Exit;
    case StmtKind::Fail: static_cast<const FailStmt*>(s)->fail.raise();
    case StmtKind::Eval:
        Evaluate(static_cast<const EvalStmt*>(s)->expr);
        return Flow::Normal;
    case StmtKind::EvalTyped: {
        auto* e = static_cast<const EvalStmt*>(s);
        EvaluateTyped(e->expr, e->kindWanted, e->position);
        return Flow::Normal;
    }
    }
    return Flow::Normal;
}

TScriptInterpFunction::Flow TScriptInterpFunction::ExecAssign(const AssignStmt* a) {
    const auto& segs = a->target->segments;
    const size_t n = segs.size();
    ArgsScope scope(this);
    TScriptInterpArgs& args = scope.args;
    ScriptValue obj;
    for (size_t k = 0; k + 1 < n; ++k) {
        if (k > 0 && !IsMemberHolder(obj)) throw EScriptInterpError(se::RecordRequired, segs[k].nameStart);
        obj = EvalSegment(segs[k], k == 0 ? ScriptValue() : obj, args);
    }
    if (n > 1 && !IsMemberHolder(obj)) throw EScriptInterpError(se::RecordRequired, segs.back().nameStart);
    const Segment& target = segs.back();
    {
        ArgsScope inner(this);
        EvalArguments(target, args);
    }
    args.Obj = obj;
    args.ObjTyp = obj.isEmpty() ? 0 : obj.kind();

    if (!a->valueBareName.isEmpty() && obj.tag() == ScriptValue::Tag::Object &&
        IsScriptFunction(a->valueBareName) &&
        BindEventProperty(obj.asObject(), target.name, a->valueBareName))
        return Flow::Normal;

    ScriptValue value;
    {
        ArgsScope rhs(this);
        rhs.args.Assignment = true;
        value = Evaluate(a->value);
    }
    position_ = a->position;
    if (args.Indexed) {
        ScriptValue whole;
        ArgsScope plain(this);
        const bool local = n == 1 && target.localSlot >= 0;
        const bool found = local ? (whole = Slot(target.localSlot), true)
                                 : ResolveName(target.name, plain.args, whole);
        if (found) {
            if (!WriteElement(whole, value, args)) throw EScriptInterpError(se::ArrayRequired, a->targetStart);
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
    if (!AssignNonLocal(target.name, value, args))
        throw EScriptInterpError(se::Undeclared, target.afterPosition, target.name);
    return Flow::Normal;
}

TScriptInterpFunction::Flow TScriptInterpFunction::ExecIf(const IfStmt* s) {
    const ScriptValue c = EvaluateTyped(s->condition, sk::Boolean, s->conditionStart);
    return Execute(c.asBool() ? s->whenTrue : s->whenFalse);
}

TScriptInterpFunction::Flow TScriptInterpFunction::ExecWhile(const WhileStmt* s) {
    EnterState();
    Flow result = Flow::Normal;
    try {
        for (;;) {
            const ScriptValue c = Evaluate(s->condition);
            if (!c.isBool()) throw EScriptInterpError(se::MustBeBoolean, s->conditionStart);
            if (!c.asBool()) break;
            const Flow f = Execute(s->body);
            if (f == Flow::Break) break;
            if (f == Flow::Exit) {
                result = Flow::Exit;
                break;
            }
        }
    } catch (...) {
        LeaveState();
        throw;
    }
    LeaveState();
    if (s->afterLoop) Execute(s->afterLoop);
    return result;
}

TScriptInterpFunction::Flow TScriptInterpFunction::ExecRepeat(const RepeatStmt* s) {
    for (;;) {
        const Flow f = ExecuteItems(s->body->items);
        if (f == Flow::Break || f == Flow::Exit) {
            if (s->untilFail) Execute(s->untilFail);
            return f == Flow::Exit ? Flow::Exit : Flow::Normal;
        }
        if (!s->condition) {
            Execute(s->untilFail);
            return Flow::Normal;
        }
        // The test reaches the hook too: 'repeat until false' runs no statement at all.
        Tick();
        const ScriptValue c = Evaluate(s->condition);
        if (!c.isBool()) throw EScriptInterpError(se::MustBeBoolean, s->conditionEnd);
        if (c.asBool()) return Flow::Normal;
    }
}

TScriptInterpFunction::Flow TScriptInterpFunction::ExecFor(const ForStmt* s) {
    const int64_t first = EvaluateTyped(s->first, sk::Integer, s->firstStart).rawInt();
    const int64_t last = EvaluateTyped(s->last, sk::Integer, s->lastStart).rawInt();
    Flow result = Flow::Normal;
    for (int64_t counter = first; counter <= last; ++counter) {
        const ScriptValue v = ScriptValue::fromInt(int32_t(counter));
        if (s->slot >= 0) {
            StoreLocal(s->slot, v);
        } else {
            ArgsScope plain(this);
            if (!AssignNonLocal(s->variable, v, plain.args))
                throw EScriptInterpError(se::Undeclared, s->variableStart, s->variable);
        }
        const Flow f = Execute(s->body);
        if (f == Flow::Break) break;
        if (f == Flow::Exit) {
            result = Flow::Exit;
            break;
        }
    }
    if (s->afterLoop) Execute(s->afterLoop);
    return result;
}

TScriptInterpFunction::Flow TScriptInterpFunction::ExecCase(const CaseStmt* s) {
    const int64_t selector = EvaluateTyped(s->selector, sk::Integer, s->selectorStart).rawInt();
    for (const CaseBranch& br : s->branches) {
        const int64_t label = EvaluateTyped(br.label, sk::Integer, br.labelStart).rawInt();
        if (!br.readColon) break;  // the failure after the label follows
        if (label == selector) return Execute(br.body);
        if (br.skipFail) return Execute(br.skipFail);
    }
    return Execute(s->otherwise);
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
            Execute(s->finallyBlock);
            throw;
        }
        const Flow g = Execute(s->finallyBlock);
        return g != Flow::Normal ? g : f;
    }
    try {
        return ExecuteItems(s->body->items);
    } catch (const std::exception& e) {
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
            reset.values = &values_;
            reset.index = size_t(frame_->base + h.variableSlot);
        }
        const Flow f = RunHandler(h.body, ep);
        return f;
    }
    if (s->handlersFail) Execute(s->handlersFail);
    if (s->hasOtherwise) return RunHandler(s->otherwise, ep);
    std::rethrow_exception(ep);
}

bool TScriptInterpFunction::ExceptionMatches(const std::exception& e, const ScriptValue& cls) {
    const QMetaObject* meta = cls.asClass();
    if (!meta) return false;
    QString name = QString::fromLatin1(meta->className());
    const int colons = name.lastIndexOf(QLatin1String("::"));
    if (colons >= 0) name = name.mid(colons + 2);
    return ScriptExceptionInheritsFrom(e, name);
}

ScriptValue TScriptInterpFunction::ExceptionValue(const std::exception&, std::exception_ptr ep) {
    auto* object = new TScriptExceptionObject(ep);
    exceptionObjects_.append(object);
    return ScriptValue::fromObject(object);
}

void TScriptInterpFunction::ExecRaise(const RaiseStmt* s) {
    const ScriptValue v = EvalDesignator(s->value);
    if (auto* x = qobject_cast<TScriptExceptionObject*>(v.asObject())) x->raise();
    throw EScriptInterpError(se::ClassRequired, s->position);
}
