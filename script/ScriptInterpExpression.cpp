#include "script/ScriptInterpExpression.h"

#include "script/ScriptArray.h"
#include "script/ScriptOps.h"
#include "script/ScriptRecord.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptText.h"

using namespace syntax;

namespace {

ScriptOp OpOf(int tokenKind) {
    switch (tokenKind) {
    case tk::Multiply: return ScriptOp::Mul;
    case tk::Divide: return ScriptOp::Div;
    case tk::Mod: return ScriptOp::Mod;
    case tk::And: return ScriptOp::And;
    case tk::Plus: return ScriptOp::Add;
    case tk::Minus: return ScriptOp::Sub;
    case tk::Or: return ScriptOp::Or;
    case tk::Equal: return ScriptOp::Equal;
    case tk::NotEqual: return ScriptOp::NotEqual;
    case tk::Less: return ScriptOp::Less;
    case tk::Greater: return ScriptOp::Greater;
    case tk::LessEqual: return ScriptOp::LessEqual;
    default: return ScriptOp::GreaterEqual;
    }
}

// Doubles and integers mixed: the common case of arithmetic, computed inline.
inline bool FastBinary(ScriptOp op, const ScriptValue& a, const ScriptValue& b, ScriptValue& out) {
    const bool ai = a.isInteger(), bi = b.isInteger();
    const bool ad = a.tag() == ScriptValue::Tag::Double, bd = b.tag() == ScriptValue::Tag::Double;
    if (!((ai || ad) && (bi || bd)) || (ai && bi)) return false;
    const double x = ai ? double(a.rawInt()) : a.rawDouble();
    const double y = bi ? double(b.rawInt()) : b.rawDouble();
    switch (op) {
    case ScriptOp::Add: out = ScriptValue::fromDouble(x + y); return true;
    case ScriptOp::Sub: out = ScriptValue::fromDouble(x - y); return true;
    case ScriptOp::Mul: out = ScriptValue::fromDouble(x * y); return true;
    case ScriptOp::Div: out = ScriptValue::fromDouble(x / y); return true;
    case ScriptOp::Equal: out = ScriptValue::fromBool(x == y); return true;
    case ScriptOp::NotEqual: out = ScriptValue::fromBool(x != y); return true;
    case ScriptOp::Less: out = ScriptValue::fromBool(x < y); return true;
    case ScriptOp::Greater: out = ScriptValue::fromBool(x > y); return true;
    case ScriptOp::LessEqual: out = ScriptValue::fromBool(x <= y); return true;
    case ScriptOp::GreaterEqual: out = ScriptValue::fromBool(x >= y); return true;
    default: return false;
    }
}

}  // namespace

bool IsMemberHolder(const ScriptValue& v) {
    switch (v.tag()) {
    case ScriptValue::Tag::Dispatch: case ScriptValue::Tag::Object: case ScriptValue::Tag::Class:
    case ScriptValue::Tag::Record:
        return true;
    default:
        return false;
    }
}

unsigned NextScriptGeneration() {
    static unsigned counter = 0;
    return ++counter;
}

TScriptInterpExpression::TScriptInterpExpression(QObject* parent)
    : QObject(parent), own_(std::make_unique<TScriptInterpAdapter>()) {
    generation_ = NextScriptGeneration();
    args_ = &ownArgs_;
    values_.resize(256);
}

TScriptInterpExpression::~TScriptInterpExpression() = default;

void TScriptInterpExpression::SetSource(const QString& text) {
    source_ = text;
    parsed_ = ParsedSourceFor(text);
}

void TScriptInterpExpression::ResetState() {
    Result = ScriptValue();
    pending_ = 0;
    args_ = &ownArgs_;
    ownArgs_.Clear();
    argsUsed_ = 0;
    frame_ = nullptr;
    for (int i = 0; i < valuesUsed_; ++i) values_[size_t(i)] = ScriptValue();
    valuesUsed_ = 0;
    position_ = 0;
    LastError.clear();
    LastError.Code = 0;
    own_->ClearNonSource();
    OwnRegistryChanged();
    if (!parsed_ || parsed_->text() != source_) parsed_ = ParsedSourceFor(source_);
}

