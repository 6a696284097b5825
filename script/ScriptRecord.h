#pragma once
// Records that scripts read and write field by field: the registered record type with its
// field descriptors, and the holder of one record's memory (values of kind 21).
#include "script/ScriptIdentifier.h"
#include "script/ScriptValue.h"

#include <QList>
#include <QString>

// One field: its name, its byte offset in the record memory and its kind: 2 (16-bit
// integer), 3 (32-bit integer), 11 (32-bit word, true when not 0), 256 (a QString).
struct TScriptInterpRecField {
    QString Identifier;
    int Offset = 0;
    uint16_t Typ = 0;
};

using TScriptInterpRecCreate = void* (*)();
using TScriptInterpRecDestroy = void (*)(void*);

// A registered record type.
class TScriptInterpRecord : public TScriptInterpIdentifer {
public:
    static constexpr int kMaxFields = 33;
    int RecordSize = 0;
    QList<TScriptInterpRecField> Fields;
    TScriptInterpRecCreate CreateFunc = nullptr;
    TScriptInterpRecDestroy DestroyFunc = nullptr;

    // New zero-filled memory of RecordSize bytes with every text field an empty QString,
    // or the create routine's memory when there is one.
    void* createMemory() const;
    // Releases memory through the destroy routine, or destroys the text fields and frees.
    void destroyMemory(void* memory) const;
    const TScriptInterpRecField* field(QStringView name) const;
};

// One record: its type name, its memory (owned) and the registered type once linked.
class TScriptInterpRecHolder final : public ScriptHeapObject {
public:
    TScriptInterpRecHolder(QString typeName, void* memory, const TScriptInterpRecord* type = nullptr)
        : TypeName(std::move(typeName)), Memory(memory), Type(type) {}
    ~TScriptInterpRecHolder() override;

    QString TypeName;
    void* Memory = nullptr;
    const TScriptInterpRecord* Type = nullptr;
};

// A record as a value of kind 21 with a new holder that owns the memory.
ScriptValue RecordToValue(const QString& typeName, void* memory,
                          const TScriptInterpRecord* type = nullptr);
// The memory of a record value; error 109 for any other value.
void* ValueToRecord(const ScriptValue& value);

// Field access by the field's kind; fields of other kinds read as empty and ignore writes.
ScriptValue ReadRecordField(const void* memory, const TScriptInterpRecField& field);
void WriteRecordField(void* memory, const TScriptInterpRecField& field, const ScriptValue& value);
