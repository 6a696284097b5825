/*
 * Keeps the lists of names a script can use and reads, writes or calls what a name stands for. The
 * Add operations append entries and take a new version number; the first sorted lookup after them
 * sorts the seven lists that are searched by halving, while the other lists are walked in order.
 * GetValue and SetValue choose their steps by the kind of object in the argument block, and the
 * registered wrappers they find run through CallEntry. Entries are owned through unique pointers,
 * so sorting or growing a list moves only the pointers and an entry keeps its address until its
 * list is cleared. The clearing operations end in settle, which renews the version.
 */
#include "script/ScriptRegistry.h"

#include "script/ScriptCalls.h"
#include "script/ScriptError.h"
#include "script/ScriptEvent.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"

#include <algorithm>

namespace {

int compareNames(QStringView a, QStringView b) { return CompareNames(a, b); }

template <class List>
void sortByName(List& list) {
    // The sort must be stable: entries of the same name stay in registration order, so a lookup
    // meets the one registered first, even after later additions force another sort.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return compareNames(a->Identifier, b->Identifier) < 0;
    });
}

// The first entry of a sorted list named `name`, or end.
template <class List>
auto lowerBound(const List& list, QStringView name) {
    // The halving needs the list sorted by this same comparison, so callers run sortIfNeeded
    // first.
    auto it = std::lower_bound(list.begin(), list.end(), name, [](const auto& e, QStringView n) {
        return compareNames(e->Identifier, n) < 0;
    });
    // The search stops at the first name not less than the wanted one, which may be a different
    // name. With Height and Top in the list, a search for Left lands on Top, and this test turns
    // that into end.
    return it != list.end() && compareNames((*it)->Identifier, name) == 0 ? it : list.end();
}

// Copies the declared kinds into the fixed-size array. Slots that are not filled stay 0, and kinds
// beyond the array's size are dropped.
TScriptInterpTypes typesOf(std::initializer_list<uint16_t> types) {
    TScriptInterpTypes out{};
    size_t i = 0;
    for (uint16_t t : types) {
        if (i >= out.size()) break;
        out[i++] = t;
    }
    return out;
}

// An entry with a class matches an object of that class or a descendant, and a class value
// of exactly that class.
bool matches(const TScriptInterpMethod& m, const TScriptInterpArgs& args) {
    // An entry without a wrapper cannot be called, so it never matches and cannot hide one that
    // can.
    if (!m.Func) return false;
    if (args.ObjTyp == sk::Object) {
        QObject* o = args.Obj.asObject();
        // inherits is also true for the object's own class, so one test covers both the class and
        // its descendants.
        return o && m.ClassType && o->metaObject()->inherits(m.ClassType);
    }
    // No inheritance here: a member registered for an ancestor is not found through the class
    // value of a descendant.
    if (args.ObjTyp == sk::Class) return args.Obj.asClass() == m.ClassType;
    return false;
}

// Nothing is looked up on an object that is gone: using it is an access violation.
void checkLiving(const ScriptValue& obj) {
    if (obj.isFreedObject()) RaiseFreedObject();
}

bool isObjectOrClass(const TScriptInterpArgs& args) {
    return args.ObjTyp == sk::Object || args.ObjTyp == sk::Class;
}

// A class name with one argument: the argument as an object (a class stays a class). Only
// objects, nil and handles of this run pass.
ScriptValue castToClass(const ScriptValue& v) {
    // A class value passes through unchanged, because the conversion below asks for an object.
    if (v.tag() == ScriptValue::Tag::Class) return v;
    return ConvertToKind(v, sk::Object);
}

}  // namespace

// The variables go first (declared last): their values may hold records of the registry's
// record types.
TScriptInterpAdapter::~TScriptInterpAdapter() = default;

// A local static is built on the first call, so registrations that run during static
// initialisation of other units find it ready whatever their order.
TScriptInterpAdapter& TScriptInterpAdapter::global() {
    static TScriptInterpAdapter registry;
    return registry;
}

// Registration -----------------------------------------------------------------------------

