// The routines that run the nodes of the syntax tree. A node's first run chooses a routine
// made for its shape and keeps it in the node:
// - an operator gets one routine per operation, and reads an operand that is a local or a
//   constant in place instead of running a node for it; two integers, two floats or an
//   integer and a float are computed inline, everything else goes to the value operations;
// - a plain name with the cache of its lookup valid calls the script function (its
//   arguments computed straight into the new frame) or the registered function directly;
// - an element of a local script array is read or written without an argument block;
// - an assignment to a local stores by the local's declared kind.
// Whatever such a routine does not cover it hands to the evaluator's general path, with
// what it has computed so far, so every shape behaves as the general path does.
#include "script/ScriptArray.h"
#include "script/ScriptInterpFunction.h"
#include "script/ScriptOps.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptText.h"

#include <algorithm>

using namespace syntax;

struct ScriptNodes {
    using VM = TScriptInterpExpression;
    using Fn = TScriptInterpFunction;
    using Tag = ScriptValue::Tag;

    // Index lists of local arrays read or written in place: up to this many dimensions.
    static constexpr size_t kFastIndexes = 3;

    // ------------------------------------------------------------------------------------
    // Leaves and simple nodes

    static ScriptValue Const(const Expr* e, VM&) { return static_cast<const ConstExpr*>(e)->value; }

    static ScriptValue Local(const Expr* e, VM& vm) { return vm.Slot(static_cast<const LocalExpr*>(e)->slot); }

    static ScriptValue Checked(const Expr* e, VM& vm) {
        auto* c = static_cast<const CheckedExpr*>(e);
        ScriptValue v = c->inner->eval(c->inner, vm);
        if (v.isEmpty()) VM::Unassigned(c);
        return v;
    }

    // A local read as a whole expression: it must have been assigned.
    static ScriptValue CheckedLocal(const Expr* e, VM& vm) { return vm.CheckedLocal(static_cast<const CheckedExpr*>(e)); }

    static ScriptValue Fail(const Expr* e, VM& vm) {
        auto* f = static_cast<const FailExpr*>(e);
        if (f->before) f->before->eval(f->before, vm);
        f->fail.raise();
    }

    static ScriptValue Set(const Expr* e, VM& vm) { return vm.EvalSet(static_cast<const SetExpr*>(e)); }

    [[noreturn]] static void Mismatch(int position) { throw EScriptInterpError(se::TypeMismatch, position); }

    static ScriptValue Negate(const Expr* e, VM& vm) {
        auto* u = static_cast<const UnaryExpr*>(e);
        const ScriptValue v = u->operand->eval(u->operand, vm);
        if (v.isInteger()) return ScriptValue::fromInt64(-v.rawInt());
        if (v.tag() == Tag::Double) return ScriptValue::fromDouble(-v.rawDouble());
        try {
            return ScriptNegate(v);
        } catch (const EVariantError&) {
            Mismatch(u->position);
        }
    }

    static ScriptValue Not(const Expr* e, VM& vm) {
        auto* u = static_cast<const UnaryExpr*>(e);
        const ScriptValue v = u->operand->eval(u->operand, vm);
        if (v.isBool()) return ScriptValue::fromBool(!v.asBool());
        try {
            return ScriptNot(v);
        } catch (const EVariantError&) {
            Mismatch(u->position);
        }
    }

    static ScriptValue UnaryPlus(const Expr* e, VM& vm) {
        auto* u = static_cast<const UnaryExpr*>(e);
        return u->operand->eval(u->operand, vm);
    }

    // ------------------------------------------------------------------------------------
    // Binary operators

    enum class Shape : uint8_t { Any, Local, Const };

    static Shape ShapeOf(const Expr* e) {
        if (e->kind == ExprKind::Local) return Shape::Local;
        if (e->kind == ExprKind::Const) return Shape::Const;
        return Shape::Any;
    }

    // An operand read in place: only safe where nothing runs between the read and the use.
    template <Shape S>
    static const ScriptValue& InPlace(const Expr* e, VM& vm) {
        if constexpr (S == Shape::Local) return vm.Slot(static_cast<const LocalExpr*>(e)->slot);
        else return static_cast<const ConstExpr*>(e)->value;
    }

    static bool IsNumber(Tag t) { return t == Tag::Integer || t == Tag::Double; }

