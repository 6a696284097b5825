// The plain program of a fuzz target, built with any compiler: runs every input file named
// on the command line, or found under a named folder, once, in name order. ctest runs it
// over the target's regression inputs. With DEDAR_FUZZ_WRITE_SEEDS=FOLDER it writes the
// seed corpus instead.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        // Absolute: a target may change to a folder of its own while it runs.
        const QString path = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
        if (!QFileInfo(path).isDir()) {
            files << path;
            continue;
        }
        QStringList found;
        for (QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) found << it.next();
        std::sort(found.begin(), found.end());
        files << found;
    }
    for (const QString& path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", path.toLocal8Bit().constData());
            return 2;
        }
        const QByteArray data = f.readAll();
        std::printf("%s\n", path.toLocal8Bit().constData());
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
    }
    std::printf("%lld inputs ran\n", static_cast<long long>(files.size()));
    return 0;
}
