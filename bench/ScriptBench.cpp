// The script interpreter on programs shaped like business scripts, measured beside Lua 5.4
// running the same programs (bench/script/NAME.pas and NAME.lua) in the same run: our
// processor time, Lua's (as the Lua program measures it with os.clock) and their ratio, each the
// median of five runs. Both sides must give the program's known result.
#include "platform/base/FormatSettings.h"
#include "script/ScriptInterpProgram.h"
#include "script/ScriptRegistry.h"
#include "script/StdNames.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <vector>

namespace {

struct Program {
    const char* name;    // bench/script/<name>.pas and <name>.lua
    const char* shape;   // what the program exercises
    long result;         // what both must give
    double target;       // the largest ratio to Lua's time that the interpreter may take
};

// Runs of each side; their median is compared, so that one run slowed by the machine's other
// work does not decide the ratio.
constexpr int kRuns = 5;

const Program kPrograms[] = {
    {"loop", "float arithmetic, mod and text routines in one loop", 3141750, 1.5},
    {"fib", "recursive calls", 75025, 3.0},
    {"arrays", "1-D and 2-D arrays, insertion sort, rows and columns", 31053067, 3.0},
    {"varparams", "totals through three levels of var parameters", 1100000, 3.0},
    {"floats", "small float functions called per part", 586611, 3.0},
    {"lines", "lines built from fields, split with Pos and Copy, zero-padding", 436298, 3.0},
    {"text", "text routines of the library: search, cut, trim, convert, format", 5044892, 3.0},
};

QString ReadProgram(const std::string& file) {
    QFile f(QStringLiteral(SCRIPT_BENCH_DIR "/") + QString::fromStdString(file));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// One run of the program; false (the benchmark marked failed) when it raises or gives
// another result.
bool RunOnce(benchmark::State& state, TScriptInterpProgram& program, const Program& p) {
    try {
        program.Run();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
    if (program.Result.toInt() != p.result) {
        state.SkipWithError("wrong result");
        return false;
    }
    return true;
}

void RunScript(benchmark::State& state, const Program& p) {
    TScriptInterpProgram program;
    program.SetSource(ReadProgram(std::string(p.name) + ".pas"));
    ScopedDecimalSeparator point(QLatin1Char('.'));
    // A first run outside the timing parses the program, as the cabinet's scripts are parsed
    // once and run at every recalculation (the timing starts with the loop).
    const bool warm = RunOnce(state, program, p);
    for (auto _ : state) {
        if (!warm || !RunOnce(state, program, p)) break;
    }
}

// Runs the Lua program once in lua5.4 and answers its own measurement of one run.
double RunLua(const Program& p, bool& ok) {
    const std::string command = std::string("lua5.4 " SCRIPT_BENCH_DIR "/run.lua " SCRIPT_BENCH_DIR "/") +
                                p.name + ".lua 1";
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = 0;
    long result = 0;
    ok = pipe && std::fscanf(pipe, "%lf %ld", &seconds, &result) == 2 && result == p.result;
    if (pipe) pclose(pipe);
    return seconds;
}

void RunLuaBenchmark(benchmark::State& state, const Program& p) {
    for (auto _ : state) {
        bool ok = false;
        const double seconds = RunLua(p, ok);
        if (!ok) {
            state.SkipWithError("lua5.4 failed or gave another result");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

std::string ScriptName(const Program& p) { return std::string("Script/") + p.name; }
std::string LuaName(const Program& p) { return std::string("Lua/") + p.name; }

// Keeps each benchmark's median time per run: ours as processor time, Lua's as it measured it.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.aggregate_name != "median") continue;
            const std::string name = r.benchmark_name();
            const bool manual = name.find("manual_time") != std::string::npos;
            ms[name.substr(0, name.find('/', name.find('/') + 1))] =
                manual ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
        }
    }
};

void PrintRatio(const RatioReporter& rep, const Program& p) {
    auto a = rep.ms.find(ScriptName(p)), b = rep.ms.find(LuaName(p));
    if (a == rep.ms.end() || b == rep.ms.end() || b->second <= 0) {
        std::printf("%-10s no ratio: a side failed (see above)\n", p.name);
        return;
    }
    const double ratio = a->second / b->second;
    std::printf("%-10s script %8.1f ms   Lua 5.4 %8.1f ms   ratio %5.2f  (target <= %.1f%s)  %s\n",
                p.name, a->second, b->second, ratio, p.target, ratio <= p.target ? "" : ", MISSED",
                p.shape);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterStandardNames(TScriptInterpAdapter::global());
    benchmark::Initialize(&argc, argv);
    for (const Program& p : kPrograms) {
        benchmark::RegisterBenchmark(ScriptName(p).c_str(), [&p](benchmark::State& s) { RunScript(s, p); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(kRuns)
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(LuaName(p).c_str(), [&p](benchmark::State& s) { RunLuaBenchmark(s, p); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(kRuns)
            ->ReportAggregatesOnly(true)
            ->UseManualTime();
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nInterpreter against Lua 5.4 (same programs, same run; median of %d runs each)\n", kRuns);
    for (const Program& p : kPrograms) PrintRatio(reporter, p);
    benchmark::Shutdown();
    return 0;
}
