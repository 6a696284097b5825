#pragma once
// A SELECT statement read at its top level: outside string literals, quoted names, comments
// and brackets, so that a word like ORDER or WHERE inside a name, a text or a sub-query is
// never taken for a clause of the statement. The grid's SQL rebuilder finds its places here
// and adds its parts between comment markers, which the next rebuild takes out again:
//
//   ... WHERE /*FILTER*/(/*END FILTER*/ a=1 OR b=2 /*FILTER*/) AND (cond) /*END FILTER*/
//   GROUP BY ... /*FILTER*/ HAVING (cond) /*END FILTER*/ /*FILTER*/ ORDER BY ... /*END FILTER*/
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

struct SqlToken {
    enum Kind { Word, Quoted, Number, String, Comment, Param, Symbol };
    Kind kind;
    int pos;
    int length;
    int depth;  // brackets open around the token
};

std::vector<SqlToken> TokenizeSql(const QString& sql);

// The name a token stands for: an unquoted word in upper case, a quoted name as written.
QString SqlIdentifier(const QString& sql, const SqlToken& token);

extern const QString kFilterMarker;     // "/*FILTER*/": a rebuilt part starts
extern const QString kFilterEndMarker;  // "/*END FILTER*/": it ends

// The statement without what a rebuild added: the text between the markers, or from a
// marker without its end to the end.
QString RemoveRebuiltParts(const QString& sql);
// The statement cut before its top-level ORDER BY, trailing blanks dropped.
QString CutOrderBy(const QString& sql);
// Both: the head of a statement that a rebuild starts from.
QString CutSQLTail(const QString& sql);

// The places of a SELECT statement's clauses at its top level.
class SqlSelectShape {
public:
    explicit SqlSelectShape(const QString& sql);

    const QString& text() const { return sql_; }
    bool hasWhere() const { return whereEnd_ >= 0; }
    // A UNION of selects: the rebuilder treats the whole statement as one derived table, its
    // columns named by the output names and sorted by their positions.
    bool isUnion() const { return union_; }
    // Output names of the select list (upper case unless quoted) and their expressions;
    // items "*" and "T.*" name nothing.
    const QHash<QString, QString>& selectList() const { return select_; }
    // Whether an output column is an aggregate (SUM, COUNT, AVG, MIN, MAX, LIST).
    bool isAggregate(const QString& outputName) const { return aggregates_.contains(outputName); }
    // Aliases under which a table of the FROM clause is read (its own name when it has none).
    QStringList aliasesOf(const QString& table) const { return tables_.value(table.toUpper()); }
    // The SQL expression of an output column for conditions and sorting: what the select list
    // says, else its origin ("TABLE.COLUMN") under the table's alias when the table is read
    // once, else the name itself; of a UNION, the column of its derived table.
    QString columnExpression(const QString& name, const QString& origin) const;

    // The statement with the filter condition in its WHERE (before any GROUP BY), the
    // condition on aggregates in its HAVING, and `tail` (grouping text, ORDER BY) at the end,
    // each between markers. An existing WHERE or HAVING condition is bracketed, so that an OR
    // in it cannot swallow the filter. A UNION becomes the derived table kUnionRows, with the
    // conditions on it (both in its WHERE).
    QString Compose(const QString& whereCondition, const QString& havingCondition, const QString& tail) const;

private:
    int findWord(const char* word, int fromToken, int toToken = -1) const;
    int findPair(const char* first, const char* second, int fromToken) const;
    void readSelectList(int selectToken, int fromToken);
    void readFromClause(int fromToken, int endToken);
    int tokenEnd(int token) const;
    int endOfClause(int token) const;
    bool isOpen(int token) const;
    int closeOf(int token) const;

    QString sql_;
    std::vector<SqlToken> tokens_;
    QHash<QString, QString> select_;
    QHash<QString, bool> aggregates_;
    QHash<QString, QStringList> tables_;
    int whereKeywordEnd_ = -1;  // text positions; -1 when absent
    int whereEnd_ = -1;
    int havingKeywordEnd_ = -1;
    int filterAt_ = -1;  // where the WHERE condition ends (or would go)
    int havingAt_ = -1;  // where the HAVING condition ends (or would go)
    int tailAt_ = -1;    // the end of the statement
    bool union_ = false;
};

// The name of the derived table a UNION becomes.
extern const QString kUnionRows;
