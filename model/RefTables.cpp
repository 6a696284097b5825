/*
 * Answers catalogue lookups from hashes filled through the Add methods, following the server's
 * handling of NULL, operators and trailing blanks. Size records sit in one vector per element
 * type, with a second index from record id to type and position, so the two must change together.
 * A conditional lookup parses its operators, then scans the type's vector once, reducing each
 * column comparison to a sign and keeping the record that sorts lowest. Pointers and spans handed
 * out look into these containers, so use them before the next Add.
 */
#include "model/RefTables.h"

#include <algorithm>
#include <array>

// The base is built first, while both strings are still intact; only then are they moved into the
// members. what() has no closing full stop, unlike text().
RefDataError::RefDataError(QString className, QString message)
    : std::runtime_error((className.isEmpty() ? message : className + QStringLiteral(": ") + message).toStdString()),
      className_(std::move(className)),
      message_(std::move(message)) {}

QString RefDataError::text() const {
    return className_.isEmpty() ? message_ : className_ + QStringLiteral(": ") + message_ + u'.';
}

// The loop runs to the longer length and reads blanks past the shorter end: "AB" and "AB  " give
// 0, while "A" sorts above "A" plus a tab, since a blank is greater than a tab.
int CompareSqlText(const QString& a, const QString& b) {
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = i < a.size() ? a[i].unicode() : u' ';
        const char16_t cb = i < b.size() ? b[i].unicode() : u' ';
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

// ---- element types ----

void RefElemTypes::Add(RefElemType type) { byId_.insert(type.id, std::move(type)); }

const RefElemType* RefElemTypes::Find(int id) const {
    auto it = byId_.constFind(id);
    return it == byId_.constEnd() ? nullptr : &*it;
}

// ---- size records ----

namespace {

enum class Comparison { Eq, Ne, Lt, Le, Gt, Ge };

// The comparison operators of the server's grammar; anything else would make it refuse the
// statement, so it is refused here too.
std::optional<Comparison> ParseOperator(const QString& op) {
    struct Entry {
        const char16_t* text;
        Comparison comparison;
    };
    // Whole strings are compared, so "<" cannot shadow "<=" and the order of entries is free. A
    // negated operator maps to its complement: "!<" is Ge.
    static constexpr std::array<Entry, 15> kOperators = {{
        {u"=", Comparison::Eq},  {u"<>", Comparison::Ne}, {u"!=", Comparison::Ne},
        {u"^=", Comparison::Ne}, {u"~=", Comparison::Ne}, {u"<", Comparison::Lt},
        {u"<=", Comparison::Le}, {u">", Comparison::Gt},  {u">=", Comparison::Ge},
        {u"!<", Comparison::Ge}, {u"^<", Comparison::Ge}, {u"~<", Comparison::Ge},
        {u"!>", Comparison::Le}, {u"^>", Comparison::Le}, {u"~>", Comparison::Le},
    }};
    // Only the ends are trimmed: " >= " is accepted, but "> =" and an empty operator match no
    // entry.
    const QString trimmed = op.trimmed();
    for (const Entry& e : kOperators)
        if (trimmed == QStringView(e.text)) return e.comparison;
    return std::nullopt;
}

// Takes only the sign of `order`, column against value: 400 against 500 gives -1, so Lt, Le and Ne
// hold.
bool Holds(Comparison c, int order) {
    switch (c) {
    case Comparison::Eq: return order == 0;
    case Comparison::Ne: return order != 0;
    case Comparison::Lt: return order < 0;
    case Comparison::Le: return order <= 0;
    case Comparison::Gt: return order > 0;
    case Comparison::Ge: return order >= 0;
    }
    return false;
}

const char* ColumnName(RazmColumn column) {
    switch (column) {
    case RazmColumn::RecID: return "RECID";
    case RazmColumn::XRazm: return "XRAZM";
    case RazmColumn::XRazm2: return "XRAZM2";
    case RazmColumn::YRazm: return "YRAZM";
    case RazmColumn::YRazm2: return "YRAZM2";
    case RazmColumn::HRazm: return "HRAZM";
    case RazmColumn::Power: return "POWER";
    case RazmColumn::DopTypeElem: return "DOPTYPEELEM";
    case RazmColumn::Code: return "CODE";
    }
    return "";
}

// The default branch answers for every column not listed, not just POWER, so callers must deal
// with RECID and the two text columns first.
const std::optional<Fixed>& NumberColumn(const RefSize& s, RazmColumn column) {
    switch (column) {
    case RazmColumn::XRazm: return s.x;
    case RazmColumn::XRazm2: return s.x2;
    case RazmColumn::YRazm: return s.y;
    case RazmColumn::YRazm2: return s.y2;
    case RazmColumn::HRazm: return s.h;
    default: return s.power;
    }
}

template <typename T>
int ThreeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The order of a record's column against a value; none when the column is NULL.
std::optional<int> CompareColumn(const RefSize& s, const SizeCondition& c) {
    switch (c.column) {
    // The id is widened to Fixed so that a fractional value compares correctly: record 5 against
    // 5.5 gives -1.
    case RazmColumn::RecID: return ThreeWay(Fixed(s.recId), c.number);
    case RazmColumn::DopTypeElem:
    case RazmColumn::Code: {
        const std::optional<QString>& text = c.column == RazmColumn::Code ? s.code : s.dopType;
        // No order means the condition fails whatever its operator, so a NULL code does not
        // satisfy "<>" either.
        if (!text) return std::nullopt;
        return CompareSqlText(*text, c.text);
    }
    default: {
        const std::optional<Fixed>& n = NumberColumn(s, c.column);
        if (!n) return std::nullopt;
        return ThreeWay(*n, c.number);
    }
    }
}

// The sort order of two records by one compared column. Only records that meet every
// condition are sorted, so the column is NULL in neither.
int CompareRecords(const RefSize& a, const RefSize& b, RazmColumn column) {
    switch (column) {
    case RazmColumn::RecID: return ThreeWay(a.recId, b.recId);
    case RazmColumn::DopTypeElem: return CompareSqlText(*a.dopType, *b.dopType);
    case RazmColumn::Code: return CompareSqlText(*a.code, *b.code);
    default: return ThreeWay(*NumberColumn(a, column), *NumberColumn(b, column));
    }
}

}  // namespace

// The position is taken before the push, so the third record of a type is indexed as 2. If a
// record id is added twice, both rows stay in the type's vector and Find returns the later one.
void RefSizes::Add(RefSize size) {
    std::vector<RefSize>& rows = byType_[size.typeId];
    byRecId_.insert(size.recId, {size.typeId, rows.size()});
    rows.push_back(std::move(size));
}

const RefSize* RefSizes::Find(int recId) const {
    auto it = byRecId_.constFind(recId);
    if (it == byRecId_.constEnd()) return nullptr;
    // The index holds a position rather than a pointer, which stays right when the vector grows.
    // The type needs no check because Add fills both hashes.
    return &byType_.constFind(it->first)->at(it->second);
}

std::span<const RefSize> RefSizes::OfType(int typeId) const {
    auto it = byType_.constFind(typeId);
    if (it == byType_.constEnd()) return {};
    return *it;
}

// With XRAZM >= 500 and HRAZM >= 300, the records (600, 300), (500, 400) and (500, 350) all
// qualify; 500 beats 600 and then 350 beats 400, so the third is returned. Without conditions
// every record qualifies and the first one added wins.
std::optional<int> RefSizes::FindFirst(int typeId, std::span<const SizeCondition> conditions) const {
    std::vector<Comparison> comparisons;
    comparisons.reserve(conditions.size());
    // Parsing comes before any record is read, and comparisons[i] stays paired with conditions[i]
    // for the test below.
    for (const SizeCondition& c : conditions) {
        std::optional<Comparison> parsed = ParseOperator(c.op);
        if (!parsed)
            throw RefDataError(QStringLiteral("EDatabaseError"),
                               QStringLiteral("Недопустимая операция сравнения \"%1\" для %2")
                                   .arg(c.op.trimmed(), QLatin1String(ColumnName(c.column))));
        comparisons.push_back(*parsed);
    }
    auto meets = [&](const RefSize& s) {
        for (size_t i = 0; i < conditions.size(); ++i) {
            std::optional<int> order = CompareColumn(s, conditions[i]);
            if (!order || !Holds(comparisons[i], *order)) return false;
        }
        return true;
    };
    // Sorting is ascending whatever the operator: for XRAZM <= 500 the smallest width wins, not
    // the one nearest 500. The first condition whose column differs decides.
    auto sortsBefore = [&](const RefSize& a, const RefSize& b) {
        for (const SizeCondition& c : conditions)
            if (int order = CompareRecords(a, b, c.column)) return order < 0;
        return false;  // equal: the earlier in catalogue order stays first
    };
    const RefSize* best = nullptr;
    // meets() must run first, because sortsBefore() dereferences the compared columns and relies
    // on none being NULL.
    for (const RefSize& s : OfType(typeId))
        if (meets(s) && (!best || sortsBefore(s, *best))) best = &s;
    if (!best) return std::nullopt;
    return best->recId;
}

// For heights 300, NULL, 450 and 600 and a depth of 500, the count is 2 and maxH is 450; a height
// equal to the depth counts.
DepthCount RefSizes::DepthUpTo(int typeId, Fixed depth) const {
    DepthCount result;
    for (const RefSize& s : OfType(typeId)) {
        if (!s.h || *s.h > depth) continue;
        // The count is tested so that the first record sets maxH even when its height is not above
        // the initial 0.
        if (result.recCount == 0 || *s.h > result.maxH) result.maxH = *s.h;
        ++result.recCount;
    }
    return result;
}

// ---- colour prices ----

void RefColorPrices::Add(RefColorPrice price) { byRecId_[price.recId].push_back(std::move(price)); }

std::span<const RefColorPrice> RefColorPrices::OfSize(int recId) const {
    auto it = byRecId_.constFind(recId);
    if (it == byRecId_.constEnd()) return {};
    return *it;
}

// A row without a colour name never matches. No matching row gives no value, which differs from a
// found row whose price is 0.
std::optional<double> RefColorPrices::Price(int recId, const QString& colorName) const {
    for (const RefColorPrice& p : OfSize(recId))
        if (p.colorName && CompareSqlText(*p.colorName, colorName) == 0) return p.cena;
    return std::nullopt;
}

// ---- colours ----

namespace {
// A code as the server compares it: trailing blanks do not count.
QString WithoutTrailingBlanks(const QString& code) {
    // Strips only blanks, the character CompareSqlText pads with, so codes that compare equal
    // there share one hash key.
    qsizetype n = code.size();
    while (n > 0 && code[n - 1] == u' ') --n;
    return code.left(n);
}
}  // namespace

// The display name is stored before the obsolete check, so retired colours can still be named.
// There a later equal code overwrites the earlier, while among current colours the first is kept.
void RefColors::Add(RefColor color) {
    nameRusByCode_.insert(WithoutTrailingBlanks(color.name), color.nameRus);
    if (color.obsolete) return;
    const QString key = color.name.toCaseFolded();
    if (!currentByFoldedName_.contains(key)) currentByFoldedName_.insert(key, std::move(color));
}

// Folding ignores case but keeps trailing blanks: "RED" finds "Red", whereas "Red " does not.
// Obsolete colours are not found here.
const RefColor* RefColors::FindCurrent(const QString& name) const {
    auto it = currentByFoldedName_.constFind(name.toCaseFolded());
    return it == currentByFoldedName_.constEnd() ? nullptr : &*it;
}

QString RefColors::NameRus(const QString& code) const {
    return nameRusByCode_.value(WithoutTrailingBlanks(code));
}
