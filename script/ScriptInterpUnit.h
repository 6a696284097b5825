#pragma once
// Script units and calls of script functions by name. A unit's declarations (functions,
// variables, constants, used units, class names) are read when the unit is run or
// compiled; a function's body is parsed the first time it is called and run from its tree
// on every call. Run takes the source in one of its shapes: a plain main block, a unit with
// a 'main' function, a single declaration, or a bare expression.
#include "script/ScriptInterpFunction.h"

#include <QHash>
#include <QList>
#include <QStringList>

using TScriptInterpGetUnitSource = std::function<void(const QString& unitName, QString& source, bool& done)>;

// A unit read from a script text; as a value (the unit's name) it is an object whose
// variables and functions can be named after a point.
class TScriptInterpSrcUnit : public QObject {
    Q_OBJECT
public:
    QString UnitName;
    QString Source;           // empty while the unit is being read
    QStringList UsesList;
    std::shared_ptr<syntax::ParsedSource> parsed;
};

class TScriptInterpUnit : public TScriptInterpFunction {
    Q_OBJECT
public:
    explicit TScriptInterpUnit(QObject* parent = nullptr);
    ~TScriptInterpUnit() override;

    void Run() override;
    // Reads the source, which must be a unit, without running anything.
    void Compile();
    void ResetState() override;

    ScriptValue CallFunction(const QString& name, TScriptInterpArgs* args,
                             const QList<ScriptValue>& values) override;
    ScriptValue CallFunctionEx(QObject* instance, const QString& unitName, const QString& name,
                               TScriptInterpArgs* args, const QList<ScriptValue>& values) override;

    bool ClearUnits = true;   // every run forgets the units read before
    int UnitSection = 0;      // 0 none, 1 interface, 2 implementation
    bool SourceRead = false;
    TScriptInterpGetUnitSource OnGetUnitSource;

protected:
    // The text of a used unit; false when there is none.
    virtual bool LoadUnitText(const QString& unitName, QString& text);

    bool ResolveNonLocal(const QString& name, TScriptInterpArgs& args, ScriptValue& value) override;
    bool AssignNonLocal(const QString& name, const ScriptValue& value, TScriptInterpArgs& args) override;
    bool IsScriptFunction(const QString& name) override;
    void AddUnitVariable(const QString& unitName, const syntax::Decl& d, const ScriptValue& value) override;

    // Reads the declarations of a unit or a program (not its main block).
    void ReadUnit(const syntax::UnitTree& tree);
    void LoadUnit(const QString& name, int position);
    void RunProgramBlock(const syntax::UnitTree& tree);

    struct SourceFunction {
        QString unitName;
        syntax::FunctionHeader header;
    };
    const SourceFunction* FindSourceFunction(const QString& unitName, const QString& name) const;
    ScriptValue ExecuteFunction(const SourceFunction& f, TScriptInterpArgs& args);
    TScriptInterpSrcUnit* FindUnit(const QString& name) const;
    TScriptInterpSrcUnit* AddSrcUnit(const QString& name, const QString& text, const QStringList& uses);

private:
    struct UnitVariable {
        QString unitName;
        QString name;
        uint16_t vtyp = 0;
        QString typeName;
        ScriptValue value;
    };
    UnitVariable* FindVariable(const QString& unitName, const QString& name);

    // The program's source entries, newest last.
    // TODO(registry): keep these as the own registry's source units, functions and variables.
    QList<TScriptInterpSrcUnit*> units_;
    std::vector<SourceFunction> functions_;
    std::vector<UnitVariable> variables_;
    unsigned generation_ = 1;  // changes with every source entry: stamps lookup caches
};