std::unique_ptr<TScriptInterpMethod> TScriptInterpAdapter::method(
    const QMetaObject* cls, const QString& name, TScriptInterpFunc func, int paramCount,
    Types paramTypes, uint16_t resTyp, intptr_t data) {
    // Common builder for functions and class members. Plain functions pass a null class, element
    // accessors an empty name, and setters a result kind of 0.
    auto m = std::make_unique<TScriptInterpMethod>();
    m->ClassType = cls;
    m->Identifier = name;
    m->Func = func;
    m->ParamCount = paramCount;
    m->ParamTypes = typesOf(paramTypes);
    m->ResTyp = resTyp;
    m->Data = data;
    return m;
}

void TScriptInterpAdapter::AddSrcUnit(const QString& unitName, const QString& source,
                                      const QString& usesList, intptr_t data) {
    changed();
    TScriptInterpSrcUnit* unit = FindSrcUnit(unitName);
    // A unit that already has source keeps it, and the new text is ignored. A unit registered
    // earlier with empty source is filled in below in the same entry, so pointers to it stay good.
    if (unit && !unit->Source.isEmpty()) return;
    if (!unit) {
        srcUnits_.push_back(std::make_unique<TScriptInterpSrcUnit>());
        unit = srcUnits_.back().get();
        unit->Identifier = unitName;
        unit->UnitName = unitName;
    }
    unit->Source = source;
    unit->Data = data;
    // The entry may be one that is being filled a second time, so names from the earlier
    // registration must go.
    unit->UsesList.clear();
    for (int i = 0; i < TScriptInterpSrcUnit::kMaxUses; ++i) {
        QString piece = SubText(usesList, i, QStringLiteral(",")).trimmed();
        // The first empty piece ends the list: "A, B" gives A and B, but "A,,B" gives only A.
        // Names past kMaxUses are not read.
        if (piece.isEmpty()) break;
        unit->UsesList << piece;
    }
}

// Records only that the unit exists. UnitExists finds it, while FindSrcUnit and GetUnitSource do
// not look in this list.
void TScriptInterpAdapter::AddExtUnit(const QString& unitName, intptr_t data) {
    changed();
    auto e = std::make_unique<TScriptInterpIdentifer>();
    e->UnitName = e->Identifier = unitName;
    e->Data = data;
    extUnits_.push_back(std::move(e));
}

void TScriptInterpAdapter::AddClass(const QString&, const QMetaObject* cls,
                                    const QString& scriptName, intptr_t data) {
    changed();
    auto e = std::make_unique<TScriptInterpClass>();
    e->Identifier = scriptName;
    e->ClassType = cls;
    e->Data = data;
    classes_.push_back(std::move(e));
    // The entry went to the end of a list that is searched by halving, so the order no longer
    // holds. Every operation that appends to one of the sorted lists must clear this flag, or
    // later lookups could miss names.
    sorted_ = false;
}

void TScriptInterpAdapter::AddGet(const QMetaObject* cls, const QString& name, TScriptInterpFunc func,
                                  int paramCount, Types paramTypes, uint16_t resTyp, intptr_t data) {
    changed();
    getters_.push_back(method(cls, name, func, paramCount, paramTypes, resTyp, data));
    sorted_ = false;
}

void TScriptInterpAdapter::AddSet(const QMetaObject* cls, const QString& name, TScriptInterpFunc func,
                                  int paramCount, Types paramTypes, intptr_t data) {
    changed();
    // A setter has no result, hence kind 0; its wrapper gets the new value through the value
    // parameter of CallEntry.
    setters_.push_back(method(cls, name, func, paramCount, paramTypes, 0, data));
    sorted_ = false;
}

void TScriptInterpAdapter::AddIGet(const QMetaObject* cls, const QString& name, TScriptInterpFunc func,
                                   int paramCount, Types paramTypes, uint16_t resTyp, intptr_t data) {
    changed();
    igetters_.push_back(method(cls, name, func, paramCount, paramTypes, resTyp, data));
    sorted_ = false;
}

void TScriptInterpAdapter::AddISet(const QMetaObject* cls, const QString& name, TScriptInterpFunc func,
                                   int paramCount, Types paramTypes, intptr_t data) {
    changed();
    isetters_.push_back(method(cls, name, func, paramCount, paramTypes, 0, data));
    sorted_ = false;
}

// Element getters have no name and are not sorted. GetElement takes the first whose class fits, so
// a descendant's getter must be registered before its ancestor's to be chosen.
void TScriptInterpAdapter::AddIDGet(const QMetaObject* cls, TScriptInterpFunc func, int paramCount,
                                    Types paramTypes, uint16_t resTyp, intptr_t data) {
    changed();
    idGetters_.push_back(method(cls, QString(), func, paramCount, paramTypes, resTyp, data));
}

