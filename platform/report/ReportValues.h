#pragma once
// The text of a value printed in a report, in the program's regional formats: numbers with
// the decimal comma, dates in the short date format, date-times with the time unless it is
// midnight. A display format is a FormatFloat pattern for numbers ("#,##0.00") and a
// FormatDateTime pattern for dates ("dd.mm.yyyy"); texts ignore it.
#include <QString>
#include <QVariant>

QString ReportValueText(const QVariant& value, const QString& format = {});
