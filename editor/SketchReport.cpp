/*
 * Feeds the printed sketch from the model, the sketch row and the print options. Attach connects a
 * report to this object: the band source walks the document lines through row_, and each value the
 * report asks for goes by name through a table of getter functions. BeginDoc sums the total before
 * the lines are printed. The getters read Row, Options and the model at the moment of the call, so
 * Row and Options must be filled before the report runs.
 */
#include "editor/SketchReport.h"

#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "platform/report/Report.h"

#include <map>

namespace {

using Getter = QVariant (*)(const TSketchReport&, const TComplDoc_CollectionItem*, TModelDedar_ListCollection&);

// A line value: none past the last line.
template <class T>
QVariant lineValue(const TComplDoc_CollectionItem* line, T (TComplDoc_CollectionItem::*get)() const) {
    // An invalid QVariant stands for "no value", so a line variable used outside the lines prints
    // nothing instead of reading past the list.
    if (!line) return {};
    return QVariant::fromValue((line->*get)());
}

// A customer value, unless the options leave the customer out.
QVariant customer(const TSketchReport& r, const QString& value) {
    return r.Options.hideCustomer ? QVariant() : QVariant(value);
}

// Dereferences without a check: the model must hold a cabinet while the report runs.
TArrComplect_ListCollection& parts(TModelDedar_ListCollection& model) { return *model.ItemDedar()->Compl(); }

// One report variable. The getter is a plain function pointer, so the lambdas in the table may
// capture nothing and get all they need through their three arguments.
struct Variable {
    const char16_t* name;
    Getter get;
};

// The report variables in the order the designer lists them.
const Variable kVariables[] = {
    {u"ГруппаЭлементов", [](auto&, auto* l, auto&) { return lineValue(l, &TComplDoc_CollectionItem::GroupName); }},
    {u"Элемент", [](auto&, auto* l, auto&) { return lineValue(l, &TComplDoc_CollectionItem::NameElem); }},
    {u"Размеры", [](auto&, auto* l, auto&) { return lineValue(l, &TComplDoc_CollectionItem::Razm); }},
    {u"Цвет", [](auto&, auto* l, auto&) { return lineValue(l, &TComplDoc_CollectionItem::Color); }},
    {u"Количество", [](auto&, auto* l, auto&) { return lineValue(l, &TComplDoc_CollectionItem::Kol); }},
    {u"Цена", [](auto&, auto* l, auto&) { return lineValue(l, &TComplDoc_CollectionItem::CenaSum); }},
    {u"СуммаСкидки", [](auto&, auto* l, auto&) { return lineValue(l, &TComplDoc_CollectionItem::SumSkidka); }},
    {u"СуммаВсего", [](auto&, auto* l, auto&) { return lineValue(l, &TComplDoc_CollectionItem::Vsego); }},
    {u"№", [](auto& r, auto*, auto&) { return QVariant(r.RowIndex() + 1); }},
    {u"ЦенаВсего", [](auto& r, auto*, auto&) { return QVariant::fromValue(r.Total()); }},
    {u"ReklText", [](auto&, auto*, auto&) { return QVariant(Firm_Dedar_Sets().ReklText); }},
    {u"НазваниеВалюты", [](auto&, auto*, auto& m) { return QVariant(m.Vals()->NameCurrVal()); }},
    {u"ПроцентСкидки", [](auto&, auto*, auto& m) { return QVariant::fromValue(m.SkidkaZakaz()); }},
    {u"СуммаМонтажа", [](auto&, auto*, auto& m) { return QVariant::fromValue(parts(m).SummaMontag()); }},
    {u"СуммаИзделияБезСкидки", [](auto&, auto*, auto& m) { return QVariant::fromValue(parts(m).GetSumBezSkidki()); }},
    {u"ОбщаяСуммаСкидки", [](auto&, auto*, auto& m) { return QVariant::fromValue(parts(m).GetSumSkidki()); }},
    {u"СтоимостьИзделия", [](auto&, auto*, auto& m) { return QVariant::fromValue(parts(m).GetStoimIzdel()); }},
    {u"ДатаДок", [](auto& r, auto*, auto&) { return QVariant(r.Row.docDate); }},
    {u"ДатаМонтажа", [](auto& r, auto*, auto&) { return QVariant(r.MontageText()); }},
    {u"ЗаказN", [](auto& r, auto*, auto&) { return QVariant(r.OrderNumberText()); }},
    {u"Адрес",
     [](auto& r, auto*, auto&) {
         // The comma appears only between two non-empty parts: city "A" and address "B" give "A,
         // B", while either one alone is printed without it. Trimming first makes a field of
         // spaces count as empty.
         const QString city = r.Row.city.trimmed(), address = r.Row.address.trimmed();
         return customer(r, city + (!city.isEmpty() && !address.isEmpty() ? QStringLiteral(", ") : QString()) + address);
     }},
    {u"Телефоны", [](auto& r, auto*, auto&) { return customer(r, r.Row.phones); }},
    {u"Фирма", [](auto& r, auto*, auto&) { return customer(r, r.Row.firm); }},
    {u"ФИО", [](auto& r, auto*, auto&) { return customer(r, r.Row.fio); }},
};

// Built once, at the first lookup. The keys are case-folded, so a lookup has to fold its name the
// same way or it finds nothing.
const std::map<QString, Getter>& variablesByName() {
    static const std::map<QString, Getter> byName = [] {
        std::map<QString, Getter> m;
        for (const Variable& v : kVariables) m[QString::fromUtf16(v.name).toCaseFolded()] = v.get;
        return m;
    }();
    return byName;
}

// "5.3": day and month without leading zeros.
QString dayMonth(const QDateTime& date) { return QStringLiteral("%1.%2").arg(date.date().day()).arg(date.date().month()); }

// Zero means "no number" in the order fields, so it prints as an empty text and not as "0".
QString nonZero(int value) { return value != 0 ? QString::number(value) : QString(); }

}  // namespace