    [[gnu::noinline]] static ScriptValue Slow(ScriptOp op, const ScriptValue& a, const ScriptValue& b, int position) {
        try {
            return ScriptBinarySlow(op, a, b);
        } catch (const EVariantError&) {
            Mismatch(position);
        }
    }

    template <ScriptOp Op, class T>
    static bool Compare(T x, T y) {
        if constexpr (Op == ScriptOp::Equal) return x == y;
        else if constexpr (Op == ScriptOp::NotEqual) return x != y;
        else if constexpr (Op == ScriptOp::Less) return x < y;
        else if constexpr (Op == ScriptOp::Greater) return x > y;
        else if constexpr (Op == ScriptOp::LessEqual) return x <= y;
        else return x >= y;
    }

    static constexpr bool IsComparison(ScriptOp op) { return op >= ScriptOp::Equal; }

    // A comparison's answer.
    template <ScriptOp Op>
    [[gnu::always_inline]] static bool Holds(const ScriptValue& a, const ScriptValue& b, int position) {
        const Tag ta = a.tag(), tb = b.tag();
        if (ta == Tag::Integer && tb == Tag::Integer) return Compare<Op>(a.rawInt(), b.rawInt());
        if (IsNumber(ta) && IsNumber(tb)) {
            const double x = ta == Tag::Integer ? double(a.rawInt()) : a.rawDouble();
            const double y = tb == Tag::Integer ? double(b.rawInt()) : b.rawDouble();
            return Compare<Op>(x, y);
        }
        if (ta == Tag::String && tb == Tag::String)
            return Compare<Op>(CompareByCodes(a.asString(), b.asString()), 0);
        return Slow(Op, a, b, position).asBool();
    }

    template <ScriptOp Op>
    [[gnu::always_inline]] static ScriptValue Combine(const ScriptValue& a, const ScriptValue& b, int position) {
        if constexpr (IsComparison(Op)) {
            return ScriptValue::fromBool(Holds<Op>(a, b, position));
        } else {
            const Tag ta = a.tag(), tb = b.tag();
            if (ta == Tag::Integer && tb == Tag::Integer) {
                const int64_t x = a.rawInt(), y = b.rawInt();
                if constexpr (Op == ScriptOp::Add) return ScriptValue::fromInt64(x + y);
                else if constexpr (Op == ScriptOp::Sub) return ScriptValue::fromInt64(x - y);
                else if constexpr (Op == ScriptOp::Mul) return ScriptValue::fromInt64(x * y);
                else if constexpr (Op == ScriptOp::Div) return ScriptValue::fromDouble(double(x) / double(y));
                else if constexpr (Op == ScriptOp::Mod) {
                    if (y != 0) return ScriptValue::fromInt64(x % y);
                } else if constexpr (Op == ScriptOp::And) return ScriptValue::fromInt64(x & y);
                else return ScriptValue::fromInt64(x | y);
            } else if (IsNumber(ta) && IsNumber(tb)) {
                const double x = ta == Tag::Integer ? double(a.rawInt()) : a.rawDouble();
                const double y = tb == Tag::Integer ? double(b.rawInt()) : b.rawDouble();
                if constexpr (Op == ScriptOp::Add) return ScriptValue::fromDouble(x + y);
                else if constexpr (Op == ScriptOp::Sub) return ScriptValue::fromDouble(x - y);
                else if constexpr (Op == ScriptOp::Mul) return ScriptValue::fromDouble(x * y);
                else if constexpr (Op == ScriptOp::Div) return ScriptValue::fromDouble(x / y);
            } else if (ta == Tag::String && tb == Tag::String) {
                if constexpr (Op == ScriptOp::Add) return ScriptConcat(a.asString(), b.asString());
            } else if (ta == Tag::Boolean && tb == Tag::Boolean) {
                if constexpr (Op == ScriptOp::And) return ScriptValue::fromBool(a.asBool() && b.asBool());
                else if constexpr (Op == ScriptOp::Or) return ScriptValue::fromBool(a.asBool() || b.asBool());
            }
            return Slow(Op, a, b, position);
        }
    }

    // The operation's value, or a comparison's answer when it runs as a condition.
    template <ScriptOp Op, bool AsTest>
    using Result = std::conditional_t<AsTest, bool, ScriptValue>;

