#pragma once
// The standard-library unit "Windows" for scripts: the point and rectangle records that
// drawing scripts pass to the canvas, the functions that build them, the message box (through
// the dialog service) and the message-box and virtual-key constants.
#include "script/ScriptValue.h"

#include <cstdint>

class TScriptInterpAdapter;

// The native layouts of the records TPoint and TRect.
struct ScriptPointRec {
    int32_t X = 0, Y = 0;
};
struct ScriptRectRec {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// New record values that own a new native record (linked to their type when the evaluator
// handles them).
ScriptValue PointToValue(int32_t x, int32_t y);
ScriptValue RectToValue(const ScriptRectRec& rect);
// The native record of a TPoint or TRect value (a rectangle's first two fields are its
// top-left point); error 109 for any other value.
ScriptPointRec ValueToPoint(const ScriptValue& value);
// The native record of a TRect value; error 109 for any other value.
ScriptRectRec ValueToRect(const ScriptValue& value);

void RegisterWindowsAdapter(TScriptInterpAdapter& registry);
