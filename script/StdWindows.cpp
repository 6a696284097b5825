/*
 * Gives scripts the unit Windows: point and rectangle records, a message box and named constants.
 * A record travels as a script value whose holder points to a native struct; the builders allocate
 * that struct, and RecordOfType checks the type name before anything casts the memory back.
 * Rectangle properties work directly on the holder's memory, so assigning one changes the script's
 * own record. RegisterWindowsAdapter publishes the records, functions and constant tables under
 * the unit's name.
 */
#include "script/StdWindows.h"

#include "platform/base/DialogService.h"
#include "script/ScriptError.h"
#include "script/ScriptRecord.h"
#include "script/ScriptRegistry.h"

#include <new>

namespace {

// The record names are used both to label new values and to check incoming ones, so registration,
// builders and checks have to share these constants.
const QString kUnit = QStringLiteral("Windows");
const QString kPoint = QStringLiteral("TPoint");
const QString kRect = QStringLiteral("TRect");

// A native record in memory that a record holder frees plainly.
template <class Rec>
ScriptValue NewRecordValue(const QString& typeName, const Rec& rec) {
    // Raw allocation plus placement construction matches a holder that releases the memory without
    // running a destructor. Rec must therefore be a type that needs none, such as the two structs
    // of plain integers used here.
    void* memory = ::operator new(sizeof(Rec));
    new (memory) Rec(rec);
    return RecordToValue(typeName, memory);
}

// Returns the holder if its type name matches one of the given names, ignoring case. A value that
// is no record and a record of another type end in the same error. The code relies on
// RaiseScriptError not returning, as nothing is returned after it.
TScriptInterpRecHolder* RecordOfType(const ScriptValue& value, std::initializer_list<QStringView> types) {
    TScriptInterpRecHolder* h = value.asRecord();
    if (h) {
        for (QStringView t : types)
            if (h->TypeName.compare(t, Qt::CaseInsensitive) == 0) return h;
    }
    RaiseScriptError(se::RecordRequired);
}

int32_t IntArg(const TScriptInterpArgs& args, int i) { return args.arg(i).toInt(); }

void Point(ScriptValue& value, TScriptInterpArgs& args) {
    value = PointToValue(IntArg(args, 0), IntArg(args, 1));
}

void Rect(ScriptValue& value, TScriptInterpArgs& args) {
    value = RectToValue({IntArg(args, 0), IntArg(args, 1), IntArg(args, 2), IntArg(args, 3)});
}

// The last two arguments are a width and a height, not a corner: Bounds(10, 20, 30, 40) gives Left
// 10, Top 20, Right 40, Bottom 60.
void Bounds(ScriptValue& value, TScriptInterpArgs& args) {
    const int32_t left = IntArg(args, 0), top = IntArg(args, 1);
    value = RectToValue({left, top, left + IntArg(args, 2), top + IntArg(args, 3)});
}

// The reference points into the record the member was called on, which lets the setters below
// change it in place. It is valid only as long as that holder lives.
ScriptRectRec& RectOfBlock(const TScriptInterpArgs& args) {
    return *static_cast<ScriptRectRec*>(RecordOfType(args.Obj, {kRect})->Memory);
}

// The point is a new record with copied coordinates, so changing its X or Y leaves the rectangle
// alone.
void GetTopLeft(ScriptValue& value, TScriptInterpArgs& args) {
    const ScriptRectRec& r = RectOfBlock(args);
    value = PointToValue(r.Left, r.Top);
}

// In a setter `value` carries the assigned value in. Right and Bottom are not moved along, so the
// rectangle changes size: with 0, 0, 10, 10 and the point 2, 3 it becomes 2, 3, 10, 10.
void SetTopLeft(ScriptValue& value, TScriptInterpArgs& args) {
    const ScriptPointRec p = ValueToPoint(value);
    ScriptRectRec& r = RectOfBlock(args);
    r.Left = p.X;
    r.Top = p.Y;
}

void GetBottomRight(ScriptValue& value, TScriptInterpArgs& args) {
    const ScriptRectRec& r = RectOfBlock(args);
    value = PointToValue(r.Right, r.Bottom);
}

// ValueToPoint also accepts a rectangle, in which case that rectangle's Left and Top become the
// new Right and Bottom.
void SetBottomRight(ScriptValue& value, TScriptInterpArgs& args) {
    const ScriptPointRec p = ValueToPoint(value);
    ScriptRectRec& r = RectOfBlock(args);
    r.Right = p.X;
    r.Bottom = p.Y;
}

// MessageBox(owner, text, caption, flags): the flags choose the buttons (low 4 bits), the
// icon (next 4) and the default button (next 4); the result is the code of the button
// pressed, 0 for a button set this platform does not have. The owner window is not used.
constexpr int kTypeMask = 0x0F, kIconMask = 0xF0, kDefMask = 0xF00;

// The other flag bits are masked away first, so 0x134 is looked up as 0x30 and shows the warning
// icon. An icon code not listed shows no icon.
DialogIcon IconOf(int flags) {
    switch (flags & kIconMask) {
    case 0x10: return DialogIcon::Stop;
    case 0x20: return DialogIcon::Question;
    case 0x30: return DialogIcon::Warning;
    case 0x40: return DialogIcon::Information;
    default: return DialogIcon::None;
    }
}

void MessageBox(ScriptValue& value, TScriptInterpArgs& args) {
    const QString text = ConvertToKind(args.arg(1), sk::String).asString();
    const QString caption = ConvertToKind(args.arg(2), sk::String).asString();
    const int flags = ConvertToKind(args.arg(3), sk::Integer).toInt();
    const int type = flags & kTypeMask;
    // The button set is a number from 0 to 15 and is checked before the cast, so the dialog
    // service receives no value beyond the enum's last one. This depends on RetryCancel staying
    // last and on the enum's numbers matching the MB_ button constants.
    if (type > int(MessageButtons::RetryCancel)) {
        value = ScriptValue::fromInt(0);
        return;
    }
    // The default button is passed as an index from 0. MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2
    // is 4 + 32 + 256 = 292: button set 4, the question icon and default index 1, the second
    // button. Bits above the low twelve have no effect.
    const MessageResult r = Dialogs().messageBox(text, caption, MessageButtons(type), IconOf(flags),
                                                 (flags & kDefMask) >> 8);
    // Scripts see the enum's numeric value, so renumbering MessageResult would change what their
    // comparisons mean.
    value = ScriptValue::fromInt(int(r));
}

struct Constant {
    const char* name;
    int32_t value;
};

// Several names share one value, for example MB_ICONHAND, MB_ICONERROR and MB_ICONSTOP.
// MB_TYPEMASK, MB_ICONMASK and MB_DEFMASK equal the three masks used by MessageBox above and have
// to stay in step with them.
constexpr Constant kMessageBoxFlags[] = {
    {"MB_OK", 0}, {"MB_OKCANCEL", 1}, {"MB_ABORTRETRYIGNORE", 2}, {"MB_YESNOCANCEL", 3},
    {"MB_YESNO", 4}, {"MB_RETRYCANCEL", 5}, {"MB_ICONHAND", 16}, {"MB_ICONQUESTION", 32},
    {"MB_ICONEXCLAMATION", 48}, {"MB_ICONASTERISK", 64}, {"MB_USERICON", 128},
    {"MB_ICONWARNING", 48}, {"MB_ICONERROR", 16}, {"MB_ICONINFORMATION", 64}, {"MB_ICONSTOP", 16},
    {"MB_DEFBUTTON1", 0}, {"MB_DEFBUTTON2", 256}, {"MB_DEFBUTTON3", 512}, {"MB_DEFBUTTON4", 768},
    {"MB_APPLMODAL", 0}, {"MB_SYSTEMMODAL", 4096}, {"MB_TASKMODAL", 8192}, {"MB_HELP", 16384},
    {"MB_NOFOCUS", 32768}, {"MB_SETFOREGROUND", 65536}, {"MB_DEFAULT_DESKTOP_ONLY", 131072},
    {"MB_TOPMOST", 262144}, {"MB_RIGHT", 524288}, {"MB_RTLREADING", 1048576},
    {"MB_SERVICE_NOTIFICATION", 2097152}, {"MB_SERVICE_NOTIFICATION_NT3X", 262144},
    {"MB_TYPEMASK", 15}, {"MB_ICONMASK", 240}, {"MB_DEFMASK", 3840}, {"MB_MODEMASK", 12288},
    {"MB_MISCMASK", 49152},
};

// Letter and digit keys have no names here; on Windows their codes are those of the upper-case
// characters. Some codes carry two names, such as 21 for VK_KANA and VK_HANGUL.
constexpr Constant kVirtualKeys[] = {
    {"VK_LBUTTON", 1}, {"VK_RBUTTON", 2}, {"VK_CANCEL", 3}, {"VK_MBUTTON", 4}, {"VK_BACK", 8},
    {"VK_TAB", 9}, {"VK_CLEAR", 12}, {"VK_RETURN", 13}, {"VK_SHIFT", 16}, {"VK_CONTROL", 17},
    {"VK_MENU", 18}, {"VK_PAUSE", 19}, {"VK_CAPITAL", 20}, {"VK_KANA", 21}, {"VK_HANGUL", 21},
    {"VK_JUNJA", 23}, {"VK_FINAL", 24}, {"VK_HANJA", 25}, {"VK_KANJI", 25}, {"VK_CONVERT", 28},
    {"VK_NONCONVERT", 29}, {"VK_ACCEPT", 30}, {"VK_MODECHANGE", 31}, {"VK_ESCAPE", 27},
    {"VK_SPACE", 32}, {"VK_PRIOR", 33}, {"VK_NEXT", 34}, {"VK_END", 35}, {"VK_HOME", 36},
    {"VK_LEFT", 37}, {"VK_UP", 38}, {"VK_RIGHT", 39}, {"VK_DOWN", 40}, {"VK_SELECT", 41},
    {"VK_PRINT", 42}, {"VK_EXECUTE", 43}, {"VK_SNAPSHOT", 44}, {"VK_INSERT", 45},
    {"VK_DELETE", 46}, {"VK_HELP", 47}, {"VK_LWIN", 91}, {"VK_RWIN", 92}, {"VK_APPS", 93},
    {"VK_NUMPAD0", 96}, {"VK_NUMPAD1", 97}, {"VK_NUMPAD2", 98}, {"VK_NUMPAD3", 99},
    {"VK_NUMPAD4", 100}, {"VK_NUMPAD5", 101}, {"VK_NUMPAD6", 102}, {"VK_NUMPAD7", 103},
    {"VK_NUMPAD8", 104}, {"VK_NUMPAD9", 105}, {"VK_MULTIPLY", 106}, {"VK_ADD", 107},
    {"VK_SEPARATOR", 108}, {"VK_SUBTRACT", 109}, {"VK_DECIMAL", 110}, {"VK_DIVIDE", 111},
    {"VK_F1", 112}, {"VK_F2", 113}, {"VK_F3", 114}, {"VK_F4", 115}, {"VK_F5", 116},
    {"VK_F6", 117}, {"VK_F7", 118}, {"VK_F8", 119}, {"VK_F9", 120}, {"VK_F10", 121},
    {"VK_F11", 122}, {"VK_F12", 123}, {"VK_F13", 124}, {"VK_F14", 125}, {"VK_F15", 126},
    {"VK_F16", 127}, {"VK_F17", 128}, {"VK_F18", 129}, {"VK_F19", 130}, {"VK_F20", 131},
    {"VK_F21", 132}, {"VK_F22", 133}, {"VK_F23", 134}, {"VK_F24", 135}, {"VK_NUMLOCK", 144},
    {"VK_SCROLL", 145}, {"VK_LSHIFT", 160}, {"VK_RSHIFT", 161}, {"VK_LCONTROL", 162},
    {"VK_RCONTROL", 163}, {"VK_LMENU", 164}, {"VK_RMENU", 165}, {"VK_PROCESSKEY", 229},
    {"VK_ATTN", 246}, {"VK_CRSEL", 247}, {"VK_EXSEL", 248}, {"VK_EREOF", 249}, {"VK_PLAY", 250},
    {"VK_ZOOM", 251}, {"VK_NONAME", 252}, {"VK_PA1", 253}, {"VK_OEM_CLEAR", 254},
};
// Guards the tables against a lost or doubled entry: a change in the number of constants does not
// compile until the count here is changed too.
static_assert(std::size(kMessageBoxFlags) == 36 && std::size(kVirtualKeys) == 101);

// The integer kind fits the int32_t members of both structs; a member of another width would need
// another kind.
TScriptInterpRecField IntField(const char* name, int offset) {
    return {QString::fromLatin1(name), offset, sk::Integer};
}

}  // namespace

