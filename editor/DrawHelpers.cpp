#include "editor/DrawHelpers.h"

#include "platform/base/FormatSettings.h"
#include "platform/canvas/Canvas.h"

#include <QTransform>

namespace {

constexpr int kRazmFontPoints = 8;

// The label's offset along a span of `span` pixels.
int AlignOffset(int span, int width, int align) {
    switch (align) {
    case AlignEnd: return span - width;
    case AlignCentre: return (span - width) / 2;  // truncated towards zero
    default: return 0;
    }
}

// The cell of a text of that extent written from `at` and turned by `angle` degrees
// counter-clockwise about it.
QRect TurnedCell(QPoint at, QSize extent, int angle) {
    QTransform turn;
    turn.translate(at.x(), at.y());
    turn.rotate(-angle);
    return turn.mapRect(QRectF(QPointF(0, 0), QSizeF(extent))).toAlignedRect();
}

}  // namespace

QString TDrawContext::ValueText(Fixed value) { return value.toString(ProgramFormatSettings().decimalSeparator); }

void SetRazmFont(TFont& font) {
    font.Name = QStringLiteral("Arial");
    font.SetSize(kRazmFontPoints);
    font.Style = 0;
    // A turned label's font is made anew from these values, so it is not turned any more.
    font.Orientation = 0;
}

void FillRectPoints(TCanvas& canvas, QPoint p1, QPoint p2) {
    canvas.Polygon({p1, {p2.x(), p1.y()}, p2, {p1.x(), p2.y()}});
}

void FillRectCoords(TCanvas& canvas, int x1, int y1, int x2, int y2) { FillRectPoints(canvas, {x1, y1}, {x2, y2}); }

void FrameRectPoints(TCanvas& canvas, QPoint p1, QPoint p2) {
    canvas.Polyline({p1, {p2.x(), p1.y()}, p2, {p1.x(), p2.y()}, p1});
}

void DrawRazmText(const TDrawContext& dc, QPoint p1, QPoint p2, const QString& text, int angle, int align,
                  bool inverse) {
    TCanvas& canvas = dc.canvas;
    SetRazmFont(*canvas.Font());
    canvas.Brush()->Color = inverse ? dc.colors.cmColorRazm : dc.colors.cmBackGr;
    canvas.Font()->Color = inverse ? dc.colors.cmBackGr : dc.colors.cmColorRazm;
    if (dc.texts) {
        const QSize extent = canvas.TextExtent(text);
        const int gap = dc.firm.cmOtstLine;
        if (angle == 0) {
            const int o = AlignOffset(p2.x() - p1.x(), extent.width(), align);
            canvas.TextOut(p1.x() + o, p2.y() - extent.height() - gap, text);
        } else {
            canvas.Font()->Orientation = angle * 10;  // tenths of a degree, counter-clockwise
            const int o = AlignOffset(p2.y() - p1.y(), extent.width(), align);
            const int left = p2.x() - extent.height() - gap;
            const TRect clip{left, p1.y() + o, p2.x() + dc.firm.cmDlinaVinos - gap, p2.y() - o};
            // Only the text's own cell gets the background: the clipping rectangle reaches
            // past the text, over the wall beside it and over a label drawn before.
            const QRect cell = TurnedCell({left, p2.y() - o}, extent, angle) &
                               QRect(clip.Left, clip.Top, clip.Width(), clip.Height());
            if (!cell.isEmpty()) canvas.FillRect({cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height()});
            const int style = canvas.Brush()->Style;
            canvas.Brush()->Style = bsClear;
            canvas.TextRect(clip, left, p2.y() - o, text);
            canvas.Brush()->Style = style;
        }
    }
    canvas.Brush()->Color = dc.colors.cmBackGr;
}

QRect RazmTextRect(const TDrawContext& dc, QPoint p1, QPoint p2, const QString& text, int angle, int align) {
    SetRazmFont(*dc.canvas.Font());
    const QSize extent = dc.canvas.TextExtent(text);
    const int gap = dc.firm.cmOtstLine;
    if (angle == 0) {
        const int o = AlignOffset(p2.x() - p1.x(), extent.width(), align);
        return {QPoint(p1.x() + o, p2.y() - extent.height() - gap), extent};
    }
    const int o = AlignOffset(p2.y() - p1.y(), extent.width(), align);
    return TurnedCell({p2.x() - extent.height() - gap, p2.y() - o}, extent, angle);
}
