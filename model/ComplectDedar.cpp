#include "model/ComplectDedar.h"

#include "lib/VMess.h"
#include "model/ElemTypeInfo.h"

#include <QScopedValueRollback>

namespace {

// Units of measure that KolNormCalc knows.
const QString kPieces = QStringLiteral("шт");
const QString kSet = QStringLiteral("компл");
const QString kSquareMetres = QStringLiteral("кв.м");
const QString kRunningMetres = QStringLiteral("м.п");

// An amount of money as it is printed and stored: to the cent (RoundMoney).
double Money(double value) { return RoundMoney(value).toDouble(); }

// numerator / denominator rounded to an integer, halves to even.
__int128 divideHalfEven(__int128 numerator, __int128 denominator) {
    __int128 quotient = numerator / denominator;
    __int128 remainder = numerator % denominator;
    __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    bool awayFromZero = twice > denominator || (twice == denominator && quotient % 2 != 0);
    if (awayFromZero) quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

// The product of the factors' raw counts divided by a power of ten, as a fixed-point number
// rounded to four decimals (halves to even), computed exactly.
Fixed scaledProduct(std::initializer_list<Fixed> factors, __int128 divisor) {
    __int128 product = 1;
    for (Fixed f : factors)
        if (__builtin_mul_overflow(product, __int128(f.raw()), &product))
            throw FixedOverflow("Fixed-point overflow in KolNormCalc");
    __int128 raw = divideHalfEven(product, divisor);
    if (raw > INT64_MAX || raw < INT64_MIN) throw FixedOverflow("Fixed-point overflow in KolNormCalc");
    return Fixed::fromRaw(int64_t(raw));
}

constexpr __int128 pow10(int n) {
    __int128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// Square metres from two lengths in millimetres times a quantity: the raw result is
// a·b·kol / 10^(4+4+4+6-4).
Fixed squareMetres(Fixed a, Fixed b, Fixed kol) { return scaledProduct({a, b, kol}, pow10(14)); }
// Running metres from a length in millimetres times a quantity: a·kol / 10^(4+4+3-4).
Fixed runningMetres(Fixed length, Fixed kol) { return scaledProduct({length, kol}, pow10(7)); }

// The total of one amount over the lines: each line's amount to the cent, as its document line
// prints it, added exactly, so that a document's totals agree with its lines and each other.
template <class Value>
Fixed sumLines(const TArrComplect_ListCollection& list, Value value, Fixed start = Fixed()) {
    Fixed total = start;
    for (int i = 0; i < list.Count(); ++i) total += RoundMoney(value(list.GetItem(i)));
    return total;
}

}  // namespace

// --- TComplect_CollectionItem ---

TComplect_CollectionItem::TComplect_CollectionItem(TXMLCollection* collection)
    : TXMLCollectionItem(collection),
      idRazm_(new TRazm_Type(this)),
      color_(new TColorDedar(this)),
      rad_(new TRadiusDedar(this)) {
    for (auto& c : kromkColor_) c = new TColorDedar(this);
}

void TComplect_CollectionItem::SetTypeComplect(int value) {
    typeComplect_ = value;
    if (value == -1) {
        typeComplectName_.clear();
        if (!reading_ || edIzm_.isEmpty()) edIzm_ = kPieces;
        return;
    }
    // Without reference data (no lookup installed) the line keeps its name and unit.
    if (std::optional<TInfoElem> info = GetNameTypeElem(value)) {
        typeComplectName_ = info->Name;
        if (!reading_ || edIzm_.isEmpty()) edIzm_ = info->EdIzm;
    }
}

void TComplect_CollectionItem::SetInnerXML(QByteArrayView xml) {
    const QScopedValueRollback reading(reading_, true);
    TXMLCollectionItem::SetInnerXML(xml);
}

void TComplect_CollectionItem::recalcCenaSum() { cenaSum_ = cena_ * kolNorm_.toDouble(); }
// The sum and the discount each to the cent, so that the total is their difference as printed.
void TComplect_CollectionItem::recalcVsego() { vsego_ = (RoundMoney(cenaSum_) - RoundMoney(sumSkidka_)).toDouble(); }

void TComplect_CollectionItem::SetCena(double value) {
    cena_ = value;
    recalcCenaSum();
    recalcVsego();
}

void TComplect_CollectionItem::SetCenaReal(double value) {
    cenaReal_ = value;
    cenaSumReal_ = cenaReal_ * kolNorm_.toDouble();
    recalcCenaSum();
    recalcVsego();
}

void TComplect_CollectionItem::SetKolNorm(Fixed value) {
    kolNorm_ = value;
    cenaSumReal_ = cenaReal_ * kolNorm_.toDouble();
    recalcCenaSum();
    recalcVsego();
}

void TComplect_CollectionItem::SetSumSkidka(double value) {
    sumSkidka_ = Money(value);
    recalcVsego();
}

void TComplect_CollectionItem::SetVsego(double value) { vsego_ = Money(value); }

bool TComplect_CollectionItem::IsMeasuredUnit(const QString& edIzm) {
    return edIzm == kSquareMetres || edIzm == kRunningMetres;
}

void TComplect_CollectionItem::KolNormCalc(const QString& edIzm) {
    if (edIzm == kPieces || edIzm == kSet) {
        SetKolNorm(kol_);
    } else if (edIzm == kSquareMetres) {
        // The first pair of sizes that are both given.
        if (!width_.isZero() && !height_.isZero())
            SetKolNorm(squareMetres(width_, height_, kol_));
        else if (!width_.isZero() && !glub_.isZero())
            SetKolNorm(squareMetres(width_, glub_, kol_));
        else if (!height_.isZero() && !glub_.isZero())
            SetKolNorm(squareMetres(height_, glub_, kol_));
    } else if (edIzm == kRunningMetres) {
        if (!width_.isZero())
            SetKolNorm(runningMetres(width_, kol_));
        else if (!dlin_.isZero())
            SetKolNorm(runningMetres(dlin_, kol_));
    } else {
        ShowError(QStringLiteral("Не известная ед. изм. ") + edIzm +
                  QStringLiteral(" для ф-ции KolNormCalc!"));
    }
}

void TComplect_CollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const TComplect_CollectionItem*>(source);
    if (!other || other == this) return;
    SetLamBack(other->lamBack_);
    SetLamFront(other->lamFront_);
    SetLamRight(other->lamRight_);
    SetLamLeft(other->lamLeft_);
    SetNElem(other->nElem_);
    SetNSect(other->nSect_);
    SetNDoor(other->nDoor_);
    SetNGroupDoor(other->nGroupDoor_);
    SetDopTextRazm(other->dopTextRazm_);
    SetEdIzm(other->edIzm_);
    SetCena(other->cena_);
    SetKolNorm(other->kolNorm_);
    SetIDCompl(other->idCompl_);
    SetDopType(other->dopType_);
    SetRad(other->rad_);
    SetDlin(other->dlin_);
    SetNameElem(other->nameElem_);
    SetTypeComplect(other->typeComplect_);
    SetColor(other->color_);
    SetKol(other->kol_);
    SetWidth(other->width_);
    SetWidth2(other->width2_);
    SetHeight(other->height_);
    SetHeight2(other->height2_);
    SetGlub(other->glub_);
    SetTolst(other->tolst_);
    SetPower(other->power_);
    SetEdIzm(other->edIzm_);  // the source's unit wins over the type lookup's
    SetColorKromkaCLeft(other->kromkColor_[Left]);
    SetColorKromkaCRight(other->kromkColor_[Right]);
    SetColorKromkaCBack(other->kromkColor_[Back]);
    SetColorKromkaCFront(other->kromkColor_[Front]);
}

// --- TArrComplect_ListCollection ---

TArrComplect_ListCollection::TArrComplect_ListCollection(QObject* parent)
    : TXMLItemsCollection(parent) {}

TArrComplect_ListCollection::~TArrComplect_ListCollection() { ClearAll(); }

void TArrComplect_ListCollection::ClearAll() {
    for (int i = Count() - 1; i >= 0; --i) Delete(i);
}

void TArrComplect_ListCollection::Assign(const QObject* source) {
    if (source != this) TXMLCollection::Assign(source);
}

Fixed TArrComplect_ListCollection::GetStoimIzdel() const {
    return sumLines(*this, [](const TComplect_CollectionItem* c) { return c->Vsego(); },
                    RoundMoney(summaMontag_));
}

Fixed TArrComplect_ListCollection::GetSumBezSkidki() const {
    return sumLines(*this, [](const TComplect_CollectionItem* c) { return c->CenaSum(); });
}

Fixed TArrComplect_ListCollection::GetSumSkidki() const {
    return sumLines(*this, [](const TComplect_CollectionItem* c) { return c->SumSkidka(); });
}

// --- TComplDoc_CollectionItem ---

TComplDoc_CollectionItem::TComplDoc_CollectionItem(TXMLCollection* collection)
    : TXMLCollectionItem(collection), idRazm_(new TRazm_Type(this)) {}

void TComplDoc_CollectionItem::SetCenaSum(double value) { cenaSum_ = Money(value); }
void TComplDoc_CollectionItem::SetSumSkidka(double value) { sumSkidka_ = Money(value); }
void TComplDoc_CollectionItem::SetVsego(double value) { vsego_ = Money(value); }

void TComplDoc_CollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const TComplDoc_CollectionItem*>(source);
    if (!other || other == this) return;
    SetComplectN(other->complectN_);
    SetNameElem(other->nameElem_);
    SetRazm(other->razm_);
    SetColor(other->color_);
    SetKol(other->kol_);
    SetKolNorm(other->kolNorm_);
    SetCena(other->cena_);
    SetCenaSum(other->cenaSum_);
    SetCenaReal(other->cenaReal_);
    SetCenaSumReal(other->cenaSumReal_);
    SetSumSkidka(other->sumSkidka_);
    SetNGroupDoor(other->nGroupDoor_);
    SetNDoor(other->nDoor_);
    SetNSect(other->nSect_);
    SetNElem(other->nElem_);
    idRazm_->Assign(other->idRazm_);
}

