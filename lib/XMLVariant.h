#pragma once
// Variant values in XML documents: "<VariantType>code</VariantType><VariantData>data</VariantData>"
// with the platform's numeric variant type codes, and variant arrays with their bounds.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMetaType>
#include <QVariant>
#include <utility>

namespace varcode {
// The platform's variant type codes that the stored texts carry.
constexpr int kEmpty = 0, kNull = 1, kSmallint = 2, kInteger = 3, kSingle = 4, kDouble = 5,
              kCurrency = 6, kDate = 7, kOleStr = 8, kDispatch = 9, kError = 10, kBoolean = 11,
              kVariant = 12, kUnknown = 13, kShortInt = 16, kByte = 17, kWord = 18,
              kLongWord = 19, kInt64 = 20, kStrArg = 72, kString = 256;
constexpr int kUnsupported = 0x010F;  // a value of any other kind (first custom code)
constexpr int kTypeMask = 0x0FFF;
constexpr int kArray = 0x2000;
constexpr int kByRef = 0x4000;
}  // namespace varcode

// Limits of one variant value read from a document, its arrays and the arrays held in their
// elements together. No stored document of the system holds a variant array of its own
// (layouts, sketches and caches hold none); the limits keep a damaged or hostile document
// from claiming memory, time or the stack out of all proportion to its size: a hundred bytes
// declaring the largest array read into 2 MB and are written back as about 6 MB of text.
// Beyond them the value is refused with EXMLException.
inline constexpr qsizetype kMaxVariantArrayElements = 1 << 16;
inline constexpr int kMaxVariantArrayNesting = 32;              // arrays within array elements
inline constexpr int kMaxVariantArrayDims = 64;                 // dimensions of one array

// A variant array of any element type and dimensions; elements in storage order. A
// one-dimensional array of variants from 0 is read back as a plain QVariantList.
struct XMLVariantArray {
    int elementType = varcode::kVariant;
    QList<std::pair<int, int>> bounds;  // low and high bound of each dimension
    QVariantList elements;
    friend bool operator==(const XMLVariantArray&, const XMLVariantArray&) = default;
};
Q_DECLARE_METATYPE(XMLVariantArray)

// The platform's type code of a value (arrays with kArray set).
int VariantTypeCode(const QVariant& value);
QByteArray VariantToXML(const QVariant& value);
// The value read from its text; `current` is the property's value before reading (an array
// of the same shape is filled in place, interface codes keep it).
QVariant XMLToVariant(const QVariant& current, QByteArrayView text);
