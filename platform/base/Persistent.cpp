/*
 * Copies one persistent object into another by asking both sides in turn, and keeps a list of
 * classes that can be found by name. Assign passes the work to the source's AssignTo, so a
 * subclass can support a pair by overriding either method; the base AssignTo throws, which ends an
 * unsupported pair in EConvertError.
 */
#include "platform/base/Persistent.h"

#include "platform/base/LibErrors.h"

#include <QList>

TPersistent::TPersistent(QObject* parent) : QObject(parent) {}

void TPersistent::Assign(const QObject* source) {
    // A null source fails the cast too and is reported as "nil".
    if (auto* p = qobject_cast<const TPersistent*>(source)) {
        p->AssignTo(this);
        return;
    }
    AssignError(source, this);
}

QString TPersistent::GetNamePath() const { return PersistentClassName(*metaObject()); }

void TPersistent::AssignTo(TPersistent* dest) const { AssignError(this, dest); }

QString PersistentClassName(const QMetaObject& metaObject) {
    const QString name = QString::fromLatin1(metaObject.className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

void AssignError(const QObject* source, const QObject* target) {
    const QString from = source ? PersistentClassName(*source->metaObject()) : QStringLiteral("nil");
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2").arg(from, PersistentClassName(*target->metaObject())));
}

namespace {
QList<const QMetaObject*>& PersistentClasses() {
    // Built on first use, so registrations made during static initialisation find it ready.
    static QList<const QMetaObject*> classes;
    return classes;
}
}  // namespace

void RegisterPersistentClass(const QMetaObject* cls) {
    if (cls && !PersistentClasses().contains(cls)) PersistentClasses().append(cls);
}

const QMetaObject* FindPersistentClass(QStringView name) {
    // Searches in registration order, so the first of several classes with the same unqualified
    // name wins.
    for (const QMetaObject* cls : PersistentClasses())
        if (PersistentClassName(*cls).compare(name, Qt::CaseInsensitive) == 0) return cls;
    return nullptr;
}
