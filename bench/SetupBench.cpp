// Copying an installation package of 10,000 small files (100 folders of 100, 2 KB each) and
// 10 large ones (16 MB each) through the setup program's copy phase (a folder-tree row and ten
// file rows: log lines, modification times, gauges, the uninstall list), beside `cp -r` of the
// same trees in the same run. Target: ratio <= 1.5.
// Where the time goes: the small files and the large files apart, for both; and the tree copy
// alone without its log, which shows what the log lines cost.
// Every iteration copies into an empty folder; the disk is synced between iterations.
#include "bench/WallTimes.h"
#include "setup/CopyPhase.h"
#include "setup/SetupFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>

namespace {

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr int kSmallSize = 2048;
constexpr int kLargeFiles = 10;
constexpr qint64 kLargeSize = qint64(16) << 20;

enum Parts { kSmall = 1, kLarge = 2, kAll = 3 };

// The package, made once; HOME points at its folder, the only place the copy may write.
class Package {
public:
    Package() {
        qputenv("HOME", QFile::encodeName(dir_.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral(".local/share"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral(".config"))));
        const QByteArray small(kSmallSize, 's');
        for (int d = 0; d < kFolders; ++d) {
            const QString folder = Small() + QStringLiteral("/d%1").arg(d, 3, 10, QLatin1Char('0'));
            QDir().mkpath(folder);
            for (int f = 0; f < kFilesPerFolder; ++f) Write(folder + QStringLiteral("/f%1.dat").arg(f), small);
        }
        QDir().mkpath(Large());
        const QByteArray block(1 << 20, 'L');
        for (int i = 0; i < kLargeFiles; ++i) {
            QFile f(LargeFile(i));
            f.open(QIODevice::WriteOnly);
            for (qint64 written = 0; written < kLargeSize; written += block.size()) f.write(block);
        }
    }
    QString Small() const { return dir_.filePath(QStringLiteral("pkg/small")); }
    QString Large() const { return dir_.filePath(QStringLiteral("pkg/large")); }
    QString LargeFile(int i) const { return Large() + QStringLiteral("/big%1.bin").arg(i); }
    QString Home() const { return dir_.path(); }
    // An empty target folder for the next copy.
    QString FreshTarget() {
        QDir(Target()).removeRecursively();
        ::sync();
        return Target();
    }
    QString Target() const { return dir_.filePath(QStringLiteral("target")); }

private:
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QTemporaryDir dir_;
};

Package& ThePackage() {
    static Package package;
    return package;
}

void Setup(benchmark::State& state, Parts parts) {
    Package& p = ThePackage();
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = p.FreshTarget();
        TdmSetupClient dm;
        if (parts & kSmall) dm.mtSetupInfo.push_back({p.Small(), target + QStringLiteral("/small"), QStringLiteral("N")});
        if (parts & kLarge)
            for (int i = 0; i < kLargeFiles; ++i)
                dm.mtSetupInfo.push_back({p.LargeFile(i), target + QStringLiteral("/large/big%1.bin").arg(i), QStringLiteral("Y")});
        TSetupFolders folders;
        TSetupLog log;
        TInstallContext context{dm, folders, p.Home(), QString(), target + QStringLiteral("/Bak/"), log};
        state.ResumeTiming();
        CopyRows(context);
        if (log.ErrorCount() != 0) state.SkipWithError(log.Lines().join(u'\n').toStdString().c_str());
        state.counters["log lines"] = double(log.Lines().size());
    }
}

void Cp(benchmark::State& state, Parts parts) {
    Package& p = ThePackage();
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = p.FreshTarget();
        QDir().mkpath(target);
        state.ResumeTiming();
        if (parts & kSmall) QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), p.Small(), target + QStringLiteral("/small")});
        if (parts & kLarge) QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), p.Large(), target + QStringLiteral("/large")});
    }
}

void BM_SetupCopy(benchmark::State& state) { Setup(state, kAll); }
void BM_CpR(benchmark::State& state) { Cp(state, kAll); }
void BM_SetupSmall(benchmark::State& state) { Setup(state, kSmall); }
void BM_CpSmall(benchmark::State& state) { Cp(state, kSmall); }
void BM_SetupLarge(benchmark::State& state) { Setup(state, kLarge); }
void BM_CpLarge(benchmark::State& state) { Cp(state, kLarge); }

// The small files through the tree copy alone: no log lines kept, no rows.
void BM_TreeCopyNoLog(benchmark::State& state) {
    Package& p = ThePackage();
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = p.FreshTarget();
        TTreeCopy tree{[](const QString&) {}, {}, {}};
        state.ResumeTiming();
        tree.Copy(p.Small(), target + QStringLiteral("/small"));
    }
}

constexpr int kIterations = 5;
BENCHMARK(BM_CpR)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->UseRealTime();
BENCHMARK(BM_SetupCopy)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->UseRealTime();
BENCHMARK(BM_CpSmall)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->UseRealTime();
BENCHMARK(BM_SetupSmall)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->UseRealTime();
BENCHMARK(BM_TreeCopyNoLog)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->UseRealTime();
BENCHMARK(BM_CpLarge)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->UseRealTime();
BENCHMARK(BM_SetupLarge)->Unit(benchmark::kMillisecond)->Iterations(kIterations)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    WallTimeReporter reporter;
    RunBenchmarks(argc, argv, reporter);
    std::printf("\nThe setup program's copy against cp -r (same trees, same run)\n");
    reporter.PrintRatio("package", "setup", "BM_SetupCopy", "cp -r", "BM_CpR", " (target <= 1.5)");
    reporter.PrintRatio("small files", "setup", "BM_SetupSmall", "cp -r", "BM_CpSmall");
    reporter.PrintRatio("  no log", "tree  ", "BM_TreeCopyNoLog", "cp -r", "BM_CpSmall");
    reporter.PrintRatio("large files", "setup", "BM_SetupLarge", "cp -r", "BM_CpLarge");
    benchmark::Shutdown();
    return 0;
}
