#include "script/StdSystem.h"

#include "script/ScriptRegistry.h"

namespace {

// Length(value): characters of the value's text (a number counts its text form).
void Length(ScriptValue& value, TScriptInterpArgs& args) {
    const ScriptValue& v = args.arg(0);
    value = ScriptValue::fromInt(int32_t(v.isString() ? v.asString().size() : v.toString().size()));
}

// Copy(text, start, count): at most count characters from the 1-based start; a start
// before the text counts from its first character, one beyond it gives the empty text.
void Copy(ScriptValue& value, TScriptInterpArgs& args) {
    const ScriptValue& t = args.arg(0);
    const QString text = t.isString() ? t.asString() : t.toString();
    int64_t start = args.arg(1).toInt64();
    const int64_t count = args.arg(2).toInt64();
    if (start < 1) start = 1;
    if (count <= 0 || start > text.size()) {
        value = ScriptValue::fromString(QString());
        return;
    }
    value = ScriptValue::fromString(text.mid(qsizetype(start - 1), qsizetype(std::min<int64_t>(count, text.size()))));
}

}  // namespace

void RegisterSystemAdapter(TScriptInterpAdapter& r) {
    const QString unit = QStringLiteral("System");
    r.AddFun(unit, QStringLiteral("Length"), Length, 1, TScriptInterpAdapter::kNoTypes, 0);
    r.AddFun(unit, QStringLiteral("Copy"), Copy, 3, TScriptInterpAdapter::kNoTypes, 0);
}
