/*
 * Fills a dataset from a SELECT, either on the dataset's own connection or on the thread of a
 * lane. Both ways run the statement with RunSql and read it through an SqlRowReader, which
 * describes the columns and converts the values. A background opening collects its first rows in a
 * Prefetched; finishOpening then calls Open, and DoOpen takes those rows instead of running the
 * statement. Rows still to come are held by reader_ or, on the lane, under laneCursor_, and
 * DoFetch reads on from whichever is set.
 */
#include "platform/data/SqlDataSet.h"

#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/SqlLane.h"

#include <QCoreApplication>

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {
constexpr int kMaxBytesPerChar = 4;  // UTF8 connection: the driver reports text sizes in bytes
constexpr int kFirebirdChar = 452;   // SQL_TEXT, fixed-length CHAR(n); bit 0 marks nullable

// The driver gives a scaled numeric as value * 10^-scale in a double: rounded back to the
// column's decimals it is exact below 2^51 ten-thousandths, and the largest values of the
// column round to just beyond what Fixed holds.
Fixed readFixed(double value) {
    // Doubles of this size lie 0.125 apart, so the constant is stored as 922337203685477.625. The
    // amount 922337203685477.5807 arrives as that same double, already more than Fixed holds, and
    // the comparison turns it into Fixed::max().
    constexpr double kBeyond = 922337203685477.5808;  // 2^63 ten-thousandths
    if (value >= kBeyond) return Fixed::max();
    if (value <= -kBeyond) return Fixed::min();
    return Fixed::fromDouble(value);
}
}  // namespace

// A numeric with more decimals than Fixed keeps becomes Float. A type that is not listed becomes
// Unknown, and SqlRowReader::next passes its values on unconverted.
FieldType ColumnFieldType(int metaTypeId, int precision) {
    switch (metaTypeId) {
    case QMetaType::QString: return FieldType::String;
    case QMetaType::Int:
    case QMetaType::Short: return FieldType::Integer;
    case QMetaType::LongLong: return FieldType::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float:
        // Scaled numerics (NUMERIC/DECIMAL) report their decimals as precision.
        return precision > 0 && precision <= Fixed::kDecimals ? FieldType::Fixed : FieldType::Float;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::QByteArray:
        // Text blobs report their character set as precision; binary blobs report 0.
        return precision != 0 ? FieldType::Memo : FieldType::Blob;
    case QMetaType::Bool: return FieldType::Boolean;
    default: return FieldType::Unknown;
    }
}

void SqlDataSet::SetSqlText(const QString& sql) {
    if (sql == sql_) return;
    CancelOpening();
    Close();
    sql_ = sql;
    // As with the class library's parameter check: one parameter per marker name, values of
    // parameters that stay are kept.
    ::Params rebuilt;
    for (const QString& name : ParamNames(sql)) {
        // There is one name per marker, so "a = :d OR b = :D" gives d and D. The lookup ignores
        // case, which leaves a single parameter for both.
        if (rebuilt.FindParam(name)) continue;
        Param& p = rebuilt.Add(name);
        if (const Param* old = params_.FindParam(name)) p = *old;
    }
    params_ = rebuilt;
}

SqlConnection& SqlDataSet::requireConnection() const {
    if (!connection_) fail(QStringLiteral("Missing connection"));
    return *connection_;
}

// Keeps a reference to the connection, which must therefore outlive the reader; a lane clears its
// cursors before its connection goes for this reason.
SqlRowReader::SqlRowReader(SqlConnection& connection, QSqlQuery query, QString where)
    : connection_(connection), query_(std::move(query)), where_(std::move(where)) {
    QSqlRecord record = query_.record();
    for (int i = 0; i < record.count(); ++i) {
        QSqlField f = record.field(i);
        FieldType type = ColumnFieldType(f.metaType().id(), f.precision());
        // A VARCHAR(20) is reported as 80 bytes and gets size 20.
        int size = type == FieldType::String ? f.length() / kMaxBytesPerChar : 0;
        // A column without a table is an expression: it gets no origin and is not marked required.
        bool computed = f.tableName().isEmpty();
        columns_.push_back({f.name(), type, size, computed ? QString() : f.tableName() + u'.' + f.name(),
                            !computed && f.requiredStatus() == QSqlField::Required});
        // Clearing bit 0 makes a nullable CHAR (453) compare equal to 452. A charSize of 0 tells
        // next() not to cut the text.
        readers_.push_back({type, (f.typeID() & ~1) == kFirebirdChar ? size : 0});
    }
}

// An exception leaving a destructor would end the program, so it stops here.
SqlRowReader::~SqlRowReader() {
    try {
        connection_.call([this] { query_ = QSqlQuery(); });
    } catch (...) {
        // A statement the lost connection took with it.
    }
}

