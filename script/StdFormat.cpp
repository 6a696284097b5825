/*
 * Walks a format text once, copying plain characters and putting an argument's text in place of
 * each percent specifier. FormatText builds a Formatter for a single call; run finds the
 * specifiers, specifier parses and pads, and convert chooses the layout by the type letter. They
 * share argIndex_, the cursor into the arguments, so the order of the calls to next decides which
 * argument goes where. An error leaves by exception, and the text built so far is lost with it.
 */
#include "script/StdFormat.h"

#include "platform/base/NumberFormat.h"
#include "script/ScriptError.h"

namespace {

using V = ScriptValue;
using T = ScriptValue::Tag;

constexpr int kDefaultExponentPrecision = 15;
constexpr int kDefaultGeneralPrecision = 15;
constexpr int kDefaultDecimals = 2;
// Passed as the precision of the Fixed, Number and Currency layouts, where the specifier's own
// precision goes in as the decimals instead.
constexpr int kFixedPrecision = 18;
constexpr int kExponentDigits = 3;
constexpr int kPointerDigits = 8;

class Formatter {
public:
    Formatter(const QString& format, const QList<V>& args) : f_(format), args_(args) {}

    QString run() {
        QString out;
        for (qsizetype i = 0; i < f_.size();) {
            if (f_[i] != QLatin1Char('%')) {
                out += f_[i++];
                continue;
            }
            if (i + 1 < f_.size() && f_[i + 1] == QLatin1Char('%')) {
                out += QLatin1Char('%');
                i += 2;
                continue;
            }
            i = specifier(i + 1, out);
        }
        return out;
    }

private:
    [[noreturn]] void invalid() const {
        throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(f_));
    }

    const V& next() {
        // Checked at the moment of use, so an index past the list is accepted while parsing and
        // fails here.
        if (argIndex_ >= args_.size()) throw EConvertError(QStringLiteral("No argument for format '%1'").arg(f_));
        return args_[argIndex_++];
    }

    // A number of the specifier, or "*" for the next argument; -1 when there is none.
    int number(qsizetype& i) {
        // The star uses up an argument ahead of the value itself: "%*d" with 5 and 42 gives 42
        // after three spaces.
        if (i < f_.size() && f_[i] == QLatin1Char('*')) {
            ++i;
            const V& v = next();
            if (!v.isOrdinal()) invalid();
            // A width or precision pads the text to that many characters.
            CheckScriptStringLength(v.rawInt());
            return int(v.rawInt());
        }
        int n = -1;
        while (i < f_.size() && f_[i].unicode() >= '0' && f_[i].unicode() <= '9') {
            n = std::max(n, 0) * 10 + (f_[i].unicode() - '0');
            // Tested after each digit, so n cannot overflow: 65535 passes, 65536 is refused.
            if (n > 0xFFFF) invalid();
            ++i;
        }
        return n;
    }

    // Parses one specifier starting just after its percent sign and returns the position after its
    // type letter. The first number may be an index or a width, and only a following colon tells
    // which.
    qsizetype specifier(qsizetype i, QString& out) {
        bool left = false;
        int width = number(i);
        if (i < f_.size() && f_[i] == QLatin1Char(':')) {
            if (width < 0) invalid();
            // Moves the shared cursor, so later specifiers carry on from here: "%1:s %s" shows
            // arguments 1 and 2, counted from 0.
            argIndex_ = width;
            width = -1;
            ++i;
        }
        if (i < f_.size() && f_[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        // Reached without a width after an index or a minus sign; in "%5d" the first number
        // already is the width and stays.
        if (width < 0) width = number(i);
        int precision = -1;
        if (i < f_.size() && f_[i] == QLatin1Char('.')) {
            ++i;
            // A dot without digits means precision 0, not the type's default, which convert
            // applies only for -1.
            precision = std::max(number(i), 0);
        }
        if (i >= f_.size()) invalid();
        const QString text = convert(f_[i].toLower().toLatin1(), precision);
        const qsizetype pad = std::max<qsizetype>(0, width - text.size());
        out += left ? text + QString(pad, QLatin1Char(' ')) : QString(pad, QLatin1Char(' ')) + text;
        return i + 1;
    }

    QString convert(char type, int precision) {
        const V& v = next();
        switch (type) {
        case 'd': case 'u': case 'x': {
            if (!v.isOrdinal()) invalid();
            // The x and u types keep the low 32 bits, so -1 shows as FFFFFFFF or 4294967295.
            const int64_t n = v.rawInt();
            QString digits = type == 'x' ? QString::number(uint32_t(n), 16).toUpper()
                             : type == 'u' ? QString::number(uint32_t(n))
                                           : QString::number(std::abs(n));
            const bool minus = type == 'd' && n < 0;
            // Zeros go in before the sign is added, so -7 with precision 3 becomes -007.
            if (precision > digits.size()) digits.prepend(QString(precision - digits.size(), QLatin1Char('0')));
            return minus ? QLatin1Char('-') + digits : digits;
        }
        case 'e': case 'f': case 'g': case 'n': case 'm': {
            // Integers are not widened here: "%f" with an integer argument is an error.
            if (v.tag() != T::Double && v.tag() != T::Single && v.tag() != T::Currency) invalid();
            const DecimalDigits d = v.tag() == T::Currency ? DecimalOf(v.asCurrency()) : DecimalOf(v.rawDouble());
            const FormatSettings& fs = AppFormatSettings();
            switch (type) {
            case 'e':
                return FloatToText(d, FloatLayout::Exponent, precision < 0 ? kDefaultExponentPrecision : precision,
                                   kExponentDigits, fs);
            case 'f':
                return FloatToText(d, FloatLayout::Fixed, kFixedPrecision, precision < 0 ? kDefaultDecimals : precision, fs);
            case 'g':
                return FloatToText(d, FloatLayout::General, precision < 0 ? kDefaultGeneralPrecision : precision, 0, fs);
            case 'n':
                return FloatToText(d, FloatLayout::Number, kFixedPrecision, precision < 0 ? kDefaultDecimals : precision, fs);
            default:
                return FloatToText(d, FloatLayout::Currency, kFixedPrecision,
                                   precision < 0 ? fs.currencyDecimals : precision, fs);
            }
        }
        case 'p':
            if (!v.isWordKind()) invalid();
            return QStringLiteral("%1").arg(uint32_t(v.payloadWord()), kPointerDigits, 16, QLatin1Char('0')).toUpper();
        case 's': {
            // Texts and the values that stay variants (dates, bytes, words, empty, null).
            switch (v.tag()) {
            case T::Integer: case T::SmallInt: case T::Boolean: case T::Double: case T::Single:
            case T::Currency: case T::Object: case T::Class: case T::Pointer:
                invalid();
            default:
                break;
            }
            const QString s = v.toString();
            // For texts the precision is a maximum length: "%.3s" cuts abcdef to abc.
            return precision >= 0 && precision < s.size() ? s.left(precision) : s;
        }
        default:
            invalid();
        }
    }

    const QString& f_;
    const QList<V>& args_;
    qsizetype argIndex_ = 0;
};

}  // namespace

QString FormatText(const QString& format, const QList<ScriptValue>& args) {
    return Formatter(format, args).run();
}
