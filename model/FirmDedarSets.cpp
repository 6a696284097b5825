/*
 * Keeps the firm settings in use, copies settings between objects and supplies the captions shown
 * for them. The current object lives in a holder created on first use; Firm_Dedar_Sets fills it
 * with defaults when it is empty, and InstallFirmDedarSets swaps in another one while keeping the
 * old. A login goes through StartFirmDedarSets, which installs first and then runs the firm script
 * through the runner. That runner must have been set with SetFirmScriptRunner beforehand, or the
 * script is passed over. Copying works by property name, driven by the two name lists.
 */
#include "model/FirmDedarSets.h"

#include "lib/VMess.h"

#include <QMetaProperty>
#include <memory>
#include <vector>

namespace {

// Copies the named published properties, in the given order, from source to target.
template <size_t N>
void CopyProperties(const QObject& source, QObject& target, const char* const (&names)[N]) {
    // Values travel as QVariant and names are checked only at run time. A name that is not a
    // declared property would not stop the build: the read gives an invalid value and the write
    // does not reach the intended member. Keep the lists in step with the Q_PROPERTY names.
    for (const char* name : names) target.setProperty(name, source.property(name));
}

// What Assign of the colours copies: the first fifteen; the pipe and tie-hanger pens stay.
const char* const kAssignedColors[] = {
    "cmColorPodium", "cmColorDoorBord", "cmColorSect", "cmColorSectNotMat", "cmBackGr",
    "cmColorBackDVP", "cmColorBackDSP8", "cmColorBackDSP18", "cmColorZadnSten", "cmColorSizes",
    "cmDeletedSectNum", "cmKudaColor", "cmRasmerSectNum", "cmColorRazm", "FontRazm",
};

// What Assign of the firm settings copies after the colours; the markup, the loop limit, the
// part-kind names and everything else a firm script sets stay as they are.
const char* const kAssignedSettings[] = {
    "cmOtstLine", "cmZapasTop", "cmDlinaVinos", "VinosDiag", "LamChar", "WidthPotolokOst",
    "MaxRazmAntresolDoor", "KoefCenDoorAntresolAl", "KoefCenDoorAntresol", "PustColor",
    "IDSysDefault", "IDAlgCalcCen", "RastMegduPodEl", "RastPoBokElem", "XOtst", "YOtst", "TolDSP",
};

// Pairs a published property name with its caption. Both point to string literals, so the table
// owns nothing and a QString is made only when a caption is asked for.
struct Caption {
    const char* property;
    const char16_t* caption;
};

// Property names are the keys and must match the published ones letter for letter. Captions are
// not unique: TolstDVP and TolstDVPRash share one, as do teDoor and StrDoor, so a property cannot
// be found back from its caption.
const Caption kCaptions[] = {
    {"IDSysDefault", u"ID системы по умолчанию"},
    {"RastMegduPodEl", u"Растояние между элементами"},
    {"RastPoBokElem", u"Растояние по бокам эл."},
    {"XOtst", u"Ветикальный отступ"},
    {"YOtst", u"Горизонтальный отступ"},
    {"TolDSP", u"Толщина ДСП, мм"},
    {"PustColor", u"Символ для отступов"},
    {"KoefCenDoorAntresol", u"КоэфДверейАнтресольных"},
    {"KoefCenDoorAntresolAl", u"КоэфДверейАнтресольныхAl"},
    {"MaxRazmAntresolDoor", u"МаксРазмерАнтресольныхДв"},
    {"WidthPotolokOst", u"МинимальныйОстатокДеленияДСП"},
    {"LamChar", u"СимволОтметкиЛаминации"},
    {"VinosDiag", u"ВыноскаПоДиагонали"},
    {"cmDlinaVinos", u"ДлинаВыноски"},
    {"cmZapasTop", u"РастояниеОтВыноски"},
    {"cmOtstLine", u"ОтступНадписиОтЛинии"},
    {"KoefNacenk", u"КоэффициентНаценки, %"},
    {"IsArhivModel", u"Архивировать модель"},
    {"NameBaseVal", u"Базовая валюта"},
    {"NameCurrVal", u"Текущая валюта по умолч."},
    {"StoimRazgrPogrRab", u"Стоимость разгр./погр. раб."},
    {"CurrMagazine", u"Текущий магазин"},
    {"TolstActivacStenk", u"Толстина активации стенок"},
    {"Str_DVP", u"Надпись ДВП"},
    {"Str_DSP", u"Надпись ДСП"},
    {"NonColor", u"Пустой цвет"},
    {"strPlankPrim", u"Надпись планки примыкающей"},
    {"KromkaCText", u"Надпись кромки"},
    {"TolstRisDoor", u"Толщина рисования двери"},
    {"KatStrelk1", u"Размер стрелки 1"},
    {"KatStrelk2", u"Размер стрелки 2"},
    {"MaxDlinDSP", u"Максимальная длина ДСП"},
    {"teDoor", u"Надпись дверей"},
    {"tePotolok", u"Надпись потолка"},
    {"tePodium", u"Надпись подиума"},
    {"tePol", u"Подпись пола"},
    {"teZadnStenk", u"Подпись задней стенки"},
    {"teBokovin", u"Подпись боковин"},
    {"teStoik", u"Подпись стоек"},
    {"tePolk", u"Подпись полок"},
    {"teFalsePanel", u"Подпись фальш-панели"},
    {"teDnoBox", u"Подпись дно ящика"},
    {"strArk", u"Подпись арки"},
    {"strKromkaCTree", u"Подпись кромки"},
    {"StrZerkalo", u"Надпись зеркала"},
    {"StrPotolok", u"Подпись потолка"},
    {"StrPodiumFront", u"Подпись подиума переднего"},
    {"StrPodiumBok", u"Подпись подиума бокового"},
    {"StrPodiumUp", u"Подпись подиума верхнего"},
    {"eiShtuk", u"Обозначение штук"},
    {"eiKvMetr", u"Обозначение кв. метров"},
    {"eiMP", u"Обозначение метров погонных"},
    {"teRadiusPolk", u"Радиусная полка"},
    {"teKosPolk", u"Косая полка"},
    {"OtstKosRad", u"Отступ косой или рад. полки"},
    {"OtstKos2", u"Отступ косой или рад. полки 2"},
    {"TolstDoorRazdv", u"Толщина дверей раздвижных"},
    {"ThreePetliHeight", u"Высота петель"},
    {"ZapasSchet", u"Запас счёток"},
    {"ZapasRegDoor", u"Запас для регулировки дверей"},
    {"OtstTruba", u"Отступ для трубы"},
    {"OtstPolkVidvig", u"Отступ для полки выдвижной"},
    {"OtstPolkVidvigFrontFPanel", u"Отступ передней фальшпанели для полки выдвижной"},
    {"VisotaFPanelPolkVidvig", u"Высота фальшпанели полки выдвижной"},
    {"GlubPolkObuv", u"Глубина полки для обуви"},
    {"VisotPolkObuv", u"Высота полки для обуви"},
    {"PotolokZapas_Stenk", u"Запас для потолка с каждой стороны, если есть стенки шкафа по бокам"},
    {"PotolokZapas_NotStenk", u"Запас для потолка с каждой стороны, если нет стенок шкафа. Крепление к стене."},
    {"PotolokFrontZapas_Lamp", u"Запас спереди для потолка, если есть лампы"},
    {"PotolokFrontZapas_NotLamp", u"Запас спереди для потолка, если нет ламп"},
    {"ZapasPolkObuv", u"Запас для полки обувной"},
    {"ZapasBox", u"Запас для ящика по ширине"},
    {"ZapasGlubBox", u"Запас по глубине для ящика"},
    {"ZapasHeightBox", u"Запас для ящика по высоте"},
    {"ZapasFalsePanelBox", u"Запас для фальшпанели ящика по ширине"},
    {"ZapasDoorNotTree", u"Запас для зеркала и стекла, если окантовка под дерево"},
    {"ZapasDoorPetlGlub", u"Запас по глубине для полок, находящихся за петлевыми дверями"},
    {"ZapasOtSten", u"Запас от стены"},
    {"ZapasDorrPetliGlub", u"Запас для дверей на петлх в глубину"},
    {"ZapasDnoBox", u"Запас для дна ящика"},
    {"OtstupSpace", u"Отступ"},
    {"TolstBoxStenk", u"Толщина стенок ящика"},
    {"TolstDVP", u"Толщина ДВП"},
    {"LoopBreak", u"Количество циклов для обработки зацикленности"},
    {"TopOtstDverPetl", u"Отступ сверху, снизу или с боков для дверей на петлях"},
    {"MegduOtstDoorPetli", u"Отступ между створками дверей"},
    {"KromkChar", u"Обозначение кромки"},
    {"ZazorBoxNotRuch", u"Зазор ящ. без ручек"},
    {"TolstTruba", u"Толщина трубы"},
    {"DefaultLampColor", u"Цвет лампы по умолчанию"},
    {"ZazorKorzina", u"Зазор между корзинами или корзиной и ящиком"},
    {"ZazorBox", u"Зазор между ящиками"},
    {"ZazorKorzina_Polka", u"Зазор корзина (ящик) - полка"},
    {"ZazorKorzina_Pol", u"Зазор корзина (ящик) - пол"},
    {"ZazorKorzina_Podium", u"Зазор корзина (ящик) - подиум"},
    {"TolstProkladk_Door", u"Толщина прокладок двери"},
    {"ShirinPlankPrim", u"Ширина планки примыкающей"},
    {"OtstRadPolk8", u"Отступ для радиусных полок, если задняя стенка 8 и 10 мм"},
    {"OtstRadPolk18", u"Отступ для радиусных полок, если задняя стенка 18 мм"},
    {"CalcMeloch", u"Расчитывать мелочь"},
    {"CachedScripts", u"Кэшировать скрипты"},
    {"CacheScriptFileName", u"Название файла кэша скриптов"},
    {"ReklText", u"Рекламный текст"},
    // The settings window shows these under the names scripts use, or the captions below.
    {"IDAlgCalcCen", u"Алгоритм расчёта цен"},
    {"PeresechDoorTree1", u"PeresechDoorTree1"},
    {"PeresechDoorTree2", u"PeresechDoorTree2"},
    {"PeresechDoorMetal1", u"PeresechDoorMetal1"},
    {"PeresechDoorMetal2", u"PeresechDoorMetal2"},
    {"StrDoor", u"Надпись дверей"},
    {"StrStoik", u"Подпись стоек"},
    {"StrPolk", u"Подпись полок"},
    {"StrDoorDoc", u"StrDoorDoc"},
    {"TolstDVPRash", u"Толщина ДВП"},
    {"TreeWord", u"TreeWord"},
    {"MetWord", u"MetWord"},
    {"OtstVobo", u"OtstVobo"},
    // The drawing colours (TColors_Dedar).
    {"cmColorPodium", u"Цвет подиума"},
    {"cmColorDoorBord", u"Цвет бордюра двери"},
    {"cmColorSect", u"Цвет линии секции"},
    {"cmColorSectNotMat", u"Цвет секции без свойств"},
    {"cmBackGr", u"Цвет фона рабочей пов."},
    {"cmColorBackDVP", u"Цвет задней стенки ДВП"},
    {"cmColorBackDSP8", u"Цвет задней стенки ДСП8"},
    {"cmColorBackDSP18", u"Цвет задней стенки ДВП18"},
    {"cmColorZadnSten", u"Цвет задней стенки"},
    {"cmColorSizes", u"Цвет для изменения разм."},
    {"cmDeletedSectNum", u"Цвет удаляемой секции"},
    {"cmKudaColor", u"Цвет ячейки, для объед."},
    {"cmRasmerSectNum", u"Размер номеров секции"},
    {"cmColorRazm", u"Цвет надписей размеров"},
    {"FontRazm", u"Шрифт для размеров"},
    {"clTrubaPen", u"Цвет трубы"},
    {"clVeshGalstuk", u"Цвет вешалки для галстуков"},
    {"CityDefault", u"Город нового заказчика"},
};

// Function-local, so it is constructed at the first call, even when that call comes from another
// file's static initialisation. It starts empty, which RunFirmScript tests for.
FirmScriptRunner& Runner() {
    static FirmScriptRunner runner;
    return runner;
}

// Owns the settings in use and all those they took the place of. The vector stores pointers, so
// when it grows the settings objects themselves do not move and references to them stay valid.
struct FirmSetsHolder {
    std::unique_ptr<TFirm_Dedar_Sets> current;
    std::vector<std::unique_ptr<TFirm_Dedar_Sets>> replaced;
};

// The one holder of the program, created at the first call; both reading and installing the
// settings go through it.
FirmSetsHolder& Holder() {
    static FirmSetsHolder holder;
    return holder;
}

}  // namespace

