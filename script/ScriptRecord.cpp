/*
 * Keeps script records as raw memory blocks whose layout comes from a type's field list of kinds
 * and offsets. The type creates and destroys a block, a holder owns it while it travels inside a
 * script value, and the field functions convert single fields at their offsets. Text fields are
 * live QString objects inside the block, so they must be constructed before any access and
 * destroyed before the block is freed.
 */
#include "script/ScriptRecord.h"

#include "script/ScriptError.h"

#include <cstring>
#include <new>

// Memory from CreateFunc should be paired with a DestroyFunc; without one, destroyMemory expects a
// block from operator new whose text fields are constructed. A size of 0 still allocates one byte.
void* TScriptInterpRecord::createMemory() const {
    if (CreateFunc) return CreateFunc();
    // Zero-filled so that fields no script wrote read as 0 and false.
    void* memory = ::operator new(size_t(std::max(RecordSize, 1)));
    std::memset(memory, 0, size_t(std::max(RecordSize, 1)));
    for (const TScriptInterpRecField& f : Fields)
        if (f.Typ == sk::String) new (static_cast<char*>(memory) + f.Offset) QString();
    return memory;
}

void TScriptInterpRecord::destroyMemory(void* memory) const {
    if (!memory) return;
    if (DestroyFunc) {
        DestroyFunc(memory);
        return;
    }
    for (const TScriptInterpRecField& f : Fields)
        if (f.Typ == sk::String)
            reinterpret_cast<QString*>(static_cast<char*>(memory) + f.Offset)->~QString();
    ::operator delete(memory);
}

// Returns the first match in list order, as a pointer into Fields that holds only while that list
// is unchanged.
const TScriptInterpRecField* TScriptInterpRecord::field(QStringView name) const {
    for (const TScriptInterpRecField& f : Fields)
        if (f.Identifier.size() == name.size() &&
            f.Identifier.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

TScriptInterpRecHolder::~TScriptInterpRecHolder() {
    // A holder never linked to its type frees its memory plainly: the text fields are
    // unknown without the type, so their memory may leak but nothing is freed twice.
    if (Type)
        Type->destroyMemory(Memory);
    else
        ::operator delete(Memory);
}

// The holder takes over the memory and frees it in its destructor, so the caller must not free it
// too.
ScriptValue RecordToValue(const QString& typeName, void* memory, const TScriptInterpRecord* type) {
    return ScriptValue::fromRecord(new TScriptInterpRecHolder(typeName, memory, type));
}

void* ValueToRecord(const ScriptValue& value) {
    TScriptInterpRecHolder* h = value.asRecord();
    if (!h) RaiseScriptError(se::RecordRequired);
    // This is the holder's own block, not a copy: writes through it change the record, and it dies
    // with the holder.
    return h->Memory;
}

// The field must belong to the type the block was made for, since its offset is used as it stands.
// Numbers are copied out bytewise, so they need no alignment.
ScriptValue ReadRecordField(const void* memory, const TScriptInterpRecField& field) {
    const char* p = static_cast<const char*>(memory) + field.Offset;
    switch (field.Typ) {
    case sk::SmallInt: { int16_t v; std::memcpy(&v, p, 2); return ScriptValue::fromSmallInt(v); }
    case sk::Integer: { int32_t v; std::memcpy(&v, p, 4); return ScriptValue::fromInt(v); }
    // Booleans take four bytes, and any nonzero content reads as true.
    case sk::Boolean: { int32_t v; std::memcpy(&v, p, 4); return ScriptValue::fromBool(v != 0); }
    case sk::String: return ScriptValue::fromString(*reinterpret_cast<const QString*>(p));
    default: return {};
    }
}

void WriteRecordField(void* memory, const TScriptInterpRecField& field, const ScriptValue& value) {
    char* p = static_cast<char*>(memory) + field.Offset;
    switch (field.Typ) {
    // Keeps the low 16 bits: 70000 is stored as 4464.
    case sk::SmallInt: { int16_t v = int16_t(value.toInt64()); std::memcpy(p, &v, 2); break; }
    case sk::Integer: { int32_t v = value.toInt(); std::memcpy(p, &v, 4); break; }
    case sk::Boolean: { int32_t v = value.toBool() ? 1 : 0; std::memcpy(p, &v, 4); break; }
    // Assignment releases the old text, so the field must already hold a constructed QString.
    case sk::String: *reinterpret_cast<QString*>(p) = value.toString(); break;
    default: break;  // other kinds are neither read nor written
    }
}
