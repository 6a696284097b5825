#pragma once
// Readable failure messages for Qt values in these tests.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& value, std::ostream* os) { *os << '"' << value.toStdString() << '"'; }
inline void PrintTo(const QStringList& value, std::ostream* os) {
    *os << '[' << value.join(QStringLiteral(" | ")).toStdString() << ']';
}
inline void PrintTo(const QVariant& value, std::ostream* os) { *os << value.toString().toStdString(); }