void TScriptInterpExpression::Run() {
    ResetState();
    Result = Evaluate(parsed_->wholeExpression());
}

// ---------------------------------------------------------------------------------------
// Frames and argument blocks

void TScriptInterpExpression::PushFrame(Frame& frame, const Body* body, const QString& unitName) {
    frame.body = body;
    frame.base = valuesUsed_;
    frame.unitName = unitName;
    frame.previous = frame_;
    const int need = valuesUsed_ + int(body->locals.size());
    if (need > int(values_.size())) values_.resize(size_t(need) * 2);
    valuesUsed_ = need;
    frame_ = &frame;
}

void TScriptInterpExpression::PopFrame(Frame& frame) {
    for (int i = frame.base; i < valuesUsed_; ++i) values_[size_t(i)] = ScriptValue();
    valuesUsed_ = frame.base;
    frame_ = frame.previous;
}

void TScriptInterpExpression::StoreLocal(int slot, const ScriptValue& value) {
    const uint16_t vtyp = frame_->body->locals[size_t(slot)].vtyp;
    if (vtyp == 0 || vtyp == sk::Variant || value.kind() == vtyp) Slot(slot) = value;
    else Slot(slot) = ConvertForVariable(value, vtyp);
}

TScriptInterpArgs& TScriptInterpExpression::AcquireArgs() {
    if (argsUsed_ == int(argsPool_.size())) argsPool_.push_back(std::make_unique<TScriptInterpArgs>());
    TScriptInterpArgs& a = *argsPool_[size_t(argsUsed_++)];
    a.Clear();
    a.HasResult = false;
    a.Assignment = false;
    return a;
}

// ---------------------------------------------------------------------------------------
// Errors

void TScriptInterpExpression::Annotate(std::exception& e, const QString& unitName, int position) {
    const QString& text = parsed_ ? parsed_->text() : source_;
    AnnotateScriptError(e, LastError, unitName, text, position);
}

// ---------------------------------------------------------------------------------------
// Expressions

ScriptValue TScriptInterpExpression::Evaluate(const Expr* e) {
    const int pendingBefore = pending_;
    try {
        return Eval(e);
    } catch (const EVariantError&) {
        pending_ = pendingBefore;
        throw EScriptInterpError(se::TypeMismatch, e->position);
    } catch (...) {
        pending_ = pendingBefore;
        throw;
    }
}

ScriptValue TScriptInterpExpression::EvaluateTyped(const Expr* e, uint16_t kind, int start) {
    const bool saved = true;
    (void)saved;
    ScriptValue v = Evaluate(e);
    if (v.kind() != kind || (kind == sk::Integer && !v.isInteger())) {
        const int code = kind == sk::Integer ? se::MustBeInteger
                         : kind == sk::Boolean ? se::MustBeBoolean : se::Unknown;
        throw EScriptInterpError(code, start);
    }
    return v;
}

