/*
 * Rewrites the SQL of a grid's dataset from the grid's filter texts and sort markers, then reopens
 * it and computes footer totals over the same rows. BuildSQL strips what an earlier rebuild added,
 * composes the statement with and without its ORDER BY, and restores the parameter values. The
 * ordered text goes to the dataset, while footerStatement wraps the unordered one in an aggregate
 * query. Opening and totals can each run directly or in the background, and a new filter cancels
 * totals still pending.
 */
#include "lib/grid/TOrderSQLDataSet.h"

#include "lib/VMess.h"
#include "lib/db/RebuildParams.h"
#include "lib/grid/SqlClauses.h"
#include "lib/grid/TFilterSQLDataSet.h"
#include "platform/base/Abort.h"
#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlDataSet.h"
#include "platform/data/SqlLane.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridFilter.h"

#include <QCoreApplication>
#include <QSqlRecord>
#include <stdexcept>

// Prefix of the filter parameters, numbered from 1 within a rebuild: GRIDFILTER1, GRIDFILTER2 and
// so on. A query's own parameters must not use these names, or filter values would overwrite
// theirs.
const QString kGridFilterParam = QStringLiteral("GRIDFILTER");

namespace {

// The dataset's controls stay off for a whole rebuild, whatever way it ends.
struct ControlsOff {
    // A reference, so the dataset must outlive the guard.
    SqlDataSet& ds;
    explicit ControlsOff(SqlDataSet& d) : ds(d) { ds.DisableControls(); }
    ~ControlsOff() { ds.EnableControls(); }
};

// Doubles inner quotes, so a"b becomes "a""b" and stays one SQL identifier.
QString quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"'; }

// The class name shown with an error of opening.
QString errorClassName(const std::exception& e) {
    if (dynamic_cast<const DbError*>(&e)) return QStringLiteral("EDatabaseError");
    return QStringLiteral("Exception");
}

// As the class library shows an error: "<class>: <message>."; a lost connection with the
// program's own text alone.
QString errorText(const std::exception& e) {
    if (IsLinkLost(e)) return QString::fromUtf8(e.what());
    return QStringLiteral("%1: %2.").arg(errorClassName(e), QString::fromUtf8(e.what()));
}

}  // namespace

// ---- synonyms

void TFieldSinonim::Load(const QStringList& lines) {
    // Both lists grow together, so one index serves a name and its expression. The split is at the
    // first '=': "A=B=C" gives the name A and the expression B=C. A line without '=' is stored
    // whole under an empty name.
    names_.clear();
    expressions_.clear();
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const int eq = int(line.indexOf(u'='));
        names_ << (eq < 0 ? QString() : line.left(eq));
        expressions_ << (eq < 0 ? line : line.mid(eq + 1));
    }
}

QString TFieldSinonim::Lookup(const QString& name) const {
    const QString wanted = name.trimmed().toUpper();
    // Searching from the end lets the last of several lines with the same name win. An empty
    // result means no synonym, and callers test for exactly that.
    for (int i = int(names_.size()) - 1; i >= 0; --i)
        if (names_[i].trimmed().toUpper() == wanted) return expressions_[i].trimmed();
    return {};
}

// ---- the rebuilder

TOrderSQLDataSet::TOrderSQLDataSet(QObject* owner)
    : QObject(owner), filter_(std::make_unique<TFilterSQLDataSet>()) {}

TOrderSQLDataSet::~TOrderSQLDataSet() {
    // Detaches only while the grid still points here, so features set by someone else in the
    // meantime are left alone.
    if (grid_ && grid_->DataFeatures() == this) grid_->SetDataFeatures(nullptr);
}

void TOrderSQLDataSet::SetDBGridEh(DBGridEh* grid) {
    // The old grid is released before the new one is taken, so it keeps no pointer to this object.
    if (grid_ && grid_->DataFeatures() == this) grid_->SetDataFeatures(nullptr);
    grid_ = grid;
    if (grid_) grid_->SetDataFeatures(this);
}

SqlDataSet* TOrderSQLDataSet::sqlDataSet() const {
    // Null without a grid and also when the grid shows another kind of dataset; callers have to
    // handle both.
    return grid_ ? dynamic_cast<SqlDataSet*>(grid_->GetDataSet()) : nullptr;
}

void TOrderSQLDataSet::ApplyOrder() {
    if (!grid_) {
        ShowError(QStringLiteral("Не указано свойство DBGridEh!"));
        return;
    }
    BuildSQL(false);
}

