#include "lib/Base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';

// Value of an alphabet character, -1 for any other character.
int ValueOf(QChar c) {
    ushort u = c.unicode();
    if (u >= 'A' && u <= 'Z') return u - 'A';
    if (u >= 'a' && u <= 'z') return u - 'a' + 26;
    if (u >= '0' && u <= '9') return u - '0' + 52;
    if (u == '+') return 62;
    if (u == '/') return 63;
    return -1;
}

// Appends the first `count` six-bit characters of a group number, lowest bits first.
void AppendGroup(QString& out, uint32_t group, int count) {
    for (int k = 0; k < count; ++k) out += QLatin1Char(kAlphabet[(group >> (6 * k)) & 0x3F]);
    for (int k = count; k < 4; ++k) out += QLatin1Char(kPad);
}

}  // namespace

QString Base64Encode(QByteArrayView bytes) {
    QString out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    qsizetype i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t group = uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8 | uint32_t(uint8_t(bytes[i + 2])) << 16;
        AppendGroup(out, group, 4);
    }
    qsizetype left = bytes.size() - i;
    if (left == 1) AppendGroup(out, uint8_t(bytes[i]), 2);
    if (left == 2) AppendGroup(out, uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8, 3);
    return out;
}

QByteArray Base64Decode(QStringView text) {
    QByteArray out;
    const qsizetype whole = text.size() / 4 * 4;  // a trailing part group is ignored
    out.reserve(whole / 4 * 3);
    for (qsizetype i = 0; i < whole; i += 4) {
        uint32_t group = 0;
        int counted = 0;
        for (int k = 0; k < 4; ++k) {
            int v = ValueOf(text[i + k]);
            if (v < 0) continue;  // padding or a foreign character: contributes zero
            group |= uint32_t(v) << (6 * k);
            ++counted;
        }
        for (int b = 0; b < counted - 1; ++b) out += char((group >> (8 * b)) & 0xFF);
    }
    return out;
}