ScriptValue TScriptInterpExpression::Eval(const Expr* e) {
    switch (e->kind) {
    case ExprKind::Const:
        return static_cast<const ConstExpr*>(e)->value;
    case ExprKind::Local:
        return Slot(static_cast<const LocalExpr*>(e)->slot);
    case ExprKind::Binary: {
        auto* b = static_cast<const BinaryExpr*>(e);
        ScriptValue left = Eval(b->left);
        if (++pending_ > kMaxPendingOperands) {
            --pending_;
            throw EScriptInterpError(se::Internal, b->position, QStringLiteral("Expression stack overflow"));
        }
        ScriptValue right = Eval(b->right);
        --pending_;
        const ScriptOp op = OpOf(b->op);
        ScriptValue out;
        if (FastBinary(op, left, right, out)) return out;
        try {
            return ScriptBinary(op, left, right);
        } catch (const EVariantError&) {
            throw EScriptInterpError(se::TypeMismatch, b->position);
        }
    }
    case ExprKind::Unary: {
        auto* u = static_cast<const UnaryExpr*>(e);
        ScriptValue v = Eval(u->operand);
        try {
            if (u->op == tk::Minus) return ScriptNegate(v);
            if (u->op == tk::Not) return ScriptNot(v);
            return v;
        } catch (const EVariantError&) {
            throw EScriptInterpError(se::TypeMismatch, u->position);
        }
    }
    case ExprKind::Designator:
        return EvalDesignator(static_cast<const DesignatorExpr*>(e));
    case ExprKind::SetCtor:
        return EvalSet(static_cast<const SetExpr*>(e));
    case ExprKind::Checked: {
        auto* c = static_cast<const CheckedExpr*>(e);
        ScriptValue v = Eval(c->inner);
        if (v.isEmpty())
            throw EScriptInterpError(se::Expected, c->position, ScriptErrorText(se::WordExpression),
                                     c->foundText);
        return v;
    }
    case ExprKind::Fail: {
        auto* f = static_cast<const FailExpr*>(e);
        if (f->before) Eval(f->before);
        f->fail.raise();
    }
    }
    return {};
}

ScriptValue TScriptInterpExpression::EvalSet(const SetExpr* s) {
    uint32_t mask = 0;
    for (const SetElement& el : s->elements) {
        if (el.literal) {
            mask |= el.bits;
            continue;
        }
        ScriptValue v = Eval(el.designator);
        if (!v.isOrdinal()) throw EScriptInterpError(se::MustBeInteger, el.position);
        mask |= 1u << (uint32_t(v.rawInt()) & 31u);
    }
    return ScriptValue::fromSet(mask);
}

void TScriptInterpExpression::EvalArguments(const Segment& seg, TScriptInterpArgs& args) {
    int i = 0;
    for (const Argument& a : seg.args) {
        if (a.isOpenArray) {
            QList<ScriptValue> items;
            items.reserve(qsizetype(a.openArray.size()));
            for (const Expr* item : a.openArray) items.append(Evaluate(item));
            args.Values[i] = ScriptValue::fromVarArray(std::move(items));
        } else {
            args.Values[i] = Evaluate(a.expr);
        }
        args.Names[i] = a.bareName;
        ++i;
    }
    args.Count = i;
    args.Indexed = seg.indexed;
}

void TScriptInterpExpression::WriteBackVarArguments(const Segment& seg, TScriptInterpArgs& args) {
    args.Obj = ScriptValue();
    args.ObjTyp = 0;
    const int count = args.Count;
    args.Count = 0;
    for (int i = 0; i < count && i < int(seg.args.size()); ++i) {
        const Argument& a = seg.args[size_t(i)];
        if (!(args.Types[i] & sk::ByRef) || a.bareName.isEmpty()) continue;
        if (a.bareSlot >= 0) {
            StoreLocal(a.bareSlot, args.Values[i]);
        } else if (!AssignNonLocal(a.bareName, args.Values[i], args)) {
            throw EScriptInterpError(se::Undeclared, seg.afterPosition, a.bareName);
        }
    }
    args.HasVars = false;
}

ScriptValue TScriptInterpExpression::EvalSegment(const Segment& seg, const ScriptValue& obj,
                                                 TScriptInterpArgs& args) {
    {
        // Arguments may hold calls of their own: they read into blocks of their own.
        ArgsScope inner(this);
        EvalArguments(seg, args);
    }
    args.Obj = obj;
    args.ObjTyp = obj.isEmpty() ? 0 : obj.kind();
    if (seg.stopsAtColon) return {};  // an assignment's target: no value here
    args.HasResult = seg.hasResultToken || args.Assignment;
    args.ReturnIndexed = false;
    ScriptValue value;
    if (seg.localSlot >= 0 && obj.isEmpty()) {
        value = Slot(seg.localSlot);
    } else if (!(obj.isEmpty() && CachedCall(seg, args, value))) {
        if (!ResolveNonLocal(seg.name, args, value))
            throw EScriptInterpError(se::Undeclared, seg.afterPosition, seg.name);
        if (obj.isEmpty()) CacheName(seg, args);
    }
    if (value.tag() == ScriptValue::Tag::Record) LinkRecord(value, seg.afterPosition);
    if (args.HasVars) WriteBackVarArguments(seg, args);
    if (args.Indexed && !args.ReturnIndexed) {
        ScriptValue element;
        if (!ReadElement(value, args, element))
            throw EScriptInterpError(se::ArrayRequired, seg.afterPosition);
        value = std::move(element);
    }
    args.Obj = ScriptValue();
    args.ObjTyp = 0;
    args.Count = 0;
    return value;
}

