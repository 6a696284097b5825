#pragma once
// The period windows that the main window's menu opens: the consumption per period and its
// archive, the made cabinets and the order archive, the sales per shop, the montage letters
// and the montage statistics. Those of a period ask for it first, on a copy of the working
// period; cancelling the question opens nothing.
#include <QDate>

class QWidget;
class TfmMainDedar;

void RegisterPeriodWindows(TfmMainDedar& main);

// The period dialog on [from, to]; true on OK with the chosen dates in from and to.
bool AskPeriod(QWidget* owner, QDate& from, QDate& to);
