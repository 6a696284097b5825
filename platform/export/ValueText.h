#pragma once
// Values as locale-free texts (numbers with a point, ISO dates, Base64 for binary data): the
// typed XML data format and the SQL literals use them, so files read the same everywhere.
#include "platform/data/Field.h"

#include <QString>
#include <QVariant>
#include <optional>

// The typed XML data format: its root's "format" attribute and version.
inline const QString kDataXmlFormat = QStringLiteral("dedar-data");
constexpr int kDataXmlVersion = 1;

QString InvariantText(FieldType type, const QVariant& value);
// The value of a field type from its invariant text; nullopt when the text does not read.
std::optional<QVariant> ParseInvariant(FieldType type, const QString& text);

// Names of the field types in the XML data format.
QString FieldTypeName(FieldType type);
FieldType FieldTypeFromName(const QString& name);  // Unknown for a name not known

// Whether XML 1.0 can carry every character of the text.
bool XmlSafe(const QString& text);