// Registration order decides here as well: SetElement uses the first entry whose class the object
// inherits.
void TScriptInterpAdapter::AddIDSet(const QMetaObject* cls, TScriptInterpFunc func, int paramCount,
                                    Types paramTypes, intptr_t data) {
    changed();
    idSetters_.push_back(method(cls, QString(), func, paramCount, paramTypes, 0, data));
}

void TScriptInterpAdapter::AddFun(const QString&, const QString& name, TScriptInterpFunc func,
                                  int paramCount, Types paramTypes, uint16_t resTyp, intptr_t data) {
    changed();
    funs_.push_back(method(nullptr, name, func, paramCount, paramTypes, resTyp, data));
    sorted_ = false;
}

void TScriptInterpAdapter::AddConst(const QString&, const QString& name, const ScriptValue& value,
                                    intptr_t data) {
    changed();
    auto e = std::make_unique<TScriptInterpConst>();
    e->Identifier = name;
    e->Value = value;
    e->Data = data;
    // Of two constants with the same name, FindConst returns the one registered first; the later
    // one stays in the list but is not reached.
    consts_.push_back(std::move(e));
    sorted_ = false;
}

void TScriptInterpAdapter::AddRec(const QString&, const QString& name, int recordSize,
                                  const QList<TScriptInterpRecField>& fields,
                                  TScriptInterpRecCreate create, TScriptInterpRecDestroy destroy,
                                  intptr_t data) {
    changed();
    auto e = std::make_unique<TScriptInterpRecord>();
    e->Identifier = name;
    e->RecordSize = recordSize;
    // Only the first kMaxFields descriptors are kept: of 40 fields, the last 7 cannot be found by
    // name.
    e->Fields = fields.mid(0, TScriptInterpRecord::kMaxFields);
    e->CreateFunc = create;
    e->DestroyFunc = destroy;
    e->Data = data;
    records_.push_back(std::move(e));
}

void TScriptInterpAdapter::AddRecGet(const QString&, const QString& recordName, const QString& name,
                                     TScriptInterpFunc func, int paramCount, Types paramTypes,
                                     uint16_t resTyp, intptr_t data) {
    changed();
    auto e = std::make_unique<TScriptInterpRecMethod>();
    e->Identifier = name;
    e->Func = func;
    e->ParamCount = paramCount;
    e->ParamTypes = typesOf(paramTypes);
    e->ResTyp = resTyp;
    e->Data = data;
    e->Record = FindRecord(recordName);  // a member registered before its type is never found
    recGetters_.push_back(std::move(e));
}

void TScriptInterpAdapter::AddRecSet(const QString&, const QString& recordName, const QString& name,
                                     TScriptInterpFunc func, int paramCount, Types paramTypes,
                                     intptr_t data) {
    changed();
    auto e = std::make_unique<TScriptInterpRecMethod>();
    e->Identifier = name;
    e->Func = func;
    e->ParamCount = paramCount;
    e->ParamTypes = typesOf(paramTypes);
    e->Data = data;
    // Null when the record type is not registered yet. SetValue compares this pointer only with a
    // type that is not null, so such a setter is skipped; AddRec has to come first.
    e->Record = FindRecord(recordName);
    recSetters_.push_back(std::move(e));
}

void TScriptInterpAdapter::AddExtFun(const QString& unitName, const QString& name, void* module,
                                     const QString& dllName, const QString& funName, int funIndex,
                                     int paramCount, Types paramTypes, uint16_t resTyp, intptr_t data) {
    changed();
    TScriptInterpFunDesc d;
    d.UnitName = unitName;
    d.Identifier = name;
    d.ParamCount = paramCount;
    d.ParamTypes = typesOf(paramTypes);
    d.ResTyp = resTyp;
    // The other overload makes the entry, so both forms store the same data.
    AddExtFun(d, module, dllName, funName, funIndex, data);
}

