/*
 * Loads four catalogue tables into memory objects, one statement per table. Each reader passes its
 * statement and a short label to ForEachRow, which fetches the rows and gives them to a lambda
 * that converts the columns and adds one record. The result is returned only after the last row,
 * so an error on the way yields an exception and no partly filled table.
 */
#include "model/db/CatalogueReader.h"

#include "platform/data/DbError.h"
#include "platform/data/SqlParams.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Runs a statement of the catalogue and hands every row to `read`.
template <typename Read>
void ForEachRow(SqlConnection& connection, const QString& sql, const QString& where, Read read) {
    // The try covers the fetches as well as the start of the statement, so a link lost halfway
    // through the rows also arrives as RefDataError.
    try {
        QSqlQuery q = RunSql(connection, sql, Params(), where);
        while (FetchNext(connection, q, where)) read(q);
    } catch (const DbError& e) {
        throw CatalogueError(e);
    }
}

// Scaled numerics reach us as doubles: rounded back to the four decimals of the column.
std::optional<Fixed> FixedOrNull(const QVariant& v) {
    // NULL stays apart from zero: an unset size gives nullopt, a stored 0 gives Fixed 0.
    if (v.isNull()) return std::nullopt;
    return Fixed::fromDouble(v.toDouble());
}

std::optional<QString> TextOrNull(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

// A CHAR(1) flag: the driver pads it to the bytes of the connection's character set.
bool IsYes(const QVariant& flag) {
    // "Y" padded to "Y   " is cut back to "Y" before the comparison. NULL becomes an empty text
    // and so counts as no.
    QString text = flag.toString();
    while (text.endsWith(u' ')) text.chop(1);
    return text == QLatin1String("Y");
}

}  // namespace

RefDataError CatalogueError(const DbError& error) {
    return RefDataError(error.linkLost() ? QString() : DbError::className(), error.message());
}

RefElemTypes ReadElemTypes(SqlConnection& catalogue) {
    RefElemTypes types;
    ForEachRow(catalogue, QStringLiteral("select TYPEELEMID, NAMETYPEELEM, EDIZM from TYPEELEM"),
               QStringLiteral("element types"), [&](const QSqlQuery& q) {
                   types.Add({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
               });
    return types;
}

RefSizes ReadSizes(SqlConnection& catalogue) {
    RefSizes sizes;
    ForEachRow(catalogue,
               QStringLiteral("select RECID, TYPEELEMID, COMMENTRAZM, DOPTYPEEL, CODE, XRAZM, XRAZM2, "
                              "YRAZM, YRAZM2, HRAZM, POWER from RAZM order by RECID"),
               QStringLiteral("size records"), [&](const QSqlQuery& q) {
                   // The value numbers are positions in the select list above, so a column added
                   // or moved there shifts the indexes here.
                   RefSize s;
                   s.recId = q.value(0).toInt();
                   s.typeId = q.value(1).toInt();
                   s.comment = q.value(2).toString();
                   s.dopType = TextOrNull(q.value(3));
                   s.code = TextOrNull(q.value(4));
                   s.x = FixedOrNull(q.value(5));
                   s.x2 = FixedOrNull(q.value(6));
                   s.y = FixedOrNull(q.value(7));
                   s.y2 = FixedOrNull(q.value(8));
                   s.h = FixedOrNull(q.value(9));
                   s.power = FixedOrNull(q.value(10));
                   sizes.Add(std::move(s));
               });
    return sizes;
}

RefColorPrices ReadColorPrices(SqlConnection& catalogue) {
    RefColorPrices prices;
    ForEachRow(catalogue,
               QStringLiteral("select RECID, COLORNAME, CENA from COLORELEM order by RECID, COLORELEMID"),
               QStringLiteral("colour prices"), [&](const QSqlQuery& q) {
                   prices.Add({q.value(0).toInt(), TextOrNull(q.value(1)), q.value(2).toDouble()});
               });
    return prices;
}

RefColors ReadColors(SqlConnection& catalogue) {
    RefColors colors;
    ForEachRow(catalogue,
               QStringLiteral("select COLORNAME, COLORNAMERUS, TYPECOLOR, OLDCOLOR from COLORS order by COLORNAME"),
               QStringLiteral("colours"), [&](const QSqlQuery& q) {
                   colors.Add({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(),
                               IsYes(q.value(3))});
               });
    return colors;
}
