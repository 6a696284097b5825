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

// Each name is the unit under which the classes and records below are registered.
const QString kDedar2D = QStringLiteral("Dedar2D");
const QString kModelDedar = QStringLiteral("ModelDedar");
const QString kDmDedar = QStringLiteral("dmDedar");

// The object a member is called on; the registry matched its class already.
template <class T>
T& Self(const TScriptInterpArgs& args) {
    // The cast turns a null or foreign object into a script error instead of a bad dereference.
    // The reference is borrowed: the object stays with its owner and must not be kept beyond the
    // call.
    T* self = qobject_cast<T*>(args.object());
    if (!self) RaiseScriptError(se::ClassRequired);
    return *self;
}

int IntArg(const TScriptInterpArgs& args, int i) { return args.arg(i).toInt(); }
// Sizes and quantities travel as fixed-point currency rather than floats, so decimal fractions
// keep their exact value on the way to the model.
Fixed CurrencyArg(const TScriptInterpArgs& args, int i) { return args.arg(i).toCurrency(); }

// --- Dedar2D

void GetP1(ScriptValue& value, TScriptInterpArgs& args) {
    // The coordinates are copied into a new TPoint record; a script that changes it does not move
    // the element. P2 below works the same way.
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
QString TextArg(const TScriptInterpArgs& args, int i) { return args.arg(i).toString(); }

// An edge band argument: nil for none, else a TKromkDedar.
const TKromkDedar* BandArg(const TScriptInterpArgs& args, int i) {
    // Converting to an object first lets nil arrive as a null pointer, which means "no band". An
    // object of another class is an error and is not quietly treated as no band. The pointer is
    // borrowed from the script's object.
    QObject* o = ConvertToKind(args.arg(i), sk::Object).asObject();
    if (!o) return nullptr;
    const auto* band = qobject_cast<const TKromkDedar*>(o);
    if (!band) RaiseScriptError(se::TypeMismatch);
    return band;
}

// GetDiskretGlub(Glub, TypeElemID): the depth comes first in scripts.
void GetDiskretGlub(ScriptValue& value, TScriptInterpArgs& args) {
    // The two arguments swap places on the way: a script's GetDiskretGlub(560.5, 3) calls the
    // model with 3 first and 560.5 second.
    value = ScriptValue::fromCurrency(
        Self<TModelDedar_ListCollection>(args).GetDiskretGlub(IntArg(args, 1), CurrencyArg(args, 0)));
}

void InsElemCompl(ScriptValue&, TScriptInterpArgs& args) {
    // Here the script's order is also the model's: two integers, then four currency amounts.
    Self<TModelDedar_ListCollection>(args).InsElemCompl(IntArg(args, 0), IntArg(args, 1), CurrencyArg(args, 2),
                                                         CurrencyArg(args, 3), CurrencyArg(args, 4),
                                                         CurrencyArg(args, 5));
}

void SetFindAlg(ScriptValue&, TScriptInterpArgs& args) {
    auto t = [&](int i) { return TextArg(args, i); };
    // The ten texts fill the struct by position, in the order its fields are declared. As they are
    // all texts, reordering the fields would compile and silently put values in the wrong place.
    Self<TModelDedar_ListCollection>(args).SetFindAlg(
        TFindShirin{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9)});
}

// InsCompl with the builder's 31 parameters in their order; it gives no value, though it is
// declared with a text result.
void InsCompl(ScriptValue&, TScriptInterpArgs& args) {
    auto t = [&](int i) { return TextArg(args, i); };
    auto n = [&](int i) { return IntArg(args, i); };
    auto c = [&](int i) { return CurrencyArg(args, i); };
    // The values are gathered by field name in a local record, so the order of the struct's fields
    // does not matter here; what matters is that each index agrees with the kinds in
    // kInsComplTypes.
    InsComplArgs line;
    line.GroupName = t(0);
    line.NameElem = t(1);
    line.TypeElemID = n(2);
    line.RazmID = n(3);
    line.KodKolor = t(4);
    line.Width = c(5);
    line.Width2 = c(6);
    line.Height = c(7);
    line.Height2 = c(8);
    line.Glub = c(9);
    line.Tolst = c(10);
    line.Kol = c(11);
    line.SumRazm = args.arg(12).toBool();
    line.Power = c(13);
    // The bands are checked while the record is still being filled, so a wrong object raises its
    // error before the model is touched and no partial line is inserted.
    line.KromkLeft = BandArg(args, 14);
    line.KromkRight = BandArg(args, 15);
    line.KromkFront = BandArg(args, 16);
    line.KromkBack = BandArg(args, 17);
    line.Dlin = c(18);
    line.NameRadius = t(19);
    line.DopType = t(20);
    line.DopTextRazm = t(21);
    line.NGroupDoor = n(22);
    line.NDoor = n(23);
    line.LamLeft = t(24);
    line.LamRight = t(25);
    line.LamFront = t(26);
    line.LamBack = t(27);
    line.NSect = n(28);
    line.NElem = n(29);
    line.EdIzm = t(30);
    // The model is called last, with the complete record. The band pointers in it still belong to
    // the script's objects.
    Self<TModelDedar_ListCollection>(args).InsCompl(line);
}

