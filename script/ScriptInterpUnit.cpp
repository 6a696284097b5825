/*
 * Turns a parsed unit into entries of the registry own_ and runs script functions found there. Run
 * and Compile reset the state and hand the syntax tree to ReadUnit, which registers functions,
 * variables and classes in source order and goes through LoadUnit for used units. Calls by name
 * then go through FindSourceFunction and ExecuteFunction, which compiles the body and calls it.
 * CurUnitName, parsed_ and position_ describe the unit being read, so they must be put back after
 * a nested load. SourceRead tells CallFunctionEx whether the declarations are already there.
 */
#include "script/ScriptInterpUnit.h"

#include "script/ScriptRegistry.h"
#include "script/ScriptText.h"

using namespace syntax;

namespace {

// Copies the header and only the bounds of the body, so reading a unit does not need the body's
// tree.
TScriptInterpFunDesc DescriptorOf(const QString& unitName, const FunctionHeader& h) {
    TScriptInterpFunDesc d;
    d.UnitName = unitName;
    d.Identifier = h.name;
    d.ParamCount = h.parameterCount;
    for (int i = 0; i < h.parameterCount; ++i) {
        d.ParamTypes[size_t(i)] = h.parameterTypes[i];
        d.ParamNames[size_t(i)] = h.parameterNames[i];
    }
    d.ResTyp = h.resultType;
    d.PosBeg = h.bodyStart;
    d.PosEnd = h.bodyEnd;
    return d;
}

}  // namespace

TScriptInterpUnit::TScriptInterpUnit(QObject* parent) : TScriptInterpFunction(parent) {}

TScriptInterpUnit::~TScriptInterpUnit() = default;

void TScriptInterpUnit::ResetState() {
    TScriptInterpFunction::ResetState();
    // With ClearUnits off, own_ keeps its units, and LoadUnit returns at once for those it still
    // holds. SourceRead is dropped either way, so the main source is read again.
    if (ClearUnits) {
        own_->ClearSource();
        UnitSection = 0;
    }
    SourceRead = false;
}

// ---------------------------------------------------------------------------------------
// Names: after locals, registries and the host come the script functions.

TScriptInterpFunDesc* TScriptInterpUnit::FindSourceFunction(const QString& unitName, const QString& name) const {
    // An empty unit name is passed as a null pointer, which stands for "no unit given" instead of
    // a unit whose name is empty.
    return own_->FindSourceFunction(unitName.isEmpty() ? nullptr : &unitName, name);
}

bool TScriptInterpUnit::IsScriptFunction(const QString& name) {
    return FindSourceFunction(CurUnitName, name) != nullptr;
}

void TScriptInterpUnit::AddUnitVariable(const QString& unitName, const Decl& d, const ScriptValue& value) {
    // An array is registered with kind 0 in place of its declared kind; the type name still goes
    // along.
    own_->Variables().add(unitName, d.name, d.typeName, d.isArray ? uint16_t(0) : d.typeKind, value);
}

bool TScriptInterpUnit::ResolveNonLocal(const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
    if (TScriptInterpFunction::ResolveNonLocal(name, args, value)) return true;
    // A script function answers in two cases: a plain name (ObjTyp 0), looked up from the current
    // unit, or a member of a unit object, looked up in that unit. Any other object is refused, so
    // its member names never fall through to script functions.
    auto* unit = args.ObjTyp == sk::Object ? qobject_cast<TScriptInterpSrcUnit*>(args.Obj.asObject()) : nullptr;
    if (args.ObjTyp != 0 && !unit) return false;
    TScriptInterpFunDesc* f = FindSourceFunction(unit ? unit->UnitName : CurUnitName, name);
    if (!f) return false;
    value = CallSourceFunction(*f, args);
    return true;
}

void TScriptInterpUnit::LookUpPlainName(const Segment& seg) {
    TScriptInterpFunction::LookUpPlainName(seg);
    // No registry knows the name at all: a script function, or a name of the host (asked
    // first at the call).
    if (seg.cacheKind != kOther || !RegistriesLeaveName(seg.name, false)) return;
    if (TScriptInterpFunDesc* f = FindSourceFunction(CurUnitName, seg.name)) {
        // The body must be compiled before the entry is cached: the fast path for plain names
        // reads f->Compiled directly, without calling Compiled itself.
        Compiled(*f);
        StoreCache(seg, kScriptFunction, f);
    } else {
        // The miss is cached too, so later runs of this name skip the registry search and go on to
        // ask the host.
        StoreCache(seg, kUnregistered, nullptr);
    }
}

