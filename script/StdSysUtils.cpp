#include "script/StdSysUtils.h"

#include "script/ScriptRegistry.h"

namespace {

// IntToStr(integer): the decimal text of the number.
void IntToStr(ScriptValue& value, TScriptInterpArgs& args) {
    value = ScriptValue::fromString(QString::number(args.arg(0).toInt()));
}

}  // namespace

void RegisterSysUtilsAdapter(TScriptInterpAdapter& r) {
    r.AddFun(QStringLiteral("SysUtils"), QStringLiteral("IntToStr"), IntToStr, 1,
             TScriptInterpAdapter::kNoTypes, 0);
}
