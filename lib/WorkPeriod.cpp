#include "lib/WorkPeriod.h"

QDate PeriodDateFrom;
QDate PeriodDateTo;

void InitPeriodDates() {
    const QDate today = QDate::currentDate();
    PeriodDateFrom = QDate(today.year(), today.month(), 1);
    PeriodDateTo = today;
}
