/*
 * Owns the bitmap of a sketch and draws the model's layers on it through a canvas whose surface is
 * that bitmap. ResizeBitmap replaces the picture with a blank one of the right size, RedrawAll
 * paints all the layers, and RedrawSelection puts back a saved copy and paints only the overlay.
 * The drawing steps lock the canvas while they work, and messages gathered during a full redraw
 * wait for Redrawn.
 */
#include "editor/SketchDrawing.h"

#include "editor/DrawDimensions.h"
#include "editor/DrawDoors.h"
#include "editor/DrawElements.h"
#include "editor/DrawHelpers.h"
#include "editor/DrawSelection.h"
#include "lib/VMess.h"
#include "platform/canvas/Graphics.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The bitmap canvas stays locked for a whole redraw, also when a step fails.
class CanvasLock {
public:
    explicit CanvasLock(TCanvas& canvas) : canvas_(canvas) { canvas_.Lock(); }
    ~CanvasLock() { canvas_.Unlock(); }

private:
    TCanvas& canvas_;
};

// Cuts toward zero, so 12.9 gives 12 and -12.9 gives -12. The condition is written as a negated
// range test so that NaN, which fails every comparison, throws as well.
int64_t Trunc32(double value) {
    const double whole = std::trunc(value);
    if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()))
        throw std::range_error("Range check error");
    return int64_t(whole);
}

}  // namespace

TSketchDrawing::TSketchDrawing(TCanvas* canvas, QObject* parent)
    : QObject(parent), ownCanvas_(canvas ? nullptr : std::make_unique<TCanvas>()), canvas_(canvas ? canvas : ownCanvas_.get()) {
    canvas_->SetSurface(&image_);
}

TSketchDrawing::~TSketchDrawing() {
    // A canvas passed in can outlive this object, so it must not keep pointing at image_; a
    // surface set by someone else is left alone.
    if (canvas_->Surface() == &image_) canvas_->SetSurface(nullptr);
}

bool TSketchDrawing::hasSections(const TModelDedar_ListCollection& model) const {
    return model.Count() > 0 && model.GetItem(0)->Sect()->Count() > 0;
}

TDrawContext TSketchDrawing::context(TModelDedar_ListCollection& model) {
    return TDrawContext{.model = model, .canvas = *canvas_, .texts = texts_, .messages = &messages_};
}

QSize TSketchDrawing::BitmapSize(TModelDedar_ListCollection& model) {
    const TArrSect_ListCollection& sects = *model.ItemDedar()->Sect();
    const TSect_CollectionItem& corner = *sects.Sect(sects.CornerSect(2));
    const double margin = Firm_Dedar_Sets().YOtst.toDouble();
    int64_t height = Trunc32(model.ModelToScreenY(corner.Bottom()->Y()) + 4 * margin);
    // A door strip that reaches lower than the margin below the cabinet takes the margin
    // below the strip instead.
    const int strip = model.ItemDedar()->Doors()->MaxP2Y();
    // With a margin of 20 and the cabinet ending at 500, the height is 580. A strip down to 530
    // passes 580 - 80 = 500, so the height becomes 530 + 20 = 550.
    if (double(height) - 4 * margin < strip) height = Trunc32(strip + margin);
    // The right margin is YOtst too.
    const int64_t width = Trunc32(model.ModelToScreenX(corner.Bottom()->X()) + margin);
    return {int(std::max<int64_t>(width, 0)), int(std::max<int64_t>(height, 0))};
}

void TSketchDrawing::ResizeBitmap(TModelDedar_ListCollection& model) {
    if (!hasSections(model)) return;
    // The door layout is computed before the size because BitmapSize reads how far down the door
    // strip reaches.
    CalcRisDoors(model);
    const QSize size = BitmapSize(model);
    if (size.width() > kMaxBitmapSide || size.height() > kMaxBitmapSide ||
        int64_t(size.width()) * size.height() > kMaxBitmapPixels) {
        ShowError(QStringLiteral("Рисунок шкафа в масштабе %1 получился бы размером %2 x %3 точек: больше, чем "
                                 "можно (%4 точек по стороне, %5 точек всего). Уменьшите масштаб.")
                      .arg(TDrawContext::ValueText(Fixed::fromDouble(model.Mashtab())))
                      .arg(size.width())
                      .arg(size.height())
                      .arg(kMaxBitmapSide)
                      .arg(kMaxBitmapPixels));
        return;
    }
    QImage fresh(size, QImage::Format_RGB32);
    fresh.fill(Qt::white);
    // Assigns into the same image_ object, so the canvas's pointer to its surface stays valid.
    image_ = fresh;
    // The copy of the picture that the overlay restores no longer fits it.
    model.SelBitmapState = -1;
}

void TSketchDrawing::RedrawAll(TModelDedar_ListCollection& model) {
    if (!hasSections(model)) return;
    // Declared before the lock, so on leaving, the canvas is unlocked first and the message scope
    // ends after it.
    TDrawMessages::Scope keep(messages_);
    CanvasLock lock(*canvas_);
    const TDrawContext dc = context(model);
    canvas_->SetMonochrome(!model.Colored());
    canvas_->Pen()->Mode = pmCopy;
    TArrSect_ListCollection& sects = dc.sects();
    sects.SetLeftRightSectN(sects.CornerSect(2));
    // Every layer leaves the brush in the background colour, so this is the background (a
    // new canvas's brush is white).
    const TRect clip = canvas_->ClipRect();
    canvas_->FillRect({0, 0, clip.Right, clip.Bottom});
    CalcRisDoors(model);
    DrawModelSects(dc);
    if (model.DrawDoors()) DrawGrupDoors(dc);
    if (model.DrawRazmerBool()) DrawRazmer(dc);
    DrawSelRange(dc);
}

void TSketchDrawing::RedrawSelection(TModelDedar_ListCollection& model) {
    if (model.Count() == 0) return;
    CanvasLock lock(*canvas_);
    if (model.SelBitmapState == -1) {
        model.SelBitmap = image_;  // shared until either is drawn on
        model.SelBitmapState = 1;
    } else {
        // Putting the clean copy back wipes the overlay of the previous call before the new one is
        // drawn.
        image_ = model.SelBitmap;
    }
    DrawSelRange(context(model));
}

void TSketchDrawing::Redrawn(TModelDedar_ListCollection&) { messages_.ShowKept(); }

void TSketchDrawing::FrameRange(const QRect& frame) {
    // The image is null until a resize has succeeded, and then there is nothing to draw on.
    if (image_.isNull()) return;
    CanvasLock lock(*canvas_);
    canvas_->Pen()->Color = kRangeFramePen;
    FrameRectPoints(*canvas_, frame.topLeft(), frame.bottomRight());
}

void TSketchDrawing::MarkLine(QPoint from, QPoint to, TColor color) {
    if (image_.isNull()) return;
    CanvasLock lock(*canvas_);
    canvas_->Pen()->Color = color;
    canvas_->MoveTo(from.x(), from.y());
    canvas_->LineTo(to.x(), to.y());
}

// Falls back to the drawing itself also when the surface has been destroyed, since the QPointer is
// then null.
QObject* TSketchDrawing::DrawImage() { return surface_ ? surface_.data() : this; }

// The leading :: selects the free function; without it the name would resolve to this member.
void TSketchDrawing::FillRectCoords(int x1, int y1, int x2, int y2) { ::FillRectCoords(*canvas_, x1, y1, x2, y2); }