void TColors_Dedar::Assign(const QObject* source) {
    auto* colors = qobject_cast<const TColors_Dedar*>(source);
    if (!colors) return TXMLObject::Assign(source);
    // Copying onto itself is skipped as having nothing to do.
    if (colors != this) CopyProperties(*colors, *this, kAssignedColors);
}

// The colours object is made once here, with the settings as its parent, and stays the same object
// for their whole life.
TFirm_Dedar_Sets::TFirm_Dedar_Sets(QObject* parent) : QObject(parent), colors_(new TColors_Dedar(this)) {}

void TFirm_Dedar_Sets::SetSetsColor(TColors_Dedar* colors) {
    // Null and the already owned object are ignored. Otherwise the contents are copied, so the
    // caller keeps its own object and may change or delete it afterwards.
    if (colors && colors != colors_) colors_->Assign(colors);
}

void TFirm_Dedar_Sets::Assign(const QObject* source) {
    auto* sets = qobject_cast<const TFirm_Dedar_Sets*>(source);
    // AssignError has to leave by an exception: the lines below use sets without testing it for
    // null again.
    if (!sets) AssignError(source, this);
    if (sets == this) return;
    // The colours are copied object to object and are not in the name list. As a property,
    // SetsColor holds a pointer, and each settings object has to keep its own colours.
    colors_->Assign(sets->colors_);
    CopyProperties(*sets, *this, kAssignedSettings);
}

