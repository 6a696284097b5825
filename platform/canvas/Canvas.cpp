/*
 * Draws the class library's canvas operations on a QImage that the caller supplies through
 * SetSurface; only the pointer is kept. A drawing call typically reports itself to Record, whose
 * body here is empty, asks CanDraw, and then paints with a short-lived QPainter or writes pixels
 * itself. Pen, brush, font and CopyMode are shared state read at the time of the call, and MoveTo,
 * LineTo and TextOut also move the pen position. On a monochrome surface plain colours are reduced
 * by PaintColor beforehand, while pasted images are reduced by toMonochrome afterwards.
 */
#include "platform/canvas/Canvas.h"

#include "platform/canvas/CanvasFonts.h"
#include "platform/canvas/Graphics.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <cmath>
#include <span>
#include <vector>

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// The on and off runs of the library's dash styles for thin pens; empty for a solid line.
std::span<const int> DashPattern(int style) {
    // Runs alternate on and off, starting with on, so a pattern needs an even number of entries:
    // LinePixels takes the parity of the index as lit or gap. The arrays are static because the
    // returned span points into them.
    static constexpr int kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6},
                         kDashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case psDash: return kDash;
    case psDot: return kDot;
    case psDashDot: return kDashDot;
    case psDashDotDot: return kDashDotDot;
    default: return {};
    }
}

// The composition that combines the pen with the surface; false for the mode that draws
// nothing. Black and white replace the colour.
bool PenComposition(int mode, QColor& color, QPainter::CompositionMode& m) {
    using M = QPainter::CompositionMode;
    // Copying is the default, so a mode without a case of its own draws the plain pen colour.
    m = M::CompositionMode_Source;
    switch (mode) {
    case pmBlack: color = Qt::black; break;
    case pmWhite: color = Qt::white; break;
    case pmNop: return false;
    // The pen is Qt's source and the surface its destination: pmMaskPenNot, the pen and the
    // inverted surface, is SourceAndNotDestination.
    case pmNot: m = M::RasterOp_NotDestination; break;
    case pmNotCopy: m = M::RasterOp_NotSource; break;
    case pmMergePenNot: m = M::RasterOp_SourceOrNotDestination; break;
    case pmMaskPenNot: m = M::RasterOp_SourceAndNotDestination; break;
    case pmMergeNotPen: m = M::RasterOp_NotSourceOrDestination; break;
    case pmMaskNotPen: m = M::RasterOp_NotSourceAndDestination; break;
    case pmMerge: m = M::RasterOp_SourceOrDestination; break;
    case pmNotMerge: m = M::RasterOp_NotSourceAndNotDestination; break;
    case pmMask: m = M::RasterOp_SourceAndDestination; break;
    case pmNotMask: m = M::RasterOp_NotSourceOrNotDestination; break;
    case pmXor: m = M::RasterOp_SourceXorDestination; break;
    case pmNotXor: m = M::RasterOp_NotSourceXorDestination; break;
    default: break;
    }
    return true;
}

// Sets the pen's composition on the painter; false for the mode that draws nothing.
bool ApplyPenMode(QPainter& p, int mode, QColor& color) {
    QPainter::CompositionMode m;
    if (!PenComposition(mode, color, m)) return false;
    p.setCompositionMode(m);
    return true;
}

// The composition of a copy mode that takes the source image; false for the modes that do
// not (they are painted as fills).
bool ApplyCopyMode(QPainter& p, int copyMode) {
    using M = QPainter::CompositionMode;
    switch (copyMode) {
    case cmSrcPaint: p.setCompositionMode(M::RasterOp_SourceOrDestination); return true;
    case cmSrcAnd: p.setCompositionMode(M::RasterOp_SourceAndDestination); return true;
    case cmSrcInvert: p.setCompositionMode(M::RasterOp_SourceXorDestination); return true;
    case cmSrcErase: p.setCompositionMode(M::RasterOp_SourceAndNotDestination); return true;
    case cmNotSrcCopy: p.setCompositionMode(M::RasterOp_NotSource); return true;
    case cmNotSrcErase: p.setCompositionMode(M::RasterOp_NotSourceAndNotDestination); return true;
    case cmMergePaint: p.setCompositionMode(M::RasterOp_NotSourceOrDestination); return true;
    // These need no source image. CopyRect answers false by calling fillByCopyMode, whereas
    // paintGraphic falls back to a plain copy.
    case cmBlackness: case cmWhiteness: case cmDstInvert: case cmPatCopy: case cmPatInvert:
        return false;
    default: p.setCompositionMode(M::CompositionMode_Source); return true;
    }
}

