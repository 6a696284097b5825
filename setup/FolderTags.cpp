/*
 * Replaces folder tags in texts and keeps the shown values and the tag values in step. Preparation
 * fills mtDefDirInst from the defaults and copies it to the shown values; until then, lookups
 * through it return their fallback. Afterwards ApplyFolderChange carries each edit into both
 * tables.
 */
#include "setup/FolderTags.h"

#include "lib/VMess.h"
#include "lib/Xbase.h"

#include <algorithm>

namespace {

const QString kInstallDirTag = QStringLiteral("{INSTALLDIR}");
const QString kInterBaseDirTag = QStringLiteral("{INTERBASEDIR}");

// Tags whose values hold further tags can grow a text exponentially; past this many added
// characters (far beyond any path or ini file) the remaining tags stay as written.
constexpr qsizetype kMaxTagGrowth = 1 << 16;

template <class Rows>
QString ReplaceTags(const Rows& rows, const QString& excluded, const QString& text, const QString& fallback) {
    QString result;
    if (excluded != text) {
        result = text;
        const qsizetype limit = text.size() + kMaxTagGrowth;
        // One pass in table order: a tag brought in by a value is replaced only if its row comes
        // later. With {A} = {B}/x before {B} = /y, the text {A}/z becomes {B}/x/z and then /y/x/z;
        // with the rows swapped it stops at {B}/x/z.
        for (const auto& row : rows) {
            if (row.ValueName == excluded || row.ValueName.isEmpty() || !result.contains(row.ValueName)) continue;
            const qsizetype count = result.count(row.ValueName);
            // The new length is worked out before replacing, so an oversized text is never built.
            // For {A}/{A} and a value of 40 characters it is 7 + 2 * (40 - 3) = 81.
            if (result.size() + count * (row.RealPath.size() - row.ValueName.size()) > limit) break;
            result = ReplaceSubStr(result, row.ValueName, row.RealPath);
        }
    }
    return result.isEmpty() ? fallback : result;
}

TTagValue* FindTag(TdmSetupClient& dm, const QString& valueName) {
    if (!dm.mtDefDirInst) return nullptr;
    for (TTagValue& tag : *dm.mtDefDirInst)
        if (tag.ValueName == valueName) return &tag;
    return nullptr;
}

}  // namespace

QString ResolveDefaultDirTags(const TdmSetupClient& dm, const QString& excluded, const QString& text,
                              const QString& fallback) {
    if (!dm.mtDefDirInst) return fallback;
    return ReplaceTags(*dm.mtDefDirInst, excluded, text, fallback);
}

QString ResolveDirTags(const TdmSetupClient& dm, const QString& excluded, const QString& text,
                       const QString& fallback) {
    return ReplaceTags(dm.mtDirInst, excluded, text, fallback);
}

QString Resolved(const TdmSetupClient& dm, const QString& text) {
    return ResolveDefaultDirTags(dm, kNoTagExcluded, text, text);
}

QString ResolveInstallTags(const QString& text, const QString& installDir, const QString& interBaseDir) {
    // The order matters: an installDir that holds {INTERBASEDIR} has it replaced as well, but not
    // the other way round.
    return ReplaceSubStr(ReplaceSubStr(text, kInstallDirTag, installDir), kInterBaseDirTag, interBaseDir);
}

void ResolveDirectoryPaths(TdmSetupClient& dm) {
    for (TDirInstRow& row : dm.mtDirInst)
        row.RealPath = ResolveDefaultDirTags(dm, row.ValueName, row.DirectoryName, row.RealPath);
}

void FillDefaultFolders(TdmSetupClient& dm, const QString& installDir, const QString& interBaseDir) {
    // Drops the values of an earlier call, so going through the preparation again does not add
    // rows twice.
    dm.mtDefDirInst.emplace();
    for (const TDirInstRow& row : dm.mtDirInst)
        dm.mtDefDirInst->push_back({row.ValueName, ResolveInstallTags(row.DirectoryName, installDir, interBaseDir)});
}

void CopyDefaultFolders(TdmSetupClient& dm) {
    if (!dm.mtDefDirInst) return;
    for (const TTagValue& tag : *dm.mtDefDirInst) {
        auto row = std::find_if(dm.mtDirInst.begin(), dm.mtDirInst.end(),
                                [&](const TDirInstRow& r) { return r.ValueName == tag.ValueName; });
        if (row == dm.mtDirInst.end()) {
            ShowError(QStringLiteral("Запись в таблице mtDirInst не найдена!"));
            continue;
        }
        row->RealPath = tag.RealPath;
    }
}

void ApplyFolderChange(TdmSetupClient& dm, int changed) {
    if (changed < 0 || changed >= int(dm.mtDirInst.size()) || !dm.mtDefDirInst) return;
    // The tag must change first, because the loop below resolves the other rows from the tag
    // values.
    if (TTagValue* tag = FindTag(dm, dm.mtDirInst[changed].ValueName)) tag->RealPath = dm.mtDirInst[changed].RealPath;
    for (int i = 0; i < int(dm.mtDirInst.size()); ++i) {
        if (i == changed) continue;  // keeps what the user entered
        TDirInstRow& row = dm.mtDirInst[i];
        row.RealPath = ResolveDefaultDirTags(dm, row.ValueName, row.DirectoryName, row.RealPath);
        // Storing the tag at once lets later rows build on it: after {INSTALLDIR} becomes /new,
        // {DATA} = {INSTALLDIR}/data gives /new/data, and a later {DATA}/db gives /new/data/db.
        if (TTagValue* tag = FindTag(dm, row.ValueName)) tag->RealPath = row.RealPath;
    }
}
