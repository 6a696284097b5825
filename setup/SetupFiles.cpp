/*
 * Does the disk work of the installation with POSIX calls and Qt, from small reads and writes to
 * copying whole trees. Single copies, moves across file systems and tree copies all end in
 * CopyOneFile, which checks no paths itself: its callers must do that first and see to the folder.
 * Low-level errors become exceptions in Fail, which takes the reason from errno. A tree copy
 * catches the errors of single files, counts them and goes on, while a single copy lets them reach
 * its caller.
 */
#include "setup/SetupFiles.h"

#include "platform/base/Win1251.h"
#include "setup/SetupError.h"
#include "setup/SetupPaths.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Blocks of the file copy: large enough that a copy costs few system calls, small enough
// that the gauge moves several times a second on a slow disk.
constexpr size_t kCopyBlock = size_t(4) << 20;
// Buffer of the plain read-and-write copy where the kernel cannot copy between the files.
constexpr size_t kBufferSize = size_t(1) << 20;
// A tree deeper than this is surely a loop of the file system.
constexpr int kMaxTreeDepth = 128;

QString Reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Reads errno, so it must directly follow the failed call, before anything else can change the
// value. Where no system call has failed, the caller sets errno itself first.
[[noreturn]] void Fail(const char* className, const QString& message) {
    throw TSetupError(QLatin1String(className), message + QStringLiteral(". ") + Reason());
}

// Owns one file descriptor and closes it when the scope is left, also by an exception. Copying is
// forbidden because two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Gives up ownership, so that the caller can close the file itself and see the result; the
    // destructor then finds -1 and does nothing.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Follows links: a link to a file counts as a file, and a link whose target is gone counts as
// absent.
bool StatPath(const QByteArray& path, struct stat& st) { return ::stat(path.constData(), &st) == 0; }

// A single write may take only part of the data, so the loop goes on with the rest: if 700000 of
// 1048576 bytes were taken, the next pass offers 348576. An interrupted call is repeated from the
// same position, and a result of 0 counts as a failure so that the loop cannot spin forever.
void WriteAll(int out, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(out, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail("EWriteError", QStringLiteral("Stream write error"));
        data += n;
        size -= size_t(n);
    }
}

