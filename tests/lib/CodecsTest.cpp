#include "lib/Base64.h"
#include "lib/LegacyCodecs.h"
#include "platform/base/Win1251.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out += char(v);
    return out;
}

TEST(Base64, PacksLowestBitsFirst) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"abc", "hJ2Y"}, {"A", "BB=="}, {"", ""}, {"AB", "BJE="},
        {Bytes({0xFF, 0xFF, 0xFF}), "////"}, {Bytes({0, 0, 0}), "AAAA"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(Base64Encode(bytes), QLatin1String(text)) << text;
}

TEST(Base64, RoundTripsLengthsZeroToFive) {
    const QByteArray sample = Bytes({0x00, 0xFF, 0x80, 0x41, 0x7F});
    for (int n = 0; n <= 5; ++n) {
        QByteArray bytes = sample.first(n);
        QString text = Base64Encode(bytes);
        EXPECT_EQ(text.size(), (n + 2) / 3 * 4);
        EXPECT_EQ(Base64Decode(text), bytes) << n;
    }
    QByteArray cyrillic = win1251::encode(u"Пароль");
    EXPECT_EQ(win1251::decode(Base64Decode(Base64Encode(cyrillic))), QStringLiteral(u"Пароль"));
}

TEST(Base64, DecodeNeverFails) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"hJ2Yxy", "abc"},       // a trailing part group is ignored
        {"BB", ""},              // shorter than a group
        {"B=B=", Bytes({1})},    // characters keep the bits of their place around the padding
        {"****", ""},            // foreign characters count as padding
        {"hJ2Y****BB==", "abcA"},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(Base64Decode(QString::fromUtf8(text)), bytes) << text;
    EXPECT_EQ(Base64Decode(QStringLiteral(u"hJЖY")), Bytes({0x61, 0x02}));  // non-ASCII as padding
}

// A compressed byte-pair text: flags, code count, codes, pair table.
QByteArray Bpe(const QByteArray& codes, const QByteArray& pairs) {
    return Bytes({0x80, int(codes.size() & 0xFF), int(codes.size() >> 8)}) + codes + pairs;
}

