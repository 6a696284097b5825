#include "script/forms/ScriptInterpFm.h"

#include "lib/ProgramFolder.h"
#include "platform/base/Abort.h"
#include "platform/base/Win1251.h"
#include "script/ScriptEvent.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptRun.h"
#include "script/ScriptText.h"
#include "script/StdArgs.h"
#include "script/forms/ScriptFormEvents.h"
#include "script/forms/ScriptInterpForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>

namespace {

const QString kFormExtension = QStringLiteral(".dfm");
const QString kUnitExtension = QStringLiteral(".pas");

// A relative file name means a file of the program folder, which stands in for the current
// folder: what the current folder holds depends on how the program was started.
QString AsGiven(const QString& fileName) { return QDir(ProgramFolder()).absoluteFilePath(fileName); }

// A unit file's text: UTF-8 when the bytes are valid UTF-8, else the Windows-1251 of files
// written on the original workstations.
QString DecodeUnitFile(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? win1251::decode(bytes) : text;
}

bool ReadUnitFile(const QString& path, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    text = DecodeUnitFile(file.readAll());
    return true;
}

// A form file names an event's handler in a property named after the event ("OnClick").
bool IsEventPropertyName(const QString& name) {
    return name.size() > 2 && name.startsWith(QLatin1String("On"), Qt::CaseInsensitive);
}

TScriptInterpForm* WindowOf(const ScriptValue& v) { return qobject_cast<TScriptInterpForm*>(v.asObject()); }

}  // namespace

TScriptInterpFm::TScriptInterpFm(QObject* parent) : TScriptInterpProgram(parent) {}

TScriptInterpFm::~TScriptInterpFm() = default;

void TScriptInterpFm::KeepOwnRunContext() {
    if (!ownContext_) ownContext_ = std::make_unique<ScriptRunContext>();
}

QString TScriptInterpFm::SourceFolder() const {
    return FileName.isEmpty() ? ProgramFolder() : QFileInfo(AsGiven(FileName)).absolutePath();
}

// ---------------------------------------------------------------------------------------
// Unit texts

bool TScriptInterpFm::LoadUnitText(const QString& unitName, QString& text) {
    if (UnitSection == 1 && !InterfaceUses) {
        text = QStringLiteral("unit %1; end.").arg(unitName);
        return true;
    }
    if (TScriptInterpProgram::LoadUnitText(unitName, text)) return true;
    QString fileName = unitName;
    if (QFileInfo(fileName).suffix().isEmpty()) fileName += kUnitExtension;
    const QString given = AsGiven(fileName);
    if (QFileInfo(given).isFile()) return ReadUnitFile(given, text);
    const QString beside = QDir(SourceFolder()).filePath(QFileInfo(fileName).fileName());
    return QFileInfo(beside).isFile() && ReadUnitFile(beside, text);
}

bool TScriptInterpFm::FindUnitSource(const QString& fileName, QString& text) {
    UnitSection = 0;
    return LoadUnitText(fileName, text) || LoadUnitText(QFileInfo(fileName).completeBaseName(), text);
}

// ---------------------------------------------------------------------------------------
// Windows

TScriptInterpForm* TScriptInterpFm::MakeForm(const QString& fileName) {
    FileName = fileName;
    const QString unitName = QFileInfo(fileName).completeBaseName();
    QString text;
    if (!FindUnitSource(fileName, text)) throw EScriptInterpError(se::UnitNotFound, -1, unitName);
    SetSource(text);
    Compile();
    auto window = std::make_unique<TScriptInterpForm>();
    window->FormUnitName = unitName;
    LoadForm(window.get());
    return window.release();
}

TScriptInterpForm* TScriptInterpFm::RunForm(const QString& fileName) {
    TScriptInterpForm* window = MakeForm(fileName);
    window->show();
    return window;
}

int TScriptInterpFm::RunFormModal(const QString& fileName) {
    std::unique_ptr<TScriptInterpForm> window(MakeForm(fileName));
    return window->ShowModal();
}

