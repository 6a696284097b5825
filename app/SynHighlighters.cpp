/*
 * Colours editor text one line at a time from tables that the constructor fills once for the
 * chosen language. For each line highlightBlock first applies the single-line rules in their
 * order, then calls spans for comments that may run over several lines. A later format overwrites
 * an earlier one, so the order of the rules is their priority and the spans beat them all. The
 * only thing carried from line to line is the block state, which tells the next line whether a
 * comment is still open.
 */
#include "app/SynHighlighters.h"

#include <QColor>
#include <QStringList>

namespace {

// The pieces are joined into one string and split at spaces, so each piece but the last must end
// with a space: without it "exit" and "finally" would become one word.
const char* const kPascalKeywords =
    "and array as begin case class const constructor destructor div do downto else end except exit "
    "finally for function if in inherited is mod nil not of or procedure program property raise record "
    "repeat shl shr string then to try type unit until uses var while with xor implementation interface "
    "forward break continue";
const char* const kSqlKeywords =
    "select from where and or not null is in like between order by group having as join left right inner outer "
    "on insert into values update set delete create alter drop table view procedure trigger generator sequence "
    "index primary key foreign references unique check default returns begin end declare variable if then else "
    "for do while suspend execute commit rollback union all distinct first skip containing starting with "
    "integer smallint bigint numeric decimal double precision float varchar char date time timestamp blob "
    "sub_type boolean term grant revoke to role user exists case when cast";

// Matches whole words in any letter case: "and" is found in "AND" but not in "android". The order
// of the list does not matter, since on "inner" the shorter "in" fails at the closing \b and the
// search goes on to "inner". The words go into the pattern unescaped, so they must hold no pattern
// characters.
QRegularExpression words(const char* list) {
    QStringList w = QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
    return QRegularExpression(QStringLiteral("\\b(%1)\\b").arg(w.join(u'|')),
                              QRegularExpression::CaseInsensitiveOption);
}

QTextCharFormat colored(const QColor& color, bool bold = false, bool italic = false) {
    QTextCharFormat f;
    f.setForeground(color);
    if (bold) f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

QRegularExpression re(const char* pattern) { return QRegularExpression(QString::fromLatin1(pattern)); }

}  // namespace

QTextCharFormat SourceHighlighter::KeywordFormat() { return colored(Qt::black, true); }
// The comment colour of the script editors: grey, $808080.
QTextCharFormat SourceHighlighter::CommentFormat() { return colored(QColor(0x80, 0x80, 0x80), false, true); }
QTextCharFormat SourceHighlighter::StringFormat() { return colored(QColor(0x00, 0x00, 0xFF)); }
QTextCharFormat SourceHighlighter::NumberFormat() { return colored(QColor(0x80, 0x00, 0x80)); }

SourceHighlighter::SourceHighlighter(QTextDocument* document, SourceLanguage language)
    : QSyntaxHighlighter(document), language_(language) {
    const QTextCharFormat number = NumberFormat();
    switch (language) {
    case SourceLanguage::Pascal:
        // Strings come after keywords and numbers, so a "begin" or a 12 between quotes takes the
        // string colour. In the same way #13 is first coloured as the number 13 and then wholly as
        // a string. A doubled quote needs no rule: 'it''s' matches as two strings side by side.
        rules_ = {{words(kPascalKeywords), KeywordFormat()},
                  {re("\\$[0-9A-Fa-f]+|\\b\\d+(\\.\\d+)?([eE][+-]?\\d+)?\\b"), number},
                  {re("#\\d+"), StringFormat()},
                  {re("'[^']*'"), StringFormat()},
                  {re("//[^\\n]*"), CommentFormat()}};
        spans_ = {{re("\\{"), re("\\}"), CommentFormat()}, {re("\\(\\*"), re("\\*\\)"), CommentFormat()}};
        break;
    case SourceLanguage::Sql:
        rules_ = {{words(kSqlKeywords), KeywordFormat()},
                  {re("\\b\\d+(\\.\\d+)?\\b"), number},
                  {re("'[^']*'"), StringFormat()},
                  {re("--[^\\n]*"), CommentFormat()}};
        spans_ = {{re("/\\*"), re("\\*/"), CommentFormat()}};
        break;
    case SourceLanguage::Html:
        // In href="a?id=1" the second rule colours both href and id, and the string rule then
        // covers id again. Entities come last, so they stand out inside quoted values too.
        rules_ = {{re("</?[A-Za-z][A-Za-z0-9]*|/?>"), colored(QColor(0x00, 0x00, 0x80), true)},
                  {re("\\b[A-Za-z-]+(?==)"), colored(QColor(0x80, 0x00, 0x00))},
                  {re("\"[^\"]*\"|'[^']*'"), StringFormat()},
                  {re("&[A-Za-z#0-9]+;"), number}};
        spans_ = {{re("<!--"), re("-->"), CommentFormat()}};
        break;
    }
}

void SourceHighlighter::highlightBlock(const QString& text) {
    for (const Rule& rule : rules_)
        for (auto it = rule.pattern.globalMatch(text); it.hasNext();) {
            auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), rule.format);
        }
    spans(text);
}

// Comments that span lines: the block state is the index of the open span plus one.
void SourceHighlighter::spans(const QString& text) {
    // The state must be set on every pass, or a line whose comment was removed would keep its old
    // one. Qt goes on to the next line when the state changes, which carries an opened or closed
    // comment down the text.
    setCurrentBlockState(0);
    qsizetype from = 0;        // where the open span began on this line
    qsizetype searchEnd = 0;   // where its end may begin
    // The first line has the previous state -1 and a line after closed text has 0; both mean that
    // no span is open. State 1 stands for spans_[0].
    int open = previousBlockState() > 0 ? previousBlockState() - 1 : -1;
    // The <= matters for an empty line inside a comment: the body must run once there to pass the
    // open state on.
    while (from <= text.size()) {
        if (open < 0) {
            qsizetype best = -1, length = 0;
            for (size_t i = 0; i < spans_.size(); ++i) {
                auto m = spans_[i].start.match(text, from);
                // The earliest start on the line wins, whatever its place in spans_: in "(* { *)"
                // the brace at 3 is found first and then gives way to "(*" at 0.
                if (m.hasMatch() && (best < 0 || m.capturedStart() < best)) {
                    best = m.capturedStart();
                    length = m.capturedLength();
                    open = int(i);
                }
            }
            if (best < 0) return;
            from = best;
            searchEnd = best + length;
        }
        const Span& span = spans_[size_t(open)];
        auto end = span.end.match(text, searchEnd);
        if (!end.hasMatch()) {
            setFormat(int(from), int(text.size() - from), span.format);
            setCurrentBlockState(open + 1);
            return;
        }
        setFormat(int(from), int(end.capturedEnd() - from), span.format);
        from = searchEnd = end.capturedEnd();
        open = -1;
    }
}

SourceHighlighter* AttachHighlighter(QTextDocument* document, SourceLanguage language) {
    return new SourceHighlighter(document, language);
}
