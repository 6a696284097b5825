// The full redraw of the cabinet picture that a user waits for after every change in the
// editor: the larger demo wardrobe and a cabinet of 40 sections with 200 elements and 20 door
// groups, at the scales 0.15 and 0.35, with the demo firm's settings. The reference, in the
// same run: the same primitives, recorded from the same redraw, painted by one plain QPainter
// on an image of the same size. Beside them the redraw with the demo element scripts drawing
// the elements (event 1, scripts kept in the script cache as the demo firm asks), against the
// replay of its own primitives. Where the time goes: each layer of the 40-section cabinet on
// its own.
#include "editor/DrawDimensions.h"
#include "editor/DrawDoors.h"
#include "editor/DrawElements.h"
#include "editor/DrawSections.h"
#include "editor/SketchDrawing.h"
#include "model/db/TdmDedar.h"
#include "platform/canvas/RecordingCanvas.h"
#include "script/host/DedarCompilers.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"
#include "tests/model/db/DemoFirm.h"

#include "WallTimes.h"
#include "WideCabinet.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// One recorded canvas operation, read back from the recording canvas's text.
struct Primitive {
    QString op;
    QList<int> args;
    QString text;
    QFont font;
    QColor fontColor;
    bool hasPen = false, hasBrush = false;
    QPen pen;
    QBrush brush;
};

QColor Bgr(const QString& hex) {
    const uint32_t c = hex.toUInt(nullptr, 16);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

std::vector<Primitive> Parse(const QStringList& operations) {
    static const QRegularExpression line(QStringLiteral(
        R"(^(\w+) ([-\d,]*)(?: '(.*)' font=([^/]*)/(\d+)/\$([0-9A-F]+))?(?: pen=\$([0-9A-F]+)/(\d+)/(\d+)/(\d+))?)"
        R"((?: brush=\$([0-9A-F]+)/(\d+))?$)"));
    std::vector<Primitive> out;
    for (const QString& text : operations) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch()) continue;
        Primitive p;
        p.op = m.captured(1);
        for (const QString& n : m.captured(2).split(u',', Qt::SkipEmptyParts)) p.args << n.toInt();
        p.text = m.captured(3);
        if (m.hasCaptured(4)) {
            p.font = QFont(m.captured(4));
            p.font.setPointSize(m.captured(5).toInt());
            p.font.setStyleStrategy(QFont::NoAntialias);
            p.fontColor = Bgr(m.captured(6));
        }
        p.hasPen = m.hasCaptured(7);
        if (p.hasPen) p.pen = QPen(Bgr(m.captured(7)), std::max(1, m.captured(8).toInt()));
        p.hasBrush = m.hasCaptured(11);
        if (p.hasBrush) p.brush = m.captured(12).toInt() == 1 ? QBrush(Qt::NoBrush) : QBrush(Bgr(m.captured(11)));
        out.push_back(std::move(p));
    }
    return out;
}

QPolygon Points(const QList<int>& a) {
    QPolygon points;
    for (qsizetype i = 0; i + 1 < a.size(); i += 2) points << QPoint(a[i], a[i + 1]);
    return points;
}

