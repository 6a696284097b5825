#pragma once
// The working period of the session: the status bar shows it, the period windows start from
// it and the period dialog changes it. The main window sets it at start.
#include <QDate>
#include <QDateTime>

extern QDate PeriodDateFrom;
extern QDate PeriodDateTo;

// From the first day of the current month to today.
void InitPeriodDates();
// From the first day of the month of `today` to `today`.
void InitPeriodDates(const QDate& today);

// A period of whole days as statements compare times with it: from the start of its first
// day (`time >= DayStart(first)`) to the midnight after its last (`time < PeriodEnd(last)`),
// so a time on the last day counts whatever its hour. Every period list, journal and archive
// takes the last day whole.
QDateTime DayStart(const QDate& day);
QDateTime PeriodEnd(const QDate& last);
