// Opening a stored sketch in the editor window until its picture is first painted, for both
// demo sketches on a copy of the demo database set, beside two references measured in the
// same run:
// - the windowless path: the same row read into a new row object, the model read from its
//   blob, drawn and its picture painted, all without a window. Target: the open within 2x.
// - reading the same row with a plain query and inflating its blob.
//
// Where the time goes, each step on its own: making the window (bars, commands, model and
// script host), opening the row with its neighbours, reading the model from the blob (the
// document read into the model, the door system's script), drawing it (bitmap and full
// redraw), and painting the surface.
#include "bench/DemoProgram.h"
#include "bench/WallTimes.h"
#include "editor/DrawDedar.h"
#include "editor/DrawDedarRow.h"
#include "editor/SketchDrawing.h"
#include "editor/TalMultiImage.h"
#include "lib/AppConsts.h"
#include "lib/ProgramFolder.h"
#include "model/ModelDedar.h"
#include "model/StoredSketch.h"
#include "platform/data/SqlQuery.h"
#include "tests/fixtures/MdiHost.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/DemoSet.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct Sketch {
    const char* name;
    QDateTime date;
    int docN;
};
const Sketch kSketches[] = {{"small", QDateTime(QDate(2024, 1, 25), QTime(11, 0)), 1},
                            {"large", QDateTime(QDate(2024, 3, 1), QTime(12, 0)), 2}};

SqlConnection* g_main = nullptr;
MdiHost* g_host = nullptr;

TfmDrawDedar* NewWindow() { return TMDIChildBase::CreateManiWin<TfmDrawDedar>(&g_host->window, false); }

// Closes the window and runs what the event loop would run between two openings.
void CloseWindow(TfmDrawDedar* w) {
    w->NoSaveQuestion = true;
    w->close();
    MdiHost::FlushDeletes();
    QCoreApplication::sendPostedEvents();
}

QImage Paint(TfmDrawDedar* w) { return w->imDraw->viewport()->grab().toImage(); }

// The reference: the row's blob by a plain query, inflated.
void Reference(benchmark::State& state, const Sketch& s) {
    for (auto _ : state) {
        SqlQuery q(g_main);
        q.SetSQL(QStringLiteral("select COMPRESSION, MODELSHKAF from ZAKAZ where (DOCDATE=:D) and (DOCN=:N)"));
        q.ParamByName(QStringLiteral("D")).value = s.date;
        q.ParamByName(QStringLiteral("N")).value = s.docN;
        q.Open();
        benchmark::DoNotOptimize(DecodeSketch(q.FieldByName(QStringLiteral("COMPRESSION")).AsString(),
                                              q.FieldByName(QStringLiteral("MODELSHKAF")).AsBytes()));
    }
}

// The windowless path: a new row object opens the row, a new model reads its blob and is
// drawn, and the picture is painted, as the window does all of it.
void Windowless(benchmark::State& state, const Sketch& s) {
    for (auto _ : state) {
        TDrawDedarRow row(DedarMainConnection(), DedarCatalogueConnection());
        if (!row.OpenZakaz(s.date, s.docN)) {
            state.SkipWithError("no such sketch");
            break;
        }
        TModelDedar_ListCollection model;
        TSketchDrawing drawing;
        model.SetDrawing(&drawing);
        row.LoadModel(model);
        model.ResizeBitmap();
        model.RedrawAll();
        QImage surface(drawing.Image().size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&surface);
        painter.drawImage(0, 0, drawing.Image());
        painter.end();
        benchmark::DoNotOptimize(surface);
        state.counters["width"] = surface.width();
        state.counters["height"] = surface.height();
        state.counters["draw_ms"] = model.DrawTime;
    }
}

// The whole road: a new window, the row, the model, the drawing, the first paint.
void OpenEditor(benchmark::State& state, const Sketch& s) {
    for (auto _ : state) {
        TfmDrawDedar* w = NewWindow();
        w->SelDedarProj(false, s.docN, s.date);
        benchmark::DoNotOptimize(Paint(w));
        state.PauseTiming();
        CloseWindow(w);
        state.ResumeTiming();
    }
}

void PartWindow(benchmark::State& state, const Sketch&) {
    for (auto _ : state) {
        TfmDrawDedar* w = NewWindow();
        state.PauseTiming();
        CloseWindow(w);
        state.ResumeTiming();
    }
}

void PartOpenRow(benchmark::State& state, const Sketch& s) {
    TfmDrawDedar* w = NewWindow();
    for (auto _ : state) w->Row().OpenZakaz(s.date, s.docN);
    CloseWindow(w);
}

void PartLoadModel(benchmark::State& state, const Sketch& s) {
    TfmDrawDedar* w = NewWindow();
    w->Row().OpenZakaz(s.date, s.docN);
    const QString mark = w->Row().itZakaz.FieldByName(QStringLiteral("COMPRESSION")).AsString();
    const QByteArray blob = w->Row().itZakaz.FieldByName(QStringLiteral("MODELSHKAF")).AsBytes();
    // The model without the window's drawing: reading alone.
    TModelDedar_ListCollection model(w);
    for (auto _ : state) LoadSketch(model, mark, blob);
    CloseWindow(w);
}

void PartDraw(benchmark::State& state, const Sketch& s) {
    TfmDrawDedar* w = NewWindow();
    w->SelDedarProj(false, s.docN, s.date);
    for (auto _ : state) w->ApplyScale();
    state.counters["draw_ms"] = w->Model().DrawTime;
    CloseWindow(w);
}

void PartPaint(benchmark::State& state, const Sketch& s) {
    TfmDrawDedar* w = NewWindow();
    w->SelDedarProj(false, s.docN, s.date);
    for (auto _ : state) benchmark::DoNotOptimize(Paint(w));
    const QSize size = w->imDraw->Image() ? w->imDraw->Image()->size() : QSize();
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
    CloseWindow(w);
}

using Body = void (*)(benchmark::State&, const Sketch&);
const std::pair<const char*, Body> kBodies[] = {
    {"Reference", Reference}, {"Windowless", Windowless}, {"OpenEditor", OpenEditor}, {"PartWindow", PartWindow},
    {"PartOpenRow", PartOpenRow}, {"PartLoadModel", PartLoadModel}, {"PartDraw", PartDraw},
    {"PartPaint", PartPaint}};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScopedRecordingDialogs dialogs;
    DemoSet demo;
    qputenv("DEDAR_HOME", demo.folder().toUtf8());
    ResetProgramFolder();
    auto main = StartDemoProgram(demo);
    g_main = main.get();
    MdiHost host;
    g_host = &host;

    for (const auto& [name, body] : kBodies)
        for (const Sketch& s : kSketches)
            benchmark::RegisterBenchmark((std::string(name) + "_" + s.name).c_str(), body, s)
                ->Unit(benchmark::kMillisecond);
    WallTimeReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    for (const Sketch& s : kSketches) {
        const std::string open = std::string("OpenEditor_") + s.name, ref = std::string("Reference_") + s.name;
        const std::string windowless = std::string("Windowless_") + s.name;
        reporter.PrintRatio(s.name, "open until painted", open.c_str(), "query + inflate", ref.c_str(),
                            "   (under 100 ms for the larger)");
        reporter.PrintRatio(s.name, "open until painted", open.c_str(), "windowless", windowless.c_str(),
                            "   (wall time; target: within 2x)");
        reporter.PrintCpuRatio(s.name, "open until painted", open.c_str(), "windowless", windowless.c_str(),
                               "   (processor time; target: within 2x)");
    }
    benchmark::Shutdown();
    main->close();
    return 0;
}