TEST(BPEDecompress, ExpandsPairsAndEscapes) {
    struct Case {
        const char* name;
        QByteArray stored;
        QByteArray text;
    };
    const Case cases[] = {
        {"no flag bit: stored as is", "A<xml/>", "A<xml/>"},
        {"empty", "", ""},
        {"one pair", Bpe(Bytes({0x81}), "ba"), "ab"},
        {"escape", Bpe(Bytes({0x80, 0x41}), ""), Bytes({0xC1})},
        {"nested pairs", Bpe(Bytes({0x82, 0x21}), Bytes({0x62, 0x61, 0x81, 0x81})), "abab!"},
        {"escape before a pair", Bpe(Bytes({0x80, 0x81}), "ba"), Bytes({0xE1, 0x62})},
        {"no codes", Bpe("", ""), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BPEDecompress(c.stored), c.text) << c.name;
    // The given length limits the text; 0 or too much means all of it.
    EXPECT_EQ(BPEDecompress("ABCDEF", 3), "ABC");
    EXPECT_EQ(BPEDecompress("ABCDEF", 0), "ABCDEF");
    EXPECT_EQ(BPEDecompress("ABCDEF", 99), "ABCDEF");
}

TEST(BPEDecompress, RefusesDamagedInput) {
    QByteArray selfNesting = Bpe(Bytes({0x81}), Bytes({0x61, 0x81}));  // entry 1 = (1, a)
    QByteArray runaway = Bpe(Bytes({0x81}), Bytes({0x81, 0x61}));      // entry 1 = (a, 1)
    const std::pair<const char*, QByteArray> cases[] = {
        {"cut header", Bytes({0x80, 0x05})},
        {"code count past the end", Bpe("abc", "").first(5)},
        {"pair beyond the table", Bpe(Bytes({0x82}), "ba")},
        {"half a pair entry", Bpe(Bytes({0x81}), "b")},
        {"stack overflow", selfNesting},
        {"output overflow", runaway},
        // Entry 1 = (escape, 1): escapes forever, with neither output nor a growing stack.
        {"pairs expanding only to escapes", Bpe(Bytes({0x81}), Bytes({0x81, 0x80}))},
        {"two escapes before one byte", Bpe(Bytes({0x80, 0x80, 0x41}), "")},
    };
    for (const auto& [name, stored] : cases) EXPECT_THROW(BPEDecompress(stored), LegacyCodecError) << name;
    // The output bound is the caller's.
    EXPECT_THROW(BPEDecompress(Bpe(Bytes({0x81, 0x81}), "ba"), 0, 3), LegacyCodecError);
    EXPECT_EQ(BPEDecompress(Bpe(Bytes({0x81, 0x81}), "ba"), 0, 4), "abab");
}

TEST(BPEDecompress, TakesTextsOfAnyLength) {
    const QByteArray plain(100000, 'A');  // no flag bit: stored as is
    EXPECT_EQ(BPEDecompress(plain), plain);
    // Codes beyond a 64 KB output expand when the caller allows it.
    QByteArray codes(40000, char(0x81));
    EXPECT_EQ(BPEDecompress(Bpe(codes, "ba"), 0, 1 << 20), QByteArray("ab").repeated(40000));
    EXPECT_THROW(BPEDecompress(Bpe(codes, "ba")), LegacyCodecError);  // the old buffer's bound
}

QByteArray RandomBytes(int n, quint32 seed, int alphabet) {
    QRandomGenerator gen(seed);
    QByteArray out(n, '\0');
    for (char& c : out) c = char(gen.bounded(alphabet));
    return out;
}

TEST(Splay, RoundTrips) {
    QByteArray all;
    for (int v = 0; v < 256; ++v) all += char(v);
    QByteArray xml = QByteArray("<?xml version = \"1.0\"?>\r\n<Shkaf><Sect Width=\"600\"/></Shkaf>\r\n").repeated(40);
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"every byte value", all + all},
        {"xml", xml},
        {"random", RandomBytes(5000, 7, 256)},
        {"skewed", RandomBytes(5000, 8, 3)},
    };
    for (const auto& [name, text] : cases) {
        QByteArray packed = SplayCompress(text);
        EXPECT_EQ(SplayDecompress(packed), text) << name;
    }
    // Past the old 64 KB buffer when the caller allows it.
    const QByteArray longest = RandomBytes(100000, 9, 16);
    EXPECT_EQ(SplayDecompress(SplayCompress(longest), 0, 1 << 20), longest);
    EXPECT_THROW(SplayDecompress(SplayCompress(longest)), LegacyCodecError);
    EXPECT_LT(SplayCompress(xml).size(), xml.size() * 8 / 10);  // adapts to the text
    EXPECT_LT(SplayCompress(QByteArray(8000, 'a')).size(), 1100);  // about one bit per repeat
    EXPECT_EQ(SplayCompress(QByteArray()).size(), 2);      // the end symbol: 9 bits in the new tree
}

TEST(Splay, RefusesDamagedInput) {
    QByteArray text = "<Shkaf Name=\"Шкаф\"><Door/></Shkaf>";
    QByteArray packed = SplayCompress(text);
    // Every cut loses the end mark, which the last byte completes.
    for (qsizetype n = 0; n < packed.size(); ++n)
        EXPECT_THROW(SplayDecompress(packed.first(n)), LegacyCodecError) << n;
    EXPECT_EQ(SplayDecompress(packed + "junk"), text);  // bytes after the end mark are ignored
    EXPECT_EQ(SplayDecompress(packed + "junk", packed.size()), text);
    // A stream that never reaches the end mark stops at the output limit.
    try {
        SplayDecompress(QByteArray(65535, '\x01'));  // settles on one short code, no end mark
        ADD_FAILURE() << "no error";
    } catch (const LegacyCodecError& e) {
        EXPECT_NE(std::string(e.what()).find("65536"), std::string::npos) << e.what();
    }
}

TEST(LegacyCodecs, RandomDamageEndsInTextOrError) {
    // Under the sanitizers this shows that no damaged input makes a decoder overrun.
    const QByteArray packed = SplayCompress("<Shkaf><Sect/><Sect/></Shkaf>");
    QRandomGenerator gen(11);
    for (int round = 0; round < 300; ++round) {
        QByteArray bpe = RandomBytes(int(gen.bounded(3, 300)), round, 256);
        bpe[0] = char(bpe[0] | 0x80);
        bpe[1] = char(gen.bounded(int(bpe.size()) - 2));  // mostly a code count that fits
        bpe[2] = 0;
        QByteArray sqz = packed;
        sqz[gen.bounded(int(sqz.size()))] ^= char(1 << gen.bounded(8));
        try {
            EXPECT_LE(BPEDecompress(bpe).size(), kLegacyMaxOutput);
        } catch (const LegacyCodecError&) {
        }
        try {
            EXPECT_LE(SplayDecompress(sqz).size(), kLegacyMaxOutput);
        } catch (const LegacyCodecError&) {
        }
    }
}

}  // namespace
