/*
 * Mirrors a TInspectorTree in a two-column widget and sends the user's edits back to it. The tree
 * holds the values: a change of its rows rebuilds all items, a change of values only refreshes
 * what they show. Edits go to the tree first and are then read back, so the widget shows what the
 * tree accepted. filling_ separates the widget's own writes from the user's, since both raise
 * itemChanged.
 */
#include "editor/Inspector.h"

#include "editor/InspectorTree.h"
#include "platform/base/Abort.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

namespace {

// The selected row: white on navy.
const QColor kSelected(0x00, 0x00, 0x80);
const QColor kCategoryBack(0xE6, 0xE6, 0xE6);

// The value widget of a reference row: its text and the drop-down button.
class RefValue : public QWidget {
public:
    explicit RefValue(QWidget* parent) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(2, 0, 0, 0);
        layout->setSpacing(0);
        text = new QLabel(this);
        button = new QToolButton(this);
        button->setObjectName(QStringLiteral("DropDown"));
        button->setArrowType(Qt::DownArrow);
        button->setToolTip(QStringLiteral("Выбрать из списка"));
        layout->addWidget(text, 1);
        layout->addWidget(button);
    }
    QLabel* text;
    QToolButton* button;
};

}  // namespace

TInspector::TInspector(TInspectorTree& tree, TInspectorPickers& pickers, QWidget* parent)
    : QTreeWidget(parent), tree_(tree), pickers_(pickers) {
    setObjectName(QStringLiteral("Inspector"));
    setColumnCount(2);
    header()->hide();
    header()->setStretchLastSection(true);
    setSortingEnabled(false);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    QPalette p = palette();
    p.setColor(QPalette::Highlight, kSelected);
    p.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(p);
    connect(&tree_, &TInspectorTree::Changed, this, [this] { rebuild(); });
    connect(&tree_, &TInspectorTree::ValueChanged, this, [this] { showValues(); });
    // Covers typed texts and check boxes; combo boxes and drop-down buttons have connections of
    // their own, made in addValueWidget.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        GuardEvent([&] { itemEdited(item, column); });
    });
    rebuild();
}

void TInspector::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    // The second column stretches over the rest: a viewport 300 wide gives 120 to the captions and
    // 180 to the values.
    setColumnWidth(0, int(viewport()->width() * kDivider));
}

// Throws away every item with its value widget and starts again from the root. Both maps are
// emptied together with the items, as their pointers would otherwise dangle. Nothing is done while
// the tree is in the middle of an update.
void TInspector::rebuild() {
    if (tree_.Updating()) return;
    filling_ = true;
    clear();
    items_.clear();
    rows_.clear();
    addItems(invisibleRootItem(), tree_.Root());
    filling_ = false;
    showValues();
}

// Walks the rows depth first, entering each in both maps so that either side can be found from the
// other. Only categories are descended into. The maps and the widgets' handlers keep plain
// pointers to the rows, which must therefore live until the next rebuild.
void TInspector::addItems(QTreeWidgetItem* parent, const TInspectorRow& row) {
    for (const auto& child : row.Children) {
        TInspectorRow& r = *child;
        auto* item = new QTreeWidgetItem(parent, QStringList{r.Caption});
        items_.insert(&r, item);
        rows_.insert(item, &r);
        if (r.Kind == TInspectorKind::Category) {
            QFont bold = font();
            bold.setBold(true);
            item->setFont(0, bold);
            item->setBackground(0, kCategoryBack);
            item->setFirstColumnSpanned(true);
            // Enabled but not selectable or editable: a category can be folded, yet never becomes
            // the selected row.
            item->setFlags(Qt::ItemIsEnabled);
            addItems(item, r);
            item->setExpanded(r.Expanded);
        } else {
            addValueWidget(item, r);
        }
    }
}

// Prepares how a row is edited, not what it shows: the values come later from showValues. Plain
// values use the item's own editor, the others a widget set in column 1.
void TInspector::addValueWidget(QTreeWidgetItem* item, TInspectorRow& row) {
    switch (row.Kind) {
    case TInspectorKind::Number:
    case TInspectorKind::Integer:
    case TInspectorKind::Text: item->setFlags(item->flags() | Qt::ItemIsEditable); break;
    case TInspectorKind::Boolean:
        // The box appears only when showValues gives the item a check state. A Boolean row without
        // CheckBox shows its value as text that cannot be edited.
        if (row.CheckBox) item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        break;
    case TInspectorKind::Enum: {
        auto* box = new QComboBox;
        box->addItems(TInspectorTree::EnumNames(row));
        setItemWidget(item, 1, box);
        // textActivated is raised by the user's choice alone, so setCurrentText in showValues does
        // not write back to the tree.
        connect(box, &QComboBox::textActivated, this,
                [this, &row](const QString& name) { GuardEvent([&] { tree_.SetEnum(row, name); }); });
        break;
    }
    case TInspectorKind::TypeRef:
    case TInspectorKind::SizeRef:
    case TInspectorKind::ColorRef: {
        auto* value = new RefValue(this);
        setItemWidget(item, 1, value);
        connect(value->button, &QToolButton::clicked, this, [this, &row] { GuardEvent([&] { DropDown(row); }); });
        break;
    }
    case TInspectorKind::Category: break;
    }
}

void TInspector::DropDown(TInspectorRow& row) {
    tree_.Pick(row, pickers_);
    // Every row is read again, not just the picked one, so values that changed along with it show
    // too.
    showValues();
}

// Reads each row's value from the tree into whatever displays it: check state, combo box,
// reference label or plain text. The order of tests matters, because plain text is the fallback
// for rows without a widget.
void TInspector::showValues() {
    // setText and setCheckState raise itemChanged; without the flag itemEdited would take each
    // refresh for an edit and store it again.
    filling_ = true;
    for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
        const TInspectorRow& row = *it.key();
        QTreeWidgetItem* item = it.value();
        const QString text = TInspectorTree::Text(row);
        if (row.Kind == TInspectorKind::Boolean && row.CheckBox) {
            item->setCheckState(1, TInspectorTree::Checked(row) ? Qt::Checked : Qt::Unchecked);
        } else if (auto* box = qobject_cast<QComboBox*>(itemWidget(item, 1))) {
            // The combo box is not editable, so a text missing from its list leaves the current
            // choice as it is.
            box->setCurrentText(text);
        } else if (auto* ref = dynamic_cast<RefValue*>(itemWidget(item, 1))) {
            ref->text->setText(text);
        } else if (row.Kind != TInspectorKind::Category) {
            item->setText(1, text);
        }
    }
    filling_ = false;
}

void TInspector::itemEdited(QTreeWidgetItem* item, int column) {
    // Lets through only the user's changes in the value column; fonts, captions and backgrounds
    // set during a rebuild also raise the signal.
    if (filling_ || column != 1) return;
    TInspectorRow* row = RowOf(item);
    if (!row) return;
    if (row->Kind == TInspectorKind::Boolean) tree_.SetChecked(*row, item->checkState(1) == Qt::Checked);
    else tree_.SetText(*row, item->text(1));
    // A refused text shows the value the field kept.
    showValues();
}
