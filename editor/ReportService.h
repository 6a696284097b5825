#pragma once
// What the cabinet editor needs of the report metadata to print: choose one of a module's
// default reports, then show (or design) the chosen report with the data the editor put into
// the report object. The program's report-metadata module (app) implements it and installs
// itself when it is made; without it the editor cannot print and says so.
//
//   TSelRepInfo info;
//   if (TReportService* reports = ReportService();
//       reports && reports->SelectReport(info, 49, -1, window) == 1) {
//       ... fill the report's data ...
//       reports->PrintReport(report, info, window);
//   }
#include <QString>

class QWidget;
class Report;

// A caller's choice of a default report.
struct TSelRepInfo {
    int DefRepID = 0;      // in: starting value; out: the chosen default report
    QString ReportName;    // out: its name
    int ModuleID = 0;      // in: the module whose reports are offered
    bool Edit = false;     // out: open the designer instead of the preview
    QString DefFileName;   // out: its template file name
    int ActionID = 0;      // out: the action it is bound to
};

class TReportService {
public:
    virtual ~TReportService() = default;
    // Offers the module's default reports in the current report language; returns the modal
    // result (1 for OK, when `info` holds the choice; else `info` is as it was).
    virtual int SelectReport(TSelRepInfo& info, int moduleId, int defRepId, QWidget* owner) = 0;
    // Loads the chosen template into the report and previews it, or opens the designer when
    // the choice asks for it and the user may.
    virtual void PrintReport(Report& report, const TSelRepInfo& info, QWidget* owner) = 0;
};

// The installed service; null until the program's module is made.
inline TReportService*& ReportService() {
    static TReportService* service = nullptr;
    return service;
}
