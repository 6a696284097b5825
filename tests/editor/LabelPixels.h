#pragma once
// Pixel checks of the dimension labels: the overall height drawn alone, as the dimension
// layer draws it first, on a white picture of the drawing's size, and whether a drawing shows
// every pixel of it; and the cells that the recorded labels of a drawing cover.
#include "editor/DrawContext.h"
#include "editor/DrawDimensions.h"
#include "editor/DrawHelpers.h"
#include "model/ModelDedar.h"

#include <QImage>
#include <QRegion>
#include <QRegularExpression>
#include <QStringList>
#include <QTransform>

// The overall height of the model's cabinet alone: extension lines, dimension line, arrows and
// its label, on white.
inline QImage OverallHeightAlone(TModelDedar_ListCollection& model, QSize size) {
    QImage alone(size, QImage::Format_RGB32);
    alone.fill(Qt::white);
    TCanvas canvas;
    canvas.SetSurface(&alone);
    const TDrawContext dc{.model = model, .canvas = canvas};
    TArrSect_ListCollection& grid = dc.sects();
    const TSect_CollectionItem* top = grid.Sect(grid.CornerSect(1));
    const TSect_CollectionItem* bottom = grid.Sect(grid.CornerSect(2));
    DrawRazmerVert(dc, dc.P(top->Bottom()->X(), top->Top()->Y()), dc.P(bottom->Bottom()->X(), bottom->Bottom()->Y()),
                   dc.firm.cmDlinaVinos, bottom->Bottom()->Y() - top->Top()->Y());
    canvas.SetSurface(nullptr);
    return alone;
}

// The pixels of `alone` that are not white and that `picture` shows otherwise.
inline int PixelsNotShown(const QImage& alone, const QImage& picture) {
    const QImage a = alone.convertToFormat(QImage::Format_RGB32), p = picture.convertToFormat(QImage::Format_RGB32);
    int missing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb drawn = a.pixel(x, y) & 0xFFFFFF;
            if (drawn != 0xFFFFFF && (x >= p.width() || y >= p.height() || (p.pixel(x, y) & 0xFFFFFF) != drawn)) ++missing;
        }
    return missing;
}

// The cells of the labels a recording canvas took down ("TextOut x,y 'text'" written from its
// point, "TextRect l,t,r,b,x,y 'text'" turned upwards from its reference point within its
// clip), with the label font.
inline QRegion LabelCells(const QStringList& operations, TCanvas& measure) {
    SetRazmFont(*measure.Font());
    static const QRegularExpression kOut(QStringLiteral("^TextOut (-?\\d+),(-?\\d+) '([^']*)'"));
    static const QRegularExpression kRect(
        QStringLiteral("^TextRect (-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+) '([^']*)'"));
    QRegion cells;
    for (const QString& op : operations) {
        if (const auto m = kOut.match(op); m.hasMatch()) {
            cells += QRect(QPoint(m.captured(1).toInt(), m.captured(2).toInt()), measure.TextExtent(m.captured(3)));
        } else if (const auto r = kRect.match(op); r.hasMatch()) {
            const QSize extent = measure.TextExtent(r.captured(7));
            const QRect clip(QPoint(r.captured(1).toInt(), r.captured(2).toInt()),
                             QPoint(r.captured(3).toInt() - 1, r.captured(4).toInt() - 1));
            const QPoint at(r.captured(5).toInt(), r.captured(6).toInt());
            cells += QRect(at.x(), at.y() - extent.width(), extent.height(), extent.width()) & clip;
        }
    }
    return cells;
}
