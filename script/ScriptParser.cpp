/*
 * Reads the tokens of one script by recursive descent and builds the syntax trees that are run
 * later. A reading error does not stop the build: it becomes a node at the place where running the
 * script would meet it, and failed_ tells the calling methods to stop reading. Compound statements
 * then clear failed_ and ask the skipper where the statement ends, so code after a broken branch
 * can still be read. The methods share one cursor, i_, and one scope, scope_, which turns local
 * names into slot numbers. Body() sets both before it reads anything, while wholeExpression() sets
 * only the cursor.
 */
#include "script/ScriptParser.h"

#include "script/ScriptError.h"

namespace syntax {

namespace {

QString Quoted(const char* word) { return QLatin1Char('\'') + QLatin1String(word) + QLatin1Char('\''); }

// Operators are grouped by the interpreter parser's own table, so a change of priority there also
// changes the shape of the trees built here.
int PriorityOf(int kind) { return TScriptInterpParser::priority(kind); }

// Tokens that end a statement after an assignment or a call.
bool EndsIdentifierStatement(int kind) {
    // The end of the text is not in this list, so a text that stops right after "a := 1" gets the
    // failure that a ';' was expected.
    switch (kind) {
    case tk::Semicolon: case tk::End: case tk::Else: case tk::Until: case tk::Finally:
    case tk::Except:
        return true;
    default:
        return false;
    }
}

// A token after which an expression cannot go on: the end of a statement.
bool CannotContinueExpression(int kind) {
    // The last test relies on the order of the token constants: each kind numbered from tk::False
    // upward counts as an end. A new token kind has to be placed on the right side of tk::False.
    return kind == tk::Semicolon || kind == tk::Empty || kind >= tk::False;
}

// Whether an expression may leave no value (a procedure call, a variable never assigned, a
// unary plus of either).
bool CanBeUnassigned(const Expr* e) {
    // A new expression kind falls under the default and gets the run-time check, which costs a
    // little time but cannot let a missing value through.
    switch (e->kind) {
    case ExprKind::Const: case ExprKind::Binary: case ExprKind::SetCtor:
        return false;
    default:
        return true;
    }
}

}  // namespace

// ';', 'end' and 'else' are absent although statement() accepts them as an empty statement. The
// loops over statement lists test them on their own, because there they separate or close the
// list.
bool IsStatementStart(int kind) {
    switch (kind) {
    case tk::Identifier: case tk::Begin: case tk::If: case tk::While: case tk::Repeat:
    case tk::For: case tk::Break: case tk::Continue: case tk::Try: case tk::Raise:
    case tk::Exit: case tk::Case:
        return true;
    default:
        return false;
    }
}

// Searches from the newest name to the oldest, so a later entry hides an earlier one of the same
// name. Names match without regard to case, and the length test spares the slower comparison.
// Returns the slot, or -1 when the name is not visible.
int Parser::Scope::find(const QString& name) const {
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
        if (it->first.size() == name.size() && it->first.compare(name, Qt::CaseInsensitive) == 0)
            return it->second;
    }
    return -1;
}

// The slot is the index in the body's locals, a list that only grows, while visible can shrink
// again after an exception handler. A slot is therefore not reused when its name goes out of
// sight. Duplicates are not tested here; callers that care call find() first.
int Parser::Scope::add(const QString& name, uint16_t vtyp, const QString& typeName) {
    const int slot = int(body->locals.size());
    body->locals.push_back(LocalInfo{name, vtyp, typeName});
    visible.emplace_back(name, slot);
    return slot;
}

// Only the pointer to the unbound names is kept, so that list must outlive the parser. Null means
// that no name is held back from its slot.
Parser::Parser(ParsedSource& source, const std::vector<QString>* unbound)
    : src_(source), t_(source.tokens()), unbound_(unbound) {}

// Returns -1 for a name that must be resolved by name at run time: there is no scope, the name is
// in the unbound list, or it is not a visible local. The unbound test comes first because such a
// name may well have a slot.
int Parser::usedSlot(const QString& name) const {
    if (!scope_) return -1;
    if (unbound_) {
        for (const QString& u : *unbound_)
            if (u.compare(name, Qt::CaseInsensitive) == 0) return -1;
    }
    return scope_->find(name);
}

FailInfo Parser::codeAt(int code, int position, const QString& a1) const {
    FailInfo f;
    f.code = code;
    f.position = position;
    f.argument1 = a1;
    return f;
}

// Counts nested expressions and statements together, so that deeply nested text ends in a script
// error and not in an exhausted native stack. The counter goes up even when the answer is false,
// so callers must call leave() in both cases. They do it by hand on failure, since their guard
// object does not exist yet.
bool Parser::enter() {
    if (++depth_ <= kMaxParseDepth) return true;
    depthFail_ = codeAt(se::StackOverflow, cur().start);
    return false;
}

// ---------------------------------------------------------------------------------------
// Expressions

Expr* Parser::fail(Expr* before, FailInfo f) {
    // The value read so far is stored in `before`, so it stays in the tree ahead of the error and
    // is not lost.
    failed_ = true;
    auto* e = src_.make<FailExpr>(f.position, std::move(f));
    e->before = before;
    return e;
}

Expr* Parser::failExpected(Expr* before, const QString& what) {
    return fail(before, expectedHere(what));
}

Expr* Parser::expression() { return level(0); }

