/*
 * Checks the conversion between typed values and XML text at three levels: escaping of raw bytes,
 * properties of an object, and variants with their nested arrays. Property tests go through two
 * helpers, one writing a property to text and one reading text into it, on objects that keep their
 * value between calls, so an ignored read shows the earlier value. Variant tests pass the current
 * value in and take the new one back. Numbers are expected with a decimal comma except where a
 * test changes the separator.
 */
#include "platform/base/FormatSettings.h"
#include "platform/base/Win1251.h"
#include "lib/XMLException.h"
#include "lib/XMLObject.h"
#include "lib/XMLValue.h"
#include "lib/XMLVariant.h"
#include "tests/lib/XMLTestClasses.h"

#include <QPoint>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The text functions work on Windows-1251 bytes while these literals are UTF-8, so input and
// expected text both go through here. Ё thus becomes the single byte A8.
QByteArray cp(const char* utf8) { return win1251::encode(QString::fromUtf8(utf8)); }

QMetaProperty prop(const QObject& o, const char* name) {
    return o.metaObject()->property(o.metaObject()->indexOfProperty(name));
}

QByteArray text(const QObject& o, const char* name) { return PropertyToXMLText(&o, prop(o, name)); }

void set(QObject& o, const char* name, QByteArrayView value) { XMLTextToProperty(&o, prop(o, name), value); }

}  // namespace

TEST(XMLEscape, EscapingTable) {
    // Letters from А to я pass through, but Ё, ё and № lie outside that run of codes and are
    // escaped. Line breaks, tabs and the ampersand are escaped too, while blanks and semicolons
    // stay.
    const std::pair<const char*, const char*> cases[] = {
        {"Полка <2>", "Полка &#x3C;2&#x3E;"},
        {"Ёлка", "&#xA8;лка"},
        {"ёж", "&#xB8;ж"},
        {"a\r\nb", "a&#x0D;&#x0A;b"},
        {"tab\there", "tab&#x09;here"},
        {"\"#$%&'()*+?@^`{|}~", "&#x22;&#x23;&#x24;&#x25;&#x26;&#x27;&#x28;&#x29;&#x2A;&#x2B;&#x3F;&#x40;&#x5E;&#x60;&#x7B;&#x7C;&#x7D;&#x7E;"},
        {"x !,-./09:;=AZ[\\]_az", "x !,-./09:;=AZ[\\]_az"},
        {"Ая", "Ая"},
        {"№", "&#xB9;"},
    };
    for (auto [plain, escaped] : cases) {
        EXPECT_EQ(EscapeXMLText(cp(plain)), cp(escaped)) << plain;
        EXPECT_EQ(UnescapeXMLText(cp(escaped)), cp(plain)) << escaped;
    }
    // The length is passed because the array ends in a zero byte, which would otherwise be taken
    // for the end of the string. BF is the last code before C0, where the unescaped letters start.
    EXPECT_EQ(EscapeXMLText(QByteArray("\x7F\x80\xBF\x00", 4)), "&#x7F;&#x80;&#xBF;&#x00;");
}

TEST(XMLEscape, ReadingTrimsDecodesOnlyLowerXAndKeepsCData) {
    EXPECT_EQ(UnescapeXMLText("  a b \r\n"), "a b");
    EXPECT_EQ(UnescapeXMLText("&#x20;a&#x20;"), "a");  // decoded blanks are trimmed too
    EXPECT_EQ(UnescapeXMLText("&#X41;&amp;"), "&#X41;&amp;");
    // Inside CDATA nothing is trimmed or decoded, and the marker is matched whatever its case. A
    // section left open gives empty text, not an error.
    EXPECT_EQ(UnescapeXMLText("<![CDATA[ <b> &#x41; ]]>"), " <b> &#x41; ");
    EXPECT_EQ(UnescapeXMLText("<![cdata[x]]>"), "x");
    EXPECT_EQ(UnescapeXMLText("<![CDATA["), "");
    // References are decoded from the end back, each on the text already decoded after it.
    EXPECT_EQ(UnescapeXMLText("&#x4&#x31;;"), "A");
    // The last five bytes never start a reference.
    EXPECT_EQ(UnescapeXMLText("a&#x41"), "a&#x41");
    try {
        UnescapeXMLText("&#xZZ;");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), "'$ZZ' is not a valid integer value");
    }
}

