// SysUtils for scripts: files, folders and disks over Qt's file classes. A file handle is the
// run's handle of an open QFile: the run owns the file and closes it at its end if the script
// does not. Paths may use "/" or "\"; a drive is the current file system.
#include "platform/base/FormatSettings.h"
#include "script/ScriptError.h"
#include "script/ScriptRecord.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"
#include "script/StdArgs.h"
#include "script/StdSysUtilsWrappers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cstddef>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace sysutils {

namespace {

using V = ScriptValue;
using Args = TScriptInterpArgs;

// Attribute bits of the platform.
constexpr int32_t faReadOnly = 1, faHidden = 2, faSysFile = 4, faVolumeID = 8, faDirectory = 16,
                  faArchive = 32;
constexpr int32_t faSpecial = faHidden | faSysFile | faVolumeID | faDirectory;
// Results of the platform's search calls.
constexpr int32_t kFileNotFound = 2, kPathNotFound = 3, kAccessDenied = 5, kNoMoreFiles = 18;
constexpr int32_t kFailed = -1;

bool IsDelimiter(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// The index of the last folder delimiter (or of the colon of a drive "X:"), -1 when none.
qsizetype LastPathDelimiter(const QString& s) {
    for (qsizetype i = s.size() - 1; i >= 0; --i)
        if (IsDelimiter(s[i])) return i;
    return s.size() >= 2 && s[1] == QLatin1Char(':') && s[0].isLetter() ? 1 : -1;
}

// The extension's dot, -1 when the name has none.
qsizetype ExtensionDot(const QString& s) {
    const qsizetype dot = s.lastIndexOf(QLatin1Char('.'));
    return dot > LastPathDelimiter(s) ? dot : -1;
}

// A script's file name as this system writes it.
QString LocalPath(QString s) { return s.replace(QLatin1Char('\\'), QLatin1Char('/')); }
QString PathArg(const Args& args, int i) { return LocalPath(ArgText(args, i)); }

QFile* FileOf(const V& handle) {
    try {
        return qobject_cast<QFile*>(ScriptRunContext::current().objectOf(LibInt(handle)));
    } catch (const EInvalidCast&) {
        return nullptr;
    }
}

// A newly opened file becomes the run's, and its handle the result.
V Handle(std::unique_ptr<QFile> file, bool opened) {
    if (!opened) return V::fromInt(kFailed);
    ScriptRunContext& run = ScriptRunContext::current();
    run.adopt(file.get());
    return V::fromInt(run.handleOf(file.release()));
}

int32_t AttributesOf(const QFileInfo& info) {
    int32_t attr = 0;
    if (info.isDir()) attr |= faDirectory;
    else attr |= faArchive;
    if (info.isHidden() && info.fileName() != QLatin1String(".") && info.fileName() != QLatin1String(".."))
        attr |= faHidden;
    if (!info.isWritable()) attr |= faReadOnly;
    return attr;
}

int32_t PackedTimeOf(const QFileInfo& info) { return PackFileDate(DateTimeToDouble(info.lastModified())); }

V Bool(bool b) { return V::fromBool(b); }

// File search: the native record behind a script's TSearchRec ---------------------------------

struct SearchState {
    QFileInfoList entries;
    qsizetype next = 0;
};

struct TSearchRecNative {
    int32_t Time = 0;
    int32_t Size = 0;
    int32_t Attr = 0;
    QString Name;
    int32_t ExcludeAttr = 0;
    int32_t FindHandle = 0;
    SearchState* state = nullptr;  // the running search, hidden from scripts
};

void* CreateSearchRec() { return new TSearchRecNative; }
void DestroySearchRec(void* memory) {
    auto* rec = static_cast<TSearchRecNative*>(memory);
    delete rec->state;
    delete rec;
}

const QString kSearchRecName = QStringLiteral("TSearchRec");

// The native record of a TSearchRec value; error 109 for any other value.
TSearchRecNative& SearchRecOf(const V& value) {
    void* memory = ValueToRecord(value);
    const TScriptInterpRecHolder* h = value.asRecord();
    if (!SameName(h->TypeName, kSearchRecName) || !h->Type || h->Type->CreateFunc != CreateSearchRec)
        RaiseScriptError(se::RecordRequired);
    return *static_cast<TSearchRecNative*>(memory);
}

// Fills the record from the next entry that the search does not exclude.
int32_t NextMatch(TSearchRecNative& rec) {
    SearchState* s = rec.state;
    while (s && s->next < s->entries.size()) {
        const QFileInfo& info = s->entries[s->next++];
        const int32_t attr = AttributesOf(info);
        if (attr & rec.ExcludeAttr) continue;
        rec.Name = info.fileName();
        rec.Attr = attr;
        // Folders have no size; files of 2 GB and more show the largest 32-bit size.
        rec.Size = info.isDir() ? 0 : int32_t(std::min<qint64>(info.size(), INT32_MAX));
        rec.Time = PackedTimeOf(info);
        return 0;
    }
    return kNoMoreFiles;
}

void CloseSearch(TSearchRecNative& rec) {
    delete rec.state;
    rec.state = nullptr;
    rec.FindHandle = 0;
}

}  // namespace

// Open files ------------------------------------------------------------------------------

// FileOpen(name, mode): mode 0 reads, 1 writes, 2 does both; the file must exist and is not
// emptied. Sharing modes have no meaning on this system.
void FileOpen(V& value, Args& args) {
    const QString path = PathArg(args, 0);
    auto file = std::make_unique<QFile>(path);
    bool opened = false;
    if (!QFileInfo(path).isDir()) {
        switch (LibInt(args.arg(1)) & 3) {
        case 0: opened = file->open(QIODevice::ReadOnly); break;
        case 2: opened = file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly); break;
        default: {
            // Qt empties a file opened only for writing; the descriptor keeps its content.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
            opened = fd >= 0 && file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
            if (fd >= 0 && !opened) ::close(fd);
        }
        }
    }
    value = Handle(std::move(file), opened);
}