// The priority routine of the language: operands, prefix operators, parentheses and set
// constructors, and binary operators that bind tighter than the pending one. Operators of
// one priority associate to the left. `pending` is 0 at the top and inside parentheses.
Expr* Parser::level(int pending) {
    if (!enter()) {
        leave();
        return fail(nullptr, depthFail_);
    }
    struct Leave {
        Parser* p;
        ~Leave() { p->leave(); }
    } guard{this};

    Expr* value = nullptr;
    for (;;) {
        const int k = kind();
        if (k == kErrorToken) return fail(value, t_.error());
        // A name's own '(' or '[' is taken by designator(), so one seen here after a value follows
        // something already complete, as in 2 (3). 'not' is only a prefix, so after a value it is
        // the same mistake.
        if (IsOperandToken(k) || k == tk::LeftParen || k == tk::LeftBracket ||
            (k == tk::Not && value)) {
            // An operand right after a complete operand: a missing operator.
            if (value) return fail(value, codeAt(se::MissingOperator, cur().end));
        }
        if (IsOperandToken(k)) {
            Expr* v = operand();
            if (failed_) return v;
            if (IsOperandToken(kind())) return fail(v, codeAt(se::MissingOperator, cur().end));
            // When the next token binds looser than the pending operator, the operand goes back as
            // it is, without the CheckedExpr that the end of the loop may add. On equal priority
            // the loop goes on, and the binary operator branch returns.
            if (PriorityOf(kind()) < pending) return v;
            value = v;
            continue;
        }
        // Having no value yet is what tells a sign from a binary plus or minus. The operand is
        // read at the priority of 'not' for all three, so an operator that binds no tighter than
        // 'not' is left to this level and applies to the signed value.
        if ((k == tk::Plus || k == tk::Minus || k == tk::Not) && !value) {
            auto* u = src_.make<UnaryExpr>(cur().end, k);
            ++i_;
            u->operand = level(PriorityOf(tk::Not));
            value = u;
            if (failed_) return value;
            continue;
        }
        if (IsBinaryOperator(k)) {
            if (!value) return failExpected(nullptr, ScriptErrorText(se::WordExpression));
            const int q = PriorityOf(k);
            // Returning on equal priority is what makes operators associate to the left. In 10 - 4
            // - 3 the inner level stops at the second minus with 4, and this level builds (10 - 4)
            // - 3 = 3. With < in place of <= the result would be 10 - (4 - 3) = 9.
            if (q <= pending) return value;
            ++i_;
            auto* b = src_.make<BinaryExpr>(0, k);
            b->left = value;
            b->right = level(q);
            // Taken after the right side is read, so it is the end of the token on which the
            // cursor then stands, not of the operator. It is set before failed_ is tested, so a
            // node with a failed right side has a position too.
            b->position = cur().end;
            value = b;
            if (failed_) return value;
            continue;
        }
        if (k == tk::LeftParen) {
            ++i_;
            // Starting again from 0 lets any operator bind inside the parentheses, whatever
            // operator is pending outside them.
            Expr* inner = level(0);
            if (failed_) return inner;
            if (kind() != tk::RightParen) return failExpected(inner, Quoted(")"));
            ++i_;
            value = inner;
            continue;
        }
        if (k == tk::LeftBracket) {
            ++i_;
            Expr* set = setConstructor();
            if (failed_) return set;
            if (kind() != tk::RightBracket) return failExpected(set, Quoted("]"));
            ++i_;
            value = set;
            continue;
        }
        // Any other token ends the expression; it must have a value by now. Operators,
        // literals and sets always give one, so only names need the check when they run.
        if (!value) return failExpected(nullptr, ScriptErrorText(se::WordExpression));
        if (!CanBeUnassigned(value)) return value;
        return src_.make<CheckedExpr>(cur().start, value, t_.foundText(i_));
    }
}

Expr* Parser::operand() {
    const Token& tok = cur();
    if (tok.kind == tk::Identifier) {
        DesignatorExpr* d = designator();
        // front() is valid even after a failure, because designator() adds a segment on each of
        // its return paths. A plain local shrinks to its slot; a name with arguments, members or
        // an assignment colon stays a designator.
        const Segment& seg = d->segments.front();
        if (!failed_ && d->segments.size() == 1 && seg.localSlot >= 0 && !seg.hasArgs &&
            !seg.stopsAtColon)
            return src_.make<LocalExpr>(seg.afterPosition, seg.localSlot);
        return d;
    }
    ++i_;
    return src_.make<ConstExpr>(tok.end, tok.value);
}

// A name with its arguments, members and indexes: a.b(1)[2].c
DesignatorExpr* Parser::designator() {
    auto* d = src_.make<DesignatorExpr>(cur().start);
    for (;;) {
        Segment seg;
        seg.name = cur().text;
        seg.nameStart = cur().start;
        // Only the first name can be a local. After a dot the same word is a member, so in a.b a
        // slot is looked up for a alone.
        if (d->segments.empty()) seg.localSlot = usedSlot(seg.name);
        ++i_;
        if (kind() == tk::LeftParen || kind() == tk::LeftBracket) {
            seg.indexed = kind() == tk::LeftBracket;
            seg.hasArgs = true;
            if (!arguments(seg, seg.indexed ? tk::RightBracket : tk::RightParen)) {
                d->segments.push_back(std::move(seg));
                return d;
            }
        }
        const int k = kind();
        seg.afterPosition = cur().start;
        // The cursor stays on the colon, and the caller decides what it means. Where
        // allowAssignment_ is off, as in a case label, the colon simply ends the name, so "a: b"
        // is not taken for the start of an assignment to a.
        if (k == tk::Colon && allowAssignment_) {
            seg.stopsAtColon = true;
            d->segments.push_back(std::move(seg));
            return d;
        }
        // Records from the next token whether the value of this segment is used: true for f in "f
        // + 1", "g(f)" or "f.x", false in the plain call "f;". In "x := f;" the next token says
        // nothing, so assignmentValue_ supplies the answer.
        seg.hasResultToken = IsBinaryOperator(k) || k == tk::RightParen || k == tk::Comma ||
                             k == tk::Dot || assignmentValue_;
        seg.inAssignment = assignmentValue_;
        d->segments.push_back(std::move(seg));
        if (k != tk::Dot) return d;
        ++i_;
        if (kind() != tk::Identifier) {
            // The failure is kept in the last segment's place: evaluating raises it.
            Segment bad;
            bad.nameStart = cur().start;
            Argument a;
            a.expr = fail(nullptr, expectedHere(ScriptErrorText(se::WordIdentifier)));
            bad.args.push_back(a);
            bad.hasArgs = true;
            d->segments.push_back(std::move(bad));
            return d;
        }
    }
}

