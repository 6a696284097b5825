/*
 * Edits a copy of the session's working date in a small modal window. The constructor loads the
 * date from System_Sets, and Accept writes it back before closing with mrOk, so a caller that sees
 * mrOk already finds the new date there.
 */
#include "app/SelectDate.h"

#include "lib/AppConsts.h"
#include "lib/window/AnswerButtons.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfmSelectDate::TfmSelectDate(QWidget* owner) : TMDIChild(owner) {
    setWindowTitle(QStringLiteral("Выберите дату"));
    dtpNewDate = new QDateEdit(System_Sets().workDate, this);
    dtpNewDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtpNewDate->setCalendarPopup(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Новая дата"), dtpNewDate);
    auto* yes = new QPushButton(QStringLiteral("&Да"), this);
    auto* no = new QPushButton(QStringLiteral("&Нет"), this);
    connect(yes, &QPushButton::clicked, this, &TfmSelectDate::Accept);
    connect(no, &QPushButton::clicked, this, &TfmSelectDate::Reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(AnswerButtons({yes, no}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The date is stored before the modal result is set; Reject sets mrCancel and leaves the settings
// untouched.
void TfmSelectDate::Accept() {
    System_Sets().workDate = dtpNewDate->date();
    SetModalResult(mrOk);
}

void TfmSelectDate::Reject() { SetModalResult(mrCancel); }