void TOrderSQLDataSet::ShowFilter() {
    filter_->SetDBGridEh(grid_);
    if (filter_->ShowFilterDialog() == QDialog::Accepted) ApplyOrder();
}

void TOrderSQLDataSet::ClearFilter() { ApplyOrder(); }

void TOrderSQLDataSet::ResetParams() {
    SqlDataSet* ds = sqlDataSet();
    if (!ds) return;
    // The parameter list is remade from the current SQL text, so the text must be set before this
    // call. BuildSQL puts the earlier values back afterwards.
    ds->Close();
    RebuildParams(ds->SqlText(), *ds);
}

// A synonym wins over everything. Otherwise a known field passes its origin to the shape, which
// may qualify it with a table alias; an unknown name goes in without an origin.
QString TOrderSQLDataSet::SqlNameOf(const QString& fieldName, const SqlSelectShape& shape) const {
    const QString synonym = synonyms_.Lookup(fieldName);
    if (!synonym.isEmpty()) return synonym;
    SqlDataSet* ds = sqlDataSet();
    const Field* f = ds ? ds->FindField(fieldName.trimmed()) : nullptr;
    return f ? shape.columnExpression(f->FieldName(), f->Origin()) : shape.columnExpression(fieldName.trimmed(), {});
}

// Rebuilds the statement and its parameters and leaves the dataset closed when dontOpen is set.
// Reading the old text and parameters has to come before SetSqlText and ResetParams, which replace
// them.
void TOrderSQLDataSet::BuildSQL(bool dontOpen) {
    if (!grid_) return;
    SqlDataSet* ds = sqlDataSet();
    if (!ds) throw std::runtime_error("Invalid class typecast");
    {
        ControlsOff off(*ds);
        synonyms_.Load(FieldNames);
        filter_->SetDBGridEh(grid_);
        sqlBegin_ = ds->SqlText();
        // A copy, because ResetParams below remakes the dataset's own list.
        const Params saved = ds->Params();

        // Starting from the stripped head keeps repeated rebuilds from stacking one filter on
        // another.
        const QString head = CutSQLTail(ds->SqlText());
        const SqlSelectShape shape(head);

        // The filter row: one condition per title-button column, values as parameters. The
        // fields stay when a rebuild failed and the dataset is closed; a filter that cannot be
        // applied (no field, a value that does not fit) shows no rows, and the grid marks it.
        QStringList where, having;
        std::vector<std::pair<QString, QVariant>> values;
        bool unusable = false;
        for (int c = 0; c < grid_->ColumnCount(); ++c) {
            const GridColumn& column = grid_->Column(c);
            if (!column.TitleButton() || column.FilterText().trimmed().isEmpty()) continue;
            Field* f = column.GetField();
            // f is used further down without a check, so the default FilterParse given for a
            // missing field must carry no condition.
            const FilterParse parsed = f ? ParseFilterText(column.FilterText(), f->DataType()) : FilterParse{};
            if (!f || !parsed.error.isEmpty()) unusable = true;
            if (!parsed.condition) continue;
            const QString sqlName = SqlNameOf(column.FieldName(), shape);
            const int textSize = f->DataType() == FieldType::String ? f->Size() : 0;
            const QString condition = FilterConditionSql(
                *parsed.condition, f->DataType(), sqlName,
                [&](const QVariant& v) {
                    // The number is taken before the value is added, so the first value becomes
                    // GRIDFILTER1. The returned ":GRIDFILTER1" is the placeholder in the
                    // condition, which keeps the typed value out of the SQL text.
                    values.emplace_back(kGridFilterParam + QString::number(values.size() + 1), v);
                    return u':' + values.back().first;
                },
                textSize);
            (shape.isAggregate(column.FieldName().trimmed().toUpper()) ? having : where) << condition;
        }
        if (unusable) {
            where = QStringList{kNoRowsCondition};
            having.clear();
            // The conditions that used these parameters are gone, so their values go too.
            values.clear();
        }
        ds->Close();

        // The sort markers, in their order; calculated fields cannot be sorted by the server.
        QStringList order;
        for (GridColumn* column : grid_->SortMarkedColumns()) {
            Field* f = ds->FindField(column->FieldName().trimmed());
            const bool synonym = !synonyms_.Lookup(column->FieldName()).isEmpty();
            // A synonym gives the server an expression to sort by, so a calculated field that has
            // one is not skipped.
            if (!synonym && f && f->Kind() != FieldKind::Data) continue;
            // A UNION is sorted by the column's position in its output.
            const QString key = shape.isUnion() && !synonym && f ? QString::number(f->Index() + 1)
                                                                : SqlNameOf(column->FieldName(), shape);
            // smUpEh means descending here; any other marker adds nothing and leaves the server's
            // default order. For a UNION, a field with index 2 marked smUpEh gives "3 DESC".
            order << key + (column->SortMarker() == smUpEh ? QStringLiteral(" DESC") : QString());
        }
        const QString group = GroupText.join(u'\n');
        const QString orderBy = order.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + order.join(QStringLiteral(", "));
        const QString whereText = where.isEmpty() ? QStringLiteral("1=1") : where.join(QStringLiteral(" AND "));
        const QString havingText = having.join(QStringLiteral(" AND "));
        // Both texts come from the same conditions and differ only in ORDER BY, so totals over the
        // unordered one cover the rows the grid shows.
        unordered_ = shape.Compose(whereText, havingText, group);
        rebuilt_ = shape.Compose(whereText, havingText, group.isEmpty() ? orderBy : group + u'\n' + orderBy);

        ds->SetSqlText(rebuilt_);
        ResetParams();
        // Saved values go back first and the new filter values after them. The saved list can hold
        // GRIDFILTER1 from the previous rebuild, and the reverse order would bring the old filter
        // value back.
        for (const Param& p : saved)
            if (Param* now = ds->Params().FindParam(p.name)) {
                now->value = p.value;
                now->dataType = p.dataType;
                now->paramType = p.paramType;
            }
        for (const auto& [name, value] : values)
            if (Param* p = ds->Params().FindParam(name)) p->value = value;
    }
    ds->PacketRecords = PacketRecords;
    if (dontOpen) return;
    try {
        ds->Open();
    } catch (const EAbort&) {
        // An abort goes on to the caller without a message; other standard exceptions end here as
        // a shown error.
        throw;
    } catch (const std::exception& e) {
        ShowError(errorText(e));
    }
}

