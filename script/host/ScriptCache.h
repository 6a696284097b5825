#pragma once
// The script cache: the element-type scripts fetched from the catalogue, kept for the rest of
// the program run when the firm settings ask for it (CachedScripts), and stored as an XML file
// of the program folder between runs. Each item carries the key of the stored row it was
// fetched from (SrcKey: the row's version, the text's length and hash, as the catalogue gives
// them): it serves only while the catalogue's row still has that key, so an edited script is
// fetched again at its next run, and a cache file never brings back an older script than the
// catalogue holds.
#include "lib/XMLObject.h"

#include <QHash>
#include <QString>

class TFirm_Dedar_Sets;

class TCasheScript_CollectionItem : public TXMLCollectionItem {
    Q_OBJECT
    Q_PROPERTY(int IDElem MEMBER IDElem)
    Q_PROPERTY(int IDEvent MEMBER IDEvent)
    Q_PROPERTY(QString SrcScript MEMBER SrcScript)
    Q_PROPERTY(QString SrcKey MEMBER SrcKey)
public:
    explicit TCasheScript_CollectionItem(TXMLCollection* collection = nullptr)
        : TXMLCollectionItem(collection) {}

    int IDElem = 0;     // element type
    int IDEvent = 0;    // event id
    QString SrcScript;  // the script
    QString SrcKey;     // the key of the catalogue's row it came from; empty: serves never
};

class TCasheScript_Collection : public TXMLItemsCollection<TCasheScript_CollectionItem> {
    Q_OBJECT
public:
    explicit TCasheScript_Collection(QObject* parent = nullptr) : TXMLItemsCollection(parent) {}

    // The last item of the pair; null when none. Every element's every event asks, so the
    // pairs are kept in an index, made again when the items changed.
    TCasheScript_CollectionItem* FindScript(int idElem, int idEvent) const;

private:
    static qint64 key(int idElem, int idEvent) { return (qint64(idElem) << 32) | quint32(idEvent); }
    void reindex() const;
    mutable QHash<qint64, int> index_;  // pair -> position of its last item
    mutable int indexedCount_ = -1;
};

// The program's cache, created empty on first use; it lives until the program ends.
TCasheScript_Collection& CasheScript();

// The cache file of the firm settings: the name CacheScriptFileName in the program folder.
// Empty (no cache file) for a blank name, and for a name that would lead out of the program
// folder: scripts read from the file are run, so it must lie where only the workstation's
// administrator writes.
QString ScriptCacheFile(const TFirm_Dedar_Sets& firm);

// Reads the cache file into the cache once per program run, as soon as the firm settings
// name one (the login's firm script does); a missing file leaves the cache as it is. True
// when it read the file now.
bool LoadScriptCacheOnce(const TFirm_Dedar_Sets& firm);
// The cache as at the program's start: empty and its file not read yet (for tests).
void ResetScriptCache();
// What the editor does when it closes: writes the cache to its file when the firm settings
// keep scripts cached and name a file. EXMLIOException when the file cannot be written.
void SaveScriptCache(const TFirm_Dedar_Sets& firm);