// --- TArrComplDoc_ListCollection ---

TArrComplDoc_ListCollection::TArrComplDoc_ListCollection(QObject* parent)
    : TXMLItemsCollection(parent) {}

void TArrComplDoc_ListCollection::ClearAll() {
    for (int i = Count() - 1; i >= 0; --i) Delete(i);
}

void TArrComplDoc_ListCollection::Swap(int i, int j) {
    if (i == j) return;
    if (i > j) std::swap(i, j);
    // Moving the later line up and the earlier one down exchanges the two.
    Move(j, i);
    Move(i + 1, j);
}

void TArrComplDoc_ListCollection::SortByGroupName() {
    const int n = Count();
    auto name = [this](int i) { return GetItem(i)->GroupName().trimmed(); };
    // Lines with a group name first.
    for (int i = 0; i < n; ++i) {
        if (!name(i).isEmpty()) continue;
        for (int j = i + 1; j < n; ++j) {
            if (!name(j).isEmpty()) {
                Swap(i, j);
                break;
            }
        }
    }
    if (n == 0) return;
    // Then each group's lines together, in the order in which the groups first appear.
    QString current = name(0);
    for (int i = 0; i < n; ++i) {
        if (name(i) != current.trimmed()) {
            for (int j = i; j < n; ++j) {
                if (name(j) == current.trimmed()) {
                    Swap(i, j);
                    break;
                }
            }
        }
        current = GetItem(i)->GroupName();
    }
}
