/*
 * Reads a whole script text in advance into a list of tokens with their literal values converted,
 * so that later stages can move by index and step back freely. Reading stops after the first Empty
 * or error token, so the list is never empty and its last token is one of these two. A reader or
 * conversion failure does not leave the constructor as an exception; its details are stored once
 * and thrown only when raise is called on them.
 */
#include "script/ScriptTokenList.h"

#include "script/ScriptError.h"

#include <algorithm>

namespace syntax {

namespace {

// A literal's value as the reader turns it into one (see ReadNextToken).
bool LiteralValue(const ScriptToken& t, Token& out, FailInfo& fail) {
    switch (t.kind) {
    case tk::IntegerLiteral: {
        bool ok = false;
        if (t.text.startsWith(QLatin1Char('$'))) {
            // Hexadecimal literals may use all 32 bits and are then taken as signed: $FFFFFFFF
            // becomes -1. The decimal 4294967295 is refused, because toInt ends at 2147483647.
            const qulonglong v = t.text.mid(1).toULongLong(&ok, 16);
            if (ok && v <= 0xFFFFFFFFull) {
                out.value = ScriptValue::fromInt(int32_t(uint32_t(v)));
                return true;
            }
        } else {
            const int v = t.text.toInt(&ok);
            if (ok) {
                out.value = ScriptValue::fromInt(v);
                return true;
            }
        }
        // Code 0 means the message is already complete; raise then throws EConvertError instead of
        // a numbered script error.
        fail.code = 0;
        fail.position = t.start;
        fail.message = QStringLiteral("'%1' is not a valid integer value").arg(t.text);
        return false;
    }
    case tk::FloatLiteral: {
        bool ok = false;
        const double d = t.text.toDouble(&ok);  // the point, whatever the locale
        if (!ok) {
            fail.code = se::Internal;
            fail.position = t.start;
            fail.argument1 = t.text;
            return false;
        }
        out.value = ScriptValue::fromDouble(d);
        return true;
    }
    case tk::StringLiteral:
        // Only the outer quotes go; the reader has already reduced the doubled ones.
        out.value = ScriptValue::fromString(t.text.mid(1, t.text.size() - 2));
        return true;
    case tk::True:
        out.value = ScriptValue::fromBool(true);
        return true;
    case tk::False:
        out.value = ScriptValue::fromBool(false);
        return true;
    default:
        return true;
    }
}

}  // namespace

TokenList::TokenList(const QString& source) : source_(source) {
    TScriptInterpParser reader(source);
    for (;;) {
        const int before = reader.position();
        Token tok;
        try {
            ScriptToken t = reader.next();
            tok.kind = t.kind;
            tok.start = t.start;
            tok.end = t.end;
            tok.text = std::move(t.text);
            // The text was moved into tok, so a temporary token is built from tok's fields for the
            // conversion. The failed literal keeps its text and position but ends the list.
            if (!LiteralValue(ScriptToken{tok.text, tok.kind, tok.start, tok.end}, tok, error_)) {
                tok.kind = kErrorToken;
            }
        } catch (const EScriptInterpError& e) {
            tok.kind = kErrorToken;
            // A script error without a position of its own is placed where this read began, before
            // any blanks.
            tok.start = tok.end = e.Position >= 0 ? e.Position : before;
            error_.code = e.Code;
            error_.position = tok.start;
            error_.argument1 = e.Argument1;
            error_.argument2 = e.Argument2;
        } catch (const std::exception& e) {
            tok.kind = kErrorToken;
            tok.start = tok.end = before;
            error_.code = 0;
            error_.position = before;
            error_.message = QString::fromUtf8(e.what());
        }
        tokens_.push_back(std::move(tok));
        if (tokens_.back().kind == tk::Empty || tokens_.back().kind == kErrorToken) break;
    }
}

// The binary search relies on tokens lying in the order of their starts. Beyond the last start the
// answer is the last token, so the index is always valid.
int TokenList::indexAt(int position) const {
    auto it = std::lower_bound(tokens_.begin(), tokens_.end(), position,
                               [](const Token& t, int p) { return t.start < p; });
    return int(it - tokens_.begin()) < size() ? int(it - tokens_.begin()) : size() - 1;
}

QString TokenList::foundText(int i) const {
    const Token& t = (*this)[i];
    if (t.kind == tk::Empty) return ScriptErrorText(se::WordEndOfFile);
    return QLatin1Char('\'') + t.text + QLatin1Char('\'');
}

bool IsOperandToken(int kind) {
    switch (kind) {
    case tk::Identifier: case tk::IntegerLiteral: case tk::FloatLiteral: case tk::StringLiteral:
    case tk::True: case tk::False:
        return true;
    default:
        return false;
    }
}

bool IsBinaryOperator(int kind) {
    switch (kind) {
    case tk::Multiply: case tk::Divide: case tk::Mod: case tk::And: case tk::Plus:
    case tk::Minus: case tk::Or: case tk::Equal: case tk::Greater: case tk::Less:
    case tk::NotEqual: case tk::GreaterEqual: case tk::LessEqual:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void FailInfo::raise() const {
    if (code == 0) throw EConvertError(message);
    throw EScriptInterpError(code, position, argument1, argument2);
}

}  // namespace syntax