// The arguments of a call or an index list, up to the closing token. False when reading
// failed (the failure is the last argument).
bool Parser::arguments(Segment& seg, int closeKind) {
    // Arguments are values of their own, not a part of an assignment's value.
    const bool savedAssignment = assignmentValue_;
    assignmentValue_ = false;
    // The destructor puts the flag back on each of the many return paths, failures included.
    struct Restore {
        bool& flag;
        bool saved;
        ~Restore() { flag = saved; }
    } restore{assignmentValue_, savedAssignment};
    ++i_;
    // An empty list as in f() leaves args empty while hasArgs is already set, which keeps it apart
    // from a plain f.
    if (kind() == tk::RightParen) {
        ++i_;
        return true;
    }
    for (;;) {
        Argument a;
        // The 34th argument is refused before it is read. Its failure node is still appended, so
        // args can hold kMaxParameters + 1 entries, the last of them a failure. The open array
        // below follows the same rule.
        if (int(seg.args.size()) == kMaxParameters) {
            a.expr = fail(nullptr, codeAt(se::TooManyParams, cur().start));
            seg.args.push_back(a);
            return false;
        }
        const int next = t_[i_ + 1].kind;
        // An argument that is nothing but a name is also noted as a name: f(a, b + 1) gives a
        // bareName for a and none for the second argument. The cursor does not move, so the name
        // is still read as an expression below.
        if (kind() == tk::Identifier && (next == tk::Comma || next == closeKind)) {
            a.bareName = cur().text;
            a.bareSlot = usedSlot(a.bareName);
        }
        // A '[' at the start of an argument opens an array of expressions and is never handed to
        // setConstructor(), so the same brackets mean different things inside and outside an
        // argument list.
        if (kind() == tk::LeftBracket) {
            a.isOpenArray = true;
            ++i_;
            for (;;) {
                if (int(a.openArray.size()) == kMaxParameters) {
                    a.openArray.push_back(fail(nullptr, codeAt(se::TooManyParams, cur().start)));
                    seg.args.push_back(std::move(a));
                    return false;
                }
                a.openArray.push_back(expression());
                if (failed_) {
                    seg.args.push_back(std::move(a));
                    return false;
                }
                if (kind() != tk::Comma) break;
                ++i_;
            }
            if (kind() != tk::RightBracket) {
                a.openArray.push_back(failExpected(nullptr, Quoted("]")));
                seg.args.push_back(std::move(a));
                return false;
            }
            ++i_;
        } else {
            a.expr = expression();
            if (failed_) {
                seg.args.push_back(std::move(a));
                return false;
            }
        }
        seg.args.push_back(std::move(a));
        if (kind() == tk::Comma) {
            ++i_;
            continue;
        }
        if (kind() == closeKind) {
            ++i_;
            return true;
        }
        Argument bad;
        bad.expr = failExpected(nullptr, Quoted(closeKind == tk::RightParen ? ")" : "]"));
        seg.args.push_back(std::move(bad));
        return false;
    }
}

// [1, a, 3]: integer literals OR their own bits, names their bit 1 shl (value and 31).
Expr* Parser::setConstructor() {
    auto* s = src_.make<SetExpr>(cur().start);
    for (;;) {
        SetElement el;
        el.position = cur().start;
        if (kind() == tk::IntegerLiteral) {
            el.literal = true;
            // The literal is a mask already: [1, 4] stores the bits 1 and 4, which together make
            // 5, while a name whose value is 4 stands for bit 4, which is 16. A name's value is
            // known only at run time, so its designator is stored instead.
            el.bits = uint32_t(cur().value.rawInt());
            ++i_;
        } else if (kind() == tk::Identifier) {
            el.designator = designator();
            if (failed_) {
                s->elements.push_back(el);
                return s;
            }
        } else {
            // Not a failure here: an empty [] and a list ending in a comma both arrive at this
            // return, and level() then tests for the ']'.
            return s;
        }
        s->elements.push_back(el);
        if (kind() == tk::Comma) {
            ++i_;
            continue;
        }
        if (kind() == tk::RightBracket) return s;
        return failExpected(s, Quoted("]"));
    }
}

// ---------------------------------------------------------------------------------------
// Statements

Stmt* Parser::failStmt(FailInfo f) {
    // Sets failed_ even when the caller only wants a node to store for one of several paths. That
    // is why some callers clear the flag right after the call.
    failed_ = true;
    return src_.make<FailStmt>(f.position, std::move(f));
}

Stmt* Parser::failStmtExpected(const QString& what) { return failStmt(expectedHere(what)); }

// Puts what could be read in front of the failure that follows it, so the error takes its place
// after the good part. Null items are left out.
Stmt* Parser::seq(std::initializer_list<Stmt*> items) {
    auto* b = src_.make<BlockStmt>(StmtKind::Seq, cur().start);
    for (Stmt* s : items) {
        if (s) b->items.push_back(s);
    }
    return b;
}

// Used when a statement breaks off after a complete expression, such as an 'if' without its
// 'then'. It keeps the expression together with the type the full statement would have asked of
// it.
Stmt* Parser::evalTyped(Expr* e, uint16_t kind, int start) {
    return src_.make<EvalStmt>(StmtKind::EvalTyped, start, e, kind);
}

Stmt* Parser::statement() {
    if (!enter()) {
        leave();
        return failStmt(depthFail_);
    }
    struct Leave {
        Parser* p;
        ~Leave() { p->leave(); }
    } guard{this};

    const int start = cur().start;
    switch (kind()) {
    case tk::Identifier: return identifierStatement();
    case tk::Begin: return block();
    case tk::If: return ifStatement();
    case tk::While: return whileStatement();
    case tk::Repeat: return repeatStatement();
    case tk::For: return forStatement();
    case tk::Case: return caseStatement();
    case tk::Try: return tryStatement();
    case tk::Raise: return raiseStatement();
    case tk::Break: ++i_; return src_.make<SimpleStmt>(StmtKind::Break, start);
    case tk::Continue: ++i_; return src_.make<SimpleStmt>(StmtKind::Continue, start);
    case tk::Exit: ++i_; return src_.make<SimpleStmt>(StmtKind::Exit, start);
    // The token is not consumed, because the enclosing list or 'if' still has to see it.
    case tk::Semicolon: case tk::End: case tk::Else:
        // The empty statement: it still reaches the statement hook, so that a loop with an
        // empty body keeps the host's windows alive.
        return src_.make<SimpleStmt>(StmtKind::Hook, start);
    case kErrorToken: return failStmt(t_.error());
    default: return failStmtExpected(Quoted(";"));
    }
}

