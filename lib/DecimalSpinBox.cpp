/*
 * Lets a number edit take a comma or a point as its decimal separator: validate, valueFromText and
 * fixup pass the text through WithDecimalPoint before the base class reads it.
 */
#include "lib/DecimalSpinBox.h"

QString TDecimalSpinBox::WithDecimalPoint(QString text) const {
    const QString point = locale().decimalPoint();
    if (point != u"," && point != u".") return text;
    const QChar other = point == u"," ? u'.' : u',';
    // Where the other character groups thousands, replacing it would change the number, so the
    // text stays as typed.
    if (locale().groupSeparator() == QString(other)) return text;
    return text.replace(other, point.front());
}

QValidator::State TDecimalSpinBox::validate(QString& text, int& pos) const {
    // One character replaces one, so `pos` still fits.
    text = WithDecimalPoint(text);
    return QDoubleSpinBox::validate(text, pos);
}

double TDecimalSpinBox::valueFromText(const QString& text) const {
    return QDoubleSpinBox::valueFromText(WithDecimalPoint(text));
}

void TDecimalSpinBox::fixup(QString& text) const {
    text = WithDecimalPoint(text);
    QDoubleSpinBox::fixup(text);
}
