/*
 * Shows the pages of a report in one tall widget as large as all of them, so that a surrounding
 * scroll area can do the scrolling. SetReport and SetZoom change the state and call updateSize,
 * which takes the new size from sizeHint. PageTop and PageAt convert between a page number and a
 * height, and paintEvent uses both to draw just the pages that cross the exposed area. The report
 * is only pointed to, so it must live as long as the view uses it.
 */
#include "platform/report/ReportPageView.h"

#include "platform/report/PreparedReport.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// Space around and between the pages, in widget pixels.
constexpr int kPageGap = 12;
constexpr double kScreenDpi = 96;

}  // namespace

ReportPageView::ReportPageView(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(p);
}

void ReportPageView::SetReport(const PreparedReport* report) {
    report_ = report;
    // The old positions counted in the body as it was before this call.
    highlightStart_ = -1;
    updateSize();
}

void ReportPageView::SetZoom(double zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    updateSize();
}

QSize ReportPageView::pageSize() const {
    if (!report_) return {};
    const double scale = zoom_ * kScreenDpi / PreparedReport::kLayoutDpi;
    return (report_->PageSize() * scale).toSize();
}

double ReportPageView::ZoomForWidth(int width) const {
    if (!report_) return 1;
    // With a page 800 pixels wide at zoom 1, a width of 424 gives (424 - 24) / 800 = 0.5.
    const double natural = report_->PageSize().width() * kScreenDpi / PreparedReport::kLayoutDpi;
    return std::clamp((width - 2 * kPageGap) / natural, kMinZoom, kMaxZoom);
}

double ReportPageView::ZoomForPage(QSize box) const {
    if (!report_) return 1;
    const QSizeF natural = report_->PageSize() * (kScreenDpi / PreparedReport::kLayoutDpi);
    return std::clamp(std::min((box.width() - 2 * kPageGap) / natural.width(),
                               (box.height() - 2 * kPageGap) / natural.height()),
                      kMinZoom, kMaxZoom);
}

int ReportPageView::PageTop(int page) const { return kPageGap + page * (pageSize().height() + kPageGap); }

int ReportPageView::PageAt(int y) const {
    if (!report_ || report_->PageCount() == 0) return 0;
    // The gap is split in the middle. With pages 100 high, page 1 starts at 124; y = 118 already
    // gives 1, while 117 gives 0.
    return std::clamp((y - kPageGap / 2) / (pageSize().height() + kPageGap), 0, report_->PageCount() - 1);
}

void ReportPageView::SetHighlight(int start, int length) {
    highlightStart_ = start;
    highlightLength_ = length;
    update();
}

QSize ReportPageView::sizeHint() const {
    if (!report_) return {200, 200};
    const QSize page = pageSize();
    return {page.width() + 2 * kPageGap, PageTop(report_->PageCount())};
}

void ReportPageView::updateSize() {
    resize(sizeHint());
    // resize alone repaints nothing when the size stays the same.
    update();
}

void ReportPageView::paintEvent(QPaintEvent* event) {
    if (!report_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize size = pageSize();
    const double scale = zoom_ * kScreenDpi / PreparedReport::kLayoutDpi;
    const int left = std::max(kPageGap, (width() - size.width()) / 2);
    for (int page = PageAt(event->rect().top()); page < report_->PageCount(); ++page) {
        const QRect frame(left, PageTop(page), size.width(), size.height());
        if (frame.top() > event->rect().bottom()) break;
        painter.fillRect(frame.translated(3, 3), QColor(64, 64, 64));
        painter.fillRect(frame, Qt::white);
        painter.save();
        painter.translate(frame.topLeft());
        // The clip is set before scale because size is in widget pixels.
        painter.setClipRect(QRect(QPoint(0, 0), size));
        painter.scale(scale, scale);
        report_->PaintPage(painter, page, highlightStart_, highlightLength_);
        painter.restore();
    }
}