void TScriptInterpFm::RunUnit(const QString& fileName) {
    FileName = fileName;
    QString text;
    bool found = false;
    try {
        found = FindUnitSource(fileName, text);
    } catch (const std::exception&) {
        found = false;
    }
    if (!found) throw EScriptInterpError(se::UnitNotFound, -1, fileName);
    SetSource(text);
    Run();
}

QIODevice* TScriptInterpFm::CreateDfmStream(const QString& unitName) {
    if (OnCreateDfmStream) {
        QIODevice* stream = nullptr;
        bool done = false;
        OnCreateDfmStream(this, unitName, stream, done);
        if (done && stream) return stream;
    }
    QString fileName;
    if (OnGetDfmFileName) {
        bool done = false;
        OnGetDfmFileName(this, unitName, fileName, done);
        if (!done) fileName.clear();
    }
    fileName = fileName.isEmpty() ? QDir(SourceFolder()).filePath(unitName + kFormExtension) : AsGiven(fileName);
    auto file = std::make_unique<QFile>(fileName);
    if (!QFileInfo(fileName).isFile() || !file->open(QIODevice::ReadOnly))
        throw EScriptInterpError(se::DfmNotFound, -1, unitName);
    return file.release();
}

void TScriptInterpFm::FreeDfmStream(QIODevice* stream) {
    if (OnFreeDfmStream) OnFreeDfmStream(this, stream);
    else delete stream;
}

void TScriptInterpFm::LoadForm(TScriptInterpForm* window) {
    window->Interpreter = this;
    Form = window;
    QIODevice* data = CreateDfmStream(window->FormUnitName);
    try {
        ReadScriptForm(*window, *data);
        // Event fixup: every event property that names a handler gets it bound.
        QList<QObject*> objects = window->findChildren<QObject*>();
        objects.prepend(window);
        for (QObject* object : objects) {
            for (const QByteArray& property : object->dynamicPropertyNames()) {
                const QString name = QString::fromLatin1(property);
                if (!IsEventPropertyName(name)) continue;
                const QString handler = object->property(property.constData()).toString();
                if (handler.isEmpty()) continue;
                // A handler for an event the window cannot bind is refused, not dropped.
                const ScriptFormEvent* event = FindFormEvent(object, name);
                if (!event) throw EScriptInterpError(se::EventNotRegistered, -1, name);
                if (!window->HandlerNames.contains(handler, Qt::CaseInsensitive)) window->HandlerNames << handler;
                BindEvent(object, QLatin1String(event->name), window->FormUnitName, handler, window);
            }
        }
    } catch (...) {
        FreeDfmStream(data);
        throw;
    }
    FreeDfmStream(data);
    emit window->Created();  // OnCreate: its errors are shown by the handler's guard
    window->hide();
}

TScriptInterpForm* TScriptInterpFm::CreateWindowOfClass(TScriptInterpForm* window) {
    const TScriptInterpSrcClass* cls =
        window->ClassIdentifier.isEmpty() ? nullptr : OwnRegistry().FindSourceClass(window->ClassIdentifier);
    // A window read from a file has no script class to be created as.
    if (!cls) throw EScriptInterpError(se::Undeclared, -1, QStringLiteral("Create"));
    window->FormUnitName = cls->UnitName;
    LoadForm(window);
    return window;
}

// ---------------------------------------------------------------------------------------
// Events

void TScriptInterpFm::BindEvent(QObject* sender, const QString& eventName, const QString& unitName,
                                const QString& function, QObject* instance) {
    const ScriptFormEvent* e = FindFormEvent(sender, eventName);
    if (!e) return;
    const QString type = QLatin1String(e->typeName);
    TScriptInterpMethodPair pair = OwnRegistry().NewEvent(unitName, function, type, this, instance);
    if (!pair.Data) pair = GlobalRegistry().NewEvent(unitName, function, type, this, instance);
    if (!pair.Data) throw EScriptInterpError(se::EventNotRegistered, -1, type);
    TScriptInterpEvent* event = pair.Data;
    event->setParent(this);  // the event and its connection end with the interpreter

    // A handler bound before to the same event is replaced; bindings of dead objects go.
    std::erase_if(bindings_, [&](Binding& b) {
        const bool replaced = b.sender == sender && b.eventName == QLatin1String(e->name);
        if (replaced) delete b.event.data();
        return replaced || !b.sender || !b.event;
    });
    QPointer<QObject> source(sender);
    e->connect(sender, event, [this, event, source] { Fire(event, source.data()); });
    bindings_.push_back({sender, QLatin1String(e->name), event});
}

