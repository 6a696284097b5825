// The splitter of isql scripts into statements: terminators, SET TERM, comments and quoted
// texts. It ends in the statements or in DbError for an unterminated comment or text.
#include "fuzz/FuzzSupport.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlScript.h"

void FuzzOne(QByteArrayView data) {
    try {
        const QString script = QString::fromUtf8(data);
        for (const SqlScriptStatement& s : SplitSqlScript(script))
            FUZZ_CHECK(s.line >= 1 && !s.text.isNull(), QStringLiteral("a statement without its line"));
    } catch (const DbError&) {
    }
}

void FuzzSeeds(FuzzSeedWriter& out) { out.addFiles(QStringLiteral("db"), QStringLiteral("*.sql")); }
