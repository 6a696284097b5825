/*
 * Splits an isql script into statements and runs them one after another on an open connection.
 * SplitSqlScript scans the text once, tracking the current terminator and line number.
 * RunSqlScript then classifies each statement by its leading words, and the class decides whether
 * it is executed, skipped or refused and when the data transaction is committed. The split is
 * finished before the first statement runs, so an unterminated comment or quote stops the script
 * before it changes anything.
 */
#include "platform/data/SqlScript.h"

#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace {

[[noreturn]] void fail(const QString& message, int line, const QString& name = {}) {
    throw DbError(DbError::Kind::Syntax, 0, message,
                  (name.isEmpty() ? QStringLiteral("script") : name) +
                      QStringLiteral(" line %1").arg(line));
}

// The statement text without comments, for classifying it.
QString withoutComments(const QString& text) {
    QString out;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        QChar c = text[i];
        if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            while (i < n && text[i] != u'\n') ++i;
            out += u' ';
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            int end = int(text.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 1;
            out += u' ';
        } else if (c == u'\'' || c == u'"') {
            // Copied whole, so that a "--" within quotes is not taken for a comment.
            int j = i + 1;
            while (j < n && text[j] != c) ++j;
            out += text.mid(i, j - i + 1);
            i = j;
        } else {
            out += c;
        }
    }
    // Single blanks between words let classify() match "CREATE DATABASE" however it was spaced.
    // Blanks inside quotes collapse too, which is why RunSqlScript executes the original text and
    // not this one.
    return out.simplified();
}

}  // namespace

std::vector<SqlScriptStatement> SplitSqlScript(const QString& script) {
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<SqlScriptStatement> result;
    QString terminator = QStringLiteral(";");
    const int n = int(script.size());
    int line = 1;
    int start = 0;
    int startLine = 1;
    bool inStatement = false;  // met something other than blanks and comments

    // Ends the statement that began at `start`. A SET TERM only switches the terminator: after
    // "SET TERM ^ ;" the scan looks for "^", and a ";" inside a procedure body no longer ends
    // anything.
    auto flush = [&](int end) {
        QString text = script.mid(start, end - start).trimmed();
        QString plain = withoutComments(text);
        if (auto m = setTerm.match(plain); m.hasMatch()) {
            terminator = m.captured(1);
        } else if (!plain.isEmpty()) {
            result.push_back({text, startLine});
        }
        inStatement = false;
    };

    for (int i = 0; i < n;) {
        QChar c = script[i];
        // The first character outside blanks and comments starts the statement, so comments ahead
        // of it are left out and the line number is that of its first word. A lone terminator
        // starts one too, and flush() drops it as empty.
        if (!inStatement && !c.isSpace() &&
            !(c == u'-' && i + 1 < n && script[i + 1] == u'-') &&
            !(c == u'/' && i + 1 < n && script[i + 1] == u'*')) {
            inStatement = true;
            start = i;
            startLine = line;
        }
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            while (i < n && script[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            int end = int(script.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0) fail(QStringLiteral("unterminated comment"), line);
            // Line breaks inside the skipped comment still count, or later statements would report
            // too low a line.
            line += int(script.mid(i, end - i).count(u'\n'));
            i = end + 2;
        } else if (c == u'\'' || c == u'"') {
            int end = int(script.indexOf(c, i + 1));  // a doubled quote is two literals in a row
            if (end < 0) fail(QStringLiteral("unterminated quoted text"), line);
            line += int(script.mid(i, end - i).count(u'\n'));
            i = end + 1;
        } else if (inStatement && script.mid(i, terminator.size()) == terminator) {
            // Reached only after the quote and comment branches, so a terminator within those is
            // passed over.
            flush(i);
            i += int(terminator.size());
        } else {
            ++i;
        }
    }
    if (inStatement) flush(n);  // the last statement may lack its terminator
    return result;
}

namespace {

enum class Command { Ddl, Data, Commit, Rollback, Ignore, Refuse, Exit };

Command classify(const QString& plain) {
    const QString upper = plain.toUpper();
    // A word matches only when no letter or digit follows: SET matches "SET NAMES" but not
    // "SETTINGS".
    auto starts = [&upper](const char* word) {
        QString w = QLatin1String(word);
        return upper.startsWith(w) && (upper.size() == w.size() || !upper[w.size()].isLetterOrNumber());
    };
    if (starts("COMMIT")) return Command::Commit;
    if (starts("ROLLBACK")) return Command::Rollback;
    if (starts("EXIT") || starts("QUIT")) return Command::Exit;
    // Tested before the general CREATE below, which would otherwise let CREATE DATABASE through as
    // DDL.
    if (starts("CREATE DATABASE") || starts("CREATE SCHEMA") || starts("CONNECT") ||
        starts("INPUT") || starts("OUTPUT") || starts("SHOW"))
        return Command::Refuse;
    // These two act on the database, so they must be picked out before the other SET commands are
    // ignored.
    if (starts("SET GENERATOR") || starts("SET STATISTICS")) return Command::Ddl;
    if (starts("SET")) return Command::Ignore;  // isql settings: dialect, names, autoddl, ...
    if (starts("CREATE") || starts("ALTER") || starts("DROP") || starts("RECREATE") ||
        starts("DECLARE") || starts("GRANT") || starts("REVOKE") || starts("COMMENT"))
        return Command::Ddl;
    return Command::Data;
}

}  // namespace

void RunSqlScript(SqlConnection& connection, const QString& script, const QString& name) {
    connection.ensureOpen();
    const std::vector<SqlScriptStatement> statements = SplitSqlScript(script);
    std::optional<SqlTransaction> data;  // the open data transaction, if any
    auto commitData = [&data] {
        if (data) data->commit();
        data.reset();
    };
    for (const SqlScriptStatement& s : statements) {
        Command command = classify(withoutComments(s.text));
        switch (command) {
        case Command::Ignore:
            continue;
        case Command::Exit:
            // EXIT keeps the data written so far and leaves the rest of the script unrun.
            commitData();
            return;
        case Command::Refuse:
            fail(QStringLiteral("not allowed in a script run on an open database: ") +
                     s.text.section(u'\n', 0, 0),
                 s.line, name);
        case Command::Commit:
            commitData();
            continue;
        case Command::Rollback:
            data.reset();  // rolls back
            continue;
        case Command::Ddl:
            // Pending data is committed first; the DDL statement then runs with no SqlTransaction
            // of this function open.
            commitData();
            break;
        case Command::Data:
            if (!data) data.emplace(connection);
            break;
        }
        QSqlQuery query(connection.database());
        bool ran = false;
        connection.call([&] { ran = query.exec(s.text); });
        if (!ran) {
            DbError e = DbError::fromSql(query.lastError(),
                                         (name.isEmpty() ? QStringLiteral("script") : name) +
                                             QStringLiteral(" line %1").arg(s.line));
            // Leaving by the throw also destroys `data`, which rolls back the data statements
            // since the last commit; what was committed earlier stays.
            throw e;
        }
    }
    commitData();
}

void RunSqlScriptFile(SqlConnection& connection, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Other, 0, QStringLiteral("cannot read ") + path + QStringLiteral(": ") +
                                                   file.errorString(),
                      QStringLiteral("script"));
    RunSqlScript(connection, QString::fromUtf8(file.readAll()), path);
}