// The caller sizes `values` to at least the number of columns. After the last row the finished
// query is no longer active, so further calls return false without asking the server.
bool SqlRowReader::next(QVector<QVariant>& values) {
    if (!query_.isActive()) return false;
    if (!FetchNext(connection_, query_, where_)) {
        connection_.call([this] { query_.finish(); });
        return false;
    }
    for (size_t i = 0; i < readers_.size(); ++i) {
        QVariant raw = query_.value(int(i));
        QVariant& out = values[qsizetype(i)];
        if (raw.isNull()) {
            out = QVariant();
            continue;
        }
        switch (readers_[i].type) {
        case FieldType::Fixed: out = QVariant::fromValue(readFixed(raw.toDouble())); break;
        case FieldType::Memo: out = QString::fromUtf8(raw.toByteArray()); break;
        case FieldType::String:
            if (readers_[i].charSize > 0) {
                QString text = raw.toString();
                // A CHAR(3) takes up to 12 bytes in UTF8, and the text may come padded to that
                // length; only the first 3 characters are the column's value.
                text.truncate(readers_[i].charSize);
                out = text;
            } else {
                out = std::move(raw);
            }
            break;
        case FieldType::Integer: out = raw.toInt(); break;
        case FieldType::LargeInt: out = raw.toLongLong(); break;
        default: out = std::move(raw); break;
        }
    }
    return true;
}

// What a background opening hands from the lane to the window's thread. The job fills it and the
// answer reads it only after the job has ended, so it needs no lock. Shared ownership keeps it
// alive if the dataset goes first.
struct SqlDataSet::Prefetched {
    std::vector<ColumnSpec> columns;
    std::vector<QVector<QVariant>> rows;
    quint64 cursor = 0;  // on the lane, when rows remain
    std::optional<DbError> error;
};

namespace {
// Reads up to `count` rows (all for a negative count) of a reader into `rows`; false at the end.
bool readInto(SqlRowReader& reader, int count, std::vector<QVector<QVariant>>& rows) {
    for (int n = 0; count < 0 || n < count; ++n) {
        QVector<QVariant> values(qsizetype(reader.columns().size()));
        if (!reader.next(values)) return false;
        rows.push_back(std::move(values));
    }
    // True means only that `count` rows were read. With a count of 50 and exactly 50 rows, the end
    // is found by the next read.
    return true;
}
}  // namespace

void SqlDataSet::OpenInBackground(OpenDone done) {
    CancelOpening();
    Close();
    SqlConnection& connection = requireConnection();
    // The lane has a connection of its own and would not see uncommitted changes of this
    // transaction. Without an application the lane has no way to deliver the answer. In both cases
    // `done` runs before this method returns.
    if (connection.inTransaction() || !QCoreApplication::instance()) {
        std::exception_ptr error;
        try {
            Open();
        } catch (...) {
            error = std::current_exception();
        }
        done(error);
        return;
    }
    if (!guard_) guard_ = std::make_unique<QObject>();
    std::shared_ptr<SqlLane> lane = connection.lane(SqlConnection::Lane::Rows);
    auto read = std::make_shared<Prefetched>();
    // The job runs on another thread while the dataset may change or go, so it works on copies and
    // does not touch `this`.
    const QString sql = sql_, where = Name.isEmpty() ? sql_ : Name;
    const ::Params params = params_;
    const int count = PacketRecords > 0 ? PacketRecords : -1;
    SqlLane* on = lane.get();
    // Each opening gets a new number, so an answer can tell whether it is still the one awaited.
    const quint64 ticket = ++tickets_;
    opening_ = ticket;
    openingJob_ = lane->post(
        [=](SqlConnection& c) {
            try {
                auto reader = std::make_unique<SqlRowReader>(c, RunSql(c, sql, params, where), where);
                read->columns = reader->columns();
                if (readInto(*reader, count, read->rows)) read->cursor = on->keepCursor(std::move(reader));
            } catch (const DbError& e) {
                // The lane drops what escapes a job, so errors travel in `read` and are thrown
                // again by DoOpen.
                read->error = e;
            } catch (const std::exception& e) {
                read->error = DbError(DbError::Kind::Other, 0, QString::fromUtf8(e.what()), where);
            }
        },
        guard_.get(),
        [this, ticket, lane, read, done] {
            // Cancelling cannot stop an answer already queued for the window's thread. If opening
            // 1 was replaced by opening 2, its answer finds opening_ at 2 and ends here, after
            // releasing the cursor it left open on the lane.
            if (ticket != opening_) {
                if (read->cursor) lane->post([on = lane.get(), id = read->cursor](SqlConnection&) { on->dropCursor(id); }, nullptr, nullptr);
                return;
            }
            lane_ = lane;
            finishOpening(read, done);
        });
    lane_ = lane;
}

void SqlDataSet::CancelOpening() {
    if (!opening_) return;
    if (lane_ && openingJob_) lane_->cancel(openingJob_);
    // Clearing the ticket is what makes a late answer stale; cancelling the job alone covers only
    // one that is queued or running.
    opening_ = 0;
    openingJob_ = 0;
}