// QPainter on a surface with the library's pixels: no smoothing of shapes.
void Prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// TRect leaves out its right and bottom edges, while QRect built from two points includes both
// corners: {0, 0, 10, 5} runs to pixel (9, 4) and is 10 wide and 5 high.
QRect ToQRect(const TRect& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)); }

TRect Normalized(int x1, int y1, int x2, int y2) {
    // Accepts corners in any order, so a rectangle given from bottom right to top left is drawn
    // the same.
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The pixels of a segment from a to b, b left out (Bresenham).
template <class Plot>
void SegmentPixels(QPoint a, QPoint b, Plot&& plot) {
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    // dy is kept negative, so one error term steers both axes. From (0,0) to (3,1) it starts at 2
    // and the loop plots (0,0), (1,0) and (2,1). Because b is left out, joined segments touch a
    // shared corner once, which matters for modes such as xor, where a second plot would undo the
    // first.
    int err = dx + dy;
    while (x != b.x() || y != b.y()) {
        plot(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The pixels of thin lines through the points, each segment without its last pixel: plot(x, y,
// on), `on` false in the gaps of the dash pattern (always true for a solid line).
template <class Plot>
void LinePixels(std::span<const int> dashes, const QList<QPoint>& points, Plot&& plot) {
    // The run and its remaining length live outside the segment loop, so a dash continues round a
    // corner instead of starting again.
    size_t run = 0;
    int left = dashes.empty() ? 0 : dashes[0];
    for (qsizetype i = 1; i < points.size(); ++i) {
        SegmentPixels(points[i - 1], points[i], [&](int x, int y) {
            if (dashes.empty()) {
                plot(x, y, true);
                return;
            }
            plot(x, y, run % 2 == 0);
            // psDash lights 18 pixels, skips 6 and wraps to the first run. Solid lines have
            // returned above, so the empty pattern is never indexed.
            if (--left == 0) {
                run = (run + 1) % dashes.size();
                left = dashes[run];
            }
        });
    }
}

// An opaque colour replacing the pixels of a 32-bit surface is written straight into it:
// QPainter spends a span and a blend on every point (and a painter of its own on every line),
// which made thin lines the bulk of a redraw. A painter open on the image has drawn what came
// before; it has neither clip nor transform here.
bool WritesPixels(const QImage& image, QPainter::CompositionMode mode, QColor color) {
    const QImage::Format format = image.format();
    // At full alpha, plain and premultiplied ARGB hold the same value, so one QRgb write suits the
    // three formats.
    return mode == QPainter::CompositionMode_Source && color.alpha() == 255 &&
           (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
            format == QImage::Format_ARGB32_Premultiplied);
}

// Writes the pixels of the dashes (on) or of their gaps in the colour.
void WritePixels(QImage& image, std::span<const int> dashes, const QList<QPoint>& points, bool on, QRgb rgb) {
    const unsigned width = unsigned(image.width()), height = unsigned(image.height());
    uchar* bits = image.bits();
    const qsizetype line = image.bytesPerLine();
    LinePixels(dashes, points, [&](int x, int y, bool lit) {
        // A negative coordinate turns into a huge unsigned number, so one comparison per axis
        // rejects both ends. There is no painter here to clip, and without this test a line
        // leaving the surface would write outside the buffer.
        if (lit == on && unsigned(x) < width && unsigned(y) < height)
            reinterpret_cast<QRgb*>(bits + y * line)[x] = rgb;
    });
}

// Thin lines of the canvas's pen written straight into the image; false when they need a
// painter (another pen mode, a colour that blends, another format).
bool WriteThinLines(const TCanvas& c, QImage& image, const QList<QPoint>& points) {
    const std::span<const int> dashes = DashPattern(c.Pen()->Style);
    QColor color = c.PaintColor(c.Pen()->Color);
    QPainter::CompositionMode mode;
    // True means that the work is finished, so the caller does not go on to try a painter.
    if (!PenComposition(c.Pen()->Mode, color, mode)) return true;  // the mode that draws nothing
    const bool gaps = !dashes.empty() && c.Brush()->Style == bsSolid;
    const QColor gapColor = c.PaintColor(c.Brush()->Color);
    // Both colours are checked before the first write; otherwise a refusal over the gaps would
    // come after the dashes were drawn, and the painter would draw them a second time.
    if (!WritesPixels(image, mode, color) || (gaps && !WritesPixels(image, mode, gapColor))) return false;
    WritePixels(image, dashes, points, true, color.rgb());
    // The gaps of a dashed line take the background: the brush colour of a solid brush.
    if (gaps) WritePixels(image, dashes, points, false, gapColor.rgb());
    return true;
}

// The angle QPainter gives the point where the ray from the centre of `r` through `p` meets
// the ellipse (degrees counter-clockwise from three o'clock, on the ellipse's own scale).
double RayAngle(const QRectF& r, QPoint p) {
    // Surface y grows downwards and the angle runs counter-clockwise, so the vertical difference
    // is taken the other way round.
    const double dx = p.x() - r.center().x(), dy = r.center().y() - p.y();
    if (dx == 0 && dy == 0) return 0;
    // Weighting by the opposite side removes the ellipse's stretch. In a box 200 wide and 100
    // high, a point 100 right of and 50 above the centre gives atan2(10000, 10000), 45 degrees,
    // though the ray itself is flatter.
    return std::atan2(dy * r.width(), dx * r.height()) * kDegrees;
}

}  // namespace

TCanvas::TCanvas(QObject* parent)
    : TPersistent(parent), font_(new TFont(this)), pen_(new TPen(this)), brush_(new TBrush(this)) {}

TCanvas::~TCanvas() = default;

void TCanvas::SetSurface(QImage* image, bool monochrome) {
    image_ = image;
    monochrome_ = monochrome;
}

QColor TCanvas::PaintColor(TColor color) const {
    return ColorToQColor(monochrome_ ? MonochromeColor(color) : color);
}

void TCanvas::Record(const char*, const QList<int>&, const QString&) {}

bool TCanvas::CanDraw() const {
    // No surface is an error and throws; a surface with a null image only returns false, and
    // drawing is skipped without complaint.
    if (!image_) throw EInvalidOperation(QStringLiteral("Canvas does not allow drawing"));
    return !image_->isNull();
}

QBrush TCanvas::brushOf() const {
    // A pattern bitmap that is not empty overrides both colour and style, even bsClear. That is
    // why the shape methods test for a bitmap besides the style before they fill.
    if (TBitmap* pattern = brush_->Bitmap(); pattern && !pattern->Empty()) {
        QImage texture = pattern->Image();
        if (monochrome_) texture = MonochromeImage(texture);
        return QBrush(texture);
    }
    const QColor c = PaintColor(brush_->Color);
    switch (brush_->Style) {
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return QBrush(c, Qt::HorPattern);
    case bsVertical: return QBrush(c, Qt::VerPattern);
    case bsFDiagonal: return QBrush(c, Qt::FDiagPattern);
    case bsBDiagonal: return QBrush(c, Qt::BDiagPattern);
    case bsCross: return QBrush(c, Qt::CrossPattern);
    case bsDiagCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return QBrush(c);
    }
}

void TCanvas::setShapeBrush(QPainter& p) const { p.setBrush(brushOf()); }

void TCanvas::setShapePen(QPainter& p) const {
    if (pen_->Style == psClear) {
        p.setPen(Qt::NoPen);
        return;
    }
    QColor color = PaintColor(pen_->Color);
    ApplyPenMode(p, pen_->Mode, color);
    // Widths of zero and below draw as one pixel, in step with the Width <= 1 tests that choose
    // the thin-line path.
    const int width = std::max(1, pen_->Width);
    QPen pen(color, width);
    pen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    const std::span<const int> dashes = DashPattern(pen_->Style);
    // Dash styles apply to pens one pixel wide; a wider pen with the same style draws a solid
    // line.
    if (width == 1 && !dashes.empty()) pen.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    p.setPen(pen);
}

// Lines ----------------------------------------------------------------------------------------

void TCanvas::thinLines(QPainter& p, const QList<QPoint>& points) {
    // Polygon and Rectangle arrive here with their painter already open, so the direct path is
    // tried here as well as in drawLines.
    if (WriteThinLines(*this, *image_, points)) return;
    const std::span<const int> dashes = DashPattern(pen_->Style);
    QPolygon on, off;
    // Lit pixels and gaps are collected apart because they are painted in different colours.
    LinePixels(dashes, points, [&](int x, int y, bool lit) { (lit ? on : off) << QPoint(x, y); });
    QColor color = PaintColor(pen_->Color);
    // The composition set here stays on the painter, so the gaps below are combined with the
    // surface in the pen's mode too.
    if (!ApplyPenMode(p, pen_->Mode, color)) return;
    plotPixels(p, on, color);
    // The gaps of a dashed line take the background: the brush colour of a solid brush.
    if (!off.isEmpty() && brush_->Style == bsSolid) plotPixels(p, off, PaintColor(brush_->Color));
}

void TCanvas::plotPixels(QPainter& p, const QPolygon& pixels, QColor color) const {
    p.setPen(QPen(color, 1));
    p.drawPoints(pixels);
}

void TCanvas::drawLines(const QList<QPoint>& points) {
    // Fewer than two points return before CanDraw, so such a call does not throw even without a
    // surface.
    if (points.size() < 2 || !CanDraw() || pen_->Style == psClear) return;
    if (pen_->Width <= 1 && WriteThinLines(*this, *image_, points)) return;
    QPainter p(image_);
    Prepare(p);
    if (pen_->Width <= 1) {
        thinLines(p, points);
        return;
    }
    setShapePen(p);
    p.drawPolyline(QPolygon(points));
}

void TCanvas::MoveTo(int x, int y) {
    Record("MoveTo", {x, y});
    penPos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    // The start point is recorded as well, so the entry describes the line without the MoveTo
    // before it.
    Record("LineTo", {penPos_.x(), penPos_.y(), x, y});
    const QPoint from = penPos_;
    // The position moves before drawing, so it advances even when the pen is clear or drawLines
    // throws.
    penPos_ = QPoint(x, y);
    drawLines({from, penPos_});
}

void TCanvas::Polyline(const QList<QPoint>& points) {
    RecordPoints("Polyline", points);
    drawLines(points);
}

void TCanvas::Polygon(const QList<QPoint>& points) {
    RecordPoints("Polygon", points);
    if (points.size() < 2 || !CanDraw()) return;
    QPainter p(image_);
    Prepare(p);
    if (brush_->Style != bsClear || brush_->Bitmap()) {
        QColor color = PaintColor(brush_->Color);
        // The fill obeys the pen's mode too; the call is made for the composition it sets, while
        // the colour comes from the brush.
        if (ApplyPenMode(p, pen_->Mode, color)) {
            p.setPen(Qt::NoPen);
            setShapeBrush(p);
            p.drawPolygon(QPolygon(points), Qt::OddEvenFill);
        }
    }
    if (pen_->Style == psClear) return;
    QList<QPoint> closed = points;
    // LinePixels drops the last pixel of a segment, so going back to the first point closes the
    // outline and still plots its start just once.
    closed << points.first();
    if (pen_->Width <= 1) {
        thinLines(p, closed);
        return;
    }
    setShapePen(p);
    // The inside is already filled; filling it again would undo the first fill in an xor mode.
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygon(points));
}

// Shapes ---------------------------------------------------------------------------------------

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Record("Rectangle", {x1, y1, x2, y2});
    if (!CanDraw()) return;
    const TRect r = Normalized(x1, y1, x2, y2);
    if (r.Width() <= 0 || r.Height() <= 0) return;
    QPainter p(image_);
    Prepare(p);
    const bool thin = pen_->Width <= 1 || pen_->Style == psClear;
    if (brush_->Style != bsClear || brush_->Bitmap()) {
        // The inside: within a thin pen's frame; one pixel less each way without a pen.
        TRect inside = r;
        // Rectangle(0, 0, 10, 10) fills pixels 0 to 8 without a pen, and 1 to 8 inside a thin
        // frame that occupies 0 and 9. Under a wide pen the whole area is filled and the pen then
        // covers its edge.
        if (pen_->Style == psClear) inside = {r.Left, r.Top, r.Right - 1, r.Bottom - 1};
        else if (thin) inside = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
        QColor unused;
        if (inside.Width() > 0 && inside.Height() > 0 && ApplyPenMode(p, pen_->Mode, unused))
            p.fillRect(ToQRect(inside), brushOf());
    }
    if (pen_->Style == psClear) return;
    if (thin) {
        // The last pixels inside the exclusive edges. The path returns to its start, so the four
        // corners are plotted once.
        const int r2 = r.Right - 1, b2 = r.Bottom - 1;
        thinLines(p, {{r.Left, r.Top}, {r2, r.Top}, {r2, b2}, {r.Left, b2}, {r.Left, r.Top}});
        return;
    }
    // A wide pen: centred on the frame, or inside it for psInsideFrame.
    setShapePen(p);
    p.setBrush(Qt::NoBrush);
    // The stroke is centred on its path, so half the pen's width brings its outer edge inside the
    // frame: a pen 4 wide moves the path in by 2 on all sides.
    const double inset = pen_->Style == psInsideFrame ? pen_->Width / 2.0 : 0.0;
    p.drawRect(QRectF(r.Left + inset, r.Top + inset, r.Width() - 1 - 2 * inset, r.Height() - 1 - 2 * inset));
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
    Record("RoundRect", {x1, y1, x2, y2, cornerWidth, cornerHeight});
    if (!CanDraw()) return;
    const TRect r = Normalized(x1, y1, x2, y2);
    QPainter p(image_);
    Prepare(p);
    setShapePen(p);
    setShapeBrush(p);
    // Corner sizes come as full ellipse diameters and QPainter takes radii, hence the halves. One
    // is taken off width and height so that a thin outline ends on the last pixel inside the
    // exclusive edges.
    p.drawRoundedRect(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1), cornerWidth / 2.0, cornerHeight / 2.0);
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Record("Ellipse", {x1, y1, x2, y2});
    if (!CanDraw()) return;
    const TRect r = Normalized(x1, y1, x2, y2);
    QPainter p(image_);
    Prepare(p);
    setShapePen(p);
    setShapeBrush(p);
    p.drawEllipse(QRectF(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Record("Arc", {x1, y1, x2, y2, x3, y3, x4, y4});
    arcShape(ArcKind::Arc, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Record("Chord", {x1, y1, x2, y2, x3, y3, x4, y4});
    arcShape(ArcKind::Chord, x1, y1, x2, y2, x3, y3, x4, y4);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    Record("Pie", {x1, y1, x2, y2, x3, y3, x4, y4});
    arcShape(ArcKind::Pie, x1, y1, x2, y2, x3, y3, x4, y4);
}

// The box corners come first, then two points that only give directions: the outline runs
// counter-clockwise from the ray through (x3, y3) to the ray through (x4, y4), and the points need
// not lie on the ellipse.
void TCanvas::arcShape(ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!CanDraw()) return;
    const TRect r = Normalized(x1, y1, x2, y2);
    const QRectF box(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
    const double start = RayAngle(box, {x3, y3});
    // The difference can be zero or negative and is then raised by whole turns: from 90 to 0
    // degrees gives -90, which becomes 270.
    double span = RayAngle(box, {x4, y4}) - start;
    while (span <= 0) span += 360;  // counter-clockwise; equal rays give the whole ellipse
    // QPainter counts angles in sixteenths of a degree, so 90 degrees are 1440.
    const int a = int(std::lround(start * 16)), alen = int(std::lround(span * 16));
    QPainter p(image_);
    Prepare(p);
    setShapePen(p);
    switch (kind) {
    case ArcKind::Arc: p.drawArc(box, a, alen); break;
    case ArcKind::Chord: setShapeBrush(p); p.drawChord(box, a, alen); break;
    case ArcKind::Pie: setShapeBrush(p); p.drawPie(box, a, alen); break;
    }
}

void TCanvas::FillRect(const TRect& r) {
    Record("FillRect", {r.Left, r.Top, r.Right, r.Bottom});
    if (!CanDraw() || r.Width() <= 0 || r.Height() <= 0) return;
    QPainter p(image_);
    Prepare(p);
    // Replaces the surface's pixels whatever mode the pen has; the pen plays no part in this call.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(ToQRect(r), brushOf());
}

void TCanvas::FrameRect(const TRect& r) {
    Record("FrameRect", {r.Left, r.Top, r.Right, r.Bottom});
    if (!CanDraw() || r.Width() <= 0 || r.Height() <= 0) return;
    QPainter p(image_);
    Prepare(p);
    const QBrush b = brushOf();
    // Four strips one pixel thick, painted with the brush; the pen's width and colour are not
    // used.
    p.fillRect(QRect(r.Left, r.Top, r.Width(), 1), b);
    p.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), b);
    p.fillRect(QRect(r.Left, r.Top, 1, r.Height()), b);
    p.fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), b);
}

