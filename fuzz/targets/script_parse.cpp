// The script tokenizer and parser: every shape a text can be read in (a main block, a bare
// expression, a unit or program with its declarations, and each declared function's body).
// The parser never throws: a syntax error becomes a node that raises when it runs.
#include "fuzz/FuzzSupport.h"
#include "script/ScriptParsedSource.h"

void FuzzOne(QByteArrayView data) {
    syntax::ParsedSource parsed(QString::fromUtf8(data));
    parsed.mainBody();
    parsed.wholeExpression();
    for (const syntax::UnitItem& item : parsed.unit().items)
        if (item.kind == syntax::UnitItemKind::Function) parsed.functionBody(item.header);
}

void FuzzSeeds(FuzzSeedWriter& out) { AddScriptSeeds(out); }
