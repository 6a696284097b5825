#pragma once
// The component face of the interpreter: the source as lines, the program shape ("program
// Name; ... begin ... end."), and the host's events: names it answers or stores, used units
// it supplies, and the statement hook through which it keeps its windows responsive. The
// hook is called on a time slice (about every 10 ms of a run), not for every statement.
#include "script/ScriptInterpUnit.h"

#include <QElapsedTimer>
#include <QStringList>

class TScriptInterpProgram : public TScriptInterpUnit {
    Q_OBJECT
public:
    explicit TScriptInterpProgram(QObject* parent = nullptr);

    const QStringList& Pas() const { return pas_; }
    void SetPas(const QStringList& lines);

    void Run() override;

    // Called while a script runs, at most once per slice; a slice of 0 calls it before
    // every statement and at every ';'.
    std::function<void(TScriptInterpProgram* sender)> OnStatement;
    void SetStatementSlice(int milliseconds);

protected:
    void StatementHook() override;

private:
    QStringList pas_;
    int sliceMs_ = 10;
    QElapsedTimer sinceHook_;
};
