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
    friend class ScopedScriptRun;
    QList<QPointer<QObject>> handles_;
    QHash<const QObject*, int32_t> handleIndex_;
    QHash<const QObject*, QPointer<QObject>> owned_;  // a dead entry may be reused by address
    ScriptRunContext* previous_ = nullptr;
};

// Makes a fresh context current for the scope of one run and restores the previous one.
class ScopedScriptRun {
public:
    ScopedScriptRun();
    ~ScopedScriptRun();
    ScopedScriptRun(const ScopedScriptRun&) = delete;
    ScopedScriptRun& operator=(const ScopedScriptRun&) = delete;
    ScriptRunContext& context() { return context_; }

private:
    ScriptRunContext context_;
};