    template <ScriptOp Op, bool AsTest>
    [[gnu::always_inline]] static Result<Op, AsTest> Apply(const ScriptValue& a, const ScriptValue& b, int position) {
        if constexpr (AsTest) return Holds<Op>(a, b, position);
        else return Combine<Op>(a, b, position);
    }

    // Apply with a left operand the routine owns: text + text where no one else holds the
    // left text (a temporary) appends to it in place, so that a chain of concatenations
    // grows one text instead of making a new one per operator.
    template <ScriptOp Op, bool AsTest>
    [[gnu::always_inline]] static Result<Op, AsTest> ApplyOwned(ScriptValue& a, const ScriptValue& b, int position) {
        if constexpr (Op == ScriptOp::Add && !AsTest) {
            if (a.isString() && b.isString() && a.heapObject()->refs == 1) {
                a.mutableString().append(b.asString());
                return std::move(a);
            }
        }
        return Apply<Op, AsTest>(a, b, position);
    }

    // Left and right operand of any shape; a left local is copied, since the right operand
    // may change it (a var argument) or move the value stack (a call).
    template <ScriptOp Op, Shape L, bool AsTest>
    static Result<Op, AsTest> BinaryAny(const Expr* e, VM& vm) {
        auto* b = static_cast<const BinaryExpr*>(e);
        if constexpr (L == Shape::Const) {
            const ScriptValue& left = InPlace<L>(b->left, vm);
            vm.HoldOperand(b->position);
            const ScriptValue right = b->right->eval(b->right, vm);
            vm.ReleaseOperand();
            return Apply<Op, AsTest>(left, right, b->position);
        } else {
            ScriptValue left = L == Shape::Local ? vm.Slot(static_cast<const LocalExpr*>(b->left)->slot)
                                                 : b->left->eval(b->left, vm);
            vm.HoldOperand(b->position);
            const ScriptValue right = b->right->eval(b->right, vm);
            vm.ReleaseOperand();
            return ApplyOwned<Op, AsTest>(left, right, b->position);
        }
    }

    // A right operand that is a local or a constant: read in place once the left is known.
    template <ScriptOp Op, Shape L, Shape R, bool AsTest>
    static Result<Op, AsTest> BinaryLeaf(const Expr* e, VM& vm) {
        auto* b = static_cast<const BinaryExpr*>(e);
        if constexpr (L == Shape::Any) {
            ScriptValue left = b->left->eval(b->left, vm);
            if (vm.pending_ >= VM::kMaxPendingOperands) VM::RaiseOperandOverflow(b->position);
            return ApplyOwned<Op, AsTest>(left, InPlace<R>(b->right, vm), b->position);
        } else {
            if (vm.pending_ >= VM::kMaxPendingOperands) VM::RaiseOperandOverflow(b->position);
            return Apply<Op, AsTest>(InPlace<L>(b->left, vm), InPlace<R>(b->right, vm), b->position);
        }
    }

    template <ScriptOp Op, bool AsTest>
    static auto BinaryFor(Shape l, Shape r) -> Result<Op, AsTest> (*)(const Expr*, VM&) {
        switch (r) {
        case Shape::Any:
            if (l == Shape::Local) return &BinaryAny<Op, Shape::Local, AsTest>;
            if (l == Shape::Const) return &BinaryAny<Op, Shape::Const, AsTest>;
            return &BinaryAny<Op, Shape::Any, AsTest>;
        case Shape::Local:
            if (l == Shape::Local) return &BinaryLeaf<Op, Shape::Local, Shape::Local, AsTest>;
            if (l == Shape::Const) return &BinaryLeaf<Op, Shape::Const, Shape::Local, AsTest>;
            return &BinaryLeaf<Op, Shape::Any, Shape::Local, AsTest>;
        case Shape::Const:
            if (l == Shape::Local) return &BinaryLeaf<Op, Shape::Local, Shape::Const, AsTest>;
            if (l == Shape::Const) return &BinaryLeaf<Op, Shape::Const, Shape::Const, AsTest>;
            return &BinaryLeaf<Op, Shape::Any, Shape::Const, AsTest>;
        }
        return nullptr;
    }

    template <ScriptOp Op>
    static EvalFn BinaryOf(const BinaryExpr* b, Shape l, Shape r) {
        if constexpr (IsComparison(Op)) b->test = BinaryFor<Op, true>(l, r);
        return BinaryFor<Op, false>(l, r);
    }

