// The global names of a host's run, answered for names that nothing else knows.
#include "script/host/DedarCompilerObjects.h"

#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "script/ScriptText.h"
#include "script/StdArgs.h"
#include "script/host/DedarCompilers.h"
#include "script/host/ScriptEditorFace.h"

#include <array>
#include <stdexcept>
#include <vector>

namespace {

// The global names of a run, in the order they are documented.
enum class Global {
    // Each value ties a row of kGlobals to a case in GetValue; a new name needs all three.
    Firm, Model, SelModel, Editor, Image, Canvas, FillRect, DispX, DispY, RefData, SysParam,
    SelSect, SelElem, SelSectN, SelElemN, RazmID, Kol, Width, Height, NameIns, GroupName, ElemProp,
    Create,
};

struct GlobalName {
    QStringView name;  // its length known, so that most names are passed over by it
    Global global;
};

// No name may be longer than kLongest in FindGlobal (16), because the table there is indexed by
// the length without a check. The longest one, Firm_Dedar_Sets, has 15 characters.
constexpr GlobalName kGlobals[] = {
    {u"Firm_Dedar_Sets", Global::Firm}, {u"Model", Global::Model}, {u"SelModel", Global::SelModel},
    {u"fmDrawDedar", Global::Editor}, {u"imDraw", Global::Image}, {u"CanvasDedar", Global::Canvas},
    {u"RisRexctangle", Global::FillRect}, {u"DispX", Global::DispX}, {u"DispY", Global::DispY},
    {u"dmDedar", Global::RefData}, {u"SysParam", Global::SysParam}, {u"Sel_Sect", Global::SelSect},
    {u"Sel_Elem", Global::SelElem}, {u"Sel_SectN", Global::SelSectN}, {u"Sel_ElemN", Global::SelElemN},
    {u"RazmIDCompl", Global::RazmID}, {u"Kol", Global::Kol}, {u"WidthCompl", Global::Width},
    {u"HeightCompl", Global::Height}, {u"NameInsCompl", Global::NameIns},
    {u"GroupNameCompl", Global::GroupName}, {u"ElemProp", Global::ElemProp}, {u"Create", Global::Create},
};

// A name's hash with its ASCII letters in one case.
uint32_t FoldedHash(QStringView name) {
    uint32_t h = 2166136261u;
    for (QChar c : name) {
        char16_t u = c.unicode();
        // Setting this bit turns a capital into its small letter: 'A' is 0x41 and becomes 0x61,
        // 'a'. Other characters stay as they are, which is enough for the names of the table, all
        // of them ASCII.
        if (u >= u'A' && u <= u'Z') u |= 0x20;
        // The product wraps modulo 2^32, which is well defined for an unsigned type.
        h = (h ^ u) * 16777619u;
    }
    return h;
}

// Every host name a script uses is looked up here at each use: the names are kept by length
// with their hashes, so that as a rule one name is compared.
const Global* FindGlobal(QStringView name) {
    constexpr qsizetype kLongest = 16;
    struct Entry {
        uint32_t hash;
        const GlobalName* global;
    };
    // Built on the first lookup. The entries point into kGlobals, which lives as long as the
    // program, so the pointer returned to the caller stays valid.
    static const auto byLength = [] {
        std::array<std::vector<Entry>, kLongest + 1> table;
        for (const GlobalName& g : kGlobals) table[size_t(g.name.size())].push_back({FoldedHash(g.name), &g});
        return table;
    }();
    // Must come before the indexing, as a script may use names of any length.
    if (name.size() > kLongest) return nullptr;
    const std::vector<Entry>& candidates = byLength[size_t(name.size())];
    // Many names end here without being hashed: no global has 4 letters, for instance, so "Left"
    // is refused at once. "dispx" has 5 and meets three candidates, Model, DispX and DispY, of
    // which the hash normally leaves one.
    if (candidates.empty()) return nullptr;
    const uint32_t hash = FoldedHash(name);
    // Equal hashes don't prove equal names, so SameName has the last word.
    for (const Entry& e : candidates)
        if (e.hash == hash && SameName(e.global->name, name)) return &e.global->global;
    return nullptr;
}

void RequireArgs(const TScriptInterpArgs& args, int count) {
    if (args.Count != count) RaiseArgumentCount(args.Count, count);
}

ScriptValue Object(QObject* o) { return ScriptValue::fromObject(o); }

// A model coordinate (mm) on the editor's bitmap; out of the integers' range is the class
// library's range error.
ScriptValue ToScreen(const TModelDedar_ListCollection& model, const TScriptInterpArgs& args, bool x) {
    RequireArgs(args, 1);
    // The argument is converted outside the try, so only a std::range_error from the model's
    // conversion is translated.
    const Fixed mm = args.arg(0).toCurrency();
    try {
        return ScriptValue::fromInt(x ? model.ModelToScreenX(mm) : model.ModelToScreenY(mm));
    } catch (const std::range_error& e) {
        RaiseRangeError(QString::fromUtf8(e.what()));
    }
}

}  // namespace