// ---- grid features

void TOrderSQLDataSet::ApplySorting(DBGridEh& grid) {
    if (grid.SortLocal()) {
        const QString name = grid.GetDataSet() ? grid.GetDataSet()->Name : QString();
        throw std::runtime_error(QStringLiteral("TSQLDatasetFeaturesEh can not sort data in dataset \"%1\" in local mode")
                                     .arg(name).toStdString());
    }
    applyInBackground();
}

void TOrderSQLDataSet::ApplyFilter(DBGridEh&) {
    // The count and sums of the rows filtered before are not wanted any more.
    if (footerLane_ && footerJob_) footerLane_->cancel(footerJob_);
    // Zero stands for no pending job, here and in the completion handler.
    footerJob_ = 0;
    applyInBackground();
}

// Falls back to the direct rebuild when background work is off or there is no SQL dataset;
// ApplyOrder then reports a missing grid.
void TOrderSQLDataSet::applyInBackground() {
    SqlDataSet* ds = sqlDataSet();
    if (!Background || !ds || !grid_) {
        ApplyOrder();
        return;
    }
    BuildSQL(true);
    grid_->SetBusy(true);
    // The grid may be destroyed before the open finishes, so the callback holds a guarded pointer
    // and does not capture this.
    QPointer<DBGridEh> grid = grid_;
    ds->OpenInBackground([grid](std::exception_ptr error) {
        if (grid) grid->SetBusy(false);
        if (!error) return;
        try {
            // Rethrowing is how the stored exception's type is recovered. An abort ends silently
            // here, as no caller is left to receive it.
            std::rethrow_exception(error);
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            ShowError(errorText(e));
        }
    });
}

