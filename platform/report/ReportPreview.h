#pragma once
// The preview of a prepared report: its pages at a zoom, printing through the print dialog,
// saving in the export formats, finding text, and, when the report allows it, editing the
// prepared document. It opens as a child window of the main window (see SetReportWindowHost)
// or modal; it owns the prepared report and frees itself when closed.
#include "platform/report/ReportExport.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class PreparedReport;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QTextEdit;
class QToolButton;
class ReportPageView;

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    ReportPreview(std::unique_ptr<PreparedReport> report, bool allowEdit, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const PreparedReport& Prepared() const { return *report_; }
    ReportPageView& Pages() const { return *view_; }

    // Shows the preview as a modal window over the parent and frees it when it closes.
    void ExecModal(QWidget* parent);

    // ---- the commands (the tool bar's buttons ask their dialogs, then call these)
    void SetZoom(double zoom);
    void ZoomToWidth();
    void ZoomToPage();
    void Print(QPrinter& printer);
    // Writes the report in a format; errors go to the error box. True when written.
    bool SaveTo(const QString& path, ReportExportFormat format);
    // Finds the text after the last place found (ignoring case; past the end it goes on from
    // the start), marks it and shows its page. False when it is not there (after the message).
    bool FindNext(const QString& text);
    // Switches the editing of the prepared document on and off (only when allowed); switching
    // it off lays out the edited document again.
    void SetEditing(bool on);
    bool Editing() const { return editor_ != nullptr; }
    QTextEdit* Editor() const { return editor_; }
    // The page shown at the top of the view (from 0).
    int CurrentPage() const;
    void GoToPage(int page);

    // The file and print dialogs (tests replace them): nullopt when the user cancels.
    static inline std::function<std::optional<std::pair<QString, ReportExportFormat>>(QWidget*, const QString&)>
        AskSaveFile;
    static inline std::function<bool(QPrinter&, QWidget*)> AskPrinter;

private:
    void buildToolBar(class QHBoxLayout* bar);
    void updatePageLabel();
    void onSave();
    void onPrint();

    std::unique_ptr<PreparedReport> report_;
    bool allowEdit_;
    ReportPageView* view_;
    QScrollArea* scroll_;
    QComboBox* zoom_ = nullptr;
    QLineEdit* findText_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QToolButton* editButton_ = nullptr;
    QTextEdit* editor_ = nullptr;
    int findFrom_ = 0;
};
