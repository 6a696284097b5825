// The decoders of old sketch rows and login texts: the byte-pair coding, the splay-tree code
// and the Base64 form. Decoding ends in a text within the output limit or in
// LegacyCodecError; the splay-tree coder and the Base64 coder give back what they coded.
#include "fuzz/FuzzSupport.h"
#include "lib/Base64.h"
#include "lib/LegacyCodecs.h"
#include "platform/base/Win1251.h"

namespace {

enum Codec : uint8_t { kBpe, kSqz, kBase64, kSqzRoundTrip, kBase64RoundTrip, kCodecs };

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out += char(v);
    return out;
}

}  // namespace

void FuzzOne(QByteArrayView data) {
    if (data.isEmpty()) return;
    const QByteArrayView in = data.sliced(1);
    try {
        switch (Codec(uint8_t(data[0]) % kCodecs)) {
        case kBpe: FUZZ_CHECK(BPEDecompress(in).size() <= kLegacyMaxOutput, "BPE output past the limit"); return;
        case kSqz: FUZZ_CHECK(SplayDecompress(in).size() <= kLegacyMaxOutput, "SQZ output past the limit"); return;
        case kBase64: Base64Decode(win1251::decode(in)); return;
        case kSqzRoundTrip:
            FUZZ_CHECK(SplayDecompress(SplayCompress(in)) == in, "SQZ round trip changed the text");
            return;
        case kBase64RoundTrip:
            FUZZ_CHECK(Base64Decode(Base64Encode(in)) == in, "Base64 round trip changed the bytes");
            return;
        default: return;
        }
    } catch (const LegacyCodecError&) {
    }
}

void FuzzSeeds(FuzzSeedWriter& out) {
    const QByteArray sketch = win1251::encode(
        u"<?xml version = \"1.0\"?>\r\n<ModelDedar_List-list><ModelDedar_><Name>Шкаф-купе</Name>"
        u"<Sect_><Width>600</Width></Sect_></ModelDedar_></ModelDedar_List-list>");
    auto add = [&](const char* name, Codec codec, const QByteArray& bytes) { out.add(name, char(codec) + bytes); };
    add("sqz-sketch", kSqz, SplayCompress(sketch));
    add("sqz-empty", kSqz, SplayCompress(""));
    add("sqz-round-trip", kSqzRoundTrip, sketch);
    // Byte-pair rows: flags, 16-bit code count, codes, pair table (second symbol first).
    add("bpe-plain", kBpe, "A<xml/>");
    add("bpe-nested-pairs", kBpe, Bytes({0x80, 2, 0, 0x82, 0x21, 0x62, 0x61, 0x81, 0x81}));
    add("bpe-escape-before-pair", kBpe, Bytes({0x80, 2, 0, 0x80, 0x81, 0x62, 0x61}));
    add("base64", kBase64, Base64Encode(win1251::encode(u"Пароль")).toLatin1());
    add("base64-round-trip", kBase64RoundTrip, sketch);
}
