/*
 * Builds a small fixed-size dialog with one list and two buttons, and wraps its modal run in a
 * static call that returns the list's text.
 */
#include "editor/DoorTypeMat.h"

#include "lib/window/AnswerButtons.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfmDoorTypeMat::TfmDoorTypeMat(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmDoorTypeMat"));
    setWindowTitle(QStringLiteral("Тип окантовки"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    cbTypeOkantov = new QComboBox;
    cbTypeOkantov->setObjectName(QStringLiteral("cbTypeOkantov"));
    cbTypeOkantov->addItems({kWood, kMetal});
    // Sorted before the first item is selected, so the start value follows the sorted order and
    // not the order of addItems.
    cbTypeOkantov->model()->sort(0);
    cbTypeOkantov->setCurrentIndex(0);
    auto* yes = new QPushButton(QStringLiteral("Да"));
    auto* no = new QPushButton(QStringLiteral("Нет"));
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Тип окантовки")));
    layout->addWidget(cbTypeOkantov);
    layout->addLayout(AnswerButtons({yes, no}));
}

QString TfmDoorTypeMat::GetTypeDoorMat(QWidget* parent) {
    TfmDoorTypeMat dialog(parent);
    // The result of exec is not used: "Нет" and "Да" lead to the same return.
    dialog.exec();
    return dialog.cbTypeOkantov->currentText();
}
