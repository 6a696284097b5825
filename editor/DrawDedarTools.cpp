// The sketch editor's tools: the tool commands select a tool of the controller, the mouse on
// the drawing surface goes to it, and what it asks of the view is shown on the window.
#include "editor/DrawDedar.h"

#include "editor/DrawDedarCommands.h"
#include "editor/EditorController.h"
#include "editor/DoorTypeMat.h"
#include "editor/InspectorOps.h"
#include "editor/MemGrid.h"
#include "editor/Prop.h"
#include "editor/Rad.h"
#include "editor/XYZForm.h"
#include "editor/TalMultiImage.h"
#include "editor/WinSpisElem.h"
#include "model/ModelDedar.h"
#include "platform/base/Abort.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace {

// The operations of the editor's model with the windows that the editor has: the object
// inspector, the element list, the dialogs of a new sliding door group, the section-size grid
// of a split, the section properties and the shelf shape.
class TEditorWindowOps : public TInspectorOps {
public:
    // The line a line move asks about: dark green.
    static constexpr TColor kLinePen = 0x008000;
    TEditorWindowOps(TfmDrawDedar& window) : TInspectorOps(window.Model(), &window), w_(window) {}
    bool WinSpisElem(int n) override { return TfmWinSpisElem::SpisElem(w_, *this, n) == mrOk; }
    QString GetTypeDoorMat() override { return TfmDoorTypeMat::GetTypeDoorMat(&w_); }
    bool NewDoorSet(TDoorSet& set) override { return TfmMemGrid::NewDoorSet(set, &w_); }
    bool SplitSect(int n, bool horizontal, int parts) override {
        return horizontal ? TfmMemGrid::HorSect(model_, n, parts, &w_) : TfmMemGrid::VertSect(model_, n, parts, &w_);
    }
    bool EditSectProps(int n) override { return TfmProperty::ShowSect(model_, n) == QDialog::Accepted; }
    bool GetTypeRad(QString& shape, int& direction) override {
        return TfmRad::GetTypeRad(shape, direction) == QDialog::Accepted;
    }
    void MarkLine(const TMyPoint& from, const TMyPoint& to) override {
        w_.MarkLine(QPoint(model_.ModelToScreenX(from.X), model_.ModelToScreenY(from.Y)),
                    QPoint(model_.ModelToScreenX(to.X), model_.ModelToScreenY(to.Y)), kLinePen);
    }

protected:
    bool Brings(TToolNeed need) const override { return need == TToolNeed::Window || TInspectorOps::Brings(need); }

private:
    TfmDrawDedar& w_;
};

class TEditorWindowView : public TEditorView {
public:
    explicit TEditorWindowView(TfmDrawDedar& window) : w_(window) {}
    void RedrawAll() override { w_.Model().RedrawAll(); }
    void RedrawSelection() override { w_.Model().RedrawSelection(); }
    void ResizeBitmap() override { w_.Model().ResizeBitmap(); }
    void UpdateCaption() override { w_.UpdateCaption(); }
    void ShowMessages() override { w_.ShowMessages(); }
    void ShowCursor(const QString& x, const QString& y) override {
        w_.paX->setText(x);
        w_.paY->setText(y);
    }
    void DrawRangeFrame(const QRect& frame) override { w_.FrameRange(frame); }
    void ActivateForQuestion() override {
        QWidget* top = w_.window();
        top->activateWindow();
        QApplication::setActiveWindow(top);  // at once, also without a window manager
    }

private:
    TfmDrawDedar& w_;
};

}  // namespace

void TfmDrawDedar::buildTools() {
    ops_ = std::make_unique<TEditorWindowOps>(*this);
    view_ = std::make_unique<TEditorWindowView>(*this);
    tools_ = std::make_unique<TEditorController>(*model_, *ops_, *view_);
    // Commands that need something of the operations are enabled now that these are here.
    for (const TDrawCommand& c : DrawDedarCommands())
        if (c.run && c.allowed) Action(QLatin1String(c.name))->setEnabled(c.allowed(*this));
    for (const TDrawCommand& c : DrawDedarCommands()) {
        if (c.kind != TDrawCommandKind::SectTool && c.kind != TDrawCommandKind::ElemTool) continue;
        QAction* a = Action(QLatin1String(c.name));
        const TToolKind kind = c.kind == TDrawCommandKind::SectTool ? TToolKind::Sect : TToolKind::Elem;
        // A tool whose operation is not in this build is offered disabled.
        a->setEnabled(kind == TToolKind::Elem || ops_->Supports(c.tag));
        connect(a, &QAction::triggered, this, [this, a, kind] { GuardEvent([&] { SelectToolExecute(a, kind); }); });
    }
    auto bitmapPixel = [this](QPoint at) { return at + QPoint(imDraw->HorzOffset(), imDraw->VertOffset()); };
    imDraw->OnMouseDown = [this, bitmapPixel](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
        GuardEvent([&] { tools_->Press(button, bitmapPixel(at)); });
    };
    imDraw->OnMouseMove = [this, bitmapPixel](Qt::MouseButton, Qt::KeyboardModifiers, QPoint at) {
        GuardEvent([&] { tools_->Move(bitmapPixel(at)); });
    };
    imDraw->OnMouseUp = [this, bitmapPixel](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
        GuardEvent([&] { tools_->Release(button, bitmapPixel(at)); });
    };
}

void TfmDrawDedar::SelectToolExecute(QAction* tool, TToolKind kind) {
    const int code = tool->data().toInt();
    // One command places every catalogue type: each type is a tool of its own.
    const QString name = kind == TToolKind::Catalogue ? tool->objectName() + u':' + QString::number(code) : tool->objectName();
    if (!tools_->SelectTool(code, kind, name)) return;
    // The state panel shows the tool chosen.
    sbSelElem->setDefaultAction(tool);
    if (QAction* item = atbStat->findChild<QAction*>(QStringLiteral("sbSelElemItem"))) item->setVisible(true);
}

void TfmDrawDedar::FrameRange(const QRect& frame) {
    drawing_.FrameRange(frame);
    imDraw->PictureChanged();
}

void TfmDrawDedar::AddAllElemsExecute() {
    QAction* tool = Action(QStringLiteral("actAddAllElems"));
    if (tool->data().toInt() > 0) SelectToolExecute(tool, TToolKind::Catalogue);
}

void TfmDrawDedar::MarkLine(QPoint from, QPoint to, TColor color) {
    drawing_.MarkLine(from, to, color);
    imDraw->PictureChanged();
    imDraw->repaint();  // shown while the distance is asked
}

void TfmDrawDedar::GabarSizeExecute() {
    if (TfmXYZForm::Razm(*model_) != QDialog::Accepted) return;
    ops_->ApplyDefBare();  // a new cabinet's walls take the cabinet's defaults
    model_->SetVidDedar(1);
    model_->ResizeBitmap();
    model_->RedrawAll();
    UpdateCaption();
}

void TfmDrawDedar::NoSelectExecute() {
    clearSelectedTool();
    tools_->ClearTool();
}

void TfmDrawDedar::ReplPropExecute(void (TEditorOps::*command)()) {
    (ops_.get()->*command)();
    model_->RedrawAll();
    UpdateCaption();
}

bool TfmDrawDedar::HasInspector() const { return ops_ && ops_->HasInspector(); }
