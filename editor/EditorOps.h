#pragma once
// The model operations that the editor's tools run, one virtual call each, so that the tool
// dispatch (EditorController) can be driven against a recording double and the windows that
// ask something (the section-size grid, the object inspector, the properties and shape
// dialogs) plug in by overriding one call.
//
// TEditorOps runs them on a model and asks its numbers and questions through the dialog
// service. A split takes the sizes the section-size grid proposes. Operations whose window is
// not in this build answer "nothing done" or "cancelled" and Supports() says so for their tool
// code (from what the tool table says the tool needs, EditorTools.h), so that the editor leaves
// those tools disabled instead of offering a tool that does nothing. The tools that show the
// object inspector are supported once HasInspector() says it is there.
//
// Without a window the dialogs of a new sliding group answer their proposals (the door count
// through the dialog service, the first edging, the widths calculated); the editor window
// shows the dialogs themselves.
#include "editor/EditorTools.h"
#include "model/SectGrid.h"

#include <QString>
#include <optional>
#include <vector>

class TModelDedar_ListCollection;
class TArrSect_ListCollection;
class TGrupDoors_CollectionItem;
class TPlank;
struct TDoorSet;
class TStenk;

class TEditorOps {
public:
    // The tool that edits a door in the object inspector.
    static constexpr int kEditDoorCode = 104;

    explicit TEditorOps(TModelDedar_ListCollection& model) : model_(model) {}
    virtual ~TEditorOps() = default;

    // Whether the tool of that section or element code has its operation in this build.
    virtual bool Supports(int sectCode) const;

    // --- Sections
    // Divides section n into `parts` sections stacked (horizontal) or side by side; false
    // when the user cancelled. Here: the sizes and walls the section-size grid proposes.
    virtual bool SplitSect(int n, bool horizontal, int parts);
    virtual void MergeSect(int a, int b);
    virtual bool SetSosedRazm(int a, int b);
    virtual void RecalcSectRazm(int n);
    virtual void RecalcElemsAll();
    virtual void JoinStenks();
    // Points and walls of section n at p.
    virtual bool SwitchStenkXY(int n, const TMyPoint& p);
    virtual bool SetFullStenkXY(int n, const TMyPoint& p);
    virtual bool SetTypeConnInvXY(int n, const TMyPoint& p);
    virtual bool EditStenkXY(int n, const TMyPoint& p);
    virtual bool DelElemXY(int n, const TMyPoint& p);
    virtual bool EditZadnStenk(int n);
    virtual void VertLineMoveXY(int n, const TMyPoint& p);
    virtual void HorLineMoveXY(int n, const TMyPoint& p);
    // Depth and radius shelves of the sections within the rectangle from a's top corner to
    // b's bottom corner; the drag ends either way.
    virtual void SetGlubRange(int a, int b);
    virtual void SetRadPolkRange(int a, int b);
    // The shape of radius shelves that a range asks ("Тип": the shape's text and 1 for right
    // to left, else 2); true on OK.
    virtual bool GetTypeRad(QString& shape, int& direction);
    // The green line along the wall line that a line move asks the distance for.
    virtual void MarkLine(const TMyPoint& from, const TMyPoint& to);
    // The element list of section n; true when closed with OK.
    virtual bool WinSpisElem(int n);
    // The section properties dialog; true on OK.
    virtual bool EditSectProps(int n);
    // The podium of n in the inspector, then its walls from the podium's template.
    virtual bool EditPodium(int n);
    virtual void SwitchPodium(int n);
    virtual void SwitchZadnStenk(int n);
    // What a command made without a material (walls, podium walls, sliding doors, strips)
    // takes the cabinet's default for its place (ApplyDefBare, WallTemplates.h).
    virtual void ApplyDefBare();

    // --- Elements
    // The inspector creating an element of the type in section n: its index, -1 when
    // cancelled. Until the inspector comes, the element gets the type's defaults.
    virtual int NewElem(int n, int typeId);
    // The inspector creating a child element of the type in complex element e of n.
    virtual int NewChildElem(int n, int e, int typeId);
    // The inspector on element e of n (child j, or -1 for its main element); true on OK.
    virtual bool EditElem(int n, int e, int j);
    virtual int AddElem(int n, int typeId);
    virtual int AddElemChild(int n, int e, int typeId);
    // Adds `copies` copies of complex element e of n (child j of it when j is not -1).
    virtual void CopyElem(int n, int e, int j, int copies);
    virtual void CheckSect(int n);
    virtual void RecalcElemsSect(int n);

    // --- The object inspector on a door of a group, a plank or a wall; true when accepted.
    // Without the inspector nothing is shown: a door counts as accepted as it is, a plank or
    // a wall as not accepted.
    // The inspector is there once the operations support its door editor (tool 104).
    virtual bool HasInspector() const { return Supports(kEditDoorCode); }
    virtual bool EditDoor(int g, int d);
    virtual bool EditPlank(TPlank* plank);
    virtual bool EditStenk(TStenk* wall);

    // --- Doors (EditorOpsDoors.cpp)
    virtual bool DelDoorAsk(int g, int d);
    virtual void DelGrupDoorAsk(int g);
    // Door d of group g in the inspector; when accepted its material, edgings and NotDefault go
    // to the group's other doors; the cabinet's default walls are applied either way.
    virtual bool ReplPropDoor(int g, int d);
    // Switches the strips of group g whose band holds p; a strip switched on that has no
    // material of its own gets the strip defaults, as a new group's strips do.
    virtual bool SwitchPlankaPrim(int g, const TMyPoint& p);
    // The inspector on each active plank of group g whose band (one chipboard thickness) holds
    // p; true when one was shown.
    virtual bool EditPlankXY(int g, const TMyPoint& p);
    // A sliding group over the rectangle from p1 to p2, through the door count, the edging
    // and the door grid; its index, -1 when the user cancelled.
    virtual int NewDoor(const TMyPoint& p1, const TMyPoint& p2);
    // A hinged group between the sections whose corners are p1 and p2, one door filling the
    // opening, shown in the inspector; its index, -1 when cancelled or the corners match no
    // section.
    virtual int NewDoorPetli(const TMyPoint& p1, const TMyPoint& p2);
    // The dialogs of a new sliding group: the door count (none when cancelled), the edging
    // text, the door grid (true on OK, the widths and planks written into the set).
    virtual std::optional<int> InputDoorCount();
    virtual QString GetTypeDoorMat();
    virtual bool NewDoorSet(TDoorSet& set);

    // --- Replace-properties commands (WallTemplates.h): a template wall in the inspector,
    // copied onto the walls it is for when accepted; then a full redraw is due.
    void ReplPropStenk();
    void ReplPropPolk();
    void ReplPropStoik();
    void ReplPropZadn();
    void ReplPropFasad();
    void ReplPropZastr();

protected:
    // Whether these operations bring the window or inspector editor a tool needs; none here.
    virtual bool Brings(TToolNeed) const { return false; }
    // Splits n at the cuts (distances from its top or left edge, in order), the cut becoming
    // the upper (left) part's wall; false without cuts.
    bool SplitAt(int n, bool horizontal, const std::vector<Fixed>& cuts);
    TModelDedar_ListCollection& model_;
    TArrSect_ListCollection& grid() const;
};

// A hinged door group between the sections whose corners are p1 and p2 (a new one, or group
// `group` with its doors replaced), with one door filling the opening between their walls;
// null, after the messages, when a corner is no section's.
TGrupDoors_CollectionItem* MakeHingedGroup(TModelDedar_ListCollection& model, const TMyPoint& p1, const TMyPoint& p2,
                                           int group);