// begin ... end (also the statements after 'finally' or a plain 'except').
BlockStmt* Parser::block() {
    // The cursor stands on the opening word, which is stepped over without a test, so callers must
    // place it there. A full block leaves the cursor just past 'end'; on a broken one failed_
    // stays set for the caller.
    auto* b = src_.make<BlockStmt>(StmtKind::Block, cur().start);
    ++i_;
    for (;;) {
        const int k = kind();
        if (IsStatementStart(k)) {
            Stmt* s = statement();
            if (s) b->items.push_back(s);
            if (failed_) return b;
        } else if (k == tk::Semicolon) {
            // Each ';' becomes an item of its own, so "a; b;" gives four items: call, hook, call,
            // hook. No separator is demanded between statements here; identifierStatement() tests
            // for its own.
            b->items.push_back(src_.make<SimpleStmt>(StmtKind::Hook, cur().start));
            ++i_;
        } else if (k == tk::End) {
            ++i_;
            return b;
        } else if (k == tk::Else || k == tk::Do) {
            b->items.push_back(failStmtExpected(QStringLiteral("statement")));
            return b;
        } else if (k == kErrorToken) {
            b->items.push_back(failStmt(t_.error()));
            return b;
        } else {
            b->items.push_back(failStmtExpected(Quoted("end")));
            return b;
        }
    }
}

// An assignment to a name (a local, a variable, a member, an element) or a call.
Stmt* Parser::identifierStatement() {
    const int start = cur().start;
    DesignatorExpr* d = designator();
    // The failure already sits in the last segment, so a call statement around the designator is
    // enough to carry it.
    if (failed_) return src_.make<CallStmt>(start, d);
    Stmt* node;
    Segment& last = d->segments.back();
    if (last.stopsAtColon) {
        // The assignment sign is read as two tokens, ':' and '='. designator() stopped on the
        // first of them.
        ++i_;
        if (kind() != tk::Equal) return seq({src_.make<CallStmt>(start, d), failStmtExpected(Quoted("="))});
        ++i_;
        const int valueStart = i_;
        // Set only while the value is read, so that names in it know their result is wanted. It
        // must be off again before the next statement, or plain calls would be marked as part of
        // an assignment.
        assignmentValue_ = true;
        Expr* value = expression();
        assignmentValue_ = false;
        // Only a lone local without an index or arguments can be stored straight into its slot.
        // The ByRef flag is masked off, so vtyp is the bare type also for a reference parameter.
        if (d->segments.size() == 1 && !last.hasArgs && last.localSlot >= 0) {
            const uint16_t vtyp = scope_->body->locals[size_t(last.localSlot)].vtyp & uint16_t(~sk::ByRef);
            node = src_.make<AssignLocalStmt>(start, last.localSlot, vtyp, value);
        } else {
            auto* a = src_.make<AssignStmt>(start);
            a->target = d;
            a->value = value;
            a->targetStart = last.nameStart;
            // True when the value was exactly one token, a name: "x := y;" stores y as
            // valueBareName, while "x := y + 1;" moves the cursor further and stores nothing.
            if (!failed_ && i_ == valueStart + 1 && t_[valueStart].kind == tk::Identifier &&
                CannotContinueExpression(kind()))
                a->valueBareName = t_[valueStart].text;
            node = a;
        }
        if (failed_) return node;
    } else {
        node = src_.make<CallStmt>(start, d);
    }
    // The ending token stays unread for the enclosing list. After a failed value this test is
    // skipped, since the cursor may stand anywhere.
    if (!EndsIdentifierStatement(kind())) return seq({node, failStmtExpected(Quoted(";"))});
    return node;
}

Stmt* Parser::ifStatement() {
    const int ifToken = i_;
    auto* node = src_.make<IfStmt>(cur().start);
    ++i_;
    node->conditionStart = cur().start;
    const bool saved = allowAssignment_;
    allowAssignment_ = false;
    node->condition = expression();
    allowAssignment_ = saved;
    // With an unreadable condition there is no branch to choose, so the whole statement shrinks to
    // evaluating the condition, which holds the failure.
    if (failed_) return src_.make<EvalStmt>(StmtKind::Eval, node->position, node->condition);
    if (kind() != tk::Then)
        return seq({evalTyped(node->condition, sk::Boolean, node->conditionStart),
                    failStmtExpected(Quoted("then"))});
    ++i_;
    (void)ifToken;

    const int thenStart = i_;
    Stmt* thenStmt = statement();
    const bool thenFailed = failed_;
    failed_ = false;
    const int thenEnd = i_;
    // The same text is now passed over by the skipper, because a false condition skips this branch
    // instead of running it. The two can fail differently: the parser's error stays in whenTrue,
    // and the skipper's error goes to whenFalse. Clearing failed_ first keeps an error in one path
    // from hiding the other.
    const SkipResult skipThen = src_.skipper().statement(thenStart);
    node->whenTrue = thenStmt;
    if (!skipThen.ok()) node->whenFalse = failStmt(*skipThen.fail);
    failed_ = false;
    // Reading goes on where the parser ended, or where the skipper ended if the parser failed.
    // When both failed there is no known place to go on, and failed_ is set again so that the
    // enclosing list stops.
    const int p = !thenFailed ? thenEnd : (skipThen.ok() ? skipThen.end : -1);
    if (p < 0) {
        failed_ = true;
        return node;
    }
    i_ = p;
    if (kind() != tk::Else) return node;

    ++i_;
    const int elseStart = i_;
    Stmt* elseStmt = statement();
    const bool elseFailed = failed_;
    failed_ = false;
    const int elseEnd = i_;
    const SkipResult skipElse = src_.skipper().statement(elseStart);
    if (!skipElse.ok()) {
        // A true condition runs the first branch and must then pass over the 'else' part, so an
        // 'else' that cannot be skipped is an error after that branch, not before it.
        node->whenTrue = seq({thenStmt, failStmt(*skipElse.fail)});
        failed_ = false;
    }
    // If the first branch could not be skipped, whenFalse already holds that failure and must keep
    // it, since a false condition would never get as far as 'else'.
    if (skipThen.ok()) node->whenFalse = elseStmt;
    const int q = !elseFailed ? elseEnd : (skipElse.ok() ? skipElse.end : -1);
    if (q < 0) {
        failed_ = true;
        return node;
    }
    i_ = q;
    return node;
}

