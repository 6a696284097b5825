#pragma once
// Runs isql scripts (the DDL files under db/) on an open connection: statements end with the
// current terminator, "SET TERM" changes it for procedure and trigger bodies, comments and
// quoted texts never end a statement. As in isql with AUTODDL on, each DDL statement is
// committed at once; data statements run in one transaction up to the next DDL statement,
// COMMIT, or the end of the script.
#include <QString>
#include <vector>

class SqlConnection;

struct SqlScriptStatement {
    QString text;  // without the terminator
    int line = 0;  // 1-based line where the statement starts
};

// Splits a script into statements; "SET TERM" commands are applied and left out.
// Throws DbError on an unterminated comment or quoted text.
std::vector<SqlScriptStatement> SplitSqlScript(const QString& script);

// Runs a script; `name` (a file name, say) is used in error messages. CREATE DATABASE and
// CONNECT are refused: the script runs in the database that is already open.
// Throws DbError for the first failing statement, with its line.
void RunSqlScript(SqlConnection& connection, const QString& script, const QString& name = {});
void RunSqlScriptFile(SqlConnection& connection, const QString& path);
