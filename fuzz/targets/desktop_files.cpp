// The desktop's files: the first byte chooses the reader (0 a news document as fetched or
// cached, 1 the data update list, 2 the desktop settings ".dsk", 3 a tips file). A news list
// read whole is laid out as a tree that ends, and written again it reads back the same.
#include "app/DesktopSettings.h"
#include "app/News.h"
#include "app/TipDay.h"
#include "app/UpdateDataList.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/LibErrors.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives the readers that take a path a real file to open. The file lies in the caller's temporary
// folder and goes when that folder object is destroyed, so the path must not be used after that.
QString writeTemp(const QTemporaryDir& dir, const QString& name, QByteArrayView data) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(data.data(), data.size());
    return path;
}

void news(QByteArrayView data) {
    TVDirect_Collection list;
    // Only a list read without complaint is held to the checks below; a partly read one ends here.
    if (!list.SetXML(data).clean()) return;
    const std::vector<TNewsNode> order = NewsTreeOrder(list);
    // The order may leave entries out but may not be longer than the list, which is how a repeated
    // entry or a loop among the links would show.
    FUZZ_CHECK(int(order.size()) <= list.Count(), QStringLiteral("an entry was placed twice"));
    TVDirect_Collection again;
    again.SetXML(list.GetXML());
    // Both sides are texts made by GetXML, so spacing or layout peculiar to the input does not
    // count as a change.
    FUZZ_CHECK(again.GetXML() == list.GetXML(), QStringLiteral("a news list changed when read back"));
}

}  // namespace

void FuzzOne(QByteArrayView data) {
    // Without a first byte there is no reader to choose, and data[0] would be out of range.
    if (data.isEmpty()) return;
    const QByteArrayView body = data.sliced(1);
    const QTemporaryDir dir;
    try {
        // Where char is signed the remainder can be negative: 0x81 is -127 and leaves -3. Such
        // bytes go to the default branch, the tips reader.
        switch (data[0] % 4) {
        case 0: news(body); break;
        case 1: LoadUpdatedTables(writeTemp(dir, QStringLiteral("tables.xml"), body)); break;
        case 2: {
            TDesktopSettings settings;
            settings.IniFileName = writeTemp(dir, QStringLiteral("dedar.dsk"), body);
            settings.LoadSettings();
            break;
        }
        default: {
            TTip_Day tips;
            tips.LoadTips(writeTemp(dir, QStringLiteral("dedar.txt"), body));
            // The bound is inclusive, so one more tip is asked for than there are: three tips give
            // four calls, which steps past the last one, and an empty file still gives one call.
            for (int i = 0; i <= tips.Tips.size(); ++i) tips.GetNextTip();
        }
        }
    } catch (const EXMLException&) {
    } catch (const EConvertError&) {
    }
}

void FuzzSeeds(FuzzSeedWriter& out) {
    TVDirect_Collection list;
    // Entry 3 points back to entry 1 while the others hold 0, so the seed gives the tree order a
    // link to follow.
    for (int id : {1, 2, 3}) {
        auto* item = list.Add();
        item->NewsId = id;
        item->Name = QStringLiteral("Новость %1").arg(id);
        item->Prev = id == 3 ? 1 : 0;
        item->URL = QStringLiteral("https://example.org/%1").arg(id);
    }
    // The selector is built as a one-byte array because a "\0" literal would be taken as an empty
    // string and the byte lost.
    out.add(QStringLiteral("news"), QByteArray(1, '\0') + list.GetXML());
    TUpdatedData_Collection tables;
    tables.Add()->TableName = QStringLiteral("PRICE");
    out.add(QStringLiteral("tables"), QByteArray(1, '\1') + tables.GetXML());
    out.add(QStringLiteral("desktop"), QByteArray(1, '\2') + "[TfmSet_Desktop]\nColor=$00313131\nTypeMenu=1\nBeginColor=clBlue\n");
    out.add(QStringLiteral("tips"), QByteArray(1, '\3') + "Первый совет\n\nТретий\n");
}
