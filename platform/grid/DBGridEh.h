#pragma once
// The data grid of every browse window, journal and book: a table view over a dataset with
//   - columns of fields, titles from the fields' display labels ("|" breaks a title),
//   - sort markers on the titles, several columns in the order they were clicked (Ctrl+click),
//   - a filter row under the titles and footer rows (sums, counts) under the rows,
//   - frozen columns that stay while the others scroll,
//   - a search mode (typed keys find the row), an edit mode, row selection, Enter moving to
//     the next cell, the current row marked, and a popup menu hook.
// Sorting, filtering and footer values are asked of the grid's data features (the server)
// when it has them, else done on the rows in memory. A dataset that reads its rows in packets
// shows its first screen at once; once it is painted, the total (for the scroll bar) and the
// footers come from the server in the background, and further rows are read as they are
// shown or asked for (the end of the rows, a search), never all of them unasked.
//
//   DBGridEh grid;
//   grid.SetDataSet(&query);                      // columns made from the visible fields
//   grid.Column(2).SetFooter({FooterValueType::Sum});
//   grid.SetFooterRowCount(1);
//   grid.SetFilterRowVisible(true);
//   grid.SetDataFeatures(&sorter);                // see lib/grid/TOrderSQLDataSet.h
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataFeatures.h"
#include "platform/grid/GridTypes.h"

#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <vector>

class DataSet;
struct DataSetChange;
class FilterHeader;
class GridDelegate;
class GridFilterRow;
class GridFooterBar;
class GridFooters;
class GridFrozenColumns;
class GridKeys;
class GridModel;
class QMenu;

class DBGridEh : public QTableView {
    Q_OBJECT
public:
    explicit DBGridEh(QWidget* parent = nullptr);
    ~DBGridEh() override;

    // ---- data. The dataset must outlive the grid or be detached first (SetDataSet(nullptr)).
    void SetDataSet(DataSet* dataSet);
    DataSet* GetDataSet() const { return dataSet_; }
    // Who sorts, filters and sums on the server; nullptr: the rows in memory.
    void SetDataFeatures(GridDataFeatures* features) { features_ = features; }
    GridDataFeatures* DataFeatures() const { return features_; }

    // ---- columns. Until columns are added in code the grid shows one per visible field.
    int ColumnCount() const { return int(columns_.size()); }
    GridColumn& Column(int index) const { return *columns_.at(size_t(index)); }
    GridColumn& AddColumn(const QString& fieldName, const QString& title = {});
    void ClearColumns();
    // The current column (-1 when the grid has none).
    int SelectedIndex() const;
    void SetSelectedIndex(int column);

