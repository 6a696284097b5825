#pragma once
// What the period windows work out for a row of their lists: the parameters text and the
// quantity with waste of a consumption row, and the order number of a made-cabinets line.
#include "platform/base/Fixed.h"

#include <QString>
#include <QVariant>

// The unit whose quantities with waste are whole pieces.
inline const QString kPiecesUnit = QStringLiteral("шт");

// "Параметры": the size, the thickness and the power that are given, in that order, each
// after "; " when something stands before it ("600x400; 16; 40", "600x400; 40", "16; 40").
QString RashParamText(const QString& razmer, Fixed tolst, Fixed power);

// "Количество": KOL with the element type's waste allowance (per cent) added, to four
// decimals; in pieces rounded to a whole number, halves to even (4.5 gives 4, 7.5 gives 8).
Fixed RashKolFull(Fixed kol, Fixed koefOthod, const QString& edizm);

// "Заказ№": the order number, then "." and the sketch number when the line has a sketch
// ("15.2"; "15" for an order without sketches).
QString ZakazNumberText(const QVariant& nzakaz, const QVariant& eskizn);
