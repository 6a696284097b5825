#include "script/ScriptInterpUnit.h"

#include "script/ScriptText.h"

using namespace syntax;

namespace {

// Stamps of the source entries, unique across interpreters, so that a lookup cached in a
// shared syntax tree is only taken by the interpreter and state that made it.
unsigned NextGeneration() {
    static unsigned counter = 1;
    return ++counter;
}

}  // namespace

TScriptInterpUnit::TScriptInterpUnit(QObject* parent) : TScriptInterpFunction(parent) {
    generation_ = NextGeneration();
}

TScriptInterpUnit::~TScriptInterpUnit() { qDeleteAll(units_); }

void TScriptInterpUnit::ResetState() {
    TScriptInterpFunction::ResetState();
    if (ClearUnits) {
        qDeleteAll(units_);
        units_.clear();
        functions_.clear();
        variables_.clear();
        UnitSection = 0;
    }
    SourceRead = false;
    generation_ = NextGeneration();
}

// ---------------------------------------------------------------------------------------
// Source entries

TScriptInterpSrcUnit* TScriptInterpUnit::FindUnit(const QString& name) const {
    for (TScriptInterpSrcUnit* u : units_) {
        if (SameName(u->UnitName, name)) return u;
    }
    return nullptr;
}

TScriptInterpSrcUnit* TScriptInterpUnit::AddSrcUnit(const QString& name, const QString& text,
                                                   const QStringList& uses) {
    TScriptInterpSrcUnit* u = FindUnit(name);
    if (u && !u->Source.isEmpty()) return u;
    if (!u) {
        u = new TScriptInterpSrcUnit;
        u->UnitName = name;
        units_.append(u);
    }
    u->Source = text;
    u->UsesList = uses;
    if (!text.isEmpty()) u->parsed = ParsedSourceFor(text);
    generation_ = NextGeneration();
    return u;
}

const TScriptInterpUnit::SourceFunction* TScriptInterpUnit::FindSourceFunction(const QString& unitName,
                                                                             const QString& name) const {
    for (int pass = 0; pass < 2; ++pass) {
        for (auto it = functions_.rbegin(); it != functions_.rend(); ++it) {
            if (SameName(it->header.name, name) &&
                (pass == 1 || unitName.isEmpty() || SameName(it->unitName, unitName)))
                return &*it;
        }
        if (unitName.isEmpty()) break;
    }
    return nullptr;
}

TScriptInterpUnit::UnitVariable* TScriptInterpUnit::FindVariable(const QString& unitName, const QString& name) {
    for (auto it = variables_.rbegin(); it != variables_.rend(); ++it) {
        if (SameName(it->name, name) && (unitName.isEmpty() || SameName(it->unitName, unitName))) return &*it;
    }
    return nullptr;
}

void TScriptInterpUnit::AddUnitVariable(const QString& unitName, const Decl& d, const ScriptValue& value) {
    for (const UnitVariable& v : variables_) {
        if (SameName(v.name, d.name) && SameName(v.unitName, unitName))
            throw EScriptInterpError(se::Redeclared, d.position, d.name);
    }
    variables_.push_back(UnitVariable{unitName, d.name, d.isArray ? uint16_t(0) : d.typeKind, d.typeName, value});
    generation_ = NextGeneration();
}

bool TScriptInterpUnit::IsScriptFunction(const QString& name) {
    return FindSourceFunction(CurUnitName, name) != nullptr;
}

// ---------------------------------------------------------------------------------------
// Names: unit variables, then the registries and the host, then script functions.

