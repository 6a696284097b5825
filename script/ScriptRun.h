#pragma once
// What one script run owns beside its values: the table of handles through which scripts
// turn objects into integers and back, and the objects the run created. A script frees only
// objects of its own run; what it leaves without an owner is freed when the run ends.
#include <QHash>
#include <QList>
#include <QPointer>
#include <cstdint>

class QObject;

class ScriptRunContext {
public:
    ScriptRunContext() = default;
    ~ScriptRunContext();
    ScriptRunContext(const ScriptRunContext&) = delete;
    ScriptRunContext& operator=(const ScriptRunContext&) = delete;

    // Handles start high so that small counts never pass for objects.
    static constexpr int64_t kFirstHandle = 0x10000;

    // The handle of an object (0 for none); the same object keeps its handle for the run.
    int32_t handleOf(QObject* object);
    // The object of a handle; null for 0. Throws EInvalidCast for a handle that names no
    // living object of this run.
    QObject* objectOf(int64_t handle) const;

    // An object created for the script (by a constructor wrapper): the run may free it, and
    // frees it at its end unless it has an owner by then.
    void adopt(QObject* object);
    bool owns(const QObject* object) const;
    // The script's Free: deletes an object of this run; error 7 for any other object.
    void freeObject(QObject* object);

    // The innermost running script's context, or a process-wide one outside any run.
    static ScriptRunContext& current();

private:
    friend class ScopedRunContext;
    QList<QPointer<QObject>> handles_;
    QHash<const QObject*, int32_t> handleIndex_;
    QHash<const QObject*, QPointer<QObject>> owned_;  // a dead entry may be reused by address
};

// Runs nested at one time: a window event handled while a run waits can start another run,
// and a script can start one (a door-system change, a script form). Each run holds a few
// kilobytes of the C++ stack per nested call, so a runaway chain must stop long before the
// stack does; 32 is far beyond any real nesting.
constexpr int kMaxNestedRuns = 32;

// Makes an existing context current for a scope and restores the previous one at its end:
// an interpreter that outlives one run (a script window's) keeps its objects and handles
// across the calls of its handlers. Every scope counts as one nested run; the one past
// kMaxNestedRuns raises script error 52 "Stack overflow".
class ScopedRunContext {
public:
    explicit ScopedRunContext(ScriptRunContext& context);
    ~ScopedRunContext();
    ScopedRunContext(const ScopedRunContext&) = delete;
    ScopedRunContext& operator=(const ScopedRunContext&) = delete;

    // Runs in progress (scopes open) at this moment.
    static int depth();

private:
    ScriptRunContext* previous_;
};

// Makes a fresh context current for the scope of one run and restores the previous one.
class ScopedScriptRun {
public:
    ScopedScriptRun() : scope_(context_) {}
    ScopedScriptRun(const ScopedScriptRun&) = delete;
    ScopedScriptRun& operator=(const ScopedScriptRun&) = delete;
    ScriptRunContext& context() { return context_; }

private:
    ScriptRunContext context_;
    ScopedRunContext scope_;
};