// The selected objects are held a second time as QPointers, because a script may destroy them
// during its run; GetValue reads these and not the selection's own members. firmGiven_ remembers
// that settings were passed, even after they are gone.
TdmDedarCompiler_Objects::TdmDedarCompiler_Objects(TdmDedar_Compilers& host, const TSelectDedarObj& selection,
                                                   TFirm_Dedar_Sets* firm)
    : host_(host),
      selection_(selection),
      sect_(selection.Sel_Sect),
      elem_(selection.Sel_Elem),
      firm_(firm),
      firmGiven_(firm != nullptr) {}

// Returning false leaves `done` false in the interpreter's OnGetValue handler, so the name counts
// as unanswered. Names that depend on a model or an editor do so when the host has none, as with
// the shared host.
bool TdmDedarCompiler_Objects::GetValue(const QString& name, TScriptInterpArgs& args, ScriptValue& value) {
    const Global* global = FindGlobal(name);
    if (!global) return false;
    TModelDedar_ListCollection* model = host_.Model();
    QObject* editor = host_.EditorWindow();
    // The editor's drawing is asked for by few names: looked up only for them.
    auto* face = *global == Global::Image || *global == Global::Canvas || *global == Global::FillRect
                     ? dynamic_cast<TScriptEditorFace*>(editor)
                     : nullptr;
    switch (*global) {
    // Settings that were given but destroyed meanwhile yield null, rather than silently switching
    // the script to the ones in use.
    case Global::Firm: value = Object(firmGiven_ ? firm_.data() : &Firm_Dedar_Sets()); return true;
    case Global::Model: if (!model) return false; value = Object(model); return true;
    case Global::SelModel: if (!model) return false; value = Object(model->ItemDedar()); return true;
    case Global::Editor: if (!editor) return false; value = Object(editor); return true;
    case Global::Image: if (!face) return false; value = Object(face->DrawImage()); return true;
    case Global::Canvas: if (!face) return false; value = Object(face->DrawCanvas()); return true;
    case Global::FillRect:
        // Checked before the arguments, so without a drawing the name is unknown, whatever the
        // number of arguments. After the call `value` is left as it came.
        if (!face) return false;
        RequireArgs(args, 4);
        face->FillRectCoords(LibInt(args.arg(0)), LibInt(args.arg(1)), LibInt(args.arg(2)), LibInt(args.arg(3)));
        return true;
    case Global::DispX: if (!model) return false; value = ToScreen(*model, args, true); return true;
    case Global::DispY: if (!model) return false; value = ToScreen(*model, args, false); return true;
    case Global::RefData: value = Object(&dmDedar()); return true;
    case Global::SysParam: if (!model) return false; value = Object(model->SysParam()); return true;
    // Unlike the model, a missing section or element is still a known name: the script receives
    // null and can test for it.
    case Global::SelSect: value = Object(sect_.data()); return true;
    case Global::SelElem: value = Object(elem_.data()); return true;
    case Global::SelSectN: value = ScriptValue::fromInt(selection_.Sel_SectN); return true;
    case Global::SelElemN: value = ScriptValue::fromInt(selection_.Sel_ElemN); return true;
    case Global::RazmID: value = ScriptValue::fromInt(selection_.RazmIDCompl); return true;
    case Global::Kol: value = ScriptValue::fromCurrency(selection_.Kol); return true;
    case Global::Width: value = ScriptValue::fromCurrency(selection_.WidthCompl); return true;
    case Global::Height: value = ScriptValue::fromCurrency(selection_.HeightCompl); return true;
    case Global::NameIns: value = ScriptValue::fromString(selection_.NameInsCompl); return true;
    case Global::GroupName: value = ScriptValue::fromString(selection_.GroupNameCompl); return true;
    // Read from the host at each use, not copied at the start of the run; it is null unless
    // RunPropScript has set an object that still exists.
    case Global::ElemProp: value = Object(host_.ElemProp()); return true;
    case Global::Create: {
        // EZeroDivide.Create(message), for scripts that raise it.
        if (!IsZeroDivideClass(args)) return false;
        RequireArgs(args, 1);
        value = NewZeroDivide(ArgText(args, 0));
        return true;
    }
    }
    return false;
}
