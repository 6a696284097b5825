#pragma once
// The object inspector's control: the rows of a TInspectorTree as a two-column tree, captions
// on the left (40 % of the width), values on the right. Categories are bold lines that fold;
// numbers are typed in place (a text that is no number is refused and the old value shown);
// yes/no rows are check boxes; enumerations a list; catalogue references show their value
// with a drop-down button that opens their picker.
#include <QHash>
#include <QTreeWidget>

struct TInspectorRow;
class TInspectorPickers;
class TInspectorTree;

class TInspector : public QTreeWidget {
    Q_OBJECT
public:
    // Share of the width taken by the captions.
    static constexpr double kDivider = 0.4;

    TInspector(TInspectorTree& tree, TInspectorPickers& pickers, QWidget* parent = nullptr);

    QTreeWidgetItem* ItemOf(const TInspectorRow* row) const { return items_.value(row); }
    TInspectorRow* RowOf(const QTreeWidgetItem* item) const { return rows_.value(item); }
    // The drop-down of a reference row: its picker.
    void DropDown(TInspectorRow& row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void addItems(QTreeWidgetItem* parent, const TInspectorRow& row);
    void addValueWidget(QTreeWidgetItem* item, TInspectorRow& row);
    void showValues();
    void itemEdited(QTreeWidgetItem* item, int column);

    TInspectorTree& tree_;
    TInspectorPickers& pickers_;
    QHash<const TInspectorRow*, QTreeWidgetItem*> items_;
    QHash<const QTreeWidgetItem*, TInspectorRow*> rows_;
    bool filling_ = false;
};