void TCanvas::DrawFocusRect(const TRect& r) {
    Record("DrawFocusRect", {r.Left, r.Top, r.Right, r.Bottom});
    if (!CanDraw() || r.Width() <= 0 || r.Height() <= 0) return;
    QPolygon dots;
    auto dot = [&](int x, int y) {
        // Keeps the points whose coordinates add up to an even number, so the dots follow the
        // surface's grid and not the rectangle's corner.
        if ((x + y) % 2 == 0) dots << QPoint(x, y);
    };
    for (int x = r.Left; x < r.Right; ++x) {
        dot(x, r.Top);
        // A rectangle one pixel high has the same top and bottom row, and listing a dot twice
        // could invert it back. The column loop has the same test, and it skips the corner rows
        // for the same reason.
        if (r.Bottom - 1 > r.Top) dot(x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        dot(r.Left, y);
        if (r.Right - 1 > r.Left) dot(r.Right - 1, y);
    }
    QPainter p(image_);
    Prepare(p);
    // Inverting makes the call its own undo: drawing the same rectangle again restores the pixels.
    // The pen's colour has no effect in this mode.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(Qt::black, 1));
    p.drawPoints(dots);
}

void TCanvas::FloodFill(int x, int y, TColor color, int style) {
    Record("FloodFill", {x, y, color, style});
    if (!CanDraw() || !image_->rect().contains(x, y)) return;
    // Colours are compared without their alpha byte.
    const QRgb target = PaintColor(color).rgb() & 0xFFFFFF;
    const bool surface = style == fsSurface;
    auto fills = [&](int px, int py) {
        const bool same = (image_->pixel(px, py) & 0xFFFFFF) == target;
        // fsSurface spreads over pixels of the given colour; any other style spreads until it
        // meets that colour as a border.
        return surface ? same : !same;
    };
    if (!fills(x, y)) return;
    // Scan lines from a stack of seeds, four-connected.
    const int w = image_->width(), h = image_->height();
    // The image stays unchanged during the search, so the mask is what records visited pixels and
    // ends the loop; it also makes filling with the colour being replaced harmless to the search.
    std::vector<uint8_t> mask(size_t(w) * size_t(h), 0);
    std::vector<QPoint> seeds{{x, y}};
    while (!seeds.empty()) {
        QPoint s = seeds.back();
        seeds.pop_back();
        // Seeds are pushed without a test, so the same pixel can be stacked more than once or lie
        // outside the area; both cases are dropped here.
        if (mask[size_t(s.y()) * w + s.x()] || !fills(s.x(), s.y())) continue;
        int left = s.x(), right = s.x();
        while (left > 0 && !mask[size_t(s.y()) * w + left - 1] && fills(left - 1, s.y())) --left;
        while (right < w - 1 && !mask[size_t(s.y()) * w + right + 1] && fills(right + 1, s.y())) ++right;
        for (int i = left; i <= right; ++i) {
            mask[size_t(s.y()) * w + i] = 1;
            // The pixels directly above and below the run become seeds, with no diagonal ones, so
            // the fill does not slip through a border joined only at its corners.
            if (s.y() > 0) seeds.emplace_back(i, s.y() - 1);
            if (s.y() < h - 1) seeds.emplace_back(i, s.y() + 1);
        }
    }
    // The brush painted over a copy, taken where the mask is set (hatch gaps keep the image).
    QImage painted = image_->copy();
    {
        // The painter lives in its own block so that it has finished before the rows of the copy
        // are read.
        QPainter p(&painted);
        Prepare(p);
        p.fillRect(painted.rect(), brushOf());
    }
    for (int py = 0; py < h; ++py) {
        // Rows are addressed as 32-bit pixels, so the surface must have a 32-bit format.
        auto* dst = reinterpret_cast<QRgb*>(image_->scanLine(py));
        auto* src = reinterpret_cast<const QRgb*>(painted.constScanLine(py));
        for (int px = 0; px < w; ++px)
            if (mask[size_t(py) * w + px]) dst[px] = src[px];
    }
}

// Text -----------------------------------------------------------------------------------------

QFont TCanvas::paintFont() const { return CanvasFont(*font_, monochrome_); }

// Callers check CanDraw first, since the image is used here without a test. With a clip rectangle
// an opaque background covers all of it; without one it covers just the measured text.
void TCanvas::drawText(int x, int y, const QString& text, const TRect* clip) {
    const CanvasTextSize size = CanvasTextExtent(*font_, monochrome_, text);
    QPainter p(image_);
    Prepare(p);
    if (clip) p.setClipRect(ToQRect(*clip));
    const bool opaque = brush_->Style != bsClear;
    // Comes before translate and rotate because the clip rectangle is in surface coordinates; the
    // background of unclipped text is filled after them and turns with the text.
    if (clip && opaque) p.fillRect(ToQRect(*clip), PaintColor(brush_->Color));
    p.translate(x, y);
    // Orientation is in tenths of a degree counter-clockwise and QPainter turns clockwise, so 900
    // becomes -90.
    if (font_->Orientation) p.rotate(-font_->Orientation / 10.0);
    if (opaque && !clip) p.fillRect(QRect(0, 0, size.width, size.height), PaintColor(brush_->Color));
    p.setFont(paintFont());
    p.setPen(PaintColor(font_->Color));
    // QPainter places text by its baseline; adding the ascent makes the caller's y the top of the
    // line.
    p.drawText(0, size.ascent, text);
}

void TCanvas::TextOut(int x, int y, const QString& text) {
    Record("TextOut", {x, y}, text);
    const int width = TextWidth(text);
    if (CanDraw()) drawText(x, y, text, nullptr);
    // The pen position moves to the end of the text even when a null image kept it from being
    // drawn.
    penPos_ = QPoint(x + width, y);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const QString& text) {
    Record("TextRect", {r.Left, r.Top, r.Right, r.Bottom, x, y}, text);
    if (CanDraw()) drawText(x, y, text, &r);
}

int TCanvas::TextWidth(const QString& text) { return TextExtent(text).width(); }

int TCanvas::TextHeight(const QString& text) { return TextExtent(text).height(); }

QSize TCanvas::TextExtent(const QString& text) {
    // Called for its exception only. The result is ignored, so text can still be measured on a
    // null image.
    CanDraw();
    const CanvasTextSize size = CanvasTextExtent(*font_, monochrome_, text);
    return QSize(size.width, size.height);
}

// Images ---------------------------------------------------------------------------------------

void TCanvas::Draw(int x, int y, TGraphic* graphic) {
    Record("Draw", {x, y});
    if (!graphic || graphic->Empty()) return;
    paintGraphic(QRect(x, y, graphic->Width(), graphic->Height()), *graphic);
}

void TCanvas::StretchDraw(const TRect& r, TGraphic* graphic) {
    Record("StretchDraw", {r.Left, r.Top, r.Right, r.Bottom});
    if (!graphic || graphic->Empty()) return;
    // Reversed corners are put in order, so they do not mirror the graphic.
    paintGraphic(ToQRect(Normalized(r.Left, r.Top, r.Right, r.Bottom)), *graphic);
}

void TCanvas::paintGraphic(const QRect& target, const TGraphic& graphic) {
    if (!CanDraw() || target.isEmpty()) return;
    {
        // The painter's block ends before toMonochrome, which edits the same pixels directly.
        QPainter p(image_);
        Prepare(p);
        if (!ApplyCopyMode(p, CopyMode)) p.setCompositionMode(QPainter::CompositionMode_Source);
        graphic.Paint(p, target);
    }
    if (monochrome_) toMonochrome(target);
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& src) {
    Record("CopyRect", {dest.Left, dest.Top, dest.Right, dest.Bottom, src.Left, src.Top, src.Right, src.Bottom});
    if (!CanDraw()) return;
    const QRect target = ToQRect(Normalized(dest.Left, dest.Top, dest.Right, dest.Bottom));
    if (target.isEmpty()) return;
    {
        QPainter p(image_);
        Prepare(p);
        if (ApplyCopyMode(p, CopyMode)) {
            // Tested only in this branch, because the fill modes work without a source.
            if (!source || !source->image_ || source->image_->isNull()) return;
            // The source copied first, so a canvas can copy within itself.
            const QImage from = source->image_->copy(ToQRect(Normalized(src.Left, src.Top, src.Right, src.Bottom)));
            // The piece is stretched to the target when their sizes differ, without smoothing
            // because of Prepare.
            p.drawImage(target, from);
        } else {
            fillByCopyMode(p, target);
        }
    }
    if (monochrome_) toMonochrome(target);
}

void TCanvas::fillByCopyMode(QPainter& p, const QRect& target) const {
    switch (CopyMode) {
    case cmBlackness: p.fillRect(target, Qt::black); break;
    case cmWhiteness: p.fillRect(target, Qt::white); break;
    case cmDstInvert:
        // The inversion ignores the colour, so the black in the next call is only a placeholder
        // for an argument.
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(target, Qt::black);
        break;
    case cmPatInvert:
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(target, brushOf());
        break;
    default: p.fillRect(target, brushOf()); break;  // the brush's pattern
    }
}

void TCanvas::BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& src, TColor color) {
    Record("BrushCopy", {dest.Left, dest.Top, dest.Right, dest.Bottom, src.Left, src.Top, src.Right, src.Bottom, color});
    if (!CanDraw() || !bitmap || bitmap->Empty()) return;
    // Works on a separate 32-bit copy: the bitmap keeps its own pixels, and the rows can be read
    // as QRgb.
    QImage part = bitmap->Image().copy(ToQRect(Normalized(src.Left, src.Top, src.Right, src.Bottom)))
                      .convertToFormat(QImage::Format_RGB32);
    // The key stays unreduced on a monochrome surface, since it is compared with the bitmap's own
    // pixels; the replacement is what lands on the surface and goes through PaintColor.
    const QRgb key = ColorToQColor(color).rgb() & 0xFFFFFF;
    const QRgb replacement = PaintColor(brush_->Color).rgb();
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = replacement;
    }
    const QRect target = ToQRect(Normalized(dest.Left, dest.Top, dest.Right, dest.Bottom));
    {
        QPainter p(image_);
        Prepare(p);
        // CopyMode is not consulted; the changed piece always replaces what lies under it.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(target, part);
    }
    if (monochrome_) toMonochrome(target);
}

