#pragma once
// Regional formats of the original workstations, owned by the program: the process locale is
// never consulted. Stored documents are written with these; readers accept "," and ".".
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar dateSeparator = QLatin1Char('.');
    QString shortDateFormat = QStringLiteral("dd.mm.yyyy");  // platform notation: m = month
    QString longTimeFormat = QStringLiteral("H:mm:ss");       // after H, mm = minutes
};

// The program's settings; a script run works on its own copy with the separator ".".
FormatSettings& AppFormatSettings();

// Sets the program's decimal separator for a scope and restores it afterwards.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(QChar separator);
    ~ScopedDecimalSeparator();
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    QChar saved_;
};

// General float text: up to 15 significant digits, no trailing zeros, the separator only
// when needed, scientific form ("1E-5", "1,5E20") below 0.0001 or from 1E15 up.
QString FloatToStrGeneral(double value, const FormatSettings& fs = AppFormatSettings());
// Decimal number with "," or "." as separator and an optional exponent; blanks around allowed.
std::optional<double> ParseFloat(QStringView text);

// Qt format string for a format in the platform's notation (m after h is minutes, n minutes).
QString ToQtDateTimeFormat(const QString& platformFormat);
QString FormatDate(const QDate& d, const FormatSettings& fs = AppFormatSettings());
QString FormatTime(const QTime& t, const FormatSettings& fs = AppFormatSettings());
// Date and time, the time left out at midnight.
QString FormatDateTime(const QDateTime& dt, const FormatSettings& fs = AppFormatSettings());
std::optional<QDate> ParseDate(QStringView text, const FormatSettings& fs = AppFormatSettings());
std::optional<QTime> ParseTime(QStringView text, const FormatSettings& fs = AppFormatSettings());
std::optional<QDateTime> ParseDateTime(QStringView text, const FormatSettings& fs = AppFormatSettings());

// The platform's date-time number: days since 30.12.1899, the time as the fraction of a day.
double DateTimeToDouble(const QDateTime& dt);
// An invalid date-time (written as the empty text) for a number outside the years 1 to 9999.
QDateTime DoubleToDateTime(double value);
