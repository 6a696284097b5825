#pragma once
// The class library's persistent base: an object that can take a copy of another (Assign).
// Fonts, pens, brushes, pictures, string lists, components and the serializer's objects and
// collections derive from it, so scripts can copy any of them into a compatible one.
#include <QObject>
#include <QString>

class TPersistent : public QObject {
    Q_OBJECT
public:
    explicit TPersistent(QObject* parent = nullptr);

    // Copies `source` into this object. The base asks a persistent source to copy itself into
    // this one (AssignTo); what neither side can copy raises AssignError.
    virtual void Assign(const QObject* source);
    // The name under which the object is shown; the class name here.
    virtual QString GetNamePath() const;

protected:
    virtual void AssignTo(TPersistent* dest) const;
};

// A class name as the class library shows it: without a namespace.
QString PersistentClassName(const QMetaObject& metaObject);
// EConvertError "Cannot assign a <source class or nil> to a <target class>".
[[noreturn]] void AssignError(const QObject* source, const QObject* target);

// The class library's registry of classes by name, for reading stored objects by class name.
void RegisterPersistentClass(const QMetaObject* cls);
// The registered class of that name (letter case ignored), or null.
const QMetaObject* FindPersistentClass(QStringView name);
