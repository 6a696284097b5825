/*
 * Shows the progress of an installation in a window with a log and two gauges. The engine talks to
 * TWidgetLogView, which passes each call to a TfmLog window while it has one. AddLine only queues
 * text; Flush moves the queue into the text box. ServiceMessages flushes and lets Qt handle
 * events, so the window stays alive only if the engine keeps calling it during long work.
 */
#include "setup/LogWindow.h"

#include "lib/VMess.h"
#include "setup/SetupPages.h"
#include "setup/SetupPresenter.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Windows repaint at most this often while the installation works.
constexpr qint64 kServiceIntervalMs = 10;
// The file gauge counts in thousandths: bytes would not fit its range.
constexpr int kGaugeSteps = 1000;

QProgressBar* Gauge(QWidget* parent, QVBoxLayout* layout, const QString& caption) {
    layout->addWidget(new QLabel(caption, parent));
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setMaximumHeight(14);
    layout->addWidget(bar);
    return bar;
}

}  // namespace

TfmLog::TfmLog(QWidget* owner) : TMDIChildBase(owner) {
    setWindowTitle(QStringLiteral("Процесс"));
    SetupFont(*this);
    auto* layout = new QVBoxLayout(this);

    paTools = new QWidget(this);
    auto* tools = new QHBoxLayout(paTools);
    tools->setContentsMargins(0, 0, 0, 0);
    sbSave = new QToolButton(paTools);
    sbSave->setAutoRaise(true);
    sbSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    sbSave->setToolTip(QStringLiteral("Сохранить"));
    tools->addWidget(sbSave);
    tools->addStretch(1);
    connect(sbSave, &QToolButton::clicked, this, &TfmLog::sbSaveClick);
    layout->addWidget(paTools);

    reLog = new QPlainTextEdit(this);
    reLog->setReadOnly(true);
    reLog->setFont(QFont(QStringLiteral("Arial"), 8));
    QPalette white = reLog->palette();
    white.setColor(QPalette::Base, Qt::white);
    reLog->setPalette(white);
    layout->addWidget(reLog, 1);

    paGauge = new QWidget(this);
    auto* gauges = new QVBoxLayout(paGauge);
    gauges->setContentsMargins(0, 0, 0, 0);
    gaCopyFile = Gauge(paGauge, gauges, QStringLiteral("Копирование файла"));
    gaFull = Gauge(paGauge, gauges, QStringLiteral("Все процессы"));
    gaCopyFile->setRange(0, kGaugeSteps);
    // The gauges and the Next button start hidden; ShowGauges and ShowModalEnd bring them up when
    // their phase comes.
    paGauge->hide();
    layout->addWidget(paGauge);

    paButtonModal = new QWidget(this);
    auto* buttons = new QHBoxLayout(paButtonModal);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    btnNext = new QPushButton(QStringLiteral("Далее >"), paButtonModal);
    buttons->addWidget(btnNext);
    connect(btnNext, &QPushButton::clicked, this, [this] { SetModalResult(prNext); });
    paButtonModal->hide();
    layout->addWidget(paButtonModal);
    resize(640, 460);
    CentreOnScreen(*this);
}

void TfmLog::AddLine(const QString& line) { pending_ << line; }

void TfmLog::ClearLog() {
    // The queue has to go too, or the next Flush would bring old lines back into the emptied box.
    pending_.clear();
    reLog->clear();
}

void TfmLog::Flush() {
    if (pending_.isEmpty()) return;
    // One append for the whole batch updates the box once. appendPlainText starts a new paragraph
    // itself, so the joined text needs no line break at its end.
    reLog->appendPlainText(pending_.join(u'\n'));
    pending_.clear();
}

// Includes the queued lines without flushing them: a box with "a" and a queue of "b" and "c" give
// "a\nb\nc". An empty box gets no leading line break.
QString TfmLog::Text() const {
    QString text = reLog->toPlainText();
    if (!pending_.isEmpty()) text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + pending_.join(u'\n');
    return text;
}

void TfmLog::sbSaveClick() {
    QFileDialog sdLog(this);
    sdLog.setAcceptMode(QFileDialog::AcceptSave);
    sdLog.setDefaultSuffix(QStringLiteral("LOG"));
    sdLog.setNameFilters({QStringLiteral("Log-files (*.LOG)"), QStringLiteral("Текстові файли (*.TXT)"),
                          QStringLiteral("Rich Text Files (*.RTF)")});
    if (sdLog.exec() != QDialog::Accepted || sdLog.selectedFiles().isEmpty()) return;
    QFile file(sdLog.selectedFiles().first());
    // The write is tried only after the open succeeded, and one message serves both failures.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write((Text() + u'\n').toUtf8()) < 0)
        ShowError(QStringLiteral("Протокол не сохранён в файл %1: %2").arg(file.fileName(), file.errorString()));
}

// ---- the engine's view

TWidgetLogView::TWidgetLogView() : window_(TMDIChildBase::CreateManiWin<TfmLog>(nullptr, true)) { sinceService_.start(); }

TWidgetLogView::~TWidgetLogView() {
    if (window_) window_->close();
}

void TWidgetLogView::ClearLog() {
    if (window_) window_->ClearLog();
}

void TWidgetLogView::AddLine(const QString& line) {
    if (window_) window_->AddLine(line);
}

void TWidgetLogView::ShowGauges(bool shown) {
    if (window_) window_->paGauge->setVisible(shown);
}

void TWidgetLogView::SetFileGauge(qint64 done, qint64 total) {
    // The product is taken in 64 bits before dividing: 3145728 of 4194304 bytes gives 750 of 1000
    // steps. An empty file has total 0 and shows 0, which avoids a division by zero.
    if (window_) window_->gaCopyFile->setValue(total > 0 ? int(done * kGaugeSteps / total) : 0);
}

void TWidgetLogView::SetFullGauge(int done, int total) {
    if (!window_) return;
    // A range of 0 to 0 would turn the bar into Qt's busy indicator, hence at least 1. The maximum
    // is set first because QProgressBar ignores a value outside its range.
    window_->gaFull->setMaximum(std::max(total, 1));
    window_->gaFull->setValue(done);
}

void TWidgetLogView::ShowWindow(bool shown) {
    if (!window_) return;
    // Flushed first so that the window appears, or is left, with all its lines in place.
    window_->Flush();
    window_->setVisible(shown);
}

void TWidgetLogView::ServiceMessages() {
    // Calls that come too soon return at once, so this can be called after every small piece of
    // work.
    if (sinceService_.elapsed() < kServiceIntervalMs) return;
    if (window_) window_->Flush();
    // User events run here too, so the window's slots can be called in the middle of the engine's
    // work.
    QApplication::processEvents();
    // Restarted after the events, so a slow repaint does not use up the time meant for the
    // installation.
    sinceService_.restart();
}

int TWidgetLogView::ShowModalEnd() {
    // With no window there is nothing to wait for, and the run goes on as if Next had been
    // pressed.
    if (!window_) return prNext;
    window_->Flush();
    window_->paButtonModal->show();
    window_->btnNext->setFocus();
    return window_->ShowModal();
}
