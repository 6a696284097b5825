#pragma once
// The privilege rows of a role as the users database keeps them (ROLE_TABLE with the object's
// name and kind from NAMETABLES), read for the grants of the roles and users windows, and the
// bulk runs of both windows that go on past a failure and report the failures at the end.
#include "app/AdminStatements.h"

#include <QStringList>
#include <functional>
#include <vector>

class DataSet;
class SqlConnection;

// The privilege rows of the role (by its server name, case ignored) in the project.
std::vector<TPrivilegeRow> ReadPrivilegeRows(SqlConnection& security, const QString& roleName, int project);
// The row of a dataset's current record (TABLENAME, TYPETABLE and the six "Y"/"N" flags).
TPrivilegeRow PrivilegeRowOf(const DataSet& rows);

// A run over many rows or users that goes on past a failure: each failure is kept as
// "<class>: <message>." (a lost connection as the program's own text, once) and the whole run
// is reported once at its end.
class TBulkRun {
public:
    // Runs one step; a failure is counted and kept, not passed on (the silent abort included).
    void Step(const std::function<void()>& step);
    int Done() const { return done_; }
    int Failed() const { return failed_; }
    const QStringList& Failures() const { return failures_; }
    // "" when every step succeeded; otherwise how many failed of how many, and each failure.
    QString Report() const;
    // Shows the report in the error box when a step failed.
    void ShowFailures() const;

private:
    void fail(const QString& text);

    int done_ = 0;
    int failed_ = 0;
    QStringList failures_;
};
