/*
 * Keeps the list that turns an exception class name into a class value for scripts. It starts with
 * the built-in family and grows by registration; lookup and registration both compare names
 * without their namespace, so two classes that differ only in namespace count as the same.
 */
#include "script/ScriptExceptionClasses.h"

#include <vector>

namespace {

// The list is created on first use, so a registration that runs during static initialization of
// another unit already finds it filled. Nothing here locks it: registration must not overlap with
// lookups on other threads.
std::vector<const QMetaObject*>& Classes() {
    static std::vector<const QMetaObject*> classes = {
        &ScriptClass::Exception::staticMetaObject,
        &ScriptClass::EAbort::staticMetaObject,
        &ScriptClass::EHeapException::staticMetaObject,
        &ScriptClass::EOutOfMemory::staticMetaObject,
        &ScriptClass::EInvalidPointer::staticMetaObject,
        &ScriptClass::EInOutError::staticMetaObject,
        &ScriptClass::EExternal::staticMetaObject,
        &ScriptClass::EIntError::staticMetaObject,
        &ScriptClass::EDivByZero::staticMetaObject,
        &ScriptClass::ERangeError::staticMetaObject,
        &ScriptClass::EIntOverflow::staticMetaObject,
        &ScriptClass::EMathError::staticMetaObject,
        &ScriptClass::EInvalidOp::staticMetaObject,
        &ScriptClass::EZeroDivide::staticMetaObject,
        &ScriptClass::EOverflow::staticMetaObject,
        &ScriptClass::EUnderflow::staticMetaObject,
        &ScriptClass::EAccessViolation::staticMetaObject,
        &ScriptClass::EPrivilege::staticMetaObject,
        &ScriptClass::EControlC::staticMetaObject,
        &ScriptClass::EExternalException::staticMetaObject,
        &ScriptClass::EInvalidCast::staticMetaObject,
        &ScriptClass::EConvertError::staticMetaObject,
        &ScriptClass::EVariantError::staticMetaObject,
        &ScriptClass::EPropReadOnly::staticMetaObject,
        &ScriptClass::EPropWriteOnly::staticMetaObject,
        &ScriptClass::EAssertionFailed::staticMetaObject,
        &ScriptClass::EAbstractError::staticMetaObject,
        &ScriptClass::EIntfCastError::staticMetaObject,
        &ScriptClass::EInvalidContainer::staticMetaObject,
        &ScriptClass::EInvalidInsert::staticMetaObject,
        &ScriptClass::EPackageError::staticMetaObject,
        &ScriptClass::EOSError::staticMetaObject,
    };
    return classes;
}

// For "ScriptClass::EAbort" the last "::" is at 11, so the view starts at 13 and reads "EAbort".
// It points into the meta-object's own name and copies nothing.
QLatin1StringView BareName(const QMetaObject* cls) {
    QLatin1StringView full(cls->className());
    const qsizetype colons = full.lastIndexOf(QLatin1StringView("::"));
    return colons < 0 ? full : full.sliced(colons + 2);
}

}  // namespace

const QMetaObject* ScriptExceptionClass(QStringView name) {
    for (const QMetaObject* cls : Classes())
        if (name.compare(BareName(cls), Qt::CaseInsensitive) == 0) return cls;
    return nullptr;
}

void RegisterScriptExceptionClass(const QMetaObject* cls) {
    // Null and names already listed are ignored, so the first class under a name stays and a
    // built-in one can't be replaced.
    if (cls && !ScriptExceptionClass(QString(BareName(cls)))) Classes().push_back(cls);
}
