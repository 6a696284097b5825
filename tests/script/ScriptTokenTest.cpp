/*
 * Checks how script source is cut into tokens: their text, kinds and positions, the reserved
 * words, errors in remarks and operator priorities. The table tests run a whole source through
 * tokens() and compare the list it returns, while position and remark tests step a parser by hand
 * because they look at its state or its exception. classify() and priority() are static and need
 * no source.
 */
#include "script/ScriptError.h"
#include "script/ScriptToken.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct Tok {
    QString text;
    int kind;
};

// Reads until the Empty token, which ends the list without being added to it. An exception from
// the tokenizer passes through to the caller, as the character code test needs.
std::vector<Tok> tokens(const QString& source) {
    TScriptInterpParser p(source);
    std::vector<Tok> out;
    // The limit turns a tokenizer that never reports its end into a failed size check instead of
    // an endless loop; a source here must therefore stay under 100 tokens.
    for (int guard = 0; guard < 100; ++guard) {
        ScriptToken t = p.next();
        if (t.kind == tk::Empty) break;
        out.push_back({t.text, t.kind});
    }
    return out;
}

struct TokenCase {
    const char* source;
    std::vector<std::pair<const char*, int>> expected;
};

TEST(ScriptTokenizer, TokenTable) {
    // Kinds stand both as names and as numbers, so the table also pins the codes: x is
    // tk::Identifier in one row and 10 in another. Digits and points run together, which makes
    // 1..10 a single unrecognised token, while 1e5 splits after the 1. String tokens keep their
    // outer quotes but fold a doubled inner one.
    const std::vector<TokenCase> cases = {
        {"a:=1", {{"a", tk::Identifier}, {":", tk::Colon}, {"=", tk::Equal}, {"1", tk::IntegerLiteral}}},
        {"x<>y", {{"x", tk::Identifier}, {"<>", tk::NotEqual}, {"y", tk::Identifier}}},
        {"x< >y", {{"x", tk::Identifier}, {"<", tk::Less}, {">", tk::Greater}, {"y", tk::Identifier}}},
        {"a>=b<=c", {{"a", 10}, {">=", tk::GreaterEqual}, {"b", 10}, {"<=", tk::LessEqual}, {"c", 10}}},
        {"7 div 2", {{"7", 11}, {"div", tk::Divide}, {"2", 11}}},
        {"7 / 2", {{"7", 11}, {"/", tk::Divide}, {"2", 11}}},
        {"$1F", {{"$1F", tk::IntegerLiteral}}},
        {"$G1", {{"$", tk::Unrecognised}, {"G1", tk::Identifier}}},
        {"1..10", {{"1..10", tk::Unrecognised}}},
        {"3.14", {{"3.14", tk::FloatLiteral}}},
        {"1.5.2", {{"1.5.2", tk::Unrecognised}}},
        {"1e5", {{"1", 11}, {"e5", tk::Identifier}}},
        {"'it''s'", {{"'it's'", tk::StringLiteral}}},
        {"''", {{"''", tk::StringLiteral}}},
        {"#65#66", {{"'A'", tk::StringLiteral}, {"'B'", tk::StringLiteral}}},
        {"'a'#13#10", {{"'a'", 13}, {"'\r'", 13}, {"'\n'", 13}}},
        {"#$0D", {{"#", tk::Unrecognised}, {"$0D", tk::IntegerLiteral}}},
        {"BEGIN Begin begin Beginning", {{"BEGIN", tk::Begin}, {"Begin", tk::Begin}, {"begin", tk::Begin}, {"Beginning", tk::Identifier}}},
        {"a { note } b (* x { *) c // tail", {{"a", 10}, {"b", 10}, {"c", 10}}},
        {"x // last line", {{"x", 10}}},
        {"a\fb", {{"a", 10}, {"\f", tk::Unrecognised}, {"b", 10}}},
        {"@^&!\"", {{"@", -1}, {"^", -1}, {"&", -1}, {"!", -1}, {"\"", -1}}},
        {"(),.:;[]*+-", {{"(", 40}, {")", 41}, {",", 42}, {".", 43}, {":", 44}, {";", 45}, {"[", 46}, {"]", 47}, {"*", 22}, {"+", 27}, {"-", 28}}},
        {"not mod and or true FALSE", {{"not", 21}, {"mod", 25}, {"and", 26}, {"or", 29}, {"true", 65}, {"FALSE", 63}}},
        {"downto xor nil with", {{"downto", 10}, {"xor", 10}, {"nil", 10}, {"with", 10}}},
        {"'open end", {{"'open end", tk::Unrecognised}}},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(c.source);
        QString source = QString::fromUtf8(c.source);
        auto got = tokens(source);
        // Must be an ASSERT: the loop below indexes both lists by the size of one.
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, QString::fromUtf8(c.expected[i].first));
            EXPECT_EQ(got[i].kind, c.expected[i].second) << got[i].text.toStdString();
        }
    }
}

// A character code is cut to one byte, so 256 gives 0, and is then mapped through the code page,
// so 192 gives U+0410. A number too big to convert throws.
TEST(ScriptTokenizer, CharacterCodeUsesCodePage) {
    EXPECT_EQ(tokens(QStringLiteral("#256"))[0].text, QStringLiteral("'") + QChar(0) + QStringLiteral("'"));
    EXPECT_EQ(tokens(QStringLiteral("#192"))[0].text, QStringLiteral("'\u0410'"));
    EXPECT_THROW(tokens(QStringLiteral("#99999999999")), EConvertError);
}

