/*
 * Turns the bytes of a script into the general values and the tables in one pass over its lines.
 * ReadInstallScript decodes the text, drops comments and blank lines, and hands each known header
 * to a section reader, which consumes the key lines and leaves the shared Cursor on the next
 * section line. The table sections all go through ReadRecords, steered by KeyRule lists that give
 * each key its role and the function storing its value. KeyValue checks and converts the values,
 * and a fault leaves as a TScriptError.
 */
#include "setup/InstallScript.h"

#include "lib/Xbase.h"
#include "platform/base/Win1251.h"
#include "setup/SetupPaths.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <initializer_list>

// The base class is initialised before the members, so what() gets its text from fault_ while it
// is still whole; the move comes after.
TScriptError::TScriptError(QString section_, int line_, QString fault_)
    : std::runtime_error(fault_.toStdString()), section(std::move(section_)), line(line_), fault(std::move(fault_)) {}

QString TScriptError::Text() const {
    QString where;
    if (!section.isEmpty()) where = QStringLiteral("Раздел %1").arg(section);
    if (line > 0) where += (where.isEmpty() ? QStringLiteral("Строка %1") : QStringLiteral(", строка %1")).arg(line);
    if (!where.isEmpty()) where += QStringLiteral(": ");
    return QStringLiteral("Файл установки не прочитан, ничего не установлено.\n") + where + fault;
}

bool HasDriveLetter(const QString& path) {
    // Blanks before the letter are allowed for, so " c:\x" is caught as well. Exactly one letter
    // must stand before the colon, so "ab:" does not match.
    static const QRegularExpression drive(QStringLiteral("^\\s*[A-Za-z]:"));
    return drive.match(path).hasMatch();
}

QString NormalizeScriptPath(const QString& path) {
    if (HasDriveLetter(path))
        throw TScriptError({}, 0, QStringLiteral("путь с буквой диска здесь не годится: «%1»; укажите путь от тега "
                                                 "каталога или от домашней папки").arg(path));
    return QString(path).replace(u'\\', u'/');
}

bool IsSectionLine(const QString& line) { return line.contains(u'[') && line.contains(u']'); }

