/*
 * Chooses between the program shape and the inherited unit run by the first eight characters of
 * the source, and limits how often the host is called back. Both limits, tick count and elapsed
 * time, must pass before OnStatement runs.
 */
#include "script/ScriptInterpProgram.h"

TScriptInterpProgram::TScriptInterpProgram(QObject* parent) : TScriptInterpUnit(parent) {}

void TScriptInterpProgram::SetPas(const QStringList& lines) {
    pas_ = lines;
    SetSource(lines.join(QLatin1Char('\n')));
}

void TScriptInterpProgram::SetStatementSlice(int milliseconds) {
    sliceMs_ = milliseconds;
    // Without a slice every tick reaches the hook; otherwise the clock is read once in 64 ticks,
    // so a callback can come later than the slice.
    SetHookStride(milliseconds <= 0 ? 1 : 64);
}

void TScriptInterpProgram::StatementHook() {
    if (!OnStatement) return;
    // The slice is counted from the run's first hook: most runs end before one.
    if (!sinceHook_.isValid()) sinceHook_.start();
    if (sliceMs_ > 0 && sinceHook_.elapsed() < sliceMs_) return;
    sinceHook_.restart();
    OnStatement(this);
}

void TScriptInterpProgram::Run() {
    if (!QStringView(Source()).left(8).startsWith(QLatin1String("program "), Qt::CaseInsensitive)) {
        TScriptInterpUnit::Run();
        return;
    }
    ResetState();
    const syntax::UnitTree& tree = parsed_->unit();
    try {
        ReadUnit(tree);
        if (tree.mainBlock) RunProgramBlock(tree);
    } catch (std::exception& e) {
        Annotate(e, CurUnitName, position_);
        throw;
    }
}
