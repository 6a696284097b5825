/*
 * Keeps the session's period and turns whole days into half-open time bounds.
 */
#include "lib/WorkPeriod.h"

QDate PeriodDateFrom;
QDate PeriodDateTo;

QDateTime DayStart(const QDate& day) { return QDateTime(day, QTime(0, 0)); }

// Month ends roll over: 31 January gives 1 February 00:00.
QDateTime PeriodEnd(const QDate& last) { return DayStart(last.addDays(1)); }

void InitPeriodDates() { InitPeriodDates(QDate::currentDate()); }

void InitPeriodDates(const QDate& today) {
    PeriodDateFrom = QDate(today.year(), today.month(), 1);
    PeriodDateTo = today;
}