TEST(XMLValue, StringsRoundTripExceptOuterBlanks) {
    TKinds k;
    const char* cases[] = {"Полка <2>", "Ёлка", "две\r\nстроки", "a&b;c"};
    for (const char* s : cases) {
        k.setStr(QString::fromUtf8(s));
        QByteArray t = text(k, "Str");
        k.setStr(QString());
        set(k, "Str", t);
        EXPECT_EQ(k.Str(), QString::fromUtf8(s));
    }
    // Outer blanks are written but trimmed on reading, so x comes back alone; a CDATA section
    // keeps them.
    k.setStr(QStringLiteral("  x  "));
    set(k, "Str", text(k, "Str"));
    EXPECT_EQ(k.Str(), "x");
    set(k, "Str", "<![CDATA[  y  ]]>");
    EXPECT_EQ(k.Str(), "  y  ");
    set(k, "Str", "");  // an empty element leaves the value
    EXPECT_EQ(k.Str(), "  y  ");
    set(k, "Str", "   ");
    // Blanks alone are not the same as no text: they are trimmed to an empty string, which then
    // replaces the value.
    EXPECT_EQ(k.Str(), "");
}

TEST(XMLValue, NumbersInGeneralFormWithEitherSeparator) {
    TKinds k;
    // Values are parsed with a dot but written with a comma. The last one already has 15 digits
    // before the point, so its .5807 rounds the final 7 up to 8.
    const std::pair<const char*, const char*> fixed[] = {
        {"0.15", "0,15"}, {"30", "30"}, {"0.0001", "0,0001"}, {"-2.5", "-2,5"}, {"0", "0"},
        {"922337203685477.5807", "922337203685478"},  // 15 significant digits
    };
    for (auto [value, written] : fixed) {
        k.setFix(*Fixed::parse(QString::fromLatin1(value)));
        EXPECT_EQ(text(k, "Fix"), written) << value;
    }
    // Reading rounds to four decimals: 1,23456 becomes 1.2346, and 1E-5 becomes 0.
    const std::pair<const char*, const char*> fixedRead[] = {
        {"0,15", "0.15"}, {"0.15", "0.15"}, {"1E-5", "0"}, {"1,23456", "1.2346"}, {"2E3", "2000"},
    };
    for (auto [written, value] : fixedRead) {
        set(k, "Fix", written);
        EXPECT_EQ(k.Fix(), *Fixed::parse(QString::fromLatin1(value))) << written;
    }
    k.setReal(0.00001);
    EXPECT_EQ(text(k, "Real"), "1E-5");
    k.setReal(1e20);
    EXPECT_EQ(text(k, "Real"), "1E20");
    set(k, "Real", "1.5");
    EXPECT_EQ(k.Real(), 1.5);
    {
        ScopedDecimalSeparator dot(QLatin1Char('.'));
        EXPECT_EQ(text(k, "Real"), "1.5");
    }
    k.setInt(-42);
    EXPECT_EQ(text(k, "Int"), "-42");
    set(k, "Int", " 17 ");
    EXPECT_EQ(k.Int(), 17);
    set(k, "Int", "$1F");
    EXPECT_EQ(k.Int(), 31);
    k.setBig(-9000000000LL);
    EXPECT_EQ(text(k, "Big"), "-9000000000");
    set(k, "Big", "9000000001");
    EXPECT_EQ(k.Big(), 9000000001LL);
    // The extremes of both widths; the lowest 64-bit value has no positive counterpart.
    set(k, "Big", "-9223372036854775808");
    EXPECT_EQ(k.Big(), std::numeric_limits<qint64>::min());
    set(k, "Big", "9223372036854775807");
    EXPECT_EQ(k.Big(), std::numeric_limits<qint64>::max());
    set(k, "Int", "-2147483648");
    EXPECT_EQ(k.Int(), std::numeric_limits<qint32>::min());
    // The value fits 64 bits but not the 32 of Int. Its low 32 bits are all zero, so cutting it
    // down instead of checking the range would silently store 0.
    EXPECT_THROW(set(k, "Int", "-9223372036854775808"), EConvertError);
    EXPECT_THROW(set(k, "Big", "-9223372036854775809"), EConvertError);
}

