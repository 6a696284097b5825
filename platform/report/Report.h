#pragma once
// A report: a template (see ReportTemplate.h), the data sources its bands run over, variables
// and the events through which the caller fills it. Preparing it expands the template into a
// paginated document (PreparedReport) that is previewed, printed and exported.
//
//   Report report;
//   report.LoadFromFile(path);
//   UserDataSource lines(QStringLiteral("udReport"));
//   lines.OnFirst = [&] { row = 0; };
//   lines.OnNext = [&] { ++row; };
//   lines.OnCheckEOF = [&] { return row >= count; };
//   report.AddDataSource(&lines);
//   report.OnGetValue = [&](const QString& name, QVariant& value) { ... };
//   report.ShowReport(window);
#include "platform/report/ReportTemplate.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class PreparedReport;
class ReportDataSource;
class QWidget;

// A picture of the template as the picture event sees it: its name, the lines of its text
// and the picture it will show (empty unless the template or the handler gives one).
struct ReportView {
    QString Name;
    QStringList Memo;
    QImage Picture;
};

// How the preview opens: as a child window of the main window, or modal (from the designer).
enum class PreviewMode { Mdi, Modal };

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // ---- the template
    // Loads a template file and makes it the report's file. Throws ReportError (a file that
    // cannot be read or is no template); the report keeps what it held.
    void LoadFromFile(const QString& path);
    // Loads a template from bytes (a database blob). Empty bytes load nothing. Throws
    // ReportError; the report keeps what it held.
    void LoadFromBytes(const QByteArray& bytes);
    // The template text as stored; empty when none was loaded.
    const QByteArray& TemplateBytes() const { return bytes_; }
    // Replaces the template with a text the designer made (checked like a loaded one).
    void SetTemplateBytes(const QByteArray& bytes) { LoadFromBytes(bytes); }
    // Writes the template to a file whole or not at all; throws ReportError.
    void SaveToFile(const QString& path) const;
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& path) { fileName_ = path; }
    bool HasTemplate() const { return !bytes_.isEmpty(); }

    // The report's name and title (from the report metadata); the title heads the preview.
    QString Name;
    QString Title;
    // Whether the prepared document may be edited in the preview.
    bool ModifyPrepared = false;
    PreviewMode Preview = PreviewMode::Mdi;

    // ---- data
    // The sources the bands name (not owned; they must outlive the report's runs).
    void AddDataSource(ReportDataSource* source);
    void RemoveDataSource(ReportDataSource* source);
    ReportDataSource* FindDataSource(const QString& name) const;  // ignoring case
    const std::vector<ReportDataSource*>& DataSources() const { return sources_; }

    // Variables of the report itself (asked before the value callback), names ignoring case.
    void SetVariable(const QString& name, const QVariant& value);
    void ClearVariables() { variables_.clear(); }
    // The names the designer offers to insert, besides the variables set.
    QStringList DeclaredVariables;
    QStringList VariableNames() const;

    // ---- events
    // At the beginning of every build, before anything is expanded.
    std::function<void()> OnBeginDoc;
    // A variable the report does not hold: the handler sets the value, or leaves it empty.
    std::function<void(const QString& name, QVariant& value)> OnGetValue;
    // Before a picture is placed.
    std::function<void(ReportView& view)> OnBeforePrint;

    // ---- running
    // Builds the document. Throws ReportError (no template, a damaged one, a band over a
    // source that is not there, a source without end).
    std::unique_ptr<PreparedReport> Prepare();
    // The same from another template text, the report's own staying as it is (the designer's
    // live preview). Given `absentSources`, the sources the template names that the report
    // does not have are listed there rather than refused (see BuildReport).
    std::unique_ptr<PreparedReport> PrepareFrom(const QByteArray& templateBytes, QStringList* absentSources = nullptr);
    // Builds and previews (as Preview says). Errors are shown in the error box; false then.
    bool ShowReport(QWidget* parent = nullptr);
    // The designer, modal: true when it was closed with OK (the template is then replaced).
    bool DesignReport(QWidget* parent = nullptr);

    // The value of a placeholder as the report resolves it: a field of a source for
    // "Source.FIELD", else a variable of the report, else the value callback's answer.
    QVariant Resolve(const QString& name);

private:
    QByteArray bytes_;
    QString fileName_;
    std::vector<ReportDataSource*> sources_;
    std::map<QString, std::pair<QString, QVariant>> variables_;  // by folded name
};

// Where the preview of a report opens as a child window: the program installs the main
// window's placement; without it the preview is a window of its own.
using ReportWindowHost = std::function<void(QWidget* preview)>;
void SetReportWindowHost(ReportWindowHost host);
const ReportWindowHost& ReportWindowHostInstalled();
