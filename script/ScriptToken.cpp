/*
 * Cuts a script text into tokens one call at a time: each read passes over blanks and comments,
 * lets the first character decide how far the token runs, then derives the kind from the token's
 * text. Finished quoted strings and #n codes get their kind directly, since their text is rebuilt
 * instead of copied from the source. The reading position is the only thing that changes between
 * reads, so a caller can return to an earlier token by setting it back. Reserved words are looked
 * up without regard to case in a hash table built once from a constant list.
 */
#include "script/ScriptToken.h"

#include "platform/base/Win1251.h"
#include "script/ScriptError.h"

#include <array>

namespace {

bool isLetter(QChar c) {
    char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
}
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool isHexDigit(QChar c) {
    char16_t u = c.unicode();
    return isDigit(c) || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}
bool isBlank(QChar c) {
    char16_t u = c.unicode();
    return u == 9 || u == 10 || u == 13 || u == 32;
}
// Folds A to Z only, which is enough because the reserved words are ASCII. Hash and comparison
// must fold alike, or a word written in capitals would be searched from another slot and missed.
char16_t lower(char16_t u) { return (u >= 'A' && u <= 'Z') ? u + 32 : u; }

struct Reserved {
    const char* word;
    int kind;
};

// Words must be in lower case here, because the comparison folds only the script's side. "div"
// shares its kind with "/", so the two cannot be told apart by kind.
constexpr std::array<Reserved, 47> kReserved = {{
    {"not", tk::Not}, {"div", tk::Divide}, {"mod", tk::Mod}, {"and", tk::And}, {"or", tk::Or},
    {"false", tk::False}, {"true", tk::True}, {"begin", tk::Begin}, {"end", tk::End},
    {"if", tk::If}, {"then", tk::Then}, {"else", tk::Else}, {"while", tk::While},
    {"do", tk::Do}, {"repeat", tk::Repeat}, {"until", tk::Until},
    {"procedure", tk::Procedure}, {"function", tk::Function}, {"for", tk::For},
    {"to", tk::To}, {"break", tk::Break}, {"continue", tk::Continue}, {"var", tk::Var},
    {"try", tk::Try}, {"finally", tk::Finally}, {"except", tk::Except}, {"on", tk::On},
    {"raise", tk::Raise}, {"external", tk::External}, {"unit", tk::Unit}, {"uses", tk::Uses},
    {"const", tk::Const}, {"public", tk::Public}, {"private", tk::Private},
    {"protected", tk::Protected}, {"published", tk::Published}, {"property", tk::Property},
    {"class", tk::Class}, {"type", tk::Type}, {"interface", tk::Interface},
    {"implementation", tk::Implementation}, {"exit", tk::Exit}, {"array", tk::Array},
    {"of", tk::Of}, {"case", tk::Case}, {"program", tk::Program}, {"in", tk::In},
}};

// Reserved words are 2 to 14 characters long; longer or shorter texts are never looked up.
constexpr int kMinWord = 2, kMaxWord = 14;
// The mask kSlots - 1 works as a modulo only for a power of two, and some slots must stay free, or
// the search for an unknown word would never end.
constexpr unsigned kSlots = 256;  // power of two, well above the 47 words

// Needs at least two characters; reservedWord checks the length first. For "if" the sum is 2*31 +
// 105*7 + 102*13 + 102*17 = 3857, and 3857 & 255 gives slot 17; "IF" gives the same.
unsigned wordHash(QStringView w) {
    unsigned n = unsigned(w.size());
    unsigned h = n * 31u + lower(w[0].unicode()) * 7u + lower(w[1].unicode()) * 13u +
                 lower(w[n - 1].unicode()) * 17u;
    if (n >= 3) h += lower(w[2].unicode()) * 3u;
    return h & (kSlots - 1);
}

// Open addressing: a word lands in its hash slot or the next free one.
struct ReservedTable {
    std::array<int, kSlots> slot{};  // index into kReserved + 1; 0 = free
    ReservedTable() {
        for (int i = 0; i < int(kReserved.size()); ++i) {
            QString w = QString::fromLatin1(kReserved[i].word);
            unsigned h = wordHash(w);
            while (slot[h]) h = (h + 1) & (kSlots - 1);
            // Stored one higher so that index 0, the word "not", differs from a free slot.
            slot[h] = i + 1;
        }
    }
};

const ReservedTable& reservedTable() {
    static const ReservedTable table;
    return table;
}

bool equalsFolded(QStringView text, const char* word) {
    for (QChar c : text) {
        if (!*word || lower(c.unicode()) != char16_t(*word)) return false;
        ++word;
    }
    // The text may have ended before the word: "en" matches the start of "end" but is refused
    // here.
    return *word == 0;
}

}  // namespace

