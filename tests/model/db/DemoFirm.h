#pragma once
// The firm settings as the demo firm's script sets them, for tests and benchmarks that run
// without the script engine: the script's plain assignments "Firm_Dedar_Sets.Name := value;"
// (a quoted text, a number, True or False) are applied to the published properties of fresh
// settings. Anything else in the script is ignored.
#include "model/FirmDedarSets.h"

#include <QMetaProperty>
#include <QRegularExpression>
#include <stdexcept>

inline TFirm_Dedar_Sets& StartDemoFirmSets(const QString& firmScript) {
    TFirm_Dedar_Sets& firm = StartFirmDedarSets(QString());
    static const QRegularExpression assignment(
        QStringLiteral(R"(^\s*Firm_Dedar_Sets\.(\w+)\s*:=\s*('(?:[^']|'')*'|[-\w.]+)\s*;)"),
        QRegularExpression::MultilineOption);
    const QMetaObject* meta = firm.metaObject();
    for (auto it = assignment.globalMatch(firmScript); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int index = meta->indexOfProperty(m.captured(1).toLatin1().constData());
        if (index < 0) throw std::runtime_error("no firm setting " + m.captured(1).toStdString());
        const QMetaProperty property = meta->property(index);
        const QString text = m.captured(2);
        QVariant value;
        if (text.startsWith(u'\''))
            value = text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        else if (property.metaType() == QMetaType::fromType<Fixed>())
            value = QVariant::fromValue(Fixed::parse(text).value());
        else if (property.metaType() == QMetaType::fromType<bool>())
            value = text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
        else
            value = text.toInt();
        if (!property.write(&firm, value)) throw std::runtime_error("cannot set " + m.captured(1).toStdString());
    }
    return firm;
}
