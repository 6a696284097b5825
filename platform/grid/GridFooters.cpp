/*
 * Gathers the values shown in the grid's footers and, while rows are still to come, their total
 * number. A change calls schedule(), whose timer runs compute(); this lists the requests and tries
 * the data features in the background, then directly, and otherwise leaves the work to
 * computeLocal(). Every route ends in apply(), which fills values_ for value() and text() to read.
 * Requests and places run in parallel, except that the request for the total comes last and has no
 * place.
 */
#include "platform/grid/GridFooters.h"

#include "platform/base/Abort.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridFooterBar.h"
#include "platform/grid/GridFrozenColumns.h"
#include "platform/grid/GridModel.h"

#include <QPointer>

GridFooters::GridFooters(DBGridEh& grid) : grid_(grid) {
    timer_.setSingleShot(true);
    // The grid is the context object, so the connection ends with it.
    QObject::connect(&timer_, &QTimer::timeout, &grid_, [this] { GuardEvent([this] { compute(); }); });
}

void GridFooters::schedule() {
    const bool total = grid_.features_ && grid_.dataSet_ && grid_.dataSet_->CanFetchMore();
    // Restarting the timer merges several changes into one computation. Without footer rows it
    // still runs when the total is wanted.
    if (grid_.footerRows_ > 0 || total) timer_.start(0);
}

void GridFooters::compute() {
    // A direct call also takes the place of one already scheduled.
    timer_.stop();
    DataSet* dataSet = grid_.dataSet_;
    GridDataFeatures* features = grid_.features_;
    QVector<FooterRequest> requests;
    Places places;
    for (int r = 0; r < grid_.footerRows_; ++r)
        for (int c = 0; c < grid_.ColumnCount(); ++c) {
            const FooterValueType kind = grid_.Column(c).Footer(r).ValueType;
            if (kind == FooterValueType::Sum || kind == FooterValueType::Count || kind == FooterValueType::Avg) {
                requests.push_back({c, kind});
                places.emplace_back(r, c);
            }
        }
    // The places are not cleared along with the requests, so apply() limits its loop by both
    // sizes.
    if (!grid_.sumListActive_) requests.clear();
    // While rows are still to come the server tells how many there are in the same query.
    const bool inMemory = grid_.model_->hasRowMap();
    // A row map means the grid shows its own choice of rows, which the server's figures would not
    // describe, so neither total nor sums are asked for then.
    const bool total = features && !inMemory && dataSet && dataSet->CanFetchMore();
    // Column -1 stands for the row total. It must be last, because apply() takes it off the end.
    if (total) requests.push_back({-1, FooterValueType::Count});
    // Advanced before any return, so that even a call with nothing to ask makes an outstanding
    // answer stale.
    const quint64 ticket = ++ticket_;
    pending_ = false;
    if (requests.isEmpty() || !dataSet || !dataSet->Active()) {
        // Nulls of matching size keep apply() from computing over a closed data set, and a null
        // total leaves the model's total unchanged.
        apply(requests, places, total, QVector<QVariant>(requests.size()));
        return;
    }
    if (features && !inMemory) {
        // Set before the call, so that an answer delivered during it can clear the flag again.
        pending_ = true;
        bool asked = false;
        GuardEvent([&] {
            QPointer<DBGridEh> grid(&grid_);
            asked = features->RequestFooterValues(
                grid_, requests, [grid, this, ticket, requests, places, total](std::optional<QVector<QVariant>> v) {
                    // The grid is tested first: once it is gone, ticket_ must not be read through
                    // this.
                    if (!grid || ticket != ticket_) return;
                    pending_ = false;
                    apply(requests, places, total, std::move(v));
                });
        });
        if (asked) return;
        pending_ = false;
        // If the direct call gives nothing, this stays empty and apply() computes the values in
        // memory.
        std::optional<QVector<QVariant>> values;
        GuardEvent([&] { values = features->FooterValues(grid_, requests); });
        apply(requests, places, total, std::move(values));
        return;
    }
    apply(requests, places, total, std::nullopt);
}

// Footer values as the server gave them (the total last, while rows are to come), or, without
// them, computed over the rows in memory.
void GridFooters::apply(QVector<FooterRequest> requests, const Places& places, bool total,
                        std::optional<QVector<QVariant>> values) {
    // Sized anew for the current rows and columns, which also clears every old value.
    values_.assign(size_t(grid_.footerRows_), std::vector<QVariant>(size_t(grid_.ColumnCount())));
    // With two footers and the total there are three requests and three values; taking the last of
    // each leaves two, in line with the places.
    if (values && values->size() == requests.size() && total) {
        const QVariant count = values->takeLast();
        requests.removeLast();
        if (!count.isNull()) grid_.model_->setTotal(count.toInt());
    } else if (total) {
        // No usable answer came. The request for the total has to go before computeLocal(), which
        // would look up column -1.
        requests.removeLast();
        values.reset();
    }
    if (!values) values = computeLocal(requests);
    for (int i = 0; i < requests.size() && i < int(places.size()); ++i) {
        const auto [row, column] = places[size_t(i)];
        // The grid may have lost rows or columns while the answer was on its way.
        if (row < int(values_.size()) && column < int(values_[size_t(row)].size()))
            values_[size_t(row)][size_t(column)] = (*values)[i];
    }
    grid_.footerBar_->update();
}

