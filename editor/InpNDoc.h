#pragma once
// "№ документа": the order number and the sketch number printed with "Запрос номера", two
// whole numbers side by side; "Да" takes them, "Отмена" leaves them. Made for one question.
#include <QDialog>

class QSpinBox;

class TfmInpNDoc : public QDialog {
    Q_OBJECT
public:
    TfmInpNDoc(int first, int second, QWidget* parent = nullptr);

    QSpinBox* ceNZak;    // the order number
    QSpinBox* ceNEskiz;  // the sketch number
    int First() const;
    int Second() const;

    // Asks for the two numbers: true on "Да", with the numbers changed.
    static bool Ask(int& first, int& second, QWidget* parent);
};
