#pragma once
// The consumption rows of a sketch (table RASHOD): what the sketch uses, one row per
// parts-list line of a catalogue element type, written together with the sketch row, so that
// "Расход" of the sketch, the journal's consumption and the period lists show the sketch as
// it was saved.
//
//   std::vector<TRashodRow> rows = RashodRows(model, *CurrentRefData(), firm.TolstDVPRash);
//   SqlTransaction transaction(connection);
//   WriteRashod(connection, docDate, docN, systId, rows);   // ...then the sketch row
#include "platform/base/Fixed.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

class RefData;
class SqlConnection;
class TModelDedar_ListCollection;

// RASHOD.RAZMER holds 75 characters; a longer size text is cut there.
inline constexpr int kRashodRazmerLength = 75;
// Rows are numbered 10, 20, 30 ... in list order.
inline constexpr int kRashodIdStep = 10;

struct TRashodRow {
    int rashId = 0;
    int typeElemId = 0;
    QString edIzm;
    Fixed kol;        // in the line's unit: its norm
    Fixed cena;       // the line's amount before discount, to the cent, so that sums are money
    Fixed tolst;      // fibreboard: the firm's TolstDVPRash when it is not 0
    QString colorName;
    Fixed power;
    // The size text for pieces; empty for area and length units, so that the boards of one
    // type, colour and thickness sum into one row of a period.
    QString razmer;
};

// The rows of the model's parts list: lines whose element type the catalogue does not hold
// (the editor's own lines) have none.
std::vector<TRashodRow> RashodRows(const TModelDedar_ListCollection& model, RefData& ref, int tolstDvpRash);

// Replaces the sketch's rows by `rows`, in the caller's transaction when one runs. Throws
// DbError.
void WriteRashod(SqlConnection& connection, const QDateTime& docDate, int docN, const QVariant& systId,
                 const std::vector<TRashodRow>& rows);
