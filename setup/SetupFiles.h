#pragma once
// The file operations of an installation. Each one that writes checks first that its path
// lies in the user's folders (SetupPaths.h) and throws TSetupError otherwise. Failures the
// platform reports as errors throw TSetupError with the platform's class and message; those
// it reports as a false result return false.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Bytes of one file written so far, of its size.
using TCopyProgress = std::function<void(qint64 done, qint64 total)>;
// A line for the log.
using TLineSink = std::function<void(const QString& line)>;

bool FileExists(const QString& path);  // a file, not a folder
bool DirExists(const QString& path);

// Creates the folder with all missing parents; false when it cannot be made.
bool ForceDirectories(const QString& folder);
// Moves a file (across file systems too); false when it cannot be moved.
bool MoveFile(const QString& from, const QString& to);
// Writes the bytes to the file, replacing an older one; the folder must exist.
void WriteFileReplacing(const QString& path, const QByteArray& bytes);
// The bytes of a file; throws EFOpenError.
QByteArray ReadFileBytes(const QString& path);
// The text in Windows-1251 with CR LF line ends; throws when a character has no byte there.
QByteArray AnsiBytes(const QString& text);

// Copies one file in blocks, reporting the bytes written after each. A target that is an
// existing folder gets the source's name added; the target's missing folders are made; the
// target takes the source's permissions (when new) and modification time; an existing target
// is overwritten (a read-only one fails).
void CopyFileWithGauge(const QString& from, const QString& to, const TCopyProgress& progress);

// Copies a folder tree: the files of a folder (by name), then its subfolders, depth-first.
// Each step adds a line; a failure inside the tree adds an "Ошибка!" line, is counted in
// `failures` and the copy goes on. Every file and folder of the target is checked to lie in
// the user's folders. A source folder that cannot be read throws.
class TTreeCopy {
public:
    TLineSink addLine;
    TCopyProgress progress;
    std::function<void()> service;  // after each entry, so that windows repaint
    // Called before a file goes over one that is there (its target path); false leaves the
    // old one as it is. Unset: the old one is overwritten.
    std::function<bool(const QString& target)> replacing;
    int failures = 0;

    void Copy(const QString& source, const QString& target);

private:
    // `roots`: the user's folders, found once per tree.
    void CopyFolder(const QByteArray& source, const QString& target, int depth, const QStringList& roots);
};
