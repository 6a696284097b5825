/*
 * Asks the user for a span of dates, given directly or as a month, a quarter or a year. Whatever
 * the way, the result lives in the two date edits: the Apply methods write the first and last day
 * there through SetPeriod, and From and To read them back. Moving the focus into a field selects
 * its radio button, which in turn runs the matching Apply method. Execute puts in the caller's
 * dates, runs the dialog and hands back the result.
 */
#include "app/DatePeriod.h"

#include "lib/AppConsts.h"
#include "lib/Skin.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const char kDateFormat[] = "dd.MM.yyyy";

QDateEdit* MakeDateEdit(QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setDisplayFormat(QString::fromLatin1(kDateFormat));
    edit->setCalendarPopup(true);
    // QDateEdit by itself starts in 1752; the lower minimum admits earlier dates.
    edit->setMinimumDate(QDate(100, 1, 1));
    return edit;
}

}  // namespace

TfmDatePeriod::TfmDatePeriod(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmDatePeriod"));
    setWindowTitle(QStringLiteral("Выберите период"));
    auto* grid = new QGridLayout;
    // The four buttons share the dialog as parent, so Qt keeps just one of them checked.
    rbPeriod = new QRadioButton(QStringLiteral("Период"), this);
    rbMonth = new QRadioButton(QStringLiteral("Месяц"), this);
    rbKvartal = new QRadioButton(QStringLiteral("Квартал"), this);
    rbYear = new QRadioButton(QStringLiteral("Год"), this);
    rbPeriod->setChecked(true);
    dtpOt = MakeDateEdit(this);
    dtpDo = MakeDateEdit(this);
    cbMonth = new QComboBox(this);
    // The order matters: ApplyMonth takes the index plus 1 as the month number.
    cbMonth->addItems({QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),
                       QStringLiteral("Апрель"), QStringLiteral("Май"), QStringLiteral("Июнь"),
                       QStringLiteral("Июль"), QStringLiteral("Август"), QStringLiteral("Сентябрь"),
                       QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")});
    cbxKvartal = new QComboBox(this);
    cbxKvartal->addItems({QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV")});
    seYear = new QSpinBox(this);
    // The range goes before the value, since a new spin box holds 0 to 99 and would cut the year
    // down.
    seYear->setRange(kPeriodYearMin, kPeriodYearMax);
    seYear->setValue(qBound(kPeriodYearMin, System_Sets().workDate.year(), kPeriodYearMax));

    grid->addWidget(rbPeriod, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("От"), this), 0, 1);
    grid->addWidget(dtpOt, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("До"), this), 0, 3);
    grid->addWidget(dtpDo, 0, 4);
    grid->addWidget(rbMonth, 1, 0);
    grid->addWidget(cbMonth, 1, 2);
    grid->addWidget(rbKvartal, 2, 0);
    grid->addWidget(cbxKvartal, 2, 2);
    grid->addWidget(rbYear, 3, 0);
    grid->addWidget(seYear, 3, 2);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&Да"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the fields have their first values, so that filling them does not compute a
    // period. toggled also fires for the button being switched off, hence the test of on.
    connect(rbMonth, &QRadioButton::toggled, this, [this](bool on) { if (on) ApplyMonth(); });
    connect(rbKvartal, &QRadioButton::toggled, this, [this](bool on) { if (on) ApplyQuarter(); });
    connect(rbYear, &QRadioButton::toggled, this, [this](bool on) { if (on) ApplyYear(); });
    connect(cbMonth, &QComboBox::currentIndexChanged, this, &TfmDatePeriod::ApplyMonth);
    connect(cbxKvartal, &QComboBox::currentIndexChanged, this, &TfmDatePeriod::ApplyQuarter);
    // A new year first gives the whole year; going to the month or quarter afterwards narrows it.
    // Choosing 2023 gives 01.01.2023 to 31.12.2023, and then entering the month list at "Март"
    // gives 01.03.2023 to 31.03.2023.
    connect(seYear, &QSpinBox::valueChanged, this, &TfmDatePeriod::ApplyYear);
    for (QWidget* w : {static_cast<QWidget*>(cbMonth), static_cast<QWidget*>(cbxKvartal),
                       static_cast<QWidget*>(seYear), static_cast<QWidget*>(dtpOt), static_cast<QWidget*>(dtpDo)})
        w->installEventFilter(this);
    ApplySkin(*this);
}

// Entering a date edit selects "Период", which has no Apply method, so a computed period stays and
// can be adjusted by hand. The event is passed on, as the field still needs its focus.
bool TfmDatePeriod::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == cbMonth) rbMonth->setChecked(true);
        else if (watched == cbxKvartal) rbKvartal->setChecked(true);
        else if (watched == seYear) rbYear->setChecked(true);
        else if (watched == dtpOt || watched == dtpDo) rbPeriod->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

int TfmDatePeriod::Year() const { return seYear->value(); }

void TfmDatePeriod::SetPeriod(const QDate& from, const QDate& to) {
    dtpOt->setDate(from);
    dtpDo->setDate(to);
}

void TfmDatePeriod::ApplyMonth() {
    const QDate first(Year(), cbMonth->currentIndex() + 1, 1);
    // The last day is the day before the first of the next month, which takes care of month
    // lengths and leap years: 01.02.2024 gives 01.03.2024, less one day 29.02.2024.
    SetPeriod(first, first.addMonths(1).addDays(-1));
}

void TfmDatePeriod::ApplyQuarter() {
    // Index 2 (III) gives month 3 * 2 + 1 = 7, so the quarter runs from 01.07 to 30.09.
    const QDate first(Year(), 3 * cbxKvartal->currentIndex() + 1, 1);
    SetPeriod(first, first.addMonths(3).addDays(-1));
}

void TfmDatePeriod::ApplyYear() { SetPeriod(QDate(Year(), 1, 1), QDate(Year(), 12, 31)); }

QDate TfmDatePeriod::From() const { return dtpOt->date(); }
QDate TfmDatePeriod::To() const { return dtpDo->date(); }

// from and to are both input and output. The radio buttons are not reset here, so a second run
// shows the new dates beside the last choice.
int TfmDatePeriod::Execute(QDate& from, QDate& to) {
    SetPeriod(from, to);
    const int result = exec();
    if (result == QDialog::Accepted) {
        from = From();
        to = To();
    } else {
        // After a cancel both dates become today and the caller's values are lost, so the caller
        // has to look at the result before using them.
        from = to = QDate::currentDate();
    }
    return result;
}
