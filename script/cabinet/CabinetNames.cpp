// The cabinet set: the model's operations that published properties cannot express.
#include "script/cabinet/CabinetNames.h"

#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "script/ScriptError.h"
#include "script/ScriptRecord.h"
#include "script/ScriptRegistry.h"
#include "script/StdWindows.h"

#include <cstddef>

namespace {

using A = TScriptInterpAdapter;

const QString kDedar2D = QStringLiteral("Dedar2D");
const QString kModelDedar = QStringLiteral("ModelDedar");
const QString kDmDedar = QStringLiteral("dmDedar");

// The object a member is called on; the registry matched its class already.
template <class T>
T& Self(const TScriptInterpArgs& args) {
    T* self = qobject_cast<T*>(args.object());
    if (!self) RaiseScriptError(se::ClassRequired);
    return *self;
}

int IntArg(const TScriptInterpArgs& args, int i) { return args.arg(i).toInt(); }

// --- Dedar2D

void GetP1(ScriptValue& value, TScriptInterpArgs& args) {
    const QPoint p = Self<TElemCollectionItem>(args).P1();
    value = PointToValue(p.x(), p.y());
}

void GetP2(ScriptValue& value, TScriptInterpArgs& args) {
    const QPoint p = Self<TElemCollectionItem>(args).P2();
    value = PointToValue(p.x(), p.y());
}

void GetEl(ScriptValue& value, TScriptInterpArgs& args) {
    value = ScriptValue::fromObject(Self<TElemCollectionItement_Collection>(args).El());
}

// --- ModelDedar

void GetSect(ScriptValue& value, TScriptInterpArgs& args) {
    value = ScriptValue::fromObject(Self<TModelDedar_CollectionItem>(args).Sect());
}

void MinGlubSten(ScriptValue& value, TScriptInterpArgs& args) {
    value = ScriptValue::fromCurrency(Self<TArrSect_ListCollection>(args).MinGlubSten(IntArg(args, 0)));
}

// --- dmDedar

void GetNameTypeElemFromID_Str(ScriptValue& value, TScriptInterpArgs& args) {
    value = ScriptValue::fromString(Self<TdmDedar>(args).GetNameTypeElemFromID_Str(IntArg(args, 0)));
}

}  // namespace

void RegisterCabinetNames(TScriptInterpAdapter& r) {
    r.AddExtUnit(kDedar2D);
    r.AddClass(kDedar2D, &TElem_Type::staticMetaObject, QStringLiteral("TElem_Type"));
    const QMetaObject* elem = &TElemCollectionItem::staticMetaObject;
    r.AddClass(kDedar2D, elem, QStringLiteral("TElemCollectionItem"));
    r.AddGet(elem, QStringLiteral("P1"), GetP1, 0, A::kNoTypes, sk::Record);
    r.AddGet(elem, QStringLiteral("P2"), GetP2, 0, A::kNoTypes, sk::Record);
    r.AddClass(kDedar2D, &TKromkDedar::staticMetaObject, QStringLiteral("TKromkDedar"));
    const QMetaObject* elems = &TElemCollectionItement_Collection::staticMetaObject;
    r.AddClass(kDedar2D, elems, QStringLiteral("TElemCollectionItement_Collection"));
    r.AddGet(elems, QStringLiteral("El"), GetEl, 0, A::kNoTypes, sk::Object);

    r.AddExtUnit(kModelDedar);
    r.AddClass(kModelDedar, &TModelDedar_ListCollection::staticMetaObject, QStringLiteral("TModelDedar_ListCollection"));
    const QMetaObject* cabinet = &TModelDedar_CollectionItem::staticMetaObject;
    r.AddClass(kModelDedar, cabinet, QStringLiteral("TModelDedar_CollectionItem"));
    r.AddGet(cabinet, QStringLiteral("Sect"), GetSect, 0, A::kNoTypes, sk::Object);
    const QMetaObject* grid = &TArrSect_ListCollection::staticMetaObject;
    r.AddClass(kModelDedar, grid, QStringLiteral("TArrSect_ListCollection"));
    r.AddGet(grid, QStringLiteral("MinGlubSten"), MinGlubSten, 1, {sk::Integer}, sk::Currency);
    r.AddClass(kModelDedar, &TSect_CollectionItem::staticMetaObject, QStringLiteral("TSect_CollectionItem"));

    r.AddExtUnit(kDmDedar);
    const QMetaObject* dm = &TdmDedar::staticMetaObject;
    r.AddClass(kDmDedar, dm, QStringLiteral("TdmDedar"));
    r.AddGet(dm, QStringLiteral("GetNameTypeElemFromID_Str"), GetNameTypeElemFromID_Str, 1, {sk::Integer}, sk::String);
}