void TScriptInterpAdapter::AddExtFun(const TScriptInterpFunDesc& desc, void* module,
                                     const QString& dllName, const QString& funName, int funIndex,
                                     intptr_t data) {
    changed();
    auto e = std::make_unique<TScriptInterpExtFun>();
    e->UnitName = desc.UnitName;
    e->Identifier = desc.Identifier;
    // The descriptor is kept whole besides the copied names: FindExtFun compares the entry's
    // Identifier, while the argument check reads the count and kinds from FunDesc.
    e->FunDesc = desc;
    e->DllInstance = module;
    e->DllName = dllName;
    e->FunName = funName;
    e->FunIndex = funIndex;
    e->Data = data;
    extFuns_.push_back(std::move(e));
}

// Duplicates are allowed. FindSourceFunction walks from the end, so a later declaration hides an
// earlier one of the same name and unit.
void TScriptInterpAdapter::AddSrcFun(const TScriptInterpFunDesc& desc, intptr_t data) {
    changed();
    auto e = std::make_unique<TScriptInterpSrcFun>();
    e->UnitName = desc.UnitName;
    e->Identifier = desc.Identifier;
    e->FunDesc = desc;
    e->Data = data;
    srcFuns_.push_back(std::move(e));
}

void TScriptInterpAdapter::AddHandler(const QString&, const QString& eventTypeName,
                                      TScriptInterpEventFactory eventClass,
                                      TScriptInterpEventCode code, intptr_t data) {
    changed();
    auto e = std::make_unique<TScriptInterpEventDesc>();
    e->Identifier = eventTypeName;
    e->EventClass = eventClass;
    e->Code = code;
    e->Data = data;
    events_.push_back(std::move(e));
}

// As with source functions, the class declared last under a name is the one FindSourceClass
// returns.
void TScriptInterpAdapter::AddSrcClass(const QString& unitName, const QString& name,
                                       const QString& baseClassName, intptr_t data) {
    changed();
    auto e = std::make_unique<TScriptInterpSrcClass>();
    e->UnitName = unitName;
    e->Identifier = name;
    e->BaseClassName = baseClassName;
    e->Data = data;
    srcClasses_.push_back(std::move(e));
}

// Lookups ----------------------------------------------------------------------------------

void TScriptInterpAdapter::sortIfNeeded() {
    // One flag stands for all seven lists, so an addition to any of them sorts them all at the
    // next lookup. Lookups that come here can change the lists and therefore are not const.
    if (sorted_) return;
    sortByName(classes_);
    sortByName(consts_);
    sortByName(funs_);
    sortByName(getters_);
    sortByName(setters_);
    sortByName(igetters_);
    sortByName(isetters_);
    sorted_ = true;
}

const TScriptInterpClass* TScriptInterpAdapter::FindClass(QStringView name) {
    sortIfNeeded();
    auto it = lowerBound(classes_, name);
    return it == classes_.end() ? nullptr : it->get();
}

const TScriptInterpConst* TScriptInterpAdapter::FindConst(QStringView name) {
    sortIfNeeded();
    auto it = lowerBound(consts_, name);
    return it == consts_.end() ? nullptr : it->get();
}

const TScriptInterpMethod* TScriptInterpAdapter::FindFun(QStringView name) {
    sortIfNeeded();
    auto it = lowerBound(funs_, name);
    // A function registered without a wrapper counts as not found, and a later entry of the same
    // name is not tried in its place.
    return it == funs_.end() || !(*it)->Func ? nullptr : it->get();
}

// Walks the list in registration order and needs no sorting; the first entry of that name wins.
const TScriptInterpExtFun* TScriptInterpAdapter::FindExtFun(QStringView name) const {
    for (const auto& e : extFuns_)
        if (SameName(e->Identifier, name)) return e.get();
    return nullptr;
}

TScriptInterpSrcUnit* TScriptInterpAdapter::FindSrcUnit(QStringView name) const {
    for (const auto& u : srcUnits_)
        if (SameName(u->Identifier, name)) return u.get();
    return nullptr;
}

const TScriptInterpRecord* TScriptInterpAdapter::FindRecord(QStringView name) const {
    for (const auto& r : records_)
        if (SameName(r->Identifier, name)) return r.get();
    return nullptr;
}

