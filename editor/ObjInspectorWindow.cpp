/*
 * Hosts one object inspector operation in a modal window. The operation fills tree_ through ops_,
 * the inspector control displays those rows, and the OK and cancel actions set the modal result
 * that ends the wait. The control refers to tree_ and pickers_, so the destructor deletes it
 * before these members go.
 */
#include "editor/ObjInspectorWindow.h"

#include "editor/Inspector.h"
#include "lib/window/ChooserPanel.h"

#include <QAction>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TfmDedarObjInspectors> fmDedarObjInspectors;

TfmDedarObjInspectors::TfmDedarObjInspectors(QWidget* owner)
    : TMDIChild(owner), ops_(tree_), pickers_(this) {
    setObjectName(QStringLiteral("fmDedarObjInspectors"));
    setWindowTitle(QStringLiteral("Инспектор объектов"));
    resize(kSize);

    Inspector = new TInspector(tree_, pickers_, this);

    const TChooserPanel chooser = MakeChooserPanel(*this);
    acOk = chooser.acOk;
    acCancel = chooser.acCancel;
    connect(acOk, &QAction::triggered, this, [this] { acOkExecute(); });
    connect(acCancel, &QAction::triggered, this, [this] { acCancelExecute(); });
    paTool = chooser.panel;
    paTool->setObjectName(QStringLiteral("paTool"));
    bbVibor = chooser.bbOk;
    bbVibor->setObjectName(QStringLiteral("bbVibor"));
    bbCancel = chooser.bbCancel;
    bbCancel->setObjectName(QStringLiteral("bbCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Inspector, 1);
    layout->addWidget(paTool);

    // Inside the lambda, ShowModal is the window's own method, not the callback being set. shown_
    // tells Run to leave the deletion alone.
    ops_.ShowModal = [this] {
        shown_ = true;
        fmDedarObjInspectors = this;
        return ShowModal();
    };
}

// The control goes before the rows it shows.
TfmDedarObjInspectors::~TfmDedarObjInspectors() { delete Inspector; }
