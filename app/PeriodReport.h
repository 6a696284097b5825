#pragma once
// The period windows print on template files of the database set's "Report" folder (not on
// the report metadata): a window loads its template, adds its lists as the data sources of
// the bands and answers its variables; "Редактировать" then opens the designer on the file
// (OK writes it back), otherwise the report is built and previewed.
//
//   auto print = LoadPeriodReport(QStringLiteral("ZakazIzg.frf"));   // null: shown why
//   print->AddSource(std::make_unique<DataSetSource>("frdZakIzg", iqIzgDedar));
//   print->report.SetVariable(QStringLiteral("ДатаОт"), ShortDate(from));
//   RunPeriodReport(*print, cbEdit->isChecked(), this);
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"

#include <QDate>
#include <memory>
#include <vector>

struct TPeriodReport {
    Report report;
    std::vector<std::unique_ptr<ReportDataSource>> sources;

    void AddSource(std::unique_ptr<ReportDataSource> source);
};

// The template file of the set's "Report" folder.
QString PeriodTemplatePath(const QString& fileName);
// The report on that template; a template that cannot be read is reported by the report
// engine's message and gives null.
std::unique_ptr<TPeriodReport> LoadPeriodReport(const QString& fileName);
// The designer (its OK writes the template file) or the preview.
void RunPeriodReport(TPeriodReport& print, bool design, QWidget* parent);
// "ДатаОт" and "ДатаДо" as the windows give them: texts in the short date format.
void SetPeriodVariables(Report& report, const QDate& from, const QDate& to);
