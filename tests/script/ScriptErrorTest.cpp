/*
 * Pins down the texts of script errors and how an error learns its place. An error starts from a
 * code, an optional position and up to two texts that fill the slots of its message; positionIn
 * then turns the position into a line and puts unit and line in front. AnnotateScriptError does
 * this for a caught exception and leaves the outcome in a separate last error. The final test
 * covers the text helpers that split lists and compare names.
 */
#include "script/ScriptError.h"
#include "script/ScriptText.h"

#include <gtest/gtest.h>

namespace {

// The literal texts A and B are passed with each code, so the expected strings show which slot
// takes which text; messages without slots ignore them.
TEST(ScriptError, EveryCodeHasItsMessage) {
    struct Case { int code; const char* message; };
    const Case cases[] = {
        {0, "Ok"}, {1, "Unknown error"}, {2, "Internal interpreter error: A"}, {3, "User break"},
        {4, "Re-raising an exception only allowed in exception handler"},
        {5, "Error in unit 'A' on line B : "}, {6, "External error in unit 'A' on line B : "},
        {7, "Access denied to 'A'"}, {31, "Record 'A' not defined"}, {52, "Stack overflow"},
        {53, "Type mistmatch"}, {55, "Function 'main' undefined"}, {56, "Unit 'A' not found"},
        {57, "Event 'A' not registered"}, {58, "Dfm 'A' not found"}, {101, "Error in remark"},
        {103, "A expected but B found"}, {104, "Undeclared identifer 'A'"},
        {105, "Type of expression must be boolean"}, {106, "Class type required"},
        {107, " not allowed before else"}, {108, "Type of expression must be integer"},
        {109, "Record, object or class type required"}, {110, "Missing operator or semicolon"},
        {111, "Identifer redeclared: 'A'"}, {171, "Array index out of bounds"},
        {172, "Too many array bounds"}, {173, "Not enough array bounds"},
        {174, "Invalid array dimension"}, {175, "Invalid array range"}, {176, "Array type required"},
        {181, "Too many actual parameters"}, {182, "Not enough parameters"},
        {183, "Incompatible types: 'A' and 'B'"}, {184, "Error loading library 'A'"},
        {185, "Invalid type of argument in call to function 'A'"},
        {186, "Invalid type of result in call to function 'A'"},
        {187, "Can't get proc address for function 'A'"},
        {188, "Invalid type of argument in call to function 'A'"},
        {189, "Invalid type of result in call to function 'A'"},
        {190, "Invalid call convention for function 'A'"}, {201, "Calling 'A' failed: 'B'"},
        {301, "Expression"}, {302, "Identifer"}, {303, "Declaration"}, {304, "End of File"},
        {305, "Class declaration"}, {401, "Implementation of unit not found"},
    };
    // The first count guards this list, the second the table behind it: a code added to the table
    // fails here until the list has it too.
    EXPECT_EQ(std::size(cases), 48u);
    EXPECT_EQ(ScriptErrorTableSize(), 48);
    for (const Case& c : cases) {
        EScriptInterpError e(c.code, 7, QStringLiteral("A"), QStringLiteral("B"));
        EXPECT_EQ(e.message(), QString::fromLatin1(c.message)) << c.code;
        EXPECT_EQ(e.Text, e.message());
        EXPECT_EQ(e.Position, 7);
    }
    // A code missing from the table, such as 30, gives an empty message, and a slot without a text
    // is filled with nothing.
    EXPECT_EQ(EScriptInterpError(30).message(), QString());
    EXPECT_EQ(EScriptInterpError(2).message(), QStringLiteral("Internal interpreter error: "));
    EXPECT_EQ(EScriptInterpError::notImplemented(QStringLiteral("TFoo.Bar")).message(),
              QStringLiteral("Internal interpreter error: TFoo.Bar not implemented"));
}

TEST(ScriptError, LineOfAPosition) {
    struct Case { const char* text; int position; int line; };
    const Case cases[] = {
        {"abc", 0, 1},
        {"a\nb\nc\nX", 6, 4},           // LF
        {"a\r\nb\r\nc\r\nX", 9, 4},     // CR LF counts once
        {"a\rb\rc\rX", 6, 4},           // CR
        {"a\r\n\nX", 4, 3},             // CR LF then LF
        {"a\r\nX", 2, 2},               // between CR and LF: the CR already broke the line
        {"abc", 4, 0},                  // beyond the end
    };
    for (const Case& c : cases) {
        EScriptInterpError e(104, c.position, QStringLiteral("Foo"));
        // The last argument is a fallback for errors without a position; here the error has its
        // own, so the 0 has no effect.
        e.positionIn(QStringLiteral("Main"), QString::fromLatin1(c.text), 0);
        EXPECT_EQ(e.Line, c.line) << c.text;
    }
    EScriptInterpError e(104, 6, QStringLiteral("Foo"));
    e.positionIn(QStringLiteral("Main"), u"a\nb\nc\nX", 0);
    // The prefix is the message of code 5 with unit and line filled in, followed by the error's
    // own text.
    EXPECT_EQ(e.message(), QStringLiteral("Error in unit 'Main' on line 4 : Undeclared identifer 'Foo'"));
    EXPECT_TRUE(e.Positioned);
}

TEST(ScriptError, PositioningKeepsInnerUnitAndNeedsAUnit) {
    // Position -1 means that the place is not known yet.
    EScriptInterpError e(104, -1, QStringLiteral("Foo"));
    // Without a unit name the fallback position 1 is taken over, but the error does not count as
    // positioned, so a later call can still add unit and line.
    e.positionIn(QString(), u"x", 1);
    EXPECT_FALSE(e.Positioned);
    EXPECT_EQ(e.Position, 1);
    EXPECT_EQ(e.message(), QStringLiteral("Undeclared identifer 'Foo'"));

    e.positionIn(QStringLiteral("Inner"), u"\n\nx", 2);  // Position 1 stays
    EXPECT_EQ(e.Line, 2);
    // Once positioned, an error ignores further calls, so the innermost unit survives while the
    // error passes through outer ones.
    e.positionIn(QStringLiteral("Outer"), u"x", 0);
    EXPECT_EQ(e.UnitName, QStringLiteral("Inner"));
    EXPECT_EQ(e.message(), QStringLiteral("Error in unit 'Inner' on line 2 : Undeclared identifer 'Foo'"));

    // Clearing forgets the place but keeps the code, so the same error can be positioned anew.
    e.clear();
    EXPECT_FALSE(e.Positioned);
    EXPECT_EQ(e.Position, -1);
    EXPECT_EQ(e.Line, -1);
    EXPECT_EQ(e.Code, 104);
    EXPECT_TRUE(e.UnitName.isEmpty());
}

TEST(ScriptError, ExternalErrorsArePositionedInTheLastError) {
    EScriptInterpError last(0);
    EConvertError conv(QStringLiteral("'x' is not a valid integer value"));
    AnnotateScriptError(conv, last, QStringLiteral("Main"), u"a\nb", 2);
    EXPECT_EQ(last.Code, 6);
    EXPECT_EQ(last.message(), QStringLiteral("Error in unit 'Main' on line 2 : 'x' is not a valid integer value"));
    EXPECT_EQ(conv.message(), QStringLiteral("'x' is not a valid integer value"));

    EScriptInterpError inner(53, 0);
    // A script error keeps its own code 53 instead of being wrapped in 6, and replaces what the
    // last error held before.
    AnnotateScriptError(inner, last, QStringLiteral("Other"), u"", 0);
    EXPECT_EQ(last.Code, 53);
    EXPECT_EQ(last.UnitName, QStringLiteral("Other"));
}

TEST(ScriptError, ExceptionClassesMatchByInheritance) {
    EConvertError c(QStringLiteral("m"));
    EXPECT_TRUE(c.inheritsFrom(u"EConvertError"));
    // Class names match without regard to case and up to the root of the hierarchy.
    EXPECT_TRUE(c.inheritsFrom(u"exception"));
    EXPECT_FALSE(c.inheritsFrom(u"EDivByZero"));
    EScriptInterpError s(53);
    EXPECT_TRUE(s.inheritsFrom(u"Exception"));
    EXPECT_STREQ(s.what(), "Type mistmatch");
}

TEST(ScriptText, SubTextAndSameName) {
    const QString comma = QStringLiteral(",");
    EXPECT_EQ(SubText(QStringLiteral("A,B,C"), 0, comma), QStringLiteral("A"));
    EXPECT_EQ(SubText(QStringLiteral("A,B,C"), 2, comma), QStringLiteral("C"));
    // A part past the end, an empty part and a negative index all compare equal to the empty text,
    // so this comparison cannot tell them apart.
    EXPECT_EQ(SubText(QStringLiteral("A,B,C"), 3, comma), QString());
    EXPECT_EQ(SubText(QStringLiteral("A,B,"), 2, comma), QString());
    EXPECT_EQ(SubText(QStringLiteral(",B"), 0, comma), QString());
    EXPECT_EQ(SubText(QStringLiteral("A,,C"), 1, comma), QString());
    EXPECT_EQ(SubText(QStringLiteral("A,B"), -1, comma), QString());
    EXPECT_TRUE(SameName(u"Integer", u"INTEGER"));
    EXPECT_FALSE(SameName(u"Integer", u"Integer1"));
    // Case is ignored for Cyrillic letters too, not just for ASCII.
    EXPECT_TRUE(SameName(u"\u0416\u0443\u043a", u"\u0436\u0423\u041a"));
}

}  // namespace
