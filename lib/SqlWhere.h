#pragma once
// Builders of the WHERE text of a search query from the values of a search form. Each adds
// one condition "(field operator value)" to the caller's text, which becomes "WHERE " first
// when blank; a joiner ("And") goes in front unless the text is exactly "WHERE ". A value
// that is not set (-1, the zero date, a blank pattern) adds nothing:
//
//   QString where; WhereParams params;
//   AddIntRange(where, "A", 1, 5);           // WHERE (A>=1)And(A<=5)
//   AddAndLike(where, "NAME", typed, params); // the pattern goes as parameter :LIKE1
//
// Numbers and dates come from the program's own values; a typed pattern is never part of the
// text: it comes back as a parameter for the caller to bind.
#include "platform/base/Fixed.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

struct WhereParam {
    QString name;  // without the colon
    QVariant value;
};
using WhereParams = std::vector<WhereParam>;

// The date that stands for "no date" (shown as 30.12.1899); an invalid date is not set either.
QDate ZeroDate();

void AddWhereInt(QString& where, const QString& field, int value, const QString& joiner, const QString& op);
void AddWhereDate(QString& where, const QString& field, const QString& op, const QString& joiner, const QDate& date);
void AddWhereCurr(QString& where, const QString& field, const QString& op, const QString& joiner, Fixed amount);

void AddAndInt(QString& where, const QString& field, int value, const QString& op);
void AddAndDate(QString& where, const QString& field, const QString& op, const QDate& date);
void AddAndCurr(QString& where, const QString& field, const QString& op, Fixed amount);

// field >= from, then field <= to; each bound left out by itself when not set.
void AddIntRange(QString& where, const QString& field, int from, int to);
void AddCurrRange(QString& where, const QString& field, Fixed from, Fixed to);
void AddDateRange(QString& where, const QString& field, const QDate& from, const QDate& to);
// Values of date edits: only when both are set (neither null) does the range go in.
void AddDateRangeVar(QString& where, const QString& field, const QVariant& from, const QVariant& to);

// "(field LIKE :LIKEn)" with the pattern appended to `params` under a name unique in the text.
void AddAndLike(QString& where, const QString& field, const QString& pattern, WhereParams& params);
