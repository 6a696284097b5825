#pragma once
// "Справочник отчётов": the report templates of the report metadata (REPORTS) in a tree of
// folders. A template is designed in the designer, loaded from a file into it, saved to a
// file or copied; a new or changed row carries who made and who last changed it, and when.
// The main menu opens it by the work mode (OpenEditReports); the default-reports window opens
// a window of its own as the chooser of a template:
//
//   auto* w = TMDIChildBase::CreateManiWin<TfmEditReports>(owner, true);
//   TReportsInfo info{.ReportID = current};
//   if (w->ChooseReport(info) == mrOk) ... info holds the chosen template
#include "app/TreeBrows.h"
#include "lib/FileDialogs.h"

class QLabel;

// The choice of a template; the chooser fills the first two.
struct TReportsInfo {
    int ReportID = 0;
    QString ReportName;
    QString ReportData;
    QString Comment;
    int TreeReportID = 0;
};

class TfmEditReports : public TfmTreeBrows {
    Q_OBJECT
public:
    static inline const QString kNoRow = QStringLiteral("Не выбран товар!");
    static inline const QString kNotFound = QStringLiteral("Не найден артикул");

    explicit TfmEditReports(QWidget* owner = nullptr);
    ~TfmEditReports() override;

    TSQLClientDataSet& itReports = itList;
    QToolButton* sbLoad;    // a template from a file into the designer
    QToolButton* sbEdit;    // the designer on the row's template
    QToolButton* sbSave;    // the row's template to a file
    QToolButton* sbCopy;    // a copy of the row
    QLabel* lbSize;         // "Размер отчёта: N байт"
    QLabel* lbCount;        // "Количество отчётов: N"

    // The file dialogs (replaced by tests).
    TAskFileName AskFile;

    // The commands of the top panel.
    void EditTemplate();
    void LoadTemplate();
    void SaveTemplate();
    void CopyReport();

    // The chooser. The modal result; on mrOk `info` holds the chosen template.
    int ChooseReport(TReportsInfo& info);

protected:
    void acOkExecute() override;
    void PositionOnStart() override;

private:
    void buildPanel();
    void showCounts();
    // Asks for a template file, starting from the last one (the set's "Report/select.frf" at
    // first); empty when cancelled.
    QString askFile(bool save);

    TReportsInfo info_;
    bool choosing_ = false;
    QString lastFile_;
    int countsToken_ = 0;
};

// The main menu's "Справочник отчётов", by the work mode.
TfmEditReports* OpenEditReports(QWidget* owner);
