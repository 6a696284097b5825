#pragma once
// A built report laid out in pages: the body paginated by Qt's text engine (table header rows
// repeated on every page, rows never split), the page header above and the page footer below
// it on every page. The same layout is painted on the screen, the printer and PDF files, so
// a preview shows the pages that print.
//
// Layout happens once, in device pixels of kLayoutDpi; painting scales to the target device.
#include "platform/report/ReportBuilder.h"

#include <QFont>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QTextDocument;

class PreparedReport {
public:
    explicit PreparedReport(BuiltReport built);
    ~PreparedReport();
    PreparedReport(const PreparedReport&) = delete;
    PreparedReport& operator=(const PreparedReport&) = delete;

    const QString& Title() const { return title_; }
    int PageCount() const;
    const QPageLayout& PageLayout() const { return layout_; }
    // The page's full size in layout pixels.
    QSizeF PageSize() const { return pageSize_; }
    // The page's area in layout pixels whose top-left is the page's top-left.
    QRectF PageRect() const { return QRectF(QPointF(0, 0), pageSize_); }

    // Paints one page (from 0) with the painter's origin at the page's top-left, in layout
    // pixels (the caller scales the painter to its device). `highlight`: a range of the body
    // to mark (a find), empty for none.
    void PaintPage(QPainter& painter, int page, int highlightStart = -1, int highlightLength = 0) const;
    // The page a position of the body lies on.
    int PageOfPosition(int position) const;

    // Prints pages from..to (1-based, 0 for all) on a printer or PDF writer.
    void Print(QPagedPaintDevice& device, int fromPage = 0, int toPage = 0) const;

    const QTextDocument& Body() const { return *body_; }
    // The body as HTML (image sources as the resource names) and replaced by an edited one
    // (the preview's editing of a prepared report); pages are laid out again.
    QString BodyHtml() const;
    void SetBodyHtml(const QString& html);

    // The page header and footer of a page (from 0) with its number filled in.
    QString HeaderText(int page) const;
    QString FooterText(int page) const;
    const std::vector<std::pair<QString, QImage>>& Images() const { return images_; }

    // Pixels per inch of the layout (the printer's usual resolution, so that nothing is lost).
    static constexpr int kLayoutDpi = 600;
    // The most pages a report may have (some 300,000 lines of a list): more is a mistake of the
    // selection, refused before anything is painted.
    static constexpr int kMaxReportPages = 10000;

private:
    std::unique_ptr<QTextDocument> makeDocument(const QString& html) const;
    void paintBand(QPainter& painter, const QTextDocument* fixed, const QString& html, int page, double top) const;

    QString title_;
    QPageLayout layout_;
    QFont font_;
    std::vector<std::pair<QString, QImage>> images_;
    QString headerHtml_, footerHtml_;
    std::unique_ptr<QTextDocument> body_;
    std::unique_ptr<QTextDocument> fixedHeader_, fixedFooter_;  // when they show no page number
    QSizeF pageSize_;
    QRectF bodyRect_;  // on the page, in layout pixels
    double headerHeight_ = 0, footerHeight_ = 0;
};