// Parses a loop's body; the statement after the loop is where the skipper, passing over the
// text from `skipFrom`, ends.
template <class Loop>
Stmt* Parser::loopBody(Loop* node, int skipFrom) {
    // A failure in the body stays in the body node and is met only if the loop runs at least once,
    // so the flag is cleared and reading goes on after the loop. If the skipper fails too,
    // failStmt() sets the flag again and the enclosing list stops.
    node->body = statement();
    failed_ = false;
    const SkipResult skip = src_.skipper().statement(skipFrom);
    if (!skip.ok()) {
        node->afterLoop = failStmt(*skip.fail);
        return node;
    }
    i_ = skip.end;
    return node;
}

Stmt* Parser::whileStatement() {
    const int whileToken = i_;
    auto* node = src_.make<WhileStmt>(cur().start);
    ++i_;
    node->conditionStart = cur().start;
    node->condition = expression();
    if (failed_) return src_.make<EvalStmt>(StmtKind::Eval, node->position, node->condition);
    if (kind() != tk::Do)
        return seq({evalTyped(node->condition, sk::Boolean, node->conditionStart),
                    failStmtExpected(Quoted("do"))});
    ++i_;
    // A loop that ends goes on after the whole statement as the skipper passes it.
    return loopBody(node, whileToken);
}

Stmt* Parser::repeatStatement() {
    const int repeatToken = i_;
    auto* node = src_.make<RepeatStmt>(cur().start);
    node->body = src_.make<BlockStmt>(StmtKind::Block, cur().start);
    ++i_;
    bool reachedUntil = false;
    for (;;) {
        const int k = kind();
        if (IsStatementStart(k)) {
            Stmt* s = statement();
            if (s) node->body->items.push_back(s);
            if (failed_) break;
            if (kind() == tk::Until) {
                reachedUntil = true;
                break;
            }
            ++i_;  // the token after a statement (normally ';') is passed over
        } else if (k == tk::Semicolon) {
            node->body->items.push_back(src_.make<SimpleStmt>(StmtKind::Hook, cur().start));
            ++i_;
        } else if (k == tk::Until) {
            reachedUntil = true;
            break;
        } else if (k == tk::Else || k == tk::Do) {
            node->body->items.push_back(failStmtExpected(QStringLiteral("statement")));
            break;
        } else if (k == kErrorToken) {
            node->body->items.push_back(failStmt(t_.error()));
            break;
        } else {
            node->body->items.push_back(failStmtExpected(Quoted("until")));
            break;
        }
    }
    failed_ = false;
    if (!reachedUntil) {
        // The body cannot end normally; break and continue still reach the test.
        const SkipResult r = src_.skipper().toUntil(repeatToken);
        if (!r.ok()) {
            node->untilFail = failStmt(*r.fail);
            return node;
        }
        // toUntil() ends just past the 'until', and the step below adds one for both paths. With
        // an end of 12 the cursor goes to 11 and then back to 12, the first token of the
        // condition.
        i_ = r.end - 1;
    }
    ++i_;
    // A condition that fails stays inside the node, unlike that of 'while', because the body runs
    // once before the condition is evaluated.
    node->condition = expression();
    node->conditionEnd = cur().end;
    if (failed_) return node;
    return node;
}

Stmt* Parser::forStatement() {
    auto* node = src_.make<ForStmt>(cur().start);
    ++i_;
    if (kind() != tk::Identifier) return failStmtExpected(ScriptErrorText(se::WordIdentifier));
    node->variable = cur().text;
    node->variableStart = cur().start;
    // Asks the scope directly and not usedSlot(), so the loop variable keeps its slot even when
    // its name is in the unbound list.
    if (scope_) node->slot = scope_->find(node->variable);
    if (node->slot >= 0) node->vtyp = scope_->body->locals[size_t(node->slot)].vtyp & uint16_t(~sk::ByRef);
    ++i_;
    if (kind() != tk::Colon) return failStmtExpected(Quoted(":"));
    ++i_;
    if (kind() != tk::Equal) return failStmtExpected(Quoted("="));
    ++i_;
    const bool saved = allowAssignment_;
    allowAssignment_ = false;
    node->firstStart = cur().start;
    node->first = expression();
    if (failed_) {
        allowAssignment_ = saved;
        return src_.make<EvalStmt>(StmtKind::Eval, node->position, node->first);
    }
    // Built for the broken forms below, where the first bound must still be evaluated before the
    // error. A complete loop uses node->first and node->last instead.
    Stmt* first = evalTyped(node->first, sk::Integer, node->firstStart);
    if (kind() != tk::To) {
        allowAssignment_ = saved;
        return seq({first, failStmtExpected(Quoted("to"))});
    }
    ++i_;
    node->lastStart = cur().start;
    node->last = expression();
    allowAssignment_ = saved;
    if (failed_) return seq({first, src_.make<EvalStmt>(StmtKind::Eval, node->position, node->last)});
    if (kind() != tk::Do)
        return seq({first, evalTyped(node->last, sk::Integer, node->lastStart),
                    failStmtExpected(Quoted("do"))});
    ++i_;
    // The body's start is passed by value before the body is read, so the skipper starts at the
    // same token as statement().
    return loopBody(node, i_);
}