// The primitives painted by one QPainter, as plainly as Qt paints them.
void Replay(QImage& image, const std::vector<Primitive>& primitives) {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const Primitive& s : primitives) {
        if (s.hasPen) p.setPen(s.pen);
        if (s.hasBrush) p.setBrush(s.brush);
        const QList<int>& a = s.args;
        if (s.op == u"FillRect") {
            p.fillRect(QRect(QPoint(a[0], a[1]), QPoint(a[2] - 1, a[3] - 1)), s.brush);
        } else if (s.op == u"Polygon") {
            p.drawPolygon(Points(a));
        } else if (s.op == u"Polyline") {
            p.drawPolyline(Points(a));
        } else if (s.op == u"LineTo") {
            p.drawLine(a[0], a[1], a[2], a[3]);
        } else if (s.op == u"Rectangle") {
            p.drawRect(QRect(QPoint(a[0], a[1]), QPoint(a[2] - 1, a[3] - 1)));
        } else if (s.op == u"RoundRect") {
            p.drawRoundedRect(QRect(QPoint(a[0], a[1]), QPoint(a[2] - 1, a[3] - 1)), a[4] / 2.0, a[5] / 2.0);
        } else if (s.op == u"Ellipse") {
            p.drawEllipse(QRect(QPoint(a[0], a[1]), QPoint(a[2] - 1, a[3] - 1)));
        } else if (s.op == u"Arc") {
            p.drawArc(QRect(QPoint(a[0], a[1]), QPoint(a[2] - 1, a[3] - 1)), 0, 90 * 16);
        } else if (s.op == u"TextOut" || s.op == u"TextRect") {
            p.setFont(s.font);
            const QFontMetrics fm(s.font);
            const bool turned = s.op == u"TextRect";
            const int x = turned ? a[4] : a[0], y = turned ? a[5] : a[1];
            p.save();
            if (turned) p.setClipRect(QRect(QPoint(a[0], a[1]), QPoint(a[2] - 1, a[3] - 1)));
            p.translate(x, y);
            if (turned) p.rotate(-90);
            p.fillRect(QRect(0, 0, fm.horizontalAdvance(s.text), fm.height()), s.brush);
            p.setPen(s.fontColor);
            p.drawText(0, fm.ascent(), s.text);
            p.restore();
        }
    }
}

// A cabinet at one scale: its model and drawing, and the primitives of its redraw.
struct Picture {
    const char* name;
    TModelDedar_ListCollection* model;
    TSketchDrawing* drawing;
    double scale;
    std::vector<Primitive> primitives;
    QSize size;
};

std::vector<std::unique_ptr<Picture>> pictures;

// "wide@0.15": benchmark names without "/", which the reporter would cut at.
QString Label(const Picture& pic) { return QStringLiteral("%1@%2").arg(QLatin1String(pic.name)).arg(pic.scale); }

void Prepare(Picture& pic) {
    pic.model->SetMashtab(pic.scale);
    pic.model->ResizeBitmap();
}

// The operations of one redraw of the model, on a recording canvas.
QStringList Record(TModelDedar_ListCollection& model, TSketchDrawing& drawing) {
    TRecordingCanvas canvas;
    TSketchDrawing recorder(&canvas);
    model.SetDrawing(&recorder);
    model.ResizeBitmap();
    model.RedrawAll();
    model.SetDrawing(&drawing);
    return canvas.Operations;
}

void AddPicture(const char* name, TModelDedar_ListCollection& model, TSketchDrawing& drawing, double scale) {
    auto pic = std::make_unique<Picture>(Picture{name, &model, &drawing, scale, {}, {}});
    model.SetMashtab(scale);
    pic->primitives = Parse(Record(model, drawing));
    Prepare(*pic);
    pic->size = drawing.Image().size();
    Picture* p = pic.get();
    pictures.push_back(std::move(pic));
    const QString label = Label(*p);
    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("BM_Redraw:") + label), [p](benchmark::State& state) {
        Prepare(*p);
        for (auto _ : state) p->model->RedrawAll();
        state.counters["primitives"] = double(p->primitives.size());
    })->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark(qPrintable(QStringLiteral("BM_Replay:") + label), [p](benchmark::State& state) {
        QImage image(p->size, QImage::Format_RGB32);
        for (auto _ : state) {
            image.fill(Qt::white);
            Replay(image, p->primitives);
        }
    })->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Each layer of a picture on its own, on its drawing's canvas.
