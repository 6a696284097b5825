#pragma once
// A field of a dataset: its description (name, type, size, display label, flags) and typed
// access to its value in the dataset's current record. Values are held as QVariant in one
// canonical type per field type; fixed-point columns hold a Fixed and never a double.
#include "platform/base/Fixed.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class DataSet;

enum class FieldType { Unknown, String, Integer, LargeInt, Float, Fixed, Date, Time, DateTime, Blob, Memo, Boolean };
enum class FieldKind { Data, Calculated };

class Field {
public:
    Field(DataSet& owner, QString name, FieldType type, int size, FieldKind kind);

    const QString& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    FieldKind Kind() const { return kind_; }
    int Size() const { return size_; }  // characters of a text column, 0 when unknown
    int Index() const { return index_; }
    DataSet& Owner() const { return owner_; }
    bool IsBlob() const { return type_ == FieldType::Blob || type_ == FieldType::Memo; }

    QString DisplayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void SetDisplayLabel(const QString& label) { label_ = label; }
    bool Required() const { return required_; }
    void SetRequired(bool on) { required_ = on; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on) { readOnly_ = on; }
    bool Visible() const { return visible_; }
    void SetVisible(bool on) { visible_ = on; }
    // "TABLE.COLUMN" of the column it was read from; empty for computed columns.
    const QString& Origin() const { return origin_; }
    void SetOrigin(const QString& origin) { origin_ = origin; }

    // The value in the current record (the edit buffer while editing or inserting).
    QVariant Value() const;
    // The value before the pending changes: as read or last applied; null for a new row.
    QVariant OldValue() const;
    bool IsNull() const { return Value().isNull(); }

    QString AsString() const;  // regional formats for numbers and dates; empty for null
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    Fixed AsFixed() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    bool AsBoolean() const;

    // Setters convert to the field's type and throw DbError when that is impossible.
    void SetValue(const QVariant& value);
    void SetAsString(const QString& text);  // empty text clears a non-text field
    void SetAsInteger(int value) { SetValue(value); }
    void SetAsLargeInt(qint64 value) { SetValue(value); }
    void SetAsFloat(double value) { SetValue(value); }
    void SetAsFixed(Fixed value) { SetValue(QVariant::fromValue(value)); }
    void SetAsDateTime(const QDateTime& value) { SetValue(value); }
    void SetAsBytes(const QByteArray& value) { SetValue(value); }
    void Clear() { SetValue(QVariant()); }

    // Converts any value to this field's canonical type (null stays null). Throws DbError.
    QVariant Convert(const QVariant& value) const;

private:
    friend class DataSet;
    DataSet& owner_;
    QString name_;
    FieldType type_;
    int size_;
    FieldKind kind_;
    int index_ = -1;
    QString label_;
    QString origin_;
    bool required_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
};

// Converts a value to a field type's canonical QVariant; `what` names it in errors.
QVariant ConvertFieldValue(FieldType type, const QVariant& value, const QString& what);
// Display text of a value of a field type (regional formats).
QString FieldValueText(FieldType type, const QVariant& value);
// Length of a text in characters (a 4-byte character counts once).
qsizetype CharacterCount(QStringView text);
// Refuses a text longer than its field holds (in characters), before it reaches the driver,
// which cuts texts of 4-byte characters silently. Throws DbError naming the field and both
// lengths; fields of unknown size take any text.
void CheckTextFits(const Field& field, const QVariant& value);
