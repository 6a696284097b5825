// File routines of SysUtils in a temporary folder, which is the current folder of each test.
#include "tests/script/StdNamesFixture.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace {

// Scripts name their files relatively, so each test works in the current folder of the process,
// which SetUp moves into a temporary folder of the test's own. Google Test builds a fresh fixture
// for each test, so no file carries over from one test to the next.
class StdSysUtilsFiles : public StdNames {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        saved = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    // Runs before the fixture's members are destroyed, so the process has left the folder by the
    // time QTemporaryDir removes it. The current folder belongs to the whole process and would
    // otherwise leak into later tests.
    void TearDown() override { QDir::setCurrent(saved); }

    // WriteOnly creates the file or empties an existing one. A failed ASSERT_TRUE leaves only this
    // helper; the calling test records the failure and goes on. The bytes are flushed when f
    // closes on return, before a script opens the file.
    static void Write(const QString& name, const QByteArray& bytes) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives a marker text when the file cannot be opened, so a comparison tells a missing file
    // from an empty one.
    static QByteArray Read(const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir dir;
    QString saved;
};

// The cases depend on their order: the first creates a.bin, the second reads it. Counts are cut to
// the storage of the value: writing an integer with count 100 writes 4 bytes, and reading 100 into
// the three-character '...' reads "hel". Seeking to -4 from the end (origin 2) of 9 bytes gives 5,
// where the integer starts, hence "3" + "hel" + "5" and then 258. Bad names, folders and unknown
// handles give -1 instead of raising.
TEST_F(StdSysUtilsFiles, WriteSeekAndReadThroughHandles) {
    ExpectOutcomes({
        {"var h, i: integer; begin h := FileCreate('a.bin'); i := 258; Result := IntToStr(FileWrite(h, 'hello', 5)) + "
         "IntToStr(FileWrite(h, i, 100)); FileClose(h); end;",
         "String:54"},
        {"var h, n: integer; s: string; begin h := FileOpen('a.bin', fmOpenRead); s := '...'; n := FileRead(h, s, 100); "
         "Result := IntToStr(n) + s + IntToStr(FileSeek(h, -4, 2)); n := 0; FileRead(h, n, 4); "
         "Result := Result + ' ' + IntToStr(n); FileClose(h); end;",
         "String:3hel5 258"},
        {"FileOpen('missing.bin', fmOpenRead)", "Integer:-1"},
        {"FileOpen('.', fmOpenRead)", "Integer:-1"},
        {"FileRead(12345, 0, 4)", "Integer:-1"},
        {"FileSeek(0, 0, 0)", "Integer:-1"},
    });
    // 258 is $0102, stored low byte first as 02 01 00 00. The length 9 is explicit because the
    // text holds zero bytes, at which a plain literal would end.
    EXPECT_EQ(Read(QStringLiteral("a.bin")), QByteArray("hello\x02\x01\0\0", 9));
}

// Opening for writing keeps what the file holds; writing replaces bytes where the file stands.
TEST_F(StdSysUtilsFiles, OpenForWritingKeepsTheContent) {
    Write(QStringLiteral("b.txt"), "abcdef");
    Run(QStringLiteral("var h: integer; begin h := FileOpen('b.txt', fmOpenWrite); FileSeek(h, 2, 0); "
                       "FileWrite(h, 'XY', 2); FileClose(h); end;"));
    EXPECT_EQ(Read(QStringLiteral("b.txt")), "abXYef");
    // Origin 2 with offset 0 is the end of the file, so this write makes it longer instead of
    // replacing a byte.
    Run(QStringLiteral("var h: integer; begin h := FileOpen('b.txt', fmOpenReadWrite); FileSeek(h, 0, 2); "
                       "FileWrite(h, '!', 1); end;"));  // left open: the run closes it
    EXPECT_EQ(Read(QStringLiteral("b.txt")), "abXYef!");
}

// A sequence on one folder, in which the order of the cases matters: c.txt moves into sub, so
// RemoveDir fails until d.txt is deleted. The backslash in the new name works as a separator.
// FileExists and DeleteFile refuse folders, and FileSetAttr returns an error code, 0 for success
// and 2 for a missing file, not a Boolean.
TEST_F(StdSysUtilsFiles, FilesAndFoldersByName) {
    Write(QStringLiteral("c.txt"), "x");
    ExpectOutcomes({
        {"FileExists('c.txt')", "Boolean:True"},
        {"FileExists('.')", "Boolean:False"},
        {"FileAge('c.txt') > 0", "Boolean:True"},
        {"FileAge('none.txt')", "Integer:-1"},
        {"FileGetAttr('c.txt') and faDirectory", "Integer:0"},
        {"FileGetAttr('.') and faDirectory", "Integer:16"},
        {"FileGetAttr('none')", "Integer:-1"},
        {"CreateDir('sub')", "Boolean:True"},
        {"CreateDir('sub')", "Boolean:False"},
        {"RenameFile('c.txt', 'sub\\d.txt')", "Boolean:True"},
        {"FileSearch('d.txt', 'nowhere;sub')", "String:sub/d.txt"},
        {"FileSearch('e.txt', 'sub')", "String:"},
        {"RemoveDir('sub')", "Boolean:False"},
        {"DeleteFile('sub/d.txt')", "Boolean:True"},
        {"DeleteFile('sub')", "Boolean:False"},
        {"RemoveDir('sub')", "Boolean:True"},
        {"FileSetAttr('none', faReadOnly)", "Integer:2"},
    });
    Write(QStringLiteral("r.txt"), "x");
    Write(QStringLiteral("s.txt"), "y");
    EXPECT_EQ(Outcome(QStringLiteral("RenameFile('r.txt', 's.txt')")).toStdString(), "Boolean:False");  // never replaces
    EXPECT_EQ(Read(QStringLiteral("s.txt")), "y");
    EXPECT_EQ(Outcome(QStringLiteral("FileSetAttr('r.txt', faReadOnly)")).toStdString(), "Integer:0");
    // The read-only attribute is kept as the owner's missing write permission; setting attributes
    // to 0 gives the permission back.
    EXPECT_FALSE(QFile::permissions(QStringLiteral("r.txt")) & QFileDevice::WriteOwner);
    EXPECT_EQ(Outcome(QStringLiteral("FileSetAttr('r.txt', 0)")).toStdString(), "Integer:0");
    EXPECT_TRUE(QFile::permissions(QStringLiteral("r.txt")) & QFileDevice::WriteOwner);
}

TEST_F(StdSysUtilsFiles, CurrentFolder) {
    QDir().mkdir(QStringLiteral("inner"));
    EXPECT_EQ(Outcome(QStringLiteral("SetCurrentDir('inner')")).toStdString(), "Boolean:True");
    // The temporary path may run through a symbolic link, while the current folder is reported
    // resolved, so the expected text needs the canonical path.
    EXPECT_EQ(Outcome(QStringLiteral("GetCurrentDir")).toStdString(), ("String:" + QDir(dir.path()).canonicalPath() + "/inner").toStdString());
    // Resolved against inner, the current folder by now: ".." leads back to the temporary folder.
    // Neither x nor y.txt exists, so expanding needs no real file.
    EXPECT_EQ(Outcome(QStringLiteral("ExpandFileName('../x/./y.txt')")).toStdString(),
              ("String:" + QDir(dir.path()).canonicalPath() + "/x/y.txt").toStdString());
}

// These routines work on the text alone, with either separator. ExtractFileDir drops the trailing
// separator except at a root, as in "/" and "C:\". An extension starts at the last dot after the
// last separator, so 'a.b/c' has none and ChangeFileExt appends one. ExtractRelativePath ignores a
// file name at the end of its base.
TEST_F(StdSysUtilsFiles, NamesOfFiles) {
    ExpectOutcomes({
        {"ExtractFilePath('/a/b/c.txt')", "String:/a/b/"},
        {"ExtractFileDir('/a/b/c.txt')", "String:/a/b"},
        {"ExtractFileDir('/c.txt')", "String:/"},
        {"ExtractFileDir('C:\\c.txt')", "String:C:\\"},
        {"ExtractFileName('C:\\a\\c.txt')", "String:c.txt"},
        {"ExtractFileExt('a/b.c.txt')", "String:.txt"},
        {"ExtractFileExt('a.b/c')", "String:"},
        {"ChangeFileExt('a/b.c.txt', '.pas')", "String:a/b.c.pas"},
        {"ChangeFileExt('a.b/c', '.pas')", "String:a.b/c.pas"},
        {"ExtractFileDrive('C:\\x')", "String:C:"},
        {"ExtractFileDrive('\\\\srv\\share\\x')", "String:\\\\srv\\share"},
        {"ExtractFileDrive('/home/x')", "String:"},
        {"ExtractRelativePath('/a/b/', '/a/c/f.txt')", "String:../c/f.txt"},
        {"ExtractRelativePath('/a/b/base.txt', '/a/b/f.txt')", "String:f.txt"},
        {"ExpandFileName('')", "String:"},
    });
}

TEST_F(StdSysUtilsFiles, SearchHonoursTheAttributes) {
    // b.txt is written before a.txt, yet the expected lists are in name order. The folder sub.txt
    // matches the *.txt mask and so shows the effect of the attributes.
    Write(QStringLiteral("b.txt"), "12345");
    Write(QStringLiteral("a.txt"), "1");
    Write(QStringLiteral(".hidden.txt"), "");
    Write(QStringLiteral("c.pas"), "");
    QDir().mkdir(QStringLiteral("sub.txt"));
    // %1 is the mask and %2 the attributes. Only the first name is followed by its size; a search
    // that finds nothing leaves the text empty.
    const QString search = QStringLiteral(
        "var r: TSearchRec; s: string; begin s := ''; "
        "if FindFirst('%1', %2, r) = 0 then begin s := r.Name + IntToStr(r.Size); "
        "while FindNext(r) = 0 do s := s + ' ' + r.Name; end; FindClose(r); Result := s; end;");
    EXPECT_EQ(Outcome(search.arg(QStringLiteral("*.txt"), QStringLiteral("0"))).toStdString(), "String:a.txt1 b.txt");
    // Masks ignore case. faDirectory adds folders to the plain files instead of selecting folders
    // only, and the hidden file stays out.
    EXPECT_EQ(Outcome(search.arg(QStringLiteral("*.TXT"), QStringLiteral("faDirectory"))).toStdString(),
              "String:a.txt1 b.txt sub.txt");
    EXPECT_EQ(Outcome(search.arg(QStringLiteral("*.*"), QStringLiteral("faAnyFile"))).toStdString(),
              "String:.0 .. .hidden.txt a.txt b.txt c.pas sub.txt");
    EXPECT_EQ(Outcome(search.arg(QStringLiteral("*.none"), QStringLiteral("0"))).toStdString(), "String:");
    // A missing folder has a code of its own, 3, which the script above would show as an empty
    // list.
    EXPECT_EQ(Outcome(QStringLiteral("var r: TSearchRec; begin Result := FindFirst('nofolder/*', 0, r); end;")).toStdString(),
              "Integer:3");
}

// Disk sizes are full 64-bit byte counts of the current file system, whatever the drive.
TEST_F(StdSysUtilsFiles, DiskSizesInFull) {
    const QStorageInfo disk(QDir::currentPath());
    const ScriptValue size = Run(QStringLiteral("DiskSize(3)"));
    // Both sides are compared as doubles, since a byte count can exceed a 32-bit integer.
    EXPECT_EQ(size.toDouble(), double(disk.bytesTotal()));
    // Free space can change between two readings, so there is no exact value to compare with.
    EXPECT_GT(Run(QStringLiteral("DiskFree(0)")).toDouble(), 0.0);
}

}  // namespace
