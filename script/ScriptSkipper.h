#pragma once
// The skipper: passes over statements without running them, following the statement
// syntax only as far as the language always has. The parser asks it where a statement
// that does not run ends (a branch not taken, a loop that is left), and what error it
// meets where it cannot get past broken code: that error is raised only when the run
// actually passes over that code.
#include "script/ScriptTokenList.h"

#include <optional>

namespace syntax {

// Where skipping stopped (a token index), or the error that stopped it.
struct SkipResult {
    int end = 0;
    std::optional<FailInfo> fail;
    bool ok() const { return !fail; }
};

class Skipper {
public:
    explicit Skipper(const TokenList& tokens) : t_(tokens) {}

    SkipResult statement(int i) const;
    SkipResult toEnd(int i) const;        // i at begin, try or case: past the matching end
    SkipResult toUntil(int i) const;      // i at repeat: past the until
    SkipResult expression(int i) const;   // stops at ; end else do until finally except of
    SkipResult to(int i, int kind) const; // up to (not past) the token of that kind
    // i inside a try body: the index of the finally or except at this level.
    SkipResult toFinallyOrExcept(int i) const;

private:
    FailInfo expected(int i, const QString& what) const;
    const TokenList& t_;
};

// Error 103 "<what> expected but <found> found" at token i.
FailInfo ExpectedAt(const TokenList& t, int i, const QString& what);

}  // namespace syntax