    static EvalFn ChooseBinary(const BinaryExpr* b) {
        const Shape l = ShapeOf(b->left), r = ShapeOf(b->right);
        switch (b->op) {
        case tk::Multiply: return BinaryOf<ScriptOp::Mul>(b, l, r);
        case tk::Divide: return BinaryOf<ScriptOp::Div>(b, l, r);
        case tk::Mod: return BinaryOf<ScriptOp::Mod>(b, l, r);
        case tk::And: return BinaryOf<ScriptOp::And>(b, l, r);
        case tk::Plus: return BinaryOf<ScriptOp::Add>(b, l, r);
        case tk::Minus: return BinaryOf<ScriptOp::Sub>(b, l, r);
        case tk::Or: return BinaryOf<ScriptOp::Or>(b, l, r);
        case tk::Equal: return BinaryOf<ScriptOp::Equal>(b, l, r);
        case tk::NotEqual: return BinaryOf<ScriptOp::NotEqual>(b, l, r);
        case tk::Less: return BinaryOf<ScriptOp::Less>(b, l, r);
        case tk::Greater: return BinaryOf<ScriptOp::Greater>(b, l, r);
        case tk::LessEqual: return BinaryOf<ScriptOp::LessEqual>(b, l, r);
        default: return BinaryOf<ScriptOp::GreaterEqual>(b, l, r);
        }
    }

    // A condition that is a comparison: its routine chosen now, so that it answers as a test.
    static const BinaryExpr* AsTest(const Expr* e) {
        if (e->kind != ExprKind::Binary) return nullptr;
        if (e->eval == &EvalFirst) e->eval = Choose(e);
        return static_cast<const BinaryExpr*>(e)->test ? static_cast<const BinaryExpr*>(e) : nullptr;
    }

    // ------------------------------------------------------------------------------------
    // Designators

    static ScriptValue Designator(const Expr* e, VM& vm) {
        return vm.EvalDesignator(static_cast<const DesignatorExpr*>(e));
    }

    // The arguments of a call written as a plain name, and how the call was written.
    static void EvalCallArguments(VM& vm, const Segment& seg, TScriptInterpArgs& args) {
        vm.EvalArguments(seg, args);
        args.HasResult = seg.hasResultToken;
        args.Assignment = seg.inAssignment;
    }

    // A plain name (a call, a variable of the registry, a constant...): through its cache
    // when the registries still answer as they did, the long way otherwise.
    static ScriptValue PlainName(const Expr* e, VM& vm) {
        auto* d = static_cast<const DesignatorExpr*>(e);
        const Segment& seg = d->segments.front();
        if (!vm.CacheValid(seg)) vm.LookUpPlainName(seg);
        // A constant (nil, Null, a registered constant) written alone is its value.
        if (seg.cacheKind == VM::kConstant && !seg.hasArgs && !vm.InstanceNamesFirst())
            return *static_cast<const ScriptValue*>(seg.cache);
        // A name only the host knows: asked of the host at once (ResolveSegment).
        if (seg.cacheKind == VM::kUnregistered) {
            VM::ArgsScope scope(&vm);
            TScriptInterpArgs& args = scope.args;
            EvalCallArguments(vm, seg, args);
            return vm.ResolveSegment(seg, args);
        }
        if (seg.cacheKind == VM::kScriptFunction && !vm.OnGetValue) {
            // Only a unit finds script functions, so the evaluator is one. A wrong count of
            // arguments is raised by the long way, after the arguments ran.
            auto* f = static_cast<const TScriptInterpFunDesc*>(seg.cache);
            if (int(seg.args.size()) == f->ParamCount)
                return static_cast<Fn&>(vm).CallCompiledDirect(
                    *static_cast<const ScriptCompiledFunction*>(f->Compiled.get()), seg);
        }
        if (seg.cacheKind == VM::kGlobalFunction) {
            VM::ArgsScope scope(&vm);
            TScriptInterpArgs& args = scope.args;
            EvalCallArguments(vm, seg, args);
            // The arguments may have changed what the name is: then the long way.
            if (!vm.CacheValid(seg)) return vm.ResolveSegment(seg, args);
            ScriptValue value;
            vm.CallGlobalFunction(seg, args, value);
            return vm.FinishSegment(seg, std::move(value), args);
        }
        return vm.EvalDesignator(d);
    }

