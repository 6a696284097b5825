/*
 * Turns a parsed expression into a value and finds out who answers each name in it. Run resets the
 * state and evaluates the tree; a designator read the long way goes segment by segment:
 * EvalSegment fills an argument block, ResolveSegment asks a cache or the chain of registries and
 * host, and FinishSegment writes var arguments back and applies an index. The caches sit in the
 * tree's segments and hold while the versions of both registries stand. Locals share one value
 * stack that may move when it grows, so frames and argument blocks are given back in reverse order
 * of taking.
 */
#include "script/ScriptInterpExpression.h"

#include "script/ScriptArray.h"
#include "script/ScriptCalls.h"
#include "script/ScriptProperties.h"
#include "script/ScriptRecord.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptText.h"

using namespace syntax;

namespace {

// Values on the stack of frames before it first grows: a short script's locals. A run makes
// a fresh interpreter, so this is paid by every event a script handles.
constexpr int kInitialValues = 8;

// Argument blocks are scratch space (33 values each): blocks of interpreters that ended are
// kept for the next ones, at most this many.
constexpr size_t kSpareArgBlocks = 64;

// Never freed: an interpreter may end after the program's statics (a script window).
std::vector<std::unique_ptr<TScriptInterpArgs>>& SpareArgBlocks() {
    static auto* spare = new std::vector<std::unique_ptr<TScriptInterpArgs>>();
    return *spare;
}

std::unique_ptr<TScriptInterpArgs> TakeArgBlock() {
    auto& spare = SpareArgBlocks();
    if (spare.empty()) return std::make_unique<TScriptInterpArgs>();
    std::unique_ptr<TScriptInterpArgs> block = std::move(spare.back());
    spare.pop_back();
    return block;
}

// Takes ownership: a block beyond the limit of 64 is freed with the parameter, and a null one is
// ignored.
void GiveArgBlock(std::unique_ptr<TScriptInterpArgs> block) {
    auto& spare = SpareArgBlocks();
    if (!block || spare.size() >= kSpareArgBlocks) return;
    block->Clear();
    // Clear leaves Values alone, so they are emptied here; otherwise a parked block would hold on
    // to the values of an interpreter that has ended.
    for (ScriptValue& v : block->Values)
        if (!v.isEmpty()) v = ScriptValue();
    block->Caller = nullptr;
    block->Identifier = {};
    spare.push_back(std::move(block));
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

TScriptInterpExpression::TScriptInterpExpression(QObject* parent)
    : QObject(parent), global_(&GlobalRegistry()) {
    // The block behind Args() stays apart from argsPool_, so AcquireArgs does not hand it to a
    // call made during the run.
    ownArgs_ = TakeArgBlock();
    args_ = ownArgs_.get();
    values_.resize(kInitialValues);
    valuesCapacity_ = kInitialValues;
}

TScriptInterpExpression::~TScriptInterpExpression() {
    GiveArgBlock(std::move(ownArgs_));
    for (auto& block : argsPool_) GiveArgBlock(std::move(block));
}

void TScriptInterpExpression::SetSource(const QString& text) {
    source_ = text;
    parsed_ = ParsedSourceFor(text);
}

void TScriptInterpExpression::ResetState() {
    Result = ScriptValue();
    pending_ = 0;
    // A run that ended in an error may leave the frame pointer and the counters describing calls
    // that no longer exist, so they are set back before anything is evaluated.
    args_ = ownArgs_.get();
    ownArgs_->Clear();
    argsUsed_ = 0;
    LeaveFrame(nullptr);
    DropValues(0);
    position_ = 0;
    LastError.clear();
    LastError.Code = 0;
    own_->ClearNonSource();
    // Parses only when the tree belongs to another text, so running the same source again keeps
    // its tree and the caches stored in it.
    if (!parsed_ || parsed_->text() != source_) parsed_ = ParsedSourceFor(source_);
}

void TScriptInterpExpression::Run() {
    ResetState();
    Result = Evaluate(parsed_->wholeExpression());
}

// ---------------------------------------------------------------------------------------
// Frames and argument blocks

void TScriptInterpExpression::PushFrame(Frame& frame, const Body* body) {
    frame.body = body;
    // Reserving comes before entering: growth may move the stack, and EnterFrame then takes
    // locals_ from the final address. The frame is linked by pointer, so it must stay alive until
    // PopFrame.
    frame.base = ReserveValues(int(body->locals.size()));
    EnterFrame(frame);
}

void TScriptInterpExpression::PopFrame(Frame& frame) {
    // Clears everything from frame.base up, including values reserved later, so frames must be
    // popped in the reverse order of pushing.
    DropValues(frame.base);
    LeaveFrame(frame.previous);
}

void TScriptInterpExpression::GrowValues() {
    // valuesUsed_ already includes the new request, so twice that is enough: with 8 values in use
    // and 3 more asked for, the stack grows to 22.
    values_.resize(size_t(valuesUsed_) * 2);
    valuesCapacity_ = int(values_.size());
    // Resizing may move the values, so locals_ is taken again. A reference got from Slot before a
    // growth must not be used after it.
    if (frame_) locals_ = values_.data() + frame_->base;
}

TScriptInterpArgs& TScriptInterpExpression::AcquireArgs() {
    // argsUsed_ is the number of blocks in use: if F holds block 0 while its argument G(1) runs in
    // block 1, the next nested call gets block 1 again. The pool holds pointers, so its growth
    // leaves references to outer blocks valid.
    if (argsUsed_ == int(argsPool_.size())) argsPool_.push_back(TakeArgBlock());
    TScriptInterpArgs& a = *argsPool_[size_t(argsUsed_++)];
    a.Clear();
    // Clear does not touch these two flags, so a reused block would carry them over from its last
    // call.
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

void TScriptInterpExpression::RaiseOperandOverflow(int position) {
    throw EScriptInterpError(se::Internal, position, QStringLiteral("Expression stack overflow"));
}

// ---------------------------------------------------------------------------------------
// Expressions

void TScriptInterpExpression::Unassigned(const CheckedExpr* c) {
    // Reading a local that holds nothing is reported as an expression expected at that position.
    throw EScriptInterpError(se::Expected, c->position, ScriptErrorText(se::WordExpression), c->foundText);
}

void TScriptInterpExpression::EvaluateFailed(const Expr* e, int pendingBefore) {
    // Operators cut short by the exception may not have released their held operands, so the count
    // returns to what it was before this expression.
    pending_ = pendingBefore;
    try {
        // Rethrows the exception in flight, so this must be called from a catch handler. A variant
        // error becomes a type mismatch at this expression, and any other passes unchanged; the
        // innermost Evaluate therefore decides the position.
        throw;
    } catch (const EVariantError&) {
        throw EScriptInterpError(se::TypeMismatch, e->position);
    }
}

void TScriptInterpExpression::WrongKind(uint16_t kind, int start) {
    // Kinds other than integer and boolean have no code of their own here and give se::Unknown.
    const int code = kind == sk::Integer ? se::MustBeInteger : kind == sk::Boolean ? se::MustBeBoolean : se::Unknown;
    throw EScriptInterpError(code, start);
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
        // The low five bits of the value choose the bit: 3 sets bit 3 (mask 8), and 35 sets the
        // same one, as 35 & 31 is 3. This keeps the shift inside the 32-bit mask.
        mask |= 1u << (uint32_t(v.rawInt()) & 31u);
    }
    return ScriptValue::fromSet(mask);
}

ScriptValue TScriptInterpExpression::EvalOpenArray(const Argument& a) {
    QList<ScriptValue> items;
    items.reserve(qsizetype(a.openArray.size()));
    // Each item has its own Evaluate, so a failing value operation is positioned at the item and
    // not at the whole list.
    for (const Expr* item : a.openArray) items.append(Evaluate(item));
    return ScriptValue::fromVarArray(std::move(items));
}

void TScriptInterpExpression::EvalArguments(const Segment& seg, TScriptInterpArgs& args) {
    int i = 0;
    for (const Argument& a : seg.args) {
        args.Values[i] = a.isOpenArray ? EvalOpenArray(a) : EvaluateOperand(a.expr);
        // Written for each argument, empty names included, because Clear leaves the names of the
        // previous call in the block and WriteBackVarArguments would store to them.
        args.Names[i] = a.bareName;
        ++i;
    }
    args.Count = i;
    args.Indexed = seg.indexed;
}

void TScriptInterpExpression::WriteBackVarArguments(const Segment& seg, TScriptInterpArgs& args) {
    // The same block serves the assignments below, so object and count are cleared first: the
    // target is a plain name, not a member of the object just called.
    args.Obj = ScriptValue();
    args.ObjTyp = 0;
    const int count = args.Count;
    args.Count = 0;
    for (int i = 0; i < count && i < int(seg.args.size()); ++i) {
        const Argument& a = seg.args[size_t(i)];
        // Only a by-reference parameter given a bare variable name is written back; any other
        // expression has no variable to store to.
        if (!(args.Types[i] & sk::ByRef) || a.bareName.isEmpty()) continue;
        if (a.bareSlot >= 0) {
            // The slot belongs to the caller's frame, which must be the running one again by this
            // point.
            StoreLocal(a.bareSlot, args.Values[i]);
        } else if (!AssignNonLocal(a.bareName, args.Values[i], args)) {
            throw EScriptInterpError(se::Undeclared, seg.afterPosition, a.bareName);
        }
    }
    args.HasVars = false;
}

ScriptValue TScriptInterpExpression::EvalSegment(const Segment& seg, const ScriptValue& obj,
                                                 TScriptInterpArgs& args) {
    // Arguments are evaluated before the early return below, so an assignment's target leaves its
    // indexes and its object ready in the block.
    EvalArguments(seg, args);
    args.Obj = obj;
    args.ObjTyp = obj.isEmpty() ? 0 : obj.kind();
    if (seg.stopsAtColon) return {};  // an assignment's target: no value here
    args.HasResult = seg.hasResultToken;
    args.Assignment = seg.inAssignment;
    args.ReturnIndexed = false;
    // A local needs no lookup, but only where no object precedes it: after a dot the name is a
    // member. FinishSegment receives a copy of the slot's value.
    if (seg.localSlot >= 0 && obj.isEmpty()) return FinishSegment(seg, Slot(seg.localSlot), args);
    return ResolveSegment(seg, args);
}

ScriptValue TScriptInterpExpression::ResolveSegment(const Segment& seg, TScriptInterpArgs& args) {
    const bool plain = args.ObjTyp == 0;
    ScriptValue value;
    bool cached = false;
    if (!plain) {
        cached = CallCachedMember(seg, args, value);
    } else if (CacheValid(seg)) {
        // A name only the host knows goes to the host straight away (not in a window's
        // code, where the window's names come first); the long way when it does not answer.
        cached = seg.cacheKind == kUnregistered ? !InstanceNamesFirst() && AskHost(seg.name, args, value)
                                                : CallCached(seg, args, value);
    }
    // Reached when the cache is missing, out of date or declines to answer. CacheName runs after
    // the name was resolved, so a name that raises an error here is not cached.
    if (!cached) {
        if (!ResolveNonLocal(seg.name, args, value))
            throw EScriptInterpError(se::Undeclared, seg.afterPosition, seg.name);
        if (plain) CacheName(seg, args);
    }
    return FinishSegment(seg, std::move(value), args);
}

ScriptValue TScriptInterpExpression::FinishSegment(const Segment& seg, ScriptValue value,
                                                   TScriptInterpArgs& args) {
    if (value.tag() == ScriptValue::Tag::Record) LinkRecord(value, seg.afterPosition);
    // Must come before the reset at the end, because the write-back reads Count to know how many
    // arguments there were.
    if (args.HasVars) WriteBackVarArguments(seg, args);
    // An index the callee did not apply is applied to its result: the value abc with index 2 gives
    // b.
    if (args.Indexed && !args.ReturnIndexed) {
        ScriptValue element;
        if (!ReadElement(value, args, element))
            throw EScriptInterpError(se::ArrayRequired, seg.afterPosition);
        value = std::move(element);
    }
    // The next segment of the designator reuses this block, so it is left without object and
    // arguments.
    args.Obj = ScriptValue();
    args.ObjTyp = 0;
    args.Count = 0;
    return value;
}

ScriptValue TScriptInterpExpression::EvalDesignator(const DesignatorExpr* d) {
    // One block serves all segments of the designator and goes back to the pool even when a
    // segment throws.
    ArgsScope scope(this);
    ScriptValue value;
    bool first = true;
    for (const Segment& seg : d->segments) {
        if (!first) {
            if (seg.name.isEmpty()) {  // a failure read in place of a member name
                Evaluate(seg.args.front().expr);
            }
            if (!IsMemberHolder(value)) throw EScriptInterpError(se::RecordRequired, seg.nameStart);
            // The shortcut is for segments without arguments that are not an assignment's target;
            // it replaces the holder by the property's value and needs no argument block.
            if (!seg.hasArgs && !seg.stopsAtColon && ReadCachedProperty(seg, value)) continue;
        }
        ScriptValue holder = first ? ScriptValue() : value;
        value = EvalSegment(seg, holder, scope.args);
        first = false;
    }
    return value;
}

void TScriptInterpExpression::LinkRecord(ScriptValue& value, int position) {
    TScriptInterpRecHolder* holder = value.asRecord();
    // A record that already has its type passes through; otherwise the program's registry is asked
    // to set it, then the global one.
    if (holder && holder->Type) return;
    if (own_->SetRecord(value) || global_->SetRecord(value)) return;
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
    // The host comes last here, so it cannot replace a name that a registry answers.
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
        // Getter and setter handlers share one function type that takes the value by non-const
        // reference; the copy keeps a handler's changes away from the caller's value.
        ScriptValue v = value;
        OnSetValue(this, name, v, args, done);
        if (done) return true;
    }
    return false;
}

TScriptInterpAdapter& TScriptInterpExpression::GlobalRegistry() { return TScriptInterpAdapter::global(); }

bool TScriptInterpExpression::RegistryGet(const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
    try {
        return own_->GetValue(this, name, args, value) || global_->GetValue(this, name, args, value);
    } catch (std::exception& e) {
        Annotate(e, CurUnitName, position_);
        throw;
    }
}

bool TScriptInterpExpression::RegistrySet(const QString& name, const ScriptValue& value, TScriptInterpArgs& args) {
    try {
        return own_->SetValue(this, name, args, value) || global_->SetValue(this, name, args, value);
    } catch (EScriptInterpError& e) {
        // Fills in the statement's position only where the error has none, so a more exact
        // position set deeper down survives.
        if (e.Position < 0) e.Position = position_;
        throw;
    }
}

// The registries answer a plain name the same way for as long as neither changes (the global
// one is filled at start and then only read): a name is looked up once per place in the text.

void TScriptInterpExpression::StoreCache(const Segment& seg, CacheKind kind, const void* entry) const {
    // The segment is const, yet its cache fields change: they are notes about the registries, not
    // syntax. Both versions are stored with the entry, so a new version of either registry makes
    // CacheValid refuse it.
    seg.cache = entry;
    seg.cacheKind = kind;
    seg.cacheOwn = own_->Version();
    seg.cacheGlobal = global_->Version();
}

namespace {

// Whether a registry answers the plain name as a class, a constant, a function, a library
// function, a variable or a unit.
bool KnowsName(TScriptInterpAdapter& r, const QString& n) {
    return r.FindClass(n) || r.FindConst(n) || r.FindFun(n) || r.FindExtFun(n) ||
           std::as_const(r).Variables().find(nullptr, n) || r.FindSrcUnit(n);
}

}  // namespace

bool TScriptInterpExpression::RegistriesLeaveName(const QString& n, bool ownOnly) const {
    if (KnowsName(*own_, n) || (!ownOnly && KnowsName(*global_, n))) return false;
    // Type names, nil, Null and automation names are refused as well, since they would be answered
    // before a function entry.
    return TypeNameToKind(n) == 0 && !SameName(n, u"nil") && !SameName(n, u"Null") &&
           !IsAutomationName(n);
}

bool TScriptInterpExpression::CallCached(const Segment& seg, TScriptInterpArgs& args, ScriptValue& value) {
    switch (seg.cacheKind) {
    case kGlobalFunction:
        CallGlobalFunction(seg, args, value);
        return true;
    case kConstant:
        value = *static_cast<const ScriptValue*>(seg.cache);
        return true;
    default:
        // Sends ResolveSegment the long way; a valid kOther entry ends here, as it says only that
        // there is nothing to reuse.
        return false;
    }
}

void TScriptInterpExpression::CallGlobalFunction(const Segment& seg, TScriptInterpArgs& args, ScriptValue& value) {
    CallRegistryEntry(*global_, *static_cast<const TScriptInterpMethod*>(seg.cache), seg.name, args, value);
}

void TScriptInterpExpression::LookUpPlainName(const Segment& seg) {
    // Static because segments keep pointers to these two values after the call returns.
    static const ScriptValue nil = ScriptValue::fromPointer(0);
    static const ScriptValue null = ScriptValue::null();
    // The program's registry is asked first and a class name comes first in either registry:
    // the name is cached only where neither says anything of it.
    const QString& n = seg.name;
    TScriptInterpAdapter& global = *global_;
    if (KnowsName(*own_, n) || global.FindClass(n)) {
        // Storing kOther matters too: the name is not looked up again until a registry changes.
        StoreCache(seg, kOther, nullptr);
    } else if (SameName(n, u"nil")) {
        StoreCache(seg, kConstant, &nil);
    } else if (SameName(n, u"Null")) {
        StoreCache(seg, kConstant, &null);
    } else if (const TScriptInterpConst* c = global.FindConst(n)) {
        StoreCache(seg, kConstant, &c->Value);
    } else if (const TScriptInterpMethod* f = RegistriesLeaveName(n, true) ? global.FindFun(n) : nullptr) {
        StoreCache(seg, kGlobalFunction, f);
    } else {
        StoreCache(seg, kOther, nullptr);
    }
}

// ---------------------------------------------------------------------------------------
// Members

bool TScriptInterpExpression::CallCachedMember(const Segment& seg, TScriptInterpArgs& args, ScriptValue& value) {
    QObject* obj = nullptr;
    const QMetaObject* cls = nullptr;
    if (args.ObjTyp == sk::Object) {
        obj = args.Obj.asObject();
        if (!obj) return false;  // nil or freed: the long way says what it is
        cls = obj->metaObject();
    } else if (args.ObjTyp == sk::Class) {
        cls = args.Obj.asClass();
    }
    if (!cls) return false;
    // One segment can meet objects of different classes, in a loop for instance, so the class is
    // part of the key. A new class replaces the entry of the previous one.
    if (seg.memberClass != cls || seg.memberOwn != own_->Version() || seg.memberGlobal != global_->Version())
        LookUpMember(seg, cls, args);
    switch (seg.memberKind) {
    case kMemberProperty:
        value = ReadScriptProperty(obj, *static_cast<const ScriptProperty*>(seg.member));
        return true;
    case kMemberGetter: case kMemberIndexed: {
        auto* entry = static_cast<const TScriptInterpMethod*>(seg.member);
        // An entry of the program's own registry is never kept here (see LookUpMember).
        CallRegistryEntry(*global_, *entry, seg.name, args, value);
        // Tells FinishSegment that the index is used up; without it the result would be indexed a
        // second time.
        if (seg.memberKind == kMemberIndexed) args.ReturnIndexed = true;
        return true;
    }
    default:
        return false;
    }
}

bool TScriptInterpExpression::ReadCachedProperty(const Segment& seg, ScriptValue& holder) {
    // Only reads the cache. CallCachedMember fills it, so the first reading of a property takes
    // the long way round.
    if (seg.memberKind != kMemberProperty || holder.tag() != ScriptValue::Tag::Object) return false;
    QObject* obj = holder.asObject();
    if (!obj || seg.memberClass != obj->metaObject() || seg.memberOwn != own_->Version() ||
        seg.memberGlobal != global_->Version())
        return false;
    holder = ReadScriptProperty(obj, *static_cast<const ScriptProperty*>(seg.member));
    return true;
}

// The order of the registries' lookups for a member: with brackets the indexed members;
// otherwise a published property (of an object), then the registered members.
void TScriptInterpExpression::LookUpMember(const Segment& seg, const QMetaObject* cls, const TScriptInterpArgs& args) {
    // The key is set before any search, so a search that finds nothing is remembered as
    // kMemberOther and not repeated for the same class.
    seg.memberClass = cls;
    seg.memberOwn = own_->Version();
    seg.memberGlobal = global_->Version();
    seg.memberKind = kMemberOther;
    seg.member = nullptr;
    QObject* obj = args.object();
    if (obj && AnswersMembersOf(obj)) return;
    if (args.Indexed) {
        // A hit in the program's own registry hides the global one but stays kMemberOther, so the
        // full chain resolves it each time.
        if (own_->FindIndexedGetter(seg.name, args)) return;
        if (const TScriptInterpMethod* m = global_->FindIndexedGetter(seg.name, args)) {
            seg.memberKind = kMemberIndexed;
            seg.member = m;
        }
        return;
    }
    // A class value has no object to read a property from and goes straight to the registered
    // members, as does an object whose property is not readable.
    if (obj) {
        if (const ScriptProperty* p = FindScriptProperty(cls, seg.name); p && p->readable) {
            seg.memberKind = kMemberProperty;
            seg.member = p;
            return;
        }
    }
    if (own_->FindGetter(seg.name, args)) return;
    if (const TScriptInterpMethod* m = global_->FindGetter(seg.name, args)) {
        seg.memberKind = kMemberGetter;
        seg.member = m;
    }
}

void TScriptInterpExpression::CallRegistryEntry(TScriptInterpAdapter& registry, const TScriptInterpMethod& entry,
                                                const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
    try {
        registry.CallEntry(this, entry, name, value, args);
    } catch (std::exception& e) {
        // Positions errors as RegistryGet does, so a cached call reports them like one made
        // through the name chain.
        Annotate(e, CurUnitName, position_);
        throw;
    }
}

// ---------------------------------------------------------------------------------------
// Elements

bool TScriptInterpExpression::ReadElement(const ScriptValue& container, TScriptInterpArgs& args, ScriptValue& value) {
    // Guards the reading of Values[0] below; FinishSegment turns this false into ArrayRequired.
    if (args.Count == 0) return false;
    switch (container.tag()) {
    case ScriptValue::Tag::Object: case ScriptValue::Tag::Class:
        return own_->GetElement(this, container, value, args) ||
               global_->GetElement(this, container, value, args);
    case ScriptValue::Tag::Array: {
        const ScriptArray* a = container.asArray();
        // The number of indexes must equal the dimension: with two dimensions, one index raises
        // NotEnoughBounds and three raise TooManyBounds.
        if (args.Count > a->Dimension) throw EScriptInterpError(se::TooManyBounds);
        if (args.Count < a->Dimension) throw EScriptInterpError(se::NotEnoughBounds);
        value = a->get(std::span<const ScriptValue>(args.Values.data(), size_t(args.Count)));
        return true;
    }
    case ScriptValue::Tag::String: {
        if (args.Count > 1) throw EScriptInterpError(se::TooManyBounds);
        const QString& s = container.asString();
        const int64_t i = args.Values[0].toInt64();
        // Strings count from 1: in abc, index 1 reads s[0] and index 3 reads s[2], while 0 and 4
        // raise the range error.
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
        // The global registry is asked only when the program's own one declines, the same order as
        // for reading.
        return own_->SetElement(this, container, value, args) ||
               global_->SetElement(this, container, value, args);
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
        // Only the first character is stored: writing xyz to index 2 of abc gives axc, and an
        // empty text has already raised the range error. The container changes in place, so a
        // caller that passes a copy must store it back.
        s[qsizetype(i - 1)] = text[0];
        return true;
    }
    default:
        throw EScriptInterpError(se::ArrayRequired);
    }
}
