#pragma once
// The extra column values of a tree's next insert: the owner adds them in its
// BeforeInsertTree handler, the insert writes them as bound parameters and empties the list.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct TFieldValue {
    QString Name;
    QVariant Value;
};

class TValues_Array {
public:
    // Adds a column and its value; a column added before gets the new value.
    void AddValue(const QString& name, const QVariant& value);
    void Clear() { items_.clear(); }
    bool IsEmpty() const { return items_.empty(); }
    int Count() const { return int(items_.size()); }
    const TFieldValue& operator[](int i) const { return items_.at(size_t(i)); }

    QStringList GetNames() const;
    QVariantList GetValues() const;

private:
    std::vector<TFieldValue> items_;
};

// The variant kind of a value that a column cannot take ("varBoolean", "varArray", ...), or
// an empty text when it can: null, integers, floating and fixed-point numbers, dates, times
// and texts.
QString UnsupportedValueKind(const QVariant& value);
