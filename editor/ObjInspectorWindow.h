#pragma once
// "Инспектор объектов": the modal window of the object inspector. It is made for one
// operation of TObjInspector (editor/ObjInspector.h), shows its rows in the inspector control
// and closes with "Выбрать" (Alt+Enter) or "Отмена" (Shift+Esc); the pickers of its reference
// rows open over it. Callers run one operation in a window of its own:
//
//   int e = TfmDedarObjInspectors::Run(editor, [&](TfmDedarObjInspectors& w) {
//       return w.Ops().EditElem(model, n, typeId, -1, -1, false);
//   });
#include "editor/InspectorPickers.h"
#include "editor/InspectorTree.h"
#include "editor/ObjInspector.h"
#include "lib/window/MDIChild.h"

#include <QPointer>

class QAction;
class QPushButton;
class TInspector;

class TfmDedarObjInspectors : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    static constexpr bool kNotChildWin = true;
    static constexpr QSize kSize{503, 497};

    explicit TfmDedarObjInspectors(QWidget* owner = nullptr);
    ~TfmDedarObjInspectors() override;

    // The window's size as it opens.
    QSize sizeHint() const override { return kSize; }

    TObjInspector& Ops() { return ops_; }
    TInspectorTree& Tree() { return tree_; }

    TInspector* Inspector;
    QWidget* paTool;
    QPushButton* bbVibor;   // "Выбрать"
    QPushButton* bbCancel;  // "Отмена"
    QAction* acOk;
    QAction* acCancel;

    void acOkExecute() { SetModalResult(mrOk); }
    void acCancelExecute() { SetModalResult(mrCancel); }

    // Runs one operation in a new window owned by `owner`; the window is freed afterwards,
    // also when the operation did not show it.
    template <class Operation>
    static int Run(QWidget* owner, Operation operation) {
        QPointer<TfmDedarObjInspectors> w = CreateManiWin<TfmDedarObjInspectors>(owner, true);
        const int result = operation(*w);
        if (w && !w->shown_) w->deleteLater();
        return result;
    }

private:
    TInspectorTree tree_;
    TObjInspector ops_;
    TInspectorPickerWindows pickers_;
    bool shown_ = false;
};

// The window while it is shown (tests answer it).
extern QPointer<TfmDedarObjInspectors> fmDedarObjInspectors;
