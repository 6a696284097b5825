#pragma once
// What a data grid asks of whoever serves its data set's rows from a database: sorting by
// the title markers, filtering by the filter row and the footer values, all done by the
// server. A grid without features sorts, filters and sums the rows it holds in memory.
#include "platform/grid/GridTypes.h"

#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

class DBGridEh;

struct FooterRequest {
    int column = -1;
    FooterValueType kind = FooterValueType::None;
};

class GridDataFeatures {
public:
    virtual ~GridDataFeatures() = default;
    // The sort markers changed: read the rows again in the new order.
    virtual void ApplySorting(DBGridEh& grid) = 0;
    // The filter row changed: read the rows again through the new filter.
    virtual void ApplyFilter(DBGridEh& grid) = 0;
    // One value per request over all rows of the current query; nullopt when the server
    // cannot tell (the grid then uses the rows it holds).
    virtual std::optional<QVector<QVariant>> FooterValues(DBGridEh& grid,
                                                          const QVector<FooterRequest>& requests) = 0;
    // The same values, told through `done` on the grid's thread, at once or once the server
    // has answered in the background; false when they cannot be had that way (the grid then
    // asks FooterValues). A newer request replaces one still under way.
    using FooterDone = std::function<void(std::optional<QVector<QVariant>>)>;
    virtual bool RequestFooterValues(DBGridEh& /*grid*/, const QVector<FooterRequest>& /*requests*/,
                                     FooterDone /*done*/) {
        return false;
    }
};
