#include "script/host/ScriptCache.h"

#include "lib/ProgramFolder.h"
#include "lib/VMess.h"
#include "model/FirmDedarSets.h"

#include <QFileInfo>

namespace {

struct Cache {
    TCasheScript_Collection items;
    bool fileRead = false;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

void TCasheScript_Collection::reindex() const {
    index_.clear();
    for (int i = 0; i < Count(); ++i) index_.insert(key(GetItem(i)->IDElem, GetItem(i)->IDEvent), i);
    indexedCount_ = Count();
}

TCasheScript_CollectionItem* TCasheScript_Collection::FindScript(int idElem, int idEvent) const {
    // An item whose pair was set after it was indexed (a new item is added, then filled) is
    // found by indexing again when the index does not answer.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0 || indexedCount_ != Count()) reindex();
        auto it = index_.constFind(key(idElem, idEvent));
        if (it == index_.cend()) continue;
        TCasheScript_CollectionItem* item = GetItem(*it);
        if (item->IDElem == idElem && item->IDEvent == idEvent) return item;
    }
    return nullptr;
}

TCasheScript_Collection& CasheScript() { return TheCache().items; }

QString ScriptCacheFile(const TFirm_Dedar_Sets& firm) {
    const QString name = firm.CacheScriptFileName.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return ProgramFile(name);
}

bool LoadScriptCacheOnce(const TFirm_Dedar_Sets& firm) {
    Cache& cache = TheCache();
    if (cache.fileRead) return false;
    const QString file = ScriptCacheFile(firm);
    if (file.isEmpty()) return false;
    cache.fileRead = true;
    if (!QFileInfo(file).isFile()) return true;
    try {
        cache.items.LoadFromFile(file);
    } catch (const std::exception& e) {
        // A damaged file costs the cache, not the work: the scripts are fetched anew.
        cache.items.Clear();
        ShowError(QString::fromUtf8(e.what()));
    }
    return true;
}

void SaveScriptCache(const TFirm_Dedar_Sets& firm) {
    const QString file = ScriptCacheFile(firm);
    if (firm.CachedScripts && !file.isEmpty()) CasheScript().SaveToFile(file);
}

void ResetScriptCache() {
    Cache& cache = TheCache();
    cache.items.Clear();
    cache.fileRead = false;
}
