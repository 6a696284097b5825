/*
 * Turns the skin file named by the shell into a window's style sheet, reading the file through a
 * cache that all windows share. Without a shell, a name or a readable file the sheet is empty, and
 * applying it clears the window's earlier one.
 */
#include "lib/Skin.h"

#include "lib/AppShell.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QWidget>

namespace {
struct CachedSheet {
    QDateTime modified;
    QString text;
};
}  // namespace

QString CurrentSkinFile() {
    TAppsServices* apps = AppsServices();
    return apps ? apps->SkinFile().trimmed() : QString();
}

QString SkinFilePath(const QString& skinFile) {
    if (skinFile.isEmpty() || QFileInfo(skinFile).isAbsolute()) return skinFile;
    return QDir(DBInfo.SkinDir).filePath(skinFile);
}

QString SkinStyleSheet(const QString& skinFile) {
    static QHash<QString, CachedSheet> cache;
    static QSet<QString> reported;
    const QString path = SkinFilePath(skinFile);
    const QFileInfo info(path);
    auto it = cache.constFind(path);
    // An edited file has a new modification time and is read again; a deleted one falls through to
    // the failed open below.
    if (it != cache.constEnd() && info.exists() && it->modified == info.lastModified()) return it->text;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // One error box per path, however many windows ask for the same file.
        if (!reported.contains(path)) {
            reported.insert(path);
            ShowError(QStringLiteral("Не удалось прочитать файл скина: ") + path);
        }
        return QString();
    }
    QString text = QString::fromUtf8(file.readAll());
    cache.insert(path, {info.lastModified(), text});
    return text;
}

void ApplySkin(QWidget& window) {
    const QString file = CurrentSkinFile();
    window.setStyleSheet(file.isEmpty() ? QString() : SkinStyleSheet(file));
}

QPalette ApplicationPalette() {
    QPalette palette = QApplication::palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
            // Setting a brush to its own value marks it as explicitly set, so the window keeps it
            // instead of inheriting its parent's.
            if (r != QPalette::NoRole) palette.setBrush(g, r, palette.brush(g, r));
        }
    return palette;
}
