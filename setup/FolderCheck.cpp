/*
 * Tests the folders that the installation writes to and gathers all faults into one message, so
 * the user sees them together. Rows whose tag no target uses are passed over; for the others the
 * tag is resolved and made absolute before the test. The tag values must be up to date when it
 * runs.
 */
#include "setup/FolderCheck.h"

#include "setup/FolderTags.h"
#include "setup/SetupPaths.h"

#include <QDir>

namespace {

const QString kInstallDirTag = QStringLiteral("{INSTALLDIR}");

bool TargetsUseTag(const TdmSetupClient& dm, const QString& tag) {
    // Every string contains the empty text, so a row without a tag would otherwise count as used.
    if (tag.isEmpty()) return false;
    if (tag == kInstallDirTag) return true;
    for (const TFileRow& file : dm.mtFiles)
        if (file.Dest.contains(tag)) return true;
    for (const TIniFileRow& ini : dm.mtGen_IniFiles)
        if (ini.IniFileName.contains(tag)) return true;
    return false;
}

}  // namespace

QString FoldersOutsideUser(const TdmSetupClient& dm, const QString& programFolder) {
    QStringList faults;
    for (const TDirInstRow& row : dm.mtDirInst) {
        if (!TargetsUseTag(dm, row.ValueName)) continue;
        const QString label = row.LabelNameDir.trimmed().isEmpty() ? row.ValueName : row.LabelNameDir;
        // This reads the tag value rather than the row's RealPath, because file targets are
        // resolved with it.
        const QString value = Resolved(dm, row.ValueName);
        if (value.trimmed().isEmpty()) {
            faults << QStringLiteral("«%1»: каталог не указан").arg(label);
            continue;
        }
        const QString path = AbsoluteIn(programFolder, value);
        if (!IsUserPath(path)) faults << QStringLiteral("«%1»: %2").arg(label, ShownPath(path));
    }
    if (faults.isEmpty()) return {};
    return QStringLiteral("Программа установки пишет только в папки пользователя (в домашнюю папку %1 и папки "
                          "данных, настроек и рабочего стола), а эти каталоги лежат вне их:\n")
               .arg(QDir::homePath())
           + faults.join(u'\n') + QStringLiteral("\nВыберите каталоги внутри папок пользователя.");
}