void TScriptInterpFm::Fire(TScriptInterpEvent* event, QObject* sender) {
    GuardEvent([&] {
        std::optional<ScopedRunContext> scope;
        if (ownContext_) scope.emplace(*ownContext_);
        event->callFunction(nullptr, {ScriptValue::fromObject(sender)});
    });
}

bool TScriptInterpFm::BindEventProperty(QObject* object, const QString& property, const QString& function) {
    const ScriptFormEvent* e = FindFormEvent(object, property);
    if (!e) return false;
    BindEvent(object, property, CurUnitName, function, CurInstance);
    return true;
}

// ---------------------------------------------------------------------------------------
// Names inside a window's code

bool TScriptInterpFm::ResolveInWindow(TScriptInterpForm* window, const QString& name, TScriptInterpArgs& args,
                                      ScriptValue& value) {
    if (SameName(name, u"Self")) {
        value = ScriptValue::fromObject(window);
        return true;
    }
    if (QObject* component = window->FindComponent(name)) {
        value = ScriptValue::fromObject(component);
        return true;
    }
    if (args.ObjTyp != 0) return false;  // a member of the window: the usual chain follows
    if (const int slot = UnboundLocal(name); slot >= 0) {  // its component is gone meanwhile
        value = Slot(slot);
        return true;
    }
    // A plain name as if "Self." had been written: the window's properties and members.
    args.Obj = ScriptValue::fromObject(window);
    args.ObjTyp = sk::Object;
    bool found = false;
    try {
        found = TScriptInterpProgram::ResolveNonLocal(name, args, value);
    } catch (...) {
        args.Obj = ScriptValue();
        args.ObjTyp = 0;
        throw;
    }
    args.Obj = ScriptValue();
    args.ObjTyp = 0;
    return found;
}

bool TScriptInterpFm::ResolveNonLocal(const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
    if (args.ObjTyp == 0) {
        if (auto* window = qobject_cast<TScriptInterpForm*>(CurInstance);
            window && ResolveInWindow(window, name, args, value))
            return true;
        // A script class names a new window of that class, made by its Create.
        if (const TScriptInterpSrcClass* cls = OwnRegistry().FindSourceClass(name)) {
            auto* window = new TScriptInterpForm();
            window->ClassIdentifier = cls->Identifier;
            window->Interpreter = this;
            value = ScriptValue::fromObject(window);
            return true;
        }
    } else if (TScriptInterpForm* window = args.ObjTyp == sk::Object ? WindowOf(args.Obj) : nullptr) {
        if (SameName(name, u"Create")) {
            value = ScriptValue::fromObject(CreateWindowOfClass(window));
            return true;
        }
        if (ResolveInWindow(window, name, args, value)) return true;
    }
    return TScriptInterpProgram::ResolveNonLocal(name, args, value);
}

bool TScriptInterpFm::AssignNonLocal(const QString& name, const ScriptValue& value, TScriptInterpArgs& args) {
    if (auto* window = args.ObjTyp == 0 ? qobject_cast<TScriptInterpForm*>(CurInstance) : nullptr) {
        // A local is assigned, though its name reads the component of that name.
        if (const int slot = UnboundLocal(name); slot >= 0) {
            StoreLocal(slot, value);
            return true;
        }
        args.Obj = ScriptValue::fromObject(window);
        args.ObjTyp = sk::Object;
        bool done = false;
        try {
            done = TScriptInterpProgram::AssignNonLocal(name, value, args);
        } catch (...) {
            args.Obj = ScriptValue();
            args.ObjTyp = 0;
            throw;
        }
        args.Obj = ScriptValue();
        args.ObjTyp = 0;
        if (done) return true;
    }
    return TScriptInterpProgram::AssignNonLocal(name, value, args);
}