    // Whether the arguments of a segment are few plain expressions (no open arrays).
    static bool FewPlainArguments(const Segment& seg) {
        if (seg.args.empty() || seg.args.size() > kFastIndexes) return false;
        for (const Argument& a : seg.args) {
            if (a.isOpenArray || !a.expr) return false;
        }
        return true;
    }

    struct Indexes {
        ScriptValue values[kFastIndexes];
        size_t count = 0;
        std::span<const ScriptValue> span() const { return {values, count}; }
    };

    static void EvalIndexes(const Segment& seg, VM& vm, Indexes& out) {
        out.count = seg.args.size();
        for (size_t i = 0; i < out.count; ++i) out.values[i] = vm.EvaluateOperand(seg.args[i].expr);
    }

    // The argument block of the general path, filled with indexes already computed.
    static void FillIndexed(const Segment& seg, Indexes& idx, TScriptInterpArgs& args) {
        for (size_t i = 0; i < idx.count; ++i) {
            args.Values[i] = std::move(idx.values[i]);
            args.Names[i] = seg.args[i].bareName;
        }
        args.Count = int(idx.count);
        args.Indexed = true;
    }

    // local[i, j]: an element of a local script array read in place.
    static ScriptValue LocalElement(const Expr* e, VM& vm) {
        auto* d = static_cast<const DesignatorExpr*>(e);
        const Segment& seg = d->segments.front();
        Indexes idx;
        EvalIndexes(seg, vm, idx);
        if (const ScriptArray* a = ArrayOf(vm.Slot(seg.localSlot)); a && size_t(a->Dimension) == idx.count)
            return a->get(a->elementNumber(idx.span()));
        VM::ArgsScope scope(&vm);
        TScriptInterpArgs& args = scope.args;
        FillIndexed(seg, idx, args);
        args.HasResult = seg.hasResultToken;
        args.Assignment = seg.inAssignment;
        return vm.FinishSegment(seg, vm.Slot(seg.localSlot), args);
    }

    // Whether every index of a segment is one local.
    static bool LocalIndexes(const Segment& seg) {
        if (!FewPlainArguments(seg)) return false;
        for (const Argument& a : seg.args) {
            if (a.expr->kind != ExprKind::Checked || static_cast<const CheckedExpr*>(a.expr)->localSlot < 0)
                return false;
        }
        return true;
    }

    // Indexes that are locals holding integers, read in place; false when one holds another
    // kind (the general routine then reads them again, raising what it raises).
    static bool IntegerIndexes(const Segment& seg, VM& vm, int* out) {
        for (size_t i = 0; i < seg.args.size(); ++i) {
            const ScriptValue& v = vm.CheckedLocal(static_cast<const CheckedExpr*>(seg.args[i].expr));
            if (!v.isInteger()) return false;
            out[i] = int(v.rawInt());
        }
        return true;
    }

    // local[i, j] with every index a local (the loops over tables).
    static ScriptValue LocalElementAtLocals(const Expr* e, VM& vm) {
        auto* d = static_cast<const DesignatorExpr*>(e);
        const Segment& seg = d->segments.front();
        int idx[kFastIndexes];
        if (IntegerIndexes(seg, vm, idx)) {
            const ScriptArray* a = ArrayOf(vm.Slot(seg.localSlot));
            if (a && size_t(a->Dimension) == seg.args.size())
                return a->get(a->elementNumber(std::span<const int>(idx, seg.args.size())));
        }
        return LocalElement(e, vm);
    }

    static EvalFn ChooseDesignator(const DesignatorExpr* d) {
        if (d->segments.size() != 1) return &Designator;
        const Segment& seg = d->segments.front();
        if (seg.stopsAtColon || seg.name.isEmpty()) return &Designator;
        if (seg.localSlot >= 0) {
            if (!seg.indexed || !FewPlainArguments(seg)) return &Designator;
            return LocalIndexes(seg) ? &LocalElementAtLocals : &LocalElement;
        }
        if (seg.indexed) return &Designator;
        seg.argsCallNothing = std::all_of(seg.args.begin(), seg.args.end(),
                                          [](const Argument& a) { return !a.isOpenArray && CallsNothing(a.expr); });
        return &PlainName;
    }

