#pragma once
// The sketch editor's tools: which tool is selected, and what a press, a mouse move and a
// release on the drawing do to the model with it. The window forwards its mouse events here
// with positions on the bitmap (scroll offset included) and shows what the view calls ask;
// the model's operations run through TEditorOps, so that a test can record them.
//
//   TEditorController tools(model, ops, view);
//   tools.SelectTool(7, TToolKind::Sect);            // "2 секц." side by side
//   tools.Press(Qt::LeftButton, {120, 200});         // splits the section under the point
//
// Section tools (CurSectCommand) act on the sections under the press and then on the doors
// under it; element tools (CurElemCommand) place elements, the door tools draw a range of
// sections that the release covers with a door group. What each tool does is its row of the
// tool table (EditorTools.h) and the handlers below that the row names.
#include "editor/EditorTools.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class TEditorOps;
class TModelDedar_ListCollection;
struct TMyPoint;
class TElemCollectionItem;

// What the controller asks of the window that shows the model.
class TEditorView {
public:
    virtual ~TEditorView() = default;
    virtual void RedrawAll() = 0;        // the whole drawing
    virtual void RedrawSelection() = 0;  // the selection overlay over the last drawing
    virtual void ResizeBitmap() = 0;     // the bitmap sized to the cabinet again
    virtual void UpdateCaption() = 0;
    virtual void ShowMessages() = 0;
    // The X and Y panels of the state bar.
    virtual void ShowCursor(const QString& x, const QString& y) = 0;
    // The green frame of a door range being dragged, in bitmap pixels.
    virtual void DrawRangeFrame(const QRect& frame) = 0;
    // Makes the editor the window a question comes up over (an inspector that has just closed
    // must not carry it away).
    virtual void ActivateForQuestion() {}
};

class TEditorController {
public:
    // The message of element types that the general element command does not place.
    static inline const QString kViboRefused = QStringLiteral("Эта команда пока не поддерживает Vibo-элементов!");
    static inline const QString kSectCountPrompt = QStringLiteral("Количество секций");
    static inline const QString kElemCountPrompt = QStringLiteral("Колличество элементов");
    // What the two count questions propose.
    static constexpr int kSectCountStart = 5;
    static constexpr int kElemCountStart = 1;

    TEditorController(TModelDedar_ListCollection& model, TEditorOps& ops, TEditorView& view);

    // Selects the tool of that code under its command's name; false when that very command is
    // selected already (it stays) or a redraw is running.
    bool SelectTool(int code, TToolKind kind, const QString& name = {});
    // "Очистить выбранную команду": no tool, the selection reset, a full redraw.
    void ClearTool();
    const QString& ToolName() const { return toolName_; }
    TToolKind ToolKind() const { return toolKind_; }

    // The mouse on the drawing, at a bitmap pixel. Events that come while the model is being
    // drawn (a script pumping the event loop) or while another event is handled are ignored.
    void Press(Qt::MouseButton button, QPoint pixel);
    void Move(QPoint pixel);
    void Release(Qt::MouseButton button, QPoint pixel);

    // The element type that a standard element tool places; 0 for another code.
    static int StandardElemType(int code);

private:
    friend const std::vector<TEditorTool>& EditorTools();

    bool busy() const;
    void setCursor(QPoint pixel);
    TMyPoint cursor() const;
    void showCursorPanels();
    // The selected section or element tool's row, by the model's codes.
    const TEditorTool* activeTool() const;
    // The press of the left button: the section commands, then the door commands.
    bool sectCommand();
    bool elemTool(int i);
    bool doorCommand();
    // Runs `visit` on each door under the cursor until it answers true; true when a door was
    // found.
    bool doorsAtCursor(const std::function<bool(int g, int d)>& visit);
    void finishDrag();
    bool rangeChosen() const;
    // Asks a whole number in "Введите цифру"; nothing when cancelled.
    std::optional<int> askCount(const QString& prompt, int start) const;
    void afterPress(bool changed);

    // ---- the tools' handlers (TToolPress and the like), named by the tool table
    // Sections: a split into tool.param parts (none: asked), the range of cells to insert
    // along, the pair of a merge or resize, and the commands on the section under the point.
    bool splitHor(const TEditorTool& tool, int i);
    bool splitVert(const TEditorTool& tool, int i);
    bool split(int i, bool horizontal, int parts);
    bool rangeLeftRight(const TEditorTool& tool, int i);
    bool rangeTopBottom(const TEditorTool& tool, int i);
    bool mergeSect(const TEditorTool& tool, int i);
    bool resizeSect(const TEditorTool& tool, int i);
    bool pickPair(int i, int& pick);
    bool editElem(const TEditorTool& tool, int i);
    bool delElem(const TEditorTool& tool, int i);
    bool editBackWall(const TEditorTool& tool, int i);
    bool elemList(const TEditorTool& tool, int i);
    bool switchWall(const TEditorTool& tool, int i);
    bool fullWall(const TEditorTool& tool, int i);
    bool jointType(const TEditorTool& tool, int i);
    bool wallProps(const TEditorTool& tool, int i);
    bool moveVertLine(const TEditorTool& tool, int i);
    bool moveHorLine(const TEditorTool& tool, int i);
    bool editPodium(const TEditorTool& tool, int i);
    bool sectProps(const TEditorTool& tool, int i);
    // The drags over sections: depth and radius shelves.
    bool startDepthDrag(const TEditorTool& tool, int i);
    bool startRadiusDrag(const TEditorTool& tool, int i);
    void dragSections();
    void setDepth(int under);
    void setRadiusShelves(int under);
    // Doors and their planks.
    bool delDoor();
    bool editDoor();
    bool delGroupDoor();
    bool replPropDoor();
    bool switchPlanks();
    bool editPlanks();
    // A door range: drawn while dragged, covered by a new group or the moved one on release.
    bool startDoorRange(const TEditorTool& tool, int i);
    bool startDoorMove(const TEditorTool& tool, int i);
    bool pickDoorGroup();
    void viewDoorRange();
    void putHingedDoors(int under);
    void putSlidingDoors(int under);
    void putDownDoorGroup(int under);
    // Elements: a standard element of type tool.param, the podium and the back wall switched,
    // and the Vibo elements and sub-elements.
    bool placeElem(const TEditorTool& tool, int i);
    bool switchPodium(const TEditorTool& tool, int i);
    bool switchBackWall(const TEditorTool& tool, int i);
    bool viboElem(const TEditorTool& tool, int i);
    bool viboAddon(const TEditorTool& tool, int i);
    bool viboChild(const TEditorTool& tool, int i);
    bool viboChildOrAddon(const TEditorTool& tool, int i);
    bool viboSwitchAddon(const TEditorTool& tool, int i);
    // A sub-element made by `add` (its index, -1 when none) in the complex element whose main
    // element holds the cursor.
    bool placeViboChild(int i, const std::function<int(int e, const TElemCollectionItem& main)>& add);
    void editElemAtCursor(int i);
    bool placeCatalogueElem(int i, int typeId);
    // The copies of the "Много эл." mode and the checks after a placement.
    void copyPlaced(int i, int e, int j);
    bool finishPlacement(int i);

    TModelDedar_ListCollection& model_;
    TEditorOps& ops_;
    TEditorView& view_;
    QString toolName_;
    TToolKind toolKind_ = TToolKind::Sect;
    bool handling_ = false;
    bool pressEnded_ = false;  // a tool ended the press: no further section under the point
};
