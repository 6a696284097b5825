#pragma once
// The footer values of the data grid (sums, counts, averages): asked of the server through the
// grid's data features, in the background where the features can, else computed over the rows
// in memory; while rows are still to come the server's answer brings their total too. A change
// schedules them for when the event loop is free; only the answer to the last request counts.
#include "platform/grid/GridDataFeatures.h"

#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>
#include <vector>

class DBGridEh;

class GridFooters {
public:
    explicit GridFooters(DBGridEh& grid);

    void schedule();
    void compute();
    bool scheduled() const { return timer_.isActive(); }
    // Asked of the server and not answered yet.
    bool pending() const { return pending_; }
    QVariant value(int column, int footerRow) const;
    QString text(int column, int footerRow) const;
    // Where a footer cell is in the footer bar; frozen cells keep their place whatever the
    // scrolling. Empty when not shown.
    QRect cellRect(int column, int footerRow) const;

private:
    // Footer row and column of each request.
    using Places = std::vector<std::pair<int, int>>;
    void apply(QVector<FooterRequest> requests, const Places& places, bool total,
               std::optional<QVector<QVariant>> values);
    QVector<QVariant> computeLocal(const QVector<FooterRequest>& requests) const;

    DBGridEh& grid_;
    std::vector<std::vector<QVariant>> values_;  // [footer row][column]
    QTimer timer_;
    quint64 ticket_ = 0;    // the request whose answer counts
    bool pending_ = false;
};
