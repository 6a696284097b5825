#pragma once
// The titles of the data grid: multi-line titles, a sort marker on each sorted column (with
// its place when several columns sort), and the filter row under them: one line edit per
// column kept in place as columns are resized, moved or scrolled. Typing is reported after a
// short pause, Enter reports at once.
#include <QHeaderView>
#include <QTimer>
#include <vector>

class DBGridEh;
class QLineEdit;

class FilterHeader : public QHeaderView {
    Q_OBJECT
public:
    FilterHeader(DBGridEh& grid, QWidget* parent);

    void setFilterRowVisible(bool on);
    bool filterRowVisible() const { return filterVisible_; }
    // Makes one edit per column and shows the columns' filter texts.
    void syncEditors();
    // The edit of a column (for tests and focus handling); nullptr without the filter row.
    QLineEdit* editor(int column) const;

    QSize sizeHint() const override;
    // Puts the edits under their columns again (after scrolling, say).
    void placeEditors();

signals:
    // The user changed a column's filter text (after the pause, or Enter).
    void filterEdited(int column, const QString& text);

protected:
    void updateGeometries() override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    // The title's lines, and the sort marker beside them on a sorted column.
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    void editorChanged(int column);
    void reportPending();
    int editorHeight() const;

    DBGridEh& grid_;
    bool filterVisible_ = false;
    std::vector<QLineEdit*> editors_;
    QTimer pause_;
    int pendingColumn_ = -1;
};
