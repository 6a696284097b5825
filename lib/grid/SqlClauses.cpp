/*
 * Splits SQL into tokens and uses them to find where conditions and a sort order can go into a
 * select, and to take them out again. SqlSelectShape reads the statement once, in its constructor,
 * for text positions, the expressions behind result names and the aliases of tables. Compose
 * inserts text at those positions between comment markers, by which RemoveRebuiltParts finds it
 * later. Token depth keeps sub-queries apart from the outer statement.
 */
#include "lib/grid/SqlClauses.h"

#include <QSet>

const QString kFilterMarker = QStringLiteral("/*FILTER*/");
const QString kFilterEndMarker = QStringLiteral("/*END FILTER*/");
const QString kUnionRows = QStringLiteral("GRID_ROWS");

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Words that end a table reference of the FROM clause or stand where an alias could.
const QSet<QString>& notAliases() {
    static const QSet<QString> words = {"ON",    "JOIN",  "LEFT",   "RIGHT", "INNER", "OUTER", "FULL",
                                        "CROSS", "NATURAL", "WHERE", "GROUP", "HAVING", "PLAN", "UNION",
                                        "ORDER", "ROWS",  "FOR",    "USING", "WITH"};
    return words;
}

const QSet<QString>& aggregateNames() {
    static const QSet<QString> names = {"SUM", "COUNT", "AVG", "MIN", "MAX", "LIST"};
    return names;
}

// Clauses that end the part of a statement where WHERE, GROUP BY and HAVING stand.
const char* const kClauseEnds[][2] = {{"PLAN", nullptr}, {"UNION", nullptr}, {"ROWS", nullptr},
                                      {"ORDER", "BY"},   {"FOR", "UPDATE"},  {"WITH", "LOCK"}};

}  // namespace

// Positions and lengths refer to the given text; blanks give no token. A bracket pair has the
// depth outside it and its content one more: in COUNT(A) the depths are 0, 0, 1, 0. Comments and
// strings are tokens of their own, so a keyword inside them is not seen as a word.
std::vector<SqlToken> TokenizeSql(const QString& sql) {
    std::vector<SqlToken> tokens;
    int depth = 0;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const int start = i;
        if (c.isSpace()) {
            ++i;
            continue;
        }
        SqlToken t{SqlToken::Symbol, start, 1, depth};
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
            t.kind = SqlToken::Comment;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const int close = int(sql.indexOf(QLatin1String("*/"), i + 2));
            i = close < 0 ? n : close + 2;
            t.kind = SqlToken::Comment;
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote stays inside; an unclosed one runs to the end.
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            t.kind = c == u'\'' ? SqlToken::String : SqlToken::Quoted;
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql[i])) ++i;
            t.kind = SqlToken::Word;
        } else if (c.isDigit()) {
            while (i < n && (sql[i].isDigit() || sql[i] == u'.')) ++i;
            t.kind = SqlToken::Number;
        } else if (c == u':' && i + 1 < n && isWordStart(sql[i + 1])) {
            ++i;
            while (i < n && isWordChar(sql[i])) ++i;
            t.kind = SqlToken::Param;
        } else {
            ++i;
            if (c == u'(') ++depth;
            if (c == u')') {
                // A closing bracket too many stays at depth 0, so later top-level clauses are
                // still found.
                depth = std::max(0, depth - 1);
                t.depth = depth;
            }
        }
        t.length = i - start;
        tokens.push_back(t);
    }
    return tokens;
}