std::vector<TScriptLine> StripScriptComments(const QString& text) {
    std::vector<TScriptLine> lines;
    int number = 0;
    qsizetype start = 0;
    // "<=" lets the position just past the last line break count as one more, empty line. It is
    // blank and so dropped, and an empty text gives an empty list.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
        // Counted before blank lines are dropped, so the numbers in messages match the lines of
        // the file.
        ++number;
        QString line = text.mid(start, end - start);
        if (qsizetype comment = line.indexOf(u';'); comment >= 0) line.truncate(comment);
        if (!TrimBlanks(line).isEmpty()) lines.push_back({number, line});
        if (end >= text.size()) break;
        // CR LF is one break: in "A\r\nB" the CR is at 1 and the next line starts at 3. Stepping
        // by 1 would count an extra line and shift every later number.
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

namespace {

// The roles of the keys of a record section.
enum class Role { Opens, Fills, Closes, OpensAndCloses };

// A key line's value where it stands, converted as its field needs.
struct KeyValue {
    // These are references to strings of the section reader, so a KeyValue is good only during the
    // call it is passed to.
    const QString& section;
    int line;
    const QString& key;
    const QString& value;

    // Being [[noreturn]], it lets the value functions end in a refusal without a return after it.
    [[noreturn]] void Refuse(const QString& what) const { throw TScriptError(section, line, what); }

    QString Text(int width) const {
        // A value of exactly `width` characters passes; a longer one is refused and not cut.
        if (value.size() > width)
            Refuse(QStringLiteral("значение ключа «%1» длиннее %2 знаков (в нём %3)").arg(key).arg(width).arg(value.size()));
        return value;
    }
    QString Path(int width) const {
        try {
            return NormalizeScriptPath(Text(width));
        } catch (const TScriptError& e) {
            // NormalizeScriptPath knows neither key nor line, so its fault is thrown again with
            // both.
            Refuse(QStringLiteral("ключ «%1»: %2").arg(key, e.fault));
        }
    }
    // The platform's strict conversion: decimal or "$" hexadecimal, 32 bits, with a sign.
    int Int() const {
        // "$1F" gives 31, "-0x10" gives -16 and "+7" gives 7. Blanks inside, a lone sign or an
        // empty value do not match and are refused.
        static const QRegularExpression number(QStringLiteral("^([+-]?)(\\$[0-9A-Fa-f]+|0[xX][0-9A-Fa-f]+|[0-9]+)$"));
        const auto m = number.match(value);
        bool ok = false;
        qlonglong n = 0;
        if (m.hasMatch()) {
            const QString digits = m.captured(2);
            if (digits.startsWith(u'$'))
                n = digits.mid(1).toLongLong(&ok, 16);
            else if (digits.size() > 1 && (digits[1] == u'x' || digits[1] == u'X'))
                n = digits.mid(2).toLongLong(&ok, 16);
            else
                n = digits.toLongLong(&ok, 10);
            if (m.captured(1) == QStringLiteral("-")) n = -n;
        }
        // The sign is applied in 64 bits before this test, so -2147483648 passes. "$FFFFFFFF" is
        // 4294967295 and is refused, it does not wrap to -1. Digits too long even for 64 bits
        // leave ok false.
        if (!ok || n < INT32_MIN || n > INT32_MAX)
            Refuse(QStringLiteral("значение ключа «%1» не целое число: «%2»").arg(key, value));
        return int(n);
    }
    // A path relative to the package folder that must stay inside it.
    QString PackagePath(int width) const {
        const QString path = Path(width);
        if (!StaysInPackage(path))
            Refuse(QStringLiteral("ключ «%1»: путь «%2» выходит за папку пакета").arg(key, value));
        return path;
    }
    bool YN() const { return YNToBool(value); }
    // One-character kinds keep only their first character.
    QString Flag() const { return value.left(1); }
};

template <class Row>
struct KeyRule {
    // The rules hold plain function pointers, so the lambdas in the lists below cannot capture
    // anything; all they need comes in through the KeyValue.
    const char* key;
    Role role;
    void (*set)(Row&, const KeyValue&);
};

// The script's lines and the reader's position in them.
struct Cursor {
    std::vector<TScriptLine> lines;
    size_t index = 0;
    // The end of the file counts as a section end, so the readers need no test of their own for
    // it.
    bool AtSectionEnd() const { return index >= lines.size() || IsSectionLine(lines[index].text); }
};

// Reads the key lines of the section at the cursor (past its header) until the next section
// line, calling `apply` with each split key line.
template <class Apply>
void ReadKeyLines(Cursor& c, Apply apply) {
    // The first step leaves the header, so even an empty section moves the cursor on and the main
    // loop cannot stand still. The line that ends the section is not consumed, since it may be the
    // next header.
    for (++c.index; !c.AtSectionEnd(); ++c.index) {
        QString key, value;
        if (SplitNameValue(c.lines[c.index].text, key, value) == 0) continue;
        apply(c.lines[c.index].number, key, value);
    }
}

// Reads a section of records into its table, emptied first.
template <class Table, class Row = typename Table::value_type>
void ReadRecords(Cursor& c, const QString& header, Table& table, std::initializer_list<KeyRule<Row>> rules) {
    table.clear();
    // Needed only to name the opening key in the refusal below. It is dereferenced there without a
    // test, so each rule list must have a key that opens.
    const auto opener = std::find_if(rules.begin(), rules.end(), [](const KeyRule<Row>& r) {
        return r.role == Role::Opens || r.role == Role::OpensAndCloses;
    });
    bool open = false;
    ReadKeyLines(c, [&](int line, const QString& key, const QString& value) {
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&](const KeyRule<Row>& r) { return key == QLatin1String(r.key); });
        if (rule == rules.end()) return;
        const KeyValue kv{header, line, key, value};
        // An opening key starts a new row even while a record is open; the row before it stays in
        // the table with the fields it has. For [Files], Source, DestDir, TypeFile make one row,
        // and a DestDir after that is refused until the next Source.
        if (rule->role == Role::Opens || rule->role == Role::OpensAndCloses) {
            Row row{};
            // The value is set before the row is added, so a refused value adds no row.
            rule->set(row, kv);
            table.push_back(std::move(row));
            open = true;
        } else {
            if (!open)
                kv.Refuse(QStringLiteral("ключ «%1» стоит вне записи: запись начинает ключ «%2»")
                              .arg(key, QLatin1String(opener->key)));
            // `open` becomes true only after a row has been added, so back() has a row to give.
            rule->set(table.back(), kv);
        }
        if (rule->role == Role::Closes || rule->role == Role::OpensAndCloses) open = false;
    });
}

