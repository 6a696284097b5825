// The drawing of a model: the bitmap's size and its limits, the order of the layers and the
// switches that gate them, the element scripts, the selection overlay and the raster the
// canvas leaves.
#include "editor/SketchDrawing.h"

#include "editor/DrawSelection.h"
#include "lib/VMess.h"
#include "DrawFixture.h"
#include "tests/model/RecordingScriptHost.h"

#include <QSet>

namespace {

class SketchDrawing : public DrawTest {};

TEST_F(SketchDrawing, BitmapSizeFollowsTheCabinetAndItsDoorStrip) {
    struct Case {
        const char* what;
        int xOtst, yOtst;
        double scale;
        bool sliding;
        QSize size;
    } cases[] = {
        // 600 x 2400 at 0.15 with margins 30: 90 + 30 + 30 wide, 360 + 30 + 4 x 30 high.
        {"the built-in margins", 30, 30, 0.15, false, {150, 510}},
        // The right margin is YOtst, the left one XOtst.
        {"margins 10 and 40", 10, 40, 0.15, false, {140, 560}},
        // The strip's row ends at 400 + 2 x 24 + 2 x 10 = 468: the bitmap ends 40 below it,
        // less than 4 x 40 below the cabinet.
        {"a sliding group", 10, 40, 0.15, true, {140, 508}},
    };
    for (const Case& c : cases) {
        Firm_Dedar_Sets().XOtst = c.xOtst;
        Firm_Dedar_Sets().YOtst = c.yOtst;
        MakeModel();
        model->SetMashtab(c.scale);
        BuildGrid(sects(), {"0 0 600 2400 LRTB"});
        if (c.sliding) AddDoors(*model, "0 0 600 2400 sliding 600");
        model->ResizeBitmap();
        EXPECT_EQ(drawing.Image().size(), c.size) << c.what;
        EXPECT_EQ(drawing.Image().pixel(0, 0), qRgb(255, 255, 255)) << c.what;
    }
}

TEST_F(SketchDrawing, ABitmapTooLargeIsRefusedAndThePictureStays) {
    BuildGrid(sects(), {"0 0 600 2400 LRTB"});
    model->ResizeBitmap();
    model->RedrawAll();
    const QImage before = drawing.Image();
    model->SetMashtab(14);  // 33,650 pixels high
    model->ResizeBitmap();
    ASSERT_EQ(recorder().errors.size(), 1);
    EXPECT_TRUE(recorder().errors[0].contains(u"8420 x 33650")) << recorder().errors[0].toStdString();
    EXPECT_EQ(drawing.Image(), before);
    model->SetMashtab(10);  // 6,020 x 24,050: each side fits, the pixels of a bitmap do not
    model->ResizeBitmap();
    EXPECT_EQ(recorder().errors.size(), 2);
    EXPECT_EQ(drawing.Image(), before);
    model->SetMashtab(1e9);  // beyond 32 bits: the transform's range error
    EXPECT_THROW(model->ResizeBitmap(), std::range_error);
    EXPECT_EQ(drawing.Image(), before);
}

TEST_F(SketchDrawing, ACabinetWithoutSectionsDrawsNothing) {
    BuildGrid(sects(), {"0 0 600 2400"});
    model->ResizeBitmap();
    model->RedrawAll();
    const QImage before = drawing.Image();
    sects().Clear();
    canvas.Operations.clear();
    model->ResizeBitmap();
    model->RedrawAll();
    EXPECT_TRUE(canvas.Operations.isEmpty());
    EXPECT_EQ(drawing.Image(), before);
    EXPECT_FALSE(model->Drawing);
}

// The layers in their order, each gated by its switch.
TEST_F(SketchDrawing, LayersAndTheirSwitches) {
    ScopedRecordingHosts hosts;
    MakeModel();
    BuildGrid(sects(), {"0 0 600 2400 LRTB"});
    sects().Sect(0)->Elems()->Add()->M()->El()->IDElem()->SetID(12);
    AddDoors(*model, "0 0 600 2400 sliding 600");
    model->DragActive = true;
    model->DragSectFirst = model->DragSectLast = 0;
    model->ResizeBitmap();
    // What each layer draws that no other one does.
    auto layers = [&] {
        hosts.runs.clear();
        canvas.Operations.clear();
        model->RedrawAll();
        QStringList seen;
        for (const QString& op : canvas.Operations) {
            QString layer;
            // The first fill is the background; later ones are turned labels' cells.
            if (op.startsWith(u"FillRect ")) layer = seen.isEmpty() ? QStringLiteral("background") : QString();
            else if (op.startsWith(u"Polygon 10,10,610,10,610,2410")) layer = QStringLiteral("section");
            else if (op.startsWith(u"Polygon 28,10,592,10")) layer = QStringLiteral("walls");
            else if (op.startsWith(u"Polygon 10,2468,610,2468")) layer = QStringLiteral("doors");
            else if (op.contains(u"'600X2400'")) layer = QStringLiteral("door sizes");
            else if (op.contains(u"'2400'")) layer = QStringLiteral("dimensions");
            else if (op.contains(u"pen=$00FF00")) layer = QStringLiteral("selection");
            if (!layer.isEmpty() && (seen.isEmpty() || seen.last() != layer)) seen << layer;
        }
        if (!hosts.runs.empty()) seen.insert(seen.indexOf(QStringLiteral("walls")) + 1, QStringLiteral("elements"));
        return seen.join(u", ");
    };
    EXPECT_EQ(layers(), "background, section, walls, elements, doors, door sizes, dimensions, selection");
    model->SetDrawStenk(false);
    model->SetDrawElem(false);
    EXPECT_EQ(layers(), "background, section, doors, door sizes, dimensions, selection");
    model->SetDrawRazmerBool(false);
    EXPECT_EQ(layers(), "background, section, doors, selection");
    model->SetDrawRazmerBool(true);
    model->SetDrawDoors(false);  // takes the door sizes and details along
    model->SetDrawDoorDetail(true);
    EXPECT_EQ(layers(), "background, section, dimensions, selection");
    EXPECT_EQ(canvas.Operations.filter(u"pen=$008000").size(), 0);
}

// Children before their main element, sections and elements in index order; a failing
// element ends only its own drawing; what a script leaves on the canvas later layers use;
// no message box opens while the picture is drawn.
TEST_F(SketchDrawing, ElementsAreDrawnByTheirScripts) {
    ScopedRecordingHosts hosts;
    MakeModel();
    BuildGrid(sects(), {"0 0 600 2400 LRTB h450", "600 0 1200 2400 RTB", "1200 0 1800 2400 RTB h300"});
    TComplexElem_CollectionItem* drawer = sects().Sect(0)->Elems()->Add();
    drawer->M()->El()->IDElem()->SetID(12);
    drawer->ChildEl()->Add()->IDElem()->SetID(28);
    drawer->ChildEl()->Add()->IDElem()->SetID(29);
    sects().Sect(1)->Elems()->Add()->M()->El()->IDElem()->SetID(5);
    AddDoors(*model, "0 0 1200 2400 sliding 600 600");
    model->ResizeBitmap();
    QStringList shownWhileDrawing;
    hosts.eventScript = [&](TModelDedar_ListCollection&, const RecordedRun& run) {
        shownWhileDrawing << recorder().errors;
        if (run.id == 28) {
            ShowError(QStringLiteral("Ошибка в скрипте"));  // as the host reports a script's error
            return;
        }
        if (run.id == 29) throw std::runtime_error("range check error");
        if (run.id == 5) {
            canvas.Pen()->Width = 3;
            Firm_Dedar_Sets().LoopBreak = 0;  // the depth walk will say so
        }
    };
    canvas.Operations.clear();
    model->RedrawAll();
    std::vector<std::tuple<int, int, int, int>> order;
    for (const RecordedRun& r : hosts.runs) {
        EXPECT_EQ(r.eventId, 1);
        EXPECT_TRUE(r.inPass);
        order.emplace_back(r.id, r.selection.Sel_SectN, r.selection.Sel_ElemN,
                           r.selection.Sel_Sect == sects().Sect(r.selection.Sel_SectN));
    }
    EXPECT_EQ(order, (std::vector<std::tuple<int, int, int, int>>{{28, 0, 0, 1}, {29, 0, 1, 1}, {12, 0, 0, 1}, {5, 1, 0, 1}}));
    EXPECT_EQ(model->CalcMessages(),
              QStringList({QStringLiteral("Рисунок элемента типа 28 (секция 0, элемент 0): Ошибка в скрипте"),
                           QStringLiteral("Рисунок элемента типа 29 (секция 0, элемент 1): range check error")}));
    EXPECT_TRUE(shownWhileDrawing.isEmpty());
    EXPECT_EQ(recorder().errors, QStringList({QStringLiteral("Возникло зацикливание. Прерываю расчёт.DrawRazmer.")}));
    // The dimensions after the scripts draw with the pen the last script left.
    EXPECT_FALSE(canvas.Operations.filter(u"pen=$000000/3/").isEmpty());
    EXPECT_TRUE(canvas.Operations.filter(u"pen=$000000/1/").isEmpty());

    model->SetDrawElem(false);
    hosts.runs.clear();
    model->RedrawAll();
    EXPECT_TRUE(hosts.runs.empty());
}

// The overlay: the first redraw of the selection keeps the picture, the later ones start
// again from it, so a moving outline leaves no trace.
TEST_F(SketchDrawing, SelectionOverlayLeavesNoTrace) {
    BuildGrid(sects(), {"0 0 600 1200 LRTB", "0 1200 600 2400 LRB", "600 0 1200 2400 RTB"});
    model->ResizeBitmap();
    model->RedrawAll();
    const QImage full = drawing.Image();
    ASSERT_EQ(model->SelBitmapState, -1);
    model->SetSelSect(true, 0, 1, false);
    model->RedrawSelection();
    EXPECT_EQ(model->SelBitmapState, 1);
    EXPECT_EQ(drawing.Image().pixel(10, 1800), qRgb(0, 255, 0));  // lime, on the left edge of the range
    model->SetSelSect(true, 2, 2, false);
    model->RedrawSelection();
    EXPECT_NE(drawing.Image().pixel(10, 1800), qRgb(0, 255, 0));  // gone again
    EXPECT_EQ(drawing.Image().pixel(1210, 1800), qRgb(0, 255, 0));
    model->SetSelSect(false, -1, -1, false);
    model->RedrawSelection();
    EXPECT_EQ(drawing.Image(), full);
    EXPECT_FALSE(model->Drawing);

    // The cell ranges: from the first section's corner to the middle of the last one.
    model->CellRangeFirst = 0;
    model->CellRangeLast = 2;
    const std::pair<int, QString> modes[] = {
        {1, Shape("Polyline", {10, 10, 910, 10, 910, 2410, 10, 2410, 10, 10}, kSelectionPen)},
        {2, Shape("Polyline", {610, 10, 910, 10, 910, 2410, 610, 2410, 610, 10}, kSelectionPen)},
        {3, Shape("Polyline", {10, 10, 1210, 10, 1210, 1210, 10, 1210, 10, 10}, kSelectionPen)},
        {4, Shape("Polyline", {10, 1210, 1210, 1210, 1210, 2410, 10, 2410, 10, 1210}, kSelectionPen)},
        {5, QString()},
    };
    for (const auto& [mode, outline] : modes) {
        model->CellRangeMode = mode;
        canvas.Operations.clear();
        model->RedrawSelection();
        EXPECT_EQ(Ops("Polyline ").value(0), outline) << mode;
    }
}

TEST_F(SketchDrawing, PixelsOfTheCanvas) {
    BuildGrid(sects(), {"0 0 600 2400 LRTB Z"});
    TStenk* back = sects().Sect(0)->BackStenk();
    back->Material()->TypeID()->SetID(1);
    model->ResizeBitmap();
    model->RedrawAll();
    const QImage& image = drawing.Image();
    // The fibreboard colour 0xD5FFFF is blue D5, green FF, red FF.
    EXPECT_EQ(image.pixel(300, 1200), qRgb(0xFF, 0xFF, 0xD5));
    // The overall width's extension lines run from the cabinet's lower corners 20 pixels
    // down, without their last pixel.
    EXPECT_EQ(image.pixel(10, 2429), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 2430), qRgb(255, 255, 255));

    // Black and white: every pixel is one of the two.
    model->SetColored(false);
    model->RedrawAll();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    EXPECT_EQ(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
}

}  // namespace