bool TScriptInterpUnit::ResolveNonLocal(const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
    auto* unitObject = qobject_cast<TScriptInterpSrcUnit*>(args.Obj.asObject());
    if (args.ObjTyp == 0 || unitObject) {
        if (UnitVariable* v = FindVariable(unitObject ? unitObject->UnitName : QString(), name)) {
            value = v->value;
            return true;
        }
    }
    if (args.ObjTyp == 0) {
        if (TScriptInterpSrcUnit* u = FindUnit(name)) {
            if (args.Count > 0) throw EScriptInterpError(se::TooManyParams);
            value = ScriptValue::fromObject(u);
            return true;
        }
    }
    if (TScriptInterpFunction::ResolveNonLocal(name, args, value)) return true;
    if (args.ObjTyp != 0 && !unitObject) return false;
    const SourceFunction* f =
        FindSourceFunction(unitObject ? unitObject->UnitName : CurUnitName, name);
    if (!f) return false;
    if (args.Count > f->header.parameterCount) throw EScriptInterpError(se::TooManyParams);
    if (args.Count < f->header.parameterCount) throw EScriptInterpError(se::NotEnoughParams);
    value = ExecuteFunction(*f, args);
    return true;
}

bool TScriptInterpUnit::AssignNonLocal(const QString& name, const ScriptValue& value, TScriptInterpArgs& args) {
    if (args.ObjTyp == 0) {
        if (UnitVariable* v = FindVariable(QString(), name)) {
            v->value = ConvertForVariable(value, v->vtyp);
            return true;
        }
    }
    return TScriptInterpFunction::AssignNonLocal(name, value, args);
}

// ---------------------------------------------------------------------------------------
// Calls

ScriptValue TScriptInterpUnit::ExecuteFunction(const SourceFunction& f, TScriptInterpArgs& args) {
    EnterState();
    const QString savedUnit = CurUnitName;
    const QString savedSource = source_;
    auto savedParsed = parsed_;
    const bool switchUnit = !SameName(f.unitName, CurUnitName);
    std::shared_ptr<ParsedSource> target = parsed_;
    if (switchUnit || !target) {
        TScriptInterpSrcUnit* u = FindUnit(f.unitName);
        if (u && u->parsed) target = u->parsed;
        CurUnitName = f.unitName;
    }
    ScriptValue result;
    try {
        parsed_ = target;
        const Body& body = target->functionBody(f.header);
        result = ExecuteBody(body, &f.header, args, f.unitName);
    } catch (...) {
        CurUnitName = savedUnit;
        parsed_ = savedParsed;
        LeaveState();
        throw;
    }
    CurUnitName = savedUnit;
    parsed_ = savedParsed;
    LeaveState();
    return result;
}

ScriptValue TScriptInterpUnit::CallFunction(const QString& name, TScriptInterpArgs* args,
                                            const QList<ScriptValue>& values) {
    return CallFunctionEx(nullptr, QString(), name, args, values);
}

ScriptValue TScriptInterpUnit::CallFunctionEx(QObject* instance, const QString& unitName, const QString& name,
                                              TScriptInterpArgs* args, const QList<ScriptValue>& values) {
    if (!SourceRead) Compile();
    QObject* savedInstance = CurInstance;
    CurInstance = instance;
    struct Restore {
        TScriptInterpUnit* self;
        QObject* instance;
        ~Restore() { self->CurInstance = instance; }
    } restore{this, savedInstance};
    const SourceFunction* f = FindSourceFunction(unitName, name);
    if (f && !unitName.isEmpty() && !SameName(f->unitName, unitName)) f = nullptr;
    if (!f) throw EScriptInterpError(se::Undeclared, -1, name);
    ArgsScope scope(this);
    TScriptInterpArgs& a = args ? *args : scope.args;
    if (!args) {
        a.Clear();
        for (const ScriptValue& v : values) {
            if (a.Count == TScriptInterpArgs::kMaxArgs) throw EScriptInterpError(se::TooManyParams);
            a.Values[a.Count++] = v;
        }
    }
    LastError.clear();
    return ExecuteFunction(*f, a);
}

// ---------------------------------------------------------------------------------------
// Units

bool TScriptInterpUnit::LoadUnitText(const QString& unitName, QString& text) {
    if (!OnGetUnitSource) return false;
    bool done = false;
    OnGetUnitSource(unitName, text, done);
    return done;
}