TEST(XMLValue, ConversionErrors) {
    TKinds k;
    // Each row is a property, a text it can't take and the exact message. 3000000000 is above
    // 2147483647, the largest Int, and a flag set reports an integer error because it is stored as
    // a number.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Int", "abc", "'abc' is not a valid integer value"},
        {"Int", "3000000000", "'3000000000' is not a valid integer value"},
        {"Real", "1,5x", "'1,5x' is not a valid floating point value"},
        {"Fix", "x", "'x' is not a valid floating point value"},
        {"Day", "32.01.2026", "'32.01.2026' is not a valid date"},
        {"Clock", "25:00:00", "'25:00:00' is not a valid time"},
        {"Stamp", "yesterday", "'yesterday' is not a valid date and time"},
        {"Set", "many", "'many' is not a valid integer value"},
    };
    for (auto [name, value, message] : cases) {
        try {
            set(k, name, value);
            ADD_FAILURE() << name << " " << value;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), QString::fromLatin1(message));
        }
    }
    // The text is trimmed to nothing, which leaves no first character to take; this is reported by
    // a different exception type from the conversions above.
    EXPECT_THROW(set(k, "Ch", "  "), std::range_error);  // an empty character
}

TEST(XMLValue, EnumerationsBooleansAndSets) {
    TPanel_CollectionItem p;
    p.setActive(true);
    EXPECT_EQ(text(p, "Active"), "True");
    for (const char* t : {"false", "FALSE", "False"}) {
        // Set to true on each pass, or the false left by the pass before would hide a text that
        // was not understood.
        p.setActive(true);
        set(p, "Active", t);
        EXPECT_FALSE(p.Active()) << t;
    }
    set(p, "Active", "tRUE");
    EXPECT_TRUE(p.Active());
    p.setEdge(TPanel_CollectionItem::ekThick);
    EXPECT_EQ(text(p, "Edge"), "ekThick");
    set(p, "Edge", "EKTHIN");
    EXPECT_EQ(p.Edge(), TPanel_CollectionItem::ekThin);
    try {
        set(p, "Edge", "ekRound");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_TRUE(e.message().startsWith("'ekRound' is not a valid value of ")) << e.message().toStdString();
    }
    EXPECT_EQ(p.Edge(), TPanel_CollectionItem::ekThin);
    TKinds k;
    k.setSet(TKinds::fA | TKinds::fC);
    EXPECT_EQ(text(k, "Set"), "5");
    set(k, "Set", "2");
    EXPECT_EQ(k.Set(), TKinds::TFlags(TKinds::fB));
}

TEST(XMLValue, DatesTimesAndCharacters) {
    TKinds k;
    EXPECT_EQ(text(k, "Day"), "07.03.2026");
    EXPECT_EQ(text(k, "Clock"), "9:05:03");
    EXPECT_EQ(text(k, "Stamp"), "07.03.2026");  // midnight: the time is left out
    k.setStamp(QDateTime(QDate(2026, 3, 7), QTime(14, 30, 0)));
    EXPECT_EQ(text(k, "Stamp"), "07.03.2026 14:30:00");
    set(k, "Stamp", "01.02.2025 8:00:01");
    EXPECT_EQ(k.Stamp(), QDateTime(QDate(2025, 2, 1), QTime(8, 0, 1)));
    set(k, "Day", "31.12.1999");
    EXPECT_EQ(k.Day(), QDate(1999, 12, 31));
    set(k, "Clock", "23:59:58");
    EXPECT_EQ(k.Clock(), QTime(23, 59, 58));
    k.setCh(QChar(u'<'));
    EXPECT_EQ(text(k, "Ch"), "&#x3C;");
    set(k, "Ch", cp("Ёж"));
    EXPECT_EQ(k.Ch(), QChar(u'Ё'));
}

