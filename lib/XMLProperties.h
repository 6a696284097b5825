#pragma once
// The published properties of a class as the XML serializer sees them: every Q_PROPERTY
// declared by the class and its ancestors below QObject, each name once, sorted in the
// stored order, with the kind of value text it takes. Built once per class.
#include <QByteArray>
#include <QByteArrayView>
#include <QMetaObject>
#include <QMetaProperty>
#include <vector>

enum class XMLKind {
    Integer,      // int, uint, short, long and the like: decimal
    Int64,        // qint64, quint64: decimal
    Character,    // QChar, char: the one character
    Enumeration,  // Q_ENUM and bool: the value's name
    Set,          // Q_FLAG: the bit mask in decimal
    Float,        // double, float: general form
    Fixed,        // Fixed: general form, read rounded to four decimals
    Date,         // QDate: short date format
    Time,         // QTime: long time format
    DateTime,     // QDateTime: date and time, the time left out at midnight
    String,       // QString: escaped
    RawString,    // XMLString: as it is
    MIMEString,   // XMLMIMEString: Base64
    RGBColor,     // XMLRGBTColor: "$RRGGBB"
    StringList,   // QStringList: comma text, escaped
    Variant,      // QVariant: type and data elements
    Object,       // pointer to a QObject descendant: the held object's own XML
    Unsupported,  // anything else: an empty element, ignored on reading
};

struct XMLPropertyInfo {
    QMetaProperty property;
    QByteArray name;
    XMLKind kind;
};

XMLKind XMLKindOf(const QMetaProperty& property);

// Stored order of names: bytes compared with bit 5 cleared (letters without case, digits
// before letters, "_" after them); a prefix sorts first.
bool XMLNameLess(QByteArrayView a, QByteArrayView b);

class XMLClassInfo {
public:
    static const XMLClassInfo& of(const QMetaObject& metaObject);

    // The property set in stored order.
    const std::vector<XMLPropertyInfo>& properties() const { return properties_; }
    // The property of that name, ASCII case ignored; nullptr when the class has none.
    const XMLPropertyInfo* find(QByteArrayView name) const;
    // The same, trying first the property after the one last found with this `next` (0 to
    // start): a document lists the properties in stored order, so a read mostly finds each
    // one there without a search.
    const XMLPropertyInfo* find(QByteArrayView name, std::size_t& next) const;

private:
    explicit XMLClassInfo(const QMetaObject& metaObject);
    std::vector<XMLPropertyInfo> properties_;
    // Whether find(property's own name) gives that property: not so for the second of two
    // names that differ only in case.
    std::vector<bool> foundByOwnName_;
};
