#pragma once
// The arithmetic of the size grid "Размеры": the parts of a division (sections stacked or side
// by side, or the doors of a sliding group) with sizes fixed by the user or calculated, so
// that all parts and the walls between them fill the length exactly. No widgets: the dialog
// (MemGrid.h) shows the rows and the messages this returns.
//
//   TMemGridParams p{TMemGridMode::Door, Fixed(1845)};
//   std::vector<TMemGridRow> rows = MemGridRows(p.mode, 3);
//   RecalcRazm(rows, p);   // 615, 615, 615
#include "platform/base/Fixed.h"

#include <QString>
#include <vector>

// "Г" sections one above the other, "В" side by side, "Д" the doors of a sliding group.
enum class TMemGridMode { Hor, Vert, Door };

struct TMemGridRow {
    QString NameRow;         // "Секция 1", "Дверь 1", ...
    Fixed Razm;              // the part's size in millimetres
    bool LeftStenk = true;   // the wall at the part's leading side (not in door mode)
    bool AvtoCalc = true;    // calculated (true) or fixed by the user
};

struct TMemGridParams {
    TMemGridMode mode = TMemGridMode::Hor;
    Fixed length;            // the length to fill
    Fixed tolst;             // the thickness of each wall the division makes
    bool rightStenk = true;  // the trailing wall of the last part counts
    // Door mode: the wall thicknesses at the opening's sides and the adjoining planks there.
    Fixed leftAllowance, rightAllowance;
    bool leftPrim = false, rightPrim = false;
    int loopBreak = 0;       // the firm's loop limit for handing out the rest
};

inline const QString kNoAutoField = QStringLiteral("Нет поля для автоматического расчёта, а сумма не сходится!");
inline const QString kLoopMessage = QStringLiteral("Возникло зацикливание. Прерываю расчёт.");
inline const QString kTooSmall = QStringLiteral("Размеры должны быть больше 10. ");
inline const QString kSumMismatch = QStringLiteral("Не сходится сумма!!!");
// Every part must be larger than this, in millimetres.
constexpr int kMinPartSize = 10;

// What the door mode is asked and answers: the number of doors, the width to fill (the opening
// with the door overlaps), the thicknesses of the walls at its sides, the planks proposed; on
// OK the door widths in row order and the planks chosen.
struct TDoorSet {
    int count = 0;
    Fixed total;
    Fixed leftAllowance, rightAllowance;
    bool leftPrim = false, rightPrim = false, topPrim = false, bottomPrim = false;
    std::vector<Fixed> sizes;
};

// The parameters with which the grid of a door set is calculated.
TMemGridParams DoorSetParams(const TDoorSet& set, int loopBreak);
// The door widths of the rows into the set's size list, in row order.
void TakeDoorSizes(TDoorSet& set, const std::vector<TMemGridRow>& rows);

// count rows named after the mode, all calculated, all with their leading wall.
std::vector<TMemGridRow> MemGridRows(TMemGridMode mode, int count);

int CountAvtoCalcFields(const std::vector<TMemGridRow>& rows);
Fixed SumSectNotCalc(const std::vector<TMemGridRow>& rows);
Fixed AllSumCalc(const std::vector<TMemGridRow>& rows);
// The walls the parts take: the leading walls and the trailing one; none in door mode.
int CountStenk(const std::vector<TMemGridRow>& rows, const TMemGridParams& p);
// The correction of the length: in door mode the side allowances and the planks' thickness
// come off, each side rounded to whole millimetres; 0 otherwise.
Fixed CorrectRazmInp(const TMemGridParams& p);

// Writes the calculated sizes: the free length in whole millimetres shared equally, the
// millimetres left over one each to the first calculated parts, a fraction of a millimetre to
// the last calculated part; in door mode doors that differ by a millimetre at most all take
// the larger width. Returns the message to show (empty when none); the rows are unchanged
// when no part is calculated.
QString RecalcRazm(std::vector<TMemGridRow>& rows, const TMemGridParams& p);
// The check on OK: the first part of 10 mm or less, or a sum that does not fill the length;
// the message to show, empty when the sizes are right.
QString ErrRazm(const std::vector<TMemGridRow>& rows, const TMemGridParams& p);