TEST(XMLValue, AliasTypesAndStringLists) {
    TKinds k;
    k.setRaw(XMLString(QStringLiteral("<b>Ш</b> ")));
    EXPECT_EQ(text(k, "Raw"), cp("<b>Ш</b> "));
    set(k, "Raw", " <i/> ");
    EXPECT_EQ(k.Raw().value, " <i/> ");
    k.setMime(XMLMIMEString(QStringLiteral("Ёлка")));
    // Base64 covers the Windows-1251 bytes, not UTF-8, so a reader has to decode in two steps.
    EXPECT_EQ(text(k, "Mime"), cp("Ёлка").toBase64());
    k.setMime(XMLMIMEString());
    set(k, "Mime", cp("Ёлка").toBase64());
    EXPECT_EQ(k.Mime().value, QStringLiteral("Ёлка"));
    // Red is in the lowest byte of the number but comes first in the text, so the bytes change
    // places both ways: 00332211 is written as $112233.
    k.setColour(XMLRGBTColor(0x00332211));  // red 11, green 22, blue 33
    EXPECT_EQ(text(k, "Colour"), "$112233");  // written as it is
    set(k, "Colour", "$AABBCC");
    EXPECT_EQ(k.Colour().value, 0x00CCBBAA);
    k.setLines({QStringLiteral("один"), QStringLiteral("два три"), QStringLiteral("a\"b"), QString()});
    // Items with a blank or a quote are put in quotes and inner quotes doubled, and then each
    // quote is escaped for XML. The empty last item shows only as the trailing comma.
    EXPECT_EQ(text(k, "Lines"), cp("один,&#x22;два три&#x22;,&#x22;a&#x22;&#x22;b&#x22;,"));
    QByteArray written = text(k, "Lines");
    k.setLines({});
    set(k, "Lines", written);
    EXPECT_EQ(k.Lines(), QStringList({QStringLiteral("один"), QStringLiteral("два три"), QStringLiteral("a\"b"), QString()}));
    EXPECT_EQ(CommaTextToStrings(QStringLiteral("a b,c,")), QStringList({"a", "b", "c", ""}));
    EXPECT_EQ(StringsToCommaText({QString()}), "\"\"");
    // A code 0 ends the text (it used to add empty items until memory ran out).
    EXPECT_EQ(CommaTextToStrings(QStringLiteral("a,") + QChar(0) + QStringLiteral("b,c")), QStringList({"a", ""}));
    EXPECT_EQ(CommaTextToStrings(QStringLiteral("\"a") + QChar(0) + QStringLiteral("b\",c")), QStringList({"a"}));
    set(k, "Lines", "&#x00;");
    // The reference decodes to code 0, which ends the text before the first item, so the four
    // lines read above are replaced by an empty list.
    EXPECT_EQ(k.Lines(), QStringList());
}

TEST(XMLValue, ReadOnlyAndUnknownPropertiesAreLeftAlone) {
    TKinds k;
    EXPECT_EQ(text(k, "ReadOnly"), "fixed");
    EXPECT_NO_THROW(set(k, "ReadOnly", "x"));
    EXPECT_NO_THROW(XMLTextToProperty(&k, QMetaProperty(), "x"));
}

