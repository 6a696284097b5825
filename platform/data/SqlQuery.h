#pragma once
// A read-only query dataset and a statement runner: Open reads the rows of a SELECT,
// ExecSQL runs any other statement. Parameters are named (":NAME") and always bound.
#include "platform/data/SqlDataSet.h"

class SqlQuery : public SqlDataSet {
public:
    explicit SqlQuery(SqlConnection* connection = nullptr, QString name = {});

    void SetConnection(SqlConnection* connection);
    // The statement text (the query's SQL lines joined by line breaks).
    QString SQL() const { return SqlText(); }
    void SetSQL(const QString& sql) { SetSqlText(sql); }
    void SetSQL(const QStringList& lines) { SetSqlText(lines.join(u'\n')); }

    // Runs a statement that returns no rows; returns the number of rows it affected.
    int ExecSQL();
    // The same for a write of a save: a wait for a row another workstation holds is shown and
    // given up after the connection's lock timeout (DbError LockTimeout).
    int ExecWrite();

protected:
    bool CanModify() const override { return false; }
};

// A stored procedure run by EXECUTE PROCEDURE: input parameters in the order of the
// procedure's declaration, output parameters filled from its result.
class SqlStoredProc {
public:
    explicit SqlStoredProc(SqlConnection* connection = nullptr, QString name = {});

    void SetConnection(SqlConnection* connection) { connection_ = connection; }
    const QString& StoredProcName() const { return name_; }
    void SetStoredProcName(const QString& name);
    // Filled from the procedure's declaration on first use when empty.
    ::Params& Params();
    Param& ParamByName(const QString& name) { return Params().ParamByName(name); }
    void ExecProc();

private:
    SqlConnection* connection_;
    QString name_;
    ::Params params_;
    bool described_ = false;
};
