#pragma once
// Script units and calls of script functions by name. A unit's declarations (functions,
// variables, constants, used units, class names) are read when the unit is run or
// compiled; a function's body is parsed the first time it is called and run from its tree
// on every call. Run takes the source in one of its shapes: a plain main block, a unit with
// a 'main' function, a single declaration, or a bare expression.
#include "script/ScriptEntries.h"
#include "script/ScriptInterpFunction.h"

#include <QHash>
#include <QList>
#include <QStringList>

using TScriptInterpGetUnitSource = std::function<void(const QString& unitName, QString& source, bool& done)>;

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
    bool IsScriptFunction(const QString& name) override;
    void AddUnitVariable(const QString& unitName, const syntax::Decl& d, const ScriptValue& value) override;

    // Reads the declarations of a unit or a program (not its main block).
    void ReadUnit(const syntax::UnitTree& tree);
    void LoadUnit(const QString& name, int position);
    void RunProgramBlock(const syntax::UnitTree& tree);

    // A source function of the own registry, its body parsed on the first call.
    TScriptInterpFunDesc* FindSourceFunction(const QString& unitName, const QString& name) const;
    // A call holds one entry of the state stack; a unit's 'main', run by Run, holds none.
    ScriptValue ExecuteFunction(TScriptInterpFunDesc& f, TScriptInterpArgs& args, bool holdsState = true);
    // A call of a script function by a name in the text: the argument count checked first.
    ScriptValue CallSourceFunction(TScriptInterpFunDesc& f, TScriptInterpArgs& args);
    void LookUpPlainName(const syntax::Segment& seg) override;
    bool CallCached(const syntax::Segment& seg, TScriptInterpArgs& args, ScriptValue& value) override;
    // A unit's variables and functions are found through the unit object by this class.
    bool AnswersMembersOf(const QObject* object) const override;
};
