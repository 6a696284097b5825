#pragma once
// The model operations that the editor's tools run, one virtual call each, so that the tool
// dispatch (EditorController) can be driven against a recording double and the dialogs that
// come with later windows (the section-size grid, the object inspector, the point and wall
// dialogs) plug in by overriding one call.
//
// TEditorOps runs them on a model. Operations whose dialog is not in this build answer
// "nothing done" and Supports() says so for their tool code, so that the editor leaves those
// tools disabled instead of offering a tool that does nothing.
#include "model/SectGrid.h"

#include <vector>

class TModelDedar_ListCollection;
class TArrSect_ListCollection;

class TEditorOps {
public:
    explicit TEditorOps(TModelDedar_ListCollection& model) : model_(model) {}
    virtual ~TEditorOps() = default;

    // Whether the tool of that section or element code has its operation in this build.
    virtual bool Supports(int sectCode) const;

    // --- Sections
    // Divides section n into `parts` sections stacked (horizontal) or side by side; false
    // when the user cancelled. Until the section-size grid comes, the parts are equal.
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
    // Depth and radius shelves of the sections from a to b.
    virtual void SetGlubRange(int a, int b);
    virtual void SetRadPolkRange(int a, int b);
    // The element list of section n; true when closed with OK.
    virtual bool WinSpisElem(int n);
    // The section properties dialog; true on OK.
    virtual bool EditSectProps(int n);
    // The podium of n in the inspector, then its walls from the podium's template.
    virtual bool EditPodium(int n);
    virtual void SwitchPodium(int n);
    virtual void SwitchZadnStenk(int n);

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

    // --- Doors
    virtual bool DelDoorAsk(int g, int d);
    virtual void DelGrupDoorAsk(int g);
    virtual bool EditDoor(int g, int d);
    virtual bool ReplPropDoor(int g, int d);
    virtual bool SwitchPlankaPrim(int g, const TMyPoint& p);
    virtual bool EditPlankXY(int g, const TMyPoint& p);
    // A sliding (NewDoor) or hinged (NewDoorPetli) door group over the rectangle from p1 to
    // p2; its index, -1 when none was made.
    virtual int NewDoor(const TMyPoint& p1, const TMyPoint& p2);
    virtual int NewDoorPetli(const TMyPoint& p1, const TMyPoint& p2);

protected:
    // Splits n at the cuts (distances from its top or left edge, in order), as the grid
    // applies the sizes typed in it; false without cuts.
    bool SplitAt(int n, bool horizontal, const std::vector<Fixed>& cuts);
    TModelDedar_ListCollection& model_;
    TArrSect_ListCollection& grid() const;
};

// The sizes a split takes until the section-size grid comes: `parts` equal parts of the
// length, the rest of the division on the first parts, a millimetre each; the distances of the
// cuts from the section's top (left) edge.
std::vector<Fixed> EqualSplitCuts(Fixed length, int parts);
