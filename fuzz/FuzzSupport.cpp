/*
 * The Qt application, recording dialogs and optional seed corpus are set up once, and after that
 * each input runs through the target's FuzzOne. Initialization must come first: it sets
 * quietDialogs, which is null until then and which the input entry point dereferences after each
 * input. When seeds are asked for, FuzzSeeds writes them through a FuzzSeedWriter and the process
 * exits before any input runs. Failed checks, failed seed files and escaped standard exceptions
 * all end in FuzzFail, which aborts.
 */
#include "fuzz/FuzzSupport.h"

#include "tests/fixtures/RecordingDialogs.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Message boxes of the readers go here; the lists are emptied after every input.
RecordingDialogs* quietDialogs = nullptr;

// Where the seeds go when the program is asked for them instead of fuzzing.
constexpr char kSeedFolderVariable[] = "DEDAR_FUZZ_WRITE_SEEDS";

}  // namespace

// Missing parent folders are made too. Files already in the folder stay, except that a seed of the
// same name replaces them.
FuzzSeedWriter::FuzzSeedWriter(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

void FuzzSeedWriter::add(const QString& name, QByteArrayView data) {
    QFile f(QDir(folder_).filePath(name));
    // A short write ends the program just as a failed open does, so count_ rises only after
    // write() has taken the full size.
    if (!f.open(QIODevice::WriteOnly) || f.write(data.data(), data.size()) != data.size())
        FuzzFail(__FILE__, __LINE__, QStringLiteral("cannot write the seed ") + f.fileName());
    ++count_;
}

void FuzzSeedWriter::addFiles(const QString& sourceFolder, const QString& pattern,
                              const std::function<QByteArray(const QByteArray&)>& shape) {
    const QDir dir(QStringLiteral(DEDAR_SOURCE_DIR "/") + sourceFolder);
    const QStringList names = dir.entryList({pattern}, QDir::Files, QDir::Name);
    // No match is an error, so a moved folder or a mistyped pattern cannot quietly shrink the
    // corpus.
    if (names.isEmpty()) FuzzFail(__FILE__, __LINE__, QStringLiteral("no seed files in ") + dir.path());
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) FuzzFail(__FILE__, __LINE__, QStringLiteral("cannot read ") + f.fileName());
        const QByteArray data = f.readAll();
        // The folder becomes part of the name, which keeps equal file names from different folders
        // apart: a.pas in bench/script becomes bench-script-a.pas. An empty `shape` tests false
        // and leaves the bytes as they are.
        add(QString(sourceFolder).replace(u'/', u'-') + u'-' + name, shape ? shape(data) : data);
    }
}

void AddScriptSeeds(FuzzSeedWriter& out) {
    auto script = [](const QByteArray& file) {
        // The search includes the newline before the marker, and the cut keeps it: "end.\n---
        // expect" becomes "end.\n". A script without the marker is kept whole.
        const qsizetype marker = file.indexOf("\n--- expect");
        return marker < 0 ? file : file.first(marker + 1);
    };
    out.addFiles(QStringLiteral("tests/script_conformance/cases"), QStringLiteral("*.pas"), script);
    out.addFiles(QStringLiteral("tests/script_conformance/cases/units"), QStringLiteral("*.pas"));
    out.addFiles(QStringLiteral("bench/script"), QStringLiteral("*.pas"));
}

void FuzzFail(const char* file, int line, const QString& what) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

QList<QByteArrayView> FuzzSplit(QByteArrayView data, char separator, int parts) {
    QList<QByteArrayView> out;
    // At most parts - 1 cuts are made: "a,b,c" in 2 parts gives "a" and "b,c". Empty pieces are
    // kept, and even empty input yields one piece. The pieces are views into the caller's bytes,
    // which must outlive them.
    while (out.size() + 1 < parts) {
        const qsizetype at = data.indexOf(separator);
        if (at < 0) break;
        out << data.first(at);
        data = data.sliced(at + 1);
    }
    out << data;
    return out;
}

// FuzzNeedsGuiApplication is a weak symbol tested by address and not called: defining it selects
// the QGuiApplication, whatever it would return.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Never destroyed: what the application holds (Qt's font caches among it) stays reachable
    // until the process ends instead of being half torn down among the other statics.
    static QCoreApplication* app = FuzzNeedsGuiApplication ? new QGuiApplication(*argc, *argv)
                                                           : new QCoreApplication(*argc, *argv);
    Q_UNUSED(app);
    auto dialogs = std::make_unique<RecordingDialogs>();
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    quietDialogs = dialogs.get();
    InstallDialogs(std::move(dialogs));
    const QString seedFolder = qEnvironmentVariable(kSeedFolderVariable);
    if (!seedFolder.isEmpty()) {
        FuzzSeedWriter out(seedFolder);
        FuzzSeeds(out);
        std::printf("%d seeds written to %s\n", out.count(), seedFolder.toUtf8().constData());
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        FuzzOne(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const std::exception& e) {
        FuzzFail(__FILE__, __LINE__, QStringLiteral("unexpected exception: ") + QString::fromUtf8(e.what()));
    }
    // One process runs many inputs, so messages left here would pile up from one input to the
    // next.
    quietDialogs->errors.clear();
    quietDialogs->messages.clear();
    quietDialogs->questions.clear();
    quietDialogs->asked.clear();
    quietDialogs->numberPrompts.clear();
    return 0;
}
