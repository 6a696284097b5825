#pragma once
// The system's Base64-style text coding of byte strings (texts of the login settings file and
// the users table). The alphabet is the usual one with "=" for padding, but the bits are
// packed least significant first: bytes b1 b2 b3 form b1 + 256*b2 + 65536*b3 and its four
// characters carry bits 0..5, 6..11, 12..17, 18..23. So "abc" encodes as "hJ2Y", not "YWJj".
// Texts are coded as Windows-1251 bytes where a stored format holds them (win1251::encode).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// ((n + 2) / 3) * 4 characters for n bytes; empty for empty input.
QString Base64Encode(QByteArrayView bytes);
// Reads whole groups of four characters; characters outside the alphabet ("=" included) count
// as padding, so decoding never fails. A group with k alphabet characters gives k - 1 bytes.
QByteArray Base64Decode(QStringView text);