const TScriptInterpMethod* TScriptInterpAdapter::findMember(const MethodList& list, QStringView name,
                                                            const TScriptInterpArgs& args) {
    // Of several entries that match, the one of the most derived class wins, so that a
    // member registered for a descendant overrides its ancestor's.
    const TScriptInterpMethod* best = nullptr;
    // Equal names stand side by side after sorting, so the walk covers just that run. All of it
    // has to be seen, because the best class may come last.
    for (auto it = lowerBound(list, name); it != list.end() && compareNames((*it)->Identifier, name) == 0; ++it) {
        const TScriptInterpMethod* m = it->get();
        if (!matches(*m, args)) continue;
        // Only a strictly more derived class replaces the choice, so for two entries of the same
        // class the first registered stays. With Name registered for QObject and for QWidget, a
        // QPushButton gets the QWidget entry whichever came first.
        if (!best || (m->ClassType != best->ClassType && m->ClassType->inherits(best->ClassType)))
            best = m;
    }
    return best;
}

// Only the object or class in the block takes part in the choice; the arguments are not checked
// until CallEntry.
const TScriptInterpMethod* TScriptInterpAdapter::FindGetter(QStringView name, const TScriptInterpArgs& args) {
    sortIfNeeded();
    return findMember(getters_, name, args);
}

const TScriptInterpMethod* TScriptInterpAdapter::FindIndexedGetter(QStringView name, const TScriptInterpArgs& args) {
    sortIfNeeded();
    return findMember(igetters_, name, args);
}

const TScriptInterpMethod* TScriptInterpAdapter::FindSetter(QStringView name, const TScriptInterpArgs& args) {
    sortIfNeeded();
    return findMember(setters_, name, args);
}

// Does nothing here. It is a hook for derived registries, called before the arguments are checked;
// an override that throws keeps the wrapper from running.
void TScriptInterpAdapter::CheckAction(ScriptFunctionCaller*, TScriptInterpArgs&, intptr_t) {}

void TScriptInterpAdapter::CallEntry(ScriptFunctionCaller* ev, const TScriptInterpMethod& entry,
                                     QStringView name, ScriptValue& value, TScriptInterpArgs& args) {
    // The wrapper reads its context from the block, so name, caller and data word are set before
    // anything else sees it.
    args.Identifier = name;
    args.Caller = ev;
    args.Data = entry.Data;
    CheckAction(ev, args, entry.Data);
    // Comes after CheckAction, which receives the block by reference and may change it, so the
    // arguments are checked in their final form.
    CheckScriptArgs(entry.ParamCount, entry.ParamTypes, args);
    // The same parameter serves both directions: a getter or function leaves its result in value,
    // a setter finds the value to assign there.
    entry.Func(value, args);
}

bool TScriptInterpAdapter::GetValue(ScriptFunctionCaller* ev, const QString& name,
                                    TScriptInterpArgs& args, ScriptValue& value) {
    sortIfNeeded();
    // Must come first, since the steps below ask the object for its class and properties.
    checkLiving(args.Obj);
    // 1. An indexed property of an object or class; an indexed name tries nothing else but
    // the variables and units.
    if (args.Indexed && isObjectOrClass(args)) {
        if (const TScriptInterpMethod* m = findMember(igetters_, name, args)) {
            CallEntry(ev, *m, name, value, args);
            // Set only when an indexed getter answered, so the caller can tell this from a plain
            // value that it still has to index.
            args.ReturnIndexed = true;
            return true;
        }
    } else if (getByName(ev, name, args, value)) {
        return true;
    }
    // 5. The source variables.
    if (variables_.getValue(name, args, value)) return true;
    // 6. A unit name gives the unit.
    if (!isObjectOrClass(args)) {
        // Reached only after the variables, so a variable with the name of a unit hides the unit.
        if (TScriptInterpSrcUnit* unit = FindSrcUnit(name)) {
            if (args.Count > 0) RaiseScriptError(se::TooManyParams);
            value = ScriptValue::fromObject(unit);
            return true;
        }
    }
    return false;
}

