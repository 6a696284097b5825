#pragma once
// The parser: reads tokens into the syntax tree the way the language reads them (its
// priorities, its statements, its declarations). It never throws for bad syntax: it stops
// where the text cannot be read and leaves a Fail node there, which raises the error when a
// run reaches it. Local names of a body are resolved to frame slots here.
#include "script/ScriptParsedSource.h"

#include <QHash>

namespace syntax {

// Deepest nesting of expressions and statements read; deeper text raises "Stack overflow"
// when it runs, long before the native stack of the parser or the evaluator is at risk.
constexpr int kMaxParseDepth = 512;

class Parser {
public:
    // Names in `unbound` (letter case ignored) are declared as locals but their uses are not
    // bound to the locals' slots.
    explicit Parser(ParsedSource& source, const std::vector<QString>* unbound = nullptr);

    Body* body(int startToken, const FunctionHeader* header);
    Expr* wholeExpression();
    void unit(UnitTree& out);

private:
    // Locals of the body being read: name (lower case) -> slot, innermost first.
    struct Scope {
        Body* body = nullptr;
        std::vector<std::pair<QString, int>> visible;
        int find(const QString& name) const;
        int add(const QString& name, uint16_t vtyp, const QString& typeName);
    };

    // Expressions
    Expr* expression();                  // EvaluateExpression at the current token
    Expr* level(int pending);            // the priority routine
    Expr* operand();
    DesignatorExpr* designator();
    bool arguments(Segment& seg, int closeKind);
    Expr* setConstructor();
    Expr* fail(Expr* before, FailInfo f);
    Expr* failExpected(Expr* before, const QString& what);

    // Statements
    Stmt* statement();
    BlockStmt* block();
    Stmt* identifierStatement();
    Stmt* ifStatement();
    template <class Loop>
    Stmt* loopBody(Loop* node, int skipFrom);
    Stmt* whileStatement();
    Stmt* repeatStatement();
    Stmt* forStatement();
    Stmt* caseStatement();
    Stmt* tryStatement();
    Stmt* raiseStatement();
    Stmt* failStmt(FailInfo f);
    Stmt* failStmtExpected(const QString& what);
    Stmt* seq(std::initializer_list<Stmt*> items);
    Stmt* evalTyped(Expr* e, uint16_t kind, int start);
    void exceptHandlers(TryStmt* node);

    // Declarations
    bool varSection(std::vector<Decl>& out);
    bool constSection(std::vector<Decl>& out);
    bool arrayType(Decl& d);
    bool functionDeclaration(UnitItem& item, int section);
    bool parameterList(FunctionHeader& h, FailInfo& f);
    bool usesClause(UnitItem& item);
    bool classDeclaration(UnitItem& item);
    void addDecl(std::vector<Decl>& out, Decl d);

    // The slot a use of `name` reads or writes: -1 outside a body and for an unbound name.
    int usedSlot(const QString& name) const;

    bool enter();  // depth check; false (and a failure noted) past the limit
    void leave() { --depth_; }
    FailInfo expectedHere(const QString& what) const { return ExpectedAt(t_, i_, what); }
    FailInfo codeAt(int code, int position, const QString& a1 = {}) const;
    const Token& cur() const { return t_[i_]; }
    int kind() const { return t_[i_].kind; }

    ParsedSource& src_;
    const TokenList& t_;
    int i_ = 0;
    bool failed_ = false;       // the construct being read has no normal end
    FailInfo depthFail_;
    bool allowAssignment_ = true;
    bool assignmentValue_ = false;  // reading the value of an assignment (names in it are used)
    int depth_ = 0;
    Scope* scope_ = nullptr;
    const std::vector<QString>* unbound_ = nullptr;
};

bool IsStatementStart(int kind);

}  // namespace syntax
