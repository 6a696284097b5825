/*
 * Edits a template as text beside a list of insertable names and a live preview. Each change
 * restarts a timer, and when it fires RefreshPreview builds a document from the edited text
 * through Report::PrepareFrom, leaving the report's own template alone. Problems found on the way
 * go to labels under the preview, not to message boxes. Only accept() hands the text to the
 * report.
 */
#include "platform/report/ReportDesigner.h"

#include "platform/base/DialogService.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportPageView.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The live preview is small: a page fits the pane's width.
constexpr double kPreviewZoom = 0.5;

}  // namespace

// Widgets created without a parent are taken over by the layouts, the splitter or the scroll area,
// which then own them.
ReportDesigner::ReportDesigner(Report& report, QWidget* parent) : QDialog(parent), report_(report) {
    setWindowTitle(QStringLiteral("Дизайнер отчёта") + (report.Name.isEmpty() ? QString() : QStringLiteral(": ") + report.Name));
    source_ = new QPlainTextEdit;
    source_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    source_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A report without a template starts from a blank one carrying its name.
    source_->setPlainText(QString::fromUtf8(report.HasTemplate() ? report.TemplateBytes()
                                                                 : ReportTemplate::BlankText(report.Name)));
    if (AttachHighlighter) AttachHighlighter(source_->document());

    names_ = new QListWidget;
    names_->setToolTip(QStringLiteral("Двойной щелчок вставляет имя в шаблон"));
    // The list is filled once, so variables and sources must be in the report before the designer
    // is created.
    fillNames();
    connect(names_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { InsertName(item->text()); });

    view_ = new ReportPageView;
    view_->SetZoom(kPreviewZoom);
    auto* scroll = new QScrollArea;
    scroll->setWidget(view_);
    scroll->setAlignment(Qt::AlignHCenter);
    error_ = new QLabel;
    error_->setWordWrap(true);
    error_->setStyleSheet(QStringLiteral("color: #a00000"));
    absent_ = new QLabel;
    absent_->setWordWrap(true);

    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(new QLabel(QStringLiteral("Переменные и поля")));
    sideLayout->addWidget(names_, 1);
    sideLayout->addWidget(new QLabel(QStringLiteral("Просмотр")));
    sideLayout->addWidget(scroll, 3);
    sideLayout->addWidget(absent_);
    sideLayout->addWidget(error_);

    auto* split = new QSplitter;
    split->addWidget(source_);
    split->addWidget(side);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ReportDesigner::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ReportDesigner::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kPreviewDelayMs);
    connect(timer_, &QTimer::timeout, this, &ReportDesigner::RefreshPreview);
    // Connected after the editor got its first text, so that filling it does not start the timer;
    // the first preview is built directly below. Each change starts the pause anew: keys at 0, 300
    // and 500 ms lead to one build at about 1100 ms.
    connect(source_, &QPlainTextEdit::textChanged, timer_, qOverload<>(&QTimer::start));
    RefreshPreview();
    resize(1100, 750);
}

// Defined here, where PreparedReport is a complete type, because the unique_ptr member has to
// delete it.
ReportDesigner::~ReportDesigner() = default;

// Plain variables come first, then fields as "Source.FIELD", the form Report::Resolve looks up.
void ReportDesigner::fillNames() {
    for (const QString& name : report_.VariableNames()) names_->addItem(name);
    for (ReportDataSource* source : report_.DataSources())
        for (const QString& field : source->FieldNames()) names_->addItem(source->Name() + u'.' + field);
}

void ReportDesigner::InsertName(const QString& name) {
    // Replaces the selected text, if there is any, and counts as a change, so the preview follows.
    source_->insertPlainText(u'[' + name + u']');
    source_->setFocus();
}

QString ReportDesigner::PreviewError() const { return error_->text(); }

void ReportDesigner::RefreshPreview() {
    // A refresh asked for directly makes the pending one needless.
    timer_->stop();
    // The view holds a plain pointer to the preview, so it must let go before the document is
    // destroyed.
    view_->SetReport(nullptr);
    preview_.reset();
    error_->clear();
    // The preview is built from the edited text with the report's own data; the report's
    // template stays until OK. A template designed away from its module (the report books)
    // has no data for its bands: they show once, empty, and are named as such.
    QStringList absent;
    try {
        preview_ = report_.PrepareFrom(source_->toPlainText().toUtf8(), &absent);
    } catch (const ReportError& e) {
        // preview_ stays null after an error, so the view is left empty and LivePreview returns
        // null.
        error_->setText(e.Message());
    }
    // Set after a failed build too: the note then names the sources met before the error.
    absent_->setText(AbsentSourcesNote(absent));
    absent_->setVisible(!absent.isEmpty());
    view_->SetReport(preview_.get());
}

// Quotes each name and picks the singular or plural sentence; two sources are listed as "«A»,
// «B»".
QString ReportDesigner::AbsentSourcesNote(const QStringList& sources) {
    if (sources.isEmpty()) return {};
    QStringList quoted;
    for (const QString& name : sources) quoted << u'«' + name + u'»';
    return (sources.size() == 1 ? QStringLiteral("Здесь нет данных источника %1: его строки показаны одной пустой строкой.")
                                : QStringLiteral("Здесь нет данных источников %1: их строки показаны одной пустой строкой."))
        .arg(quoted.join(QStringLiteral(", ")));
}

QString ReportDesigner::PreviewNote() const { return absent_->text(); }

// The text is handed over before the dialog closes. When it is refused, the early return keeps the
// designer open with the text intact, and the report holds its former template.
void ReportDesigner::accept() {
    const QByteArray text = source_->toPlainText().toUtf8();
    try {
        report_.SetTemplateBytes(text);
    } catch (const ReportError& e) {
        Dialogs().showError(QStringLiteral("Шаблон не принят: ") + e.Message());
        return;
    }
    QDialog::accept();
}