// Steps 2 to 4 of GetValue: members of the named object, class, record, or plain names.
bool TScriptInterpAdapter::getByName(ScriptFunctionCaller* ev, const QString& name,
                                     TScriptInterpArgs& args, ScriptValue& value) {
    if (isObjectOrClass(args)) {
        QObject* obj = args.object();
        // Published properties come before registered getters, so a getter of the same name is
        // used only when this read fails.
        if (obj && ReadPublishedProperty(obj, name, value)) return true;
        if (const TScriptInterpMethod* m = findMember(getters_, name, args)) {
            CallEntry(ev, *m, name, value, args);
            return true;
        }
        // Tried after the getters, so a member registered as Free for the object's class takes
        // precedence over the built-in one.
        if (args.ObjTyp == sk::Object && SameName(name, u"Free")) {
            // A script frees only what its run created (error 7 for anything else).
            ScriptRunContext::current().freeObject(obj);
            // The block still refers to the freed object; emptying it keeps later steps from using
            // that object. Free has no result of its own, so the value becomes null.
            args.Obj = ScriptValue();
            args.ObjTyp = 0;
            value = ScriptValue::null();
            return true;
        }
        // No member was found, but this is not final: GetValue still asks the variables with the
        // same block.
        return false;
    }
    if (args.ObjTyp == sk::Record) {
        TScriptInterpRecHolder* h = args.Obj.asRecord();
        // A record without a linked type has no known layout, so no field can be read until
        // SetRecord has linked it.
        if (!h || !h->Type) return false;
        if (const TScriptInterpRecField* f = h->Type->field(name)) {
            value = ReadRecordField(h->Memory, *f);
            return true;
        }
        for (const auto& m : recGetters_) {
            // Types are compared by address, so the record must be linked to an entry of this
            // registry's own list. Fields, tried first, need only the linked type.
            if (m->Record == h->Type && SameName(m->Identifier, name) && m->Func) {
                CallEntry(ev, *m, name, value, args);
                return true;
            }
        }
        return false;
    }
    if (args.ObjTyp == sk::Dispatch) CallAutomation(name, args);
    // Everything below is for plain names with nothing in front of them.
    if (args.ObjTyp != 0) return false;

    // The order of these steps settles clashes: class, nil, Null, constant, function, external
    // function, automation name, type name. A class, for example, hides a constant of the same
    // name.
    if (const TScriptInterpClass* c = FindClass(name)) {
        // The bare name gives the class itself, one argument makes it a cast, and more than one is
        // an error.
        if (args.Count == 0) value = ScriptValue::fromClass(c->ClassType);
        else if (args.Count == 1) value = castToClass(args.Values[0]);
        else RaiseScriptError(se::TooManyParams);
        return true;
    }
    if (SameName(name, u"nil")) {
        // nil is a pointer value of 0, which is made differently from the null value that the name
        // Null gives.
        value = ScriptValue::fromPointer(0);
        return true;
    }
    if (SameName(name, u"Null")) {
        value = ScriptValue::null();
        return true;
    }
    if (const TScriptInterpConst* c = FindConst(name)) {
        value = c->Value;
        return true;
    }
    if (const TScriptInterpMethod* f = FindFun(name)) {
        CallEntry(ev, *f, name, value, args);
        return true;
    }
    if (const TScriptInterpExtFun* e = FindExtFun(name)) {
        // The same sequence as CallEntry, written out because an external function keeps its
        // parameters in FunDesc and has no wrapper to call.
        args.Identifier = name;
        args.Caller = ev;
        args.Data = e->Data;
        CheckAction(ev, args, e->Data);
        CheckScriptArgs(e->FunDesc.ParamCount, e->FunDesc.ParamTypes, args);
        value = CallExternalFunction(*e, args);
        return true;
    }
    if (IsAutomationName(name)) CallAutomation(name, args);
    // A result of 0 means that the name is not a type name. Coming last, a type name yields to
    // anything registered under the same name.
    if (uint16_t kind = TypeNameToKind(name)) {
        // Without an argument the name is no cast when the global registry, asked after a
        // program's own, has a class of that name: TObject is the root class.
        if (args.Count == 0 && this != &global() && global().FindClass(name)) return false;
        // A cast by a type name takes exactly one argument.
        if (args.Count == 0) RaiseScriptError(se::NotEnoughParams);
        if (args.Count > 1) RaiseScriptError(se::TooManyParams);
        value = ConvertToKind(args.Values[0], kind);
        return true;
    }
    return false;
}

