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
// sections that the release covers with a door group.
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

class TEditorOps;
class TModelDedar_ListCollection;
struct TMyPoint;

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

// A section tool (CurSectCommand), an element or door tool (CurElemCommand), or an element
// type chosen in the element chooser (CurElemCommand holds the type).
enum class TToolKind { Sect, Elem, Catalogue };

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
    bool busy() const;
    void setCursor(QPoint pixel);
    TMyPoint cursor() const;
    void showCursorPanels();
    // The press of the left button: the section commands, then the door commands.
    bool sectCommand();
    bool sectTool(int i);
    bool mergeOrResize(int i);
    bool elemTool(int i);
    bool doorCommand();
    bool doorsAtCursor(int code, bool& changed);
    void viewDoorRange();
    void finishDrag();
    void putDownDoorGroup();
    // Placement steps of the element tools.
    void editElemAtCursor(int i);
    bool placeStandardElem(int i);
    bool placeCatalogueElem(int i, int typeId);
    bool placeViboElem(int i);
    bool finishPlacement(int i);
    // Asks a whole number in "Введите цифру"; nothing when cancelled.
    std::optional<int> askCount(const QString& prompt, int start) const;
    void afterPress(bool changed);

    TModelDedar_ListCollection& model_;
    TEditorOps& ops_;
    TEditorView& view_;
    QString toolName_;
    TToolKind toolKind_ = TToolKind::Sect;
    bool handling_ = false;
};