    // Locals, constants and operators on them: running it calls nothing.
    static bool CallsNothing(const Expr* e) {
        switch (e->kind) {
        case ExprKind::Const: case ExprKind::Local: return true;
        case ExprKind::Checked: return CallsNothing(static_cast<const CheckedExpr*>(e)->inner);
        case ExprKind::Unary: return CallsNothing(static_cast<const UnaryExpr*>(e)->operand);
        case ExprKind::Binary: {
            auto* b = static_cast<const BinaryExpr*>(e);
            return CallsNothing(b->left) && CallsNothing(b->right);
        }
        default: return false;
        }
    }

    static EvalFn Choose(const Expr* e) {
        switch (e->kind) {
        case ExprKind::Const: return &Const;
        case ExprKind::Local: return &Local;
        case ExprKind::Designator: return ChooseDesignator(static_cast<const DesignatorExpr*>(e));
        case ExprKind::Binary: return ChooseBinary(static_cast<const BinaryExpr*>(e));
        case ExprKind::Unary:
            switch (static_cast<const UnaryExpr*>(e)->op) {
            case tk::Minus: return &Negate;
            case tk::Not: return &Not;
            default: return &UnaryPlus;
            }
        case ExprKind::SetCtor: return &Set;
        case ExprKind::Checked:
            return static_cast<const CheckedExpr*>(e)->inner->kind == ExprKind::Local ? &CheckedLocal : &Checked;
        case ExprKind::Fail: return &Fail;
        }
        return &Fail;
    }

    // ------------------------------------------------------------------------------------
    // Statements

    static Flow Block(const Stmt* s, Fn& vm) { return vm.ExecuteItems(static_cast<const BlockStmt*>(s)->items); }
    static Flow Nothing(const Stmt*, Fn&) { return Flow::Normal; }
    static Flow Break(const Stmt*, Fn&) { return Flow::Break; }
    static Flow Continue(const Stmt*, Fn&) { return Flow::Continue; }
    static Flow Exit(const Stmt*, Fn&) { return Flow::Exit; }

    static Flow Call(const Stmt* s, Fn& vm) {
        const DesignatorExpr* d = static_cast<const CallStmt*>(s)->designator;
        d->eval(d, vm);
        return Flow::Normal;
    }

    static Flow AssignLocal(const Stmt* s, Fn& vm) {
        auto* a = static_cast<const AssignLocalStmt*>(s);
        vm.StoreLocalAs(a->slot, a->vtyp, vm.EvaluateOperand(a->value));
        return Flow::Normal;
    }

    // The same for a local of a kind that one tag holds: a value of that tag is stored as it
    // is, any other converted; a local without a kind takes every value as it is.
    template <Tag T, uint16_t K>
    static Flow AssignLocalOf(const Stmt* s, Fn& vm) {
        auto* a = static_cast<const AssignLocalStmt*>(s);
        ScriptValue v = vm.EvaluateOperand(a->value);
        if (K == 0 || v.tag() == T) vm.Slot(a->slot) = std::move(v);
        else vm.Slot(a->slot) = ConvertForVariable(v, K);
        return Flow::Normal;
    }

    static ExecFn ChooseAssignLocal(const AssignLocalStmt* a) {
        switch (a->vtyp) {
        case 0: case sk::Variant: return &AssignLocalOf<Tag::Empty, 0>;
        case sk::Integer: return &AssignLocalOf<Tag::Integer, sk::Integer>;
        case sk::Double: return &AssignLocalOf<Tag::Double, sk::Double>;
        case sk::String: return &AssignLocalOf<Tag::String, sk::String>;
        case sk::Boolean: return &AssignLocalOf<Tag::Boolean, sk::Boolean>;
        default: return &AssignLocal;
        }
    }

