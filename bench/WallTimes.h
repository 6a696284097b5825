#pragma once
// A console reporter that keeps each benchmark's wall time per iteration (milliseconds, by its
// name without arguments), so that a benchmark program can print its ratios against the
// reference measured in the same run.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

class WallTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            ms_[name.substr(0, name.find('/'))] = r.GetAdjustedRealTime();
            cpuMs_[name.substr(0, name.find('/'))] = r.GetAdjustedCPUTime();
        }
    }
    // "<label>  <what> x ms   <reference> y ms   ratio x/y<note>", when both ran.
    void PrintRatio(const char* label, const char* what, const char* ours, const char* reference,
                    const char* theirs, const char* note = "") const {
        Print(ms_, label, what, ours, reference, theirs, note);
    }
    // The same with the time of the program's own thread (the CPU time), for a machine too busy
    // for wall times to say much.
    void PrintCpuRatio(const char* label, const char* what, const char* ours, const char* reference,
                       const char* theirs, const char* note = "") const {
        Print(cpuMs_, label, what, ours, reference, theirs, note);
    }

private:
    static void Print(const std::map<std::string, double>& ms, const char* label, const char* what, const char* ours,
                      const char* reference, const char* theirs, const char* note) {
        auto a = ms.find(ours), b = ms.find(theirs);
        if (a == ms.end() || b == ms.end() || b->second <= 0) return;
        std::printf("%-13s %s %8.1f ms   %s %8.1f ms   ratio %.2f%s\n", label, what, a->second, reference, b->second,
                    a->second / b->second, note);
    }

    std::map<std::string, double> ms_;
    std::map<std::string, double> cpuMs_;
};
