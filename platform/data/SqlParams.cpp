/*
 * Runs SQL with named parameters on a connection that takes only positional ones. ToPositional
 * replaces the markers by question marks and notes their names and places; the values are then
 * looked up by name and bound by position. Fixed values are sent as whole ten-thousandths and
 * scaled back inside the statement, so preparedText and ToBindValue must agree on which values are
 * Fixed. RunSql and RunWrite prepare a statement for one use, while PreparedStatements keeps
 * statements by their text and prepares them again only when needed.
 */
#include "platform/data/SqlParams.h"

#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"

#include <QSqlError>

// Names compare without regard to case, and the first match wins; null means there is none.
Param* Params::FindParam(const QString& name) {
    for (Param& p : items_)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const Param* Params::FindParam(const QString& name) const {
    return const_cast<Params*>(this)->FindParam(name);
}

Param& Params::ParamByName(const QString& name) {
    if (Param* p = FindParam(name)) return *p;
    throw DbError(DbError::Kind::Other, 0, QStringLiteral("Parameter '%1' not found").arg(name),
                  QStringLiteral("params"));
}

// Does not look for an existing parameter of that name. Adding may move the items, so references
// and pointers taken earlier must not be used afterwards.
Param& Params::Add(const QString& name, ParamType type) {
    items_.push_back(Param{name, QVariant(), FieldType::Unknown, type});
    return items_.back();
}

namespace {
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }
}  // namespace

