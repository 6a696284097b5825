#pragma once
// The log window "Процесс" of the installation phase: the log's lines, the gauges of the file
// being copied and of the whole copy, and at the end the "Далее >" that ends the phase.
#include "lib/MDIChildBase.h"
#include "setup/SetupLog.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TfmLog : public TMDIChildBase {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    static constexpr bool kNotChildWin = true;
    explicit TfmLog(QWidget* owner);

    void AddLine(const QString& line);
    void ClearLog();
    // Puts the lines added since the last flush on the screen.
    void Flush();
    QString Text() const;

    QWidget* paTools;
    QToolButton* sbSave;
    QPlainTextEdit* reLog;
    QWidget* paGauge;
    QProgressBar* gaCopyFile;
    QProgressBar* gaFull;
    QWidget* paButtonModal;
    QPushButton* btnNext;

private:
    void sbSaveClick();
    QStringList pending_;
};

// The log window behind the engine's log view.
class TWidgetLogView final : public TSetupLogView {
public:
    TWidgetLogView();
    ~TWidgetLogView() override;
    void ClearLog() override;
    void AddLine(const QString& line) override;
    void ShowGauges(bool shown) override;
    void SetFileGauge(qint64 done, qint64 total) override;
    void SetFullGauge(int done, int total) override;
    void ShowWindow(bool shown) override;
    void ServiceMessages() override;
    int ShowModalEnd() override;
    TfmLog* Window() const { return window_; }

private:
    QPointer<TfmLog> window_;
    QElapsedTimer sinceService_;
};