TEST(XMLVariant, ScalarsNullAndEmpty) {
    // The first number names the type, so reading needs no other hint. For a QPoint a fixed notice
    // is written in place of the value, which is lost.
    const std::tuple<QVariant, const char*> cases[] = {
        {QVariant(), "<VariantType>0</VariantType><VariantData></VariantData>"},
        {QVariant::fromValue(nullptr), "<VariantType>1</VariantType><VariantData>null</VariantData>"},
        {QVariant(42), "<VariantType>3</VariantType><VariantData>42</VariantData>"},
        {QVariant(2.5), "<VariantType>5</VariantType><VariantData>2,5</VariantData>"},
        {QVariant::fromValue(*Fixed::parse(u"1.25")), "<VariantType>6</VariantType><VariantData>1,25</VariantData>"},
        {QVariant(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3))), "<VariantType>7</VariantType><VariantData>07.03.2026 9:05:03</VariantData>"},
        {QVariant(true), "<VariantType>11</VariantType><VariantData>True</VariantData>"},
        {QVariant(qint64(1) << 40), "<VariantType>20</VariantType><VariantData>1099511627776</VariantData>"},
        {QVariant(QStringLiteral("Ёлка <1>")), "<VariantType>256</VariantType><VariantData>&#xA8;лка &#x3C;1&#x3E;</VariantData>"},
        {QVariant(QPoint(1, 2)), "<VariantType>271</VariantType><VariantData>Unsupported Variant Type</VariantData>"},
    };
    for (const auto& [value, xml] : cases) {
        EXPECT_EQ(VariantToXML(value), cp(xml)) << xml;
        if (value.metaType().id() == QMetaType::QPoint) continue;
        QVariant back = XMLToVariant(QVariant(), cp(xml));
        // The type is checked apart from the value, because QVariant equality converts between
        // numeric types and would accept an int for a qint64.
        EXPECT_EQ(back.metaType(), value.metaType()) << xml;
        EXPECT_EQ(back, value) << xml;
    }
    EXPECT_EQ(XMLToVariant(QVariant(7), "<VariantType>9</VariantType><VariantData></VariantData>"), QVariant(7));
}

TEST(XMLVariant, ArraysRoundTripAndFillInPlace) {
    QVariantList list{1, QStringLiteral("два"), 2.5, QVariantList{true}};
    QByteArray xml = VariantToXML(list);
    EXPECT_TRUE(xml.startsWith("<VariantType>8204</VariantType><DimCount>1</DimCount><DimBound1>0:3</DimBound1>"
                               "<VariantArrayElements><ArrayElement0><VariantType>3</VariantType>"))
        << xml.constData();
    EXPECT_EQ(XMLToVariant(QVariant(), xml), QVariant(list));

    XMLVariantArray grid;
    // With one element type for the whole array, elements are written as bare values. The array's
    // code is 8192 above that of a single value: 8195 for integers, which are 3 alone, and 8448
    // for strings, which are 256.
    grid.elementType = varcode::kInteger;
    // The dimensions give 2 times 2 = 4 elements. They are kept in one flat list and numbered from
    // 0, even though the first dimension starts at 1.
    grid.bounds = {{1, 2}, {0, 1}};
    grid.elements = {1, 2, 3, 4};
    xml = VariantToXML(QVariant::fromValue(grid));
    EXPECT_EQ(xml, "<VariantType>8195</VariantType><DimCount>2</DimCount><DimBound1>1:2</DimBound1>"
                   "<DimBound2>0:1</DimBound2><VariantArrayElements><ArrayElement0>1</ArrayElement0>"
                   "<ArrayElement1>2</ArrayElement1><ArrayElement2>3</ArrayElement2>"
                   "<ArrayElement3>4</ArrayElement3></VariantArrayElements>");
    EXPECT_EQ(XMLToVariant(QVariant(), xml).value<XMLVariantArray>(), grid);
    // An array of the same shape is filled in place: elements missing from the text stay.
    QByteArray partial = "<VariantType>8195</VariantType><DimCount>2</DimCount><DimBound1>1:2</DimBound1>"
                         "<DimBound2>0:1</DimBound2><VariantArrayElements><ArrayElement2>9</ArrayElement2>"
                         "</VariantArrayElements>";
    XMLVariantArray filled = XMLToVariant(QVariant::fromValue(grid), partial).value<XMLVariantArray>();
    EXPECT_EQ(filled.elements, QVariantList({1, 2, 9, 4}));
    XMLVariantArray fresh = XMLToVariant(QVariant(), partial).value<XMLVariantArray>();
    // With no array to fill, elements missing from the text stay invalid values and are not turned
    // into 0.
    EXPECT_EQ(fresh.elements[0], QVariant());
    EXPECT_EQ(fresh.elements[2], QVariant(9));

    XMLVariantArray flags;
    flags.elementType = varcode::kBoolean;
    flags.bounds = {{0, 1}};
    flags.elements = {true, false};
    // In a boolean array true is the number 65535, not the word True used for a single boolean.
    EXPECT_TRUE(VariantToXML(QVariant::fromValue(flags)).contains("<ArrayElement0>65535</ArrayElement0>"));
    EXPECT_EQ(XMLToVariant(QVariant(), VariantToXML(QVariant::fromValue(flags))).value<XMLVariantArray>(), flags);
}

