/*
 * Links action names of the main window to the functions that open the period windows. Windows
 * that need a period go through WithPeriod, which opens them after the dialog's OK; the others
 * open at once. The registered functions hold the main window by reference, so it must outlive
 * them.
 */
#include "app/PeriodWindows.h"

#include "app/ArhDedar.h"
#include "app/ArhRash.h"
#include "app/DatePeriod.h"
#include "app/MainDedar.h"
#include "app/MontagPismo.h"
#include "app/MontagStatistika.h"
#include "app/RashPer.h"
#include "app/RealizTochk.h"
#include "app/ZakazIzg.h"
#include "lib/WorkPeriod.h"

bool AskPeriod(QWidget* owner, QDate& from, QDate& to) {
    TfmDatePeriod dialog(owner);
    return dialog.Execute(from, to) == QDialog::Accepted;
}

namespace {

// Asks for a period starting from the working one; on OK runs `open` with it.
template <class Open>
void WithPeriod(TfmMainDedar& main, Open open) {
    // Local copies: the dialog changes these, and the working period keeps its values. `open` gets
    // references to them that end with this call, so a window must copy the dates it wants to
    // keep.
    QDate from = PeriodDateFrom, to = PeriodDateTo;
    if (AskPeriod(&main, from, to)) open(from, to);
}

}  // namespace

void RegisterPeriodWindows(TfmMainDedar& main) {
    main.RegisterWindow(QStringLiteral("acZakazSRashod"), [&main] {
        // Cancelling the dialog means the window is not even created, because Create stands inside
        // the function passed to WithPeriod.
        WithPeriod(main, [&main](const QDate& from, const QDate& to) {
            TMDIChildBase::Create<TfmRashPer>(&main)->SetPeriod(from, to);
        });
    });
    main.RegisterWindow(QStringLiteral("acArhRash"), [&main] { TMDIChildBase::Create<TfmArhRash>(&main)->OpenArchive(); });
    main.RegisterWindow(QStringLiteral("acZakazs"), [&main] {
        WithPeriod(main, [&main](const QDate& from, const QDate& to) {
            TMDIChildBase::Create<TfmZakazIzg>(&main)->SetPeriod(from, to);
        });
    });
    main.RegisterWindow(QStringLiteral("acSvodnVedRealizTochk"), [&main] { ShowRealizTochk(&main); });
    main.RegisterWindow(QStringLiteral("acZakazSStatistik"), [&main] {
        WithPeriod(main, [&main](const QDate& from, const QDate& to) {
            TMDIChildBase::Create<TfmMontagStatistika>(&main)->SetPeriod(from, to);
        });
    });
    main.RegisterWindow(QStringLiteral("acZakazSMontagMail"), [&main] { TMDIChildBase::Create<TfmMontagPismo>(&main); });
    main.RegisterWindow(QStringLiteral("acArhZak"), [&main] { TMDIChildBase::Create<TfmArhZakaz>(&main); });
}
