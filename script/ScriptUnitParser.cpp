// The parser's declarations of units and programs: function headers, external functions,
// used units and class declarations (see ScriptParser.h).
#include "script/ScriptError.h"
#include "script/ScriptParser.h"

namespace syntax {

namespace {
QString Quoted(const char* word) { return QLatin1Char('\'') + QLatin1String(word) + QLatin1Char('\''); }
}  // namespace

// ( [var|const] a, b: type [ignored tokens]; ... )
bool Parser::parameterList(FunctionHeader& h, FailInfo& f) {
    // Entered on the opening parenthesis and left behind the closing one. On failure i_ stays at
    // the token that did not fit.
    ++i_;
    if (kind() == tk::RightParen) {
        ++i_;
        return true;
    }
    for (;;) {
        bool byRef = false;
        if (kind() == tk::Var) {
            byRef = true;
            ++i_;
        } else if (kind() == tk::Const) {
            ++i_;
        }
        // Names of one group share a type that is known only after the colon, so the group's start
        // is remembered. In (var a, b: Integer; c: String) with an empty header, the first group
        // fills entries 0 and 1 with ByRef set, the second starts at 2 without it.
        const int first = h.parameterCount;
        for (;;) {
            if (kind() != tk::Identifier) {
                f = expectedHere(ScriptErrorText(se::WordIdentifier));
                return false;
            }
            // Tested before the store, so parameterCount never exceeds kMaxParameters.
            if (h.parameterCount == kMaxParameters) {
                f = codeAt(se::TooManyParams, cur().start);
                return false;
            }
            h.parameterNames[h.parameterCount++] = cur().text;
            ++i_;
            if (kind() != tk::Comma) break;
            ++i_;
        }
        // Stays 0 for a parameter without a type; an untyped var parameter then carries the ByRef
        // flag alone.
        uint16_t type = 0;
        if (kind() == tk::Colon) {
            ++i_;
            if (kind() != tk::Identifier) {
                f = expectedHere(ScriptErrorText(se::WordIdentifier));
                return false;
            }
            type = TypeNameToKind(cur().text);
            ++i_;
        }
        // Default values and whatever else follows the type are passed over.
        while (kind() != tk::Semicolon && kind() != tk::RightParen) {
            // Without this stop the loop would not end, because indexes past the end keep
            // answering the last token. An error token reports its own stored failure instead of a
            // missing parenthesis.
            if (kind() == tk::Empty || kind() == kErrorToken) {
                f = kind() == kErrorToken ? t_.error() : expectedHere(Quoted(")"));
                return false;
            }
            ++i_;
        }
        for (int p = first; p < h.parameterCount; ++p)
            h.parameterTypes[p] = uint16_t(type | (byRef ? sk::ByRef : 0));
        if (kind() == tk::Semicolon) {
            ++i_;
            continue;
        }
        ++i_;
        return true;
    }
}

// procedure|function Name[.Name] [(parameters)] [: Type]; then a body, 'external ...', or
// in the interface section nothing more.
bool Parser::functionDeclaration(UnitItem& item, int section) {
    // Replaces whatever kind was set earlier, such as External, because unit judges a lone
    // function by this kind. It returns false so that callers can fail in one statement.
    auto failWith = [&](FailInfo f) {
        item.kind = UnitItemKind::Fail;
        item.fail = std::move(f);
        return false;
    };
    FunctionHeader& h = item.header;
    item.position = cur().start;
    h.isFunction = kind() == tk::Function;
    ++i_;
    if (kind() != tk::Identifier) return failWith(expectedHere(ScriptErrorText(se::WordIdentifier)));
    h.name = cur().text;
    ++i_;
    if (kind() == tk::Dot) {
        ++i_;
        if (kind() != tk::Identifier) return failWith(expectedHere(ScriptErrorText(se::WordIdentifier)));
        h.name = cur().text;  // a method of a script class is found by its bare name
        ++i_;
    }
    if (kind() == tk::LeftParen) {
        FailInfo f;
        if (!parameterList(h, f)) return failWith(f);
    }
    // A procedure skips this part, so a colon after its header fails at the semicolon test below.
    if (h.isFunction) {
        if (kind() != tk::Colon) return failWith(expectedHere(Quoted(":")));
        ++i_;
        if (kind() != tk::Identifier) return failWith(expectedHere(ScriptErrorText(se::WordIdentifier)));
        h.resultType = TypeNameToKind(cur().text);
        // A result type that yields 0 is treated as Variant, whereas a parameter's type keeps the
        // 0.
        if (h.resultType == 0) h.resultType = sk::Variant;
        ++i_;
    }
    if (kind() != tk::Semicolon) return failWith(expectedHere(Quoted(";")));
    // The body's range begins right behind the header's semicolon, so local declarations before
    // "begin" belong to it.
    h.bodyStart = cur().end;
    ++i_;

    // Tested before the interface section is considered, so an external function is recorded there
    // too.
    if (kind() == tk::External) {
        item.kind = UnitItemKind::External;
        ++i_;
        if (kind() == tk::StringLiteral) {
            item.library = cur().value.asString();
        } else if (kind() == tk::Identifier) {
            // The identifier is kept as a name and flagged; its value is not looked up here.
            item.library = cur().text;
            item.libraryIsName = true;
        } else {
            return failWith(expectedHere(QStringLiteral("'string constant'")));
        }
        ++i_;
        // "name" and "index" are not reserved words and arrive as identifiers, hence the
        // comparison of a lower-case copy. One of them must follow the library.
        const QString word = kind() == tk::Identifier ? cur().text.toLower() : QString();
        if (word == QLatin1String("name")) {
            ++i_;
            if (kind() != tk::StringLiteral) return failWith(expectedHere(QStringLiteral("'string constant'")));
            item.entryName = cur().value.asString();
            // -1 tells that the entry is found by its name and not by a number.
            item.entryIndex = -1;
        } else if (word == QLatin1String("index")) {
            ++i_;
            if (kind() != tk::IntegerLiteral) return failWith(expectedHere(QStringLiteral("'integer constant'")));
            item.entryIndex = int(cur().value.rawInt());
        } else {
            return failWith(expectedHere(QStringLiteral("'name' or 'index'")));
        }
        ++i_;
        if (kind() != tk::Semicolon) return failWith(expectedHere(Quoted(";")));
        ++i_;
        return true;
    }
    if (section == 1) {
        item.kind = UnitItemKind::Section;  // a header in the interface: nothing is recorded
        item.section = -1;
        return true;
    }
    item.kind = UnitItemKind::Function;
    const Skipper& skip = src_.skipper();
    // The body is only measured here, not parsed: the first skip finds its "begin", the second
    // runs from there past the matching "end". The result is one past that "end", which is why
    // bodyEnd comes from token i_ - 1.
    SkipResult r = skip.to(i_, tk::Begin);
    if (r.ok()) r = skip.toEnd(r.end);
    if (!r.ok()) return failWith(*r.fail);
    i_ = r.end;
    h.bodyEnd = t_[i_ - 1].end;
    if (kind() != tk::Semicolon) return failWith(expectedHere(Quoted(";")));
    ++i_;
    return true;
}

// uses A, 'B' in 'file', C;
bool Parser::usesClause(UnitItem& item) {
    // Set before anything can fail, because unit treats a failed uses clause differently from
    // other failures.
    item.kind = UnitItemKind::Uses;
    item.position = cur().start;
    ++i_;
    for (;;) {
        UsedUnit u;
        u.position = cur().start;
        if (kind() == tk::Identifier) u.name = cur().text;
        else if (kind() == tk::StringLiteral) u.name = cur().value.asString();
        else break;
        // Stored before the separator is checked, so a name followed by a wrong token is still in
        // the list.
        item.uses.push_back(u);
        ++i_;
        // Passes over "in" and the one token after it; the file name is not recorded. In uses B in
        // 'b.pas', C the next token seen is the comma.
        if (kind() == tk::In) i_ += 2;
        if (kind() == tk::Comma) {
            ++i_;
            continue;
        }
        if (kind() == tk::Semicolon) {
            ++i_;
            return true;
        }
        item.fail = expectedHere(Quoted(","));
        return false;
    }
    item.fail = kind() == kErrorToken ? t_.error() : expectedHere(ScriptErrorText(se::WordIdentifier));
    return false;
}

// type Name = class(Base) ... end;
bool Parser::classDeclaration(UnitItem& item) {
    item.kind = UnitItemKind::Class;
    item.position = cur().start;
    // Unlike in functionDeclaration, the kind stays Class; unit turns the failure into a Fail
    // item.
    auto failWith = [&](FailInfo f) {
        item.fail = std::move(f);
        return false;
    };
    ++i_;
    if (kind() != tk::Identifier) return failWith(expectedHere(ScriptErrorText(se::WordIdentifier)));
    item.className = cur().text;
    ++i_;
    if (kind() != tk::Equal) return failWith(expectedHere(Quoted("=")));
    ++i_;
    if (kind() != tk::Class) return failWith(expectedHere(ScriptErrorText(se::WordClassDeclaration)));
    ++i_;
    if (kind() != tk::LeftParen) return failWith(expectedHere(Quoted("(")));
    ++i_;
    if (kind() != tk::Identifier) return failWith(expectedHere(ScriptErrorText(se::WordIdentifier)));
    item.baseClassName = cur().text;
    ++i_;
    if (kind() != tk::RightParen) return failWith(expectedHere(Quoted(")")));
    // Members are passed over, so only the class name and its base are recorded. Here the result
    // is the index of the "end" itself, hence the + 1 below.
    SkipResult r = src_.skipper().to(i_, tk::End);
    if (!r.ok()) return failWith(*r.fail);
    i_ = r.end + 1;
    if (kind() != tk::Semicolon) return failWith(expectedHere(Quoted(";")));
    ++i_;
    return true;
}

// A unit (unit Name; declarations end.), a program (program Name; declarations begin ...
// end.) or one function declaration.
void Parser::unit(UnitTree& out) {
    // Starts from the first token with cleared state, so an earlier parse by the same object
    // leaves no trace in the cursor, the failure flag or the scope.
    i_ = 0;
    failed_ = false;
    scope_ = nullptr;
    auto failItem = [&](FailInfo f) {
        UnitItem item;
        item.kind = UnitItemKind::Fail;
        // The position must be read before f is moved away in the next step.
        item.position = f.position;
        item.fail = std::move(f);
        out.items.push_back(std::move(item));
    };
    // A lone function is read with section 0, so it needs a body or "external". Tokens behind it
    // are not examined.
    if (kind() == tk::Procedure || kind() == tk::Function) {
        UnitItem item;
        functionDeclaration(item, 0);
        out.items.push_back(std::move(item));
        out.complete = out.items.back().kind != UnitItemKind::Fail;
        return;
    }
    out.isProgram = kind() == tk::Program;
    if (kind() != tk::Unit && !out.isProgram) {
        failItem(expectedHere(Quoted("unit")));
        return;
    }
    ++i_;
    if (kind() != tk::Identifier) {
        failItem(expectedHere(ScriptErrorText(se::WordIdentifier)));
        return;
    }
    out.name = cur().text;
    ++i_;
    if (kind() != tk::Semicolon) {
        failItem(expectedHere(Quoted(";")));
        return;
    }
    ++i_;
    // 0 before any section word, 1 in the interface, 2 in the implementation; functionDeclaration
    // reacts only to 1.
    int section = 0;
    // Each round reads one declaration. The routines start on its keyword and must leave i_ on the
    // next one when they succeed, or the switch would see a token from the middle. Paths that
    // return on a failure do not set out.complete.
    for (;;) {
        UnitItem item;
        item.position = cur().start;
        bool ok = true;
        switch (kind()) {
        case tk::Procedure: case tk::Function:
            ok = functionDeclaration(item, section);
            break;
        case tk::Var:
            item.kind = UnitItemKind::Vars;
            ok = varSection(item.decls);
            break;
        case tk::Const:
            item.kind = UnitItemKind::Consts;
            ok = constSection(item.decls);
            break;
        case tk::Uses:
            ok = usesClause(item);
            // Runs even when the clause failed, so usesList holds the names read before the
            // failure.
            for (const UsedUnit& u : item.uses) out.usesList << u.name;
            break;
        case tk::Type:
            ok = classDeclaration(item);
            break;
        case tk::Interface: case tk::Implementation:
            section = kind() == tk::Interface ? 1 : 2;
            item.kind = UnitItemKind::Section;
            item.section = section;
            ++i_;
            break;
        case tk::Begin:
            if (out.isProgram) {
                // The scope lives only in this block, so scope_ must be cleared before the block
                // is left, or it would point at a dead object.
                Scope scope;
                Body* b = src_.makeBody();
                scope.body = b;
                scope_ = &scope;
                b->block = block();
                scope_ = nullptr;
                out.mainBlock = b;
                // The final point is checked only if the block was read without failure. A missing
                // one is kept in afterMain, apart from the block itself, and the tree still counts
                // as complete.
                if (!failed_ && kind() != tk::Dot) out.afterMain = failStmtExpected(Quoted("."));
                failed_ = false;
                out.complete = true;
                return;
            }
            failItem(expectedHere(ScriptErrorText(se::WordDeclaration)));
            return;
        case tk::End:
            // Only a unit closes with "end." at this level; a program closes through its main
            // block.
            if (!out.isProgram) {
                ++i_;
                if (kind() != tk::Dot) {
                    failItem(expectedHere(Quoted(".")));
                    return;
                }
                out.complete = true;
                return;
            }
            [[fallthrough]];
        default:
            // An error token comes first, so an unclosed comment is reported as such and not as an
            // unexpected word.
            if (kind() == kErrorToken) failItem(t_.error());
            else if (kind() == tk::Empty || out.isProgram) failItem(expectedHere(Quoted("end")));
            else failItem(expectedHere(ScriptErrorText(se::WordDeclaration)));
            return;
        }
        failed_ = false;
        // Items stay in source order with the failure last. A failed uses clause gives two items,
        // its names and then the Fail; a failed class gives only the Fail, so no half-read class
        // is listed.
        if (!ok) {
            if (item.kind == UnitItemKind::Uses) {
                // The names read so far are loaded; the failure follows them.
                FailInfo f = item.fail;
                out.items.push_back(std::move(item));
                failItem(std::move(f));
            } else if (item.kind == UnitItemKind::Class) {
                failItem(item.fail);
            } else {
                out.items.push_back(std::move(item));  // a Fail item, or declarations ending in one
            }
            return;
        }
        out.items.push_back(std::move(item));
    }
}

}  // namespace syntax
