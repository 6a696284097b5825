/*
 * Fills an in-memory table, and a set of ready texts, from a model after recalculating it. The
 * constructor decides from the access level whether costs are shown and defines the fields once;
 * each Refresh empties the table and fills it again. The rows come from the cabinet's document
 * lines, completed from the parts they point to, while the totals come from the parts list itself.
 * NoSize reads back a marker that fillRows stored in a row.
 */
#include "editor/SpisComplektData.h"

#include "model/ComplectDedar.h"
#include "model/ModelDedar.h"
#include "platform/base/NumberFormat.h"
#include "platform/data/Field.h"

namespace {

// The table's fields: name, type, size and the grid title ("|" parts a shared upper title).
struct FieldSpec {
    // `size` is the text length and is 0 for the numeric fields. `visible` has a default, so only
    // the hidden ids need to state it.
    const char* name;
    FieldType type;
    int size;
    const char* title;
    bool visible = true;
};

const FieldSpec kFields[] = {
    {"RecNo", FieldType::Integer, 0, "№"},
    {"ID", FieldType::Integer, 0, "ID типа", false},
    {"IDRazm", FieldType::Integer, 0, "ID размера", false},
    {"GroupName", FieldType::String, 255, "Группа"},
    {"Name", FieldType::String, 75, "Название"},
    {"Razmer", FieldType::String, 75, "Размер"},
    {"Color", FieldType::String, 50, "Цвет"},
    {"Kol", FieldType::Fixed, 0, "Кол."},
    {"KolNorm", FieldType::Fixed, 0, "Кол. норм."},
    {"EdIzm", FieldType::String, 7, "Ед. изм."},
    {"CenaReal", FieldType::Float, 0, "Себестоимость|Цена"},
    {"SummaReal", FieldType::Float, 0, "Себестоимость|Сумма"},
    {"Cena", FieldType::Float, 0, "Цена"},
    {"CenaFull", FieldType::Float, 0, "Сумма"},
    {"SummaSkidka", FieldType::Float, 0, "Скидка"},
    {"Vsego", FieldType::Float, 0, "Всего"},
};

// Two decimals always, so 5 is shown with its zero cents like the other amounts.
QString Amount(Fixed value) { return CurrToStrF(value, FloatLayout::Fixed, 2); }

}  // namespace

// A lower level means more rights: a level equal to kCostAccessLevel still sees the costs, the
// next higher one does not. showsCost_ has to be set before defineFields reads it.
TSpisComplektData::TSpisComplektData(TModelDedar_ListCollection* model, int accessLevel)
    : rmdDedar(QStringLiteral("rmdDedar")), model_(model), showsCost_(accessLevel <= kCostAccessLevel) {
    defineFields();
}

const QStringList& TSpisComplektData::CostFields() {
    static const QStringList fields{QStringLiteral("CenaReal"), QStringLiteral("SummaReal")};
    return fields;
}

void TSpisComplektData::defineFields() {
    for (const FieldSpec& spec : kFields) {
        Field& field = rmdDedar.AddField(QString::fromLatin1(spec.name), spec.type, spec.size);
        field.SetDisplayLabel(QString::fromUtf8(spec.title));
        // A cost field is defined for everyone and merely hidden from those without the right, so
        // the table has the same structure at every access level.
        field.SetVisible(spec.visible && (showsCost_ || !CostFields().contains(field.FieldName())));
    }
}

// Returns false when the model is gone. The table is then empty, but the texts keep the values of
// the last successful refresh.
bool TSpisComplektData::Refresh() {
    if (!rmdDedar.Active()) rmdDedar.Open();
    // Keeps attached grids from following every single Append and Post while the table is being
    // refilled.
    rmdDedar.DisableControls();
    rmdDedar.EmptyDataSet();
    TModelDedar_ListCollection* model = model_.data();
    if (model) {
        // Must run before fillRows and fillTexts, which read the lines, sums, time and messages as
        // the model has them after the calculation.
        model->CalcComplDoc();
        fillRows(*model);
    }
    rmdDedar.First();
    rmdDedar.EnableControls();
    if (model) fillTexts(*model);
    return model != nullptr;
}

void TSpisComplektData::fillRows(TModelDedar_ListCollection& model) {
    TModelDedar_CollectionItem* cabinet = model.ItemDedar();
    TArrComplDoc_ListCollection* lines = cabinet->ComplDoc();
    TArrComplect_ListCollection* parts = cabinet->Compl();
    // Writes to the current record, so it may be used only between the Append and the Post of a
    // line.
    auto set = [this](const char* name, const QVariant& value) {
        rmdDedar.FieldByName(QString::fromLatin1(name)).SetValue(value);
    };
    for (int i = 0; i < lines->Count(); ++i) {
        const TComplDoc_CollectionItem* line = lines->GetItem(i);
        const int n = line->ComplectN();
        // ComplectN is an index into the parts list: with 5 parts, 0 to 4 are valid. Any other
        // number gives no part, and the line then has a null ID, an IDRazm of -1 and its own unit
        // of measure.
        const TComplect_CollectionItem* part = n >= 0 && n < parts->Count() ? parts->GetItem(n) : nullptr;
        rmdDedar.Append();
        set("RecNo", i + 1);
        set("ID", part ? QVariant(part->IDCompl()) : QVariant());
        set("IDRazm", part && part->IDRazm() ? QVariant(part->IDRazm()->ID()) : QVariant(-1));
        set("GroupName", line->GroupName());
        set("Name", line->NameElem());
        set("Razmer", line->Razm());
        set("Color", line->Color());
        set("Kol", QVariant::fromValue(line->Kol()));
        set("KolNorm", QVariant::fromValue(line->KolNorm()));
        set("EdIzm", part ? part->EdIzm() : line->EdIzm());
        // Without the right to see costs the two values stay unset, so they are not in the table
        // at all, not just in a hidden column.
        if (showsCost_) {
            set("CenaReal", line->CenaReal());
            // To the cent like the other amounts, so that the footer sums what the rows show.
            set("SummaReal", RoundMoney(line->CenaSumReal()).toDouble());
        }
        set("Cena", line->Cena());
        set("CenaFull", line->CenaSum());
        set("SummaSkidka", line->SumSkidka());
        set("Vsego", line->Vsego());
        rmdDedar.Post();
    }
}

// These totals are taken from the parts list, not added up from the rows, so the panel and the
// grid's footer are calculated separately.
void TSpisComplektData::fillTexts(TModelDedar_ListCollection& model) {
    const TArrComplect_ListCollection* parts = model.ItemDedar()->Compl();
    SumMontag = QStringLiteral("Сумма монтажа: ") + Amount(parts->SummaMontag());
    SumBezSkidki = QStringLiteral("Сумма изделия без скидки: ") + Amount(parts->GetSumBezSkidki());
    Skidka = QStringLiteral("Скидка: ") + Amount(parts->GetSumSkidki());
    Vsego = QStringLiteral("Всего: ") + Amount(parts->GetStoimIzdel());
    Currency = model.Vals()->NameCurrVal();
    TimeCalc = QStringLiteral("Время расчёта: %1 мс. ").arg(model.CalcTime);
    Messages = model.CalcMessages().join(QLatin1Char('\n'));
}

// The -1 is what fillRows stores for a line with no part or a part with no size record. A row with
// a real size id, say 7, gives false, and so does a null value.
bool TSpisComplektData::NoSize(int row) const {
    const Field* field = rmdDedar.FindField(QStringLiteral("IDRazm"));
    return field && !rmdDedar.rowValue(row, field->Index()).isNull() && rmdDedar.rowValue(row, field->Index()).toInt() == -1;
}