bool TScriptInterpUnit::AnswersMembersOf(const QObject* object) const {
    return qobject_cast<const TScriptInterpSrcUnit*>(object) != nullptr;
}

bool TScriptInterpUnit::CallCached(const Segment& seg, TScriptInterpArgs& args, ScriptValue& value) {
    if (seg.cacheKind != kScriptFunction) return TScriptInterpFunction::CallCached(seg, args, value);
    // The host's names come before script functions.
    if (AskHost(seg.name, args, value)) return true;
    value = CallSourceFunction(*static_cast<TScriptInterpFunDesc*>(const_cast<void*>(seg.cache)), args);
    return true;
}

ScriptValue TScriptInterpUnit::CallSourceFunction(TScriptInterpFunDesc& f, TScriptInterpArgs& args) {
    // With two declared parameters, three arguments raise TooManyParams and one raises
    // NotEnoughParams; the body starts only on an exact match.
    if (args.Count > f.ParamCount) throw EScriptInterpError(se::TooManyParams);
    if (args.Count < f.ParamCount) throw EScriptInterpError(se::NotEnoughParams);
    return ExecuteFunction(f, args);
}

// ---------------------------------------------------------------------------------------
// Calls

ScriptValue TScriptInterpUnit::ExecuteFunction(TScriptInterpFunDesc& f, TScriptInterpArgs& args,
                                               bool holdsState) {
    return CallCompiled(Compiled(f), args, holdsState);
}

ScriptValue TScriptInterpUnit::CallFunction(const QString& name, TScriptInterpArgs* args,
                                            const QList<ScriptValue>& values) {
    return CallFunctionEx(nullptr, QString(), name, args, values);
}

