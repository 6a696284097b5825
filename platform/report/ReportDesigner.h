#pragma once
// The report designer: the template's source in an editor with HTML highlighting, the
// variables and fields to insert at the cursor (a double click puts "[Name]" there), and a
// live preview of the report with its data, laid out again shortly after typing stops. OK
// takes the template only when it reads (else the error box, and the designer stays); Cancel
// leaves the report as it was.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class PreparedReport;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTextDocument;
class QTimer;
class Report;
class ReportPageView;

class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    ReportDesigner(Report& report, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    QPlainTextEdit* Source() const { return source_; }
    QListWidget* Names() const { return names_; }
    // The live preview (null while the text does not read) and the message of what is wrong.
    const PreparedReport* LivePreview() const { return preview_.get(); }
    QString PreviewError() const;
    // What the preview lacks without the data of the template's module (its bands' sources),
    // said as a note rather than an error; empty when nothing is missing.
    QString PreviewNote() const;
    static QString AbsentSourcesNote(const QStringList& sources);
    // Lays the preview out now (it follows the text after a short pause otherwise).
    void RefreshPreview();
    // Puts "[name]" at the cursor.
    void InsertName(const QString& name);

    void accept() override;

    // The highlighter of the source (the program installs its HTML highlighter).
    static inline std::function<void(QTextDocument*)> AttachHighlighter;

    // Pause after the last key before the preview is laid out again.
    static constexpr int kPreviewDelayMs = 600;

private:
    void fillNames();

    Report& report_;
    QPlainTextEdit* source_;
    QListWidget* names_;
    ReportPageView* view_;
    QLabel* error_;
    QLabel* absent_;
    QTimer* timer_;
    std::unique_ptr<PreparedReport> preview_;
};
