#pragma once
// The drawing canvas of the class library over QPainter on a QImage, with the library's pixel
// rules: shapes cover their rectangle without its right column and bottom row, a line leaves
// out its last pixel, thin dashed lines follow the library's dash patterns and fill their gaps
// with the brush colour when the brush is solid, arcs run counter-clockwise between the rays
// through two points, and the pen mode combines the pen with what is there. A canvas draws
// on the image of the bitmap that owns it; a canvas without an image refuses to draw.
#include "platform/base/LibErrors.h"
#include "platform/base/Persistent.h"
#include "platform/canvas/Colors.h"
#include "platform/canvas/GraphicsObjects.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>

class TBitmap;
class TGraphic;
class QPainter;

// "Canvas does not allow drawing".
DEDAR_LIB_ERROR(EInvalidOperation, EClassLibError);

// A rectangle as the class library keeps it: the right column and bottom row lie outside.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

// Flood-fill styles.
enum TFillStyle { fsSurface, fsBorder };

// Raster operations of CopyRect and Draw (the copy mode).
constexpr int cmBlackness = 0x00000042, cmDstInvert = 0x00550009, cmMergeCopy = 0x00C000CA,
              cmMergePaint = 0x00BB0226, cmNotSrcCopy = 0x00330008, cmNotSrcErase = 0x001100A6,
              cmPatCopy = 0x00F00021, cmPatInvert = 0x005A0049, cmPatPaint = 0x00FB0A09,
              cmSrcAnd = 0x008800C6, cmSrcCopy = 0x00CC0020, cmSrcErase = 0x00440328,
              cmSrcInvert = 0x00660046, cmSrcPaint = 0x00EE0086, cmWhiteness = 0x00FF0062;

class TCanvas : public TPersistent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TCanvas(QObject* parent = nullptr);
    ~TCanvas() override;

    // The image drawn on (owned by the caller, normally the canvas's bitmap); a monochrome
    // surface shows every colour as the nearer of black and white.
    void SetSurface(QImage* image, bool monochrome = false);
    QImage* Surface() const { return image_; }
    void SetMonochrome(bool monochrome) { monochrome_ = monochrome; }

    TFont* Font() const { return font_; }
    TPen* Pen() const { return pen_; }
    TBrush* Brush() const { return brush_; }
    QPoint PenPos() const { return penPos_; }
    void SetPenPos(QPoint p) { penPos_ = p; }
    int CopyMode = cmSrcCopy;

    void MoveTo(int x, int y);
    // A line from the pen position to (x, y) without its last pixel; the pen moves there.
    void LineTo(int x, int y);
    // Lines through the points in order, without the last pixel; the pen does not move.
    void Polyline(const QList<QPoint>& points);
    // The closed figure through the points, filled with the brush (alternate rule).
    void Polygon(const QList<QPoint>& points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void Ellipse(int x1, int y1, int x2, int y2);
    // The arc of the ellipse in (x1, y1, x2, y2) from the ray through (x3, y3) to the ray
    // through (x4, y4), counter-clockwise; a chord closes it with a line, a pie with two lines
    // to the centre, both filled.
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // With the brush, whatever the pen.
    void FillRect(const TRect& r);
    void FrameRect(const TRect& r);
    // A dotted frame that a second call takes away again (inverted pixels).
    void DrawFocusRect(const TRect& r);
    void FloodFill(int x, int y, TColor color, int style);

    // Text with its top-left corner at (x, y), on the brush colour unless the brush is clear;
    // the pen moves to the end of the text.
    void TextOut(int x, int y, const QString& text);
    // The same, clipped to the rectangle, which a solid brush fills first.
    void TextRect(const TRect& r, int x, int y, const QString& text);
    int TextWidth(const QString& text);
    int TextHeight(const QString& text);
    QSize TextExtent(const QString& text);

    void Draw(int x, int y, TGraphic* graphic);
    void StretchDraw(const TRect& r, TGraphic* graphic);
    // Copies part of another canvas's image, scaled to the destination, by the copy mode.
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& src);
    // Copies part of a bitmap with `color` replaced by the brush colour.
    void BrushCopy(const TRect& dest, TBitmap* bitmap, const TRect& src, TColor color);

    // -1 outside the image.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    TRect ClipRect() const;

    // The class library's locks serve threads; here they only count.
    void Lock() { ++lockCount_; }
    bool TryLock() {
        ++lockCount_;
        return true;
    }
    void Unlock() { lockCount_ = std::max(0, lockCount_ - 1); }
    int LockCount() const { return lockCount_; }
    void Refresh() {}

    // The colour as painted on this surface.
    QColor PaintColor(TColor color) const;

protected:
    // A drawing operation about to run; the recording canvas writes it down.
    virtual void Record(const char* op, const QList<int>& args, const QString& text = {});
    // True when there is an image to paint on. Raises EInvalidOperation when the canvas has
    // neither an image nor a record.
    virtual bool CanDraw() const;

private:
    enum class ArcKind { Arc, Chord, Pie };
    void RecordPoints(const char* op, const QList<QPoint>& points);
    void arcShape(ArcKind kind, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void drawLines(const QList<QPoint>& points);
    // Thin lines: the pixels of each segment without its last one, in the pen's dash pattern.
    void thinLines(QPainter& p, const QList<QPoint>& points);
    // Sets those pixels in the colour with the pen's mode (the painter's composition).
    void plotPixels(QPainter& p, const QPolygon& pixels, QColor color) const;
    // The pen and brush of shapes that QPainter outlines and fills.
    void setShapePen(QPainter& p) const;
    void setShapeBrush(QPainter& p) const;
    QBrush brushOf() const;
    QFont paintFont() const;
    void drawText(int x, int y, const QString& text, const TRect* clip);
    void paintGraphic(const QRect& target, const TGraphic& graphic);
    void fillByCopyMode(QPainter& p, const QRect& target) const;
    // Maps the area to black and white on a monochrome surface.
    void toMonochrome(const QRect& area);

    QImage* image_ = nullptr;
    bool monochrome_ = false;
    TFont* font_;
    TPen* pen_;
    TBrush* brush_;
    QPoint penPos_;
    int lockCount_ = 0;
};
