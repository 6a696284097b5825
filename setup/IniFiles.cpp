/*
 * Takes each ini-file row through the same steps: the template is read and decoded, its tags are
 * resolved, and the result is encoded and written to the target. A TSetupError in reading or in
 * writing is logged and ends only that row, so the loop goes on with the next one.
 */
#include "setup/IniFiles.h"

#include "platform/base/Win1251.h"
#include "setup/CopyPhase.h"
#include "setup/SetupError.h"
#include "setup/SetupFiles.h"

namespace {

void GenerateIniFile(TInstallContext& c, const TIniFileRow& row) {
    c.log.AddLine(QString());
    const QString templateFile = c.packageFolder + row.LocationScript;
    QString text;
    try {
        text = win1251::decode(ReadFileBytes(templateFile));
    } catch (const TSetupError& e) {
        c.log.AddLine(QString());
        c.log.Failure(e, QStringLiteral("Не загрузил файл ") + templateFile + QStringLiteral(" для генерации ini-файла"));
        return;
    }
    const QString target = c.Target(row.IniFileName);
    // The template has been read by now, so one that cannot be read leaves an existing target
    // where it is.
    if (FileExists(target) && !ReplaceExisting(c, target, row.KeepExisting)) return;
    try {
        text = ResolveDirTags(c.dm, kNoTagExcluded, text, text);
        // Saved line by line: the last line ends with a line break too.
        if (!text.isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r')) text += u'\n';
        WriteFileReplacing(target, AnsiBytes(text));
        c.log.AddLine(QStringLiteral("Сознан Ini-файл: ") + target);
    } catch (const TSetupError& e) {
        c.log.AddLine(QString());
        c.log.Failure(e, QStringLiteral("Не могу сохранить ini-файл ") + target);
    }
}

}  // namespace

void GenerateIniFiles(TInstallContext& c) {
    for (const TIniFileRow& row : c.dm.mtGen_IniFiles) GenerateIniFile(c, row);
}
