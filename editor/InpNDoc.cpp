/*
 * Shows two whole numbers side by side in a modal dialog and hands them back through the caller's
 * own variables. Ask is the whole round trip: it seeds the edits, runs the dialog and copies the
 * values out only after acceptance.
 */
#include "editor/InpNDoc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace {

QSpinBox* numberEdit(int value) {
    auto* edit = new QSpinBox;
    // The range comes before the value: a new QSpinBox stops at 99, so a number such as 1200 would
    // be cut to 99. Negative numbers are raised to 0.
    edit->setRange(0, std::numeric_limits<int>::max());
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setValue(value);
    edit->setMinimumWidth(90);
    return edit;
}

}  // namespace

TfmInpNDoc::TfmInpNDoc(int first, int second, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmInpNDoc"));
    setWindowTitle(QStringLiteral("№ документа"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    ceNZak = numberEdit(first);
    ceNEskiz = numberEdit(second);
    auto* yes = new QPushButton(QStringLiteral("Да"));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"));
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(new QLabel(QStringLiteral("№ документа")));
    numbers->addWidget(ceNZak);
    numbers->addWidget(ceNEskiz);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(numbers);
    layout->addLayout(buttons);
    // Holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TfmInpNDoc::First() const { return ceNZak->value(); }
int TfmInpNDoc::Second() const { return ceNEskiz->value(); }

bool TfmInpNDoc::Ask(int& first, int& second, QWidget* parent) {
    TfmInpNDoc dialog(first, second, parent);
    // Cancel, Esc and the close box all end here, with both references untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    first = dialog.First();
    second = dialog.Second();
    return true;
}
