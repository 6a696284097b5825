/*
 * Reads the privilege rows of one role in one project into plain structures, and runs batches of
 * steps that go on past a failure. TBulkRun counts steps and failures and collects the messages,
 * so a caller runs its steps first and asks for the report at the end.
 */
#include "app/PrivilegeRows.h"

#include "app/ExceptionText.h"
#include "lib/VMess.h"
#include "platform/base/Abort.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlQuery.h"

namespace {

// The joins are inner ones: a privilege whose object has no row in NAMETABLES is left out of the
// result.
const QString kRowsSql = QStringLiteral(
    "SELECT NT.TABLENAME, NT.TYPETABLE, RT.ISSEL, RT.ISDELETE, RT.ISUPDATE, RT.ISINSERT, RT.ISREFERENC, RT.ISEXEC "
    "FROM ROLE_TABLE RT JOIN NAMETABLES NT ON NT.TABLEID = RT.TABLEID "
    "JOIN NAMEROLES NR ON NR.ROLEID = RT.ROLEID "
    "WHERE UPPER(NR.ROLENAME) = UPPER(:ROLENAME) AND RT.SPROJECTID = :SPROJECTID ORDER BY NT.TABLENAME");

bool yes(const DataSet& rows, const char* field) {
    // Trimming allows for padded CHAR columns. Anything other than a capital "Y" means the
    // privilege is not given, a small "y" included.
    return rows.FieldByName(QLatin1String(field)).AsString().trimmed() == QStringLiteral("Y");
}

}  // namespace

TPrivilegeRow PrivilegeRowOf(const DataSet& rows) {
    TPrivilegeRow row;
    const QString kind = rows.FieldByName(QStringLiteral("TYPETABLE")).AsString().trimmed();
    // Only the first letter counts, in upper case; a blank kind is taken as 'T'.
    row.kind = kind.isEmpty() ? QChar(u'T') : kind.at(0).toUpper();
    row.object = rows.FieldByName(QStringLiteral("TABLENAME")).AsString().trimmed();
    row.select = yes(rows, "ISSEL");
    row.del = yes(rows, "ISDELETE");
    row.update = yes(rows, "ISUPDATE");
    row.insert = yes(rows, "ISINSERT");
    row.references = yes(rows, "ISREFERENC");
    row.execute = yes(rows, "ISEXEC");
    return row;
}

std::vector<TPrivilegeRow> ReadPrivilegeRows(SqlConnection& security, const QString& roleName, int project) {
    SqlQuery read(&security, QStringLiteral("iqRoleTable"));
    read.SetSQL(kRowsSql);
    read.ParamByName(QStringLiteral("ROLENAME")).SetValue(roleName.trimmed());
    read.ParamByName(QStringLiteral("SPROJECTID")).SetValue(project);
    read.Open();
    std::vector<TPrivilegeRow> rows;
    for (read.First(); !read.Eof(); read.Next()) rows.push_back(PrivilegeRowOf(read));
    read.Close();
    return rows;
}

void TBulkRun::Step(const std::function<void()>& step) {
    // Counted before the step runs, so Done() includes the steps that failed.
    ++done_;
    try {
        step();
    } catch (const EAbort&) {
        fail(QStringLiteral("EAbort: %1.").arg(QStringLiteral("операция прервана")));
    } catch (const std::exception& e) {
        // A lost connection fails the steps after it alike: its text is kept once.
        const QString text = ExceptionText(e);
        // A repeated lost connection raises the count without adding a text, so Failed() can
        // exceed the number of Failures(). One good step and nine with the same link error report
        // 9 of 10 above a single message.
        if (!IsLinkLost(e) || !failures_.contains(text)) fail(text);
        else ++failed_;
    }
}

void TBulkRun::fail(const QString& text) {
    ++failed_;
    failures_ << text;
}

QString TBulkRun::Report() const {
    if (failures_.isEmpty()) return {};
    return QStringLiteral("Не выполнено шагов: %1 из %2.\r").arg(Failed()).arg(done_) + failures_.join(u'\r');
}

void TBulkRun::ShowFailures() const {
    if (!failures_.isEmpty()) ShowError(Report());
}
