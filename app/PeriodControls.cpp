/*
 * Builds a row of labelled dates, check boxes and buttons at the top of a window, and gives such
 * windows a few helpers for their grids and splitters. TPeriodToolRow makes the panel once; each
 * call then appends a control at the right end, so the order of calls is the order on screen. The
 * handlers of boxes and buttons run inside GuardEvent.
 */
#include "app/PeriodControls.h"

#include "app/ChildEhBrows.h"
#include "app/FocusHooks.h"
#include "app/JournalDateEdit.h"
#include "app/dmApp.h"
#include "platform/base/Abort.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TPeriodToolRow::TPeriodToolRow(QWidget& window) : panel(new QWidget(&window)), row(new QHBoxLayout(panel)) {
    row->setContentsMargins(4, 4, 4, 0);
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);  // the grids take the height
    // Index 0 places the row above what the window already holds. In a window without a
    // QVBoxLayout the panel is only a child, and the caller has to place it.
    if (auto* column = qobject_cast<QVBoxLayout*>(window.layout())) column->insertWidget(0, panel);
}

QDateEdit* TPeriodToolRow::Date(const char* name, const char* label, std::function<void()> left) {
    row->addWidget(new QLabel(QString::fromUtf8(label), panel));
    QDateEdit* edit = MakeJournalDateEdit(panel, name);
    row->addWidget(edit);
    // Without a handler no focus hook is attached. The function is moved from, so it must not be
    // used after this line.
    if (left) OnFocusOut(edit, std::move(left));
    return edit;
}

QCheckBox* TPeriodToolRow::Check(const char* name, const char* text, std::function<void()> toggled) {
    auto* box = new QCheckBox(QString::fromUtf8(text), panel);
    box->setObjectName(QLatin1String(name));
    row->addWidget(box);
    // The lambda keeps its own copy of the handler, and the panel as context ends the connection
    // when it is destroyed.
    if (toggled) QObject::connect(box, &QCheckBox::toggled, panel, [toggled] { GuardEvent(toggled); });
    return box;
}

QPushButton* TPeriodToolRow::Button(const char* name, const char* text, std::function<void()> clicked) {
    auto* button = new QPushButton(QString::fromUtf8(text), panel);
    button->setObjectName(QLatin1String(name));
    row->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, panel, [clicked] { GuardEvent(clicked); });
    return button;
}

void TPeriodToolRow::Stretch() { row->addStretch(); }

DBGridEh* NewPeriodGrid(const char* name, DataSet* rows) {
    // Made without a parent: the grid belongs to the caller until a layout or splitter takes it.
    auto* grid = new DBGridEh;
    grid->setObjectName(QLatin1String(name));
    TfmChildEhBrows::ApplyStandardGridSettings(*grid);
    grid->SetDataSet(rows);
    // The popup is attached only when the application module exists; without it the grid still
    // works.
    if (TdmApps* apps = dmApps()) apps->AttachGridPopup(grid);
    return grid;
}

// Turns the index into a number for display: index 0 becomes row 1.
int RowNumber(const DataSet& rows) { return rows.CalcRowIndex() + 1; }

void ShowSplitterPart(QSplitter& splitter, int index, bool on, int share) {
    QWidget* part = splitter.widget(index);
    part->setVisible(on);
    // A part shown again after it was hidden comes back with no room: it takes its share.
    if (!on || splitter.sizes().value(index) > 0) return;
    // Read after setVisible, so the list shows the part with size 0 and its neighbours with the
    // room they hold now.
    QList<int> sizes = splitter.sizes();
    const int whole = splitter.orientation() == Qt::Vertical ? splitter.height() : splitter.width();
    // share is a percentage of the splitter's length: 30 of a height of 600 gives 180.
    sizes[index] = whole * share / 100;
    // The room comes from the parts that have some: a single neighbour of 600 goes down to 420.
    // Hidden parts stay at 0, and none falls below it.
    for (int i = 0; i < sizes.size(); ++i)
        if (i != index && sizes[i] > 0) sizes[i] = std::max(0, sizes[i] - sizes[index]);
    splitter.setSizes(sizes);
}
