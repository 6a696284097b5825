#include "setup/CopyList.h"

#include "lib/VMess.h"
#include "setup/FolderTags.h"
#include "setup/SetupPaths.h"

QString PackageFolder(const QString& programFolder, const QString& catalogName) {
    return WithSlash(WithSlash(programFolder) + QStringLiteral("Install/") + catalogName);
}

bool SelectedBySetupType(const TGroupRow& group, int typeSetup) {
    switch (typeSetup) {
    case kSetupMaximal: return true;
    case kSetupTypical: return group.TypycalSetup || group.MinimalSetup;
    case kSetupMinimal: return group.MinimalSetup;
    case kSetupUser: return group.Checked;
    default: return false;
    }
}

void BuildCopyList(TdmSetupClient& dm, const QString& packageFolder, const QString& systemDir, int typeSetup) {
    dm.mtSetupInfo.clear();
    for (const QString& source : dm.mtModuls)
        dm.mtSetupInfo.push_back({packageFolder + source, WithSlash(systemDir), QString()});
    for (const TFileRow& file : dm.mtFiles) {
        const TGroupRow* group = dm.FindGroup(file.GroupID);
        if (!group) {
            ShowError(QStringLiteral("Не найдена группа! (В ссылках из файлов)"));
            continue;
        }
        if (!SelectedBySetupType(*group, typeSetup)) continue;
        dm.mtSetupInfo.push_back(
            {packageFolder + file.Source, Resolved(dm, file.Dest) + FileNamePart(file.Source), file.IsFile});
    }
}

QString CopyListText(const TdmSetupClient& dm) {
    QStringList lines{QStringLiteral("Копируемая информация:")};
    for (const TCopyRow& row : dm.mtSetupInfo) {
        lines << QStringLiteral("  Копируем ") + (row.IsFile == QStringLiteral("Y") ? QString() : QStringLiteral("каталог "))
                     + QStringLiteral("из ") + row.FileFrom;
        lines << QStringLiteral("           в ") + row.FileTo;
    }
    lines << QString() << QStringLiteral("Всего %1 файлов.").arg(dm.mtSetupInfo.size());
    return lines.join(u'\n');
}

QString UninstallListPath(const TdmSetupClient& dm, const QString& scriptFile) {
    return Resolved(dm, QStringLiteral("{INSTALLDIR}/") + FileNameWithoutExt(scriptFile) + QStringLiteral(".iu"));
}

QString UninstallListText(const TdmSetupClient& dm) {
    QString text = QStringLiteral("[Files]\r\n");
    for (const QString& path : dm.mtUninstall) text += QStringLiteral("FilesName=") + path + QStringLiteral("\r\n");
    return text;
}