Stmt* Parser::caseStatement() {
    const int caseToken = i_;
    auto* node = src_.make<CaseStmt>(cur().start);
    ++i_;
    const bool saved = allowAssignment_;
    allowAssignment_ = false;
    node->selectorStart = cur().start;
    node->selector = expression();
    allowAssignment_ = saved;
    if (failed_) return src_.make<EvalStmt>(StmtKind::Eval, node->position, node->selector);
    if (kind() != tk::Of)
        return seq({evalTyped(node->selector, sk::Integer, node->selectorStart),
                    failStmtExpected(Quoted("of"))});
    ++i_;
    bool complete = false;
    for (;;) {
        const int k = kind();
        if (k == tk::Identifier || k == tk::IntegerLiteral) {
            CaseBranch br;
            br.labelStart = cur().start;
            // Off for the label only, so that its colon ends the label. It has to be restored
            // before the body, which may contain assignments.
            allowAssignment_ = false;
            br.label = expression();
            allowAssignment_ = saved;
            if (failed_) {
                node->branches.push_back(br);
                break;
            }
            if (kind() != tk::Colon) {
                node->branches.push_back(br);
                node->otherwise = failStmtExpected(Quoted(":"));
                break;
            }
            ++i_;
            br.readColon = true;
            const int bodyStart = i_;
            br.body = statement();
            // An error in one branch concerns only a run that picks that branch. It stays in
            // br.body, and the skipper finds where the next label begins.
            failed_ = false;
            const SkipResult skip = src_.skipper().statement(bodyStart);
            if (!skip.ok()) {
                // A label that does not match has its body passed over, so text that cannot be
                // skipped is a failure of its own, apart from any error in the body. No later
                // branch can be found after it.
                br.skipFail = failStmt(*skip.fail);
                node->branches.push_back(br);
                break;
            }
            node->branches.push_back(br);
            i_ = skip.end;
            if (kind() == tk::Semicolon) ++i_;
        } else if (k == tk::Else) {
            ++i_;
            node->hasOtherwise = true;
            node->otherwise = statement();
            complete = !failed_;
            break;
        } else if (k == tk::End) {
            ++i_;
            complete = true;
            break;
        } else {
            node->otherwise = k == kErrorToken ? failStmt(t_.error()) : failStmtExpected(Quoted("end"));
            break;
        }
    }
    failed_ = false;
    // Wherever a branch ran, the rest of the statement is passed over up to its end.
    const SkipResult whole = src_.skipper().statement(caseToken);
    // The skipper's end of the whole statement wins over the cursor. If it fails, only a statement
    // read through its own 'end' has a known place to go on, with i_ already past it. The other
    // cases set failed_.
    if (whole.ok()) {
        i_ = whole.end;
    } else if (!complete) {
        failed_ = true;
    } else if (node->hasOtherwise) {
        // 'else' statement read; its closing 'end' is missing.
        failed_ = true;
    }
    return node;
}

Stmt* Parser::tryStatement() {
    const int tryToken = i_;
    auto* node = src_.make<TryStmt>(cur().start);
    node->body = src_.make<BlockStmt>(StmtKind::Block, cur().start);
    ++i_;
    bool broken = false;
    for (;;) {
        const int k = kind();
        if (IsStatementStart(k)) {
            Stmt* s = statement();
            if (s) node->body->items.push_back(s);
            if (failed_) {
                broken = true;
                break;
            }
        } else if (k == tk::Semicolon) {
            node->body->items.push_back(src_.make<SimpleStmt>(StmtKind::Hook, cur().start));
            ++i_;
        } else if (k == tk::Finally || k == tk::Except) {
            break;
        } else {
            node->body->items.push_back(k == kErrorToken ? failStmt(t_.error())
                                                         : failStmtExpected(Quoted("finally")));
            broken = true;
            break;
        }
    }
    failed_ = false;
    if (broken) {
        // The handlers are wanted even when the body is broken, since the body's error is raised
        // inside the 'try'. The skipper stops on 'finally' or 'except' itself, as the test below
        // reads that word.
        const SkipResult r = src_.skipper().toFinallyOrExcept(tryToken + 1);
        if (!r.ok()) {
            node->handlersFail = failStmt(*r.fail);
            return node;
        }
        i_ = r.end;
    }
    bool complete = true;
    if (kind() == tk::Finally) {
        node->isFinally = true;
        node->finallyBlock = block();
        complete = !failed_;
    } else {
        const int exceptToken = i_;
        ++i_;
        if (kind() == tk::On) {
            exceptHandlers(node);
            complete = !failed_;
        } else {
            // Looking for 'on' moved the cursor past 'except'. It goes back because block() steps
            // over its opening word itself.
            i_ = exceptToken;
            node->exceptBlock = block();
            complete = !failed_;
        }
    }
    failed_ = false;
    // If body and handlers were both read in full, the cursor is already past 'end'. Otherwise the
    // skipper passes the statement from 'try' on, and failed_ is set only if that fails as well.
    if (!broken && complete) return node;
    const SkipResult whole = src_.skipper().statement(tryToken);
    if (whole.ok()) i_ = whole.end;
    else failed_ = true;
    return node;
}

