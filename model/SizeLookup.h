#pragma once
// The settings of the size lookup: which columns of a size record (RAZM) decide the match of
// a parts-list line, and by which comparison. An element type's script sets them just before
// each lookup (event 4), through the model's SetFindAlg; an operator counts when it is not
// blank, and only SQL's comparison operators are accepted. A range is two operators on the
// same value: XRazm "<=" with XRazm2 ">=" picks the record whose XRAZM..XRAZM2 holds the width.
#include <QString>

struct TFindShirin {
    QString IDRazm;       // RECID against the caller's size record id
    QString XRazm;        // XRAZM against the width
    QString XRazm2;       // XRAZM2 against the width
    QString YRazm;        // YRAZM against the height
    QString YRazm2;       // YRAZM2 against the height
    QString HRazm;        // HRAZM against the length, else the thickness, else the depth
    QString Power;        // POWER against the power
    QString DopTypeElem;  // DOPTYPEELEM against the additional type
    QString Code;         // CODE against the additional type
    QString MessNoFound;  // kept for the scripts; the lookup does not read it

    friend bool operator==(const TFindShirin&, const TFindShirin&) = default;
};