void ReadGeneralInformation(Cursor& c, const QString& header, TGeneralInfo& info) {
    info = TGeneralInfo{};
    static const std::pair<const char*, QString TGeneralInfo::*> keys[] = {
        {"AppName", &TGeneralInfo::AppName},
        {"AppVersion", &TGeneralInfo::AppVersion},
        {"Subject", &TGeneralInfo::Subject},
        {"DefaultCatalogName", &TGeneralInfo::DefaultCatalogName},
        {"AppCopyright", &TGeneralInfo::AppCopyright},
        {"PublisherURL", &TGeneralInfo::PublisherURL},
        {"UpdatesURL", &TGeneralInfo::UpdatesURL},
        {"Contact", &TGeneralInfo::Contact},
        {"SupportURL", &TGeneralInfo::SupportURL},
        {"SupportTelefon", &TGeneralInfo::SupportTelefon},
        {"SupportICQ", &TGeneralInfo::SupportICQ},
        {"SupportEMail", &TGeneralInfo::SupportEMail},
    };
    ReadKeyLines(c, [&](int line, const QString& key, const QString& value) {
        for (const auto& [name, field] : keys) {
            if (key != QLatin1String(name)) continue;
            const KeyValue kv{header, line, key, value};
            // Only DefaultCatalogName is used as a path, for the package folder among others, so
            // it alone gets the width and drive-letter checks. The other values are taken as they
            // stand.
            info.*field = field == &TGeneralInfo::DefaultCatalogName ? kv.Path(field_width::kPath) : value;
        }
    });
}

namespace w = field_width;

// The table sections, in the order the reader tests the headers.
enum Section { kModuls, kFiles, kGroups, kDialogs, kFoldersMenu, kShutCutsMenu, kDirectoryInst, kIniFiles, kTableSections };

// The order must match the Section enum: the position of a header found here is cast to a Section,
// which picks the case in ReadTableSection. A new section needs an enumerator before
// kTableSections, a header at the same place and a case.
const std::array<const char*, kTableSections> kTableHeaders = {
    "[Moduls]", "[Files]", "[Groups]", "[Dialogs]", "[FoldersMenu]", "[ShutCutsMenu]", "[DirectoryInst]", "[IniFiles]"};

