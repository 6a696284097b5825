#pragma once
// A dataset filled by a SELECT on a connection: the text with named parameters, the columns
// turned into fields, scaled numerics into Fixed. The base of SqlQuery and TSQLClientDataSet.
#include "platform/data/DataSet.h"
#include "platform/data/SqlParams.h"

#include <QSqlQuery>
#include <exception>
#include <functional>
#include <memory>

class QObject;
class SqlConnection;
class SqlLane;
class SqlRowReader;

class SqlDataSet : public DataSet {
public:
    explicit SqlDataSet(QString name = {});
    ~SqlDataSet() override;

    SqlConnection* Connection() const { return connection_; }
    // The statement text; changing it closes the dataset and makes one parameter per marker.
    const QString& SqlText() const { return sql_; }
    void SetSqlText(const QString& sql);
    ::Params& Params() { return params_; }
    const ::Params& Params() const { return params_; }
    Param& ParamByName(const QString& name) { return params_.ParamByName(name); }

    // Reads the current row again with `sql` (a statement that gives that row alone, found
    // by its key) and its parameters: the row takes the values of the statement's columns of
    // the same names, or leaves the dataset when the statement gives no row. The other rows
    // stay as they are, so a save need not read every row again.
    void RefreshRecord(const QString& sql, const ::Params& params);

    // Opens as Open does, with the statement run and the first packet read on the
    // connection's rows lane (SqlLane), so that the window stays free while the server sorts
    // or filters; the rest of the rows are read from there as they are needed. `done` runs
    // when the dataset is open, or with the error when the statement failed (the dataset
    // stays closed). A second call replaces a first one still running, whose `done` never
    // runs. Inside a transaction, or without an application, it opens at once.
    using OpenDone = std::function<void(std::exception_ptr error)>;
    void OpenInBackground(OpenDone done);
    bool Opening() const { return opening_ != 0; }
    // Forgets an opening still under way.
    void CancelOpening();

    // Rows read when the dataset opens; the rest follow a packet at a time (FetchMore, or
    // moving past them) while the statement stays open. -1: every row at once. A dataset
    // opened inside a transaction reads every row, since the commit would end the statement.
    int PacketRecords = -1;

protected:
    void SetConnectionPointer(SqlConnection* connection) { connection_ = connection; }
    void DoOpen() override;
    bool DoFetch(int count) override;
    void DoClose() override;
    SqlConnection& requireConnection() const;

private:
    struct Prefetched;
    bool readRows(int count);
    void finishOpening(const std::shared_ptr<Prefetched>& read, const OpenDone& done);
    void dropLaneCursor();

    SqlConnection* connection_ = nullptr;
    // An opening under way on the rows lane, its rows once read, and the lane's cursor with
    // the rows still to come.
    quint64 opening_ = 0;  // the ticket of the opening under way, 0 for none
    quint64 tickets_ = 0;
    quint64 openingJob_ = 0;
    std::shared_ptr<Prefetched> prefetched_;
    std::shared_ptr<SqlLane> lane_;
    quint64 laneCursor_ = 0;
    std::unique_ptr<QObject> guard_;  // the GUI side of the lane's answers: gone with the dataset
    QString sql_;
    ::Params params_;
    std::unique_ptr<SqlRowReader> reader_;  // of a statement with rows still to read
    QVector<QVariant> scratch_;
};

// Reads the rows of an executed SELECT one at a time, each value turned into its field type's
// canonical value (scaled numerics into Fixed, text blobs into text). A dataset can read all
// rows at once or keep the reader to read more later.
class SqlRowReader {
public:
    SqlRowReader(SqlConnection& connection, QSqlQuery query, QString where);
    // Ends the statement (and its transaction, when it had one of its own) as a call of the
    // connection: it may wait for the server.
    ~SqlRowReader();
    SqlRowReader(const SqlRowReader&) = delete;
    SqlRowReader& operator=(const SqlRowReader&) = delete;
    const std::vector<DataSet::ColumnSpec>& columns() const { return columns_; }
    // Reads the next row into the first columns().size() entries of `values`; false at the
    // end, when the query is finished. Throws DbError.
    bool next(QVector<QVariant>& values);

private:
    struct Reader {
        FieldType type;
        int charSize;  // characters of a CHAR column, to drop the driver's extra padding
    };
    SqlConnection& connection_;
    QSqlQuery query_;
    QString where_;
    std::vector<DataSet::ColumnSpec> columns_;
    std::vector<Reader> readers_;
};

// Field type of a column as the Firebird driver describes it (metaType, length, precision).
FieldType ColumnFieldType(int metaTypeId, int precision);