// Inside a window's code a component's name gives the component even where a local has
// that name: such a function runs in a form whose uses of those locals go by name.
const syntax::Body& TScriptInterpFm::BodyForInstance(const ScriptCompiledFunction& f) {
    auto* window = qobject_cast<TScriptInterpForm*>(CurInstance);
    if (!window) return *f.body;
    std::vector<QString> unbound;
    for (const syntax::LocalInfo& local : f.body->locals)
        if (window->FindComponent(local.name)) unbound.push_back(local.name);
    return unbound.empty() ? *f.body : f.source->functionBody(f.header, unbound);
}

bool TScriptInterpFm::InstanceNamesFirst() const {
    return CurInstance && qobject_cast<TScriptInterpForm*>(CurInstance);
}

bool TScriptInterpFm::CallCached(const syntax::Segment& seg, TScriptInterpArgs& args, ScriptValue& value) {
    return !InstanceNamesFirst() && TScriptInterpProgram::CallCached(seg, args, value);
}

void TScriptInterpFm::LookUpPlainName(const syntax::Segment& seg) {
    // A script class names a new window of the class, before the registries are asked.
    if (OwnRegistry().FindSourceClass(seg.name)) StoreCache(seg, kOther, nullptr);
    else TScriptInterpProgram::LookUpPlainName(seg);
}

bool TScriptInterpFm::AnswersMembersOf(const QObject* object) const {
    return qobject_cast<const TScriptInterpForm*>(object) || TScriptInterpProgram::AnswersMembersOf(object);
}

int TScriptInterpFm::UnboundLocal(const QString& name) const {
    if (!frame_) return -1;
    const syntax::Body& body = *frame_->body;
    if (std::none_of(body.unboundLocals.begin(), body.unboundLocals.end(),
                     [&](const QString& n) { return SameName(n, name); }))
        return -1;
    for (size_t i = 0; i < body.locals.size(); ++i)
        if (SameName(body.locals[i].name, name)) return int(i);
    return -1;
}

// ---------------------------------------------------------------------------------------
// The script-form functions: each makes an interpreter of its own for the file.

namespace {

// An interpreter for one of the functions, with its own run context current meanwhile.
struct OwnInterpreter {
    std::unique_ptr<TScriptInterpFm> interpreter = std::make_unique<TScriptInterpFm>();
    std::optional<ScopedRunContext> scope;
    OwnInterpreter() {
        interpreter->KeepOwnRunContext();
        scope.emplace(*interpreter->OwnRunContext());
    }
    // The window takes the interpreter: it lives as long as the window.
    ScriptValue handOver(TScriptInterpForm* window) {
        window->OwnsInterpreter = true;
        scope.reset();
        interpreter.release();
        return ScriptValue::fromObject(window);
    }
};

void RunFormModal(ScriptValue& value, TScriptInterpArgs& args) {
    OwnInterpreter own;
    value = ScriptValue::fromInt(own.interpreter->RunFormModal(ArgText(args, 0)));
}

void RunForm(ScriptValue& value, TScriptInterpArgs& args) {
    OwnInterpreter own;
    value = own.handOver(own.interpreter->RunForm(ArgText(args, 0)));
}

void MakeForm(ScriptValue& value, TScriptInterpArgs& args) {
    OwnInterpreter own;
    value = own.handOver(own.interpreter->MakeForm(ArgText(args, 0)));
}

void RunUnit(ScriptValue&, TScriptInterpArgs& args) {
    OwnInterpreter own;
    own.interpreter->RunUnit(ArgText(args, 0));
}

}  // namespace

void RegisterScriptFormNames(TScriptInterpAdapter& r) {
    const QString unit = QStringLiteral("ScriptInterpFm");
    const auto text = {uint16_t(sk::String)};
    r.AddFun(unit, QStringLiteral("ScriptInterpRunFormModal"), RunFormModal, 1, text, sk::Integer);
    r.AddFun(unit, QStringLiteral("ScriptInterpRunForm"), RunForm, 1, text, sk::Object);
    r.AddFun(unit, QStringLiteral("ScriptInterpMakeForm"), MakeForm, 1, text, sk::Object);
    r.AddFun(unit, QStringLiteral("ScriptInterpRunUnit"), RunUnit, 1, text, 0);
}
