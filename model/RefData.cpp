/*
 * Answers catalogue and rate lookups on top of table objects that a subclass supplies through
 * virtual accessors. Names, sizes and prices are looked up in those tables on every call, while
 * rates pass through a cache in front of ReadKursVal. CheckRazm and CheckColor differ from the
 * other lookups in that they write into the caller's reference. The installed instance is one
 * process-wide pointer, which callers fetch anew and must test for null.
 */
#include "model/RefData.h"

#include "lib/VMess.h"
#include "model/FirmDedarSets.h"
#include "model/RefObjects.h"

namespace {
RefData*& Installed() {
    // Handed out by reference so that InstallRefData and the destructor can overwrite it; it does
    // not own the object.
    static RefData* current = nullptr;
    return current;
}
}  // namespace

RefData* CurrentRefData() { return Installed(); }

RefData* InstallRefData(RefData* refData) { return std::exchange(Installed(), refData); }

RefData::RefData(QObject* parent) : QObject(parent) {}

RefData::~RefData() {
    // Destroying an instance that is not installed leaves the current one in place. An instance
    // that a ScopedRefData is to restore must outlive that scope, because this test does not see
    // it.
    if (Installed() == this) Installed() = nullptr;
}

TInfoElem RefData::GetNameTypeElem(int typeId) {
    const RefElemType* type = ElemTypes().Find(typeId);
    // Known types are remembered too, so they end a run of equal ids: with 7 unknown and 3 known,
    // asking 7, 7, 3, 7 shows the message at the first and the last call.
    const bool askedBefore = lastTypeId_ == typeId;
    lastTypeId_ = typeId;
    if (!type) {
        if (!askedBefore) ShowError(QStringLiteral("Не известный тип элемента"));
        return {};
    }
    return {type->id, type->name, type->edIzm};
}

QString RefData::GetNameTypeElemFromID_Str(int typeId) { return GetNameTypeElem(typeId).Name; }

// Bypasses GetNameTypeElem so that lastTypeId_ stays unchanged and the unknown-type message is
// neither shown nor suppressed by this call.
QString RefData::ElemTypeName(int typeId) {
    try {
        const RefElemType* type = ElemTypes().Find(typeId);
        return type ? type->name : QString();
    } catch (const RefDataError&) {
        return {};
    }
}
bool RefData::HasElemType(int typeId) { return ElemTypes().Find(typeId) != nullptr; }

double RefData::GetPrihCena(int typeId, int razmId, const QString& colorCode) {
    const QString code = colorCode.isEmpty() ? Firm_Dedar_Sets().NonColor : colorCode;
    try {
        const RefSize* size = Sizes().Find(razmId);
        // A size id belonging to another element type prices as 0, even if that record has a
        // price.
        if (!size || size->typeId != typeId) return 0;
        return ColorPrices().Price(razmId, code).value_or(0);
    } catch (const RefDataError& e) {
        ShowError(e.text() + QStringLiteral(" (При выборке цены)"));
        return 0;
    }
}

int RefData::GetColorType(const QString& colorName) {
    if (colorName.isEmpty()) return -1;
    const RefColor* color = Colors().FindCurrent(colorName);
    return color ? color->typeColor : -1;
}

void RefData::CheckRazm(int typeId, TRazm_Type& razm) {
    std::span<const RefSize> sizes = Sizes().OfType(typeId);
    if (sizes.empty()) {
        razm.Clear();
        return;
    }
    // A match leaves the reference untouched, including a caption or thickness that differs from
    // the catalogue's.
    for (const RefSize& s : sizes)
        if (s.recId == razm.ID()) return;
    const RefSize& first = sizes.front();
    razm.SetID(first.recId);
    razm.SetCaption(first.code.value_or(QString()));
    // Razmer keeps its former value here; only the clearing branch above resets it.
    razm.SetTolst(first.h.value_or(Fixed()));
}

void RefData::CheckColor(int razmId, TColor_Type& color) {
    std::span<const RefColorPrice> prices = ColorPrices().OfSize(razmId);
    if (prices.empty()) {
        color.Clear();
        return;
    }
    for (const RefColorPrice& p : prices)
        if (p.recId == color.RecID()) return;
    const RefColorPrice& first = prices.front();
    color.SetRecID(first.recId);
    color.SetKodKolor(first.colorName.value_or(QString()));
    // A price row without a colour name still sets the record id, with both texts empty.
    color.SetNameColor(first.colorName ? Colors().NameRus(*first.colorName) : QString());
}

std::span<const RefSize> RefData::SizesOfType(int typeId) { return Sizes().OfType(typeId); }

std::optional<int> RefData::FindSize(int typeId, std::span<const SizeCondition> conditions) {
    return Sizes().FindFirst(typeId, conditions);
}

DepthCount RefData::DepthUpTo(int typeId, Fixed depth) { return Sizes().DepthUpTo(typeId, depth); }

std::optional<Fixed> RefData::KursVal(const QString& currency, QDate date) {
    const QPair<QString, QDate> key(currency, date);
    auto it = rates_.constFind(key);
    // A stored empty rate is a hit as well, so a currency without a rate is read once per date
    // until the cache is cleared.
    if (it != rates_.constEnd()) return *it;
    std::optional<Fixed> rate = ReadKursVal(currency, date);
    rates_.insert(key, rate);
    return rate;
}

void RefData::Refresh() {
    // Lets the message for an unknown type appear again, even for the id asked last.
    lastTypeId_.reset();
    rates_.clear();
}

void MemoryRefData::AddRate(const QString& currency, QDate date, Fixed rate) {
    // This list is separate from the base class's cache of the same name. A rate added after
    // KursVal was asked for that currency and date shows only after Refresh, which leaves this
    // list intact.
    rates_.push_back({currency, date, rate});
}

std::optional<Fixed> MemoryRefData::ReadKursVal(const QString& currency, QDate date) {
    const Rate* latest = nullptr;
    // With rates for days 1 and 10, day 5 gets the rate of day 1. Of two rates for the same day,
    // the one added first wins.
    for (const Rate& r : rates_)
        if (r.currency == currency && r.date <= date && (!latest || r.date > latest->date)) latest = &r;
    if (!latest) return std::nullopt;
    return latest->rate;
}