bool TScriptInterpAdapter::SetValue(ScriptFunctionCaller* ev, const QString& name,
                                    TScriptInterpArgs& args, const ScriptValue& value) {
    sortIfNeeded();
    checkLiving(args.Obj);
    if (isObjectOrClass(args)) {
        // CallEntry passes its value by a reference that is not const, so the wrapper gets a copy
        // and the caller's value stays as it was.
        ScriptValue v = value;
        if (args.Indexed) {
            if (const TScriptInterpMethod* m = findMember(isetters_, name, args)) {
                CallEntry(ev, *m, name, v, args);
                args.ReturnIndexed = true;
                return true;
            }
            // Unlike in GetValue, an indexed name on an object does not go on to the variables.
            return false;
        }
        QObject* obj = args.object();
        // The same precedence as for reading: the published property first, then the registered
        // setter.
        if (obj && WritePublishedProperty(obj, name, value)) return true;
        if (const TScriptInterpMethod* m = findMember(setters_, name, args)) {
            CallEntry(ev, *m, name, v, args);
            return true;
        }
        // A failed assignment to a member ends here, so it cannot touch a variable that happens to
        // have the same name.
        return false;
    }
    if (args.ObjTyp == sk::Record) {
        TScriptInterpRecHolder* h = args.Obj.asRecord();
        if (!h || !h->Type) return false;
        // Fields come before registered setters. A field of a kind that WriteRecordField ignores
        // still counts as found, so no setter is tried for it.
        if (const TScriptInterpRecField* f = h->Type->field(name)) {
            WriteRecordField(h->Memory, *f, value);
            return true;
        }
        for (const auto& m : recSetters_) {
            if (m->Record == h->Type && SameName(m->Identifier, name) && m->Func) {
                ScriptValue v = value;
                CallEntry(ev, *m, name, v, args);
                return true;
            }
        }
        return false;
    }
    if (args.ObjTyp == sk::Dispatch) CallAutomation(name, args);
    // Classes, constants and functions are not consulted for an assignment; the variable list
    // alone decides whether the name was found.
    return variables_.setValue(name, value, args);
}

bool TScriptInterpAdapter::GetElement(ScriptFunctionCaller* ev, const ScriptValue& obj,
                                      ScriptValue& value, TScriptInterpArgs& args) {
    checkLiving(obj);
    QObject* o = obj.asObject();
    // A value that holds no object has no elements here.
    if (!o) return false;
    for (const auto& m : idGetters_) {
        if (m->Func && m->ClassType && o->metaObject()->inherits(m->ClassType)) {
            // The block may describe something else at this point, so it is pointed at the object
            // whose element is wanted before the wrapper reads it.
            args.Obj = obj;
            args.ObjTyp = sk::Object;
            CallEntry(ev, *m, args.Identifier, value, args);
            return true;
        }
    }
    return false;
}

bool TScriptInterpAdapter::SetElement(ScriptFunctionCaller* ev, const ScriptValue& obj,
                                      const ScriptValue& value, TScriptInterpArgs& args) {
    checkLiving(obj);
    QObject* o = obj.asObject();
    if (!o) return false;
    for (const auto& m : idSetters_) {
        if (m->Func && m->ClassType && o->metaObject()->inherits(m->ClassType)) {
            args.Obj = obj;
            args.ObjTyp = sk::Object;
            ScriptValue v = value;
            // The name already in the block is passed on, since element entries have none of their
            // own.
            CallEntry(ev, *m, args.Identifier, v, args);
            return true;
        }
    }
    return false;
}

// Links a record that so far has only its type name to the registered type, which member access
// needs. On false the holder is left as it was.
bool TScriptInterpAdapter::SetRecord(ScriptValue& value) const {
    TScriptInterpRecHolder* h = value.asRecord();
    if (!h) return false;
    const TScriptInterpRecord* r = FindRecord(h->TypeName);
    if (!r) return false;
    h->Type = r;
    return true;
}

bool TScriptInterpAdapter::NewRecord(const QString& typeName, ScriptValue& value) const {
    const TScriptInterpRecord* r = FindRecord(typeName);
    if (!r) return false;
    // The holder made here takes ownership of the new memory. It gets the name as registered,
    // which may differ in letter case from the one asked for; on false, value is not touched.
    value = RecordToValue(r->Identifier, r->createMemory(), r);
    return true;
}

