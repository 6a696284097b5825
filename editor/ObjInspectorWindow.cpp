#include "editor/ObjInspectorWindow.h"

#include "editor/Inspector.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TfmDedarObjInspectors> fmDedarObjInspectors;

TfmDedarObjInspectors::TfmDedarObjInspectors(QWidget* owner)
    : TMDIChild(owner), ops_(tree_), pickers_(this) {
    setObjectName(QStringLiteral("fmDedarObjInspectors"));
    setWindowTitle(QStringLiteral("Инспектор объектов"));
    resize(kSize);

    Inspector = new TInspector(tree_, pickers_, this);

    acOk = new QAction(QStringLiteral("Выбрать"), this);
    acOk->setObjectName(QStringLiteral("acOk"));
    acOk->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    acCancel = new QAction(QStringLiteral("Отмена"), this);
    acCancel->setObjectName(QStringLiteral("acCancel"));
    acCancel->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    addAction(acOk);
    addAction(acCancel);
    connect(acOk, &QAction::triggered, this, [this] { acOkExecute(); });
    connect(acCancel, &QAction::triggered, this, [this] { acCancelExecute(); });

    paTool = new QWidget(this);
    paTool->setObjectName(QStringLiteral("paTool"));
    bbVibor = new QPushButton(acOk->text(), paTool);
    bbVibor->setObjectName(QStringLiteral("bbVibor"));
    bbCancel = new QPushButton(acCancel->text(), paTool);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    connect(bbVibor, &QPushButton::clicked, acOk, &QAction::trigger);
    connect(bbCancel, &QPushButton::clicked, acCancel, &QAction::trigger);
    auto* buttons = new QHBoxLayout(paTool);
    buttons->addStretch();
    buttons->addWidget(bbVibor);
    buttons->addWidget(bbCancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Inspector, 1);
    layout->addWidget(paTool);

    ops_.ShowModal = [this] {
        shown_ = true;
        fmDedarObjInspectors = this;
        return ShowModal();
    };
}

// The control goes before the rows it shows.
TfmDedarObjInspectors::~TfmDedarObjInspectors() { delete Inspector; }