ScriptValue TScriptInterpUnit::CallFunctionEx(QObject* instance, const QString& unitName, const QString& name,
                                              TScriptInterpArgs* args, const QList<ScriptValue>& values) {
    // A call from outside may come before any run. Compile resets the state, so it has to come
    // before the instance and the arguments are set up.
    if (!SourceRead) Compile();
    QObject* savedInstance = CurInstance;
    CurInstance = instance;
    struct Restore {
        TScriptInterpUnit* self;
        QObject* instance;
        // The destructor puts the previous instance back on a normal return and on every throw
        // below, including an undeclared name.
        ~Restore() { self->CurInstance = instance; }
    } restore{this, savedInstance};
    TScriptInterpFunDesc* f = FindSourceFunction(unitName, name);
    // When a unit is named, a function found in a different unit counts as not found.
    if (f && !unitName.isEmpty() && !SameName(f->UnitName, unitName)) f = nullptr;
    if (!f) throw EScriptInterpError(se::Undeclared, -1, name);
    ArgsScope scope(this);
    // A caller's argument block is used as it is and values is then ignored; only without one are
    // the values copied into the scope's own block.
    TScriptInterpArgs& a = args ? *args : scope.args;
    if (!args) {
        a.Clear();
        for (const ScriptValue& v : values) {
            if (!a.add(v)) throw EScriptInterpError(se::TooManyParams);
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

// Items take effect in order, so a failure item raises after everything before it has been
// registered. CurUnitName is left on this unit; LoadUnit restores it for nested reads.
void TScriptInterpUnit::ReadUnit(const UnitTree& tree) {
    if (!tree.name.isEmpty()) CurUnitName = tree.name;
    const QString uses = tree.usesList.join(QLatin1Char(','));
    for (const UnitItem& item : tree.items) {
        // Kept current for each item, because the callers' handlers pass it to Annotate when
        // something throws.
        position_ = item.position;
        switch (item.kind) {
        case UnitItemKind::Function:
            own_->AddSrcFun(DescriptorOf(CurUnitName, item.header));
            break;
        case UnitItemKind::External: {
            QString library = item.library;
            if (item.libraryIsName) {
                ScriptValue v;
                ArgsScope plain(this);
                // The library is given by a name, which is resolved now, so a constant used here
                // must be declared earlier in the source.
                if (!ResolveName(item.library, plain.args, v))
                    throw EScriptInterpError(se::Undeclared, item.position, item.library);
                library = v.toString();
            }
            own_->AddExtFun(DescriptorOf(CurUnitName, item.header), nullptr, library, item.entryName,
                            item.entryIndex);
            break;
        }
        case UnitItemKind::Vars: case UnitItemKind::Consts:
            RunDeclarations(item.decls, CurUnitName);
            break;
        case UnitItemKind::Uses:
            // The unit is registered, still without text, before its used units load. If A uses B
            // and B uses A, loading B finds A present and returns, which ends the cycle.
            if (!own_->UnitExists(CurUnitName)) {
                own_->AddSrcUnit(CurUnitName, QString(), uses);
                }
            for (const UsedUnit& u : item.uses) LoadUnit(u.name, u.position);
            break;
        case UnitItemKind::Class:
            own_->AddSrcClass(CurUnitName, item.className, item.baseClassName);
            break;
        case UnitItemKind::Section:
            if (item.section > 0) UnitSection = item.section;
            break;
        case UnitItemKind::Fail:
            item.fail.raise();
        }
    }
    // Only a named unit read to its end is registered with its text. parsed_ must be this unit's
    // own parse again by now, which LoadUnit's restore ensures.
    if (tree.complete && !tree.isProgram && !tree.name.isEmpty()) {
        own_->AddSrcUnit(tree.name, parsed_->text(), uses);
    }
}

void TScriptInterpUnit::LoadUnit(const QString& name, int position) {
    if (own_->UnitExists(name)) return;
    const QString savedUnit = CurUnitName;
    auto savedParsed = parsed_;
    const int savedPosition = position_;
    auto restore = [&] {
        CurUnitName = savedUnit;
        parsed_ = savedParsed;
        position_ = savedPosition;
    };
    try {
        QString text;
        // This throws outside the inner try, so the error is annotated by the handler of the using
        // unit, with the position of the name in its uses list.
        if (!LoadUnitText(name, text)) throw EScriptInterpError(se::UnitNotFound, position, name);
        parsed_ = ParsedSourceFor(text);
        CurUnitName = name;
        try {
            if (parsed_->tokens()[0].kind != tk::Unit)
                ExpectedAt(parsed_->tokens(), 0, QStringLiteral("'unit'")).raise();
            ReadUnit(parsed_->unit());
        } catch (std::exception& e) {
            // Annotated before restore runs, while CurUnitName and position_ still point into the
            // used unit.
            Annotate(e, CurUnitName, position_);
            throw;
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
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
    // Reached only on success; after a failure the flag stays false and the next CallFunctionEx
    // compiles again.
    SourceRead = true;
}

void TScriptInterpUnit::Run() {
    ResetState();
    const TokenList& t = parsed_->tokens();
    // The first token decides the shape of the source. One that starts with a procedure or
    // function is only read; a unit must also have a 'main'; anything unlisted is evaluated as one
    // expression.
    switch (t[0].kind) {
    case tk::Begin: case tk::Var:
        Result = ExecuteBody(parsed_->mainBody(), QString());
        break;
    case tk::Procedure: case tk::Function: case tk::Unit:
        try {
            ReadUnit(parsed_->unit());
        } catch (std::exception& e) {
            Annotate(e, CurUnitName, position_);
            throw;
        }
        if (t[0].kind == tk::Unit) {
            TScriptInterpFunDesc* main = FindSourceFunction(CurUnitName, QStringLiteral("main"));
            if (!main) throw EScriptInterpError(se::MainUndefined, -1);
            // Set before main runs: a CallFunctionEx made during it would otherwise compile again
            // and reset the state under the running script.
            SourceRead = true;
            Result = ExecuteFunction(*main, Args(), false);
        }
        break;
    default:
        Result = Evaluate(parsed_->wholeExpression());
        break;
    }
    SourceRead = true;
}

void TScriptInterpUnit::RunProgramBlock(const UnitTree& tree) {
    own_->AddSrcUnit(tree.name, parsed_->text(), tree.usesList.join(QLatin1Char(',')));
    // Set before the block runs for the same reason as in Run.
    SourceRead = true;
    Frame frame;
    PushFrame(frame, tree.mainBlock);
    try {
        const Flow f = ExecuteBlockOf(*tree.mainBlock);
        // The statement after the main block runs only if the block ended normally; a break or
        // exit that leaves the block skips it.
        if (f == Flow::Normal && tree.afterMain) Execute(tree.afterMain);
    } catch (...) {
        PopFrame(frame);
        throw;
    }
    PopFrame(frame);
}