TScriptInterpFunDesc* TScriptInterpAdapter::FindSourceFunction(const QString* unitName,
                                                               QStringView name) const {
    // Walks backwards so that the latest declaration wins. A null unitName accepts every unit.
    for (auto it = srcFuns_.rbegin(); it != srcFuns_.rend(); ++it)
        if (SameName((*it)->Identifier, name) && (!unitName || SameName((*it)->UnitName, *unitName)))
            return &(*it)->FunDesc;
    // A function missing from the named unit is looked for once more in all units; the null passed
    // on ends the recursion. If A and B both declare F, asking for F in A gives A's, and asking
    // for it in C gives the one declared last.
    return unitName ? FindSourceFunction(nullptr, name) : nullptr;
}

QString TScriptInterpAdapter::GetUnitSource(QStringView unitName) const {
    TScriptInterpSrcUnit* u = FindSrcUnit(unitName);
    // An unknown unit and a unit without source both give an empty text; UnitExists tells them
    // apart.
    return u ? u->Source : QString();
}

bool TScriptInterpAdapter::UnitExists(QStringView unitName) const {
    if (FindSrcUnit(unitName)) return true;
    for (const auto& u : extUnits_)
        if (SameName(u->Identifier, unitName)) return true;
    return false;
}

// This class knows no event properties and answers no for every name; a derived registry can
// override it.
bool TScriptInterpAdapter::IsEvent(QObject*, QStringView) const { return false; }

TScriptInterpMethodPair TScriptInterpAdapter::NewEvent(const QString& unitName, const QString& funName,
                                                       QStringView eventTypeName,
                                                       ScriptFunctionCaller* ev, QObject* instance) const {
    for (const auto& e : events_) {
        // An entry without a factory is passed over, so a later one with the same name can still
        // serve.
        if (!SameName(e->Identifier, eventTypeName) || !e->EventClass) continue;
        // Each call makes a new event object, and the registry keeps no pointer to it. When no
        // entry fits, both members of the returned pair are null.
        TScriptInterpEvent* event = e->EventClass();
        event->Owner = ev;
        event->Instance = instance;
        event->UnitName = unitName;
        event->FunName = funName;
        return {e->Code, event};
    }
    return {};
}

const TScriptInterpSrcClass* TScriptInterpAdapter::FindSourceClass(QStringView name) const {
    for (auto it = srcClasses_.rbegin(); it != srcClasses_.rend(); ++it)
        if (SameName((*it)->Identifier, name)) return it->get();
    return nullptr;
}

// Maintenance ------------------------------------------------------------------------------

void TScriptInterpAdapter::settle() {
    // The variables are left out of this test because Version takes their number into account
    // itself whenever there are any.
    const bool empty = srcUnits_.empty() && extUnits_.empty() && classes_.empty() && consts_.empty() &&
                       funs_.empty() && getters_.empty() && setters_.empty() && igetters_.empty() &&
                       isetters_.empty() && idGetters_.empty() && idSetters_.empty() && records_.empty() &&
                       recGetters_.empty() && recSetters_.empty() && srcFuns_.empty() && extFuns_.empty() &&
                       events_.empty() && srcClasses_.empty();
    // When entries remain, a new number is needed: a cached lookup may point to an entry that was
    // just removed. An empty registry has nothing to point to, so it can share the one fixed
    // version.
    version_ = empty ? kEmptyVersion : NextScriptVersion();
}

// Drops what the script's own sources declared. None of these lists is sorted, so the flag stays
// as it is.
void TScriptInterpAdapter::ClearSource() {
    srcUnits_.clear();
    srcFuns_.clear();
    variables_.clear();
    srcClasses_.clear();
    settle();
}

void TScriptInterpAdapter::ClearNonSource() {
    extUnits_.clear();
    classes_.clear();
    consts_.clear();
    funs_.clear();
    getters_.clear();
    setters_.clear();
    igetters_.clear();
    isetters_.clear();
    idGetters_.clear();
    idSetters_.clear();
    // Record members hold plain pointers to entries of records_, so they go before the types and
    // are never left pointing at one that is gone.
    recGetters_.clear();
    recSetters_.clear();
    records_.clear();
    extFuns_.clear();
    events_.clear();
    // Empty lists are in order, so the next lookup need not sort.
    sorted_ = true;
    settle();
}

void TScriptInterpAdapter::Clear() {
    // The sources go first because they include the variables, whose records may refer to types
    // that the second call deletes; the destructor keeps the same order.
    ClearSource();
    ClearNonSource();
}
