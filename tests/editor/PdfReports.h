#pragma once
// The report module as the program has it, with the chooser answered and the demo set's sketch
// template read from its file: the report is built and saved as PDF, its page count and the
// sizes of its pictures kept for the test.
#include "editor/ReportService.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportExport.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QSize>
#include <QString>
#include <vector>

class PdfReports : public TReportService {
public:
    QString pdf;
    int pages = 0;
    std::vector<QSize> pictures;
    int SelectReport(TSelRepInfo& info, int moduleId, int, QWidget*) override {
        info.ModuleID = moduleId;
        info.DefRepID = 1;
        return 1;
    }
    void PrintReport(Report& report, const TSelRepInfo&, QWidget*) override {
        report.LoadFromFile(SourceFile(QStringLiteral("db/demo/report/Eskiz.frf")));
        auto prepared = report.Prepare();
        pages = prepared->PageCount();
        pictures.clear();
        for (const auto& [name, image] : prepared->Images()) pictures.push_back(image.size());
        ExportReport(*prepared, ReportExportFormat::Pdf, pdf);
    }
};