void FileCreate(V& value, Args& args) {
    auto file = std::make_unique<QFile>(PathArg(args, 0));
    const bool opened = file->open(QIODevice::ReadWrite | QIODevice::Truncate);
    value = Handle(std::move(file), opened);
}

// FileRead(handle, var buffer, count): into the variable's own storage (4 bytes of an integer,
// 8 of a float, the characters of a text), never more; the result is the count read.
void FileRead(V& value, Args& args) {
    QFile* f = FileOf(args.arg(0));
    const QByteArray storage = StorageOf(args.arg(1));
    if (!f) {
        value = V::fromInt(kFailed);
        return;
    }
    const qint64 want = std::clamp<qint64>(LibInt(args.arg(2)), 0, storage.size());
    const QByteArray data = f->read(want);
    if (want > 0 && data.isEmpty() && f->error() != QFileDevice::NoError) {
        value = V::fromInt(kFailed);
        return;
    }
    args.Values[1] = WithStorage(args.arg(1), data + storage.mid(data.size()));
    value = V::fromInt(int32_t(data.size()));
}

void FileWrite(V& value, Args& args) {
    QFile* f = FileOf(args.arg(0));
    const QByteArray storage = StorageOf(args.arg(1));
    const qint64 count = std::clamp<qint64>(LibInt(args.arg(2)), 0, storage.size());
    const qint64 written = f ? f->write(storage.constData(), count) : kFailed;
    if (f) f->flush();
    value = V::fromInt(int32_t(written));
}

void FileSeek(V& value, Args& args) {
    QFile* f = FileOf(args.arg(0));
    if (!f) {
        value = V::fromInt(kFailed);
        return;
    }
    const qint64 offset = LibInt(args.arg(1));
    const int origin = LibInt(args.arg(2));
    const qint64 base = origin == 1 ? f->pos() : origin == 2 ? f->size() : 0;
    const qint64 target = base + offset;
    value = target >= 0 && f->seek(target) ? V::fromInt64(target) : V::fromInt(kFailed);
}

void FileClose(V&, Args& args) {
    if (QFile* f = FileOf(args.arg(0))) {
        f->close();
        ScriptRunContext& run = ScriptRunContext::current();
        if (run.owns(f)) run.freeObject(f);
    }
}

void FileGetDate(V& value, Args& args) {
    QFile* f = FileOf(args.arg(0));
    value = V::fromInt(f ? PackedTimeOf(QFileInfo(f->fileName())) : kFailed);
}