// on [Name:] Class do statement; ... [else statement] end
void Parser::exceptHandlers(TryStmt* node) {
    for (;;) {
        const int k = kind();
        if (k == tk::On) {
            ExceptHandler h;
            ++i_;
            if (kind() != tk::Identifier) {
                node->handlersFail = failStmtExpected(ScriptErrorText(se::WordIdentifier));
                return;
            }
            // Whether this word is a variable or a class is known only after the next token. "on
            // E: EError do" moves E to the variable and reads EError as the class; "on EError do"
            // leaves the variable empty.
            QString first = cur().text;
            ++i_;
            if (kind() == tk::Colon) {
                h.variable = first;
                ++i_;
                if (kind() != tk::Identifier) {
                    node->handlersFail = failStmtExpected(ScriptErrorText(se::WordIdentifier));
                    return;
                }
                first = cur().text;
                ++i_;
            }
            h.className = first;
            h.classStart = t_[i_ - 1].start;
            h.afterClass = cur().start;
            if (kind() != tk::Do) {
                node->handlers.push_back(h);
                node->handlersFail = failStmtExpected(Quoted("do"));
                return;
            }
            ++i_;
            // A variable added below is visible in its own handler only: cutting the list back to
            // this size hides it again, while its slot in the body's locals remains. A name that
            // is already visible keeps its old slot and is marked redeclared.
            const size_t visibleBefore = scope_ ? scope_->visible.size() : 0;
            if (!h.variable.isEmpty() && scope_) {
                h.variableSlot = scope_->find(h.variable);
                if (h.variableSlot >= 0) {
                    h.redeclared = true;
                } else {
                    h.variableSlot = scope_->add(h.variable, sk::Object, h.className);
                }
            }
            const int bodyStart = i_;
            h.body = statement();
            failed_ = false;
            if (scope_) scope_->visible.resize(visibleBefore);
            node->handlers.push_back(h);
            // As in a case statement, a handler's own error stays in its body, and the skipper
            // decides where the next 'on', 'else' or 'end' is looked for.
            const SkipResult skip = src_.skipper().statement(bodyStart);
            if (!skip.ok()) {
                node->handlersFail = failStmt(*skip.fail);
                return;
            }
            i_ = skip.end;
            if (kind() == tk::Semicolon) ++i_;
        } else if (k == tk::Else) {
            ++i_;
            node->hasOtherwise = true;
            node->otherwise = statement();
            if (failed_) return;
            if (kind() != tk::End) {
                node->otherwise = seq({node->otherwise, failStmtExpected(Quoted("end"))});
                return;
            }
            ++i_;
            return;
        } else if (k == tk::End) {
            ++i_;
            return;
        } else {
            node->handlersFail = k == kErrorToken ? failStmt(t_.error()) : failStmtExpected(Quoted("end"));
            return;
        }
    }
}

Stmt* Parser::raiseStatement() {
    ++i_;
    switch (kind()) {
    case tk::Semicolon: case tk::End: case tk::Else: case tk::Finally: case tk::Except:
    case tk::Begin: case tk::Empty:
        // The token after 'raise' is left unread, since it belongs to the enclosing list.
        return src_.make<RaiseStmt>(StmtKind::RaiseBare, cur().start);
    case tk::Identifier: {
        auto* r = src_.make<RaiseStmt>(StmtKind::RaiseValue, cur().start);
        // Only a designator is read, not a full expression, so operators are not taken as part of
        // the raised value. If it fails, failed_ stays set and the designator holds the error.
        r->value = designator();
        return r;
    }
    case kErrorToken:
        return failStmt(t_.error());
    default:
        return failStmt(codeAt(se::ClassRequired, cur().start));
    }
}

// ---------------------------------------------------------------------------------------
// Declarations

void Parser::addDecl(std::vector<Decl>& out, Decl d) {
    // A repeated name is not a reading error: the declaration is marked redeclared and points to
    // the slot already in use. Without a scope no slot is given at all. An array is added with
    // type 0, as its item type is kept in the shape.
    if (scope_) {
        const int existing = scope_->find(d.name);
        if (existing >= 0) {
            d.redeclared = true;
            d.slot = existing;
        } else {
            d.slot = scope_->add(d.name, d.isArray ? 0 : d.typeKind, d.typeName);
        }
    }
    out.push_back(std::move(d));
}

// var a, b: type; c: array[1..3, -2..2] of integer; ...
bool Parser::varSection(std::vector<Decl>& out) {
    ++i_;
    for (;;) {
        // Names are gathered with their positions first, because the type comes after the last of
        // them. "var a, b: integer;" then yields two declarations, both copied from one prototype.
        std::vector<std::pair<QString, int>> names;
        for (;;) {
            if (kind() != tk::Identifier) {
                Decl f;
                f.kind = DeclKind::Fail;
                // Errors in a declaration are reported by a Fail entry at the end of the list
                // together with the result false. failed_ is not set for them.
                f.fail = expectedHere(ScriptErrorText(se::WordIdentifier));
                out.push_back(f);
                return false;
            }
            names.emplace_back(cur().text, cur().start);
            ++i_;
            if (kind() != tk::Comma) break;
            ++i_;
        }
        Decl proto;
        if (kind() != tk::Colon) {
            proto.kind = DeclKind::Fail;
            proto.fail = expectedHere(Quoted(":"));
            out.push_back(proto);
            return false;
        }
        ++i_;
        if (kind() == tk::Array) {
            if (!arrayType(proto)) {
                out.push_back(proto);
                return false;
            }
        } else if (kind() == tk::Identifier) {
            proto.typeName = cur().text;
            proto.typeKind = TypeNameToKind(proto.typeName);
            ++i_;
        } else {
            proto.kind = DeclKind::Fail;
            proto.fail = expectedHere(ScriptErrorText(se::WordIdentifier));
            out.push_back(proto);
            return false;
        }
        for (auto& [name, pos] : names) {
            Decl d = proto;
            d.name = name;
            d.position = pos;
            addDecl(out, std::move(d));
        }
        if (kind() != tk::Semicolon) {
            Decl f;
            f.kind = DeclKind::Fail;
            f.fail = expectedHere(Quoted(";"));
            out.push_back(f);
            return false;
        }
        ++i_;
        // Another name right after the ';' continues the section; any other token closes it and is
        // left for body() to judge.
        if (kind() != tk::Identifier) return true;
    }
}