QString TFirm_Dedar_Sets::RunFirmScript(const QString& scriptText) {
    // An empty result has two meanings, that the script ran to its end or that no runner is set; a
    // caller cannot tell them apart from the result.
    return Runner() ? Runner()(*this, scriptText) : QString();
}

// Goes through the table from the top and returns the first match; case counts. "TolDSP" gives
// "Толщина ДСП, мм", while "SetsColor" has no entry and gives an empty string.
QString TFirm_Dedar_Sets::Caption(const QString& property) {
    // Needs auto here: inside this method the name Caption means the method itself, not the
    // struct.
    for (const auto& c : kCaptions)
        if (property == QLatin1StringView(c.property)) return QString::fromUtf16(c.caption);
    return QString();
}

// Takes the place of any earlier runner and runs nothing by itself, so settings already in use are
// unchanged. An empty function turns firm scripts off again.
void SetFirmScriptRunner(FirmScriptRunner runner) { Runner() = std::move(runner); }

// The returned reference belongs to the settings of this moment. After a login it still refers to
// the older object, so code that wants the current values should call again and not store it.
TFirm_Dedar_Sets& Firm_Dedar_Sets() {
    FirmSetsHolder& holder = Holder();
    // Reached only when nothing was installed yet. The defaults made here are later set aside like
    // any other settings.
    if (!holder.current) holder.current = std::make_unique<TFirm_Dedar_Sets>();
    return *holder.current;
}

