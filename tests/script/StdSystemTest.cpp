/*
 * Checks the basic routines of scripts: rounding, string editing, variants, raw memory moves,
 * random numbers, the members every object has, and the command line. Most cases are tables whose
 * sources run in separate programs, with the outcome shown as kind and text, so a result of the
 * right value but the wrong kind also fails. The random generator's seed is the exception to that
 * separation: it lives outside the programs, and the test sets it directly from C++ before it
 * draws.
 */
#include "script/StdSystem.h"
#include "tests/script/StdNamesFixture.h"

#include <QCoreApplication>

namespace {

using StdSystem = StdNames;

// Round takes a tie to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range check follows
// the rounding, so 2147483647.4 fits and 2147483647.5 overflows; Trunc likewise drops the fraction
// first, so -2147483648.9 fits. Ln and Sqrt return infinity or NaN without raising, and the error
// comes only when such a value is made an integer. Abs keeps the integer kind, while Sqr gives a
// double.
TEST_F(StdSystem, NumbersAndRounding) {
    ExpectOutcomes({
        {"Round(2.5)", "Integer:2"},
        {"Round(3.5)", "Integer:4"},
        {"Round(-2.5)", "Integer:-2"},
        {"Round('2.5')", "Integer:2"},
        {"Round(2147483647.4)", "Integer:2147483647"},
        {"Round(2147483647.5)", "EIntOverflow: Integer overflow"},
        {"Trunc(-2.7)", "Integer:-2"},
        {"Trunc(-2147483648.9)", "Integer:-2147483648"},
        {"Trunc(10000000000.0)", "EIntOverflow: Integer overflow"},
        {"Trunc(Ln(0))", "EInvalidOp: Invalid floating point operation"},
        {"Abs(-3)", "Integer:3"},
        {"Abs(-3.5)", "Double:3.5"},
        {"Sqr(3)", "Double:9"},
        {"Sqrt(16)", "Double:4"},
        {"Ln(0)", "Double:-INF"},
        {"Sqrt(-1)", "Double:NAN"},
        {"Round(Exp(1) * 1000)", "Integer:2718"},
        {"Round(Tan(ArcTan(1)) * 1000)", "Integer:1000"},
        {"Round(Sin(0) + Cos(0))", "Integer:1"},
    });
}

// Character codes are those of Windows-1251, where 'Я' is 223, and Chr keeps the low byte: 321 -
// 256 = 65. UpCase returns one character and changes ASCII letters only. Delete ignores a start
// outside the text, while Insert moves its position to the nearest end. SetLength pads with zero
// characters, hence length 4 and code 0, shown as "40".
TEST_F(StdSystem, TextRoutines) {
    ExpectOutcomes({
        {"Length(12345)", "Integer:5"},
        {"Length('')", "Integer:0"},
        {"Copy('abcdef', 5, 10)", "String:ef"},
        {"Copy('abcdef', 0, 2)", "String:ab"},
        {"Pos('b', 'abc')", "Integer:2"},
        {"Pos('x', 'abc')", "Integer:0"},
        {"Pos('', 'abc')", "Integer:0"},
        {"ord('A')", "Integer:65"},
        {"ord('Я')", "Integer:223"},
        {"ord(5)", "Integer:5"},
        {"ord('')", "Integer:0"},
        {"ord(True)", "Integer:-1"},
        {"Chr(65)", "String:A"},
        {"Chr(223)", "String:Я"},
        {"Chr(321)", "String:A"},
        {"UpCase('abc')", "String:A"},
        {"UpCase('я')", "String:я"},
        {"ord(UpCase(''))", "Integer:0"},
        {"var s, r: string; begin s := 'abcdef'; r := Delete(s, 2, 3); Result := s + '|' + r; end;",
         "String:aef|aef"},
        {"var s: string; begin s := 'abc'; Delete(s, 5, 1); Delete(s, 0, 1); Result := s; end;", "String:abc"},
        {"var s: string; begin s := 'ad'; Insert('bc', s, 2); Result := s; end;", "String:abcd"},
        {"var s: string; begin s := 'ad'; Insert('x', s, 99); Insert('y', s, -1); Result := s; end;",
         "String:yadx"},
        {"var s: string; begin s := 'ab'; SetLength(s, 4); Result := IntToStr(Length(s)) + IntToStr(ord(s[3])); end;",
         "String:40"},
        {"var s: string; begin s := 'abc'; SetLength(s, 1); Result := s; end;", "String:a"},
        {"var s: string; begin s := 'abc'; SetLength(s, -1); Result := s; end;", "String:"},
        {"var s: string; begin SetLength(s, 2000000000); end;", "EOutOfMemory: Out of memory"},
    });
}

// A true Boolean converts to -1. Null and empty are different states, so VarIsEmpty(Null) is
// false. Day 0 of a date is 30.12.1899, which makes 1.5 noon of the next day.
TEST_F(StdSystem, Values) {
    ExpectOutcomes({
        {"VarType(1)", "Integer:3"},
        {"VarType('a')", "Integer:256"},
        {"VarType(1.5)", "Integer:5"},
        {"VarType(Null)", "Integer:1"},
        {"VarAsType('12', 3)", "Integer:12"},
        {"VarAsType(True, 3)", "Integer:-1"},
        {"VarIsNull(Null)", "Boolean:True"},
        {"VarIsEmpty(Null)", "Boolean:False"},
        {"VarToStr(Null)", "String:"},
        {"VarToStr(2.5)", "String:2.5"},
        {"VarFromDateTime(1.5)", "Date:31.12.1899 12:00:00"},
        {"VarToDateTime('29.02.2024')", "Date:29.02.2024"},
        {"VarToDateTime('x')", "error 53: Type mistmatch"},
    });
}

// Move copies between the storage of two values, never beyond either.
TEST_F(StdSystem, MoveWithinStorage) {
    // 'AB' is the bytes 65 and 66, low byte first: 65 + 66 * 256 = 16961. The variable is set to 0
    // beforehand because only two of its four bytes are written. A count of 8 exceeds both the
    // integer and the three-character text and raises an error.
    ExpectOutcomes({
        {"var a: integer; begin a := 0; Move('AB', a, 2); Result := a; end;", "Integer:16961"},
        {"var s: string; begin s := 'xyz'; Move(16961, s, 2); Result := s; end;", "String:ABz"},
        {"var s: string; begin s := 'xyz'; Move(1, s, 8); end;", "ERangeError: range check error"},
        {"var d: double; begin d := 0.0; Move(1.5, d, 8); Result := d; end;", "Double:1.5"},
    });
}

TEST_F(StdSystem, RandomFollowsTheGenerator) {
    // A fixed seed makes the draws repeatable. Each draw runs in a new program, so the list also
    // shows that the seed carries over between programs.
    ScriptRandomSeed() = 0;
    QStringList draws;
    for (int i = 0; i < 10; ++i) draws << Run(QStringLiteral("Random(100)")).toString();
    EXPECT_EQ(draws.join(QLatin1Char(' ')), "0 3 86 20 27 67 31 16 37 42");
    ScriptRandomSeed() = 0xFFFFFFFFu;
    EXPECT_EQ(Run(QStringLiteral("Random(0)")).toInt(), 0);
    Run(QStringLiteral("begin Randomize; end;"));
    // After Randomize the seed is unknown, so only the range can be checked.
    const int32_t r = Run(QStringLiteral("Random(10)")).toInt();
    EXPECT_TRUE(r >= 0 && r < 10);
}

// PlainObject comes from the fixture's OnGetValue and is a bare QObject, which scripts see as
// TObject, the root without a parent. Class names compare without regard to case, and InheritsFrom
// includes the class itself. In the long case ord gives -1 for true and 0 for false, so "-1-10"
// reads true, true, false.
TEST_F(StdSystem, MembersOfEveryObject) {
    ExpectOutcomes({
        {"PlainObject.ClassName", "String:TObject"},
        {"PlainObject.ClassNameIs('tobject')", "Boolean:True"},
        {"PlainObject.InheritsFrom(TObject)", "Boolean:True"},
        {"PlainObject.InstanceSize > 0", "Boolean:True"},
        {"PlainObject.ClassType = TObject", "Boolean:True"},
        {"PlainObject.ClassParent = nil", "Boolean:True"},
        {"TObject.ClassName", "String:TObject"},
        {"Exception.ClassName", "error 104: Undeclared identifer 'ClassName'"},
        {"var c: integer; begin try c := StrToInt('x'); except on E: Exception do "
         "Result := E.ClassName + ' ' + IntToStr(ord(E.InheritsFrom(EConvertError))) + "
         "IntToStr(ord(E.InheritsFrom(Exception))) + IntToStr(ord(E.InheritsFrom(EIntError))) + ' ' + "
         "IntToStr(ord(E.ClassParent = Exception)) + IntToStr(ord(E.ClassType = EConvertError)); end; end;",
         "String:EConvertError -1-10 -1-1"},
        {"var e: tobject; begin e := Exception.Create('x'); Result := e.ClassNameIs('EXCEPTION'); end;",
         "Boolean:True"},
    });
    TInterfacedObject counted;
    // The object lives on the stack and ends with the test, so this reference is not released
    // here.
    counted.AddRef();
    EXPECT_EQ(ScriptClassName(ScriptClassOf(&counted)), "TInterfacedObject");
}

TEST_F(StdSystem, CommandLine) {
    // Argument 0 is the program itself and is not counted, hence the minus one.
    EXPECT_EQ(Run(QStringLiteral("ParamCount")).toInt(), QCoreApplication::arguments().size() - 1);
    EXPECT_EQ(Run(QStringLiteral("ParamStr(0)")).toString(), QCoreApplication::arguments().value(0));
    EXPECT_EQ(Run(QStringLiteral("ParamStr(999)")).toString(), QString());
}

}  // namespace
