#pragma once
// The catalogue tables the calculation looks things up in, held in memory and indexed:
// element types, size records (RAZM), colour prices (COLORELEM) and the current colours.
// The reference-data module reads them once from the catalogue database; model tests fill
// them by hand. Lookups follow the server's rules for the statements they stand in for:
// NULL matches no comparison, texts compare as the server compares them (trailing blanks do
// not count), and "the first row" is the first in catalogue order (record id, then row id).
#include "platform/base/Fixed.h"

#include <QHash>
#include <QString>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

// A lookup that could not be answered: a statement the server would refuse, or a table that
// could not be read. Carries the class name that messages show before the text; an empty class
// name marks a message that is the program's own whole text (a lost connection's).
class RefDataError : public std::runtime_error {
public:
    RefDataError(QString className, QString message);
    const QString& className() const { return className_; }
    const QString& message() const { return message_; }
    // As a message shows it: "<class>: <message>.", or the program's own text as it is.
    QString text() const;

private:
    QString className_;
    QString message_;
};

struct RefElemType {
    int id = 0;
    QString name;  // NAMETYPEELEM
    QString edIzm;  // EDIZM, the unit
};

// A size record; a column that is NULL in the table is empty here.
struct RefSize {
    int recId = 0;
    int typeId = 0;
    QString comment;                  // COMMENTRAZM
    std::optional<QString> dopType;   // DOPTYPEEL, compared as DOPTYPEELEM
    std::optional<QString> code;      // CODE
    std::optional<Fixed> x, x2, y, y2, h, power;  // XRAZM, XRAZM2, YRAZM, YRAZM2, HRAZM, POWER
};

// A colour price of a size record.
struct RefColorPrice {
    int recId = 0;                     // the size record
    std::optional<QString> colorName;  // COLORNAME, the colour code
    double cena = 0;                   // CENA; 0 for NULL
};

struct RefColor {
    QString name;        // COLORNAME
    QString nameRus;     // COLORNAMERUS, the display name
    int typeColor = 0;   // TYPECOLOR; 0 for NULL
    bool obsolete = false;  // OLDCOLOR "Y" (NULL and anything else: current)
};

class RefElemTypes {
public:
    void Add(RefElemType type);
    const RefElemType* Find(int id) const;

private:
    QHash<int, RefElemType> byId_;
};

// The columns of RAZM that the size lookup compares.
enum class RazmColumn { RecID, XRazm, XRazm2, YRazm, YRazm2, HRazm, Power, DopTypeElem, Code };

// One condition of the size lookup: column, operator as a script wrote it, and the value
// (`number` for the numeric columns and RECID, `text` for DOPTYPEELEM and CODE).
struct SizeCondition {
    RazmColumn column;
    QString op;
    Fixed number;
    QString text;
};

// The largest HRAZM of a type not above a depth, and how many records are not above it.
struct DepthCount {
    int recCount = 0;
    Fixed maxH;  // 0 when no record counts
};

class RefSizes {
public:
    // Rows are kept per element type in the order they are added (the catalogue order).
    void Add(RefSize size);
    const RefSize* Find(int recId) const;
    // The size records of a type; empty for a type without any.
    std::span<const RefSize> OfType(int typeId) const;

    // The record id of the first size record of the type that meets every condition, the
    // records sorted by the compared columns in the order of the conditions, catalogue
    // order among equals; none when no record meets them. An operator that is
    // not a comparison operator raises RefDataError, whether or not the type has records.
    std::optional<int> FindFirst(int typeId, std::span<const SizeCondition> conditions) const;
    // Over the records of the type whose HRAZM is not above the depth.
    DepthCount DepthUpTo(int typeId, Fixed depth) const;

private:
    QHash<int, std::vector<RefSize>> byType_;
    QHash<int, std::pair<int, size_t>> byRecId_;  // type and position within it
};

class RefColorPrices {
public:
    void Add(RefColorPrice price);  // in catalogue order
    // The colour prices of a size record; empty when it has none.
    std::span<const RefColorPrice> OfSize(int recId) const;
    // The price of the first row of the size record in that colour.
    std::optional<double> Price(int recId, const QString& colorName) const;

private:
    QHash<int, std::vector<RefColorPrice>> byRecId_;
};

// The colours: current ones found by name without regard to case (as the colour list
// finds them), and the display name of any colour by its exact code (as a join finds it).
class RefColors {
public:
    void Add(RefColor color);  // in COLORNAME order: the first of names equal but for case wins
    const RefColor* FindCurrent(const QString& name) const;
    // Empty when there is no such colour.
    QString NameRus(const QString& code) const;

private:
    QHash<QString, RefColor> currentByFoldedName_;
    QHash<QString, QString> nameRusByCode_;  // codes without trailing blanks
};

// Compares texts as the server compares its texts of a binary collation: the shorter one
// padded with blanks, then code point by code point. Negative, 0 or positive.
int CompareSqlText(const QString& a, const QString& b);
