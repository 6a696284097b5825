#include "editor/DoorTypeMat.h"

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
    cbTypeOkantov->model()->sort(0);
    cbTypeOkantov->setCurrentIndex(0);
    auto* yes = new QPushButton(QStringLiteral("Да"));
    auto* no = new QPushButton(QStringLiteral("Нет"));
    yes->setDefault(true);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Тип окантовки")));
    layout->addWidget(cbTypeOkantov);
    layout->addLayout(buttons);
}

QString TfmDoorTypeMat::GetTypeDoorMat(QWidget* parent) {
    TfmDoorTypeMat dialog(parent);
    dialog.exec();
    return dialog.cbTypeOkantov->currentText();
}
