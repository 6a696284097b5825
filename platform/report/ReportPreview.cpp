/*
 * Builds the preview window around a ReportPageView in a scroll area and connects the tool bar to
 * the public commands. The prepared report is the shared state: finding, printing and saving read
 * it, and the view holds a bare pointer to it. While editing, a QTextEdit with its own copy of the
 * body takes the place of the pages, and a set editor_ is what marks that mode. onPrint and SaveTo
 * first leave it through SetEditing(false), which puts the edited text back into the report.
 */
#include "platform/report/ReportPreview.h"

#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportPageView.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

struct ZoomChoice {
    const char* caption;
    double zoom;  // 0: to the width, -1: the whole page
};
constexpr ZoomChoice kZooms[] = {{"50%", 0.5},  {"75%", 0.75},          {"100%", 1},
                                 {"150%", 1.5}, {"200%", 2},            {"По ширине", 0},
                                 {"Страница целиком", -1}};
// Points at 100%, which is also the zoom a new ReportPageView starts with, so the box is right
// before anything is chosen. An entry added before it moves the index.
constexpr int kDefaultZoomIndex = 2;
constexpr double kZoomStep = 1.25;

std::optional<std::pair<QString, ReportExportFormat>> askSaveFile(QWidget* parent, const QString& name) {
    QStringList filters;
    for (const ReportExportInfo& info : ReportExportFormats()) filters << info.caption;
    QString chosen;
    // The documents folder, or the home folder where there is none (else the dialog would
    // open in whatever folder the program was started from).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder).exists()) folder = QDir::homePath();
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Сохранить отчёт"), QDir(folder).filePath(name),
                                                filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty()) return std::nullopt;
    for (const ReportExportInfo& info : ReportExportFormats()) {
        if (info.caption != chosen) continue;
        // The filter decides the format, not the typed ending: "a.txt" under the PDF filter
        // becomes "a.txt.pdf", while "a.PDF" stays as it is.
        if (!path.endsWith(u'.' + info.extension, Qt::CaseInsensitive)) path += u'.' + info.extension;
        return std::make_pair(path, info.format);
    }
    // No caption equals the filter the dialog returned: PDF, with the path as typed.
    return std::make_pair(path, ReportExportFormat::Pdf);
}

bool askPrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QToolButton* button(QHBoxLayout* bar, const QString& caption, const QString& hint) {
    auto* b = new QToolButton;
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}

}  // namespace

ReportPreview::ReportPreview(std::unique_ptr<PreparedReport> report, bool allowEdit, QWidget* parent)
    : QWidget(parent), report_(std::move(report)), allowEdit_(allowEdit) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The application's colours in every role, not the main window's dark work area.
    QPalette colours = QApplication::palette();
    // A full resolve mask marks each role as set here, which keeps the parent's palette from
    // filling it in.
    colours.setResolveMask(~QPalette::ResolveMask(0));
    setPalette(colours);
    setAutoFillBackground(true);
    setWindowTitle(report_->Title().isEmpty() ? QStringLiteral("Предварительный просмотр")
                                              : QStringLiteral("Предварительный просмотр: ") + report_->Title());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    view_ = new ReportPageView;
    view_->SetReport(report_.get());
    scroll_ = new QScrollArea;
    // The scroll area takes ownership of the view and, not being told to resize it, leaves it at
    // the size the view gives itself.
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    layout->addWidget(scroll_, 1);
    buildToolBar(bar);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageLabel(); });
    updatePageLabel();
    resize(900, 700);
}

// Defined here, where PreparedReport is complete; unique_ptr cannot delete the type the header
// only declares.
ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar(QHBoxLayout* bar) {
    connect(button(bar, QStringLiteral("Печать"), QStringLiteral("Печатать отчёт")), &QToolButton::clicked, this,
            [this] { GuardEvent([this] { onPrint(); }); });
    connect(button(bar, QStringLiteral("Сохранить"), QStringLiteral("Сохранить отчёт в файл (PDF, ODT, HTML, текст, CSV, XLSX)")),
            &QToolButton::clicked, this, [this] { GuardEvent([this] { onSave(); }); });
    zoom_ = new QComboBox;
    for (const ZoomChoice& z : kZooms) zoom_->addItem(QString::fromUtf8(z.caption));
    zoom_->setCurrentIndex(kDefaultZoomIndex);
    zoom_->setToolTip(QStringLiteral("Масштаб"));
    bar->addWidget(zoom_);
    // activated comes on each choice by the user, even of the entry already shown, so the fit to
    // the width can be picked again after the window was resized.
    connect(zoom_, &QComboBox::activated, this, [this](int index) {
        const double z = kZooms[index].zoom;
        if (z > 0) SetZoom(z);
        else if (z == 0) ZoomToWidth();
        else ZoomToPage();
    });
    connect(button(bar, QStringLiteral("−"), QStringLiteral("Уменьшить")), &QToolButton::clicked, this,
            [this] { SetZoom(view_->Zoom() / kZoomStep); });
    connect(button(bar, QStringLiteral("+"), QStringLiteral("Увеличить")), &QToolButton::clicked, this,
            [this] { SetZoom(view_->Zoom() * kZoomStep); });
    findText_ = new QLineEdit;
    findText_->setPlaceholderText(QStringLiteral("Найти текст"));
    findText_->setMaximumWidth(200);
    bar->addWidget(findText_);
    auto find = [this] { GuardEvent([this] { FindNext(findText_->text()); }); };
    connect(findText_, &QLineEdit::returnPressed, this, find);
    // A changed text is searched from the start of the body.
    connect(findText_, &QLineEdit::textChanged, this, [this] { findFrom_ = 0; });
    connect(button(bar, QStringLiteral("Найти"), QStringLiteral("Найти далее")), &QToolButton::clicked, this, find);
    if (allowEdit_) {
        editButton_ = button(bar, QStringLiteral("Редактировать"), QStringLiteral("Редактировать готовый документ"));
        editButton_->setCheckable(true);
        connect(editButton_, &QToolButton::toggled, this, [this](bool on) { GuardEvent([&] { SetEditing(on); }); });
    }
    pageLabel_ = new QLabel;
    bar->addSpacing(8);
    bar->addWidget(pageLabel_);
    bar->addStretch(1);
    connect(button(bar, QStringLiteral("Закрыть"), QStringLiteral("Закрыть просмотр")), &QToolButton::clicked, this,
            [this] {
                // Inside a dialog or a sub-window it is the frame around the preview that has to
                // close, or it would stay behind empty.
                if (auto* dialog = qobject_cast<QDialog*>(parentWidget())) dialog->accept();
                else if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
                else close();
            });
}

