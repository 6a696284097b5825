/*
 * Runs single SQL statements and stored procedures through RunSql and RunWrite, which bind the
 * parameters by name. SqlQuery closes its open rows before it changes connection or executes, then
 * reports the affected row count. SqlStoredProc keeps a parameter list that the caller fills or
 * that is read from the Firebird system tables; ExecProc builds its call from that list and writes
 * the result row back into it.
 */
#include "platform/data/SqlQuery.h"

#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"

#include <QSqlError>
#include <QSqlRecord>

SqlQuery::SqlQuery(SqlConnection* connection, QString name) : SqlDataSet(std::move(name)) {
    SetConnectionPointer(connection);
}

void SqlQuery::SetConnection(SqlConnection* connection) {
    Close();
    SetConnectionPointer(connection);
}

int SqlQuery::ExecSQL() {
    Close();
    QSqlQuery q = RunSql(requireConnection(), SqlText(), Params(), Name.isEmpty() ? SqlText() : Name);
    // Read before finish(), because an inactive QSqlQuery reports -1.
    int affected = q.numRowsAffected();
    q.finish();
    return affected;
}

int SqlQuery::ExecWrite() {
    Close();
    QSqlQuery q = RunWrite(requireConnection(), SqlText(), Params(), Name.isEmpty() ? SqlText() : Name);
    int affected = q.numRowsAffected();
    q.finish();
    return affected;
}

SqlStoredProc::SqlStoredProc(SqlConnection* connection, QString name)
    : connection_(connection), name_(std::move(name)) {}

// Parameters belong to one procedure, so a new name drops them and lets Params() read the
// declaration again.
void SqlStoredProc::SetStoredProcName(const QString& name) {
    name_ = name;
    params_.Clear();
    described_ = false;
}

::Params& SqlStoredProc::Params() {
    // A list the caller has begun to fill is used as it stands, without a lookup.
    if (described_ || params_.Count() > 0 || !connection_ || name_.isEmpty()) return params_;
    ::Params lookup;
    lookup.Add(QStringLiteral("NAME")).value = name_.toUpper();
    // Sorting by type puts the inputs (0) ahead of the outputs, each group in declared order.
    QSqlQuery q = RunSql(*connection_,
                         QStringLiteral("SELECT TRIM(RDB$PARAMETER_NAME), RDB$PARAMETER_TYPE "
                                        "FROM RDB$PROCEDURE_PARAMETERS WHERE RDB$PROCEDURE_NAME = :NAME "
                                        "ORDER BY RDB$PARAMETER_TYPE, RDB$PARAMETER_NUMBER"),
                         lookup, QStringLiteral("describe procedure ") + name_);
    while (FetchNext(*connection_, q, name_))
        params_.Add(q.value(0).toString(), q.value(1).toInt() == 0 ? ParamType::Input : ParamType::Output);
    described_ = true;
    return params_;
}

void SqlStoredProc::ExecProc() {
    if (!connection_)
        throw DbError(DbError::Kind::Other, 0, QStringLiteral("Missing connection"), name_);
    ::Params& ps = Params();
    // Arguments are positional in the call, so the list order counts: inputs A and B give (:A,
    // :B).
    QStringList markers;
    for (const Param& p : ps)
        if (p.paramType == ParamType::Input || p.paramType == ParamType::InputOutput)
            markers << u':' + p.name;
    // The procedure name is configuration, not user input: it is written as a quoted name.
    QString quoted = name_;
    quoted.replace(u'"', QStringLiteral("\"\""));
    QString sql = QStringLiteral("EXECUTE PROCEDURE \"%1\"").arg(quoted.toUpper());
    if (!markers.isEmpty()) sql += u'(' + markers.join(QStringLiteral(", ")) + u')';
    QSqlQuery q = RunSql(*connection_, sql, ps, QStringLiteral("execute procedure ") + name_);
    // A procedure without outputs has no row to fetch (the driver fails when asked for one).
    if (q.isSelect() && !q.record().isEmpty() && FetchNext(*connection_, q, name_)) {
        // Outputs are matched by column name; a column without a parameter of that name is
        // skipped.
        QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            if (Param* p = ps.FindParam(r.fieldName(i))) p->value = q.value(i);
    }
    q.finish();
}