// The builder's parameter kinds, in order.
constexpr uint16_t kS = sk::String, kI = sk::Integer, kC = sk::Currency, kB = sk::Boolean, kO = sk::Object;
// Entry n describes the argument read at index n above: entries 14 to 17 are the four bands, and
// entry 12 is the only boolean. A parameter added to InsCompl needs its kind here at the same
// position and a new count at registration.
const TScriptInterpAdapter::Types kInsComplTypes = {kS, kS, kI, kI, kS, kC, kC, kC, kC, kC, kC, kC, kB, kC, kO, kO,
                                                    kO, kO, kC, kS, kS, kS, kI, kI, kS, kS, kS, kS, kI, kI, kS};

// The offset is narrowed explicitly, since `offsetof` gives an unsigned size and the field
// description is brace-initialised. The kind is fixed to text, so this helper suits text members
// only.
TScriptInterpRecField TextField(const char* name, size_t offset) {
    return {QString::fromLatin1(name), int(offset), sk::String};
}


void GetSect(ScriptValue& value, TScriptInterpArgs& args) {
    // The script receives the cabinet's own object and not a copy, so changes made through it
    // reach the model.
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

// Registers three units in turn. Within a unit a class is added first and its members are then
// attached to its metaobject, the same type that the handler's Self call casts to; the two have to
// agree, or the call ends in a class error.
void RegisterCabinetNames(TScriptInterpAdapter& r) {
    r.AddExtUnit(kDedar2D);
    // No members are attached to this class here; registering it makes its name known to scripts.
    // The same holds for TKromkDedar and TSect_CollectionItem below.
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
    const QMetaObject* model = &TModelDedar_ListCollection::staticMetaObject;
    r.AddClass(kModelDedar, model, QStringLiteral("TModelDedar_ListCollection"));
    // The kinds follow the script's order, depth first, and not the order of the model's method.
    // Methods with arguments are registered through AddGet just like plain properties, with the
    // argument count telling them apart.
    r.AddGet(model, QStringLiteral("GetDiskretGlub"), GetDiskretGlub, 2, {sk::Currency, sk::Integer}, sk::Currency);
    r.AddGet(model, QStringLiteral("InsElemCompl"), InsElemCompl, 6, {kI, kI, kC, kC, kC, kC}, 0);
    r.AddGet(model, QStringLiteral("SetFindAlg"), SetFindAlg, 10, {kS, kS, kS, kS, kS, kS, kS, kS, kS, kS}, 0);
    // The count has to equal the number of entries in kInsComplTypes, and the handler reads up to
    // index 30.
    r.AddGet(model, QStringLiteral("InsCompl"), InsCompl, 31, kInsComplTypes, sk::String);
    // Fields are located by `offsetof`, so a script's TFindShirin has the native struct's layout
    // and the order of this list is free. SetFindAlg does not take this record; it expects the ten
    // texts one by one.
    r.AddRec(kModelDedar, QStringLiteral("TFindShirin"), sizeof(TFindShirin),
             {TextField("IDRazm", offsetof(TFindShirin, IDRazm)), TextField("XRazm", offsetof(TFindShirin, XRazm)),
              TextField("XRazm2", offsetof(TFindShirin, XRazm2)), TextField("YRazm", offsetof(TFindShirin, YRazm)),
              TextField("YRazm2", offsetof(TFindShirin, YRazm2)), TextField("HRazm", offsetof(TFindShirin, HRazm)),
              TextField("Power", offsetof(TFindShirin, Power)),
              TextField("DopTypeElem", offsetof(TFindShirin, DopTypeElem)),
              TextField("Code", offsetof(TFindShirin, Code)),
              TextField("MessNoFound", offsetof(TFindShirin, MessNoFound))});
    const QMetaObject* cabinet = &TModelDedar_CollectionItem::staticMetaObject;
    r.AddClass(kModelDedar, cabinet, QStringLiteral("TModelDedar_CollectionItem"));
    r.AddGet(cabinet, QStringLiteral("Sect"), GetSect, 0, A::kNoTypes, sk::Object);
    const QMetaObject* grid = &TArrSect_ListCollection::staticMetaObject;
    r.AddClass(kModelDedar, grid, QStringLiteral("TArrSect_ListCollection"));
    // The result is declared as currency to match the handler, which wraps the grid's depth as a
    // currency value.
    r.AddGet(grid, QStringLiteral("MinGlubSten"), MinGlubSten, 1, {sk::Integer}, sk::Currency);
    r.AddClass(kModelDedar, &TSect_CollectionItem::staticMetaObject, QStringLiteral("TSect_CollectionItem"));

    r.AddExtUnit(kDmDedar);
    const QMetaObject* dm = &TdmDedar::staticMetaObject;
    r.AddClass(kDmDedar, dm, QStringLiteral("TdmDedar"));
    r.AddGet(dm, QStringLiteral("GetNameTypeElemFromID_Str"), GetNameTypeElemFromID_Str, 1, {sk::Integer}, sk::String);
}
