// Text values: a concatenation appends in place to a temporary left text, so every text it
// was made from must stay as it was; holders of freed texts are reused.
#include "tests/script/StdNamesFixture.h"

namespace {

using TextValues = StdNames;

TEST_F(TextValues, JoiningLeavesItsSourcesAlone) {
    ExpectOutcomes({
        // A function's result that another variable still holds.
        {"unit U;\n"
         "function Same(s: string): string; begin Result := s; end;\n"
         "function main: string; var a, b, c: string;\n"
         "begin a := 'ab'; b := Same(a) + 'cd'; c := b + 'ef' + b; Result := a + '|' + b + '|' + c; end;\n"
         "end.",
         "String:ab|abcd|abcdefabcd"},
        // An element of a text array shares its characters with the value read from it.
        {"var t: array[1..2] of string; s: string;\n"
         "begin t[1] := 'x'; s := t[1] + 'y' + 'z'; Result := t[1] + '|' + s; end;",
         "String:x|xyz"},
        // A temporary joined with itself through a local.
        {"var s: string; begin s := 'ab'; s := Copy(s, 1, 2) + s + Copy(s, 2, 1); Result := s; end;",
         "String:ababb"},
        // A number on the right is converted, not appended.
        {"'a' + IntToStr(1) + 2", "error 53: Type mistmatch"},
    });
}

TEST_F(TextValues, ManyTextsMadeAndFreed) {
    // Texts made and freed by the ten thousand, twice over: every reused holder holds its own.
    ExpectOutcomes({
        {"var t: array[1..10000] of string; i, n, k: integer;\n"
         "begin n := 0;\n"
         "  for k := 1 to 2 do\n"
         "    for i := 1 to 10000 do begin t[i] := IntToStr(i) + ';' + IntToStr(k); n := n + Length(t[i]); end;\n"
         "  Result := IntToStr(n) + t[10000]; end;",
         "String:11778810000;2"},
    });
}

}  // namespace
