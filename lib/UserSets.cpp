/*
 * Loads a user's settings and rights from key = value text and resets them, driven by tables that
 * bind each key to a member of the target struct. LoadKeys splits the text into lines, finds the
 * binding for a line's key and lets SetField convert the value by the member's type. Resetting
 * reads the same member from a default-built object, so the initialisers in the header are the one
 * source of defaults. The remaining methods build report and temporary file paths from the program
 * folder in DBInfo, which must be filled before they are called.
 */
#include "lib/UserSets.h"

#include "lib/AppConsts.h"
#include "lib/SettingsText.h"
#include "lib/UserProg.h"
#include "lib/VMess.h"

#include <QFileInfo>
#include <QStringList>
#include <span>
#include <variant>

namespace {

// A work mode written as text ("FastMode" or anything else).
template <class T>
struct ModeField {
    // Wrapped in a struct because a bare int member pointer is already an alternative of FieldRef;
    // the separate type is what makes SetField read a mode word instead of digits.
    int T::*field;
};

// Member pointers hold no object, so one constant table serves every instance of T.
template <class T>
using FieldRef = std::variant<bool T::*, int T::*, QString T::*, ModeField<T>>;

template <class T>
struct KeyBinding {
    const char16_t* key;
    FieldRef<T> field;
};

// Merges several lambdas into one visitor, so that std::visit picks the branch by the type of the
// member pointer.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

template <class T>
const T& Defaults() {
    // Built on first use and shared by all later calls for the same T, so it must stay unchanged.
    static const T defaults;
    return defaults;
}

template <class T>
void ResetField(T& obj, const FieldRef<T>& field) {
    // The generic branch covers the bool, int and text members; a mode has to be unwrapped first
    // and so has its own branch.
    std::visit(Overloaded{[&](ModeField<T> m) { obj.*m.field = Defaults<T>().*m.field; },
                          [&](auto member) { obj.*member = Defaults<T>().*member; }},
               field);
}

// A bad integer shows the key and the value and returns the key to its built-in default,
// so one typo does not stop the rest of the text from loading.
void SetInteger(int& target, int defaultValue, const QString& key, const QString& value) {
    bool ok = false;
    // Empty text, text such as "12x" and numbers outside the range of int all leave ok false.
    int number = value.toInt(&ok, 10);
    if (ok) {
        target = number;
        return;
    }
    ShowError(QStringLiteral("Неверное целое значение ключа \"%1\": \"%2\"").arg(key, value));
    // The default replaces whatever the field held before, including a value set by an earlier
    // line.
    target = defaultValue;
}

template <class T>
void SetField(T& obj, const KeyBinding<T>& binding, const QString& value) {
    // Only the plain int branch can report a bad value, which is why it alone needs the key's name
    // and the default. Adding a type to FieldRef requires a branch here, or std::visit does not
    // compile.
    std::visit(Overloaded{
                   [&](bool T::*m) { obj.*m = SettingsBool(value); },
                   [&](int T::*m) {
                       SetInteger(obj.*m, Defaults<T>().*m, QString::fromUtf16(binding.key), value);
                   },
                   [&](QString T::*m) { obj.*m = value; },
                   [&](ModeField<T> m) { obj.*m.field = TSystem_Sets::ModeFromText(value); },
               },
               binding.field);
}

// Lines end with CR LF, CR or LF.
QStringList SplitLines(QString text) {
    // The pair has to go first: replacing CR alone beforehand would turn one CR LF into two line
    // ends and add an empty line.
    text.replace(QLatin1StringView("\r\n"), QLatin1StringView("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Each line sets the first key it matches; unknown keys and lines without "=" are ignored,
// and a key given twice keeps the value of its last line.
template <class T>
void LoadKeys(T& obj, std::span<const KeyBinding<T>> bindings, const QString& text) {
    const QStringList lines = SplitLines(StripComments(text));
    for (const QString& line : lines) {
        const QString key = KeyOf(line);
        if (key.isEmpty()) continue;
        for (const KeyBinding<T>& binding : bindings) {
            // Only the table's name is upper-cased here, so the match relies on KeyOf giving the
            // key in upper case; the tables can then keep readable mixed case.
            if (QString::fromUtf16(binding.key).toUpper() != key) continue;
            SetField(obj, binding, ValueOf(line));
            break;
        }
    }
}

template <class T>
void ResetKeys(T& obj, std::span<const KeyBinding<T>> bindings) {
    // Works from the table, so a member without a binding keeps its value.
    for (const KeyBinding<T>& binding : bindings) ResetField(obj, binding.field);
}

// Keys in the order the parser tests them.
const KeyBinding<TSecurity> kSecurityKeys[] = {
    {u"МожетИзменятьШаблонОтчётов", &TSecurity::canChangeReportTemplates},
    {u"ПраваДоступа", &TSecurity::accessLevel},
    {u"МожетРедактироватьРезультирующийДокумент", &TSecurity::canEditResultDocument},
    {u"Проверяющий", &TSecurity::isChecker},
    {u"МожетРедактироватьМеню", &TSecurity::canEditMenu},
    {u"МожетРедактироватьВидимостьСтолбцовТаблицы", &TSecurity::canChangeColumnVisibility},
    {u"МожетРедактироватьНазваниеСтолбцовТаблицы", &TSecurity::canRenameColumns},
    {u"СохранятьСостояниеТаблицы", &TSecurity::saveGridState},
    {u"НастройкиТаблицыПоУмолчаниюИзПользователя", &TSecurity::defaultGridUser},
    {u"АдминистраторВарнела", &TSecurity::adminOtherProduct},
    {u"АдминистраторСклада", &TSecurity::adminSklad},
    {u"АдминистраторВсехМодулей", &TSecurity::adminAllModules},
    {u"АдминистраторПринтеров", &TSecurity::adminPrinters},
    {u"МожетНастраиватьРабочийСтол", &TSecurity::canSetUpDesktop},
    {u"МожетИзменятьСправочники", &TSecurity::canChangeRefBooks},
    {u"МожетИзменятьСправочникиКоэффициентов", &TSecurity::canChangeCoefBooks},
    {u"МожетИзменятьБазовыеЦены", &TSecurity::canChangeBasePrices},
    {u"МожетИзменятьСистемныеСправочники", &TSecurity::canChangeSystemBooks},
    {u"МожетРедактироватьНовости", &TSecurity::canEditNews},
};

// A new setting needs a row here as well as its member: without one it is neither loaded nor
// returned to its default by ResetKeys.
const KeyBinding<TUser_Sets> kUserKeys[] = {
    {u"ВидитНеофициальное", &TUser_Sets::seesUnofficial},
    {u"ФирмаПоУмолчанию", &TUser_Sets::defaultFirm},
    {u"НеизвестнаяФирма", &TUser_Sets::unknownFirm},
    {u"ПоказыватьСчета", &TUser_Sets::showInvoices},
    {u"ПоддержкаНеофСклада", &TUser_Sets::unofficialSklad},
    {u"СкладПоУмолчанию", &TUser_Sets::defaultSklad},
    {u"РежимРаботы", ModeField<TUser_Sets>{&TUser_Sets::mode}},
    {u"ОтчётыВБазеДанных", &TUser_Sets::reportsInDatabase},
    {u"ПутьКОтчётам", &TUser_Sets::reportPath},
    {u"TmpКаталог", &TUser_Sets::tmpFolder},
    {u"ПереименовыватьБезВопросов", &TUser_Sets::renameWithoutAsking},
    {u"ПроверятьРезерв", &TUser_Sets::checkReserve},
    {u"ВремяПроверкиРезерва", &TUser_Sets::reserveCheckTime},
    {u"ВремяОбновленияИнформации", &TUser_Sets::infoRefreshTime},
    {u"ВремяОбновленияИнформацииВЖурналах", &TUser_Sets::journalRefreshTime},
    {u"НазваниеПрофиля", &TUser_Sets::profileName},
    {u"АвтоСохранениеТаблицы", &TUser_Sets::autoSaveGrid},
    {u"ТекущийЯзык", &TUser_Sets::language},
    {u"АлгоритмСписания", &TUser_Sets::writeOffAlgorithm},
};

const KeyBinding<TSkladSets> kSkladKeys[] = {
    {u"Склады", &TSkladSets::sklads},
    {u"МожетРаботатьСоВсемиСкладами", &TSkladSets::allSklads},
};

const KeyBinding<TFirmSets> kFirmKeys[] = {
    {u"Фирмы", &TFirmSets::firms},
    {u"МожетРаботатьСоВсемиФирмами", &TFirmSets::allFirms},
};

}  // namespace

// The type argument is written out because T cannot be deduced from an array passed as a span;
// once it is given, the array converts by itself.
void TSecurity::LoadFromStr(const QString& text) { LoadKeys<TSecurity>(*this, kSecurityKeys, text); }
void TSecurity::ResetToDefaults() { *this = TSecurity(); }

void TSkladSets::LoadFromStr(const QString& text) { LoadKeys<TSkladSets>(*this, kSkladKeys, text); }
void TSkladSets::Clear() { *this = TSkladSets(); }

void TFirmSets::LoadFromStr(const QString& text) { LoadKeys<TFirmSets>(*this, kFirmKeys, text); }
void TFirmSets::Clear() { *this = TFirmSets(); }

void TUser_Sets::LoadFromStr(const QString& text) { LoadKeys<TUser_Sets>(*this, kUserKeys, text); }

void TUser_Sets::ResetToDefaults() {
    // Assigning a fresh TUser_Sets would also wipe the members that the program sets itself, so
    // only the bound ones are reset and the owned objects are cleared one by one.
    ResetKeys<TUser_Sets>(*this, kUserKeys);
    security.ResetToDefaults();
    sklads.Clear();
    firms.Clear();
}

QString TUser_Sets::GetModeText() const {
    switch (mode) {
        case kFastMode: return QStringLiteral("Быстрый режим");
        case kFullMode: return QStringLiteral("Полный режим");
        default: ShowError(QStringLiteral("Не известный режим приложения!")); return QString();
    }
}

QString WithTrailingSeparator(const QString& folder) {
    // Adding a separator to an empty name would turn a relative path into one that starts at the
    // root.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

QString TUser_Sets::GetReportFileName(const QString& fileName, bool keepPath) const {
    const QString progDir = WithTrailingSeparator(DBInfo.ProgDir);
    // With ProgDir "/srv/set" and the name "a.rpt" this tries "/srv/set/a.rpt", then
    // "/srv/set/Report/a.rpt"; a file in the program folder itself wins.
    QString path = progDir + fileName;
    if (QFileInfo::exists(path)) return path;
    path = progDir + QStringLiteral("Report/") + fileName;
    if (QFileInfo::exists(path)) return path;
    ShowError(QStringLiteral("Не найден файл отчёта: ") + path);
    return keepPath ? path : QString();
}

QString TUser_Sets::GetTmpFileName(const QString& fileName, int& error) const {
    // The inner call separates the two parts, the outer one ends the result: "/srv/set" and "Tmp"
    // give "/srv/set/Tmp/". With an empty tmpFolder the program folder itself is used.
    const QString folder = WithTrailingSeparator(WithTrailingSeparator(DBInfo.ProgDir) + tmpFolder);
    // Only the folder is checked; the file need not exist yet.
    if (QFileInfo(folder).isDir()) {
        error = 0;
        return folder + fileName;
    }
    ShowError(QStringLiteral("Не найден временный каталог: ") + folder);
    // The returned folder is not empty here, so callers have to test error rather than the result.
    error = 1;
    return folder;
}
