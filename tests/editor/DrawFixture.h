#pragma once
// Set-up of the drawing tests: fresh firm settings with round numbers (margins of 10 pixels,
// arrow legs 8 and 3, door bars 10 pixels), a model at scale 1 (so a pixel is the millimetre
// plus 10) drawn by a drawing on a recording canvas, and helpers to read what was drawn.
//
//   BuildGrid(sects(), {"0 0 600 2400 LRTB"});
//   drawing.ResizeBitmap(*model);       // the recording canvas now paints too
//   QStringList ops = Drawn([&](const TDrawContext& dc) { DrawSects(dc); });
#include "editor/DrawContext.h"
#include "editor/SketchDrawing.h"
#include "platform/canvas/RecordingCanvas.h"
#include "tests/fixtures/FirmSettings.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/model/GridBuilder.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>
#include <memory>

// Readable failure messages (tests/fixtures/db).
void PrintTo(const QString& value, std::ostream* os);

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        TFirm_Dedar_Sets& firm = StartFirmDedarSets(QString());
        SetDrawingFirmSettings(firm);
        firm.XOtst = 10;
        firm.YOtst = 10;
        firm.LoopBreak = 1000;
        recorder_ = &static_cast<RecordingDialogs&>(Dialogs());
        recorder_->errors.clear();
        MakeModel();
    }

    // A new model drawn by `drawing` (after a script host factory was installed, say).
    void MakeModel() {
        model = std::make_unique<TModelDedar_ListCollection>(&drawing);
        model->SetMashtab(1);
        model->SetDrawing(&drawing);
    }

    TArrSect_ListCollection& sects() { return *model->ItemDedar()->Sect(); }
    TDrawContext Context() { return TDrawContext{.model = *model, .canvas = canvas}; }

    // The operations one drawing step records.
    QStringList Drawn(const std::function<void(const TDrawContext&)>& step) {
        canvas.Operations.clear();
        step(Context());
        return canvas.Operations;
    }
    // The recorded operations that start with the prefix ("Polygon ", "TextOut ").
    QStringList Ops(const QString& prefix) const { return canvas.Operations.filter(QRegularExpression(u'^' + QRegularExpression::escape(prefix))); }

    // The test program's dialog service (a redraw puts one of its own in place meanwhile).
    RecordingDialogs& recorder() { return *recorder_; }

    TRecordingCanvas canvas;
    TSketchDrawing drawing{&canvas};
    std::unique_ptr<TModelDedar_ListCollection> model;

private:
    RecordingDialogs* recorder_ = nullptr;
};

// The text of a recorded shape with its pen and brush.
inline QString Shape(const char* op, std::initializer_list<int> coords, TColor pen, TColor brush = -1, int penWidth = 1) {
    QStringList numbers;
    for (int c : coords) numbers << QString::number(c);
    auto hex = [](TColor c) { return QStringLiteral("$%1").arg(uint32_t(c), 6, 16, QLatin1Char('0')).toUpper(); };
    QString line = QStringLiteral("%1 %2 pen=%3/%4/0/4").arg(QLatin1String(op), numbers.join(u','), hex(pen)).arg(penWidth);
    if (brush != -1) line += QStringLiteral(" brush=%1/0").arg(hex(brush));
    return line;
}
