#pragma once
// The picture of a sketch: the drawing bitmap of one model and the model's drawing operations
// on it. The editor window makes one, hands it to its model and shows Image():
//
//   TSketchDrawing drawing;            // draws with a canvas of its own
//   model.SetDrawing(&drawing);        // the model sizes and redraws through it:
//   model.ResizeBitmap();              //   after the sketch or the scale changed
//   model.RedrawAll();                 //   the full redraw, Drawing and DrawTime kept
//   model.RedrawSelection();           //   the overlay alone while the mouse drags
//   painter.drawImage(0, 0, drawing.Image());
//
// Scripts draw on the same canvas: the window the model was made for answers the script
// host's questions (TScriptEditorFace) with DrawCanvas() = drawing.Canvas(), DrawImage() =
// its drawing surface and FillRectCoords = drawing.FillRectCoords. A model made for the
// drawing itself (the render command, tests) gets those answers from the drawing.
//
// Messages: nothing opens a message box while the picture is drawn. What the redraw's
// steps report (the loop limit of the depth walk, a failed lookup) is shown after it, each
// text once; what an element's drawing script reports goes to the model's message list
// (CalcMessages) with the element's place, for the window to show.
#include "editor/DrawMessages.h"
#include "model/ModelDrawing.h"
#include "platform/canvas/Canvas.h"
#include "script/host/ScriptEditorFace.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <memory>

struct TDrawContext;

// The largest bitmap side the drawing makes, in pixels (the class library's coordinates of a
// device are 16-bit); the canvas's own limit of pixels holds as well.
inline constexpr int kMaxBitmapSide = 32767;

class TSketchDrawing : public QObject, public TModelDrawing, public TScriptEditorFace {
    Q_OBJECT
public:
    // Draws with the given canvas (not owned; a recording canvas in tests) or with one of its
    // own; either way on Image().
    explicit TSketchDrawing(TCanvas* canvas = nullptr, QObject* parent = nullptr);
    ~TSketchDrawing() override;

    const QImage& Image() const { return image_; }
    TCanvas* Canvas() const { return canvas_; }
    // Off: labels are left out (pictures compared pixel by pixel). On by default.
    void SetTexts(bool on) { texts_ = on; }
    bool Texts() const { return texts_; }
    // The object scripts see as imDraw: the window's drawing surface; the drawing itself
    // when none is set.
    void SetSurface(QObject* surface) { surface_ = surface; }

    // --- The model's drawing (TModelDrawing)
    // Sizes the bitmap to the cabinet and its door strip and discards its picture; a size
    // past kMaxBitmapSide or the canvas's limit is refused with a message and the picture
    // stays as it was. Nothing happens for a cabinet without sections.
    void ResizeBitmap(TModelDedar_ListCollection& model) override;
    // The full redraw in its fixed order of layers: background, door layout, sections and
    // walls, elements, doors, dimensions, selection overlay. Nothing for a cabinet without
    // sections.
    void RedrawAll(TModelDedar_ListCollection& model) override;
    // The overlay alone: the first call after a full redraw keeps a copy of the picture
    // (model.SelBitmap), later calls start again from that copy.
    void RedrawSelection(TModelDedar_ListCollection& model) override;
    // Shows what the redraw kept back.
    void Redrawn(TModelDedar_ListCollection& model) override;
    // The outline of the door range being dragged, in pure green, over the overlay.
    void FrameRange(const QRect& frame);
    // A line over the picture in that colour.
    void MarkLine(QPoint from, QPoint to, TColor color);

    // --- What scripts draw with (TScriptEditorFace)
    QObject* DrawImage() override;
    QObject* DrawCanvas() override { return canvas_; }
    void FillRectCoords(int x1, int y1, int x2, int y2) override;

    // The size ResizeBitmap gives the model's bitmap (width, height), computed in 64 bits.
    // std::range_error when a coordinate does not fit 32 bits.
    static QSize BitmapSize(TModelDedar_ListCollection& model);

private:
    TDrawContext context(TModelDedar_ListCollection& model);
    bool hasSections(const TModelDedar_ListCollection& model) const;

    QImage image_;
    std::unique_ptr<TCanvas> ownCanvas_;
    TCanvas* canvas_;
    QPointer<QObject> surface_;
    bool texts_ = true;
    TDrawMessages messages_;
};
