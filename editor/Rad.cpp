/*
 * Asks for a shelf shape and a radius direction in a small modal dialog. GetTypeRad runs it, then
 * translates the list's text and the check box into its two output arguments. These are filled
 * after a cancel too, so callers must look at the result before using them.
 */
#include "editor/Rad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

QPointer<TfmRad> fmRad;

namespace {

// NapravlRad of a radius from right to left, and from left to right.
constexpr int kRightToLeft = 1, kLeftToRight = 2;

}  // namespace

TfmRad::TfmRad(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fmRad"));
    setWindowTitle(QStringLiteral("Тип"));
    cbTypePolk = new QComboBox(this);
    cbTypePolk->setObjectName(QStringLiteral("cbTypePolk"));
    // The empty entry comes first and is therefore the one selected at the start. The texts are
    // what GetTypeRad returns, so callers depend on their exact spelling.
    cbTypePolk->addItems({QString(), QStringLiteral("рад"), QStringLiteral("косая")});
    cbNapravlRadius = new QCheckBox(QStringLiteral("Радиус справа на лево"), this);
    cbNapravlRadius->setObjectName(QStringLiteral("cbNapravlRadius"));
    auto* yes = new QPushButton(QStringLiteral("&Да"), this);
    yes->setDefault(true);
    auto* no = new QPushButton(QStringLiteral("&Отмена"), this);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Тип"), cbTypePolk);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(cbNapravlRadius);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TfmRad::GetTypeRad(QString& shape, int& direction) {
    TfmRad dialog;
    fmRad = &dialog;
    const int result = dialog.exec();
    // The widgets can still be read here because closing the dialog does not destroy it.
    shape = dialog.cbTypePolk->currentText();
    direction = dialog.cbNapravlRadius->isChecked() ? kRightToLeft : kLeftToRight;
    return result;
}