// array [low..high, ...] of type
bool Parser::arrayType(Decl& d) {
    // Turns the declaration itself into the failure, so the caller has only to append it and stop.
    auto failWith = [&](FailInfo f) {
        d.kind = DeclKind::Fail;
        d.fail = std::move(f);
        return false;
    };
    d.isArray = true;
    ++i_;
    if (kind() != tk::LeftBracket) return failWith(expectedHere(Quoted("[")));
    ++i_;
    for (;;) {
        bool negative = false;
        if (kind() == tk::Minus) {
            negative = true;
            ++i_;
        }
        // The bounds come as one token with the dots inside, and a leading minus as a token before
        // it. For -2..2 the minus sets negative, the text is "2..2", the dots are at index 1, and
        // the bounds become -2 and 2.
        const QString text = cur().text;
        const int dots = text.indexOf(QLatin1String(".."));
        if (dots < 0) return failWith(expectedHere(Quoted("..")));
        bool okLow = false, okHigh = false;
        int low = text.left(dots).toInt(&okLow);
        const int high = text.mid(dots + 2).toInt(&okHigh);
        if (!okLow || !okHigh) return failWith(expectedHere(QStringLiteral("'Integer Value'")));
        if (negative) low = -low;
        // Tested before the write, so an 11th dimension fails instead of being stored at index 10.
        // Equal bounds pass the next test and give a dimension of one element.
        if (d.shape.dimensions == 10) return failWith(codeAt(se::InvalidDimension, cur().start));
        if (high < low) return failWith(codeAt(se::InvalidRange, cur().start));
        d.shape.low[d.shape.dimensions] = low;
        d.shape.high[d.shape.dimensions] = high;
        ++d.shape.dimensions;
        ++i_;
        if (kind() != tk::Comma) break;
        ++i_;
    }
    if (kind() != tk::RightBracket) return failWith(expectedHere(Quoted("]")));
    ++i_;
    if (kind() != tk::Of) return failWith(expectedHere(Quoted("of")));
    ++i_;
    if (kind() != tk::Identifier) return failWith(expectedHere(ScriptErrorText(se::WordIdentifier)));
    d.typeName = cur().text;
    d.shape.itemType = TypeNameToKind(d.typeName);
    // An array needs an item type that is known by now. A plain variable with an unknown type name
    // is accepted by varSection() with whatever kind the lookup gave.
    if (d.shape.itemType == 0)
        return failWith(codeAt(se::Internal, cur().start, d.typeName + QLatin1String(" array type not implemented")));
    ++i_;
    return true;
}

// const a = expression; ...
bool Parser::constSection(std::vector<Decl>& out) {
    ++i_;
    for (;;) {
        if (kind() != tk::Identifier) {
            Decl f;
            f.kind = DeclKind::Fail;
            f.fail = expectedHere(ScriptErrorText(se::WordIdentifier));
            out.push_back(f);
            return false;
        }
        Decl d;
        d.kind = DeclKind::Const;
        d.name = cur().text;
        d.position = cur().start;
        ++i_;
        if (kind() != tk::Equal) {
            d.kind = DeclKind::Fail;
            d.fail = expectedHere(QStringLiteral("="));
            out.push_back(d);
            return false;
        }
        ++i_;
        d.value = expression();
        if (failed_) {
            // The failure is inside d.value, so the flag is cleared and the declaration becomes
            // one that is only evaluated. It is not given a slot.
            failed_ = false;
            d.kind = DeclKind::Eval;  // the value raises its own failure
            out.push_back(d);
            return false;
        }
        if (kind() != tk::Semicolon) {
            // The value is complete, so it is evaluated first, and the missing ';' fails in a
            // second entry after it.
            d.kind = DeclKind::Eval;
            out.push_back(d);
            Decl f;
            f.kind = DeclKind::Fail;
            f.fail = expectedHere(Quoted(";"));
            out.push_back(f);
            return false;
        }
        ++i_;
        // Added only after its value was read, so the name of the constant inside its own value
        // does not refer to the new slot.
        addDecl(out, std::move(d));
        if (kind() != tk::Identifier) return true;
    }
}

// A function body: parameters, Result, declarations, then the block ending with 'end;'.
Body* Parser::body(int startToken, const FunctionHeader* header) {
    Body* b = src_.makeBody();
    // The scope lives on the stack while scope_ points to it, so each return below must put the
    // old pointer back first.
    Scope scope;
    scope.body = b;
    Scope* savedScope = scope_;
    scope_ = &scope;
    i_ = startToken;
    failed_ = false;
    if (header) {
        // Parameters are added in order, duplicates too, so parameter p always has slot p. A
        // repeated name only records entryFail, and the first such failure is the one kept.
        for (int p = 0; p < header->parameterCount; ++p) {
            if (scope.find(header->parameterNames[p]) >= 0 && !b->entryFail) {
                b->entryFail = codeAt(se::Redeclared, -1, header->parameterNames[p]);
            }
            scope.add(header->parameterNames[p], header->parameterTypes[p], QString());
        }
        b->parameterCount = header->parameterCount;
        if (header->resultType != 0) {
            if (scope.find(QStringLiteral("Result")) >= 0 && !b->entryFail)
                b->entryFail = codeAt(se::Redeclared, -1, QStringLiteral("Result"));
            // Result follows the parameters: a function with two parameters uses slots 0 and 1 for
            // them and 2 for Result. A header without a result type adds no such local.
            b->resultSlot = scope.add(QStringLiteral("Result"), header->resultType, QString());
        }
    } else {
        // Without a header there are no parameters, so Result is a variant in slot 0.
        b->resultSlot = scope.add(QStringLiteral("Result"), sk::Variant, QString());
    }
    // 'var' and 'const' sections may come in any number and order until 'begin'. A failed section
    // ends the reading, and the block is then not read.
    for (;;) {
        bool ok = true;
        if (kind() == tk::Var) ok = varSection(b->decls);
        else if (kind() == tk::Const) ok = constSection(b->decls);
        else if (kind() == tk::Begin) break;
        else {
            Decl f;
            f.kind = DeclKind::Fail;
            f.fail = kind() == kErrorToken ? t_.error() : expectedHere(Quoted("begin"));
            b->decls.push_back(f);
            ok = false;
        }
        if (!ok) {
            scope_ = savedScope;
            return b;
        }
    }
    b->block = block();
    // The text after the closing 'end' is tested only when the block was read in full. The failure
    // is stored apart from the block, so the statements come before it.
    if (!failed_ && kind() != tk::Semicolon) b->trailingFail = failStmtExpected(Quoted(";"));
    failed_ = false;
    scope_ = savedScope;
    return b;
}

Expr* Parser::wholeExpression() {
    // Reading stops at the first token that cannot go on the expression, and the tokens after it
    // are not looked at. An empty text gives a failure node, not null.
    i_ = 0;
    failed_ = false;
    return expression();
}

}  // namespace syntax
