#include "script/ScriptRun.h"

#include "script/ScriptError.h"

#include <QObject>

namespace {
ScriptRunContext* g_current = nullptr;
int g_depth = 0;
}

ScriptRunContext::~ScriptRunContext() {
    // Objects that found an owner (a parent) during the run are the owner's to free.
    for (const QPointer<QObject>& p : std::as_const(owned_))
        if (p && !p->parent()) delete p.data();
}

int32_t ScriptRunContext::handleOf(QObject* object) {
    if (!object) return 0;
    auto it = handleIndex_.constFind(object);
    if (it != handleIndex_.cend() && handles_[*it] == object) return int32_t(kFirstHandle + *it);
    int32_t index = int32_t(handles_.size());
    handles_.append(object);
    handleIndex_.insert(object, index);
    return int32_t(kFirstHandle + index);
}

QObject* ScriptRunContext::objectOf(int64_t handle) const {
    if (handle == 0) return nullptr;
    int64_t index = handle - kFirstHandle;
    if (index >= 0 && index < handles_.size() && handles_[index]) return handles_[index].data();
    throw EInvalidCast(QStringLiteral("Invalid class typecast"));
}

void ScriptRunContext::adopt(QObject* object) {
    if (object) owned_.insert(object, object);
}

bool ScriptRunContext::owns(const QObject* object) const {
    auto it = owned_.constFind(object);
    return it != owned_.cend() && *it == object;
}

void ScriptRunContext::freeObject(QObject* object) {
    if (!object) return;
    if (!owns(object)) {
        QString name = object->objectName().isEmpty()
                           ? QString::fromLatin1(object->metaObject()->className())
                           : object->objectName();
        RaiseScriptError(se::AccessDenied, -1, name);
    }
    owned_.remove(object);
    delete object;
}

ScriptRunContext& ScriptRunContext::current() {
    static ScriptRunContext outside;
    return g_current ? *g_current : outside;
}

ScopedRunContext::ScopedRunContext(ScriptRunContext& context) : previous_(g_current) {
    if (g_depth >= kMaxNestedRuns) RaiseScriptError(se::StackOverflow);
    ++g_depth;
    g_current = &context;
}

ScopedRunContext::~ScopedRunContext() {
    g_current = previous_;
    --g_depth;
}

int ScopedRunContext::depth() { return g_depth; }
