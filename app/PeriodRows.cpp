/*
 * Works out the parameters text, the quantity with waste and the order number for list rows.
 * Quantities stay in integers throughout: the product is formed in 128 bits, and DivideHalfEven
 * brings it back to 64 bits or throws FixedOverflow.
 */
#include "app/PeriodRows.h"

namespace {

// a / b rounded to the nearest integer, halves to even (b > 0).
int64_t DivideHalfEven(__int128 a, int64_t b) {
    __int128 q = a / b, r = a % b;
    // Division truncates towards zero, so a negative remainder is moved into 0..b-1 first: -7 / 2
    // gives q -3, r -1, then q -4, r 1. The half test then works alike for both signs, and -3.5
    // stays at the even -4.
    if (r < 0) {
        --q;
        r += b;
    }
    const __int128 twice = 2 * r;
    if (twice > b || (twice == b && (q & 1) != 0)) ++q;
    if (q > INT64_MAX || q < INT64_MIN) throw FixedOverflow("quantity with waste out of range");
    return int64_t(q);
}

}  // namespace

QString RashParamText(const QString& razmer, Fixed tolst, Fixed power) {
    QStringList parts;
    if (!razmer.trimmed().isEmpty()) parts << razmer.trimmed();
    if (!tolst.isZero()) parts << tolst.toString();
    if (!power.isZero()) parts << power.toString();
    return parts.join(QStringLiteral("; "));
}

Fixed RashKolFull(Fixed kol, Fixed koefOthod, const QString& edizm) {
    constexpr int64_t kPercent = 100 * Fixed::kScale;
    // kol.raw × (koef + 100%).raw carries the scale twice: one scale and the per cent go.
    const __int128 product = __int128(kol.raw()) * (__int128(koefOthod.raw()) + kPercent);
    Fixed full = Fixed::fromRaw(DivideHalfEven(product, kPercent));
    // Pieces are rounded from the value already rounded to four decimals: an exact 4.50004 is
    // first 4.5000 and then 4.
    if (edizm.trimmed() == kPiecesUnit) full = Fixed::fromInt64(DivideHalfEven(full.raw(), Fixed::kScale));
    return full;
}

QString ZakazNumberText(const QVariant& nzakaz, const QVariant& eskizn) {
    const QString order = nzakaz.isNull() ? QString() : nzakaz.toString();
    if (eskizn.isNull() || eskizn.toString().isEmpty()) return order;
    return order + u'.' + eskizn.toString();
}