// Copies the contents: in the kernel where the file systems allow it, else through a buffer.
void CopyContents(int in, int out, qint64 size, const TCopyProgress& progress) {
    qint64 done = 0;
    bool kernel = true;
    for (;;) {
        ssize_t n = 0;
        if (kernel) {
            // With null offsets the kernel moves the positions of both descriptors, which is why
            // the buffered copy can take over without seeking. A 10 MiB file copied in full blocks
            // reports 4, 8 and 10 MiB, then a result of 0 ends the loop.
            n = ::copy_file_range(in, nullptr, out, nullptr, kCopyBlock, 0);
            if (n < 0 && errno == EINTR) continue;
            // Not between these files, or a file system that reports nothing to copy: the
            // plain way, from where the kernel stopped.
            if ((n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
                || (n == 0 && done < size && done == 0)) {
                // An empty file does not come here on a result of 0, since 0 < 0 is false; it goes
                // straight to the break below.
                kernel = false;
                continue;
            }
            if (n < 0) Fail("EWriteError", QStringLiteral("Stream write error"));
        } else {
            // Allocated on a thread's first buffered copy and kept for later ones, so a tree of
            // small files does not pay for 1 MiB each time.
            thread_local std::vector<char> buffer(kBufferSize);
            n = ::read(in, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) Fail("EReadError", QStringLiteral("Stream read error"));
            WriteAll(out, buffer.data(), size_t(n));
        }
        if (n == 0) break;
        done += n;
        if (progress) progress(done, size);
    }
    // Sets the gauge back to empty for the next file.
    if (progress) progress(0, size);
}

// Copies a file to a path that is known to be allowed and whose folder exists.
void CopyOneFile(const QByteArray& from, const QByteArray& to, const TCopyProgress& progress) {
    Fd in(::open(from.constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) Fail("EFOpenError", QStringLiteral("Cannot open file ") + QFile::decodeName(from));
    struct stat st {};
    // Asks the open descriptor and not the path, so size, mode and times belong to the very file
    // being read.
    if (::fstat(in.get(), &st) != 0) Fail("EFOpenError", QStringLiteral("Cannot open file ") + QFile::decodeName(from));
    // The mask drops the file type bits: 0100644 gives 0644. The mode applies only to a new file,
    // less the umask, and even with 0444 this descriptor can still write.
    Fd out(::open(to.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, st.st_mode & 07777));
    if (out.get() < 0) Fail("EFCreateError", QStringLiteral("Cannot create file ") + QFile::decodeName(to));
    try {
        CopyContents(in.get(), out.get(), st.st_size, progress);
    } catch (...) {
        ::unlink(to.constData());  // never leave half a file behind
        throw;
    }
    // Set after the contents, because each write would move the modification time to now.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out.get(), times);
    // Closed by hand because some file systems report a write error only at this point, and the
    // destructor would drop it.
    if (::close(out.release()) != 0) Fail("EWriteError", QStringLiteral("Stream write error"));
}

}  // namespace

bool FileExists(const QString& path) {
    struct stat st {};
    return StatPath(QFile::encodeName(path), st) && S_ISREG(st.st_mode);
}

bool DirExists(const QString& path) {
    struct stat st {};
    return StatPath(QFile::encodeName(path), st) && S_ISDIR(st.st_mode);
}

bool ForceDirectories(const QString& folder) {
    CheckUserPath(folder);
    return QDir().mkpath(folder) && DirExists(folder);
}

bool MoveFile(const QString& from, const QString& to) {
    CheckUserPath(from);
    CheckUserPath(to);
    const QByteArray a = QFile::encodeName(from), b = QFile::encodeName(to);
    if (::rename(a.constData(), b.constData()) == 0) return true;
    // Only a move between file systems is worth a copy; any other error, such as a missing source,
    // would stop the copy as well.
    if (errno != EXDEV) return false;
    try {
        CopyOneFile(a, b, {});
    } catch (const TSetupError&) {
        return false;
    }
    // The source goes only once the copy is complete, so a failed copy leaves it in place.
    return ::unlink(a.constData()) == 0;
}

void WriteFileReplacing(const QString& path, const QByteArray& bytes) {
    CheckUserPath(path);
    const QByteArray name = QFile::encodeName(path);
    Fd out(::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (out.get() < 0) Fail("EFCreateError", QStringLiteral("Cannot create file ") + path);
    WriteAll(out.get(), bytes.constData(), size_t(bytes.size()));
    if (::close(out.release()) != 0) Fail("EWriteError", QStringLiteral("Stream write error"));
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TSetupError(QStringLiteral("EFOpenError"), QStringLiteral("Cannot open file ") + path + QStringLiteral(". ")
                                                             + file.errorString());
    return file.readAll();
}

QByteArray AnsiBytes(const QString& text) {
    for (QChar c : text)
        if (win1251::toByte(c) < 0)
            throw TSetupError(QStringLiteral("EEncodingError"),
                              QStringLiteral("Знак «%1» не записать в кодировке Windows-1251").arg(c));
    QString crlf = text;
    // All line ends are first brought to LF and only then widened, so that an existing CR LF is
    // not doubled: "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(u'\n', QStringLiteral("\r\n"));
    return win1251::encode(crlf);
}

void CopyFileWithGauge(const QString& from, const QString& to, const TCopyProgress& progress) {
    // The name is added before the check, so the path checked is the one written: copying
    // "/media/a.txt" to the existing folder "/home/u/App" checks "/home/u/App/a.txt".
    const QString target = DirExists(to) ? WithSlash(to) + FileNamePart(from) : to;
    CheckUserPath(target);
    const QString folder = FolderPart(target);
    if (!folder.isEmpty() && !DirExists(folder) && !QDir().mkpath(folder))
        Fail("EFCreateError", QStringLiteral("Cannot create file ") + target);
    CopyOneFile(QFile::encodeName(from), QFile::encodeName(target), progress);
}

void TTreeCopy::Copy(const QString& source, const QString& target) {
    const QStringList roots = UserWriteRoots();
    CheckUserPath(target, roots);
    CopyFolder(QFile::encodeName(source), QDir::cleanPath(target), 0, roots);
}

void TTreeCopy::CopyFolder(const QByteArray& source, const QString& target, int depth, const QStringList& roots) {
    const QString sourceName = QFile::decodeName(source);
    addLine(QStringLiteral("Копирование каталога: ") + sourceName);
    // The top folder has depth 0, so levels 0 to 128 are copied and level 129 throws. That
    // exception is not caught in here and ends the whole tree copy.
    if (depth > kMaxTreeDepth) {
        errno = ELOOP;
        Fail("EInOutError", QStringLiteral("Cannot open directory ") + sourceName);
    }
    DIR* dir = ::opendir(source.constData());
    if (!dir) Fail("EInOutError", QStringLiteral("Cannot open directory ") + sourceName);
    std::vector<QByteArray> files, folders;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        unsigned char type = entry->d_type;
        // Some file systems leave the type out of the directory entry. The lookup does not follow
        // links, so a link to a folder lands among the files here too and is refused in the file
        // loop.
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        (type == DT_DIR ? folders : files).push_back(name);
    }
    ::closedir(dir);
    // readdir returns names in no fixed order; sorting by bytes makes the log the same on each
    // run.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());

    const QByteArray targetName = QFile::encodeName(target);
    // Tested again for each subfolder, because an existing link in the target can lead out of the
    // user's folders. Such a folder counts as one failure and is skipped with all that lies below
    // it.
    if (!IsUserPath(target, roots)) {
        addLine(QStringLiteral("Ошибка! Не создан каталог: ") + target);
        ++failures;
        return;
    }
    if (!DirExists(target)) {
        if (QDir().mkpath(target)) {
            addLine(QStringLiteral("Создан каталог: ") + target);
        } else {
            // The copy does not stop here: each file of this folder then fails and is counted on
            // its own.
            addLine(QStringLiteral("Ошибка! Не создан каталог: ") + target);
            ++failures;
        }
    }
    for (const QByteArray& name : files) {
        // The path is joined from the raw bytes of the directory entry; the decoded form serves
        // the log, the link check and the question about replacing.
        const QByteArray to = targetName + '/' + name;
        const QString toName = QFile::decodeName(to);
        try {
            // A link to a folder is not followed: the tree could loop.
            struct stat st {};
            if (!StatPath(source + '/' + name, st) || !S_ISREG(st.st_mode)) {
                errno = EISDIR;
                Fail("EFOpenError", QStringLiteral("Cannot open file ") + QFile::decodeName(source + '/' + name));
            }
            // The folder lies in the user's folders (checked above): a file in it lands
            // elsewhere only through a link.
            struct stat existing {};
            const bool exists = ::lstat(to.constData(), &existing) == 0;
            if (exists && S_ISLNK(existing.st_mode)) CheckUserPath(toName, roots);
            // The question is asked only where a regular file is already there. Declining is no
            // failure, and service still runs so that windows repaint.
            if (replacing && exists && FileExists(toName) && !replacing(toName)) {
                if (service) service();
                continue;
            }
            CopyOneFile(source + '/' + name, to, progress);
            addLine(QStringLiteral("Скопирован файл: ") + toName);
        } catch (const TSetupError&) {
            addLine(QStringLiteral("Ошибка! Не скопирован файл: ") + toName);
            ++failures;
        }
        if (service) service();
    }
    for (const QByteArray& name : folders)
        CopyFolder(source + '/' + name, target + u'/' + QFile::decodeName(name), depth + 1, roots);
}
