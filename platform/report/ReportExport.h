#pragma once
// A prepared report written to a file: PDF with its pages as printed; ODT, HTML and text with
// the body as one flowing document (page headers and footers belong to pages); CSV and XLSX
// with the report's largest table (its data band), the last header row as the titles, through
// the grid exports. A file is written whole or not at all.
#include <QString>
#include <vector>

class PreparedReport;

enum class ReportExportFormat { Pdf, Odt, Html, Text, Csv, Xlsx };

struct ReportExportInfo {
    ReportExportFormat format;
    QString caption;    // as the save dialog lists it
    QString extension;  // without the point
};
// The formats in the order the save dialog lists them.
const std::vector<ReportExportInfo>& ReportExportFormats();
const ReportExportInfo& ReportExportFormatOf(ReportExportFormat format);

// Throws ReportError when the file cannot be written.
void ExportReport(const PreparedReport& report, ReportExportFormat format, const QString& path);

// The body as text: paragraphs as lines, table rows as cells separated by tabs.
QString ReportPlainText(const PreparedReport& report);
// The body as an HTML page with its pictures inside (data: URIs).
QString ReportHtml(const PreparedReport& report);