std::optional<QString> TOrderSQLDataSet::footerStatement(DBGridEh& grid, const QVector<FooterRequest>& requests) const {
    // Dereferenced without a check, so callers test the dataset first. If the SQL text is no
    // longer the one BuildSQL set, unordered_ does not describe it and the order is cut from the
    // current text instead.
    SqlDataSet* ds = sqlDataSet();
    // Over the rows of the query as rebuilt, without its order: one statement for all.
    const QString statement = ds->SqlText() == rebuilt_ ? unordered_ : CutOrderBy(ds->SqlText());
    // Columns follow the order of the requests, so result column i answers request i.
    QStringList columns;
    for (const FooterRequest& r : requests) {
        if (r.kind == FooterValueType::Count) {
            columns << QStringLiteral("COUNT(*)");
            continue;
        }
        Field* f = grid.Column(r.column).GetField();
        if (!f || f->Kind() != FieldKind::Data) return std::nullopt;  // known only in memory
        columns << (r.kind == FooterValueType::Avg ? QStringLiteral("AVG(%1)") : QStringLiteral("SUM(%1)"))
                       .arg(quoted(f->FieldName()));
    }
    // A count and a sum over PRICE give SELECT COUNT(*), SUM("PRICE") FROM (...) GRID_ROWS. The
    // line breaks around the inner statement keep a trailing "--" comment in it from swallowing
    // the closing bracket.
    return QStringLiteral("SELECT %1 FROM (\n%2\n) GRID_ROWS").arg(columns.join(QStringLiteral(", ")), statement);
}

std::optional<QVector<QVariant>> TOrderSQLDataSet::FooterValues(DBGridEh& grid, const QVector<FooterRequest>& requests) {
    SqlDataSet* ds = sqlDataSet();
    if (!ds || !ds->Active() || !ds->Connection() || &grid != grid_.data()) return std::nullopt;
    const std::optional<QString> sql = footerStatement(grid, requests);
    if (!sql) return std::nullopt;
    // Starts as null values, which is what remains when the query fails or returns no row.
    QVector<QVariant> values(requests.size());
    ++footerQueries_;
    try {
        QSqlQuery query = RunSql(*ds->Connection(), *sql, ds->Params(), ds->Name);
        if (FetchNext(*ds->Connection(), query, ds->Name))
            for (int i = 0; i < requests.size(); ++i) values[i] = query.value(i);
    } catch (const DbError&) {
        // Footers stay empty rather than show sums of part of the rows.
    }
    return values;
}

// The count and sums run on the connection's totals lane. What the server said is kept: a
// sort alone asks for the same rows again and gets it at once; a filter, a parameter or a
// saved row asks anew.
bool TOrderSQLDataSet::RequestFooterValues(DBGridEh& grid, const QVector<FooterRequest>& requests, FooterDone done) {
    // False means the request was not taken and done is not called. True means done was called at
    // once or a job was posted that will report later.
    SqlDataSet* ds = sqlDataSet();
    if (!Background || !ds || !ds->Active() || !ds->Connection() || &grid != grid_.data()) return false;
    if (ds->Connection()->inTransaction() || !QCoreApplication::instance()) return false;
    const std::optional<QString> sql = footerStatement(grid, requests);
    if (!sql) {
        done(std::nullopt);
        return true;
    }
    // The key joins statement, parameter values, change version and dataset. Sorting changes none
    // of the first three, because the statement is built from the unordered text.
    FooterAnswer asked{*sql, {}, ds->ChangeVersion(), ds};
    for (const Param& p : ds->Params()) asked.params.emplace_back(p.name, p.value);
    if (footerAsked_ && *footerAsked_ == asked && footerValues_.size() == requests.size()) {
        done(footerValues_);
        return true;
    }
    // Only the newest request matters, so a job still pending is cancelled before another is
    // posted.
    if (footerLane_ && footerJob_) footerLane_->cancel(footerJob_);
    footerLane_ = ds->Connection()->lane(SqlConnection::Lane::Totals);
    ++footerQueries_;
    // Shared by the job that fills it and the handler that reads it, so it lives until both are
    // finished.
    auto values = std::make_shared<QVector<QVariant>>(requests.size());
    // Parameters, name and statement are copied so that the job does not touch the dataset, which
    // may change meanwhile.
    const ::Params params = ds->Params();
    const QString where = ds->Name;
    const QString statement = *sql;
    footerJob_ = footerLane_->post(
        [values, params, where, statement](SqlConnection& c) {
            try {
                QSqlQuery query = RunSql(c, statement, params, where);
                if (FetchNext(c, query, where))
                    for (int i = 0; i < values->size(); ++i) (*values)[i] = query.value(i);
            } catch (const DbError&) {
                // Footers stay empty rather than show sums of part of the rows.
            }
        },
        this,
        [this, asked, values, done] {
            footerJob_ = 0;
            // The answer is stored together with its question, so a later request is served from
            // it only when the whole key matches.
            footerAsked_ = asked;
            footerValues_ = *values;
            done(*values);
        });
    return true;
}
