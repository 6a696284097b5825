/*
 * Loads a report template from the "Report" folder under the program directory, holds the data
 * sources its bands read, and either shows the report or opens it in the designer. A caller loads
 * first, checks for null, adds sources and variables, and runs last. Errors in reading or writing
 * the template end here in an error box and are not passed on to the caller.
 */
#include "app/PeriodReport.h"

#include "lib/UserProg.h"
#include "platform/base/DialogService.h"
#include "platform/base/FormatSettings.h"
#include "platform/report/ReportTemplate.h"

#include <QDir>

void TPeriodReport::AddSource(std::unique_ptr<ReportDataSource> source) {
    // The report gets a bare pointer; ownership stays in `sources`. The object itself does not
    // move when the vector grows, so that pointer stays valid.
    report.AddDataSource(source.get());
    sources.push_back(std::move(source));
}

QString PeriodTemplatePath(const QString& fileName) {
    return QDir(DBInfo.ProgDir).filePath(QStringLiteral("Report/") + fileName);
}

std::unique_ptr<TPeriodReport> LoadPeriodReport(const QString& fileName) {
    auto print = std::make_unique<TPeriodReport>();
    try {
        print->report.LoadFromFile(PeriodTemplatePath(fileName));
    } catch (const ReportError& e) {
        Dialogs().showError(e.Message());
        return nullptr;
    }
    return print;
}

void RunPeriodReport(TPeriodReport& print, bool design, QWidget* parent) {
    if (!design) {
        print.report.ShowReport(parent);
        return;
    }
    print.report.Preview = PreviewMode::Modal;
    // A false result skips the save below.
    if (!print.report.DesignReport(parent)) return;
    try {
        print.report.SaveToFile(print.report.FileName());
    } catch (const ReportError& e) {
        Dialogs().showError(e.Message());
    }
}

void SetPeriodVariables(Report& report, const QDate& from, const QDate& to) {
    report.SetVariable(QStringLiteral("ДатаОт"), FormatDate(from));
    report.SetVariable(QStringLiteral("ДатаДо"), FormatDate(to));
}
