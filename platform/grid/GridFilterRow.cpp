/*
 * Decides where the grid's filter and sort take place: the data features are asked to filter, or a
 * map of rows is built in memory and given to the model. An edit stores the text in its column and
 * runs apply(), which parses first because rebuildOrder() relies on the errors found there. The
 * map holds data set row numbers in the order shown. The texts stay in the columns, so the errors
 * are the only state kept here.
 */
#include "platform/grid/GridFilterRow.h"

#include "platform/base/Abort.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridFilter.h"
#include "platform/grid/GridModel.h"

#include <algorithm>

void GridFilterRow::edited(int column, const QString& text) {
    if (column < 0 || column >= grid_.ColumnCount()) return;
    grid_.Column(column).SetFilterText(text);
    apply();
}

void GridFilterRow::parse() {
    // Rebuilt from nothing, so a corrected text loses its old error.
    errors_.clear();
    for (int c = 0; c < grid_.ColumnCount(); ++c) {
        const GridColumn& col = grid_.Column(c);
        Field* f = col.GetField();
        // rebuildOrder() also skips columns without a title button, so a text left in one neither
        // filters nor counts as an error.
        if (!col.TitleButton() || col.FilterText().trimmed().isEmpty()) continue;
        if (!f) {
            errors_[c] = QStringLiteral("Нет поля %1: фильтр не применён").arg(col.FieldName());
            continue;
        }
        // Only the error is kept; rebuildOrder() parses the text again for its condition.
        FilterParse parsed = ParseFilterText(col.FilterText(), f->DataType());
        if (!parsed.error.isEmpty()) errors_[c] = parsed.error;
    }
}

QString GridFilterRow::error(int column) const {
    auto it = errors_.find(column);
    return it == errors_.end() ? QString() : it->second;
}

void GridFilterRow::apply() {
    parse();
    grid_.syncFilterEditors();
    GridDataFeatures* features = grid_.features_;
    if (features && !grid_.filterLocal_) {
        GuardEvent([&] { features->ApplyFilter(grid_); });
    } else {
        // The order comes first: footers computed in memory run over the model's rows.
        rebuildOrder();
        grid_.syncCurrentFromDataSet();
        grid_.scheduleFooters();
    }
    emit grid_.filterApplied();
}

// Filtering and sorting are decided separately: with data features and filterLocal_ set, rows are
// filtered here but sort markers are ignored. The errors are those of the last parse() and are not
// refreshed here.
void GridFilterRow::rebuildOrder() {
    DataSet* dataSet = grid_.dataSet_;
    GridModel* model = grid_.model_;
    const bool byServer = grid_.features_ != nullptr;
    const bool filterHere = !byServer || grid_.filterLocal_;
    if (!dataSet || !dataSet->Active()) {
        if (model->hasRowMap()) model->resetAll();
        return;
    }
    // Keeps each field with its parsed condition, so texts are parsed once and not for every row.
    struct Check {
        Field* field;
        FilterCondition condition;
    };
    std::vector<Check> checks;
    if (filterHere) {
        for (const auto& c : grid_.columns_) {
            Field* f = c->GetField();
            if (!f || !c->TitleButton()) continue;
            FilterParse parsed = ParseFilterText(c->FilterText(), f->DataType());
            if (parsed.condition) checks.push_back({f, *parsed.condition});
        }
    }
    struct Key {
        Field* field;
        bool descending;
    };
    std::vector<Key> keys;
    if (!byServer)
        for (GridColumn* c : grid_.SortMarkedColumns())
            if (Field* f = c->GetField()) keys.push_back({f, c->SortMarker() == smUpEh});
    // A filter that cannot be applied shows no rows rather than all of them.
    if (filterHere && unusable()) {
        // An empty map differs from no map: it shows no rows. Returning here also avoids fetching
        // the remaining rows.
        model->setRowMap({});
        return;
    }
    if (checks.empty() && keys.empty()) {
        if (model->hasRowMap()) model->resetAll();
        return;
    }
    DataSet& ds = *dataSet;
    if (ds.CanFetchMore()) GuardEvent([&] { ds.FetchAll(); });  // ordered in memory: every row
    std::vector<int> rows;
    rows.reserve(size_t(ds.RecordCount()));
    for (int r = 0; r < ds.RecordCount(); ++r) {
        // Conditions are joined with AND: the first that fails drops the row, and without
        // conditions every row passes.
        bool pass = true;
        for (const Check& c : checks)
            if (!(pass = FilterMatches(c.condition, c.field->DataType(), ds.rowValue(r, c.field->Index())))) break;
        if (pass) rows.push_back(r);
    }
    // Stable, so rows equal in every key keep their data set order.
    if (!keys.empty())
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            for (const Key& k : keys) {
                const int order = CompareFieldValues(k.field->DataType(), ds.rowValue(a, k.field->Index()),
                                                     ds.rowValue(b, k.field->Index()));
                // The first key that differs decides. Descending reverses the test, which also
                // moves nulls from the start to the end.
                if (order != 0) return k.descending ? order > 0 : order < 0;
            }
            // Full ties must give false, as the sort requires a strict ordering.
            return false;
        });
    model->setRowMap(std::move(rows));
}
