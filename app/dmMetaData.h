#pragma once
// The report-metadata module: the connection to the database set's report metadata (report
// templates, the default reports of each program module, report languages), the choice of a
// module's default report, and showing or designing the chosen template. The connections
// module makes it at the first login; the login sets its connection's parameters and the
// first dataset opened on it connects. It serves the editor's printing (TReportService).
//
//   TSelRepInfo info;
//   if (dmMetaDatas()->SelectReport(info, 49, -1, window) == mrOk) {
//       ... fill the report's data ...
//       dmMetaDatas()->PrintReport(report, info, window);
//   }
#include "editor/ReportService.h"
#include "lib/db/TVUpdater.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QObject>

class Report;

class TdmMetaDatas : public QObject, public TReportService {
    Q_OBJECT
public:
    // Installs itself as the login's metadata connection and the editor's report service.
    explicit TdmMetaDatas(QObject* owner = nullptr);
    ~TdmMetaDatas() override;

    SqlConnection cnMetaData;
    // The default report's template row: REPORTNAME, REPORTDATA, REPORTID, DEFFILENAME.
    TSQLClientDataSet iqGetReport;
    // Writes REPORTDATA of the template row (table REPORTS, key REPORTID).
    TVUpdater ruGetReport;

    // Sets the connection to the set's report metadata (DBInfo.MetaDataDB) under the logged-in
    // account, without a role, unless it is open. It does not connect.
    void ConnectMetaData();
    // Reads the template row of a default report. When there is none: the error box
    // "Отчёт по умолчанию не найден ID=" and the number, and false.
    bool OpenDefaultReport(int defRepId);

    // ---- TReportService
    int SelectReport(TSelRepInfo& info, int moduleId, int defRepId, QWidget* owner) override;
    void PrintReport(Report& report, const TSelRepInfo& info, QWidget* owner) override;

    // Loads the default report's template (from REPORTDATA, or with the user setting
    // "ОтчётыВБазеДанных" off from its file) and previews it, or designs it: the designer
    // needs the right "МожетИзменятьШаблонОтчётов", works on a copy in the temporary folder,
    // and stores what it made into REPORTDATA (a missing template row is made and linked) and,
    // for a template file, back into that file. A default report or template file that is not
    // there shows its message and nothing more.
    void ShowDefaultReport(Report& report, int defRepId, bool design, const QString& defFileName,
                           QWidget* owner = nullptr);

    // A template file name from the database as a plain file name: no folders, no "..";
    // empty when nothing is left.
    static QString SafeFileName(const QString& name);
    // The name the temporary copy of a template gets when its own name is unusable.
    static constexpr const char* kTmpTemplateName = "ReportTmp.frf";

private:
    // The template file of the default report (file mode): found in the set's folder or its
    // "Report" subfolder; empty after the message when it is not there.
    QString templateFile(const QString& defFileName) const;
    void design(Report& report, const QString& defFileName, bool fromFile, QWidget* owner);
    void storeTemplate(const QByteArray& bytes, int defRepId);
};

// Shows a window (a report preview) as a child window of the main window filling its work
// area; on its own without a main window.
void ShowAsChildWindow(QWidget* window);

// The module; null until the first login made it.
TdmMetaDatas* dmMetaDatas();
// Makes the module unless it exists (owned by `owner`).
TdmMetaDatas& CreateDmMetaDatas(QObject* owner);