TEST(ScriptTokenizer, AllReservedWords) {
    const char* words[] = {"not", "div", "mod", "and", "or", "false", "true", "begin", "end", "if",
        "then", "else", "while", "do", "repeat", "until", "procedure", "function", "for", "to",
        "break", "continue", "var", "try", "finally", "except", "on", "raise", "external", "unit",
        "uses", "const", "public", "private", "protected", "published", "property", "class",
        "type", "interface", "implementation", "exit", "array", "of", "case", "program", "in"};
    std::set<int> kinds;
    for (const char* w : words) {
        // Upper case here and lower case in the later checks show that classify ignores case.
        int k = TScriptInterpParser::classify(QString::fromLatin1(w).toUpper());
        EXPECT_GT(k, 20) << w;
        kinds.insert(k);
    }
    EXPECT_EQ(std::size(words), 47u);
    // The set drops duplicates, so 47 kinds from 47 words means that no two words share one.
    EXPECT_EQ(kinds.size(), 47u);
    EXPECT_EQ(TScriptInterpParser::classify(u"implementation"), tk::Implementation);
    // A reserved word must match in full; one letter more, or a mere beginning such as "en", is an
    // ordinary identifier.
    EXPECT_EQ(TScriptInterpParser::classify(u"implementations"), tk::Identifier);
    EXPECT_EQ(TScriptInterpParser::classify(u"en"), tk::Identifier);
    EXPECT_EQ(TScriptInterpParser::classify(u"_x1"), tk::Identifier);
    EXPECT_EQ(TScriptInterpParser::classify(u"5."), tk::FloatLiteral);
    EXPECT_EQ(TScriptInterpParser::classify(u".5"), tk::FloatLiteral);
    EXPECT_EQ(TScriptInterpParser::classify(u"\u0416"), tk::Unrecognised);
}

TEST(ScriptTokenizer, PositionsAndRewind) {
    TScriptInterpParser p(QStringLiteral("  foo (* c *) 12;"));
    ScriptToken t = p.next();
    EXPECT_EQ(t.start, 2);
    // The end is exclusive: foo takes 2 to 4, and the parser stops at 5 without skipping what
    // follows. The remark at 6 to 12 is passed over by the next call, which finds 12 at 14.
    EXPECT_EQ(t.end, 5);
    EXPECT_EQ(p.position(), 5);
    t = p.next();
    EXPECT_EQ(t.text, QStringLiteral("12"));
    EXPECT_EQ(t.start, 14);
    p.setPosition(2);
    EXPECT_EQ(p.nextToken(), QStringLiteral("foo"));
    p.reset();
    EXPECT_EQ(p.nextToken(), QStringLiteral("foo"));
    // At the end the token is empty and the position stays.
    TScriptInterpParser e(QStringLiteral("x"));
    e.next();
    EXPECT_EQ(e.next().kind, tk::Empty);
    EXPECT_EQ(e.position(), 1);
}

TEST(ScriptTokenizer, RemarkErrors) {
    struct Case { const char* source; int position; };
    // The reported position is where the faulty mark starts. In "(*)" the star cannot both open
    // and close, so the remark runs on to the end. In the last source the brace inside the remark
    // is plain text, which leaves the final one, at 8, without a partner.
    for (Case c : {Case{"a { never closed", 2}, Case{"a } b", 2}, Case{"x (*) y", 2},
                   Case{"a *) b", 2}, Case{"(* { *) }", 8}}) {
        SCOPED_TRACE(c.source);
        TScriptInterpParser p(QString::fromLatin1(c.source));
        try {
            // At most one good token comes before each fault, so ten calls are ample.
            for (int i = 0; i < 10; ++i) p.next();
            FAIL() << "no error";
        } catch (const EScriptInterpError& e) {
            EXPECT_EQ(e.Code, 101);
            EXPECT_EQ(e.Position, c.position);
            EXPECT_EQ(e.message(), QStringLiteral("Error in remark"));
        }
    }
}

TEST(ScriptTokenizer, Priorities) {
    EXPECT_EQ(TScriptInterpParser::priority(tk::Not), 8);
    for (int k : {tk::Multiply, tk::Divide, tk::Mod}) EXPECT_EQ(TScriptInterpParser::priority(k), 6);
    EXPECT_EQ(TScriptInterpParser::priority(tk::And), 5);
    for (int k : {tk::Plus, tk::Minus, tk::Or}) EXPECT_EQ(TScriptInterpParser::priority(k), 4);
    for (int k : {tk::Equal, tk::Greater, tk::Less, tk::NotEqual}) EXPECT_EQ(TScriptInterpParser::priority(k), 3);
    // These two rank one below the other comparisons. Tokens that are not ranked as operators, In
    // among them, give 0.
    for (int k : {tk::GreaterEqual, tk::LessEqual}) EXPECT_EQ(TScriptInterpParser::priority(k), 2);
    for (int k : {tk::Identifier, tk::LeftParen, tk::Semicolon, tk::In}) EXPECT_EQ(TScriptInterpParser::priority(k), 0);
}

}  // namespace
