#include "app/SketchRecalc.h"

#include "editor/DrawDedar.h"
#include "editor/SketchCalc.h"
#include "lib/VMess.h"
#include "model/ModelDedar.h"
#include "platform/base/Abort.h"
#include "platform/data/DataSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Returns after the pause, the window messages processed meanwhile.
void DelayProcessMessages(std::chrono::milliseconds pause) {
    if (pause.count() <= 0) {
        QApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(pause, &loop, &QEventLoop::quit);
    loop.exec();
}

// The steps through an editor window: the editor opens the row and sets the currency and the
// rates of the working date, the model and its document lines are recalculated, and closing
// asks whether to save as it always does.
class TEditorRecalcSteps : public TSketchRecalcSteps {
public:
    explicit TEditorRecalcSteps(QWidget* owner) : owner_(owner) {}
    ~TEditorRecalcSteps() override {
        if (editor_) editor_->NoSaveQuestion = true;  // a run that stopped leaves no question behind
    }

    bool Open(int docN, const QDateTime& docDate) override {
        editor_ = TMDIChildBase::Create<TfmDrawDedar>(owner_);
        editor_->SelDedarProj(false, docN, docDate);
        return editor_ && editor_->Row().HasRow() && !editor_->Row().LoadFailed();
    }

    void Recalc() override {
        // As the editor recalculates (the currency asked when its "Запрос валюты" is on, the
        // catalogue as stored now), with the document lines, so that the stored sketch agrees
        // with its parts list.
        editor_->Calc().Recalculate();
    }

    QStringList Messages() const override { return editor_ ? editor_->Model().CalcMessages() : QStringList(); }

    bool Close() override {
        if (!editor_) return true;
        if (!editor_->Frame()->close()) return false;  // the save was refused: the window stays
        editor_.clear();
        return true;
    }

private:
    QWidget* owner_;
    QPointer<TfmDrawDedar> editor_;
};

qint64 Timed(QElapsedTimer& clock) { return clock.restart(); }

// The recalculation's messages in its closing box: a box stays readable with this many.
constexpr int kMessagesShown = 30;

}  // namespace

std::unique_ptr<TSketchRecalcSteps> MakeEditorRecalcSteps(QWidget* owner) {
    return std::make_unique<TEditorRecalcSteps>(owner);
}

TSketchRecalcRun::TSketchRecalcRun(DataSet& journal, TSketchRecalcSteps& steps) : journal_(journal), steps_(steps) {}

QString TSketchRecalcRun::currentSketch() const {
    return QStringLiteral("Эскиз № %1 от %2")
        .arg(journal_.FieldByName(QStringLiteral("DOCN")).AsInteger())
        .arg(journal_.FieldByName(QStringLiteral("DOCDATE")).AsDateTime().toString(QStringLiteral("dd.MM.yyyy")));
}

bool TSketchRecalcRun::runOne() {
    QElapsedTimer clock;
    clock.start();
    const int docN = journal_.FieldByName(QStringLiteral("DOCN")).AsInteger();
    const QDateTime docDate = journal_.FieldByName(QStringLiteral("DOCDATE")).AsDateTime();
    if (!steps_.Open(docN, docDate)) return false;
    times_.open += Timed(clock);
    steps_.Recalc();
    times_.recalc += Timed(clock);
    for (const QString& message : steps_.Messages()) messages_ << currentSketch() + QStringLiteral(": ") + message;
    const bool closed = steps_.Close();
    times_.close += Timed(clock);
    return closed;
}

int TSketchRecalcRun::RunAll() {
    if (!journal_.Active()) return 0;
    journal_.FetchAll();  // the total is known before the first sketch
    const int total = journal_.RecordCount();
    int done = 0;
    for (journal_.First(); !journal_.Eof(); journal_.Next()) {
        if (Cancelled && Cancelled()) break;
        if (OnProgress) OnProgress(done, total, currentSketch());
        bool ok = false;
        GuardEvent([&] { ok = runOne(); });  // an error is shown and ends the run here
        if (!ok) break;
        ++done;
        DelayProcessMessages(Pause);
    }
    if (OnProgress) OnProgress(done, total, QString());
    sayMessages();
    return done;
}

int TSketchRecalcRun::RunCurrent() {
    if (!journal_.Active() || journal_.IsEmpty()) return 0;
    if (OnProgress) OnProgress(0, 1, currentSketch());
    bool ok = false;
    GuardEvent([&] { ok = runOne(); });
    if (OnProgress) OnProgress(ok ? 1 : 0, 1, QString());
    sayMessages();
    return ok ? 1 : 0;
}

void TSketchRecalcRun::sayMessages() const {
    if (messages_.isEmpty()) return;
    QStringList shown = messages_.mid(0, kMessagesShown);
    if (messages_.size() > kMessagesShown)
        shown << QStringLiteral("… и ещё %1 сообщений.").arg(messages_.size() - kMessagesShown);
    ShowError(QStringLiteral("Пересчёт закончен, но не всё учтено:\n") + shown.join(QLatin1Char('\n')));
}

// ---- the progress window

TfmRecalcProgress::TfmRecalcProgress(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fmRecalcProgress"));
    setWindowTitle(QStringLiteral("Пересчёт"));
    lbCount = new QLabel(this);
    lbSketch = new QLabel(this);
    pbDone = new QProgressBar(this);
    bbCancel = new QPushButton(QStringLiteral("Отмена"), this);
    bbCancel->setToolTip(QStringLiteral("Остановить пересчёт после текущего эскиза"));
    connect(bbCancel, &QPushButton::clicked, this, &TfmRecalcProgress::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbCount);
    layout->addWidget(lbSketch);
    layout->addWidget(pbDone);
    layout->addWidget(bbCancel, 0, Qt::AlignRight);
    setMinimumWidth(360);
}

void TfmRecalcProgress::ShowProgress(int done, int total, const QString& sketch) {
    lbCount->setText(QStringLiteral("Пересчитано %1 из %2").arg(done).arg(total));
    lbSketch->setText(sketch);
    pbDone->setRange(0, std::max(total, 1));
    pbDone->setValue(done);
}

void TfmRecalcProgress::reject() {
    // The run stops between sketches; the window goes when the run ends.
    cancelled_ = true;
    bbCancel->setEnabled(false);
    lbSketch->setText(QStringLiteral("Останавливается…"));
}
