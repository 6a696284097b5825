// Numbers and dates as stored texts give them: fixed-point and float texts with either
// separator, dates and times in the short and long formats, and the platform's date-time
// numbers. What is read and written again must read back the same; fixed-point arithmetic
// and rounding end in a value or FixedOverflow.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Fixed.h"
#include "platform/base/FormatSettings.h"

#include <cmath>
#include <cstring>

namespace {

// The values double as the selector byte of stored inputs, so a new order would send old inputs to
// other readers. kReaders stays last, as it is the count used for the remainder.
enum Reader : uint8_t { kFixed, kFloat, kDate, kTime, kDateTime, kDateTimeNumber, kFixedArithmetic, kReaders };

// Takes up to eight bytes in the machine's own order; a shorter input leaves the other bytes of
// the zero in place. memcpy is needed because the bytes may not be aligned for a double.
double DoubleOf(QByteArrayView bytes) {
    double v = 0;
    if (bytes.isEmpty()) return v;
    std::memcpy(&v, bytes.data(), std::min<size_t>(sizeof v, size_t(bytes.size())));
    return v;
}

void ReadFixed(const QString& text) {
    const std::optional<Fixed> f = Fixed::parse(text);
    if (!f) return;
    // The optionals are compared whole, so a written text that the parser refuses fails the check
    // just as a different value does.
    FUZZ_CHECK(Fixed::parse(f->toString()) == f, QStringLiteral("fixed-point text reads back differently: ") + text);
    FUZZ_CHECK(Fixed::parse(f->toString(QLatin1Char('.'))) == f, QStringLiteral("with a point: ") + text);
}

void ReadFloat(const QString& text) {
    const std::optional<double> v = ParseFloat(text);
    if (!v) return;
    const QString written = FloatToStrGeneral(*v);
    // Parsed before the test for NaN and infinity, so the parser also gets to see those written
    // forms.
    const std::optional<double> back = ParseFloat(written);
    if (std::isnan(*v) || std::isinf(*v)) return;  // written as NAN and INF, which are no numbers
    // Texts are compared, not doubles: digits that the general format rounds away are no failure,
    // but the text must stay the same from the first writing on.
    FUZZ_CHECK(back && FloatToStrGeneral(*back) == written, QStringLiteral("float text reads back differently: ") + written);
}

template <class Parse, class Format>
void ReadDateOrTime(const QString& text, Parse parse, Format format) {
    const auto v = parse(text);
    if (!v) return;
    // The second value is compared with the first one, not with the input text, so an input may be
    // spelled differently from what the formatter writes.
    FUZZ_CHECK(parse(format(*v)) == v, QStringLiteral("date or time text reads back differently: ") + text);
}

void DateTimeNumber(double value) {
    const QDateTime dt = DoubleToDateTime(value);
    // Numbers that give no valid date are dropped here, as they have nothing to convert back.
    if (!dt.isValid()) return;
    FUZZ_CHECK(!FormatDateTime(dt).isEmpty(), QStringLiteral("a valid date-time number without a text"));
    // Back to the number, to the millisecond; below 0 the time counts away from zero, so that
    // the numbers of one day are not contiguous there.
    constexpr double kHalfMillisecond = 0.5 / 86400000;
    const double back = DateTimeToDouble(dt);
    // Half a millisecond is about 5.8e-9 of a day. The second term allows for the coarser steps of
    // large doubles: near 2958465 it adds about 3e-9.
    FUZZ_CHECK(value < 0 || std::fabs(back - value) <= kHalfMillisecond + value * 1e-15,
               QStringLiteral("date-time number %1 comes back as %2").arg(value, 0, 'g', 17).arg(back, 0, 'g', 17));
}

void FixedArithmetic(QByteArrayView bytes) {
    const double a = DoubleOf(bytes);
    // Bytes 0 to 7 make the first number and 8 to 15 the second. With eight bytes or fewer the
    // second is 0; bytes past the sixteenth are ignored.
    const double b = DoubleOf(bytes.size() > 8 ? bytes.sliced(8) : QByteArrayView());
    // The results are not used, since the point is that each step ends in a value or in
    // FixedOverflow, which FuzzOne catches. The first overflow skips the steps after it.
    RoundTo2(a);
    const Fixed x = Fixed::fromDouble(a), y = Fixed::fromDouble(b);
    (void)(x + y);
    (void)(x - y);
    (void)(x * y);
    (void)-x;
}

}  // namespace

void FuzzOne(QByteArrayView data) {
    if (data.isEmpty()) return;
    const QByteArrayView rest = data.sliced(1);
    const QString text = QString::fromUtf8(rest);
    try {
        // The cast keeps the remainder from 0 to 6 even where char is signed: 0xFF is 255, leaves
        // 3 and chooses kTime.
        switch (Reader(uint8_t(data[0]) % kReaders)) {
        case kFixed: return ReadFixed(text);
        case kFloat: return ReadFloat(text);
        case kDate: return ReadDateOrTime(text, [](const QString& t) { return ParseDate(t); }, [](QDate d) { return FormatDate(d); });
        case kTime: return ReadDateOrTime(text, [](const QString& t) { return ParseTime(t); }, [](QTime t) { return FormatTime(t); });
        case kDateTime:
            return ReadDateOrTime(text, [](const QString& t) { return ParseDateTime(t); },
                                  [](const QDateTime& d) { return FormatDateTime(d); });
        case kDateTimeNumber: return DateTimeNumber(DoubleOf(rest));
        case kFixedArithmetic: return FixedArithmetic(rest);
        default: return;
        }
    } catch (const FixedOverflow&) {
    }
}

void FuzzSeeds(FuzzSeedWriter& out) {
    auto add = [&](const QString& name, Reader reader, const QByteArray& bytes) { out.add(name, char(reader) + bytes); };
    auto number = [](double v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
    // The counter runs on through the three loops, which gives fixed-0 to fixed-5, float-6 to
    // float-10 and date-time-number-11 to date-time-number-14.
    int n = 0;
    // The seed is the text Fixed writes, not the literal. Each literal must be one the parser
    // accepts, because the result is used without a test.
    for (const char* f : {"0,15", "-922337203685477.5807", "1E-5", "2e3", "  30  ", "0.00005"})
        add(QStringLiteral("fixed-%1").arg(n++), kFixed, Fixed::parse(QString::fromLatin1(f))->toString().toUtf8());
    for (double v : {0.1 + 0.2, 1e20, -1.5e-7, 123456789012345.0, 5e-324})
        add(QStringLiteral("float-%1").arg(n++), kFloat, FloatToStrGeneral(v).toUtf8());
    add(QStringLiteral("date"), kDate, FormatDate(QDate(2026, 3, 7)).toUtf8());
    add(QStringLiteral("time"), kTime, FormatTime(QTime(9, 5, 3)).toUtf8());
    add(QStringLiteral("date-time"), kDateTime, FormatDateTime(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3))).toUtf8());
    // These are raw bytes in the machine's order, just as DoubleOf reads them. One value is
    // negative, the side on which the way back is not compared.
    for (double v : {1.5, -693593.5, 2958465.75, 46088.25})
        add(QStringLiteral("date-time-number-%1").arg(n++), kDateTimeNumber, number(v));
    // Two numbers end to end make the sixteen bytes FixedArithmetic splits; their product is
    // -3.75e9.
    add(QStringLiteral("arithmetic"), kFixedArithmetic, number(0.125) + number(-3e10));
}