void AddLayers(Picture& pic) {
    using Layer = std::function<void(const TDrawContext&)>;
    const std::pair<const char*, Layer> layers[] = {
        {"CalcRisDoors", [](const TDrawContext& dc) { CalcRisDoors(dc.model); }},
        {"DrawSects", DrawSects},
        {"DrawElems", DrawElems},
        {"DrawGrupDoors", DrawGrupDoors},
        {"DrawRazmer", DrawRazmer},
    };
    for (const auto& [name, layer] : layers) {
        Picture* p = &pic;
        benchmark::RegisterBenchmark(qPrintable(QStringLiteral("BM_Layer:%1:%2").arg(Label(pic), QLatin1String(name))),
                                     [p, layer = layer](benchmark::State& state) {
                                         Prepare(*p);
                                         const TDrawContext dc{.model = *p->model, .canvas = *p->drawing->Canvas()};
                                         for (auto _ : state) layer(dc);
                                     })
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ScopedRecordingDialogs dialogs;
    SchemaDatabase database(QStringLiteral("dedar"), true);
    TdmDedar module(&database.connection(), &database.connection());
    ScopedRefData current(&module);
    StartDemoFirmSets(module.FirmScript());

    // Without scripts: the program's own drawing.
    TSketchDrawing largeDrawing, wideDrawing;
    TModelDedar_ListCollection large(&largeDrawing), wide(&wideDrawing);
    large.LoadFromXMLFile(DemoSketch("wardrobe-large.xml"));
    BuildWide(wide, large);
    large.SetDrawing(&largeDrawing);
    wide.SetDrawing(&wideDrawing);

    // With the demo scripts: models with a script host, after the firm script ran through it.
    SetDedarConnections(&database.connection(), &database.connection());
    RegisterDedarScriptNames();
    InstallDedarScriptHost();
    StartFirmDedarSets(module.FirmScript());
    TSketchDrawing largeScriptedDrawing, wideScriptedDrawing;
    TModelDedar_ListCollection largeScripted(&largeScriptedDrawing), wideScripted(&wideScriptedDrawing);
    largeScripted.LoadFromXMLFile(DemoSketch("wardrobe-large.xml"));
    BuildWide(wideScripted, largeScripted);
    largeScripted.SetDrawing(&largeScriptedDrawing);
    wideScripted.SetDrawing(&wideScriptedDrawing);

    benchmark::Initialize(&argc, argv);
    for (double scale : {0.15, 0.35}) {
        AddPicture("large", large, largeDrawing, scale);
        AddPicture("wide", wide, wideDrawing, scale);
        AddPicture("large-scripted", largeScripted, largeScriptedDrawing, scale);
        AddPicture("wide-scripted", wideScripted, wideScriptedDrawing, scale);
    }
    for (const auto& pic : pictures)
        if (QLatin1String(pic->name).startsWith(QLatin1String("wide")) && pic->scale == 0.15) AddLayers(*pic);

    WallTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    for (const auto& pic : pictures)
        std::printf("%-15s at %.2f: %4d x %-5d pixels, %zu primitives\n", pic->name, pic->scale, pic->size.width(),
                    pic->size.height(), pic->primitives.size());
    for (const auto& pic : pictures) {
        const QString label = Label(*pic);
        const QByteArray ours = ("BM_Redraw:" + label).toUtf8(), theirs = ("BM_Replay:" + label).toUtf8();
        reporter.PrintRatio(qPrintable(label), "redraw", ours.constData(), "plain QPainter", theirs.constData(),
                            "  (budget: 2x; 16 ms for the 40 sections)");
    }
    // The same in processor time, which the machine's other work disturbs far less.
    for (const auto& pic : pictures) {
        const QString label = Label(*pic);
        const QByteArray ours = ("BM_Redraw:" + label).toUtf8(), theirs = ("BM_Replay:" + label).toUtf8();
        reporter.PrintCpuRatio(qPrintable(label), "redraw CPU", ours.constData(), "plain QPainter", theirs.constData(),
                               "  (target: 1.5x with the element scripts)");
    }
    if (!dialogs->errors.isEmpty()) std::printf("messages: %s\n", qPrintable(dialogs->errors.join("; ")));
    benchmark::Shutdown();
    return 0;
}
