#pragma once
// The script language's tokenizer: cuts a script text into tokens, tells each token's kind
// from its text and answers the priority of operator kinds. It works in place on the text,
// keeps one reading position, and never looks beyond the token it reads.
#include <QString>
#include <QStringView>

// Token kinds; the numbers are the language's own and appear in no stored format.
namespace tk {
enum Kind : int {
    Empty = 0, Unrecognised = -1,
    Identifier = 10, IntegerLiteral = 11, FloatLiteral = 12, StringLiteral = 13,
    Not = 21, Multiply = 22, Divide = 23, Mod = 25, And = 26, Plus = 27, Minus = 28, Or = 29,
    Equal = 30, Greater = 31, Less = 32, NotEqual = 33, GreaterEqual = 34, LessEqual = 35,
    LeftParen = 40, RightParen = 41, Comma = 42, Dot = 43, Colon = 44, Semicolon = 45,
    LeftBracket = 46, RightBracket = 47,
    False = 63, True = 65,
    Begin = 66, End = 67, If = 68, Then = 69, Else = 70, While = 71, Do = 72, Repeat = 73,
    Until = 74, Procedure = 75, Function = 76, For = 77, To = 78, Break = 79, Continue = 80,
    Var = 81, Try = 82, Finally = 83, Except = 84, On = 85, Raise = 86, External = 87,
    Unit = 88, Uses = 89, Const = 90, Public = 91, Private = 92, Protected = 93,
    Published = 94, Property = 95, Class = 96, Type = 97, Interface = 98, Implementation = 99,
    Exit = 100, Array = 101, Of = 102, Case = 103, Program = 104, In = 105,
};
}  // namespace tk

// One token with where it lies: [start, end) in the source. For a string literal the text
// keeps its quotes with doubled quotes reduced, and a character code #n reads as a quoted
// one-character literal, so end - start may differ from the text's length.
struct ScriptToken {
    QString text;
    int kind = tk::Empty;
    int start = 0;
    int end = 0;
};

class TScriptInterpParser {
public:
    TScriptInterpParser() = default;
    explicit TScriptInterpParser(QString source) { setSource(std::move(source)); }

    void setSource(QString source);
    const QString& source() const { return source_; }
    void reset() { pos_ = 0; }

    // Skips blanks and comments and reads one token; the empty text at the end.
    // Throws EScriptInterpError 101 for a comment that is not closed or a stray closer, and
    // EConvertError for a character code too long for a 32-bit integer.
    QString nextToken() { return next().text; }
    ScriptToken next();

    int position() const { return pos_; }
    void setPosition(int position) { pos_ = position; }

    static int classify(QStringView text);
    // Priority 0..8 of an operator kind; higher binds tighter.
    static int priority(int kind);
    // The reserved word's kind, or 0 when the text is none (letter case ignored).
    static int reservedWord(QStringView text);

private:
    void skipBlanksAndComments();
    QChar at(int i) const { return i < source_.size() ? source_[i] : QChar(); }

    QString source_;
    int pos_ = 0;
};