// Literals, quoted names and comments are copied untouched, so a colon inside them is not a
// marker. "a=:x AND b=':y'" becomes "a=? AND b=':y'" with the name x at position 2. A name used
// twice is listed twice.
PositionalSql ToPositional(const QString& sql) {
    PositionalSql out;
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // A doubled quote needs no special case: 'it''s' is copied as two literals side by
            // side. One left unclosed runs to the end of the text.
            int end = int(sql.indexOf(c, i + 1));
            end = end < 0 ? n : end + 1;
            out.text += sql.mid(i, end - i);
            i = end;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            int end = int(sql.indexOf(u'\n', i));
            end = end < 0 ? n : end;
            out.text += sql.mid(i, end - i);
            i = end;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            end = end < 0 ? n : end + 2;
            out.text += sql.mid(i, end - i);
            i = end;
        } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1]) &&
                   (i == 0 || !isNameChar(sql[i - 1]))) {
            // A colon right after a name character, as in a:b, does not come here and is copied as
            // it stands.
            int j = i + 1;
            while (j < n && isNameChar(sql[j])) ++j;
            out.names << sql.mid(i + 1, j - i - 1);
            // The place is noted in the new text, before the question mark is added, so it points
            // at the mark itself. A question mark inside a literal is not listed.
            out.at << out.text.size();
            out.text += u'?';
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

QStringList ParamNames(const QString& sql) { return ToPositional(sql).names; }

namespace {
bool isFixed(const QVariant& value) { return value.metaType() == QMetaType::fromType<Fixed>(); }
}  // namespace

// The Fixed amount 12.34 is bound as 123400, which is right only where preparedText has put the
// scaling around the marker.
QVariant ToBindValue(const QVariant& value) {
    if (isFixed(value)) return qlonglong(value.value<Fixed>().raw());
    if (value.metaType().id() == QMetaType::Bool) return value.toBool() ? 1 : 0;
    return value;
}

namespace {
QSqlQuery newQuery(SqlConnection& connection) {
    connection.ensureOpen();
    // Made after ensureOpen, since a lost connection is attached afresh there and the query has to
    // belong to the new attachment.
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    // Low precision: the driver hands scaled numerics over as doubles, which the reader rounds
    // back to the column's decimals (its "high precision" text goes through double as well).
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    return query;
}

[[noreturn]] void missingParam(const QString& name, const QString& where) {
    throw DbError(DbError::Kind::Other, 0, QStringLiteral("Parameter '%1' not found").arg(name), where);
}

// The text to prepare: markers of Fixed values take the ten-thousandths as a whole number.
QString preparedText(const PositionalSql& positional, const std::vector<bool>& exact) {
    QString text = positional.text;
    // Works from the last marker to the first: each replacement lengthens the text, and the
    // positions before it stay valid. The server then computes 123400 * 0.0001 = 12.3400 without
    // passing through a double.
    for (qsizetype i = positional.at.size() - 1; i >= 0; --i)
        if (exact[size_t(i)]) text.replace(positional.at[i], 1, QStringLiteral("(CAST(? AS BIGINT)*0.0001)"));
    return text;
}
}  // namespace

namespace {
QSqlQuery run(SqlConnection& connection, const QString& sql, const Params& params, const QString& where,
              bool write) {
    PositionalSql positional = ToPositional(sql);
    std::vector<const Param*> bound;
    std::vector<bool> exact;
    // All names are resolved before the connection is used, so a missing parameter fails without
    // reaching the server.
    for (const QString& name : positional.names) {
        const Param* p = params.FindParam(name);
        if (!p) missingParam(name, where);
        bound.push_back(p);
        exact.push_back(isFixed(p->value));
    }
    QSqlQuery query = newQuery(connection);
    bool prepared = false, ran = false;
    connection.call([&] {
        prepared = query.prepare(preparedText(positional, exact));
        if (!prepared) return;
        for (size_t i = 0; i < bound.size(); ++i) query.bindValue(int(i), ToBindValue(bound[i]->value));
        // A write is only prepared and bound here; execWrite runs it below, since it may have to
        // wait for a row held by another workstation.
        if (!write) ran = query.exec();
    });
    if (!prepared) throw connection.failure(query.lastError(), where);
    if (write) ran = connection.execWrite(query);
    if (!ran) throw connection.failure(query.lastError(), where);
    return query;
}
}  // namespace

// The query's next() gives false both at the end and on an error; lastError tells them apart, so a
// false returned from here means the end.
bool FetchNext(SqlConnection& connection, QSqlQuery& query, const QString& where) {
    bool next = false;
    connection.call([&] { next = query.next(); });
    if (!next && query.lastError().isValid()) throw connection.failure(query.lastError(), where);
    return next;
}

QSqlQuery RunSql(SqlConnection& connection, const QString& sql, const Params& params, const QString& where) {
    return run(connection, sql, params, where, false);
}

QSqlQuery RunWrite(SqlConnection& connection, const QString& sql, const Params& params, const QString& where) {
    return run(connection, sql, params, where, true);
}

QSqlQuery& PreparedStatements::run(const QString& sql, const Params& params, const QString& where) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        PositionalSql positional = ToPositional(sql);
        const size_t n = size_t(positional.names.size());
        it = statements_.emplace(sql, Statement{std::move(positional), false, {}, std::vector<int>(n, -1), newQuery(connection_)}).first;
    }
    Statement& s = it->second;
    const QStringList& names = s.positional.names;
    std::vector<bool> exact(size_t(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        // Writes of one apply list their parameters in the same order row after row.
        int at = s.lastAt[size_t(i)];
        // The remembered place is used only if it still holds a parameter of exactly this name;
        // otherwise the search runs again.
        if (at < 0 || at >= params.Count() || params[at].name != names[i]) {
            const Param* p = params.FindParam(names[i]);
            if (!p) missingParam(names[i], where);
            // An index is kept rather than a pointer, because the next row may come in another
            // Params object.
            at = int(p - &params[0]);
            s.lastAt[size_t(i)] = at;
        }
        exact[size_t(i)] = isFixed(params[at].value);
    }
    // The prepared text depends on which values are Fixed. If a parameter is Fixed in one row and
    // null in the next, its marker changes and the statement is prepared again.
    if (!s.prepared || exact != s.exact) {
        s.exact = std::move(exact);
        connection_.call([&] { s.prepared = s.query.prepare(preparedText(s.positional, s.exact)); });
        if (!s.prepared) throw connection_.failure(s.query.lastError(), where);
    }
    for (int i = 0; i < names.size(); ++i) s.query.bindValue(i, ToBindValue(params[s.lastAt[size_t(i)]].value));
    if (!connection_.execWrite(s.query)) throw connection_.failure(s.query.lastError(), where);
    // The query stays owned by the cache, and the next run of the same text binds and executes it
    // anew.
    return s.query;
}
