#pragma once
// The registry of script names: every name a script can use beyond its own locals. The one
// global registry is filled by the register operations of the standard-library and binding
// units at program start and only read afterwards; each script program has a local registry
// for what its own sources declare (units, functions, variables, classes).
//
// Large lists (members, functions, constants, classes) are sorted lazily and searched by
// halving; short lists are walked. Names compare without regard to letter case.
#include "script/ScriptEntries.h"
#include "script/ScriptVars.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

// An event handler for an event property: the handler routine and the event object.
struct TScriptInterpMethodPair {
    TScriptInterpEventCode Code = nullptr;
    TScriptInterpEvent* Data = nullptr;
};

class TScriptInterpAdapter {
public:
    using Types = std::initializer_list<uint16_t>;
    // "No types declared".
    static constexpr std::initializer_list<uint16_t> kNoTypes = {0};

    TScriptInterpAdapter() = default;
    virtual ~TScriptInterpAdapter();
    TScriptInterpAdapter(const TScriptInterpAdapter&) = delete;
    TScriptInterpAdapter& operator=(const TScriptInterpAdapter&) = delete;

    // The global registry, created on first use.
    static TScriptInterpAdapter& global();

    // Registration (each takes an optional Data word last).
    void AddSrcUnit(const QString& unitName, const QString& source, const QString& usesList,
                    intptr_t data = 0);
    void AddExtUnit(const QString& unitName, intptr_t data = 0);
    void AddClass(const QString& unitName, const QMetaObject* cls, const QString& scriptName,
                  intptr_t data = 0);
    void AddGet(const QMetaObject* cls, const QString& name, TScriptInterpFunc func,
                int paramCount, Types paramTypes, uint16_t resTyp, intptr_t data = 0);
    void AddSet(const QMetaObject* cls, const QString& name, TScriptInterpFunc func,
                int paramCount, Types paramTypes, intptr_t data = 0);
    void AddIGet(const QMetaObject* cls, const QString& name, TScriptInterpFunc func,
                 int paramCount, Types paramTypes, uint16_t resTyp, intptr_t data = 0);
    void AddISet(const QMetaObject* cls, const QString& name, TScriptInterpFunc func,
                 int paramCount, Types paramTypes, intptr_t data = 0);
    void AddIDGet(const QMetaObject* cls, TScriptInterpFunc func, int paramCount,
                  Types paramTypes, uint16_t resTyp, intptr_t data = 0);
    void AddIDSet(const QMetaObject* cls, TScriptInterpFunc func, int paramCount,
                  Types paramTypes, intptr_t data = 0);
    void AddFun(const QString& unitName, const QString& name, TScriptInterpFunc func,
                int paramCount, Types paramTypes, uint16_t resTyp, intptr_t data = 0);
    void AddConst(const QString& unitName, const QString& name, const ScriptValue& value,
                  intptr_t data = 0);
    void AddRec(const QString& unitName, const QString& name, int recordSize,
                const QList<TScriptInterpRecField>& fields, TScriptInterpRecCreate create = nullptr,
                TScriptInterpRecDestroy destroy = nullptr, intptr_t data = 0);
    void AddRecGet(const QString& unitName, const QString& recordName, const QString& name,
                   TScriptInterpFunc func, int paramCount, Types paramTypes, uint16_t resTyp,
                   intptr_t data = 0);
    void AddRecSet(const QString& unitName, const QString& recordName, const QString& name,
                   TScriptInterpFunc func, int paramCount, Types paramTypes, intptr_t data = 0);
    void AddExtFun(const QString& unitName, const QString& name, void* module,
                   const QString& dllName, const QString& funName, int funIndex, int paramCount,
                   Types paramTypes, uint16_t resTyp, intptr_t data = 0);
    void AddExtFun(const TScriptInterpFunDesc& desc, void* module, const QString& dllName,
                   const QString& funName, int funIndex, intptr_t data = 0);
    void AddSrcFun(const TScriptInterpFunDesc& desc, intptr_t data = 0);
    void AddHandler(const QString& unitName, const QString& eventTypeName,
                    TScriptInterpEventFactory eventClass, TScriptInterpEventCode code,
                    intptr_t data = 0);
    void AddSrcClass(const QString& unitName, const QString& name, const QString& baseClassName,
                     intptr_t data = 0);