TEnteredNumbers& LastEnteredNumbers() {
    // A function-local static, so every caller gets a reference to the same pair and a change made
    // through it is seen by all.
    static TEnteredNumbers numbers;
    return numbers;
}

// The callbacks capture `this` and the model is held by reference: the object must stay at its
// address while the source is in use, and the model must outlive it.
TSketchReport::TSketchReport(TModelDedar_ListCollection& model, std::function<QImage()> drawing)
    : model_(model), drawing_(std::move(drawing)) {
    udReport.OnFirst = [this] { row_ = 0; };
    udReport.OnNext = [this] { ++row_; };
    // The count is asked anew at each check, so an empty list is at its end right after OnFirst.
    udReport.OnCheckEOF = [this] { return row_ >= lineCount(); };
}

const QStringList& TSketchReport::VariableNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const Variable& v : kVariables) n << QString::fromUtf16(v.name);
        return n;
    }();
    return names;
}

// The report keeps callbacks into this object, so it must not run after the object is gone.
// Attaching fills in no data; the total is computed when the document begins.
void TSketchReport::Attach(Report& report) {
    report.AddDataSource(&udReport);
    report.DeclaredVariables = VariableNames();
    report.OnBeginDoc = [this] { BeginDoc(); };
    report.OnGetValue = [this](const QString& name, QVariant& value) { value = Value(name); };
    report.OnBeforePrint = [this](ReportView& view) {
        // Only the first line of the memo is compared, and it must match exactly. Without a
        // drawing function the picture is left as the template has it.
        if (view.Memo.value(0) == QStringLiteral("[Чертеж]") && drawing_) view.Picture = drawing_();
    };
}

int TSketchReport::lineCount() const { return model_.ItemDedar()->ComplDoc()->Count(); }

// The bounds check matters because row_ moves past the last line when the band ends, and variables
// may still be asked for then.
const TComplDoc_CollectionItem* TSketchReport::line() const {
    if (row_ < 0 || row_ >= lineCount()) return nullptr;
    return model_.ItemDedar()->ComplDoc()->GetItem(row_);
}

// Sums into a local that starts at zero, so preparing the same report twice does not double the
// total. Total() stays 0 until this has run.
void TSketchReport::BeginDoc() {
    Fixed total;
    const TArrComplDoc_ListCollection* lines = model_.ItemDedar()->ComplDoc();
    for (int i = 0; i < lines->Count(); ++i) total += Fixed::fromDouble(lines->GetItem(i)->CenaSum());
    total_ = total;
}

QVariant TSketchReport::Value(const QString& name) const {
    const auto& byName = variablesByName();
    // Spaces around the name and its case are ignored, so " цвет " finds "Цвет".
    const auto found = byName.find(name.trimmed().toCaseFolded());
    if (found == byName.end()) return {};
    return found->second(*this, line(), model_);
}

// Dates of 5 March and 12 March give "5.3-12.3". With only one of them valid, that date stands
// alone without a dash; with neither, the text is empty.
QString TSketchReport::MontageText() const {
    QString text;
    if (Row.dateMontag.isValid()) text = dayMonth(Row.dateMontag);
    if (Row.dateMontag2.isValid()) {
        if (!text.isEmpty()) text += u'-';
        text += dayMonth(Row.dateMontag2);
    }
    return text;
}

QString TSketchReport::OrderNumberText() const {
    switch (Options.number) {
    case TSketchNumber::Eskiz: return QStringLiteral("Эскиз № ") + QString::number(Row.docN);
    case TSketchNumber::Neof: return QStringLiteral("Заказ № ") + nonZero(Row.nZakNeof);
    // The sketch's number is added only behind an order number: order 120 with eskizN 2 prints "А
    // Заказ № 120.2", with a null eskizN "А Заказ № 120", and without an order just the prefix.
    case TSketchNumber::Ofic: {
        QString text = QStringLiteral("А Заказ № ");
        if (Row.nZakaz != 0) {
            text += QString::number(Row.nZakaz);
            if (!Row.eskizN.isNull()) text += u'.' + Row.eskizN.toString();
        }
        return text;
    }
    // Entered numbers 15 and 3 print "Заказ № 15.3"; a zero second number drops the dot as well.
    case TSketchNumber::Input: {
        const TEnteredNumbers& n = LastEnteredNumbers();
        return QStringLiteral("Заказ № ") + nonZero(n.first) + (n.second != 0 ? u'.' + QString::number(n.second) : QString());
    }
    }
    // Each enumerator returns above; this line serves a value outside the enumeration.
    return {};
}
