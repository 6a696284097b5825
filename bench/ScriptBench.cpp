// The script interpreter on loop programs, measured beside Lua 5.4 running the same programs
// (bench/script/*.pas and *.lua) in the same run: our processor time, Lua's (as the Lua
// program measures it with os.clock) and their ratio.
#include "platform/base/FormatSettings.h"
#include "script/ScriptInterpProgram.h"
#include "script/ScriptRegistry.h"
#include "script/StdNames.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

QString ReadProgram(const char* name) {
    QFile f(QStringLiteral(SCRIPT_BENCH_DIR "/") + QLatin1String(name));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

void RunScript(benchmark::State& state, const char* file, int expected) {
    TScriptInterpProgram program;
    program.SetSource(ReadProgram(file));
    ScopedDecimalSeparator point(QLatin1Char('.'));
    for (auto _ : state) {
        program.Run();
        if (program.Result.toInt() != expected) state.SkipWithError("wrong result");
    }
}

// Runs the Lua program once in lua5.4 and answers its own measurement of one run.
double RunLua(const char* file, int expected, bool& ok) {
    const std::string command = std::string("lua5.4 ") + SCRIPT_BENCH_DIR "/run.lua " SCRIPT_BENCH_DIR "/" + file + " 1";
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = 0;
    long result = 0;
    ok = pipe && std::fscanf(pipe, "%lf %ld", &seconds, &result) == 2 && result == expected;
    if (pipe) pclose(pipe);
    return seconds;
}

void RunLuaBenchmark(benchmark::State& state, const char* file, int expected) {
    for (auto _ : state) {
        bool ok = false;
        const double seconds = RunLua(file, expected, ok);
        if (!ok) {
            state.SkipWithError("lua5.4 failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

constexpr int kLoopResult = 3141750;
constexpr int kFibResult = 75025;
constexpr int kTextResult = 5044892;

void BM_ScriptLoop(benchmark::State& s) { RunScript(s, "loop.pas", kLoopResult); }
void BM_LuaLoop(benchmark::State& s) { RunLuaBenchmark(s, "loop.lua", kLoopResult); }
void BM_ScriptFib(benchmark::State& s) { RunScript(s, "fib.pas", kFibResult); }
void BM_LuaFib(benchmark::State& s) { RunLuaBenchmark(s, "fib.lua", kFibResult); }
void BM_ScriptText(benchmark::State& s) { RunScript(s, "text.pas", kTextResult); }
void BM_LuaText(benchmark::State& s) { RunLuaBenchmark(s, "text.lua", kTextResult); }

BENCHMARK(BM_ScriptLoop)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LuaLoop)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_ScriptFib)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LuaFib)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_ScriptText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LuaText)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// Keeps each run's time per iteration: ours as processor time, Lua's as it measured it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            const bool manual = name.find("manual_time") != std::string::npos;
            ms[name.substr(0, name.find('/'))] = manual ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
        }
    }
};

void PrintRatio(const RatioReporter& rep, const char* label, const char* ours, const char* lua) {
    auto a = rep.ms.find(ours), b = rep.ms.find(lua);
    if (a == rep.ms.end() || b == rep.ms.end() || b->second <= 0) return;
    std::printf("%-6s script %8.1f ms   Lua 5.4 %8.1f ms   ratio %.2f\n", label, a->second, b->second,
                a->second / b->second);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterStandardNames(TScriptInterpAdapter::global());
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nInterpreter against Lua 5.4 (same programs, same run; target for the loop: ratio <= 2)\n");
    PrintRatio(reporter, "loop", "BM_ScriptLoop", "BM_LuaLoop");
    PrintRatio(reporter, "fib", "BM_ScriptFib", "BM_LuaFib");
    PrintRatio(reporter, "text", "BM_ScriptText", "BM_LuaText");
    benchmark::Shutdown();
    return 0;
}
