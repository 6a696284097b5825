#pragma once
// The "С" and "По" date edits of the journals: day.month.year with a calendar, wide enough
// for the whole date beside the calendar button.
class QDateEdit;
class QWidget;

QDateEdit* MakeJournalDateEdit(QWidget* parent, const char* objectName);