void TCanvas::toMonochrome(const QRect& area) {
    // The target may reach past the surface, where scanLine has no rows. An empty intersection
    // leaves both loops without a turn.
    const QRect r = area.intersected(image_->rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            line[x] = PaintColor(QColorToColor(QColor::fromRgb(line[x]))).rgb();
    }
}

// Pixels ---------------------------------------------------------------------------------------

TColor TCanvas::Pixel(int x, int y) const {
    // Reading never throws: a missing surface and a point outside it both give -1, while SetPixel
    // throws through CanDraw when there is no surface.
    if (!image_ || !image_->rect().contains(x, y)) return -1;
    return QColorToColor(QColor::fromRgb(image_->pixel(x, y)));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
    Record("SetPixel", {x, y, color});
    if (!CanDraw() || !image_->rect().contains(x, y)) return;
    image_->setPixel(x, y, PaintColor(color).rgb());
}

TRect TCanvas::ClipRect() const {
    if (!image_) return {};
    return {0, 0, image_->width(), image_->height()};
}

void TCanvas::RecordPoints(const char* op, const QList<QPoint>& points) {
    QList<int> coords;
    // Points are flattened to x, y pairs, so (1,2) and (3,4) are recorded as 1, 2, 3, 4.
    for (const QPoint& pt : points) coords << pt.x() << pt.y();
    Record(op, coords);
}