TFirm_Dedar_Sets& StartFirmDedarSets(const QString& firmScript) {
    // Installed before the script runs, so whatever calls Firm_Dedar_Sets() during the script
    // already gets the new object, partly filled.
    TFirm_Dedar_Sets& sets = InstallFirmDedarSets(std::make_unique<TFirm_Dedar_Sets>());
    const QString failure = sets.RunFirmScript(firmScript);
    // A failure is only reported. The new settings stay in place with what the script had set, and
    // the caller gets them back as after a full run.
    if (!failure.isEmpty()) ShowError(FirmScriptFailureText(failure));
    return sets;
}

// The report comes first and a full stop is added right after it, so it should not end with one.
// The text's promise that the remaining settings are the built-in ones holds when the script ran
// on a newly made object.
QString FirmScriptFailureText(const QString& report) {
    return report + QStringLiteral(".\n\nРабота продолжается с теми настройками фирмы, которые скрипт успел задать, "
                                   "остальные — встроенные. Исправьте скрипт в справочнике «Наша фирма»: "
                                   "исправление действует со следующего входа.");
}

// Takes over ownership. The argument must not be null, since the result is dereferenced at the
// end. No script is run here, so the object has to arrive already filled.
TFirm_Dedar_Sets& InstallFirmDedarSets(std::unique_ptr<TFirm_Dedar_Sets> sets) {
    FirmSetsHolder& holder = Holder();
    // The old object must be moved away before the next assignment, which would otherwise delete
    // it and leave references from earlier Firm_Dedar_Sets() calls dangling. On a first
    // installation with nothing in use there is nothing to keep. Each further login adds one
    // object to the vector.
    if (holder.current) holder.replaced.push_back(std::move(holder.current));
    holder.current = std::move(sets);
    return *holder.current;
}
