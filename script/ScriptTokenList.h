#pragma once
// The tokens of one script text, read once with their positions and literal values. The
// parser and the skipper walk this list by index. A tokenizer failure (an unclosed comment,
// a character code too long) ends the list with an error token that raises when reached.
#include "script/ScriptSyntaxTree.h"
#include "script/ScriptToken.h"
#include "script/ScriptValue.h"

#include <QString>
#include <vector>

namespace syntax {

constexpr int kErrorToken = -100;

struct Token {
    int kind = tk::Empty;
    int start = 0;
    int end = 0;
    QString text;       // identifier name; a string literal with its quotes
    ScriptValue value;  // integer, double, string (without quotes) or boolean literal
};

class TokenList {
public:
    explicit TokenList(const QString& source);

    const QString& source() const { return source_; }
    int size() const { return int(tokens_.size()); }
    // Indexes past the end answer the last token (Empty or the error token).
    const Token& operator[](int i) const {
        return tokens_[size_t(i < size() ? i : size() - 1)];
    }
    const FailInfo& error() const { return error_; }  // of the error token
    // Index of the first token that starts at or after a source position.
    int indexAt(int position) const;

    // The text error 103 shows for a token: quoted, or "End of File" at the end.
    QString foundText(int i) const;

private:
    QString source_;
    std::vector<Token> tokens_;
    FailInfo error_;
};

bool IsOperandToken(int kind);   // identifier or literal (true and false included)
bool IsBinaryOperator(int kind); // * / div mod and + - or and comparisons

}  // namespace syntax
