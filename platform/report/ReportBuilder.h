#pragma once
// Expands a template into HTML for Qt's text engine: bands repeated per row of their source,
// placeholders replaced by their values (escaped, never read again as markup or placeholders),
// pictures given to the picture event and kept as image resources. The page header and footer
// keep [Page] and [Pages] for PageText to fill per page.
#include "platform/report/ReportTemplate.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class Report;

struct BuiltReport {
    PageSetup page;
    QString title;
    QString bodyHtml;
    QString headerHtml;  // with [Page], [Pages] and "[[" for a literal "["
    QString footerHtml;
    std::vector<std::pair<QString, QImage>> images;  // resource names used by <img src>
};

// Throws ReportError: a band over a source the report does not have, a source that does not
// end within kMaxBandRows rows. Given `absentSources` (a template looked at without the data
// of its module, as the designer does), a band over a missing source is shown once with empty
// fields and the source's name is listed there instead.
BuiltReport BuildReport(Report& report, const ReportTemplate& source, QStringList* absentSources = nullptr);

// A page header or footer of BuiltReport with the page number and count filled in.
QString PageText(const QString& html, int page, int pages);
// Whether a page header or footer text depends on the page.
bool HasPageNumbers(const QString& html);

// Rows a band may produce in one report: a source that never ends is stopped with an error.
constexpr int kMaxBandRows = 1'000'000;
// The longest placeholder; a "[" without its "]" within it is text.
constexpr int kMaxPlaceholderLength = 256;
// Picture sizes are given in millimetres or in pixels of 96 per inch (what the text engine
// takes for a pixel).
constexpr double kCssPixelsPerInch = 96;
// The largest picture a template may carry (a logo, a stamp), in pixels: a damaged one cannot
// take much memory.
constexpr qint64 kMaxPicturePixels = 16'000'000;
// Scheme of the image resources of a built report.
inline const QString kReportImageScheme = QStringLiteral("report-image");
