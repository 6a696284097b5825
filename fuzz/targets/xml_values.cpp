// Value texts of single properties, one of every kind (variants with their arrays, string
// lists, numbers, dates, characters, colours, Base64 texts): the value read, written, read
// again into a fresh object and written again must give the same text.
#include "fuzz/FuzzSupport.h"
#include "lib/XMLException.h"
#include "lib/XMLValue.h"
#include "lib/XMLVariant.h"
#include "tests/lib/XMLTestClasses.h"

#include <stdexcept>

namespace {

// The properties of TKinds that take a value text.
const char* const kProperties[] = {"Int", "Big", "Ch", "Set", "Real", "Fix", "Day", "Clock",
                                   "Stamp", "Str", "Raw", "Mime", "Colour", "Lines", "Var"};
// Both the modulus in FuzzOne and the loop bound in FuzzSeeds, so a name added to the list is
// reached by both. With 15 names, byte 16 selects index 1, "Big". A name added anywhere changes
// the modulus, and one inserted before the end also shifts the indexes after it.
constexpr int kPropertyCount = int(std::size(kProperties));

// An unknown name gives index -1 and with it an invalid property, so the names in the list must
// match the declared properties of TKinds exactly.
QMetaProperty Property(const QObject& o, const char* name) {
    return o.metaObject()->property(o.metaObject()->indexOfProperty(name));
}

}  // namespace

void FuzzOne(QByteArrayView data) {
    if (data.isEmpty()) return;
    const char* name = kProperties[uint8_t(data[0]) % kPropertyCount];
    const QByteArrayView text = data.sliced(1);
    try {
        TKinds first;
        XMLTextToProperty(&first, Property(first, name), text);
        XMLTextToProperty(&first, Property(first, name), text);  // an array again fills in place
        // The comparison starts from this text and not from the input, because one value can be
        // spelled in several ways and only the writer's own spelling has to be stable.
        const QByteArray written = PropertyToXMLText(&first, Property(first, name));
        // A new object holds nothing from the earlier reads, so a part of the value lost in
        // writing cannot be hidden by what was already there.
        TKinds second;
        XMLTextToProperty(&second, Property(second, name), written);
        FUZZ_CHECK(PropertyToXMLText(&second, Property(second, name)) == written,
                   QStringLiteral("%1: the written value reads back differently: ").arg(QLatin1String(name))
                       + QString::fromLatin1(written));
    } catch (const EXMLException&) {
    } catch (const EConvertError&) {
    } catch (const std::range_error&) {  // an empty character
    }
    // Reached after a refused value too, since the handlers fall through to it; otherwise log
    // entries would pile up from input to input.
    SetterLog().clear();
}

void FuzzSeeds(FuzzSeedWriter& out) {
    TKinds k;
    // The smallest int has to be computed: 2147483648 does not fit an int, and the minus sign is
    // applied only after the literal has its type.
    k.setInt(-2147483647 - 1);
    k.setBig(std::numeric_limits<qint64>::min());
    k.setCh(QChar(u'<'));
    k.setSet(TKinds::fA | TKinds::fB);
    k.setReal(-1.5e-7);
    // The digits without the point are 2^63 - 1, so with four decimals this is one step short of
    // the 64-bit minimum.
    k.setFix(*Fixed::parse(u"-922337203685477.5807"));
    k.setDay(QDate(1, 1, 1));
    k.setClock(QTime(23, 59, 59));
    k.setStamp(QDateTime(QDate(9999, 12, 31), QTime(12, 30)));
    k.setStr(QStringLiteral("  Ёлка &#x; <2>\t"));
    k.setRaw(XMLString(QStringLiteral("<![CDATA[x]]>")));
    k.setMime(XMLMIMEString(QStringLiteral("Пароль")));
    k.setColour(XMLRGBTColor(0x00ABCDEF));
    k.setLines({QStringLiteral("a b"), QStringLiteral("\"q\""), QString(), QStringLiteral("x,y")});
    XMLVariantArray grid;
    grid.elementType = varcode::kDouble;
    // Read as first and last index, 1 to 2 and -1 to 0 make 2 x 2 = 4 cells, as many as the
    // elements listed. The dates below run from 0 to 1 and have two.
    grid.bounds = {{1, 2}, {-1, 0}};
    grid.elements = {1.5, -2.0, 1e300, 0.0001};
    XMLVariantArray dates;
    dates.elementType = varcode::kDate;
    dates.bounds = {{0, 1}};
    dates.elements = {QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3)), QDateTime(QDate(1899, 12, 30), QTime(0, 0))};
    const QVariant variants[] = {
        QVariantList{1, QStringLiteral("два"), 2.5, QVariantList{true, QVariant()}, QVariant::fromValue(nullptr)},
        QVariant::fromValue(grid), QVariant::fromValue(dates), QVariant(qint64(-1)), QVariant::fromValue(Fixed(3)),
    };
    // The index is the seed's first byte. It is below the count, so the modulo in FuzzOne returns
    // it unchanged and the text reaches the property it was written from.
    for (int i = 0; i < kPropertyCount; ++i) {
        const char* name = kProperties[i];
        // Only Var holds values of many shapes, so it gets one seed for each entry, Var-0 to
        // Var-4, all with the same first byte.
        if (qstrcmp(name, "Var") == 0) {
            int n = 0;
            for (const QVariant& v : variants) {
                k.setVar(v);
                out.add(QStringLiteral("Var-%1").arg(n++), char(i) + PropertyToXMLText(&k, Property(k, name)));
            }
        } else {
            out.add(QLatin1String(name), char(i) + PropertyToXMLText(&k, Property(k, name)));
        }
    }
}