// Strings of an array keep their text exactly, markup characters and outer blanks included;
// the older raw form of texts without markup reads as before.
TEST(XMLVariant, StringArraysReadBackAsWritten) {
    XMLVariantArray strings;
    strings.elementType = varcode::kString;
    strings.bounds = {{0, 4}};
    // Written without escaping, the second string would close its own element and open the next
    // one; the others hold markers, references and outer blanks that a reader could take for its
    // own.
    strings.elements = {QStringLiteral("Полка <2>"), QStringLiteral("</ArrayElement1><ArrayElement2>x"),
                        QStringLiteral("<![CDATA[ a ]]>"), QStringLiteral(" &#x41; & ;"), QStringLiteral("\r\n два ")};
    const QByteArray xml = VariantToXML(QVariant::fromValue(strings));
    EXPECT_TRUE(xml.contains(cp("<ArrayElement0>Полка &#x3C;2&#x3E;</ArrayElement0>"))) << xml.constData();
    EXPECT_EQ(XMLToVariant(QVariant(), xml).value<XMLVariantArray>(), strings) << xml.constData();

    const QByteArray raw = "<VariantType>8448</VariantType><DimCount>1</DimCount><DimBound1>0:1</DimBound1>"
                           "<VariantArrayElements><ArrayElement0> a=b; c </ArrayElement0>"
                           "<ArrayElement1>&#xZZ; &#x4</ArrayElement1></VariantArrayElements>";
    // Blanks and broken references are kept as they stand. UnescapeXMLText would reject the ZZ
    // reference, so these elements can't simply be passed through it.
    EXPECT_EQ(XMLToVariant(QVariant(), raw).value<XMLVariantArray>().elements,
              QVariantList({QStringLiteral(" a=b; c "), QStringLiteral("&#xZZ; &#x4")}));
}

TEST(XMLVariant, PropertyOfVariantKind) {
    TKinds k;
    k.setVar(QVariant(QStringLiteral("x")));
    EXPECT_EQ(text(k, "Var"), "<VariantType>256</VariantType><VariantData>x</VariantData>");
    set(k, "Var", "<VariantType>5</VariantType><VariantData>0.5</VariantData>");
    EXPECT_EQ(k.Var(), QVariant(0.5));
}

namespace {

QByteArray ArrayXML(const char* bounds, const QByteArray& elements = {}) {
    return "<VariantType>8204</VariantType><DimCount>1</DimCount><DimBound1>" + QByteArray(bounds)
           + "</DimBound1><VariantArrayElements>" + elements + "</VariantArrayElements>";
}

// Arrays of one element each holding the next, `depth` arrays in all, an integer innermost.
QByteArray NestedArrays(int depth) {
    // The closing tag is replaced by an opening one, so each repeat leaves two elements open, and
    // as many closing pairs follow the innermost value. Depth 0 would give the bare integer.
    const QByteArray open = ArrayXML("0:0").replace("</VariantArrayElements>", "<ArrayElement0>");
    return open.repeated(depth) + "<VariantType>3</VariantType><VariantData>7</VariantData>"
           + QByteArray("</ArrayElement0></VariantArrayElements>").repeated(depth);
}

}  // namespace