void TScriptInterpParser::setSource(QString source) {
    source_ = std::move(source);
    pos_ = 0;
}

int TScriptInterpParser::reservedWord(QStringView text) {
    if (text.size() < kMinWord || text.size() > kMaxWord) return 0;
    const ReservedTable& t = reservedTable();
    // Follows the same path as the insertion, so reaching a free slot proves the word is absent.
    // This holds because nothing is ever removed from the table.
    for (unsigned h = wordHash(text); t.slot[h]; h = (h + 1) & (kSlots - 1)) {
        const Reserved& r = kReserved[t.slot[h] - 1];
        if (equalsFolded(text, r.word)) return r.kind;
    }
    return 0;
}

// Repeats until a round moves nothing, as blanks and comments may alternate. Comments do not nest:
// in {a{b}c} the first closer ends the comment, c is read as a token, and the last brace raises on
// the read after it.
void TScriptInterpParser::skipBlanksAndComments() {
    const int n = int(source_.size());
    for (;;) {
        int before = pos_;
        while (pos_ < n && isBlank(source_[pos_])) ++pos_;
        if (pos_ >= n) return;
        QChar c = source_[pos_];
        if (c == QLatin1Char('{')) {
            int close = int(source_.indexOf(QLatin1Char('}'), pos_ + 1));
            // The position has not moved yet, so the error points at the comment's opener, not at
            // the end of the text.
            if (close < 0) RaiseScriptError(se::Remark, pos_);
            pos_ = close + 1;
        } else if (c == QLatin1Char('(') && at(pos_ + 1) == QLatin1Char('*')) {
            // The search starts behind the opener's star; otherwise "(*)" would count as a closed
            // comment.
            int close = int(source_.indexOf(QLatin1String("*)"), pos_ + 2));
            if (close < 0) RaiseScriptError(se::Remark, pos_);
            pos_ = close + 2;
        } else if (c == QLatin1Char('/') && at(pos_ + 1) == QLatin1Char('/')) {
            pos_ += 2;
            while (pos_ < n && source_[pos_] != QLatin1Char('\n') &&
                   source_[pos_] != QLatin1Char('\r'))
                ++pos_;
        } else if (c == QLatin1Char('}') ||
                   (c == QLatin1Char('*') && at(pos_ + 1) == QLatin1Char(')'))) {
            // Checked before any token is cut, so the "*)" in "(a*)" is a stray closer and never a
            // multiplication followed by a parenthesis.
            RaiseScriptError(se::Remark, pos_);
        }
        if (pos_ == before) return;
    }
}

ScriptToken TScriptInterpParser::next() {
    skipBlanksAndComments();
    const int n = int(source_.size());
    ScriptToken t;
    t.start = pos_;
    // A zero character ends the text like its real end. The position stays put, so further reads
    // keep answering Empty.
    if (pos_ >= n || source_[pos_].unicode() == 0) {
        t.end = pos_;
        return t;
    }
    QChar c = source_[pos_];
    // pos_ stays on the first character while p runs ahead, and the text is cut between them. A
    // character that starts no longer token becomes a token of its own. Digits take points along:
    // 1.5 is one token, and so is 1..5, which classify then finds Unrecognised.
    int p = pos_ + 1;
    if (isLetter(c)) {
        while (p < n && (isLetter(source_[p]) || isDigit(source_[p]))) ++p;
    } else if (isDigit(c)) {
        while (p < n && (isDigit(source_[p]) || source_[p] == QLatin1Char('.'))) ++p;
    } else if (c == QLatin1Char('$') && isHexDigit(at(p))) {
        while (p < n && isHexDigit(source_[p])) ++p;
    } else if (c == QLatin1Char('\'')) {
        // Rebuilt character by character: the 7 source characters 'it''s' give the 6-character
        // text 'it's'. Line breaks inside the quotes are kept.
        QString text(QLatin1Char('\''));
        for (;;) {
            if (p >= n) {  // unterminated: the rest of the text, not a string literal
                t.text = source_.mid(pos_);
                pos_ = t.end = n;
                t.kind = classify(t.text);
                return t;
            }
            QChar d = source_[p++];
            if (d == QLatin1Char('\'')) {
                if (at(p) == QLatin1Char('\'')) {
                    text += d;
                    ++p;
                    continue;
                }
                text += d;
                break;
            }
            text += d;
        }
        t.text = std::move(text);
        pos_ = t.end = p;
        t.kind = tk::StringLiteral;
        return t;
    } else if (c == QLatin1Char('#') && isDigit(at(p))) {
        while (p < n && isDigit(source_[p])) ++p;
        QStringView digits = QStringView(source_).mid(pos_ + 1, p - pos_ - 1);
        bool ok = false;
        int code = digits.toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
        // Only the low eight bits count, so #321 means code 65. Each code is a token by itself:
        // #13#10 gives two literals.
        t.text = QString(QLatin1Char('\'')) + win1251::toChar(uchar(code & 0xFF)) +
                 QLatin1Char('\'');
        pos_ = t.end = p;
        t.kind = tk::StringLiteral;
        return t;
    } else if (c == QLatin1Char('<')) {
        // Only "<=", "<>" and ">=" are joined into one token; ":=" arrives as a colon followed by
        // an equal sign.
        if (at(p) == QLatin1Char('=') || at(p) == QLatin1Char('>')) ++p;
    } else if (c == QLatin1Char('>')) {
        if (at(p) == QLatin1Char('=')) ++p;
    }
    t.text = source_.mid(pos_, p - pos_);
    pos_ = t.end = p;
    t.kind = classify(t.text);
    return t;
}