    // local[i, j] := value: the element of a local script array written in place. The
    // indexes are read before the value runs.
    static Flow AssignLocalElement(const Stmt* s, Fn& vm) {
        auto* a = static_cast<const AssignStmt*>(s);
        const Segment& target = a->target->segments.front();
        Indexes idx;
        EvalIndexes(target, vm, idx);
        const ScriptValue value = vm.EvaluateOperand(a->value);
        vm.position_ = a->position;
        if (ScriptArray* arr = ArrayOf(vm.Slot(target.localSlot)); arr && size_t(arr->Dimension) == idx.count) {
            arr->set(arr->elementNumber(idx.span()), value);
            return Flow::Normal;
        }
        VM::ArgsScope scope(&vm);
        TScriptInterpArgs& args = scope.args;
        FillIndexed(target, idx, args);
        ScriptValue whole = vm.Slot(target.localSlot);
        if (!vm.WriteElement(whole, value, args)) throw EScriptInterpError(se::ArrayRequired, a->targetStart);
        if (whole.isString()) vm.StoreLocal(target.localSlot, whole);
        return Flow::Normal;
    }

    static Flow Assign(const Stmt* s, Fn& vm) { return vm.ExecAssign(static_cast<const AssignStmt*>(s)); }

    static Flow If(const Stmt* s, Fn& vm) {
        auto* i = static_cast<const IfStmt*>(s);
        const ScriptValue c = vm.EvaluateTyped(i->condition, sk::Boolean, i->conditionStart);
        return vm.Execute(c.asBool() ? i->whenTrue : i->whenFalse);
    }

    static Flow IfTest(const Stmt* s, Fn& vm) {
        auto* i = static_cast<const IfStmt*>(s);
        return vm.Execute(vm.EvaluateTest(static_cast<const BinaryExpr*>(i->condition)) ? i->whenTrue : i->whenFalse);
    }

    // A loop's condition: a comparison answers without making a value.
    template <bool ByTest>
    static bool LoopCondition(const Expr* e, int errorPosition, VM& vm) {
        if constexpr (ByTest) {
            return vm.EvaluateTest(static_cast<const BinaryExpr*>(e));
        } else {
            const ScriptValue c = vm.Evaluate(e);
            if (!c.isBool()) throw EScriptInterpError(se::MustBeBoolean, errorPosition);
            return c.asBool();
        }
    }

    // A running while loop holds a state entry.
    template <bool ByTest>
    static Flow While(const Stmt* s, Fn& vm) {
        auto* w = static_cast<const WhileStmt*>(s);
        Flow result = Flow::Normal;
        {
            vm.EnterState();
            struct Leave {
                Fn& vm;
                ~Leave() { vm.LeaveState(); }
            } leave{vm};
            for (;;) {
                // The test reaches the hook too: 'while true do ;' runs no statement at all.
                vm.Tick();
                if (!LoopCondition<ByTest>(w->condition, w->conditionStart, vm)) break;
                const Flow f = vm.Execute(w->body);
                if (f == Flow::Break) break;
                if (f == Flow::Exit) {
                    result = Flow::Exit;
                    break;
                }
            }
        }
        if (w->afterLoop) vm.Execute(w->afterLoop);
        return result;
    }

    template <bool ByTest>
    static Flow Repeat(const Stmt* s, Fn& vm) {
        auto* r = static_cast<const RepeatStmt*>(s);
        for (;;) {
            const Flow f = vm.ExecuteItems(r->body->items);
            if (f == Flow::Break || f == Flow::Exit) {
                if (r->untilFail) vm.Execute(r->untilFail);
                return f == Flow::Exit ? Flow::Exit : Flow::Normal;
            }
            if (!r->condition) {
                vm.Execute(r->untilFail);
                return Flow::Normal;
            }
            // The test reaches the hook too: 'repeat until false' runs no statement at all.
            vm.Tick();
            if (LoopCondition<ByTest>(r->condition, r->conditionEnd, vm)) return Flow::Normal;
        }
    }

    // Both bounds are computed once; the variable takes each value before the body runs.
    static Flow For(const Stmt* s, Fn& vm) {
        auto* l = static_cast<const ForStmt*>(s);
        const int64_t first = vm.EvaluateTyped(l->first, sk::Integer, l->firstStart).rawInt();
        const int64_t last = vm.EvaluateTyped(l->last, sk::Integer, l->lastStart).rawInt();
        Flow result = Flow::Normal;
        for (int64_t counter = first; counter <= last; ++counter) {
            const ScriptValue v = ScriptValue::fromInt(int32_t(counter));
            if (l->slot >= 0) {
                vm.StoreLocalAs(l->slot, l->vtyp, v);
            } else {
                VM::ArgsScope plain(&vm);
                if (!vm.AssignNonLocal(l->variable, v, plain.args))
                    throw EScriptInterpError(se::Undeclared, l->variableStart, l->variable);
            }
            vm.Tick();  // an empty body runs no statement
            const Flow f = vm.Execute(l->body);
            if (f == Flow::Break) break;
            if (f == Flow::Exit) {
                result = Flow::Exit;
                break;
            }
        }
        if (l->afterLoop) vm.Execute(l->afterLoop);
        return result;
    }

