#pragma once
// What every fuzz target is made of. A target (targets/NAME.cpp) defines two functions:
//
//   void FuzzOne(QByteArrayView data);   // reads one input; the readers' own errors are caught
//                                         // there, anything else that escapes is a finding
//   void FuzzSeeds(FuzzSeedWriter& out); // writes its seed corpus, made by the system's own
//                                         // writers (the serializer, the coders) where it has them
//
// FuzzSupport.cpp turns them into libFuzzer's entry points; FuzzMain.cpp is the plain
// program that runs a folder of inputs once (the regression inputs in ctest).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

class FuzzSeedWriter {
public:
    explicit FuzzSeedWriter(QString folder);
    // Writes one seed file; the name says what the seed holds.
    void add(const QString& name, QByteArrayView data);
    // Writes every file of a folder of the source tree matching a pattern ("*.pas"), each
    // through `shape` (a prefix byte added, say).
    void addFiles(const QString& sourceFolder, const QString& pattern,
                  const std::function<QByteArray(const QByteArray&)>& shape = {});
    int count() const { return count_; }

private:
    QString folder_;
    int count_ = 0;
};

// The scripts of the source tree: the conformance scripts without their expected results,
// their units and the benchmark programs.
void AddScriptSeeds(FuzzSeedWriter& out);

void FuzzOne(QByteArrayView data);
void FuzzSeeds(FuzzSeedWriter& out);
// A target that lays out text (fonts) defines this to run under a QGuiApplication on the
// offscreen platform; the others get a QCoreApplication.
[[gnu::weak]] bool FuzzNeedsGuiApplication();

// The scripts of the source tree: the conformance scripts without their expected results,
// their units and the benchmark programs.
void AddScriptSeeds(FuzzSeedWriter& out);

// A property the input broke (an oracle: a round trip that changed a value, say): prints
// what and where, then aborts so that libFuzzer keeps the input and ctest fails.
[[noreturn]] void FuzzFail(const char* file, int line, const QString& what);
#define FUZZ_CHECK(condition, what) \
    do { \
        if (!(condition)) FuzzFail(__FILE__, __LINE__, what); \
    } while (0)

// Reads a document into a fresh T and writes it, then reads what was written into another
// fresh T, twice: from the second writing on, the text must stay as it is. (The first may
// differ: an empty element leaves a default in place, as stored documents expect.)
template <class T, class Read, class Write>
void FuzzCheckRewriteSettles(QByteArrayView document, Read read, Write write) {
    QByteArray written;
    for (int round = 0; round < 3; ++round) {
        T object;
        read(object, round == 0 ? document : QByteArrayView(written));
        QByteArray again = write(object);
        FUZZ_CHECK(round < 2 || again == written,
                   QStringLiteral("a written document reads back differently:\n") + QString::fromLatin1(written)
                       + QStringLiteral("\n---- written again:\n") + QString::fromLatin1(again));
        written = std::move(again);
    }
}

// The input split at a byte into at most `parts` pieces (the last one keeps the rest).
QList<QByteArrayView> FuzzSplit(QByteArrayView data, char separator, int parts);
