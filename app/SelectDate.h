#pragma once
// The dialog "Выберите дату" that sets the working date of the session (the date currency
// rates are read for), opened from the clock of the main window's status bar.
#include "lib/window/MDIChild.h"

class QDateEdit;

class TfmSelectDate : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    static constexpr bool kNotChildWin = true;

    explicit TfmSelectDate(QWidget* owner = nullptr);

    QDateEdit* dtpNewDate;
    // "&Да": the edit's date becomes the working date.
    void Accept();
    // "&Нет": nothing changes.
    void Reject();
};
