/*
 * Divides a length among parts with free functions over a list of rows and one set of parameters;
 * nothing is remembered between calls. RecalcRazm overwrites the calculated rows with what the
 * fixed rows and the walls leave free, and ErrRazm then judges the finished list. Both start from
 * the same corrected length and wall count, so a change to either term must reach both.
 */
#include "editor/MemGridCalc.h"

#include <algorithm>

namespace {

const Fixed kMillimetre(1);

Fixed WholeMillimetres(Fixed value) { return Fixed::fromRaw(value.trunc() * Fixed::kScale); }
Fixed RoundedMillimetres(Fixed value) { return Fixed::fromRaw(value.round() * Fixed::kScale); }

Fixed Times(int count, Fixed value) { return Fixed::fromRaw(int64_t(count) * value.raw()); }

}  // namespace

std::vector<TMemGridRow> MemGridRows(TMemGridMode mode, int count) {
    const QString name = mode == TMemGridMode::Door ? QStringLiteral("Дверь ") : QStringLiteral("Секция ");
    std::vector<TMemGridRow> rows(std::max(count, 0));
    for (int i = 0; i < int(rows.size()); ++i) rows[i].NameRow = name + QString::number(i + 1);
    return rows;
}

// The set carries no plank thickness: tolst keeps its default here, and the plank flags shorten
// the length only through it.
TMemGridParams DoorSetParams(const TDoorSet& set, int loopBreak) {
    TMemGridParams p;
    p.mode = TMemGridMode::Door;
    p.length = set.total;
    p.leftAllowance = set.leftAllowance;
    p.rightAllowance = set.rightAllowance;
    p.leftPrim = set.leftPrim;
    p.rightPrim = set.rightPrim;
    p.loopBreak = loopBreak;
    return p;
}

// The set's list is not resized, so it must already have one entry per door; surplus rows are
// ignored.
void TakeDoorSizes(TDoorSet& set, const std::vector<TMemGridRow>& rows) {
    for (size_t i = 0; i < set.sizes.size() && i < rows.size(); ++i) set.sizes[i] = rows[i].Razm;
}

int CountAvtoCalcFields(const std::vector<TMemGridRow>& rows) {
    return int(std::count_if(rows.begin(), rows.end(), [](const TMemGridRow& r) { return r.AvtoCalc; }));
}

Fixed SumSectNotCalc(const std::vector<TMemGridRow>& rows) {
    Fixed sum;
    for (const TMemGridRow& r : rows)
        if (!r.AvtoCalc) sum += r.Razm;
    return sum;
}

Fixed AllSumCalc(const std::vector<TMemGridRow>& rows) {
    Fixed sum;
    for (const TMemGridRow& r : rows) sum += r.Razm;
    return sum;
}

int CountStenk(const std::vector<TMemGridRow>& rows, const TMemGridParams& p) {
    if (p.mode == TMemGridMode::Door) return 0;
    const int leading = int(std::count_if(rows.begin(), rows.end(), [](const TMemGridRow& r) { return r.LeftStenk; }));
    return leading + (p.rightStenk ? 1 : 0);
}

// The result is zero or negative and is added to the length. With allowances of 16 on both sides,
// a left plank and tolst 10, it goes to -26 and then to -42.
Fixed CorrectRazmInp(const TMemGridParams& p) {
    if (p.mode != TMemGridMode::Door) return Fixed();
    Fixed c = RoundedMillimetres(Fixed() - p.leftAllowance - (p.leftPrim ? p.tolst : Fixed()));
    return RoundedMillimetres(c - p.rightAllowance - (p.rightPrim ? p.tolst : Fixed()));
}

QString RecalcRazm(std::vector<TMemGridRow>& rows, const TMemGridParams& p) {
    const Fixed total = p.length + CorrectRazmInp(p);
    const int autos = CountAvtoCalcFields(rows);
    const Fixed free = total - SumSectNotCalc(rows) - Times(CountStenk(rows, p), p.tolst);
    // With no calculated row there is nothing to adjust, and the division by autos below must not
    // be reached.
    if (autos == 0) return free.isZero() ? QString() : kNoAutoField;

    const Fixed size = WholeMillimetres(Fixed::fromRaw(free.raw() / autos));
    for (TMemGridRow& r : rows)
        if (r.AvtoCalc) r.Razm = size;
    Fixed rest = free - Times(autos, size);
    // The whole millimetres left go one each to the first calculated parts.
    QString message;
    int steps = 0;
    // Free length 938.5 over three calculated parts gives 312 each and a rest of 2.5: the first
    // two become 313 and the last gets the half, 312.5. The index stops at the last row instead of
    // wrapping.
    for (size_t i = 0; rest >= kMillimetre;) {
        if (rows[i].AvtoCalc) {
            rows[i].Razm += kMillimetre;
            rest -= kMillimetre;
        }
        if (i + 1 < rows.size()) ++i;
        // The limit counts rows passed, fixed ones included, not millimetres handed out.
        if (steps > p.loopBreak) {
            message = kLoopMessage;
            break;
        }
        ++steps;
    }
    // A fraction of a millimetre goes to the last calculated part, so that the sum matches.
    if (message.isEmpty() && rest > Fixed()) {
        // autos is above zero here, so the search from the back finds a row.
        auto last = std::find_if(rows.rbegin(), rows.rend(), [](const TMemGridRow& r) { return r.AvtoCalc; });
        last->Razm += rest;
    }
    if (p.mode == TMemGridMode::Door && !rows.empty()) {
        // Doors of one group are of one width: the overlaps take the millimetre more.
        const Fixed first = rows.front().Razm, lastSize = rows.back().Razm;
        const Fixed gap = first > lastSize ? first - lastSize : lastSize - first;
        // Only the first and last rows are compared, and either may be fixed; the larger width is
        // still written to calculated rows alone.
        if (gap <= kMillimetre) {
            for (TMemGridRow& r : rows)
                if (r.AvtoCalc) r.Razm = std::max(first, lastSize);
        }
    }
    return message;
}

QString ErrRazm(const std::vector<TMemGridRow>& rows, const TMemGridParams& p) {
    for (const TMemGridRow& r : rows)
        if (r.Razm <= Fixed(kMinPartSize)) return kTooSmall + r.NameRow;
    const Fixed expected = CorrectRazmInp(p) + p.length - Times(CountStenk(rows, p), p.tolst);
    return AllSumCalc(rows) == expected ? QString() : kSumMismatch;
}
