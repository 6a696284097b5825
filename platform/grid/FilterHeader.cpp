/*
 * Keeps a row of line edits below the column titles and draws sort markers taken from the grid's
 * columns. syncEditors matches the edits to the columns by position, and placeEditors puts them
 * under their sections. A keystroke notes its column in pendingColumn_ and starts the pause; the
 * timer, Enter or a keystroke in another column then leads to reportPending, which emits
 * filterEdited. The column's own filter text is not written here: that is left to the receiver of
 * the signal.
 */
#include "platform/grid/FilterHeader.h"

#include "platform/grid/DBGridEh.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

namespace {
// Typing is reported this long after the last key, so that a server is asked once per word.
constexpr int kTypingPauseMs = 500;
constexpr int kEditorGap = 2;  // pixels between the titles and the filter row
}  // namespace

FilterHeader::FilterHeader(DBGridEh& grid, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), grid_(grid) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setDefaultAlignment(Qt::AlignCenter);
    // Single shot, and started again by each keystroke, so a run of keys ends in one report after
    // the last of them.
    pause_.setSingleShot(true);
    pause_.setInterval(kTypingPauseMs);
    connect(&pause_, &QTimer::timeout, this, &FilterHeader::reportPending);
    connect(this, &QHeaderView::sectionResized, this, &FilterHeader::placeEditors);
    connect(this, &QHeaderView::sectionMoved, this, &FilterHeader::placeEditors);
}

int FilterHeader::editorHeight() const {
    if (!filterVisible_ || editors_.empty()) return 0;
    return editors_.front()->sizeHint().height();
}

void FilterHeader::setFilterRowVisible(bool on) {
    if (on == filterVisible_) return;
    filterVisible_ = on;
    // The edits must exist before the geometry is updated, because editorHeight() measures the
    // first one and gives 0 without it.
    syncEditors();
    updateGeometries();
}

QLineEdit* FilterHeader::editor(int column) const {
    if (!filterVisible_ || column < 0 || column >= int(editors_.size())) return nullptr;
    return editors_[size_t(column)];
}

void FilterHeader::syncEditors() {
    const int wanted = filterVisible_ ? grid_.ColumnCount() : 0;
    // Edits are added and removed only at the end, so the column number captured by each edit's
    // handlers stays equal to its place in editors_.
    while (int(editors_.size()) > wanted) {
        delete editors_.back();
        editors_.pop_back();
    }
    while (int(editors_.size()) < wanted) {
        const int column = int(editors_.size());
        auto* edit = new QLineEdit(this);
        edit->setClearButtonEnabled(true);
        // textEdited fires for the user's typing but not for setText, so filling the edits from
        // the columns further down starts no pause.
        connect(edit, &QLineEdit::textEdited, this, [this, column] { editorChanged(column); });
        connect(edit, &QLineEdit::returnPressed, this, [this, column] {
            // Enter names its own column, so filterEdited goes out even when nothing was typed
            // since the last report.
            pendingColumn_ = column;
            reportPending();
        });
        editors_.push_back(edit);
    }
    for (int c = 0; c < wanted; ++c) {
        QLineEdit* edit = editors_[size_t(c)];
        const GridColumn& column = grid_.Column(c);
        // Setting an equal text would still move the cursor to the end and drop the undo history,
        // hence the comparison.
        if (edit->text() != column.FilterText()) edit->setText(column.FilterText());
        edit->setEnabled(column.TitleButton());
        edit->setToolTip(grid_.FilterError(c));
        edit->setStyleSheet(grid_.FilterError(c).isEmpty() ? QString()
                                                           : QStringLiteral("background: #FFD2D2"));
    }
    placeEditors();
}

void FilterHeader::editorChanged(int column) {
    // Another column's pending text is reported before this one starts its pause.
    if (pendingColumn_ >= 0 && pendingColumn_ != column) reportPending();
    pendingColumn_ = column;
    pause_.start();
}

