#pragma once
// The installation log: its lines in the order written, the failures counted, and the log
// window that shows them while the installation runs.
#include <QString>
#include <QStringList>

class TSetupError;

// The log window as the installation drives it (the widget window, or a test's recorder).
class TSetupLogView {
public:
    virtual ~TSetupLogView() = default;
    virtual void ClearLog() = 0;
    virtual void AddLine(const QString& line) = 0;
    // The gauges: the file being copied, in bytes, and the copy rows done.
    virtual void ShowGauges(bool shown) = 0;
    virtual void SetFileGauge(qint64 done, qint64 total) = 0;
    virtual void SetFullGauge(int done, int total) = 0;
    virtual void ShowWindow(bool shown) = 0;
    // Lets windows repaint during long work.
    virtual void ServiceMessages() = 0;
    // Shows the log modally with its "Далее >" until the user goes on.
    virtual int ShowModalEnd() = 0;
};

class TSetupLog {
public:
    explicit TSetupLog(TSetupLogView* view = nullptr) : view_(view) {}

    // Adds a line; a line break inside the text starts a new line, an empty text an empty line.
    void AddLine(const QString& text);
    // A failure the platform reported as an error: its error line, then the entry's text.
    void Failure(const TSetupError& error, const QString& text);
    // A failure reported only as a false result: the entry's text alone.
    void Failure(const QString& text);
    // Failures logged elsewhere (inside a folder tree) that count too.
    void Count(int failures) { errorCount_ += failures; }
    void ResetCount() { errorCount_ = 0; }

    const QStringList& Lines() const { return lines_; }
    int ErrorCount() const { return errorCount_; }
    TSetupLogView* View() const { return view_; }

private:
    TSetupLogView* view_;
    QStringList lines_;
    int errorCount_ = 0;
};
