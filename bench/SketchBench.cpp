// Loading and saving the larger demo sketch (db/demo/sketches/wardrobe-large.xml): the model
// from and to its XML text, and the stored row's zlib stream. The reference is Qt's own XML
// reader walking the same text, so the ratio shows what reading into the model costs beyond
// tokenising the document.
#include "platform/base/Win1251.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/StoredSketch.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QByteArray& SketchText() {
    static const QByteArray text = [] {
        QFile file(QStringLiteral(DEDAR_DEMO_DIR "/sketches/wardrobe-large.xml"));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
        return file.readAll();
    }();
    return text;
}

void SetCounters(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * SketchText().size());
}

// Reference: every token of the document (decoded from 1251 beforehand), nothing built.
void BM_ReferenceQtXmlReader(benchmark::State& state) {
    const QString text = win1251::decode(SketchText());
    for (auto _ : state) {
        QXmlStreamReader reader(text);
        int tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        if (reader.hasError()) {
            state.SkipWithError(qPrintable(reader.errorString()));
            break;
        }
        benchmark::DoNotOptimize(tokens);
    }
    SetCounters(state);
}
BENCHMARK(BM_ReferenceQtXmlReader)->Unit(benchmark::kMillisecond);

void BM_LoadFromXMLText(benchmark::State& state) {
    TModelDedar_ListCollection model;
    for (auto _ : state) model.LoadFromXMLText(SketchText());
    SetCounters(state);
}
BENCHMARK(BM_LoadFromXMLText)->Unit(benchmark::kMillisecond);

void BM_GetXMLText(benchmark::State& state) {
    TModelDedar_ListCollection model;
    model.LoadFromXMLText(SketchText());
    for (auto _ : state) benchmark::DoNotOptimize(model.GetXMLText());
    SetCounters(state);
}
BENCHMARK(BM_GetXMLText)->Unit(benchmark::kMillisecond);

// The stored row: the text compressed at zlib's level 9, and inflated back.
void BM_CompressBlob(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(EncodeSketch(SketchText(), true));
    SetCounters(state);
}
BENCHMARK(BM_CompressBlob)->Unit(benchmark::kMillisecond);

void BM_InflateBlob(benchmark::State& state) {
    const TStoredSketch row = EncodeSketch(SketchText(), true);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeSketch(row.Compression, row.Data));
    SetCounters(state);
    state.counters["blob_bytes"] = double(row.Data.size());
}
BENCHMARK(BM_InflateBlob)->Unit(benchmark::kMillisecond);

// The whole road of the editor: a row's blob into the model, and the model into a blob.
void BM_LoadSketchRow(benchmark::State& state) {
    const TStoredSketch row = EncodeSketch(SketchText(), true);
    TModelDedar_ListCollection model;
    for (auto _ : state) LoadSketch(model, row.Compression, row.Data);
    SetCounters(state);
}
BENCHMARK(BM_LoadSketchRow)->Unit(benchmark::kMillisecond);

void BM_SaveSketchRow(benchmark::State& state) {
    TModelDedar_ListCollection model;
    model.LoadFromXMLText(SketchText());
    for (auto _ : state) benchmark::DoNotOptimize(SaveSketch(model));
    SetCounters(state);
}
BENCHMARK(BM_SaveSketchRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The demo firm: sketches stored compressed, walks bounded as its script sets them.
    TFirm_Dedar_Sets& firm = StartFirmDedarSets(QString());
    firm.IsArhivModel = true;
    firm.LoopBreak = 1000;
    firm.TolDSP = 18;
    std::printf("sketch: %lld bytes of XML\n", static_cast<long long>(SketchText().size()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