QVector<QVariant> GridFooters::computeLocal(const QVector<FooterRequest>& requests) const {
    QVector<QVariant> out;
    if (requests.isEmpty()) return out;
    DataSet* dataSet = grid_.dataSet_;
    if (dataSet && dataSet->CanFetchMore()) GuardEvent([dataSet] { dataSet->FetchAll(); });
    const GridModel& model = *grid_.model_;
    // Read after the fetch, which may add rows.
    const int rows = model.rowCount();
    for (const FooterRequest& r : requests) {
        Field* f = grid_.Column(r.column).GetField();
        // Count covers all rows shown, null or not, and needs no field; a sum or average without a
        // field is null.
        if (r.kind == FooterValueType::Count || !f) {
            out.push_back(r.kind == FooterValueType::Count ? QVariant(rows) : QVariant());
            continue;
        }
        const FieldType type = f->DataType();
        // One accumulator for each kind of number, so Fixed and integer sums do not pass through
        // double.
        Fixed fixedSum;
        double floatSum = 0;
        qint64 intSum = 0;
        int counted = 0;
        for (int g = 0; g < rows; ++g) {
            // dataRow() leads from a grid row to its data set row, so rows filtered out are not
            // counted.
            const QVariant v = f->Owner().rowValue(model.dataRow(g), f->Index());
            if (v.isNull()) continue;
            ++counted;
            if (type == FieldType::Fixed)
                fixedSum = fixedSum + v.value<Fixed>();
            else if (type == FieldType::Integer || type == FieldType::LargeInt)
                intSum += v.toLongLong();
            else
                floatSum += v.toDouble();
        }
        QVariant sum = type == FieldType::Fixed ? QVariant::fromValue(fixedSum)
                       : (type == FieldType::Integer || type == FieldType::LargeInt) ? QVariant(qlonglong(intSum))
                                                                                     : QVariant(floatSum);
        // For 2, null and 4 the sum is 6 and the average 6 / 2 = 3. With no values at all the sum
        // is 0 but the average is null.
        if (r.kind == FooterValueType::Sum) {
            out.push_back(sum);
        } else if (counted == 0) {
            out.push_back(QVariant());
        } else {
            // Only one of intSum and floatSum is ever added to, so their sum is the one in use.
            const double total = type == FieldType::Fixed ? fixedSum.toDouble() : double(intSum) + floatSum;
            out.push_back(total / counted);
        }
    }
    return out;
}

QVariant GridFooters::value(int column, int footerRow) const {
    // Before the first computation values_ is empty, and any cell reads as null.
    if (footerRow < 0 || footerRow >= int(values_.size())) return {};
    const auto& row = values_[size_t(footerRow)];
    return column >= 0 && column < int(row.size()) ? row[size_t(column)] : QVariant();
}

QString GridFooters::text(int column, int footerRow) const {
    if (column < 0 || column >= grid_.ColumnCount()) return {};
    const GridColumn& c = grid_.Column(column);
    const GridFooter footer = c.Footer(footerRow);
    Field* f = c.GetField();
    switch (footer.ValueType) {
    case FooterValueType::None: return {};
    case FooterValueType::StaticText: return footer.Value;
    case FooterValueType::FieldValue:
        // Taken from the field when the text is asked for, not from values_.
        return f && grid_.dataSet_ && grid_.dataSet_->Active() ? f->AsString() : QString();
    case FooterValueType::Count: return value(column, footerRow).toString();
    case FooterValueType::Sum:
    case FooterValueType::Avg: {
        const QVariant v = value(column, footerRow);
        if (v.isNull() || !f) return {};
        // An average arrives as a double even for a Fixed column, so it is converted before
        // formatting; if that fails the cell stays blank.
        if (f->DataType() == FieldType::Fixed) {
            try {
                return FieldValueText(FieldType::Fixed, ConvertFieldValue(FieldType::Fixed, v, f->FieldName()));
            } catch (const std::exception&) {
                return {};
            }
        }
        // Whole sums are printed as they are; an integer column's average is a double and goes on
        // to the Float format.
        if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int) return v.toString();
        return FieldValueText(FieldType::Float, v.toDouble());
    }
    }
    return {};
}

QRect GridFooters::cellRect(int column, int footerRow) const {
    const int rows = grid_.footerRows_;
    if (rows == 0 || column < 0 || column >= grid_.ColumnCount() || grid_.isColumnHidden(column)) return {};
    // Whole pixels only: a bar 50 high with 3 rows gives 16 each and leaves 2 at the bottom.
    const int height = grid_.footerBar_->height() / rows;
    const int left = grid_.viewport()->geometry().left() - grid_.frameWidth();
    int x = grid_.columnViewportPosition(column);
    // The viewport position moves with scrolling, so a frozen cell is placed by adding the widths
    // of the visible columns before it.
    if (column < grid_.frozen_->count()) {
        x = 0;
        for (int c = 0; c < column; ++c)
            if (!grid_.isColumnHidden(c)) x += grid_.columnWidth(c);
    }
    return QRect(left + x, footerRow * height, grid_.columnWidth(column), height);
}
