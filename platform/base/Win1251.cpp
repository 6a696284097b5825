/*
 * Converts between Windows-1251 bytes and UTF-16 units one for one, so a text and its encoding
 * have equal lengths. ASCII and the range from 0xC0 up are computed by offset, and the bytes
 * between them go through one table, which toByte searches in reverse.
 */
#include "platform/base/Win1251.h"

#include <array>

namespace {

// Characters of bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

}  // namespace

namespace win1251 {

QChar toChar(unsigned char byte) {
    if (byte < 0x80) return QChar(char16_t(byte));
    if (byte >= 0xC0) return QChar(char16_t(0x0410 + (byte - 0xC0)));
    return QChar(kHigh[byte - 0x80]);
}

int toByte(QChar c) {
    char16_t u = c.unicode();
    if (u < 0x80) return u;
    // The letters are contiguous in both sets: U+0416 is 6 past U+0410 and becomes 0xC6.
    if (u >= 0x0410 && u <= 0x044F) return 0xC0 + (u - 0x0410);
    for (int i = 0; i < int(kHigh.size()); ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

// Works on UTF-16 units, so a character stored as a surrogate pair becomes two replacement bytes.
QByteArray encode(QStringView text, char replacement) {
    QByteArray out;
    out.resize(text.size());
    char* p = out.data();
    for (QChar c : text) {
        int b = toByte(c);
        *p++ = b < 0 ? replacement : char(b);
    }
    return out;
}

QString decode(QByteArrayView bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* p = out.data();
    for (char b : bytes) *p++ = toChar(static_cast<unsigned char>(b));
    return out;
}

}  // namespace win1251
