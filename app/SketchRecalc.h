#pragma once
// The recalculation of stored sketches one after another, as the sketch journal runs it: each
// sketch is opened in an editor window of its own, its rates are set and its model
// recalculated, and the window is closed, which asks whether to save. A progress window tells
// how many are done of how many and which sketch is being done; cancelling stops between
// sketches, and what was saved stays saved. An error stops the run at its sketch.
//
//   auto steps = MakeEditorRecalcSteps(mainWindow);
//   TSketchRecalcRun run(journal, *steps);
//   run.RunAll();
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

class DataSet;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// What the recalculation of one sketch goes through.
class TSketchRecalcSteps {
public:
    virtual ~TSketchRecalcSteps() = default;
    // Opens the sketch; false when it could not be opened (the reason was shown).
    virtual bool Open(int docN, const QDateTime& docDate) = 0;
    // Sets the rates and recalculates the open sketch.
    virtual void Recalc() = 0;
    // Closes the sketch, asking whether to save it; false when it stayed open because its save
    // was refused (the reason was shown).
    virtual bool Close() = 0;
    // The messages of the last recalculation: what it left out (a failed script, a part too
    // long for the catalogue).
    virtual QStringList Messages() const { return {}; }
};

// The steps through sketch editor windows made with `owner`.
std::unique_ptr<TSketchRecalcSteps> MakeEditorRecalcSteps(QWidget* owner);

// Where the time of a run went, in milliseconds.
struct TRecalcTimes {
    qint64 open = 0;
    qint64 recalc = 0;
    qint64 close = 0;
};

class TSketchRecalcRun {
public:
    // The journal's rows carry DOCN and DOCDATE; the run moves its cursor.
    TSketchRecalcRun(DataSet& journal, TSketchRecalcSteps& steps);

    // The pause between sketches, in which the window messages are processed.
    std::chrono::milliseconds Pause{100};
    // Told before each sketch and once at the end: done of total, the sketch being done.
    std::function<void(int done, int total, const QString& sketch)> OnProgress;
    // Asked between sketches; true stops the run.
    std::function<bool()> Cancelled;

    // Every row from the journal's first to its last; returns the sketches done.
    int RunAll();
    // The current row alone; returns 1 when it was done.
    int RunCurrent();

    const TRecalcTimes& Times() const { return times_; }
    // The recalculations' messages, each after its sketch ("Эскиз № 5 от 01.02.2024: ..."):
    // shown once, in one box, when the run ends.
    const QStringList& Messages() const { return messages_; }

private:
    void sayMessages() const;
    // One sketch: false when the run must stop there.
    bool runOne();
    QString currentSketch() const;

    DataSet& journal_;
    TSketchRecalcSteps& steps_;
    TRecalcTimes times_;
    QStringList messages_;
};

// "Пересчёт": the progress of a run, with "Отмена" that stops it between sketches.
class TfmRecalcProgress : public QDialog {
    Q_OBJECT
public:
    explicit TfmRecalcProgress(QWidget* owner);

    QLabel* lbCount;   // "Пересчитано <done> из <total>"
    QLabel* lbSketch;  // the sketch being recalculated
    QProgressBar* pbDone;
    QPushButton* bbCancel;

    void ShowProgress(int done, int total, const QString& sketch);
    bool Cancelled() const { return cancelled_; }

protected:
    void reject() override;

private:
    bool cancelled_ = false;
};
