/*
 * Carries report templates between database rows, files and the designer. Loading goes through a
 * Report object, whose ReportError is turned into a message and an empty or false result. The two
 * design functions differ only in where the template comes from and share Design for the rest.
 * They store nothing themselves: the caller takes the returned bytes and may pass them to
 * StoreTemplateRow.
 */
#include "app/TemplateDesign.h"

#include "app/dmMetaData.h"
#include "lib/AppConsts.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"
#include "platform/data/NewId.h"
#include "platform/data/SqlParams.h"
#include "platform/report/Report.h"

#include <QDateTime>
#include <QDir>

namespace {

// The designer on a loaded report; its template on OK.
std::optional<QByteArray> Design(Report& report, QWidget* owner) {
    report.Preview = PreviewMode::Modal;
    if (!report.DesignReport(owner)) return std::nullopt;
    return report.TemplateBytes();
}

}  // namespace

bool MayChangeTemplates() {
    if (User_Sets().security.canChangeReportTemplates) return true;
    ShowError(QStringLiteral("У Вас нет прав на изменение шаблонов отчётов!"));
    return false;
}

std::optional<QByteArray> DesignTemplate(const QByteArray& bytes, const QString& tmpName, QWidget* owner) {
    // The name comes from a row, so it is reduced to a usable file name first; when nothing is
    // left of it, the standard one is used.
    QString name = TdmMetaDatas::SafeFileName(tmpName);
    if (name.isEmpty()) name = QString::fromLatin1(kTmpTemplateFile);
    int error = 0;
    const QString tmp = User_Sets().GetTmpFileName(name, error);
    if (error) return std::nullopt;
    Report report;
    try {
        report.LoadFromBytes(bytes);
        // A report without a template has nothing to write out, so the trip through the file is
        // skipped and the designer starts empty.
        if (report.HasTemplate()) {
            report.SaveToFile(tmp);
            report.LoadFromFile(tmp);
        }
    } catch (const ReportError& e) {
        ShowError(e.Message());
        return std::nullopt;
    }
    return Design(report, owner);
}

std::optional<QByteArray> DesignTemplateFile(const QString& path, QWidget* owner) {
    Report report;
    try {
        report.LoadFromFile(path);
    } catch (const ReportError& e) {
        ShowError(e.Message());
        return std::nullopt;
    }
    return Design(report, owner);
}

bool SaveTemplateFile(const QByteArray& bytes, const QString& path) {
    Report report;
    try {
        // Loading first means that bytes the report rejects raise the error before the target file
        // is written.
        report.LoadFromBytes(bytes);
        report.SaveToFile(path);
    } catch (const ReportError& e) {
        ShowError(e.Message());
        return false;
    }
    return true;
}

QString StartTemplateFile() {
    return QDir(DBInfo.ProgDir).filePath(QStringLiteral("Report/") + QString::fromLatin1(kTemplateStartFile));
}

int StoreTemplateRow(SqlConnection& connection, const QVariant& reportId, const QString& name, const QByteArray& bytes) {
    if (!reportId.isNull()) {
        Params update;
        update.Add(QStringLiteral("DATA")).SetValue(bytes);
        update.Add(QStringLiteral("ID")).SetValue(reportId);
        QSqlQuery written = RunWrite(connection, QStringLiteral("UPDATE REPORTS SET REPORTDATA = :DATA WHERE REPORTID = :ID"),
                                     update, QStringLiteral("REPORTS"));
        // No row changed means that the template was deleted meanwhile, and the code goes on to
        // insert. The key returned then differs from reportId, so the caller must keep the new
        // one. An update leaves the row's name as it is.
        if (written.numRowsAffected() > 0) return reportId.toInt();
    }
    return int(InsertWithNewId(connection, QStringLiteral("REPORTS"), QStringLiteral("REPORTID"), [&](qint64 id) {
        Params insert;
        insert.Add(QStringLiteral("ID")).SetValue(id);
        // A longer name is cut: of 160 characters the first 150 are stored.
        insert.Add(QStringLiteral("NAME")).SetValue(name.left(150));
        insert.Add(QStringLiteral("DATA")).SetValue(bytes);
        insert.Add(QStringLiteral("USERNAME")).SetValue(UserProg.UserName);
        insert.Add(QStringLiteral("NOW")).SetValue(QDateTime::currentDateTime());
        RunWrite(connection,
                 QStringLiteral("INSERT INTO REPORTS (REPORTID, REPORTNAME, REPORTDATA, CREATEUSERNAME, CREATEDATE)"
                                " VALUES (:ID, :NAME, :DATA, :USERNAME, :NOW)"),
                 insert, QStringLiteral("REPORTS"));
    }));
}
