#include "lib/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool& WriteFault() {
    static bool fault = false;
    return fault;
}

bool Fail(QString* why, const QString& text) {
    if (why) *why = text;
    return false;
}

QString NoSpace() { return QStringLiteral("No space left on device"); }

// A name for the new text beside the file (the same file system, so the rename is atomic).
QString NewFileName(const QString& path) {
    QTemporaryFile name(path + QStringLiteral(".XXXXXX"));
    name.setAutoRemove(true);
    return name.open() ? name.fileName() : path + QStringLiteral(".new");
}

using Values = QList<std::pair<QString, QVariant>>;

Values AllValues(QSettings& ini) {
    Values values;
    for (const QString& key : ini.allKeys()) values.append({key, ini.value(key)});
    return values;
}

// A value read back from the file comes as text where it was set as a number.
bool SameValues(const Values& read, const Values& set) {
    if (read.size() != set.size()) return false;
    for (qsizetype i = 0; i < read.size(); ++i) {
        const QVariant &a = read[i].second, &b = set[i].second;
        if (read[i].first != set[i].first) return false;
        if (a != b && !(a.canConvert<QString>() && b.canConvert<QString>() && a.toString() == b.toString()))
            return false;
    }
    return true;
}

}  // namespace

void SetWholeFileWriteFault(bool failWrites) { WriteFault() = failWrites; }

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why) {
    QSaveFile file(path);
    // Unbuffered: every write reaches the system at once, so a failed one is seen and the
    // commit refuses to replace the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return Fail(why, file.errorString());
    if (WriteFault()) {
        file.cancelWriting();
        return Fail(why, NoSpace());
    }
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return Fail(why, error);
    }
    if (!file.commit()) return Fail(why, file.errorString());
    return true;
}

bool ChangeIniFile(const QString& path, const std::function<void(QSettings&)>& change, QString* why) {
    Values before;
    if (QFileInfo::exists(path)) {
        QSettings old(path, QSettings::IniFormat);
        before = AllValues(old);
    }
    const QString copy = NewFileName(path);
    Values expected;
    {
        QSettings ini(copy, QSettings::IniFormat);
        ini.clear();
        for (const auto& [key, value] : before) ini.setValue(key, value);
        change(ini);
        expected = AllValues(ini);
        ini.sync();
        if (ini.status() != QSettings::NoError || WriteFault()) {
            QFile::remove(copy);
            return Fail(why, ini.status() == QSettings::NoError ? NoSpace() : QStringLiteral("the settings were not written"));
        }
    }
    // Settings without a key are no file at all: the file becomes an empty one.
    if (expected.isEmpty() && !QFileInfo::exists(copy) && !WriteWholeFile(copy, QByteArray(), why)) return false;
    // The copy must hold every value: a flush that failed on a full disk leaves it short.
    QSettings back(copy, QSettings::IniFormat);
    if (back.status() != QSettings::NoError || !SameValues(AllValues(back), expected)) {
        QFile::remove(copy);
        return Fail(why, QStringLiteral("the settings were not written whole (the disk may be full)"));
    }
    if (QFileInfo::exists(path)) QFile::setPermissions(copy, QFile::permissions(path));
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) != 0) {
        const QString error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(copy);
        return Fail(why, error);
    }
    return true;
}
