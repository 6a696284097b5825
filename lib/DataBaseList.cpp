/*
 * Converts a list of database sets between Windows-1251 text and records, and loads the default
 * record into the global DBInfo. On reading, ParseDataBaseList cuts the text into lines and
 * FromFields fills a record from each; ReadDefaultDataBase then passes the one picked by
 * DefaultDataBaseSet through ToDBInfo. On writing, FormatDataBaseList joins what Fields returns.
 * Fields and FromFields must keep the same order, since a value is tied to its member by position
 * alone.
 */
#include "lib/DataBaseList.h"

#include "lib/ProgramFolder.h"
#include "lib/VMess.h"
#include "lib/Xbase.h"
#include "platform/base/Win1251.h"

#include <QFile>

namespace {

const QString kYes = QStringLiteral("Да");
const QString kNo = QStringLiteral("Нет");

// Shared by FindUnwritableField and FormatDataBaseList, so the check passes over exactly the sets
// that the writer drops.
bool Writable(const TDataBaseSet& set) {
    return !TrimBlanks(set.NameDB).isEmpty() || !TrimBlanks(set.PathDB).isEmpty();
}

}  // namespace

std::array<QString, kDataBaseFieldCount> TDataBaseSet::Fields() const {
    return {NameDB,     PathDB,       DefaultDB ? kYes : kNo, RootPath,         InterBaseFolder,
            IniDataBase, FoneMusic,   HelpDir,                MainHelpFile,     SkinFolder,
            MetaDataFileName, IBServerName, MetaDataSys};
}

TDataBaseSet TDataBaseSet::FromFields(const QStringList& fields) {
    // Short lines are accepted: "A|B" fills fields 0 and 1, and indexes 2 to 12 give empty
    // strings, so the set is not the default.
    auto field = [&](int i) { return i < fields.size() ? TrimBlanks(fields[i]) : QString(); };
    TDataBaseSet s;
    s.NameDB = field(0);
    s.PathDB = field(1);
    s.DefaultDB = field(2) == kYes;  // exactly: "да" is not the default
    s.RootPath = field(3);
    s.InterBaseFolder = field(4);
    s.IniDataBase = field(5);
    s.FoneMusic = field(6);
    s.HelpDir = field(7);
    s.MainHelpFile = field(8);
    s.SkinFolder = field(9);
    s.MetaDataFileName = field(10);
    s.IBServerName = field(11);
    s.MetaDataSys = field(12);
    return s;
}

// The two records name the same things differently, so match them by this table: InterBaseFolder
// becomes SecurityDB and MetaDataSys becomes DedarMetaDataDB. The DefaultDB mark is not carried
// over.
TDBInfo TDataBaseSet::ToDBInfo() const {
    TDBInfo info;
    info.Name = NameDB;
    info.ProgDir = RootPath;
    info.MainDB = PathDB;
    info.SecurityDB = InterBaseFolder;
    info.ServerName = IBServerName;
    info.MetaDataDB = MetaDataFileName;
    info.IniDB = IniDataBase;
    info.MusicDir = FoneMusic;
    info.Spare = HelpDir;
    info.HelpFile = MainHelpFile;
    info.SkinDir = SkinFolder;
    info.DedarMetaDataDB = MetaDataSys;
    return info;
}

std::vector<TDataBaseSet> ParseDataBaseList(QByteArrayView bytes) {
    std::vector<TDataBaseSet> sets;
    const QString text = win1251::decode(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        const QString trimmed = TrimBlanks(line.toString());
        if (trimmed.isEmpty()) continue;
        // Fields 14 and later (after a thirteenth "|") are ignored.
        sets.push_back(TDataBaseSet::FromFields(trimmed.split(u'|').mid(0, kDataBaseFieldCount)));
    }
    return sets;
}

TDataBaseListProblem FindUnwritableField(const std::vector<TDataBaseSet>& sets) {
    for (int row = 0; row < int(sets.size()); ++row) {
        // Skipped sets still count in the row number: with a blank set at 0 and an unwritable name
        // in the next one, the result is {1, 0}, which indexes the caller's own vector.
        if (!Writable(sets[size_t(row)])) continue;
        const auto fields = sets[size_t(row)].Fields();
        for (int f = 0; f < kDataBaseFieldCount; ++f)
            for (QChar c : fields[size_t(f)])
                if (win1251::toByte(c) < 0) return {row, f};
    }
    return {};
}

QByteArray FormatDataBaseList(const std::vector<TDataBaseSet>& sets) {
    QString text;
    for (const TDataBaseSet& set : sets) {
        if (!Writable(set)) continue;
        QStringList fields;
        for (const QString& f : set.Fields()) fields << TrimBlanks(f);
        text += fields.join(u'|') + QStringLiteral("\r\n");
    }
    // An empty list therefore gives one bare line end, which ParseDataBaseList skips as a blank
    // line when reading it back.
    text += QStringLiteral("\r\n");
    return win1251::encode(text);
}

// The result points into `sets`, so it is valid only while that vector lives and is not changed.
const TDataBaseSet* DefaultDataBaseSet(const std::vector<TDataBaseSet>& sets) {
    const TDataBaseSet* found = nullptr;
    for (const TDataBaseSet& set : sets)
        if (set.DefaultDB) found = &set;  // the last marked line wins
    return found;
}

bool ReadDefaultDataBase(const QString& listFileName) {
    QFile file(ProgramFile(listFileName));
    if (!file.open(QIODevice::ReadOnly)) {
        ShowError(QStringLiteral("Не найден файл с списком баз данных"));
        return false;
    }
    const std::vector<TDataBaseSet> sets = ParseDataBaseList(file.readAll());
    if (const TDataBaseSet* set = DefaultDataBaseSet(sets)) DBInfo = set->ToDBInfo();
    return true;
}
