#pragma once
// The reference data as the cabinet model, its calculation and the scripts ask for it:
// element types, size records, colours and prices of the catalogue, and currency rates.
// The program's module (TdmDedar, model/db) reads the catalogue once into memory and
// answers every lookup of a recalculation from there; model tests use MemoryRefData. One
// instance is the current reference data; without one the model keeps the values it has.
//
//   RefData* ref = CurrentRefData();
//   double price = ref->GetPrihCena(2, 201, "W980");
//   std::optional<int> recId = ref->FindSize(2, conditions);  // the size lookup's query
//   ref->FollowStored();  // before a recalculation: reads again what was changed since
//   ref->Refresh();  // after the user changed catalogue data or rates
#include "model/ElemTypeInfo.h"
#include "model/RefTables.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>
#include <span>

class TColor_Type;
class TRazm_Type;

// Scripts see the program's instance as `dmDedar` of class `TdmDedar`. A lookup whose
// table cannot be read raises RefDataError, except the price, which reports it itself.
class RefData : public QObject {
    Q_OBJECT
public:
    explicit RefData(QObject* parent = nullptr);
    ~RefData() override;  // no longer current when it was

    // The name and unit of an element type. A type the catalogue does not hold shows
    // "Не известный тип элемента" (once for calls in a row with the same id) and gives the
    // empty values (id 0, empty name and unit).
    TInfoElem GetNameTypeElem(int typeId);
    Q_INVOKABLE QString GetNameTypeElemFromID_Str(int typeId);
    // The name alone, for messages about the type: empty for a type the catalogue does not
    // hold or when the catalogue cannot be read, and nothing is shown.
    QString ElemTypeName(int typeId);
    // Whether the catalogue holds the element type (nothing is shown either way).
    bool HasElemType(int typeId);

    // The catalogue price of a size record of the type in a colour; an empty colour asks
    // for the firm's no-colour code (`NonColor`). 0 when the catalogue has none; when the
    // catalogue cannot be read, the error box tells why and the price is 0.
    double GetPrihCena(int typeId, int razmId, const QString& colorCode);
    // TYPECOLOR of a current colour found by name without regard to case; -1 for an empty
    // name and for a name that is not a current colour.
    int GetColorType(const QString& colorName);

    // Re-point a stored reference to a catalogue row: a size to a record of the element type
    // (kept when it is one, else the type's first record, else cleared), a colour to a
    // colour price of the size record (likewise).
    void CheckRazm(int typeId, TRazm_Type& razm);
    void CheckColor(int razmId, TColor_Type& color);

    // The size records of a type in catalogue order (power supplies read their ratings);
    // valid until the next Refresh.
    std::span<const RefSize> SizesOfType(int typeId);
    // The size lookup's query: the first record of the type meeting the conditions, sorted
    // by the compared columns; none when no record meets them. RefDataError for an operator
    // that is not a comparison operator.
    std::optional<int> FindSize(int typeId, std::span<const SizeCondition> conditions);
    // The depth query: the largest HRAZM of the type not above the depth, and the count.
    DepthCount DepthUpTo(int typeId, Fixed depth);

    // The latest rate of the currency (short name) on or before the date; none when the
    // currency has no rate until then. Rates are remembered per currency and date.
    std::optional<Fixed> KursVal(const QString& currency, QDate date);

    // Forgets everything read, so that the next lookups read the catalogue and the rates
    // anew: after the user changed catalogue data or rates, and at every login.
    virtual void Refresh();
    // Forgets what was read of the tables that changed in the database since the last call,
    // whoever changed them: a recalculation calls it before it starts, so it prices with the
    // catalogue and rates as stored then. Data held in memory alone stays.
    virtual void FollowStored() {}

protected:
    // The next rate lookups read the rates anew.
    void ForgetRates() { rates_.clear(); }

    // The tables, read on first use; RefDataError when they cannot be read.
    virtual const RefElemTypes& ElemTypes() = 0;
    virtual const RefSizes& Sizes() = 0;
    virtual const RefColorPrices& ColorPrices() = 0;
    virtual const RefColors& Colors() = 0;
    virtual std::optional<Fixed> ReadKursVal(const QString& currency, QDate date) = 0;

private:
    std::optional<int> lastTypeId_;  // the element type asked last
    QHash<QPair<QString, QDate>, std::optional<Fixed>> rates_;
};

// The current reference data; null when none is installed.
RefData* CurrentRefData();
// Makes `refData` (not owned; null for none) current and returns the previous one.
RefData* InstallRefData(RefData* refData);

// Reference data held in memory, filled by hand: for model tests and tools.
class MemoryRefData : public RefData {
    Q_OBJECT
public:
    using RefData::RefData;

    RefElemTypes types;
    RefSizes sizes;
    RefColorPrices prices;
    RefColors colors;
    void AddRate(const QString& currency, QDate date, Fixed rate);

protected:
    const RefElemTypes& ElemTypes() override { return types; }
    const RefSizes& Sizes() override { return sizes; }
    const RefColorPrices& ColorPrices() override { return prices; }
    const RefColors& Colors() override { return colors; }
    std::optional<Fixed> ReadKursVal(const QString& currency, QDate date) override;

private:
    struct Rate {
        QString currency;
        QDate date;
        Fixed rate;
    };
    std::vector<Rate> rates_;
};

// Makes a reference data current for a scope and restores the previous one.
class ScopedRefData {
public:
    explicit ScopedRefData(RefData* refData) : previous_(InstallRefData(refData)) {}
    ~ScopedRefData() { InstallRefData(previous_); }
    ScopedRefData(const ScopedRefData&) = delete;
    ScopedRefData& operator=(const ScopedRefData&) = delete;

private:
    RefData* previous_;
};