void ReportPreview::ExecModal(QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(windowTitle());
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // This makes the dialog the parent, so the local dialog deletes the preview when the method
    // returns. The preview must therefore be made with new and not be touched after the call.
    layout->addWidget(this);
    dialog.resize(size());
    dialog.exec();
}

void ReportPreview::SetZoom(double zoom) {
    view_->SetZoom(zoom);
    updatePageLabel();
}

void ReportPreview::ZoomToWidth() { SetZoom(view_->ZoomForWidth(scroll_->viewport()->width())); }

void ReportPreview::ZoomToPage() { SetZoom(view_->ZoomForPage(scroll_->viewport()->size())); }

void ReportPreview::Print(QPrinter& printer) { report_->Print(printer, printer.fromPage(), printer.toPage()); }

void ReportPreview::onPrint() {
    // Ends the editing first, so that the page count and the printed pages are those of the edited
    // text.
    if (Editing()) SetEditing(false);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report_->Title());
    printer.setFromTo(1, report_->PageCount());
    if ((AskPrinter ? AskPrinter : askPrinter)(printer, this)) Print(printer);
}

bool ReportPreview::SaveTo(const QString& path, ReportExportFormat format) {
    if (Editing()) SetEditing(false);
    try {
        ExportReport(*report_, format, path);
        return true;
    } catch (const ReportError& e) {
        Dialogs().showError(e.Message());
        return false;
    }
}

void ReportPreview::onSave() {
    const auto chosen = (AskSaveFile ? AskSaveFile : askSaveFile)(this, report_->Title());
    if (chosen) SaveTo(chosen->first, chosen->second);
}

bool ReportPreview::FindNext(const QString& text) {
    // The mark is drawn on the pages, which are hidden while the editor is open.
    if (text.isEmpty() || Editing()) return false;
    QTextCursor found = report_->Body().find(text, findFrom_);
    if (found.isNull() && findFrom_ > 0) found = report_->Body().find(text, 0);  // on from the start
    if (found.isNull()) {
        findFrom_ = 0;
        view_->SetHighlight(-1, 0);
        ShowMessage(QStringLiteral("Текст «%1» не найден").arg(text));
        return false;
    }
    // A match from 5 to 7 marks 2 characters from 5 and lets the next search begin at 7.
    findFrom_ = found.selectionEnd();
    view_->SetHighlight(found.selectionStart(), found.selectionEnd() - found.selectionStart());
    GoToPage(report_->PageOfPosition(found.selectionStart()));
    return true;
}

void ReportPreview::SetEditing(bool on) {
    // A call for the present state ends here, so no second editor is made and a null one is not
    // read.
    if (!allowEdit_ || on == Editing()) return;
    auto* box = static_cast<QVBoxLayout*>(layout());
    if (on) {
        editor_ = new QTextEdit;
        // The HTML refers to pictures by name, so they and the default font are in the document
        // before the text comes in.
        for (const auto& [name, image] : report_->Images())
            editor_->document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
        editor_->document()->setDefaultFont(report_->Body().defaultFont());
        editor_->setHtml(report_->BodyHtml());
        scroll_->hide();
        box->addWidget(editor_, 1);
        editor_->setFocus();
    } else {
        // The order matters: the text is taken before the editor is deleted, and SetReport runs
        // again on the same pointer to drop the old highlight and measure the new pages.
        report_->SetBodyHtml(editor_->toHtml());
        view_->SetReport(report_.get());
        delete editor_;
        editor_ = nullptr;
        scroll_->show();
        updatePageLabel();
    }
    if (editButton_) {
        // Brings the button in step when SetEditing was called from elsewhere, without its toggled
        // signal calling back in here.
        QSignalBlocker block(editButton_);
        editButton_->setChecked(on);
    }
}

int ReportPreview::CurrentPage() const { return view_->PageAt(scroll_->verticalScrollBar()->value()); }

void ReportPreview::GoToPage(int page) {
    // Leaves 4 pixels of the gap in sight. PageAt counts the lower 6 of the 12 gap pixels to the
    // page below them, so CurrentPage still gives this page, unless the scroll bar reaches its end
    // first.
    scroll_->verticalScrollBar()->setValue(view_->PageTop(page) - 4);
    // The bar sends valueChanged only when its value changes, so the label is also set here.
    updatePageLabel();
}

void ReportPreview::updatePageLabel() {
    if (pageLabel_)
        pageLabel_->setText(QStringLiteral("Страница %1 из %2").arg(CurrentPage() + 1).arg(report_->PageCount()));
}
