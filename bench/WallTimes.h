#pragma once
// A console reporter that keeps each benchmark's wall time per iteration (milliseconds, by its
// name without arguments), so that a benchmark program can print its ratios against the
// reference measured in the same run.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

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

// Reads the benchmark options from the command line (taking them out of it) and runs the
// benchmarks registered so far that they select, reporting to `reporter`.
inline void RunBenchmarks(int& argc, char** argv, WallTimeReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

// A run and its reference measured in turns, one right after the other, so that both meet the
// same load of a shared machine: the medians of their wall times and of their thread CPU times
// (which other processes on the machine disturb far less), in milliseconds. A turn runs each
// `runs` times over, so that short runs also find their own data in the caches again.
struct PairedTimes {
    double wall = 0, referenceWall = 0, cpu = 0, referenceCpu = 0;
    int turns = 0, runs = 0;

    template <class Ours, class Reference>
    static PairedTimes measure(int turns, int runs, Ours&& ours, Reference&& reference) {
        std::vector<double> w, rw, c, rc;
        for (int i = 0; i < turns; ++i) {
            for (int k = 0; k < runs; ++k) time(ours, w, c);
            for (int k = 0; k < runs; ++k) time(reference, rw, rc);
        }
        return {median(w), median(rw), median(c), median(rc), turns, runs};
    }
    // "<label> <what> x ms   <reference> y ms   ratio x/y  (thread CPU ... ratio ...; how measured)"
    void print(const char* label, const char* what, const char* reference, const char* note = "") const {
        std::printf("%-13s %s %8.2f ms   %s %8.2f ms   ratio %.2f  (thread CPU %.2f ms / %.2f ms, ratio %.2f; "
                    "medians of %d turns of %d runs each)%s\n",
                    label, what, wall, reference, referenceWall, wall / referenceWall, cpu, referenceCpu,
                    cpu / referenceCpu, turns, runs, note);
    }

private:
    static double now(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    template <class Work>
    static void time(Work& work, std::vector<double>& wall, std::vector<double>& cpu) {
        const double w = now(CLOCK_MONOTONIC), c = now(CLOCK_THREAD_CPUTIME_ID);
        work();
        cpu.push_back(now(CLOCK_THREAD_CPUTIME_ID) - c);
        wall.push_back(now(CLOCK_MONOTONIC) - w);
    }
    static double median(std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    }
};
