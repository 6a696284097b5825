// The script cache file of the program folder, read into the cache collection as the first
// host reads it (SetXML of the file's text): element types, events and script texts. What
// the cache writes must read back to the same text.
#include "fuzz/FuzzSupport.h"
#include "lib/XMLException.h"
#include "platform/base/LibErrors.h"
#include "script/host/ScriptCache.h"

void FuzzOne(QByteArrayView data) {
    try {
        FuzzCheckRewriteSettles<TCasheScript_Collection>(
            data, [](TCasheScript_Collection& c, QByteArrayView xml) { c.SetXML(xml); },
            [](const TCasheScript_Collection& c) { return c.GetXML(); });
    } catch (const EXMLException&) {
    } catch (const EConvertError&) {
    }
}

void FuzzSeeds(FuzzSeedWriter& out) {
    TCasheScript_Collection cache;
    auto add = [&](int type, int event, const QString& text) {
        TCasheScript_CollectionItem* item = cache.Add();
        item->IDElem = type;
        item->IDEvent = event;
        item->SrcScript = text;
    };
    add(3, 2, QStringLiteral("begin\r\n  Model.InsElemCompl(119, -1, 1, 0, 0, 0); // 'ящик' <&>\r\nend;"));
    add(8, 5, QString());  // a pair without a script
    out.add(QStringLiteral("cache"), cache.GetXML());
    out.add(QStringLiteral("empty"), TCasheScript_Collection().GetXML());
}
