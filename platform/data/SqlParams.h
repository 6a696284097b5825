#pragma once
// Named parameters of SQL texts (":NAME") and running a text with them. Values are always
// bound, never spliced into the text. The Firebird driver takes positional markers only, so
// each named marker becomes "?" and is bound from the parameter of that name.
#include "platform/data/Field.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <unordered_map>
#include <vector>

class SqlConnection;

enum class ParamType { Unknown, Input, Output, InputOutput };

struct Param {
    QString name;
    QVariant value;
    FieldType dataType = FieldType::Unknown;
    ParamType paramType = ParamType::Input;

    bool IsNull() const { return value.isNull(); }
    void SetValue(const QVariant& v) { value = v; }
    void Clear() { value = QVariant(); }
};

class Params {
public:
    int Count() const { return int(items_.size()); }
    Param& operator[](int i) { return items_.at(size_t(i)); }
    const Param& operator[](int i) const { return items_.at(size_t(i)); }
    Param* FindParam(const QString& name);
    const Param* FindParam(const QString& name) const;
    Param& ParamByName(const QString& name);  // throws DbError when missing
    Param& Add(const QString& name, ParamType type = ParamType::Input);
    void Clear() { items_.clear(); }
    std::vector<Param>::iterator begin() { return items_.begin(); }
    std::vector<Param>::iterator end() { return items_.end(); }
    std::vector<Param>::const_iterator begin() const { return items_.begin(); }
    std::vector<Param>::const_iterator end() const { return items_.end(); }

private:
    std::vector<Param> items_;
};

// A text with its named markers replaced by "?", and the names in order of appearance.
struct PositionalSql {
    QString text;
    QStringList names;
    QList<qsizetype> at;  // where each marker stands in `text`
};
// Markers inside quoted texts, quoted names and comments are not parameters.
PositionalSql ToPositional(const QString& sql);
// The parameter names of a text in order of appearance, one per marker.
QStringList ParamNames(const QString& sql);

// Prepares and runs a text on the connection, binding every marker from `params` by name.
// Throws DbError (with `where`) when a parameter is missing or the statement fails.
QSqlQuery RunSql(SqlConnection& connection, const QString& sql, const Params& params,
                 const QString& where);
// The same for a write of a save: a wait for another workstation's lock is shown and given up
// after the connection's lock timeout (SqlConnection::execWrite).
QSqlQuery RunWrite(SqlConnection& connection, const QString& sql, const Params& params,
                   const QString& where);

// The next row of a query that RunSql ran (SqlConnection::call: a fetch may wait for the
// server); false at the end. Throws DbError (with `where`) when the fetch fails.
bool FetchNext(SqlConnection& connection, QSqlQuery& query, const QString& where);

// A value as the driver must get it (a Boolean as 1 or 0). A Fixed value goes exactly, as its
// ten-thousandths: the statement reads its marker as (CAST(? AS BIGINT)*0.0001), since the
// driver would pass a scaled numeric through a double.
QVariant ToBindValue(const QVariant& value);

// The writes of a save, run many times on one connection within one transaction (one apply):
// each distinct text has its markers read and is prepared at its first run only; each run
// waits for other workstations' locks as RunWrite does.
class PreparedStatements {
public:
    explicit PreparedStatements(SqlConnection& connection) : connection_(connection) {}
    PreparedStatements(const PreparedStatements&) = delete;
    PreparedStatements& operator=(const PreparedStatements&) = delete;

    // Runs the text with the parameters bound by name. The query stays valid until the same
    // text runs again. Throws DbError (with `where`).
    QSqlQuery& run(const QString& sql, const Params& params, const QString& where);

private:
    struct Statement {
        PositionalSql positional;
        bool prepared = false;
        std::vector<bool> exact;  // the markers written for exact numerics
        std::vector<int> lastAt;  // where each name was found in the last parameter list
        QSqlQuery query;
    };
    SqlConnection& connection_;
    std::unordered_map<QString, Statement> statements_;
};
