#pragma once
// The grid's SQL rebuilder: sorting by the title markers, filtering by the filter row and
// the footer values are done by the database. ApplyOrder rebuilds the query of the grid's
// dataset from its head (the text before any filter part or ORDER BY), the filter condition
// (values as bound parameters), the grouping text and an ORDER BY from the markers, and
// reopens it. Set as the grid's data features, it serves the grid's title clicks, filter row
// and footers.
//
//   TOrderSQLDataSet order(window);
//   order.SetDBGridEh(&grid);              // the grid's dataset: an SqlQuery or client dataset
//   order.FieldNames = {"NAME=TE.NAMETYPEELEM"};   // optional synonyms
//   order.ApplyOrder();
#include "platform/grid/GridDataFeatures.h"

#include <QObject>
#include "platform/grid/DBGridEh.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class DBGridEh;
class Field;
class SqlDataSet;
class SqlSelectShape;
class TFilterSQLDataSet;

// Field synonyms: lines "grid field name=SQL expression".
class TFieldSinonim {
public:
    // Each line trimmed and split at its first "=" (a line without one: empty name).
    void Load(const QStringList& lines);
    // The trimmed expression of the last pair whose name equals `name` (both trimmed, case
    // ignored); empty when none.
    QString Lookup(const QString& name) const;

private:
    QStringList names_, expressions_;
};

class TOrderSQLDataSet : public QObject, public GridDataFeatures {
    Q_OBJECT
public:
    explicit TOrderSQLDataSet(QObject* owner = nullptr);
    ~TOrderSQLDataSet() override;

    // The grid; its dataset must be an SQL dataset. Becomes the grid's data features.
    DBGridEh* GetDBGridEh() const { return grid_; }
    void SetDBGridEh(DBGridEh* grid);
    // The query text as it was when the last rebuild began.
    const QString& SQLBegin() const { return sqlBegin_; }

    bool ClrOrder = true;  // kept for the windows that set it; not consulted
    bool RefreshParams = true;  // kept for the windows that set it; not consulted
    QStringList FieldNames;  // synonyms, see TFieldSinonim
    QStringList GroupText;   // between the filter and the ORDER BY (a GROUP BY, say)
    // Rows read when the dataset opens; the grid reads the rest as they are shown or asked
    // for. -1: every row at once.
    int PacketRecords = kGridPacketRecords;
    static constexpr int kGridPacketRecords = 100;  // a full screen of a maximized window
    // Sorting and filtering from the grid, and its footers, ask the server in the background
    // (the window stays free; the grid says that it reads; a new request replaces one under
    // way). Off: they wait for the server.
    bool Background = true;
    // The footer statements sent to the server so far: a sort alone sends none, since it
    // changes neither the count nor the sums.
    int FooterQueryCount() const { return footerQueries_; }

    // Rebuilds and opens; without a grid "Не указано свойство DBGridEh!".
    void ApplyOrder();
    // Rebuilds; opens unless told not to. An error of opening is shown as "%s: %s.".
    void BuildSQL(bool dontOpen = false);
    // The filter dialog over the grid's columns; OK applies the order.
    void ShowFilter();
    // The filter lives in the grid's filter row: this applies the order again.
    void ClearFilter();
    // Closes the dataset and rebuilds its parameters from its text.
    void ResetParams();
    TFilterSQLDataSet& FilterCompanion() const { return *filter_; }

    // The SQL expression of a grid field: its synonym, else what the select list says, else
    // its origin under the table's alias, else the name itself.
    QString SqlNameOf(const QString& fieldName, const SqlSelectShape& shape) const;

    // ---- GridDataFeatures
    void ApplySorting(DBGridEh& grid) override;
    void ApplyFilter(DBGridEh& grid) override;
    std::optional<QVector<QVariant>> FooterValues(DBGridEh& grid, const QVector<FooterRequest>& requests) override;
    bool RequestFooterValues(DBGridEh& grid, const QVector<FooterRequest>& requests, FooterDone done) override;

private:
    SqlDataSet* sqlDataSet() const;
    // Rebuilds and opens in the background; the grid shows that it reads meanwhile.
    void applyInBackground();
    // The statement of the footer values over all rows of the query; none when a value is
    // known only in memory.
    std::optional<QString> footerStatement(DBGridEh& grid, const QVector<FooterRequest>& requests) const;

    // The last footer values the server gave, and what they were asked of.
    struct FooterAnswer {
        QString sql;
        std::vector<std::pair<QString, QVariant>> params;
        quint64 changeVersion = 0;
        const void* dataSet = nullptr;
        bool operator==(const FooterAnswer&) const = default;
    };
    std::optional<FooterAnswer> footerAsked_;
    QVector<QVariant> footerValues_;
    std::shared_ptr<class SqlLane> footerLane_;
    quint64 footerJob_ = 0;
    int footerQueries_ = 0;

    QPointer<DBGridEh> grid_;
    QString sqlBegin_;
    QString unordered_;  // the last rebuilt statement without its tail
    QString rebuilt_;    // the last rebuilt statement
    TFieldSinonim synonyms_;
    std::unique_ptr<TFilterSQLDataSet> filter_;
};

// The prefix of the parameters that carry the filter row's values.
extern const QString kGridFilterParam;
