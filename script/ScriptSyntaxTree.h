#pragma once
// The syntax tree of a script text: what the parser makes of the tokens once, so that a run
// only walks nodes. Every node keeps the source position that errors raised while it runs
// are reported at. A syntax error becomes a Fail node at the place where reading stopped:
// it raises only when the statement that holds it runs, so code that never runs stays as
// lenient as the language has always been.
//
// Each node carries the routine that runs it. A node starts with the generic first-run
// routine, which picks a routine made for the node's own shape (its operator, whether its
// operands are locals or constants, whether a name is a local array...) and keeps it in the
// node, so later runs go straight there (ScriptNodes.cpp). The choice depends only on the
// tree, so trees stay shared between interpreters.
#include "script/ScriptValue.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TScriptInterpExpression;
class TScriptInterpFunction;

namespace syntax {

struct Expr;
struct Stmt;

// How a statement ends: normally, or by break, continue or exit travelling outwards.
enum class Flow : uint8_t { Normal, Break, Continue, Exit };

using EvalFn = ScriptValue (*)(const Expr*, TScriptInterpExpression&);
using TestFn = bool (*)(const Expr*, TScriptInterpExpression&);  // a comparison as a condition
using ExecFn = Flow (*)(const Stmt*, TScriptInterpFunction&);

// The first run of a node: choose its routine, keep it in the node, run it.
ScriptValue EvalFirst(const Expr* e, TScriptInterpExpression& vm);
Flow ExecFirst(const Stmt* s, TScriptInterpFunction& vm);

// A syntax error (or a tokenizer failure) kept for the moment it is reached. A fresh
// exception object is thrown every time, so errors of one run never leak into the next.
struct FailInfo {
    int code = 0;            // script error code; 0 for a conversion error of the class library
    int position = -1;
    QString argument1;
    QString argument2;
    QString message;         // the conversion error's message (code 0)
    [[noreturn]] void raise() const;
};

// ----------------------------------------------------------------------------------------
// Expressions

enum class ExprKind : uint8_t {
    Const,        // a literal
    Local,        // a local variable of the running frame, read without arguments
    Designator,   // names, calls, indexes and members, resolved while running
    Binary,
    Unary,
    SetCtor,      // [a, 1, b]: a bit mask
    Checked,      // the value must not be unassigned (error 103 "Expression" expected)
    Fail,         // evaluates `before` (if any), then raises
};

struct Expr {
    explicit Expr(ExprKind k, int pos) : kind(k), position(pos) {}
    virtual ~Expr() = default;
    mutable EvalFn eval = &EvalFirst;
    ExprKind kind;
    int position;  // the reader's position when the node's errors are raised
};

struct ConstExpr final : Expr {
    ConstExpr(int pos, ScriptValue v) : Expr(ExprKind::Const, pos), value(std::move(v)) {}
    ScriptValue value;
};

struct LocalExpr final : Expr {
    LocalExpr(int pos, int s) : Expr(ExprKind::Local, pos), slot(s) {}
    int slot;
};

struct BinaryExpr final : Expr {
    BinaryExpr(int pos, int tokenKind) : Expr(ExprKind::Binary, pos), op(tokenKind) {}
    int op;  // the operator's token kind
    Expr* left = nullptr;
    Expr* right = nullptr;
    mutable TestFn test = nullptr;  // a comparison's routine that answers true or false
};

struct UnaryExpr final : Expr {
    UnaryExpr(int pos, int tokenKind) : Expr(ExprKind::Unary, pos), op(tokenKind) {}
    int op;  // Plus, Minus or Not
    Expr* operand = nullptr;
};

struct CheckedExpr final : Expr {
    CheckedExpr(int pos, Expr* e, QString found)
        : Expr(ExprKind::Checked, pos), inner(e), foundText(std::move(found)),
          localSlot(e->kind == ExprKind::Local ? static_cast<const LocalExpr*>(e)->slot : -1) {}
    Expr* inner;
    QString foundText;  // the token that ends the expression, as error 103 names it
    int localSlot;      // the expression is this one local, else -1
};

struct FailExpr final : Expr {
    FailExpr(int pos, FailInfo f) : Expr(ExprKind::Fail, pos), fail(std::move(f)) {}
    Expr* before = nullptr;  // evaluated (and dropped) first: what ran before the error
    FailInfo fail;
};

// One argument of a call or index list.
struct Argument {
    Expr* expr = nullptr;               // null for an open array
    std::vector<Expr*> openArray;       // elements of [a, b, c] written as an argument
    bool isOpenArray = false;
    QString bareName;                   // the argument was this one identifier
    int bareSlot = -1;                  // ... and it names this local
};

// One name of a designator chain a.b(1)[2].c.
struct Segment {
    QString name;
    int nameStart = 0;        // TokenStart of the name (error 104)
    int afterPosition = 0;    // the reader's position after the segment's arguments
    bool indexed = false;     // arguments in square brackets
    bool hasArgs = false;     // arguments in either kind of brackets (maybe none inside)
    bool hasResultToken = false;  // followed by an operator, ')', ',' or '.', or a part of
                                  // an assignment's value: the caller uses the value
    bool inAssignment = false;    // a part of an assignment's value (outside argument lists)
    bool stopsAtColon = false;    // followed by ':' where assignments are allowed
    int localSlot = -1;       // the first segment names a local (no object)
    std::vector<Argument> args;
    // The evaluator's lookup cache for a plain name: what the registries answered, valid
    // while neither the program's registry nor the global one changes.
    mutable const void* cache = nullptr;
    mutable unsigned cacheOwn = 0;
    mutable unsigned cacheGlobal = 0;
    mutable uint8_t cacheKind = 0;
    // The same for a member name: what it was for objects of one class (or for one class
    // value), valid while the registries stand.
    mutable const QMetaObject* memberClass = nullptr;
    mutable const void* member = nullptr;
    mutable unsigned memberOwn = 0;
    mutable unsigned memberGlobal = 0;
    mutable uint8_t memberKind = 0;
    // Set on the first run of a call by the evaluator: every argument is locals, constants
    // and operators on them, so computing them cannot change what the name is.
    mutable bool argsCallNothing = false;
};

struct DesignatorExpr final : Expr {
    explicit DesignatorExpr(int pos) : Expr(ExprKind::Designator, pos) {}
    std::vector<Segment> segments;
    // Positions of the '.' tokens' followers, for error 109 and 103 "Identifer".
};

struct SetElement {
    bool literal = false;
    uint32_t bits = 0;        // an integer literal ORs its own bits
    Expr* designator = nullptr;
    int position = 0;         // TokenStart of the element (error 108)
};

struct SetExpr final : Expr {
    explicit SetExpr(int pos) : Expr(ExprKind::SetCtor, pos) {}
    std::vector<SetElement> elements;
};

// ----------------------------------------------------------------------------------------
// Statements

enum class StmtKind : uint8_t {
    Block, Hook, Call, Assign, AssignLocal, If, While, Repeat, For, Case, Try,
    RaiseBare, RaiseValue, Break, Continue, Exit, Fail, Seq, Eval, EvalTyped,
};

struct Stmt {
    Stmt(StmtKind k, int pos) : kind(k), position(pos) {}
    virtual ~Stmt() = default;
    mutable ExecFn exec = &ExecFirst;
    StmtKind kind;
    int position;
};

struct SimpleStmt final : Stmt {  // Hook, Break, Continue, Exit
    using Stmt::Stmt;
};

struct BlockStmt final : Stmt {  // also Seq: statements that run in order
    using Stmt::Stmt;
    std::vector<Stmt*> items;
};

struct FailStmt final : Stmt {
    FailStmt(int pos, FailInfo f) : Stmt(StmtKind::Fail, pos), fail(std::move(f)) {}
    FailInfo fail;
};

struct EvalStmt final : Stmt {  // Eval: an expression for its effects; EvalTyped: with a kind check
    EvalStmt(StmtKind k, int pos, Expr* e, uint16_t want = 0)
        : Stmt(k, pos), expr(e), kindWanted(want) {}
    Expr* expr;
    uint16_t kindWanted;
};

struct CallStmt final : Stmt {
    CallStmt(int pos, DesignatorExpr* d) : Stmt(StmtKind::Call, pos), designator(d) {}
    DesignatorExpr* designator;
};

struct AssignStmt final : Stmt {
    explicit AssignStmt(int pos) : Stmt(StmtKind::Assign, pos) {}
    DesignatorExpr* target = nullptr;  // the last segment is the name assigned to
    Expr* value = nullptr;
    QString valueBareName;  // the right side is one identifier that ends the statement
    int targetStart = 0;    // TokenStart of the target name (error 104)
};

struct AssignLocalStmt final : Stmt {
    AssignLocalStmt(int pos, int s, uint16_t k, Expr* v)
        : Stmt(StmtKind::AssignLocal, pos), slot(s), vtyp(k), value(v) {}
    int slot;
    uint16_t vtyp;  // the local's declared kind, by-reference flag removed
    Expr* value;
};

struct IfStmt final : Stmt {
    explicit IfStmt(int pos) : Stmt(StmtKind::If, pos) {}
    Expr* condition = nullptr;
    int conditionStart = 0;
    Stmt* whenTrue = nullptr;   // may be null: nothing runs
    Stmt* whenFalse = nullptr;
};

struct WhileStmt final : Stmt {
    explicit WhileStmt(int pos) : Stmt(StmtKind::While, pos) {}
    Expr* condition = nullptr;
    int conditionStart = 0;
    Stmt* body = nullptr;
    Stmt* afterLoop = nullptr;  // a failure of skipping the loop when it ends
};

struct RepeatStmt final : Stmt {
    explicit RepeatStmt(int pos) : Stmt(StmtKind::Repeat, pos) {}
    BlockStmt* body = nullptr;
    Expr* condition = nullptr;   // null when the body never reaches 'until'
    Stmt* untilFail = nullptr;   // raised where the test would run without a condition
    int conditionEnd = 0;
};

struct ForStmt final : Stmt {
    explicit ForStmt(int pos) : Stmt(StmtKind::For, pos) {}
    QString variable;
    int variableStart = 0;
    int slot = -1;
    uint16_t vtyp = 0;  // the local's declared kind, by-reference flag removed
    Expr* first = nullptr;
    Expr* last = nullptr;
    int firstStart = 0, lastStart = 0;
    Stmt* body = nullptr;
    Stmt* afterLoop = nullptr;
};

struct CaseBranch {
    Expr* label = nullptr;
    int labelStart = 0;
    bool readColon = false;   // the branch got as far as its ':'
    Stmt* body = nullptr;     // runs when the label matches
    Stmt* skipFail = nullptr; // raised when the branch is passed over and cannot be skipped
};

struct CaseStmt final : Stmt {
    explicit CaseStmt(int pos) : Stmt(StmtKind::Case, pos) {}
    Expr* selector = nullptr;
    int selectorStart = 0;
    std::vector<CaseBranch> branches;
    Stmt* otherwise = nullptr;  // 'else' part, or the failure that ends the branches
    bool hasOtherwise = false;
};

struct ExceptHandler {
    QString variable;        // empty when the handler names none
    int variableSlot = -1;
    bool redeclared = false; // the frame already has a local of that name (error 111)
    QString className;
    int classStart = 0;
    int afterClass = 0;
    Stmt* body = nullptr;
};

struct TryStmt final : Stmt {
    explicit TryStmt(int pos) : Stmt(StmtKind::Try, pos) {}
    BlockStmt* body = nullptr;
    bool isFinally = false;
    BlockStmt* finallyBlock = nullptr;
    // except part: a plain block, or handlers with an optional else statement
    BlockStmt* exceptBlock = nullptr;
    std::vector<ExceptHandler> handlers;
    Stmt* otherwise = nullptr;
    bool hasOtherwise = false;
    Stmt* handlersFail = nullptr;  // raised after the handlers when their syntax fails
};

struct RaiseStmt final : Stmt {
    RaiseStmt(StmtKind k, int pos) : Stmt(k, pos) {}
    DesignatorExpr* value = nullptr;  // RaiseValue
};

// ----------------------------------------------------------------------------------------
// Declarations and bodies

struct ArrayShape {
    int dimensions = 0;
    int low[10] = {};
    int high[10] = {};
    uint16_t itemType = 0;
};

enum class DeclKind : uint8_t { Var, Const, Eval, Fail };  // Eval: a value that runs into a failure

struct Decl {
    DeclKind kind = DeclKind::Var;
    QString name;
    int position = 0;
    int slot = -1;            // the local it creates (bodies); -1 in units
    bool redeclared = false;  // error 111 when it runs
    QString typeName;
    uint16_t typeKind = 0;
    bool isArray = false;
    ArrayShape shape;
    Expr* value = nullptr;    // constants
    FailInfo fail;            // DeclKind::Fail
};

struct LocalInfo {
    QString name;
    uint16_t vtyp = 0;       // declared kind (by-reference flag included for var parameters)
    QString typeName;
};

// A function body, the main block of a plain script, or a program's main block.
struct Body {
    std::vector<Decl> decls;
    BlockStmt* block = nullptr;        // null when the declarations fail
    Stmt* trailingFail = nullptr;      // raised after a normal end: the ';' after 'end' is missing
    std::vector<LocalInfo> locals;     // parameters first, then Result, declarations, handler names
    int resultSlot = -1;
    int parameterCount = 0;
    std::optional<FailInfo> entryFail;  // two parameters (or a parameter and Result) of one name
    // Locals whose uses are not bound to their slots (see ParsedSource::functionBody): they
    // are resolved by name while the body runs. Empty for the usual form of a body.
    std::vector<QString> unboundLocals;
};

}  // namespace syntax
