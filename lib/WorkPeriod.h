#pragma once
// The working period of the session: the status bar shows it, the period windows start from
// it and the period dialog changes it. The main window sets it at start.
#include <QDate>

extern QDate PeriodDateFrom;
extern QDate PeriodDateTo;

// From the first day of the current month to today.
void InitPeriodDates();
// From the first day of the month of `today` to `today`.
void InitPeriodDates(const QDate& today);