    // ---- behaviour
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    // Search mode: typed text finds the first row whose current column starts with it.
    bool IncSearch() const { return incSearch_; }
    void SetIncSearch(bool on);
    const QString& IncSearchText() const;
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool on);
    bool EnterAsTab() const { return enterAsTab_; }
    void SetEnterAsTab(bool on) { enterAsTab_ = on; }
    bool MultiSortMarking() const { return multiSort_; }
    void SetMultiSortMarking(bool on) { multiSort_ = on; }
    // Sorting requested of a grid whose features serve a server: refused in local mode.
    bool SortLocal() const { return sortLocal_; }
    void SetSortLocal(bool on) { sortLocal_ = on; }

    // ---- look
    int RowLines() const { return rowLines_; }
    void SetRowLines(int lines);
    int FrozenCols() const;
    void SetFrozenCols(int count);
    bool AutoFitColWidths() const { return autoFit_; }
    void SetAutoFitColWidths(bool on);
    int FooterRowCount() const { return footerRows_; }
    void SetFooterRowCount(int count);
    bool SumListActive() const { return sumListActive_; }
    void SetSumListActive(bool on);
    QColor FooterColor() const { return footerColor_; }
    void SetFooterColor(const QColor& color);
    QFont FooterFont() const { return footerFont_; }
    void SetFooterFont(const QFont& font);
    bool FilterRowVisible() const;
    void SetFilterRowVisible(bool on);
    // The filter row works on the rows in memory instead of the server.
    bool FilterLocal() const { return filterLocal_; }
    void SetFilterLocal(bool on) { filterLocal_ = on; }

    // ---- sort markers
    // Sets a column's marker; `sortIndex` places it among the sorted columns (-1: last).
    void SetSortMarker(int column, TSortMarkerEh marker, int sortIndex = -1);
    // Sets several markers at once, each placed by its sort index among the others.
    struct SortMarkerSetting {
        int column;
        TSortMarkerEh marker;
        int sortIndex;
    };
    void SetSortMarkers(const std::vector<SortMarkerSetting>& settings);
    void ClearSortMarkers();
    // The marked columns in their sort order.
    std::vector<GridColumn*> SortMarkedColumns() const;
    // After the markers changed: the sort-marking handler when set, else the data features,
    // else the rows in memory are ordered.
    void SortMarkingChanged();

    // ---- filter row
    void ApplyFilter();
    void ClearFilter();
    // Why a column's filter text cannot be used (a value that does not fit the column, a
    // column without its field); while one cannot, the grid shows no rows.
    QString FilterError(int column) const;
    bool FilterUnusable() const;

    // ---- footers
    QString FooterText(int column, int footerRow = 0) const;
    QVariant FooterValue(int column, int footerRow = 0) const;
    // Footer values are computed after the rows change; this asks for them at once (values
    // the server gives in the background come later).
    void RefreshFooters();

    // ---- reading: while the server prepares rows in the background the grid says so and
    // takes no edits.
    void SetBusy(bool on);
    bool Busy() const { return busy_; }
    // Whether the grid has work of its own before the event loop is free: rows read in the
    // background, rows not painted yet, footers to ask for.
    bool Waiting() const;
    // Whether footer values (or the total) are asked of the server and not answered yet.
    bool FootersPending() const;

    // ---- row selection (rows of the dataset)
    std::vector<int> SelectedRows() const { return {selected_.begin(), selected_.end()}; }
    bool RowSelected(int dataRow) const { return selected_.count(dataRow) > 0; }
    void SelectAll();
    void ClearRowSelection();

    // Enter as Tab: the next visible column, or the first of the next row.
    void MoveToNextCell();
    // Keeps scrolled cells clear of the frozen columns; frozen cells never scroll sideways.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // ---- hooks
    std::function<void(DBGridEh&, GridCellDraw&)> OnGetCellParams;
    std::function<void(DBGridEh&, GridCellDraw&)> OnDrawColumnCell;
    std::function<void(DBGridEh&, GridFooterDraw&)> OnDrawFooterCell;
    std::function<void(DBGridEh&)> OnSortMarkingChanged;
    void SetPopupMenu(QMenu* menu) { popup_ = menu; }
    QMenu* PopupMenu() const { return popup_; }
    void DefaultDrawColumnCell(GridCellDraw& cell);
    void DefaultDrawFooterCell(GridFooterDraw& cell);
    bool HasFocusInside() const;

    // ---- parts
    GridModel* Model() const { return model_; }
    FilterHeader* TitleHeader() const { return header_; }
    QTableView* FrozenView() const;
    GridFooterBar* FooterBar() const { return footerBar_; }
    // The rectangle of a footer cell in the footer bar (empty when not shown).
    QRect footerCellRect(int column, int footerRow) const;
    // The pixel width the frozen columns take.
    int frozenWidth() const;
    // The width the grid needs to show every visible column: the columns, the row markers,
    // the frame and a vertical scroll bar.
    int ColumnsWidth() const;

    // ---- for the grid's own parts
    void drawCell(QPainter* painter, const QRect& rect, const QModelIndex& index);
    void drawFooterCell(QPainter* painter, const QRect& rect, int column, int footerRow);
    int columnIndexOf(const GridColumn* column) const;
    void columnChanged(GridColumn& column);
    void footersChanged();
    void filterTextChanged(GridColumn& column);
    bool CanEditColumn(const GridColumn& column) const;
    // A column chosen through a button ("…" or a drop-down list) shows the button at the right
    // end of its cells while the grid lets the user edit it; a press on it runs the column's
    // handler or opens the list.
    bool ShowsEditButton(const GridColumn& column) const;
    static QRect EditButtonRect(const QRect& cell);
    void PaintEditButton(QPainter& painter, const QRect& rect, bool dropDown) const;
    // The button as a picture, for the editor of such a cell.
    QPixmap EditButtonPixmap(const QSize& size, bool dropDown) const;

signals:
    void sortMarkersChanged();
    void filterApplied();
    void popupAboutToShow(QMenu* menu);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    // The parts that own a concern of the grid each: they work on its state.
    friend class GridFilterRow;
    friend class GridFooters;
    friend class GridFrozenColumns;

    void pressEditButton(const QModelIndex& at);
    void dataSetChanged(const DataSetChange& change);
    void afterRowsChanged();
    bool fieldColumnsStale() const;
    void makeFieldColumns();
    void applyColumnsToViews();
    void fitColumns();
    void sectionResizedByUser(int column, int newSize);
    void titleClicked(int column);
    void filterEdited(int column, const QString& text);
    void syncCurrentFromDataSet();
    void scheduleFooters();
    void afterFirstPaint();
    void updateRowHeight();
    void placeFooter();
    int shownColumn(int wanted) const;
    void repaintRows();
    void syncFilterEditors();

    DataSet* dataSet_ = nullptr;
    int token_ = 0;
    GridDataFeatures* features_ = nullptr;
    std::vector<std::unique_ptr<GridColumn>> columns_;
    bool customColumns_ = false;
    GridModel* model_;
    GridDelegate* delegate_;
    FilterHeader* header_;
    GridFooterBar* footerBar_;
    QPointer<QMenu> popup_;
    std::unique_ptr<GridFrozenColumns> frozen_;
    std::unique_ptr<GridFilterRow> filterRow_;
    std::unique_ptr<GridFooters> footers_;
    std::unique_ptr<GridKeys> keys_;

    bool readOnly_ = false;
    bool incSearch_ = false;
    bool multiSelect_ = false;
    bool enterAsTab_ = false;
    bool multiSort_ = true;
    bool sortLocal_ = false;
    bool filterLocal_ = false;
    bool autoFit_ = false;
    bool sumListActive_ = true;
    int rowLines_ = 1;
    int footerRows_ = 0;
    QColor footerColor_;
    QFont footerFont_;

    std::set<int> selected_;
    int selectionAnchor_ = -1;
    bool awaitingPaint_ = true;  // the rows changed and have not been painted yet
    bool busy_ = false;
    class QLabel* busyLabel_ = nullptr;
    bool syncing_ = false;
    bool resyncCurrent_ = false;  // the rows were read again while the grid moved the cursor
    bool sizing_ = false;
    int lastColumn_ = 0;
};
