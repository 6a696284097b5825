#pragma once
// The Windows-1251 code page: the one table behind every edge where a stored format fixes
// single bytes (sketch XML, the database-set list, installation scripts, legacy Base64 texts,
// character codes in scripts). Byte 0x98, unassigned in the code page, maps to U+0098 so that
// every byte string survives a round trip.
#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace win1251 {

QChar toChar(unsigned char byte);
// The byte of a character; -1 when the code page has no such character.
int toByte(QChar c);
// Characters outside the code page become the replacement byte.
QByteArray encode(QStringView text, char replacement = '?');
QString decode(QByteArrayView bytes);

}  // namespace win1251