    // Lookups. GetValue and SetValue answer whether the name was found (see the .cpp for
    // the order of the steps); the evaluator may be null.
    virtual void CheckAction(ScriptFunctionCaller* ev, TScriptInterpArgs& args, intptr_t data);
    virtual bool GetValue(ScriptFunctionCaller* ev, const QString& name, TScriptInterpArgs& args,
                          ScriptValue& value);
    virtual bool SetValue(ScriptFunctionCaller* ev, const QString& name, TScriptInterpArgs& args,
                          const ScriptValue& value);
    virtual bool GetElement(ScriptFunctionCaller* ev, const ScriptValue& obj, ScriptValue& value,
                            TScriptInterpArgs& args);
    virtual bool SetElement(ScriptFunctionCaller* ev, const ScriptValue& obj,
                            const ScriptValue& value, TScriptInterpArgs& args);
    virtual bool SetRecord(ScriptValue& value) const;
    virtual bool NewRecord(const QString& typeName, ScriptValue& value) const;
    virtual TScriptInterpFunDesc* FindSourceFunction(const QString* unitName, QStringView name) const;
    virtual QString GetUnitSource(QStringView unitName) const;
    virtual bool UnitExists(QStringView unitName) const;
    virtual bool IsEvent(QObject* obj, QStringView propertyName) const;
    virtual TScriptInterpMethodPair NewEvent(const QString& unitName, const QString& funName,
                                             QStringView eventTypeName, ScriptFunctionCaller* ev,
                                             QObject* instance) const;
    virtual const TScriptInterpSrcClass* FindSourceClass(QStringView name) const;

    // Direct lookups for an evaluator that caches what it found (entries stay at their
    // address until the registry is cleared).
    const TScriptInterpClass* FindClass(QStringView name);
    const TScriptInterpConst* FindConst(QStringView name);
    const TScriptInterpMethod* FindFun(QStringView name);
    const TScriptInterpExtFun* FindExtFun(QStringView name) const;
    TScriptInterpSrcUnit* FindSrcUnit(QStringView name) const;
    const TScriptInterpRecord* FindRecord(QStringView name) const;
    // A getter or setter of `name` for the block's object or class; null when none.
    const TScriptInterpMethod* FindGetter(QStringView name, const TScriptInterpArgs& args);
    const TScriptInterpMethod* FindSetter(QStringView name, const TScriptInterpArgs& args);
    const TScriptInterpMethod* FindIndexedGetter(QStringView name, const TScriptInterpArgs& args);
    // Calls through an entry: sets Identifier, runs the check action, checks the
    // arguments and calls the wrapper.
    void CallEntry(ScriptFunctionCaller* ev, const TScriptInterpMethod& entry, QStringView name,
                   ScriptValue& value, TScriptInterpArgs& args);

    TScriptInterpVarList& Variables() { return variables_; }
    const TScriptInterpVarList& Variables() const { return variables_; }

    // Changes, to a number no other registry state has, whenever an entry or a variable is
    // added or removed: what the evaluator looked up stays true while the version stands.
    // Every registry that holds nothing has the one version kEmptyVersion, so what was looked
    // up while a program's own registry was empty (a plain script's, which declares nothing
    // there) stays true for the next run of the same text in a fresh interpreter.
    static constexpr unsigned kEmptyVersion = 0;
    unsigned Version() const {
        return variables_.count() == 0 ? version_ : std::max(version_, variables_.Version());
    }

    void ClearSource();
    void ClearNonSource();
    void Clear();

private:
    using MethodList = std::vector<std::unique_ptr<TScriptInterpMethod>>;
    void sortIfNeeded();
    std::unique_ptr<TScriptInterpMethod> method(const QMetaObject* cls, const QString& name,
                                                TScriptInterpFunc func, int paramCount,
                                                Types paramTypes, uint16_t resTyp, intptr_t data);
    // The first entry of `list` named `name` that matches the block's object or class.
    static const TScriptInterpMethod* findMember(const MethodList& list, QStringView name,
                                                 const TScriptInterpArgs& args);
    bool getByName(ScriptFunctionCaller* ev, const QString& name, TScriptInterpArgs& args,
                   ScriptValue& value);

    std::vector<std::unique_ptr<TScriptInterpSrcUnit>> srcUnits_;
    std::vector<std::unique_ptr<TScriptInterpIdentifer>> extUnits_;
    std::vector<std::unique_ptr<TScriptInterpClass>> classes_;          // sorted
    std::vector<std::unique_ptr<TScriptInterpConst>> consts_;           // sorted
    MethodList funs_, getters_, setters_, igetters_, isetters_;         // sorted
    MethodList idGetters_, idSetters_;                                  // registration order
    std::vector<std::unique_ptr<TScriptInterpRecord>> records_;
    std::vector<std::unique_ptr<TScriptInterpRecMethod>> recGetters_, recSetters_;
    std::vector<std::unique_ptr<TScriptInterpSrcFun>> srcFuns_;
    std::vector<std::unique_ptr<TScriptInterpExtFun>> extFuns_;
    std::vector<std::unique_ptr<TScriptInterpEventDesc>> events_;
    std::vector<std::unique_ptr<TScriptInterpSrcClass>> srcClasses_;
    TScriptInterpVarList variables_;
    bool sorted_ = true;
    unsigned version_ = kEmptyVersion;
    void changed() { version_ = NextScriptVersion(); }
    // After entries were removed: the empty version when nothing is left.
    void settle();
};
