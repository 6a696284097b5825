#pragma once
// A number edit that takes both "," and "." as the decimal separator: the program's regional
// format has the comma, and a user who types "0.25" means the same. The other character has
// no meaning of its own in a number here (the group separator is a space), so it is read as
// the decimal separator rather than refused.
#include <QDoubleSpinBox>

class TDecimalSpinBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    void fixup(QString& text) const override;

    // The text with "," or "." in place of the other, as the edit's locale writes decimals.
    QString WithDecimalPoint(QString text) const;
};
