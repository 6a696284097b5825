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
        }
    }
    // "<label>  <what> x ms   <reference> y ms   ratio x/y<note>", when both ran.
    void PrintRatio(const char* label, const char* what, const char* ours, const char* reference,
                    const char* theirs, const char* note = "") const {
        auto a = ms_.find(ours), b = ms_.find(theirs);
        if (a == ms_.end() || b == ms_.end() || b->second <= 0) return;
        std::printf("%-13s %s %8.1f ms   %s %8.1f ms   ratio %.2f%s\n", label, what, a->second, reference, b->second,
                    a->second / b->second, note);
    }

private:
    std::map<std::string, double> ms_;
};
