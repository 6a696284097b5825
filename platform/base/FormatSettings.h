#pragma once
// Regional formats of the original workstations, owned by the program: the process locale is
// never consulted. Stored documents are written with these; readers accept "," and ".".
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <array>
#include <optional>

// The workstation's regional settings (Russian): numbers, money, dates and times. Formats are
// in the platform's notation (m = month, after h it is minutes; n = minutes).
struct FormatSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QChar(0x00A0);  // no-break space
    QChar dateSeparator = QLatin1Char('.');
    QChar timeSeparator = QLatin1Char(':');
    QString shortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString longDateFormat = QStringLiteral("d mmmm yyyy \"г.\"");
    QString shortTimeFormat = QStringLiteral("H:mm");
    QString longTimeFormat = QStringLiteral("H:mm:ss");
    QString timeAMString;  // the 24-hour clock has no AM and PM marks
    QString timePMString;
    QString currencyString = QStringLiteral("р.");
    int currencyFormat = 3;     // positive amounts "1 $" (0 "$1", 1 "1$", 2 "$ 1", 3 "1 $")
    int negCurrFormat = 8;      // negative amounts "-1 $" (the platform's 16 layouts)
    int currencyDecimals = 2;
    // Names, January and Sunday first.
    std::array<QString, 12> shortMonthNames = {
        QStringLiteral("янв"), QStringLiteral("фев"), QStringLiteral("мар"), QStringLiteral("апр"),
        QStringLiteral("май"), QStringLiteral("июн"), QStringLiteral("июл"), QStringLiteral("авг"),
        QStringLiteral("сен"), QStringLiteral("окт"), QStringLiteral("ноя"), QStringLiteral("дек")};
    std::array<QString, 12> longMonthNames = {
        QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),
        QStringLiteral("Апрель"), QStringLiteral("Май"), QStringLiteral("Июнь"),
        QStringLiteral("Июль"), QStringLiteral("Август"), QStringLiteral("Сентябрь"),
        QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")};
    std::array<QString, 7> shortDayNames = {
        QStringLiteral("Вс"), QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"),
        QStringLiteral("Чт"), QStringLiteral("Пт"), QStringLiteral("Сб")};
    std::array<QString, 7> longDayNames = {
        QStringLiteral("воскресенье"), QStringLiteral("понедельник"), QStringLiteral("вторник"),
        QStringLiteral("среда"), QStringLiteral("четверг"), QStringLiteral("пятница"),
        QStringLiteral("суббота")};
};

// The settings in effect: the program's own, or while a script runs, the run's own copy (see
// ScopedDecimalSeparator). Everything that formats or reads numbers and dates asks this.
FormatSettings& AppFormatSettings();
// The program's own settings, whatever runs.
FormatSettings& ProgramFormatSettings();

// Puts a copy of the settings in effect, with the given decimal separator, in effect for a
// scope: a script run's own settings. The program's settings are never changed; what the
// scope changes in its copy is dropped at its end.
class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(QChar separator);
    ~ScopedDecimalSeparator();
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    FormatSettings own_;
    FormatSettings* previous_;
};

// Puts the program's settings in effect for a scope: window events handled while a script
// runs format as the program does, not as the script does.
class ScopedProgramFormatSettings {
public:
    ScopedProgramFormatSettings();
    ~ScopedProgramFormatSettings();
    ScopedProgramFormatSettings(const ScopedProgramFormatSettings&) = delete;
    ScopedProgramFormatSettings& operator=(const ScopedProgramFormatSettings&) = delete;

private:
    FormatSettings* previous_;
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
