#include "lib/WorkPeriod.h"

QDate PeriodDateFrom;
QDate PeriodDateTo;

void InitPeriodDates() { InitPeriodDates(QDate::currentDate()); }

void InitPeriodDates(const QDate& today) {
    PeriodDateFrom = QDate(today.year(), today.month(), 1);
    PeriodDateTo = today;
}
