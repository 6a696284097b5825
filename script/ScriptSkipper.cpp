#include "script/ScriptSkipper.h"

#include "script/ScriptError.h"

namespace syntax {

FailInfo ExpectedAt(const TokenList& t, int i, const QString& what) {
    if (t[i].kind == kErrorToken) return t.error();
    FailInfo f;
    f.code = se::Expected;
    f.position = t[i].start;
    f.argument1 = what;
    f.argument2 = t.foundText(i);
    return f;
}

FailInfo Skipper::expected(int i, const QString& what) const { return ExpectedAt(t_, i, what); }

namespace {
SkipResult Fail(FailInfo f) { return SkipResult{0, std::move(f)}; }
const QString kEnd = QStringLiteral("'end'");
}  // namespace

SkipResult Skipper::statement(int i) const {
    switch (t_[i].kind) {
    case kErrorToken:
        return Fail(t_.error());
    case tk::Empty: case tk::Procedure: case tk::Function:
        return Fail(expected(i, kEnd));
    case tk::Semicolon: case tk::End: case tk::Break: case tk::Continue: case tk::Exit:
        return {i + 1, {}};
    case tk::Begin: case tk::Try: case tk::Case:
        return toEnd(i);
    case tk::If: {
        SkipResult r = to(i + 1, tk::Then);
        if (!r.ok()) return r;
        r = statement(r.end + 1);
        if (!r.ok()) return r;
        if (t_[r.end].kind == tk::Else) return statement(r.end + 1);
        return r;
    }
    case tk::While: case tk::For: {
        SkipResult r = to(i + 1, tk::Do);
        if (!r.ok()) return r;
        return statement(r.end + 1);
    }
    case tk::Repeat: {
        SkipResult r = toUntil(i);
        if (!r.ok()) return r;
        return expression(r.end);
    }
    case tk::Raise:
        return expression(i + 1);
    case tk::Identifier:
        return expression(i);
    default:
        return {i, {}};
    }
}

SkipResult Skipper::toEnd(int i) const {
    for (int j = i + 1;; ++j) {
        switch (t_[j].kind) {
        case kErrorToken:
            return Fail(t_.error());
        case tk::Empty:
            return Fail(expected(j, kEnd));
        case tk::Begin: case tk::Try: case tk::Case: {
            SkipResult r = toEnd(j);
            if (!r.ok()) return r;
            j = r.end - 1;
            break;
        }
        case tk::End:
            return {j + 1, {}};
        default:
            break;
        }
    }
}

SkipResult Skipper::toUntil(int i) const {
    int j = i + 1;
    for (;;) {
        const int kind = t_[j].kind;
        if (kind == kErrorToken) return Fail(t_.error());
        if (kind == tk::Until) return {j + 1, {}};
        if (kind == tk::Empty) return Fail(expected(j, QStringLiteral("'until'")));
        SkipResult r = statement(j);
        if (!r.ok()) return r;
        j = r.end > j ? r.end : j + 1;
    }
}

SkipResult Skipper::expression(int i) const {
    for (int j = i;; ++j) {
        const int kind = t_[j].kind;
        switch (kind) {
        case kErrorToken:
            return Fail(t_.error());
        case tk::Empty:
            return Fail(expected(j, kEnd));
        case tk::Semicolon: case tk::End: case tk::Else: case tk::Do: case tk::Until:
        case tk::Finally: case tk::Except: case tk::Of:
            return {j, {}};
        case tk::LeftParen: case tk::RightParen: case tk::LeftBracket: case tk::RightBracket:
        case tk::Comma: case tk::Dot: case tk::Colon: case tk::Not:
            break;
        default:
            if (IsOperandToken(kind) || IsBinaryOperator(kind)) break;
            return Fail(expected(j, ScriptErrorText(se::WordExpression)));
        }
    }
}

SkipResult Skipper::to(int i, int kind) const {
    for (int j = i;; ++j) {
        if (t_[j].kind == kErrorToken) return Fail(t_.error());
        if (t_[j].kind == kind) return {j, {}};
        if (t_[j].kind == tk::Empty) return Fail(expected(j, kEnd));
    }
}

SkipResult Skipper::toFinallyOrExcept(int i) const {
    for (int j = i;; ++j) {
        switch (t_[j].kind) {
        case kErrorToken:
            return Fail(t_.error());
        case tk::Empty:
            return Fail(expected(j, QStringLiteral("'finally'")));
        case tk::Finally: case tk::Except:
            return {j, {}};
        case tk::Begin: case tk::Try: case tk::Case: {
            SkipResult r = toEnd(j);
            if (!r.ok()) return r;
            j = r.end - 1;
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace syntax
