/*
 * Hands out a list argument by reference after checking, in this order, its index, its kind and
 * its length.
 */
#include "script/ScriptInterpArgs.h"

#include "script/ScriptError.h"

const QList<ScriptValue>& TScriptInterpArgs::MakeOpenArray(int i) const {
    if (i < 0 || i >= Count || Values[i].tag() != ScriptValue::Tag::VarArray)
        RaiseScriptError(se::TypeMismatch);
    const QList<ScriptValue>& items = Values[i].asVarArray();
    if (items.size() > kMaxArgs) RaiseScriptError(se::TooManyParams);
    return items;
}