void SqlDataSet::finishOpening(const std::shared_ptr<Prefetched>& read, const OpenDone& done) {
    opening_ = 0;
    openingJob_ = 0;
    prefetched_ = read;
    std::exception_ptr error;
    try {
        Open();
    } catch (...) {
        error = std::current_exception();
    }
    // Cleared before `done`, which may open the dataset again: rows left here would be taken in
    // place of a new run of the statement.
    prefetched_.reset();
    done(error);
}

// The reader belongs to the lane's thread, so a job erases it there. Nothing waits for that job,
// and the number is cleared at once so that it is not used again.
void SqlDataSet::dropLaneCursor() {
    if (lane_ && laneCursor_)
        lane_->post([on = lane_.get(), id = laneCursor_](SqlConnection&) { on->dropCursor(id); }, nullptr, nullptr);
    laneCursor_ = 0;
}

void SqlDataSet::DoOpen() {
    reader_.reset();
    dropLaneCursor();
    if (prefetched_) {
        if (prefetched_->error) throw *prefetched_->error;
        DefineColumns(prefetched_->columns);
        for (QVector<QVariant>& row : prefetched_->rows) {
            // The job read one value per column of the statement; any further fields of the
            // dataset start out null.
            row.resize(FieldCount());
            appendRow(row);
        }
        laneCursor_ = prefetched_->cursor;
        setMoreRows(laneCursor_ != 0);
        return;
    }
    SqlConnection& connection = requireConnection();
    const QString where = Name.isEmpty() ? sql_ : Name;
    reader_ = std::make_unique<SqlRowReader>(connection, RunSql(connection, sql_, params_, where), where);
    DefineColumns(reader_->columns());
    scratch_ = QVector<QVariant>(FieldCount());
    // With PacketRecords 50 and 120 rows, opening reads 50 and later packets bring 50 and 20. Zero
    // or a negative number reads all rows here.
    setMoreRows(readRows(PacketRecords > 0 && !connection.inTransaction() ? PacketRecords : -1));
}

// Reads up to `count` rows (all for a negative count); false once the statement is done.
bool SqlDataSet::readRows(int count) {
    if (!reader_) return false;
    for (int n = 0; count < 0 || n < count; ++n) {
        if (!reader_->next(scratch_)) {
            // Dropping the reader ends the statement on the server as soon as its rows are used
            // up.
            reader_.reset();
            return false;
        }
        appendRow(scratch_);
    }
    return true;
}

bool SqlDataSet::DoFetch(int count) {
    // A count of 0 asks for one packet, and a negative one for all remaining rows.
    const int wanted = count == 0 ? PacketRecords : count;
    if (laneCursor_) {
        // The rows come from the lane's cursor; this waits for them.
        std::vector<QVector<QVariant>> rows;
        bool more = false;
        try {
            // The job may capture this frame by reference because run returns only when the job is
            // over.
            lane_->run([&, on = lane_.get(), id = laneCursor_](SqlConnection&) {
                SqlRowReader* reader = on->cursor(id);
                more = reader && readInto(*reader, wanted, rows);
                if (!more) on->dropCursor(id);
            });
        } catch (...) {
            // After a failure the cursor is given up, and the rows this packet had read so far are
            // not added.
            dropLaneCursor();
            throw;
        }
        if (!more) laneCursor_ = 0;
        for (QVector<QVariant>& row : rows) {
            row.resize(FieldCount());
            appendRow(row);
        }
        return more;
    }
    try {
        return readRows(wanted);
    } catch (...) {
        reader_.reset();
        throw;
    }
}

void SqlDataSet::DoClose() {
    reader_.reset();
    dropLaneCursor();
}

void SqlDataSet::RefreshRecord(const QString& sql, const ::Params& params) {
    checkActive();
    CheckBrowseMode();
    if (!currentRow()) return;
    // The values read below replace the whole current row and would overwrite edits not yet
    // applied.
    if (HasPendingChanges()) fail(QStringLiteral("Must apply updates before refreshing data"));
    SqlConnection& connection = requireConnection();
    const QString where = Name.isEmpty() ? sql : Name;
    SqlRowReader reader(connection, RunSql(connection, sql, params, where), where);
    QVector<QVariant> read(qsizetype(reader.columns().size()));
    if (!reader.next(read)) {
        renewCurrentRow(nullptr);
        return;
    }
    // Starting from the row's present values keeps the fields that the statement does not select.
    QVector<QVariant> values = valuesOf(currentRow()->current);
    for (size_t i = 0; i < reader.columns().size(); ++i) {
        Field* f = FindField(reader.columns()[i].name);
        if (f && f->Kind() == FieldKind::Data) values[f->Index()] = read[qsizetype(i)];
    }
    renewCurrentRow(&values);
}

SqlDataSet::SqlDataSet(QString name) : DataSet(std::move(name)) {}

SqlDataSet::~SqlDataSet() {
    // The base destructor can no longer reach DoClose, so the lane's cursor is released here;
    // reader_ ends its own statement as a member.
    CancelOpening();
    dropLaneCursor();
}