    static Flow Case(const Stmt* s, Fn& vm) {
        auto* c = static_cast<const CaseStmt*>(s);
        const int64_t selector = vm.EvaluateTyped(c->selector, sk::Integer, c->selectorStart).rawInt();
        for (const CaseBranch& br : c->branches) {
            const int64_t label = vm.EvaluateTyped(br.label, sk::Integer, br.labelStart).rawInt();
            if (!br.readColon) break;  // the failure after the label follows
            if (label == selector) return vm.Execute(br.body);
            if (br.skipFail) return vm.Execute(br.skipFail);
        }
        return vm.Execute(c->otherwise);
    }

    static Flow Try(const Stmt* s, Fn& vm) { return vm.ExecTry(static_cast<const TryStmt*>(s)); }
    static Flow RaiseBare(const Stmt* s, Fn&) { throw EScriptInterpError(se::ReRaise, s->position); }
    static Flow RaiseValue(const Stmt* s, Fn& vm) { vm.ExecRaise(static_cast<const RaiseStmt*>(s)); }
    static Flow FailStatement(const Stmt* s, Fn&) { static_cast<const FailStmt*>(s)->fail.raise(); }

    static Flow EvalOnly(const Stmt* s, Fn& vm) {
        vm.Evaluate(static_cast<const EvalStmt*>(s)->expr);
        return Flow::Normal;
    }

    static Flow EvalTyped(const Stmt* s, Fn& vm) {
        auto* e = static_cast<const EvalStmt*>(s);
        vm.EvaluateTyped(e->expr, e->kindWanted, e->position);
        return Flow::Normal;
    }

    static ExecFn ChooseAssign(const AssignStmt* a) {
        const auto& segs = a->target->segments;
        if (segs.size() == 1 && segs.front().localSlot >= 0 && segs.front().indexed &&
            FewPlainArguments(segs.front()))
            return &AssignLocalElement;
        return &Assign;
    }

    static ExecFn Choose(const Stmt* s) {
        switch (s->kind) {
        case StmtKind::Block: case StmtKind::Seq: return &Block;
        case StmtKind::Hook: return &Nothing;
        case StmtKind::Call: return &Call;
        case StmtKind::Assign: return ChooseAssign(static_cast<const AssignStmt*>(s));
        case StmtKind::AssignLocal: return ChooseAssignLocal(static_cast<const AssignLocalStmt*>(s));
        case StmtKind::If: return AsTest(static_cast<const IfStmt*>(s)->condition) ? &IfTest : &If;
        case StmtKind::While: {
            auto* w = static_cast<const WhileStmt*>(s);
            return AsTest(w->condition) ? &While<true> : &While<false>;
        }
        case StmtKind::Repeat: {
            auto* r = static_cast<const RepeatStmt*>(s);
            return r->condition && AsTest(r->condition) ? &Repeat<true> : &Repeat<false>;
        }
        case StmtKind::For: return &For;
        case StmtKind::Case: return &Case;
        case StmtKind::Try: return &Try;
        case StmtKind::RaiseBare: return &RaiseBare;
        case StmtKind::RaiseValue: return &RaiseValue;
        case StmtKind::Break: return &Break;
        case StmtKind::Continue: return &Continue;
        case StmtKind::Exit: return &Exit;
        case StmtKind::Fail: return &FailStatement;
        case StmtKind::Eval: return &EvalOnly;
        case StmtKind::EvalTyped: return &EvalTyped;
        }
        return &FailStatement;
    }
};

namespace syntax {

ScriptValue EvalFirst(const Expr* e, TScriptInterpExpression& vm) {
    e->eval = ScriptNodes::Choose(e);
    return e->eval(e, vm);
}

Flow ExecFirst(const Stmt* s, TScriptInterpFunction& vm) {
    s->exec = ScriptNodes::Choose(s);
    return s->exec(s, vm);
}

}  // namespace syntax
