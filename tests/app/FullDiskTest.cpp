// The files the program writes beside it as it ends (the menu layout, the desktop settings,
// the database-set list), on a disk that is full: each is replaced only when its new text was
// written whole; otherwise it stays as it was and the writer says why.
#include "app/DesktopSettings.h"
#include "lib/WholeFile.h"
#include "lib/dfmUtils.h"
#include "tests/fixtures/FullDisk.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class Layout : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool StoredAsText MEMBER StoredAsText)
    Q_PROPERTY(QString Caption MEMBER Caption)
public:
    bool StoredAsText = true;
    QString Caption = QString(2000, u'м');  // more than the last free blocks hold
};

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The old files, then the disk made full (or writes made to fail), then every writer: each
// refuses and leaves its file as it was.
void CheckFilesKept(const QString& folder, const std::function<void()>& makeFull) {
    const QString dfm = folder + "/dedar.dfm", dsk = folder + "/dedar.dsk", list = folder + "/ShDataBases.ini";
    Layout layout;
    SaveComponentToDfm(dfm, &layout, 1);
    TDesktopSettings desktop;
    desktop.IniFileName = dsk;
    desktop.SaveSettings();
    ASSERT_TRUE(WriteWholeFile(list, "Demo|/data/dedar.fdb|\r\n"));
    const QByteArray oldDfm = Contents(dfm), oldDsk = Contents(dsk), oldList = Contents(list);
    ASSERT_FALSE(oldDfm.isEmpty());
    ASSERT_FALSE(oldDsk.isEmpty());

    makeFull();
    layout.Caption = QString(4000, u'н');
    EXPECT_THROW(SaveComponentToDfm(dfm, &layout, 1), std::runtime_error);
    desktop.DrawPath = QString(4000, u'к');
    try {
        desktop.SaveSettings();
        ADD_FAILURE() << "the desktop settings were reported as written";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(dsk)) << e.what();
    }
    QString why;
    EXPECT_FALSE(WriteWholeFile(list, QByteArray(8000, 'x'), &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(ChangeIniFile(dsk, [](QSettings& ini) { ini.setValue("TfmSet_Desktop/Tray", "N"); }, &why));

    EXPECT_EQ(Contents(dfm), oldDfm);
    EXPECT_EQ(Contents(dsk), oldDsk);
    EXPECT_EQ(Contents(list), oldList);
    TDesktopSettings read;
    read.IniFileName = dsk;
    read.LoadSettings();
    EXPECT_TRUE(read.DrawPath.isEmpty());
}

TEST(FullDisk, TheProgramsFilesStayWholeOnAFullFileSystem) {
    if (FullDiskFolder().isEmpty()) {
        const FullDiskRun run = RunThisTestOnFullDisk();
        if (!run.ran) GTEST_SKIP() << run.why.toStdString() << " (FailedWrites covers the same path)";
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        return;
    }
    CheckFilesKept(FullDiskFolder(), [] { FillDisk(FullDiskFolder()); });
}

// Where no file system can be filled: the writes fail as on a full disk, through the same path.
TEST(FullDisk, FailedWritesKeepTheOldFiles) {
    QTemporaryDir folder;
    CheckFilesKept(folder.path(), [] { SetWholeFileWriteFault(true); });
    SetWholeFileWriteFault(false);
}

}  // namespace

#include "FullDiskTest.moc"
