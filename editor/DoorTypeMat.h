#pragma once
// "Тип окантовки": the edging of the doors of a new sliding group, wooden or metal. The list
// starts on its first item; whichever button closes the dialog, the text shown is the answer.
//
//   const bool wooden = TfmDoorTypeMat::GetTypeDoorMat(parent) == Firm_Dedar_Sets().TreeWord;
#include <QDialog>

class QComboBox;

class TfmDoorTypeMat : public QDialog {
    Q_OBJECT
public:
    // The list's items; the first (sorted) is the one shown at start.
    static inline const QString kWood = QStringLiteral("Дерево");
    static inline const QString kMetal = QStringLiteral("Металл");

    explicit TfmDoorTypeMat(QWidget* parent = nullptr);

    // Shows the dialog modally and returns the text of the list.
    static QString GetTypeDoorMat(QWidget* parent = nullptr);

    QComboBox* cbTypeOkantov;
};
