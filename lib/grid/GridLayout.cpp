/*
 * Moves a grid's settings and columns into a collection that can be serialized, and back onto a
 * grid. Filling empties the collection and copies the live state; applying clamps the stored
 * numbers and finds the columns again by field name. A title changed by the user is marked in the
 * column's Tag, which both directions share. Sort markers are gathered and set together, and
 * auto-fit gets its stored value last.
 */
#include "lib/grid/GridLayout.h"

#include "lib/VMess.h"
#include "lib/grid/GridHelpers.h"
#include "platform/base/DialogService.h"
#include "platform/base/Win1251.h"

#include <algorithm>

namespace {
constexpr int kRenamedTitleTag = 1;  // a column whose title the user changed
}  // namespace

TMyEhGridRepozitor_Collection::TMyEhGridRepozitor_Collection(QObject* parent)
    : TXMLItemsCollection<TMyEhGridRepozitor_CollectionItem>(parent) {}

QString TMyEhGridRepozitor_Collection::Document() const {
    // GetXML's result is decoded from Windows-1251 to text first; the header then goes in front.
    return QStringLiteral("<?xml version = \"1.0\"?>") + win1251::decode(GetXML());
}

void TMyEhGridRepozitor_Collection::FillFromGrid(const DBGridEh& grid) {
    Clear();
    RowLines = grid.RowLines();
    FrozenCols = grid.FrozenCols();
    FooterRowCount = grid.FooterRowCount();
    SumListActive = grid.SumListActive();
    AutoFitColWidths = grid.AutoFitColWidths();
    FilterRowVisible = grid.FilterRowVisible();
    // Stored the other way round: a grid that filters locally gives false here, and ApplyToGrid
    // turns it back.
    FilterServerRun = !grid.FilterLocal();
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const GridColumn& column = grid.Column(c);
        auto* item = Add();
        item->Width = column.Width();
        item->Title_SortMarker = column.SortMarker();
        item->Title_SortIndex = column.SortIndex();
        item->Visible = column.Visible();
        item->ChangeTitleName = column.Tag == kRenamedTitleTag;
        // An unchanged title is stored empty, and ApplyToGrid then does not put it over the grid's
        // own.
        item->Title_Caption = item->ChangeTitleName ? column.TitleCaption() : QString();
        item->FieldName = column.FieldName().trimmed();
        item->AvtoSize = column.AutoFitColWidth();
    }
}

namespace {
// What a stored layout may set: a damaged or crafted document gets no more than these.
constexpr int kMaxRowLines = 20;       // lines of text in one grid row
constexpr int kMaxFooterRows = 10;     // footer rows under the grid
constexpr int kMaxColumnWidth = 4000;  // pixels, beyond any screen
}  // namespace

void TMyEhGridRepozitor_Collection::ApplyToGrid(DBGridEh& grid) const {
    // Without items the grid's settings are left alone, but the sort markers are still set and
    // OnTitleProp still runs.
    const bool any = Count() > 0;
    if (any) {
        grid.SetRowLines(std::clamp(RowLines, 1, kMaxRowLines));
        // No more columns can be frozen than the grid has: 5 stored for a grid of 3 gives 3.
        grid.SetFrozenCols(std::clamp(FrozenCols, 0, grid.ColumnCount()));
        grid.SetFooterRowCount(std::clamp(FooterRowCount, 0, kMaxFooterRows));
        grid.SetSumListActive(SumListActive);
        grid.SetFilterRowVisible(FilterRowVisible);
        grid.SetFilterLocal(!FilterServerRun);
        // Off while the stored widths are set below.
        grid.SetAutoFitColWidths(false);
    }
    std::vector<DBGridEh::SortMarkerSetting> markers;
    // Items beyond the grid's column count are skipped.
    for (int i = 0; i < Count() && i < grid.ColumnCount(); ++i) {
        const auto* item = GetItem(i);
        const int c = FindColumnIndexByFieldName(item->FieldName, grid);
        if (c < 0) {
            ShowError(QStringLiteral("Поле в таблице не найдено!"));
            ShowMessage(item->FieldName);
            continue;
        }
        GridColumn& column = grid.Column(c);
        column.SetWidth(std::clamp(item->Width, 0, kMaxColumnWidth));
        if (item->ChangeTitleName) {
            column.Tag = kRenamedTitleTag;
            column.SetTitleCaption(item->Title_Caption);
        } else {
            // Clears the mark of an earlier layout, so that the next FillFromGrid does not store
            // this title as changed by the user.
            column.Tag = 0;
        }
        markers.push_back({c, item->Title_SortMarker, item->Title_SortIndex});
        column.SetVisible(item->Visible);
        column.SetAutoFitColWidth(item->AvtoSize);
    }
    grid.SetSortMarkers(markers);
    if (OnTitleProp)
        for (int c = 0; c < grid.ColumnCount(); ++c) {
            QString title = grid.Column(c).TitleCaption();
            OnTitleProp(&grid, title);
            grid.Column(c).SetTitleCaption(title);
        }
    if (any) grid.SetAutoFitColWidths(AutoFitColWidths);
}