void FileSetDate(V& value, Args& args) {
    QFile* f = FileOf(args.arg(0));
    const auto when = UnpackFileDate(LibInt(args.arg(1)));
    const bool ok = f && when && f->setFileTime(DoubleToDateTime(*when), QFileDevice::FileModificationTime);
    value = V::fromInt(ok ? 0 : kFailed);
}

// Files by name ---------------------------------------------------------------------------

void FileAge(V& value, Args& args) {
    const QFileInfo info(PathArg(args, 0));
    value = V::fromInt(info.isFile() ? PackedTimeOf(info) : kFailed);
}

void FileExists(V& value, Args& args) { value = Bool(QFileInfo(PathArg(args, 0)).isFile()); }

void FileGetAttr(V& value, Args& args) {
    const QFileInfo info(PathArg(args, 0));
    value = V::fromInt(info.exists() ? AttributesOf(info) : kFailed);
}

// Only the read-only bit has a meaning here: it takes or gives the write permissions.
void FileSetAttr(V& value, Args& args) {
    const QString path = PathArg(args, 0);
    QFile file(path);
    if (!file.exists()) {
        value = V::fromInt(kFileNotFound);
        return;
    }
    constexpr auto kWrite = QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup |
                            QFileDevice::WriteOther;
    QFileDevice::Permissions p = file.permissions();
    p = (LibInt(args.arg(1)) & faReadOnly) ? (p & ~kWrite) : (p | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    value = V::fromInt(file.setPermissions(p) ? 0 : kAccessDenied);
}

void DeleteFile(V& value, Args& args) {
    const QString path = PathArg(args, 0);
    value = Bool(!QFileInfo(path).isDir() && QFile::remove(path));
}

// A name that exists already is never replaced.
void RenameFile(V& value, Args& args) {
    const QString from = PathArg(args, 0), to = PathArg(args, 1);
    value = Bool(QFileInfo::exists(from) && !QFileInfo::exists(to) && QDir().rename(from, to));
}

// Names -----------------------------------------------------------------------------------

void ChangeFileExt(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    const qsizetype dot = ExtensionDot(s);
    value = TextValue((dot < 0 ? s : s.left(dot)) + ArgText(args, 1));
}

void ExtractFilePath(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    value = TextValue(s.left(LastPathDelimiter(s) + 1));
}

// The folder without its last delimiter, unless that delimiter is the root's.
void ExtractFileDir(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    qsizetype end = LastPathDelimiter(s) + 1;
    if (end > 1 && IsDelimiter(s[end - 1]) && !IsDelimiter(s[end - 2]) && s[end - 2] != QLatin1Char(':')) --end;
    value = TextValue(s.left(end));
}

// "X:" of a drive letter, or "\\server\share" of a network name; empty otherwise.
void ExtractFileDrive(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    if (s.size() >= 2 && s[1] == QLatin1Char(':') && s[0].isLetter()) {
        value = TextValue(s.left(2));
        return;
    }
    if (s.size() >= 2 && IsDelimiter(s[0]) && IsDelimiter(s[1])) {
        int delimiters = 0;
        qsizetype i = 2;
        for (; i < s.size(); ++i)
            if (IsDelimiter(s[i]) && ++delimiters == 2) break;
        value = TextValue(delimiters >= 1 ? s.left(i) : QString());
        return;
    }
    value = TextValue(QString());
}

void ExtractFileName(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    value = TextValue(s.mid(LastPathDelimiter(s) + 1));
}

void ExtractFileExt(V& value, Args& args) {
    const QString s = ArgText(args, 0);
    const qsizetype dot = ExtensionDot(s);
    value = TextValue(dot < 0 ? QString() : s.mid(dot));
}

QString Expanded(const QString& name) {
    if (name.isEmpty()) return {};
    return QDir::cleanPath(QDir::current().absoluteFilePath(LocalPath(name)));
}

void ExpandFileName(V& value, Args& args) { value = TextValue(Expanded(ArgText(args, 0))); }
void ExpandUNCFileName(V& value, Args& args) { ExpandFileName(value, args); }

// ExtractRelativePath(base name, destination): the destination seen from the base's folder.
void ExtractRelativePath(V& value, Args& args) {
    const QString base = ArgText(args, 0);
    const QString folder = Expanded(base.left(LastPathDelimiter(base) + 1));
    const QString destination = Expanded(ArgText(args, 1));
    value = TextValue(folder.isEmpty() ? ArgText(args, 1) : QDir(folder).relativeFilePath(destination));
}

// FileSearch(name, folders): the name itself when it exists, else the first of the folders
// (separated by ";") that holds it; empty when none does.
void FileSearch(V& value, Args& args) {
    const QString name = PathArg(args, 0);
    if (QFileInfo(name).isFile()) {
        value = TextValue(name);
        return;
    }
    for (QString folder : ArgText(args, 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        folder = LocalPath(folder.trimmed());
        if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
        if (QFileInfo(folder + name).isFile()) {
            value = TextValue(folder + name);
            return;
        }
    }
    value = TextValue(QString());
}

// Disks: whatever the drive number, the file system of the current folder; sizes in bytes,
// all 64 bits of them (a number beyond 32 bits comes as a float).
void DiskFree(V& value, Args&) {
    const QStorageInfo disk(QDir::currentPath());
    value = disk.isValid() ? V::fromInt64(disk.bytesAvailable()) : V::fromInt(kFailed);
}

void DiskSize(V& value, Args&) {
    const QStorageInfo disk(QDir::currentPath());
    value = disk.isValid() ? V::fromInt64(disk.bytesTotal()) : V::fromInt(kFailed);
}

void GetCurrentDir(V& value, Args&) { value = TextValue(QDir::currentPath()); }
void SetCurrentDir(V& value, Args& args) { value = Bool(QDir::setCurrent(PathArg(args, 0))); }
void CreateDir(V& value, Args& args) { value = Bool(QDir().mkdir(PathArg(args, 0))); }
void RemoveDir(V& value, Args& args) { value = Bool(QDir().rmdir(PathArg(args, 0))); }

// Search ----------------------------------------------------------------------------------

// FindFirst(path with mask, attributes, var search record): entries of hidden, system and
// folder kinds come only when the attributes ask for them; "*.*" matches every name.
void FindFirst(V& value, Args& args) {
    TSearchRecNative& rec = SearchRecOf(args.arg(2));
    CloseSearch(rec);
    const QString path = PathArg(args, 0);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(".") : path.left(slash + 1);
    QString mask = path.mid(slash + 1);
    if (mask == QLatin1String("*.*")) mask = QStringLiteral("*");
    if (!QFileInfo(folder).isDir()) {
        value = V::fromInt(kPathNotFound);
        return;
    }
    static int32_t lastHandle = 0;
    rec.state = new SearchState;
    if (!mask.isEmpty())
        rec.state->entries = QDir(folder).entryInfoList({mask}, QDir::AllEntries | QDir::Hidden | QDir::System,
                                                        QDir::Name | QDir::IgnoreCase);
    rec.ExcludeAttr = ~LibInt(args.arg(1)) & faSpecial;
    rec.FindHandle = ++lastHandle == 0 ? ++lastHandle : lastHandle;
    const int32_t result = NextMatch(rec);
    if (result != 0) CloseSearch(rec);
    value = V::fromInt(result == 0 ? 0 : kFileNotFound);
}

void FindNext(V& value, Args& args) { value = V::fromInt(NextMatch(SearchRecOf(args.arg(0)))); }
void FindClose(V&, Args& args) { CloseSearch(SearchRecOf(args.arg(0))); }

void RegisterSearchRecord(TScriptInterpAdapter& r, const QString& unit) {
    using R = TSearchRecNative;
    r.AddRec(unit, kSearchRecName, int(sizeof(R)),
             {{QStringLiteral("Time"), int(offsetof(R, Time)), sk::Integer},
              {QStringLiteral("Size"), int(offsetof(R, Size)), sk::Integer},
              {QStringLiteral("Attr"), int(offsetof(R, Attr)), sk::Integer},
              {QStringLiteral("Name"), int(offsetof(R, Name)), sk::String},
              {QStringLiteral("ExcludeAttr"), int(offsetof(R, ExcludeAttr)), sk::Integer},
              {QStringLiteral("FindHandle"), int(offsetof(R, FindHandle)), sk::Integer}},
             CreateSearchRec, DestroySearchRec);
}

}  // namespace sysutils
