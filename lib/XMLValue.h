#pragma once
// Value texts of published properties in XML documents: the character escaping used in all
// texts, and the text of each kind of property value (numbers through the program's format
// settings, enumeration names, dates, strings, string lists, variants, nested objects).
// Texts are Windows-1251 bytes, as in the stored documents.
#include "lib/XMLProperties.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMetaProperty>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

// Three alias types whose names select special handling (none of the model uses them).
// A string kept as it is: neither escaped on writing nor decoded or trimmed on reading.
struct XMLString {
    QString value;
    XMLString() = default;
    XMLString(QString v) : value(std::move(v)) {}  // NOLINT: used like the string it aliases
    friend bool operator==(const XMLString&, const XMLString&) = default;
};
// A string stored as Base64 of its Windows-1251 bytes.
struct XMLMIMEString {
    QString value;
    XMLMIMEString() = default;
    XMLMIMEString(QString v) : value(std::move(v)) {}  // NOLINT
    friend bool operator==(const XMLMIMEString&, const XMLMIMEString&) = default;
};
// A colour held as 0x00BBGGRR, stored as "$RRGGBB".
struct XMLRGBTColor {
    int value = 0;
    XMLRGBTColor() = default;
    XMLRGBTColor(int v) : value(v) {}  // NOLINT
    friend bool operator==(const XMLRGBTColor&, const XMLRGBTColor&) = default;
};
Q_DECLARE_METATYPE(XMLString)
Q_DECLARE_METATYPE(XMLMIMEString)
Q_DECLARE_METATYPE(XMLRGBTColor)

// Replaces every byte outside the kept set (blank, "!", ",".."; ", "=", "A".."]", "_",
// "a".."z" and the Cyrillic letters C0..FF) by "&#xHH;".
QByteArray EscapeXMLText(QByteArrayView text);
// A CDATA section is taken literally; otherwise "&#xHH" references are decoded (scanning
// from the end, as stored documents were written to be read) and the result is trimmed.
// Throws EConvertError for a reference whose two characters are not hexadecimal.
QByteArray UnescapeXMLText(QByteArrayView text);

// The string's Windows-1251 bytes escaped, and back.
QByteArray EscapeXMLString(const QString& text);
QString UnescapeXMLString(QByteArrayView text);

// The value text of one property of an object.
QByteArray PropertyToXMLText(const QObject* object, const QMetaProperty& property);
// Sets one property from its value text through its write operation. Does nothing for an
// invalid property, an empty text, or a property that has no write operation and does not
// hold an object. Conversion errors are EConvertError; errors inside a held object are
// raised as EXMLException "(message)Error with property - Name".
void XMLTextToProperty(QObject* object, const QMetaProperty& property, QByteArrayView text);

// The same with the property's kind known (the serializer's own loops).
void AppendPropertyXMLText(QByteArray& out, const QObject* object, const QMetaProperty& property, XMLKind kind);
void SetPropertyFromXMLText(QObject* object, const QMetaProperty& property, XMLKind kind, QByteArrayView text);

// The class library's comma-separated form of a string list, and back. Reading ends at
// the first code 0 character.
QString StringsToCommaText(const QStringList& lines);
QStringList CommaTextToStrings(const QString& text);

// An object that keeps its own XML text (checked before the serializer's base classes).
class IXMLPersistence {
public:
    virtual ~IXMLPersistence() = default;
    virtual QByteArray GetXMLText() const = 0;
    virtual void SetXMLText(QByteArrayView text) = 0;
};