ScriptValue TScriptInterpExpression::EvalDesignator(const DesignatorExpr* d) {
    ArgsScope scope(this);
    ScriptValue value;
    bool first = true;
    for (const Segment& seg : d->segments) {
        if (!first) {
            if (seg.name.isEmpty()) {  // a failure read in place of a member name
                Evaluate(seg.args.front().expr);
            }
            if (!IsMemberHolder(value)) throw EScriptInterpError(se::RecordRequired, seg.nameStart);
        }
        ScriptValue holder = first ? ScriptValue() : value;
        value = EvalSegment(seg, holder, scope.args);
        first = false;
    }
    return value;
}

void TScriptInterpExpression::LinkRecord(ScriptValue& value, int position) {
    TScriptInterpRecHolder* holder = value.asRecord();
    if (holder && holder->Type) return;
    if (own_->SetRecord(value) || GlobalRegistry().SetRecord(value)) return;
    throw EScriptInterpError(se::RecordNotDefined, position, QStringLiteral("Unknown RecordType"));
}

// ---------------------------------------------------------------------------------------
// Names

bool TScriptInterpExpression::ResolveName(const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
    return ResolveNonLocal(name, args, value);
}

bool TScriptInterpExpression::AssignName(const QString& name, const ScriptValue& value, TScriptInterpArgs& args) {
    return AssignNonLocal(name, value, args);
}

bool TScriptInterpExpression::ResolveNonLocal(const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
    if (RegistryGet(name, args, value)) return true;
    if (OnGetValue) {
        bool done = false;
        OnGetValue(this, name, value, args, done);
        if (done) return true;
    }
    return false;
}

bool TScriptInterpExpression::AssignNonLocal(const QString& name, const ScriptValue& value, TScriptInterpArgs& args) {
    if (RegistrySet(name, value, args)) return true;
    if (OnSetValue) {
        bool done = false;
        ScriptValue v = value;
        OnSetValue(this, name, v, args, done);
        if (done) return true;
    }
    return false;
}

TScriptInterpAdapter& TScriptInterpExpression::GlobalRegistry() { return TScriptInterpAdapter::global(); }

void TScriptInterpExpression::OwnRegistryChanged() { generation_ = NextScriptGeneration(); }

bool TScriptInterpExpression::RegistryGet(const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
    try {
        return own_->GetValue(this, name, args, value) || GlobalRegistry().GetValue(this, name, args, value);
    } catch (std::exception& e) {
        Annotate(e, CurUnitName, position_);
        throw;
    }
}

bool TScriptInterpExpression::RegistrySet(const QString& name, const ScriptValue& value, TScriptInterpArgs& args) {
    try {
        return own_->SetValue(this, name, args, value) || GlobalRegistry().SetValue(this, name, args, value);
    } catch (EScriptInterpError& e) {
        if (e.Position < 0) e.Position = position_;
        throw;
    }
}

// The registries answer a plain name the same way for as long as the program's own
// registry does not change (the global one is filled at start and then only read): a call
// of a registered function is looked up once per place in the text.
enum CacheKind : uint8_t { kNoCache = 0, kGlobalFunction = 1 };