// Gives names a form that can be compared: order and ORDER both become ORDER, while a quoted name
// keeps its case, loses its outer quotes and has doubled ones made single.
QString SqlIdentifier(const QString& sql, const SqlToken& t) {
    const QString text = sql.mid(t.pos, t.length);
    if (t.kind == SqlToken::Quoted) return text.mid(1, text.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return text.toUpper();
}

// Copies the text outside the marked parts; copied is where the next stretch starts. In "SELECT A
// FROM T" with a marked WHERE behind it, the opening marker adds the first 15 characters and the
// end marker moves copied past the condition, so the plain statement is left.
QString RemoveRebuiltParts(const QString& sql) {
    QString out;
    int copied = 0;
    bool inside = false;
    for (const SqlToken& t : TokenizeSql(sql)) {
        if (t.kind != SqlToken::Comment) continue;
        const QStringView text = QStringView(sql).mid(t.pos, t.length);
        if (!inside && text == kFilterMarker) {
            // The blank in front of a marker came with it.
            const int start = t.pos > copied && sql[t.pos - 1] == u' ' ? t.pos - 1 : t.pos;
            out += QStringView(sql).mid(copied, start - copied);
            inside = true;
        } else if (inside && text == kFilterEndMarker) {
            copied = t.pos + t.length;
            inside = false;
        }
    }
    // A part whose end marker is missing is dropped up to the end of the statement.
    if (!inside) out += QStringView(sql).mid(copied);
    return out;
}

// Cuts at the first ORDER BY outside brackets, with all that follows it, and trims the blanks left
// at the end; one inside a sub-query stays. ORDER alone is not enough: the next token that is no
// comment must be BY.
QString CutOrderBy(const QString& sql) {
    QString out = sql;
    const std::vector<SqlToken> tokens = TokenizeSql(out);
    for (size_t k = 0; k + 1 < tokens.size(); ++k) {
        const SqlToken& t = tokens[k];
        if (t.depth != 0 || t.kind != SqlToken::Word || SqlIdentifier(out, t) != u"ORDER") continue;
        size_t next = k + 1;
        while (next < tokens.size() && tokens[next].kind == SqlToken::Comment) ++next;
        if (next < tokens.size() && tokens[next].kind == SqlToken::Word && SqlIdentifier(out, tokens[next]) == u"BY") {
            out.truncate(t.pos);
            break;
        }
    }
    while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
    return out;
}

// The marked parts go first: a marked tail can hold an ORDER BY of its own, and cutting there
// would remove the end marker but leave the opening one.
QString CutSQLTail(const QString& sql) { return CutOrderBy(RemoveRebuiltParts(sql)); }

// ---- the shape of a select

SqlSelectShape::SqlSelectShape(const QString& sql) : sql_(sql), tokens_(TokenizeSql(sql)) {
    const int select = findWord("SELECT", 0);
    const int from = select < 0 ? -1 : findWord("FROM", select + 1);
    int end = int(tokens_.size());
    if (from >= 0)
        for (const auto& clause : kClauseEnds) {
            const int at = clause[1] ? findPair(clause[0], clause[1], from + 1) : findWord(clause[0], from + 1);
            if (at >= 0) end = std::min(end, at);
        }
    if (select >= 0 && from >= 0) readSelectList(select, from);
    // Each select of a union can have its own WHERE, so no single place would filter all rows;
    // Compose wraps the whole statement instead.
    union_ = from >= 0 && findWord("UNION", from + 1) >= 0;
    if (from < 0) {
        // Not a select we can read: conditions go at the end.
        filterAt_ = havingAt_ = tailAt_ = endOfClause(end);
        return;
    }
    const int where = findWord("WHERE", from + 1, end);
    // findPair has no upper limit, so this GROUP BY may lie past end, in the second select of a
    // union say; group is therefore compared with end before it is used.
    const int group = findPair("GROUP", "BY", from + 1);
    const int having = findWord("HAVING", from + 1, end);
    readFromClause(from, where >= 0 ? where : (group >= 0 && group < end ? group : end));
    int whereEndToken = end;
    if (group >= 0 && group < end) whereEndToken = group;
    if (having >= 0) whereEndToken = std::min(whereEndToken, having);
    // In "SELECT A FROM T WHERE A = 1 GROUP BY A" the condition ends before GROUP: filterAt_ is
    // 27, right after the 1, and whereKeywordEnd_ becomes 21. Without a WHERE, Compose puts a new
    // one at filterAt_.
    filterAt_ = endOfClause(whereEndToken);
    if (where >= 0) {
        whereKeywordEnd_ = tokenEnd(where);
        whereEnd_ = filterAt_;
    }
    havingAt_ = endOfClause(end);
    if (having >= 0) havingKeywordEnd_ = tokenEnd(having);
    tailAt_ = endOfClause(int(tokens_.size()));
}

// Right after the last token before `token` that is no comment: an insert there is never
// swallowed by a line comment.
int SqlSelectShape::endOfClause(int token) const {
    int k = std::min(token, int(tokens_.size())) - 1;
    while (k >= 0 && tokens_[size_t(k)].kind == SqlToken::Comment) --k;
    return k >= 0 ? tokenEnd(k) : 0;
}

bool SqlSelectShape::isOpen(int token) const {
    if (token < 0 || token >= int(tokens_.size())) return false;
    const SqlToken& t = tokens_[size_t(token)];
    return t.kind == SqlToken::Symbol && sql_[t.pos] == u'(';
}

// The bracket that closes the one opened at `token` (the last token when none does).
int SqlSelectShape::closeOf(int token) const {
    // Both brackets of a pair have the same depth, so the first closing one at this depth is the
    // partner.
    const int depth = tokens_[size_t(token)].depth;
    for (int k = token + 1; k < int(tokens_.size()); ++k) {
        const SqlToken& t = tokens_[size_t(k)];
        if (t.kind == SqlToken::Symbol && sql_[t.pos] == u')' && t.depth == depth) return k;
    }
    return int(tokens_.size()) - 1;
}

int SqlSelectShape::tokenEnd(int token) const {
    const SqlToken& t = tokens_[size_t(token)];
    return t.pos + t.length;
}

// Looks for an unquoted word outside brackets and gives -1 when there is none. The word must be
// passed in capitals, as SqlIdentifier returns it. The token at toToken is not searched, and a
// negative toToken means up to the end.
int SqlSelectShape::findWord(const char* word, int fromToken, int toToken) const {
    const int last = toToken < 0 ? int(tokens_.size()) : std::min(toToken, int(tokens_.size()));
    for (int k = std::max(fromToken, 0); k < last; ++k) {
        const SqlToken& t = tokens_[size_t(k)];
        if (t.depth == 0 && t.kind == SqlToken::Word && SqlIdentifier(sql_, t) == QLatin1String(word)) return k;
    }
    return -1;
}

// Gives the token of the first word. When the second does not follow, the search goes on at the
// next occurrence, so a WITH that is not WITH LOCK does not end a clause.
int SqlSelectShape::findPair(const char* first, const char* second, int fromToken) const {
    for (int k = findWord(first, fromToken); k >= 0; k = findWord(first, k + 1)) {
        int next = k + 1;
        while (next < int(tokens_.size()) && tokens_[size_t(next)].kind == SqlToken::Comment) ++next;
        if (next < int(tokens_.size()) && tokens_[size_t(next)].kind == SqlToken::Word
            && SqlIdentifier(sql_, tokens_[size_t(next)]) == QLatin1String(second))
            return k;
    }
    return -1;
}

// Fills select_ with the expressions behind the result names and notes in aggregates_ the names
// whose expression calls an aggregate. Items are cut at commas outside brackets, so F(A, B) stays
// one item; FROM closes the last one.
void SqlSelectShape::readSelectList(int selectToken, int fromToken) {
    std::vector<std::pair<int, int>> items;  // token ranges [first, last)
    int first = selectToken + 1;
    for (int k = first; k <= fromToken; ++k) {
        const SqlToken& t = tokens_[size_t(k)];
        if (k == fromToken || (t.depth == 0 && t.kind == SqlToken::Symbol && sql_[t.pos] == u',')) {
            items.emplace_back(first, k);
            first = k + 1;
        }
    }
    auto word = [&](int k) {
        const SqlToken& t = tokens_[size_t(k)];
        return t.kind == SqlToken::Word ? SqlIdentifier(sql_, t) : QString();
    };
    for (auto [a, b] : items) {
        // Leading DISTINCT, ALL, FIRST n and SKIP n belong to the statement.
        if (a == selectToken + 1) {
            // These words can stand together: FIRST 10 SKIP 5 A moves a on by two twice and leaves
            // A. FIRST with nothing behind it is taken as a column name.
            for (bool more = true; more && a < b;) {
                const QString w = word(a);
                more = false;
                if (w == u"DISTINCT" || w == u"ALL") {
                    ++a;
                    more = true;
                } else if ((w == u"FIRST" || w == u"SKIP") && a + 1 < b) {
                    a += 2;
                    more = true;
                }
            }
        }
        while (a < b && tokens_[size_t(a)].kind == SqlToken::Comment) ++a;
        while (b > a && tokens_[size_t(b - 1)].kind == SqlToken::Comment) --b;
        if (a >= b) continue;
        int exprEnd = b;
        QString name;
        const SqlToken& last = tokens_[size_t(b - 1)];
        const bool lastIsName = last.depth == 0 && (last.kind == SqlToken::Word || last.kind == SqlToken::Quoted);
        if (lastIsName && b - a >= 3 && word(b - 2) == u"AS") {
            name = SqlIdentifier(sql_, last);
            exprEnd = b - 2;
        } else if (lastIsName && b - a >= 2) {
            const SqlToken& before = tokens_[size_t(b - 2)];
            // A name without AS counts when an expression ends right before it: in SUM(X) S the
            // bracket ends one, so S is the name. In T.COL the dot does not, so COL stays part of
            // the expression.
            const bool endsExpression = before.kind != SqlToken::Symbol || sql_[before.pos] == u')';
            if (endsExpression) {
                name = SqlIdentifier(sql_, last);
                exprEnd = b - 1;
            }
        }
        // An item like SUM(X) without an alias gets no entry, since there is no name to look it up
        // by.
        if (name.isEmpty()) {
            // A plain column, "T.COL" or "COL", is named after the column.
            if (!lastIsName) continue;
            name = SqlIdentifier(sql_, last);
        }
        const int from = tokens_[size_t(a)].pos;
        const QString expression = sql_.mid(from, tokenEnd(exprEnd - 1) - from).trimmed();
        if (expression == u"*" || expression.endsWith(QLatin1String(".*"))) continue;
        select_.insert(name, expression);
        // An aggregate call of the item itself, not of a sub-query in it.
        for (int k = a; k + 1 < exprEnd; ++k) {
            // Jumps to the closing bracket: (SELECT MAX(D) FROM P) is a value of its own and makes
            // no aggregate of the outer item.
            if (isOpen(k) && word(k + 1) == u"SELECT") {
                k = closeOf(k);
                continue;
            }
            if (aggregateNames().contains(word(k)) && isOpen(k + 1)) {
                aggregates_.insert(name, true);
                break;
            }
        }
    }
}

// Maps tables to their aliases. A table is expected after FROM, a comma or JOIN; once it is read,
// other words are passed over, ON conditions included. FROM ORDERS O LEFT JOIN CLIENTS C ON C.ID =
// O.CLIENT gives ORDERS with O and CLIENTS with C.
void SqlSelectShape::readFromClause(int fromToken, int endToken) {
    bool expectTable = true;
    for (int k = fromToken + 1; k < endToken; ++k) {
        const SqlToken& t = tokens_[size_t(k)];
        if (t.depth != 0 || t.kind == SqlToken::Comment) continue;
        const QString w = t.kind == SqlToken::Word ? SqlIdentifier(sql_, t) : QString();
        if ((t.kind == SqlToken::Symbol && sql_[t.pos] == u',') || w == u"JOIN") {
            expectTable = true;
            continue;
        }
        if (!expectTable || (t.kind != SqlToken::Word && t.kind != SqlToken::Quoted) || notAliases().contains(w)) continue;
        expectTable = false;
        const QString table = SqlIdentifier(sql_, t);
        int next = k + 1;
        if (next < endToken && isOpen(next)) next = closeOf(next) + 1;  // a selectable procedure's arguments
        QString alias = table;
        if (next < endToken) {
            const SqlToken& a = tokens_[size_t(next)];
            QString aw = a.kind == SqlToken::Word ? SqlIdentifier(sql_, a) : QString();
            int at = next;
            if (aw == u"AS" && next + 1 < endToken) {
                at = next + 1;
                aw = tokens_[size_t(at)].kind == SqlToken::Word ? SqlIdentifier(sql_, tokens_[size_t(at)]) : QString();
            }
            const SqlToken& named = tokens_[size_t(at)];
            if ((named.kind == SqlToken::Word && !notAliases().contains(aw)) || named.kind == SqlToken::Quoted) {
                alias = SqlIdentifier(sql_, named);
                k = at;
            }
        }
        // A table joined twice collects two aliases, by which columnExpression sees that it cannot
        // choose.
        tables_[table].push_back(alias);
    }
}

QString SqlSelectShape::columnExpression(const QString& name, const QString& origin) const {
    // The wrapped union shows its columns under their result names, so ID becomes GRID_ROWS."ID";
    // the quotes keep the name's case.
    if (union_) return kUnionRows + QStringLiteral(".\"") + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"';
    // A WHERE cannot use a result name of its own select, so the expression behind it is returned:
    // with C.NAME AS CLIENT, CLIENT gives C.NAME. The name in capitals is tried first, then the
    // exact one, which finds quoted names.
    const QString expression = select_.value(name.toUpper(), select_.value(name));
    if (!expression.isEmpty()) return expression;
    // A column of "*": the table it came from, under its alias when the table is read once.
    if (!origin.isEmpty()) {
        // With CLIENTS read as C, the origin CLIENTS.NAME becomes C.NAME.
        const int dot = int(origin.indexOf(u'.'));
        const QStringList aliases = aliasesOf(origin.left(dot));
        if (aliases.size() == 1) return aliases.front() + u'.' + origin.mid(dot + 1);
    }
    return name;
}

// The whereCondition must not be empty, as its brackets are written in any case; an empty
// havingCondition or tail is left out. The stored statement stays unchanged, so one shape can
// compose several statements.
QString SqlSelectShape::Compose(const QString& whereCondition, const QString& havingCondition,
                                const QString& tail) const {
    struct Insert {
        int at;
        QString text;
    };
    std::vector<Insert> inserts;
    const QString open = u' ' + kFilterMarker, close = kFilterEndMarker;
    if (union_) {
        QString condition = whereCondition;
        // The rows of a union are finished before the outer WHERE sees them, so both conditions
        // can stand there: A and B become (A) AND (B).
        if (!havingCondition.isEmpty()) condition += QStringLiteral(") AND (") + havingCondition;
        // The line break before the closing bracket ends a line comment that may close the
        // statement; without it the bracket would belong to the comment.
        QString out = kFilterMarker + QStringLiteral("SELECT * FROM (\n") + close + sql_ + open + u'\n' +
                      QStringLiteral(") ") + kUnionRows + QStringLiteral(" WHERE (") + condition + QStringLiteral(") ") + close;
        if (!tail.trimmed().isEmpty()) out += open + u'\n' + tail.trimmed() + u'\n' + close;
        return out;
    }
    if (whereEnd_ >= 0) {
        // Brackets around the old condition keep an OR in it from escaping the new one: A = 1 OR B
        // = 2 with C = 3 becomes (A = 1 OR B = 2) AND (C = 3).
        inserts.push_back({whereKeywordEnd_, open + u'(' + close});
        inserts.push_back({whereEnd_, open + QStringLiteral(") AND (") + whereCondition + QStringLiteral(") ") + close});
    } else {
        inserts.push_back({filterAt_, open + QStringLiteral(" WHERE (") + whereCondition + QStringLiteral(") ") + close});
    }
    if (!havingCondition.isEmpty()) {
        if (havingKeywordEnd_ >= 0) {
            inserts.push_back({havingKeywordEnd_, open + u'(' + close});
            inserts.push_back({havingAt_, open + QStringLiteral(") AND (") + havingCondition + QStringLiteral(") ") + close});
        } else {
            inserts.push_back({havingAt_, open + QStringLiteral(" HAVING (") + havingCondition + QStringLiteral(") ") + close});
        }
    }
    // The line break after the tail keeps a line comment in it from swallowing the end marker.
    if (!tail.trimmed().isEmpty()) inserts.push_back({tailAt_, open + u'\n' + tail.trimmed() + u'\n' + close});
    // Later places first, so that earlier positions hold; at one place in the order listed.
    std::stable_sort(inserts.begin(), inserts.end(), [](const Insert& a, const Insert& b) { return a.at > b.at; });
    QString out = sql_;
    for (auto it = inserts.begin(); it != inserts.end();) {
        auto same = it;
        QString text;
        // In "SELECT A FROM T" a new WHERE and the tail both belong at 15; put in one by one, the
        // tail would land in front of the WHERE.
        for (; same != inserts.end() && same->at == it->at; ++same) text += same->text;
        out.insert(it->at, text);
        it = same;
    }
    return out;
}
