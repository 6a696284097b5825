#pragma once
// The sketch editor's tools, one row each: the code the model holds while it is selected, the
// command that selects it (action name, caption, key, pictogram, hint), what its operation
// needs beyond the model, and what it does on the drawing. The editor's command table, the
// controller's dispatch and the operations' Supports() all read this table, so a new tool is
// one row here and its handler in the controller.
#include <vector>

// A section tool (CurSectCommand), an element or door tool (CurElemCommand), or an element
// type chosen in the element chooser (CurElemCommand holds the type).
enum class TToolKind { Sect, Elem, Catalogue };

// What a tool's operation needs beyond the model; operations that lack it leave the tool
// disabled (TEditorOps::Supports).
enum class TToolNeed {
    Model,            // the model's operations alone
    Inspector,        // its operation is an editor of the object inspector: element, door, podium
    InspectorDialog,  // it shows the inspector on a door, a plank or a wall: there with the door editor
    Window,           // a window of the editor's own: the element list, the shelf shape, section properties
};

class TEditorController;
struct TEditorTool;

// A left press on section `sect` under the point; true when the drawing changed.
using TToolPress = bool (TEditorController::*)(const TEditorTool& tool, int sect);
// A left press on the doors, when the sections under the point changed nothing.
using TToolDoors = bool (TEditorController::*)();
// The mouse moving over the drawing while the tool is selected.
using TToolMove = void (TEditorController::*)();
// A drag released over section `under`.
using TToolRelease = void (TEditorController::*)(int under);

struct TEditorTool {
    TToolKind kind;
    int code;
    const char* name;  // the action of its command; none: no command selects it
    const char* caption;
    const char* key;      // in QKeySequence's portable text
    const char* picture;  // its pictogram (EditorPictures.h)
    const char* hint;     // what it does and which way
    TToolNeed need = TToolNeed::Model;
    TToolPress press = nullptr;
    int param = 0;  // what the press handler takes: the element type placed, the parts of a split
    TToolDoors doors = nullptr;
    TToolMove move = nullptr;
    TToolRelease release = nullptr;

    TEditorTool Needs(TToolNeed n) const {
        TEditorTool t = *this;
        t.need = n;
        return t;
    }
    TEditorTool OnPress(TToolPress p, int value = 0) const {
        TEditorTool t = *this;
        t.press = p;
        t.param = value;
        return t;
    }
    TEditorTool OnDoors(TToolDoors d) const {
        TEditorTool t = *this;
        t.doors = d;
        return t;
    }
    TEditorTool OnDrag(TToolMove m, TToolRelease r = nullptr) const {
        TEditorTool t = *this;
        t.move = m;
        t.release = r;
        return t;
    }
};

// Every tool, the section tools first, in the order of their commands.
const std::vector<TEditorTool>& EditorTools();
// The tool of that kind (Sect or Elem) and code; null when there is none.
const TEditorTool* FindEditorTool(TToolKind kind, int code);