void FilterHeader::reportPending() {
    pause_.stop();
    const int column = pendingColumn_;
    // Cleared before the signal goes out, so a receiver that comes back into this class finds
    // nothing pending and the same text is not reported twice.
    pendingColumn_ = -1;
    // The edits may have been removed while the pause ran, for instance when the filter row was
    // switched off; the report is then dropped.
    if (column >= 0 && column < int(editors_.size())) emit filterEdited(column, editors_[size_t(column)]->text());
}

QSize FilterHeader::sizeHint() const {
    QSize s = QHeaderView::sizeHint();
    // For example, titles 20 pixels high with edits of 22 give 20 + 22 + 2 = 44.
    if (filterVisible_ && !editors_.empty()) s.setHeight(s.height() + editorHeight() + kEditorGap);
    return s;
}

void FilterHeader::updateGeometries() {
    // The filter row lives in a bottom margin, which scrolling does not move.
    setViewportMargins(0, 0, 0, filterVisible_ ? editorHeight() + kEditorGap : 0);
    QHeaderView::updateGeometries();
    placeEditors();
}

void FilterHeader::placeEditors() {
    // QRect::bottom() is the last row inside the viewport, so 1 more is the first row of the
    // margin. A viewport 20 pixels high at the top gives 19 + 1 + 2 = 22.
    const int y = viewport()->geometry().bottom() + 1 + kEditorGap;
    for (int c = 0; c < int(editors_.size()); ++c) {
        QLineEdit* edit = editors_[size_t(c)];
        // The header can have fewer sections than there are edits while the model and the columns
        // are out of step.
        if (isSectionHidden(c) || c >= count()) {
            edit->hide();
            continue;
        }
        // The position already takes in scrolling and moved sections. It counts from the
        // viewport's left edge, which matches the header's own because the left margin is 0.
        edit->setGeometry(sectionViewportPosition(c), y, sectionSize(c), editorHeight());
        edit->show();
    }
}

void FilterHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The header's single built-in indicator is overridden, since several columns can carry a
    // marker at once.
    option->sortIndicator = QStyleOptionHeader::None;
    if (logicalIndex < 0 || logicalIndex >= grid_.ColumnCount()) return;
    switch (grid_.Column(logicalIndex).SortMarker()) {
    case smDownEh: option->sortIndicator = QStyleOptionHeader::SortDown; break;
    case smUpEh: option->sortIndicator = QStyleOptionHeader::SortUp; break;
    case smNoneEh: break;
    }
}

QSize FilterHeader::sectionSizeFromContents(int logicalIndex) const {
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // The built-in indicator is switched off in the constructor, so the base size leaves no room
    // for a marker; it is added here for sorted columns only.
    if (logicalIndex >= 0 && logicalIndex < grid_.ColumnCount() && grid_.Column(logicalIndex).SortMarker() != smNoneEh)
        size.rwidth() += style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this)
                         + style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return size;
}

void FilterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (logicalIndex < 0 || logicalIndex >= grid_.ColumnCount()) return;
    const GridColumn& column = grid_.Column(logicalIndex);
    // With several sorted columns each marker carries its place in the order.
    if (column.SortMarker() == smNoneEh || grid_.SortMarkedColumns().size() < 2) return;
    // A font set in points reports a pixel size of -1, so each kind is scaled in its own unit. 12
    // pixels become 9, while 8 would become 6 and is held at 7.
    QFont small = font();
    if (small.pixelSize() > 0)
        small.setPixelSize(std::max(7, small.pixelSize() * 3 / 4));
    else
        small.setPointSizeF(small.pointSizeF() * 0.75);
    painter->save();
    painter->setClipRect(rect);  // the style's drawing leaves a clip of its own behind
    painter->setFont(small);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(rect.adjusted(2, 1, -2, -1), Qt::AlignRight | Qt::AlignBottom,
                      QString::number(column.SortIndex()));
    painter->restore();
}