void TScriptInterpUnit::ReadUnit(const UnitTree& tree) {
    if (!tree.name.isEmpty()) CurUnitName = tree.name;
    for (const UnitItem& item : tree.items) {
        position_ = item.position;
        switch (item.kind) {
        case UnitItemKind::Function:
            functions_.push_back(SourceFunction{CurUnitName, item.header});
            generation_ = NextGeneration();
            break;
        case UnitItemKind::External:
            // TODO(registry): record the library function (AddExtFun).
            throw EScriptInterpError(se::Internal, item.position,
                                     QStringLiteral("external functions not implemented"));
        case UnitItemKind::Vars: case UnitItemKind::Consts:
            RunDeclarations(item.decls, CurUnitName);
            break;
        case UnitItemKind::Uses:
            if (!FindUnit(CurUnitName)) AddSrcUnit(CurUnitName, QString(), tree.usesList);
            for (const UsedUnit& u : item.uses) LoadUnit(u.name, u.position);
            break;
        case UnitItemKind::Class:
            break;  // TODO(registry): record the source class for script forms
        case UnitItemKind::Section:
            if (item.section > 0) UnitSection = item.section;
            break;
        case UnitItemKind::Fail:
            item.fail.raise();
        }
    }
    if (tree.complete && !tree.isProgram && !tree.name.isEmpty())
        AddSrcUnit(tree.name, parsed_->text(), tree.usesList);
}

void TScriptInterpUnit::LoadUnit(const QString& name, int position) {
    if (FindUnit(name)) return;
    const QString savedUnit = CurUnitName;
    auto savedParsed = parsed_;
    const int savedPosition = position_;
    try {
        QString text;
        if (!LoadUnitText(name, text)) throw EScriptInterpError(se::UnitNotFound, position, name);
        parsed_ = ParsedSourceFor(text);
        CurUnitName = name;
        if (parsed_->tokens()[0].kind != tk::Unit) {
            FailInfo f = ExpectedAt(parsed_->tokens(), 0, QStringLiteral("'unit'"));
            f.raise();
        }
        try {
            ReadUnit(parsed_->unit());
        } catch (std::exception& e) {
            Annotate(e, CurUnitName, position_);
            throw;
        }
    } catch (...) {
        CurUnitName = savedUnit;
        parsed_ = savedParsed;
        position_ = savedPosition;
        throw;
    }
    CurUnitName = savedUnit;
    parsed_ = savedParsed;
    position_ = savedPosition;
}

void TScriptInterpUnit::Compile() {
    ResetState();
    const TokenList& t = parsed_->tokens();
    try {
        if (t[0].kind != tk::Unit) ExpectedAt(t, 0, QStringLiteral("'unit'")).raise();
        ReadUnit(parsed_->unit());
    } catch (std::exception& e) {
        Annotate(e, CurUnitName, position_);
        throw;
    }
    SourceRead = true;
}

void TScriptInterpUnit::Run() {
    ResetState();
    const TokenList& t = parsed_->tokens();
    switch (t[0].kind) {
    case tk::Begin: case tk::Var:
        Result = ExecuteBody(parsed_->mainBody(), nullptr, Args(), QString());
        break;
    case tk::Procedure: case tk::Function:
        try {
            ReadUnit(parsed_->unit());
        } catch (std::exception& e) {
            Annotate(e, CurUnitName, position_);
            throw;
        }
        break;
    case tk::Unit: {
        try {
            ReadUnit(parsed_->unit());
        } catch (std::exception& e) {
            Annotate(e, CurUnitName, position_);
            throw;
        }
        const SourceFunction* main = FindSourceFunction(CurUnitName, QStringLiteral("main"));
        if (!main) throw EScriptInterpError(se::MainUndefined, -1);
        SourceRead = true;
        Result = ExecuteFunction(*main, Args());
        break;
    }
    default:
        Result = Evaluate(parsed_->wholeExpression());
        break;
    }
    SourceRead = true;
}

void TScriptInterpUnit::RunProgramBlock(const UnitTree& tree) {
    AddSrcUnit(tree.name, parsed_->text(), tree.usesList);
    SourceRead = true;
    Frame frame;
    PushFrame(frame, tree.mainBlock, CurUnitName);
    try {
        const Flow f = Execute(tree.mainBlock->block);
        if (f == Flow::Normal && tree.afterMain) Execute(tree.afterMain);
    } catch (...) {
        PopFrame(frame);
        throw;
    }
    PopFrame(frame);
}