void ReadTableSection(Section s, Cursor& c, const QString& h, TdmSetupClient& dm) {
    switch (s) {
    case kModuls:
        ReadRecords<QStringList, QString>(c, h, dm.mtModuls, {
            {"Source", Role::OpensAndCloses, [](QString& r, const KeyValue& v) { r = v.PackagePath(w::kPath); }}});
        break;
    case kFiles:
        ReadRecords(c, h, dm.mtFiles, {
            {"Source", Role::Opens, [](TFileRow& r, const KeyValue& v) { r.Source = v.PackagePath(w::kPath); }},
            {"DestDir", Role::Fills, [](TFileRow& r, const KeyValue& v) { r.Dest = v.Path(w::kPath); }},
            {"GroupID", Role::Fills, [](TFileRow& r, const KeyValue& v) { r.GroupID = v.Int(); }},
            {"KeepExisting", Role::Fills, [](TFileRow& r, const KeyValue& v) { r.KeepExisting = v.YN(); }},
            {"TypeFile", Role::Closes, [](TFileRow& r, const KeyValue& v) { r.IsFile = v.Flag(); }}});
        break;
    case kGroups:
        // GroupID opens a record here but only fills one in [Files], which is why every section
        // has its own rules.
        ReadRecords(c, h, dm.mtGroups, {
            {"GroupID", Role::Opens, [](TGroupRow& r, const KeyValue& v) { r.GroupSetupID = v.Int(); }},
            {"GrouName", Role::Fills, [](TGroupRow& r, const KeyValue& v) { r.GroupSetupName = v.Text(w::kGroupName); }},
            {"TypecalSetup", Role::Fills, [](TGroupRow& r, const KeyValue& v) { r.TypycalSetup = v.YN(); }},
            {"MinimalSetup", Role::Closes, [](TGroupRow& r, const KeyValue& v) { r.MinimalSetup = v.YN(); }}});
        break;
    case kDialogs:
        ReadRecords<std::vector<int>, int>(c, h, dm.mtDialogs, {
            {"DialogsID", Role::OpensAndCloses, [](int& r, const KeyValue& v) { r = v.Int(); }}});
        break;
    case kFoldersMenu:
        ReadRecords(c, h, dm.mtFoldersMenu, {
            {"FolderGroupID", Role::Opens, [](TFolderMenuRow& r, const KeyValue& v) { r.GroupID = v.Int(); }},
            {"FolderValueName", Role::Fills, [](TFolderMenuRow& r, const KeyValue& v) { r.ValueName = v.Text(w::kTag); }},
            {"FolderName", Role::Closes, [](TFolderMenuRow& r, const KeyValue& v) { r.FolderName = v.Path(w::kPath); }}});
        break;
    case kShutCutsMenu:
        ReadRecords(c, h, dm.mtShutCut, {
            {"ShutCutsGroupID", Role::Opens, [](TShortcutRow& r, const KeyValue& v) { r.GroupID = v.Int(); }},
            {"ShutCutName", Role::Fills, [](TShortcutRow& r, const KeyValue& v) { r.ShutCutName = v.Path(w::kPath); }},
            {"ShutCutRunFile", Role::Closes, [](TShortcutRow& r, const KeyValue& v) { r.ShutCutRunFile = v.Path(w::kPath); }}});
        break;
    case kDirectoryInst:
        ReadRecords(c, h, dm.mtDirInst, {
            {"ValueName", Role::Opens, [](TDirInstRow& r, const KeyValue& v) { r.ValueName = v.Text(w::kTag); }},
            {"LabelNameDir", Role::Fills, [](TDirInstRow& r, const KeyValue& v) { r.LabelNameDir = v.Text(w::kPath); }},
            {"DirectoryName", Role::Fills, [](TDirInstRow& r, const KeyValue& v) { r.DirectoryName = v.Path(w::kPath); }},
            {"Ext", Role::Fills, [](TDirInstRow& r, const KeyValue& v) { r.Ext = v.Text(w::kExt); }},
            {"IsFile", Role::Closes, [](TDirInstRow& r, const KeyValue& v) { r.IsFile = v.Flag(); }}});
        break;
    case kIniFiles:
        // The template is read from the package and must stay inside it, hence PackagePath. The
        // file to be written goes elsewhere, so its name only has to be a valid script path.
        ReadRecords(c, h, dm.mtGen_IniFiles, {
            {"GroupID", Role::Opens, [](TIniFileRow& r, const KeyValue& v) { r.GroupID = v.Int(); }},
            {"FileName", Role::Fills, [](TIniFileRow& r, const KeyValue& v) { r.IniFileName = v.Path(w::kPath); }},
            {"KeepExisting", Role::Fills, [](TIniFileRow& r, const KeyValue& v) { r.KeepExisting = v.YN(); }},
            {"ScriptFileName", Role::Closes, [](TIniFileRow& r, const KeyValue& v) { r.LocationScript = v.PackagePath(w::kLongPath); }}});
        break;
    case kTableSections: break;
    }
}

}  // namespace

// After a throw, `info` and `dm` hold what was read before the fault, so a caller must not go on
// with them; LoadScript returns false and the wizard does not start.
void ReadInstallScript(QByteArrayView bytes, TGeneralInfo& info, TdmSetupClient& dm) {
    info = TGeneralInfo{};
    dm = TdmSetupClient{};
    Cursor c{StripScriptComments(win1251::decode(bytes))};
    std::array<bool, kTableSections> read{};
    const QString general = QStringLiteral("[General Information]");
    while (c.index < c.lines.size()) {
        const QString line = TrimBlanks(c.lines[c.index].text);
        if (line == general) {
            ReadGeneralInformation(c, general, info);
            // The section reader has already moved the cursor, so stepping on here would skip the
            // next header.
            continue;
        }
        const auto header = std::find_if(kTableHeaders.begin(), kTableHeaders.end(),
                                         [&](const char* h) { return line == QLatin1String(h); });
        if (header == kTableHeaders.end()) {
            // The lines under an unknown header are passed over here one by one, until a known
            // header turns up.
            ++c.index;
            continue;
        }
        const auto s = Section(header - kTableHeaders.begin());
        ReadTableSection(s, c, line, dm);
        read[s] = true;
    }
    // Tested after the whole file is read, so the sections may come in any order. The first
    // missing one in the order of kTableHeaders is reported; [General Information] is not among
    // them and may be absent.
    for (int s = 0; s < kTableSections; ++s)
        if (!read[s])
            throw TScriptError(QLatin1String(kTableHeaders[s]), 0,
                               QStringLiteral("раздела нет в файле; он нужен, даже пустой"));
}
