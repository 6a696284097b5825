/*
 * Lays out a report's body, header and footer as text documents at one fixed resolution and paints
 * them page by page. The constructor works in a strict order: the font, images and page size come
 * first, since each document needs them, then the band heights, then the body rectangle left
 * between the bands, and only then the body, whose page count follows from that rectangle.
 * Painting one page is the shared step, and printing repeats it with the painter scaled to the
 * device.
 */
#include "platform/report/PreparedReport.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

namespace {

// Space between the page header, the body and the page footer.
constexpr double kBandGapMm = 2;
// The body keeps at least this much of a page; headers and footers must leave it.
constexpr double kMinBodyMm = 20;

// An inch is 25.4 mm, so the 2 mm band gap becomes about 47.2 layout pixels.
double mmToLayout(double mm) { return mm / 25.4 * PreparedReport::kLayoutDpi; }

// The device every report is laid out on: an image with the layout's resolution, so that
// fonts and pictures are measured at it and pages come out the same on every output.
QPaintDevice* layoutDevice() {
    // Static because the documents' layouts keep a pointer to the device, which must therefore
    // outlive them.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // QImage takes its resolution in dots per metre: 600 / 0.0254 gives 23622.
        const int dotsPerMeter = qRound(PreparedReport::kLayoutDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

}  // namespace

PreparedReport::PreparedReport(BuiltReport built)
    : title_(std::move(built.title)),
      layout_(built.page.Layout()),
      images_(std::move(built.images)),
      headerHtml_(std::move(built.headerHtml)),
      footerHtml_(std::move(built.footerHtml)) {
    font_ = QFont(built.page.fontFamily);
    font_.setPointSizeF(built.page.fontPointSize);
    pageSize_ = layout_.fullRectPixels(kLayoutDpi).size();
    const QRectF printable = layout_.paintRectPixels(kLayoutDpi);

    // A band without page numbers looks the same on each page, so it is laid out once and reused.
    // One with numbers is laid out anew for the page being painted.
    if (!HasPageNumbers(headerHtml_)) fixedHeader_ = makeDocument(PageText(headerHtml_, 1, 1));
    if (!HasPageNumbers(footerHtml_)) fixedFooter_ = makeDocument(PageText(footerHtml_, 1, 1));
    auto heightOf = [&](const std::unique_ptr<QTextDocument>& fixed, const QString& html) {
        if (html.trimmed().isEmpty()) return 0.0;
        if (fixed) return fixed->size().height();
        // A numbered band is measured with the text of page 1 of 1, as the page count is not known
        // before the body is laid out. The height found is reserved on each page.
        return makeDocument(PageText(html, 1, 1))->size().height();
    };
    headerHeight_ = heightOf(fixedHeader_, headerHtml_);
    footerHeight_ = heightOf(fixedFooter_, footerHtml_);
    const double gap = mmToLayout(kBandGapMm);
    // An empty band takes neither height nor gap, so the body then begins at the printable edge.
    const double top = printable.top() + (headerHeight_ > 0 ? headerHeight_ + gap : 0);
    const double bottom = printable.bottom() - (footerHeight_ > 0 ? footerHeight_ + gap : 0);
    // This also keeps the body height well above zero, and that height is a divisor when a
    // position is turned into a page.
    if (bottom - top < mmToLayout(kMinBodyMm))
        throw ReportError(QStringLiteral("Колонтитулы страницы не оставляют места для отчёта"));
    bodyRect_ = QRectF(printable.left(), top, printable.width(), bottom - top);
    SetBodyHtml(built.bodyHtml);
    if (PageCount() > kMaxReportPages)
        throw ReportError(QStringLiteral("Отчёт больше %1 страниц: сузьте выборку").arg(kMaxReportPages));
}

PreparedReport::~PreparedReport() = default;

std::unique_ptr<QTextDocument> PreparedReport::makeDocument(const QString& html) const {
    auto doc = std::make_unique<QTextDocument>();
    doc->setUseDesignMetrics(true);
    doc->documentLayout()->setPaintDevice(layoutDevice());
    doc->setDefaultFont(font_);
    // Qt's default document margin would inset the text and add to the measured band heights.
    doc->setDocumentMargin(0);
    // Images are registered under the names the HTML uses as sources, so that they are found and
    // measured during layout.
    for (const auto& [name, image] : images_) doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    doc->setHtml(html);
    doc->setTextWidth(layout_.paintRectPixels(kLayoutDpi).width());
    return doc;
}

void PreparedReport::SetBodyHtml(const QString& html) {
    body_ = makeDocument(html);
    // The page size is what makes Qt split the body into pages, so it has to be set on each new
    // body document.
    body_->setPageSize(bodyRect_.size());
}

QString PreparedReport::BodyHtml() const { return body_->toHtml(); }

int PreparedReport::PageCount() const { return body_->pageCount(); }

QString PreparedReport::HeaderText(int page) const { return PageText(headerHtml_, page + 1, PageCount()); }
QString PreparedReport::FooterText(int page) const { return PageText(footerHtml_, page + 1, PageCount()); }

void PreparedReport::paintBand(QPainter& painter, const QTextDocument* fixed, const QString& html, int page,
                               double top) const {
    if (html.trimmed().isEmpty()) return;
    // Declared outside the branch so that a document made for this page lives until it has been
    // drawn.
    std::unique_ptr<QTextDocument> own;
    if (!fixed) {
        own = makeDocument(PageText(html, page + 1, PageCount()));
        fixed = own.get();
    }
    painter.save();
    painter.translate(bodyRect_.left(), top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = QRectF(QPointF(0, 0), fixed->size());
    fixed->documentLayout()->draw(&painter, context);
    painter.restore();
}

void PreparedReport::PaintPage(QPainter& painter, int page, int highlightStart, int highlightLength) const {
    const QRectF printable = layout_.paintRectPixels(kLayoutDpi);
    paintBand(painter, fixedHeader_.get(), headerHtml_, page, printable.top());
    // The footer stands on the lower printable edge, so its top is found by going up by its
    // height.
    paintBand(painter, fixedFooter_.get(), footerHtml_, page, printable.bottom() - footerHeight_);

    const double pageHeight = bodyRect_.height();
    // The body is one tall document with its pages below one another. With a body height of 6000,
    // page 2 covers 12000 to 18000, and the painter is moved up by 12000 to bring it into place.
    const QRectF view(0, page * pageHeight, bodyRect_.width(), pageHeight);
    painter.save();
    painter.translate(bodyRect_.left(), bodyRect_.top() - view.top());
    // Set after the move, so the clip is in document coordinates; it keeps the neighbouring pages
    // from showing in the margins and bands.
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = view;
    if (highlightStart >= 0 && highlightLength > 0) {
        QAbstractTextDocumentLayout::Selection found;
        found.cursor = QTextCursor(body_.get());
        found.cursor.setPosition(highlightStart);
        found.cursor.setPosition(highlightStart + highlightLength, QTextCursor::KeepAnchor);
        found.format.setBackground(QColor(255, 230, 0));
        context.selections.append(found);
    }
    body_->documentLayout()->draw(&painter, context);
    painter.restore();
}

int PreparedReport::PageOfPosition(int position) const {
    const QTextBlock block = body_->findBlock(position);
    if (!block.isValid()) return 0;
    double y = body_->documentLayout()->blockBoundingRect(block).top();
    if (const QTextLayout* layout = block.layout()) {
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        // A long paragraph can run over several pages, so the line within the block decides and
        // not just the block's top.
        if (line.isValid()) y += line.y();
    }
    // With a body height of 6000, a line at 12500 lies on page 2, counted from 0.
    return std::clamp(int(y / bodyRect_.height()), 0, std::max(0, PageCount() - 1));
}

void PreparedReport::Print(QPagedPaintDevice& device, int fromPage, int toPage) const {
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);
    // The device gets no margins because PaintPage already places everything relative to the
    // paper's corner; margins here would be applied twice. This comes before the painter is
    // opened, so that the first page has the right size.
    device.setPageLayout(QPageLayout(layout_.pageSize(), layout_.orientation(), QMarginsF(0, 0, 0, 0)));
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    // Turns the 1-based range into indexes: 2 to 3 becomes 1 to 2. An end beyond the last page is
    // cut to it, and a start beyond the end prints no report page.
    const int last = toPage > 0 ? std::min(toPage, PageCount()) - 1 : PageCount() - 1;
    QPainter painter(&device);
    const int dpi = device.logicalDpiX();
    const QRect paint = device.pageLayout().paintRectPixels(dpi);
    // A device of 300 dpi gives 0.5, as the layout has 600 pixels to the inch.
    const double scale = double(dpi) / kLayoutDpi;
    for (int page = first; page <= last; ++page) {
        // Opening the painter has already begun the first page, so only the later ones need this
        // call.
        if (page > first) device.newPage();
        painter.save();
        // Moves the origin from the paintable area to the paper's corner. It is in device pixels
        // and so comes before the scaling.
        painter.translate(-paint.topLeft());
        painter.scale(scale, scale);
        PaintPage(painter, page);
        painter.restore();
    }
}
