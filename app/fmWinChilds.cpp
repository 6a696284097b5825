/*
 * Each fill writes one dataset row per MDI subwindow, holding its position in the creation-order
 * list, and the grid shows those rows. Accepting reads the position from the current row, takes
 * the list from the MDI area again and activates the window found there. Both methods therefore
 * have to ask for the same order. The base class's data-opening hook and the refresh button both
 * run the fill.
 */
#include "app/fmWinChilds.h"

#include "lib/AppShell.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "platform/grid/DBGridEh.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfmWinChild::TfmWinChild(QWidget* owner) : TMDIChild(owner) {
    setWindowTitle(QStringLiteral("Окна программы"));
    // The user sees the windows' captions; the index and the component name stay for choosing.
    mtWins.AddField(QStringLiteral("N"), FieldType::Integer).SetVisible(false);
    mtWins.AddField(QStringLiteral("FormName"), FieldType::String, 255).SetVisible(false);
    mtWins.AddField(QStringLiteral("FormCaption"), FieldType::String, 512).SetDisplayLabel(QStringLiteral("Окно"));
    dgeWins = new DBGridEh(this);
    dgeWins->setObjectName(QStringLiteral("dgeWins"));
    dgeWins->SetReadOnly(true);
    dgeWins->SetIncSearch(true);
    dgeWins->SetAutoFitColWidths(true);
    dgeWins->SetDataSet(&mtWins);
    connect(dgeWins, &QAbstractItemView::doubleClicked, this, [this] { acOkExecute(); });
    svWins = new TSaveDBGridEh(this);
    svWins->setObjectName(QStringLiteral("svWins"));
    svWins->SetDBGridEh(dgeWins);

    auto* refresh = new QToolButton(this);
    refresh->setText(QStringLiteral("Обновить"));
    refresh->setToolTip(QStringLiteral("Обновить"));
    connect(refresh, &QToolButton::clicked, this, &TfmWinChild::FillWindowList);
    auto* ok = new QPushButton(QStringLiteral("Выбрать"), this);
    ok->setShortcut(QKeySequence(QStringLiteral("Ctrl+Return")));
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setShortcut(QKeySequence(QStringLiteral("Shift+Esc")));
    connect(ok, &QPushButton::clicked, this, &TfmWinChild::acOkExecute);
    connect(cancel, &QPushButton::clicked, this, &TfmWinChild::acCancelExecute);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dgeWins);
    layout->addLayout(buttons);
    resize(500, 300);
}

// The grid is a child widget, deleted by the QWidget destructor after the member mtWins is already
// gone, so it has to let go of the dataset here.
TfmWinChild::~TfmWinChild() { dgeWins->SetDataSet(nullptr); }

void TfmWinChild::FillWindowList() {
    // The loop below only appends, so a refresh has to start from an empty dataset or it would
    // list windows twice.
    mtWins.Close();
    mtWins.Open();
    if (QMdiArea* area = MainMdiArea()) {
        // Creation order does not change when another window is activated, as stacking order
        // would.
        const QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::CreationOrder);
        for (int i = 0; i < children.size(); ++i) {
            // A subwindow without an inner widget supplies its own object name.
            QWidget* window = children[i]->widget() ? children[i]->widget() : children[i];
            mtWins.Append();
            mtWins.FieldByName(QStringLiteral("N")).SetAsInteger(i);
            mtWins.FieldByName(QStringLiteral("FormName")).SetValue(window->objectName());
            mtWins.FieldByName(QStringLiteral("FormCaption")).SetValue(children[i]->windowTitle());
            mtWins.Post();
        }
    }
    // Appending leaves the cursor on the last window; the choice starts at the first.
    mtWins.First();
    try {
        svWins->RestoreGrid();  // once, after the first fill
    } catch (const std::exception& e) {
        // The list works without its saved layout (no settings database before a login).
        qWarning("window list: the grid layout was not restored: %s", e.what());
    }
}

void TfmWinChild::acOkExecute() {
    QMdiArea* area = MainMdiArea();
    if (area && !mtWins.IsEmpty()) {
        const int n = mtWins.FieldByName(QStringLiteral("N")).AsInteger();
        const QList<QMdiSubWindow*> children = area->subWindowList(QMdiArea::CreationOrder);
        // A position past the end of the present list activates nothing, and the dialog still
        // closes with mrOk.
        if (n >= 0 && n < children.size()) area->setActiveSubWindow(children[n]);
    }
    SetModalResult(mrOk);
}

void TfmWinChild::acCancelExecute() { SetModalResult(mrCancel); }