ScriptValue PointToValue(int32_t x, int32_t y) { return NewRecordValue(kPoint, ScriptPointRec{x, y}); }

ScriptValue RectToValue(const ScriptRectRec& rect) { return NewRecordValue(kRect, rect); }

// Reading a rectangle as a point works because Left and Top lie at the same offsets as X and Y.
// Reordering the fields of ScriptRectRec would break this without a compile error. The result is a
// copy, independent of the holder.
ScriptPointRec ValueToPoint(const ScriptValue& value) {
    return *static_cast<const ScriptPointRec*>(RecordOfType(value, {kPoint, kRect})->Memory);
}

// Only a rectangle is accepted, since a point's memory is half the size and the read would run
// past its end.
ScriptRectRec ValueToRect(const ScriptValue& value) {
    return *static_cast<const ScriptRectRec*>(RecordOfType(value, {kRect})->Memory);
}

void RegisterWindowsAdapter(TScriptInterpAdapter& r) {
    using A = TScriptInterpAdapter;
    const A::Types ints2 = {sk::Integer, sk::Integer};
    const A::Types ints4 = {sk::Integer, sk::Integer, sk::Integer, sk::Integer};
    r.AddExtUnit(kUnit);
    // Size and offsets are taken from the structs themselves, so scripts address the same memory
    // as the handlers above.
    r.AddRec(kUnit, kPoint, sizeof(ScriptPointRec),
             {IntField("X", offsetof(ScriptPointRec, X)), IntField("Y", offsetof(ScriptPointRec, Y))});
    r.AddFun(kUnit, QStringLiteral("Point"), Point, 2, ints2, sk::Record);
    r.AddRec(kUnit, kRect, sizeof(ScriptRectRec),
             {IntField("Left", offsetof(ScriptRectRec, Left)), IntField("Top", offsetof(ScriptRectRec, Top)),
              IntField("Right", offsetof(ScriptRectRec, Right)),
              IntField("Bottom", offsetof(ScriptRectRec, Bottom))});
    r.AddFun(kUnit, QStringLiteral("Rect"), Rect, 4, ints4, sk::Record);
    r.AddFun(kUnit, QStringLiteral("Bounds"), Bounds, 4, ints4, sk::Record);
    // A record property is a getter and a setter registered under one name; both corners can be
    // read and assigned.
    r.AddRecGet(kUnit, kRect, QStringLiteral("TopLeft"), GetTopLeft, 0, A::kNoTypes, sk::Record);
    r.AddRecSet(kUnit, kRect, QStringLiteral("TopLeft"), SetTopLeft, 0, A::kNoTypes);
    r.AddRecGet(kUnit, kRect, QStringLiteral("BottomRight"), GetBottomRight, 0, A::kNoTypes, sk::Record);
    r.AddRecSet(kUnit, kRect, QStringLiteral("BottomRight"), SetBottomRight, 0, A::kNoTypes);
    r.AddFun(kUnit, QStringLiteral("MessageBox"), MessageBox, 4,
             {sk::Integer, sk::String, sk::String, sk::Integer}, sk::Integer);
    // Both tables become integer constants of the unit, so a new entry in a table needs no further
    // registration.
    for (const Constant& c : kMessageBoxFlags)
        r.AddConst(kUnit, QString::fromLatin1(c.name), ScriptValue::fromInt(c.value));
    for (const Constant& c : kVirtualKeys)
        r.AddConst(kUnit, QString::fromLatin1(c.name), ScriptValue::fromInt(c.value));
}
