#pragma once
// The standard-library unit "System" for scripts: the members every object offers (its
// class, class name, ancestry, size), the reference-counted base class, and the basic text,
// number, value-kind, random and command-line routines.
#include <QObject>
#include <QString>
#include <cstdint>

class TScriptInterpAdapter;

void RegisterSystemAdapter(TScriptInterpAdapter& registry);

// The class library's reference-counted base class.
class TInterfacedObject : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    int RefCount() const { return refCount_; }
    int AddRef() { return ++refCount_; }
    int Release() { return --refCount_; }

private:
    int refCount_ = 0;
};

// The name scripts know a class by: the class name without namespace, "TObject" for the root.
QString ScriptClassName(const QMetaObject* cls);
// The class of an object as scripts see it: an exception object answers its exception's
// class (EConvertError...), any other object its own class.
const QMetaObject* ScriptClassOf(const QObject* object);

// The program's one pseudo-random generator (a 32-bit linear congruential generator whose
// seed is 0 at start): Random(range) is the high 32 bits of seed x range after each step.
uint32_t& ScriptRandomSeed();
int32_t ScriptRandom(int32_t range);
