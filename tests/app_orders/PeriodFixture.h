#pragma once
// The period windows on a fresh demo set: the set's folder is the root of its templates, and
// a report of a window is built from its template and read back from the PDF it prints to.
#include "app/PeriodReport.h"
#include "lib/UserProg.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportExport.h"
#include "tests/app_orders/OrdersFixture.h"
#include "tests/fixtures/PdfFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class PeriodTest : public OrdersTest {
protected:
    PeriodTest() {
        DBInfo.ProgDir = demo.folder();
        // The set's "Report" folder with the demo templates, as scripts/db-create makes it.
        const QDir templates(SourceFile(QStringLiteral("db/demo/report")));
        QDir(demo.folder()).mkpath(QStringLiteral("Report"));
        for (const QString& name : templates.entryList({QStringLiteral("*.frf")}))
            QFile::copy(templates.filePath(name), PeriodTemplatePath(name));
    }
    ~PeriodTest() override { DBInfo = {}; }

    // The text of the report printed to PDF, blanks folded.
    QString PdfText(TPeriodReport& print) {
        const QString pdf = pdfDir.filePath(QStringLiteral("period.pdf"));
        ExportReport(*print.report.Prepare(), ReportExportFormat::Pdf, pdf);
        return ::PdfText(pdf);
    }

    // The values of a field over the rows of a dataset, as text joined by blanks.
    static QString Values(DataSet& rows, const char* field) {
        QStringList out;
        for (int i = 0; i < rows.RecordCount(); ++i)
            out << rows.rowValue(i, rows.FieldByName(QLatin1String(field)).Index()).toString();
        return out.join(u' ');
    }

    QTemporaryDir pdfDir;
};