int TScriptInterpParser::classify(QStringView text) {
    const qsizetype n = text.size();
    if (n == 0) return tk::Empty;
    if (n == 1) {
        switch (text[0].unicode()) {
        case '(': return tk::LeftParen;
        case ')': return tk::RightParen;
        case '*': return tk::Multiply;
        case '+': return tk::Plus;
        case ',': return tk::Comma;
        case '-': return tk::Minus;
        case '.': return tk::Dot;
        case '/': return tk::Divide;
        case ':': return tk::Colon;
        case ';': return tk::Semicolon;
        case '<': return tk::Less;
        case '=': return tk::Equal;
        case '>': return tk::Greater;
        case '[': return tk::LeftBracket;
        case ']': return tk::RightBracket;
        default:
            if (isDigit(text[0])) return tk::IntegerLiteral;
        }
    }
    // A lone "$" has no digits and ends as Unrecognised.
    if (text[0] == QLatin1Char('$') && n > 1) {
        bool hex = true;
        for (qsizetype i = 1; i < n && hex; ++i) hex = isHexDigit(text[i]);
        if (hex) return tk::IntegerLiteral;
    }
    if (n == 2) {
        if (text == QLatin1String("<=")) return tk::LessEqual;
        if (text == QLatin1String("<>")) return tk::NotEqual;
        if (text == QLatin1String(">=")) return tk::GreaterEqual;
    }
    {
        // Digits with at most one point: "12" is an integer, "1.5" and "1." are floats. A single
        // point was already answered as Dot above.
        int points = 0;
        bool numeric = true;
        for (qsizetype i = 0; i < n && numeric; ++i) {
            if (text[i] == QLatin1Char('.'))
                numeric = ++points <= 1;
            else
                numeric = isDigit(text[i]);
        }
        if (numeric) return points ? tk::FloatLiteral : tk::IntegerLiteral;
    }
    if (n >= 2 && text[0] == QLatin1Char('\'') && text[n - 1] == QLatin1Char('\''))
        return tk::StringLiteral;
    // Must come before the identifier test, which every reserved word would also pass.
    if (int kind = reservedWord(text)) return kind;
    if (isLetter(text[0])) {
        for (qsizetype i = 1; i < n; ++i)
            if (!isLetter(text[i]) && !isDigit(text[i])) return tk::Unrecognised;
        return tk::Identifier;
    }
    return tk::Unrecognised;
}

// "and" binds tighter than "+", so in a + b and c the "and" goes first. ">=" and "<=" bind looser
// than the other comparisons. 0 marks a kind that is no operator.
int TScriptInterpParser::priority(int kind) {
    switch (kind) {
    case tk::Not: return 8;
    case tk::Multiply: case tk::Divide: case tk::Mod: return 6;
    case tk::And: return 5;
    case tk::Plus: case tk::Minus: case tk::Or: return 4;
    case tk::Equal: case tk::Greater: case tk::Less: case tk::NotEqual: return 3;
    case tk::GreaterEqual: case tk::LessEqual: return 2;
    default: return 0;
    }
}