bool TScriptInterpExpression::CachedCall(const Segment& seg, TScriptInterpArgs& args, ScriptValue& value) {
    if (seg.cacheStamp != generation_ || seg.cacheKind != kGlobalFunction) return false;
    const auto* entry = static_cast<const TScriptInterpMethod*>(seg.cache);
    try {
        GlobalRegistry().CallEntry(this, *entry, seg.name, value, args);
    } catch (std::exception& e) {
        Annotate(e, CurUnitName, position_);
        throw;
    }
    return true;
}

void TScriptInterpExpression::CacheName(const Segment& seg, TScriptInterpArgs& args) {
    if (args.ObjTyp != 0 || args.Indexed) return;
    TScriptInterpAdapter& own = *own_;
    TScriptInterpAdapter& global = GlobalRegistry();
    const QString& n = seg.name;
    if (own.FindClass(n) || own.FindConst(n) || own.FindFun(n) || own.FindExtFun(n) ||
        own.Variables().find(nullptr, n) || own.FindSrcUnit(n) || global.FindClass(n) ||
        global.FindConst(n) || global.FindExtFun(n) || global.Variables().find(nullptr, n) ||
        TypeNameToKind(n) != 0 || SameName(n, u"nil") || SameName(n, u"Null"))
        return;
    const TScriptInterpMethod* f = global.FindFun(n);
    if (!f || !f->Func) return;
    seg.cache = f;
    seg.cacheKind = kGlobalFunction;
    seg.cacheStamp = generation_;
}

// ---------------------------------------------------------------------------------------
// Elements

bool TScriptInterpExpression::ReadElement(const ScriptValue& container, TScriptInterpArgs& args, ScriptValue& value) {
    if (args.Count == 0) return false;
    switch (container.tag()) {
    case ScriptValue::Tag::Object: case ScriptValue::Tag::Class:
        return own_->GetElement(this, container, value, args) ||
               GlobalRegistry().GetElement(this, container, value, args);
    case ScriptValue::Tag::Array: {
        const ScriptArray* a = container.asArray();
        if (args.Count > a->Dimension) throw EScriptInterpError(se::TooManyBounds);
        if (args.Count < a->Dimension) throw EScriptInterpError(se::NotEnoughBounds);
        value = a->get(std::span<const ScriptValue>(args.Values.data(), size_t(args.Count)));
        return true;
    }
    case ScriptValue::Tag::String: {
        if (args.Count > 1) throw EScriptInterpError(se::TooManyBounds);
        const QString& s = container.asString();
        const int64_t i = args.Values[0].toInt64();
        if (i < 1 || i > s.size()) throw ERangeError(QStringLiteral("range check error"));
        value = ScriptValue::fromString(QString(s[qsizetype(i - 1)]));
        return true;
    }
    default:
        throw EScriptInterpError(se::ArrayRequired);
    }
}

bool TScriptInterpExpression::WriteElement(ScriptValue& container, const ScriptValue& value, TScriptInterpArgs& args) {
    if (args.Count == 0) return false;
    switch (container.tag()) {
    case ScriptValue::Tag::Object: case ScriptValue::Tag::Class:
        return own_->SetElement(this, container, value, args) ||
               GlobalRegistry().SetElement(this, container, value, args);
    case ScriptValue::Tag::Array: {
        ScriptArray* a = container.asArray();
        if (args.Count > a->Dimension) throw EScriptInterpError(se::TooManyBounds);
        if (args.Count < a->Dimension) throw EScriptInterpError(se::NotEnoughBounds);
        a->set(std::span<const ScriptValue>(args.Values.data(), size_t(args.Count)), value);
        return true;
    }
    case ScriptValue::Tag::String: {
        if (args.Count > 1) throw EScriptInterpError(se::TooManyBounds);
        const int64_t i = args.Values[0].toInt64();
        const QString text = value.toString();
        QString& s = container.mutableString();
        if (i < 1 || i > s.size() || text.isEmpty()) throw ERangeError(QStringLiteral("range check error"));
        s[qsizetype(i - 1)] = text[0];
        return true;
    }
    default:
        throw EScriptInterpError(se::ArrayRequired);
    }
}
