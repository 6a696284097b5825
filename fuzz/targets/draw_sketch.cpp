// Stored sketches drawn: whatever a damaged sketch holds (coordinates far out, door groups
// beyond the cabinet, rows of doors, shelf shapes, walls joined in a cycle), the picture is
// sized within the drawing's limits and drawn, refused with a message when it would be too
// large, or ended by the transform's range error.
#include "editor/DrawDoors.h"
#include "editor/SketchDrawing.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SketchInput.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "platform/canvas/Graphics.h"
#include "tests/fixtures/FirmSettings.h"

#include <stdexcept>

namespace {

// Pictures larger than this are not drawn here (the program would; it only takes time).
constexpr int64_t kFuzzPixels = int64_t(4) << 20;

void StartFirm() {
    static bool started = false;
    if (started) return;
    started = true;
    TFirm_Dedar_Sets& firm = StartFirmDedarSets(QString());
    SetDrawingFirmSettings(firm);
    firm.LoopBreak = 50;
    firm.OtstKosRad = 50;
    firm.OtstKos2 = 20;
}

// The bitmap's size for the model, when it has sections and fits 32 bits.
std::optional<QSize> PictureSize(TModelDedar_ListCollection& model) {
    if (model.Count() == 0 || model.ItemDedar()->Sect()->Count() == 0) return std::nullopt;
    CalcRisDoors(model);
    return TSketchDrawing::BitmapSize(model);
}

}  // namespace

bool FuzzNeedsGuiApplication() { return true; }

void FuzzOne(QByteArrayView data) {
    StartFirm();
    TSketchDrawing drawing;
    TModelDedar_ListCollection model(&drawing);
    if (!ReadSketchText(model, data)) return;
    model.SetDrawing(&drawing);
    model.DragActive = true;
    model.DragSectFirst = 0;
    model.DragSectLast = model.ItemDedar()->Sect()->Count() - 1;
    try {
        const std::optional<QSize> size = PictureSize(model);
        const int64_t pixels = size ? int64_t(size->width()) * size->height() : 0;
        // Within the budget, or refused by the drawing without making a bitmap.
        if (pixels > kFuzzPixels && pixels <= kMaxBitmapPixels && size->width() <= kMaxBitmapSide &&
            size->height() <= kMaxBitmapSide)
            return;
        model.ResizeBitmap();
        model.RedrawAll();
        model.RedrawSelection();
        model.RedrawSelection();
    } catch (const std::range_error&) {
        // A coordinate beyond 32 bits of pixels.
    } catch (const EIntOverflow&) {
        // A row of the door strip beyond 32 bits.
    } catch (const FixedOverflow&) {
        // Coordinates whose sums leave the fixed-point range.
    }
    const QImage& image = drawing.Image();
    FUZZ_CHECK(image.width() <= kMaxBitmapSide && image.height() <= kMaxBitmapSide &&
                   int64_t(image.width()) * image.height() <= kMaxBitmapPixels,
               QStringLiteral("a picture past the drawing's limits"));
    FUZZ_CHECK(!model.Drawing, QStringLiteral("Drawing left set"));
}

void FuzzSeeds(FuzzSeedWriter& out) {
    StartFirm();
    out.addFiles(QStringLiteral("db/demo/sketches"), QStringLiteral("*.xml"), [](const QByteArray& xml) { return xml; });
    out.addFiles(QStringLiteral("tests/model/data"), QStringLiteral("*.xml"), [](const QByteArray& xml) { return xml; });
}