TEST(XMLVariant, ArraysWithinTheLimitsAreReadAndLargerOnesRefused) {
    // 0:65535 holds 65535 - 0 + 1 = 65536 elements, exactly the limit; 5:4 gives 4 - 5 + 1 = 0.
    const qsizetype limit = kMaxVariantArrayElements;
    EXPECT_EQ(XMLToVariant(QVariant(), ArrayXML("0:65535")).toList().size(), limit);
    EXPECT_EQ(XMLToVariant(QVariant(), ArrayXML("5:4")).toList().size(), 0);  // empty, not negative
    const QByteArray twoByHalf = "<VariantType>8195</VariantType><DimCount>2</DimCount><DimBound1>0:1</DimBound1>"
                                 "<DimBound2>1:32768</DimBound2>";
    // 2 times 32768 is again 65536, so the limit applies to the product of the dimensions, and
    // reaching it is allowed.
    EXPECT_EQ(XMLToVariant(QVariant(), twoByHalf).value<XMLVariantArray>().elements.size(), limit);

    // The two-dimensional case asks for 3 times 32768 = 98304 elements. In the overflow case
    // 2147483647 cubed does not fit 64 bits, and a wrapped product could look small. Two nested
    // arrays of 40001 would pass singly but not together, so the count runs over the whole value.
    const std::pair<const char*, QByteArray> refused[] = {
        {"one past the limit", ArrayXML("0:65536")},
        {"two hundred million", ArrayXML("0:200000000")},
        {"the whole 32-bit range", ArrayXML("-2147483648:2147483647")},
        {"two dimensions past the limit", "<VariantType>8195</VariantType><DimCount>2</DimCount>"
                                          "<DimBound1>0:2</DimBound1><DimBound2>0:32767</DimBound2>"},
        {"dimensions whose product overflows", "<VariantType>8195</VariantType><DimCount>3</DimCount>"
                                               "<DimBound1>0:2147483646</DimBound1><DimBound2>0:2147483646</DimBound2>"
                                               "<DimBound3>0:2147483646</DimBound3>"},
        {"nested arrays together past the limit",
         ArrayXML("0:1", "<ArrayElement0>" + ArrayXML("0:40000") + "</ArrayElement0><ArrayElement1>"
                             + ArrayXML("0:40000") + "</ArrayElement1>")},
        {"too many dimensions", "<VariantType>8195</VariantType><DimCount>65</DimCount>"},
        {"33 levels", NestedArrays(kMaxVariantArrayNesting + 1)},
        {"3000 levels", NestedArrays(3000)},
    };
    for (const auto& [name, xml] : refused) EXPECT_THROW(XMLToVariant(QVariant(), xml), EXMLException) << name;
    try {
        XMLToVariant(QVariant(), ArrayXML("0:200000000"));
    } catch (const EXMLException& e) {
        EXPECT_EQ(e.message(), "Variant array 0:200000000 holds more elements than the 65536 a stored value may hold");
    }
    // Bounds outside 32 bits are not numbers of a bound.
    EXPECT_THROW(XMLToVariant(QVariant(), ArrayXML("0:4294967296")), EConvertError);
    // Here and in the line before, the low 32 bits of the oversized number are zero, so a bound
    // cut to 32 bits would turn the text into 0:0 and pass as one element.
    EXPECT_THROW(XMLToVariant(QVariant(), ArrayXML("-9223372036854775808:0")), EConvertError);

    QVariant deepest = XMLToVariant(QVariant(), NestedArrays(kMaxVariantArrayNesting));
    // Each pass unwraps one array. value(0) gives an invalid value for an empty list, so a missing
    // level fails the final comparison and does not crash.
    for (int level = 0; level < kMaxVariantArrayNesting; ++level) deepest = deepest.toList().value(0);
    EXPECT_EQ(deepest, QVariant(7));
}

TEST(XMLVariant, ElementsAreReadInDocumentOrder) {
    // Out of order or unknown names are passed over; every element is looked at once.
    const QByteArray xml = ArrayXML("0:3", "<ArrayElement2><VariantType>3</VariantType><VariantData>2</VariantData></ArrayElement2>"
                                           "<ArrayElement1><VariantType>3</VariantType><VariantData>1</VariantData></ArrayElement1>"
                                           "<ArrayElement03>x</ArrayElement03><Other>4</Other>"
                                           "<ArrayElement3><VariantType>3</VariantType><VariantData>3</VariantData></ArrayElement3>");
    // Element 2 comes first and is stored; 1 is then behind the reading position and is skipped,
    // as are the name with the extra zero and Other. Element 3 is still ahead and is taken, while
    // 0 is not in the text, so 0 and 1 stay invalid.
    EXPECT_EQ(XMLToVariant(QVariant(), xml), QVariant(QVariantList({QVariant(), QVariant(), 2, 3})));
}
