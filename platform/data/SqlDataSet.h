#pragma once
// A dataset filled by a SELECT on a connection: the text with named parameters, the columns
// turned into fields, scaled numerics into Fixed. The base of SqlQuery and TSQLClientDataSet.
#include "platform/data/DataSet.h"
#include "platform/data/SqlParams.h"

class SqlConnection;

class SqlDataSet : public DataSet {
public:
    explicit SqlDataSet(QString name = {}) : DataSet(std::move(name)) {}

    SqlConnection* Connection() const { return connection_; }
    // The statement text; changing it closes the dataset and makes one parameter per marker.
    const QString& SqlText() const { return sql_; }
    void SetSqlText(const QString& sql);
    ::Params& Params() { return params_; }
    const ::Params& Params() const { return params_; }
    Param& ParamByName(const QString& name) { return params_.ParamByName(name); }

protected:
    void SetConnectionPointer(SqlConnection* connection) { connection_ = connection; }
    void DoOpen(std::vector<RowPtr>& rows) override;
    SqlConnection& requireConnection() const;

private:
    SqlConnection* connection_ = nullptr;
    QString sql_;
    ::Params params_;
};

// Field type of a column as the Firebird driver describes it (metaType, length, precision).
FieldType ColumnFieldType(int metaTypeId, int precision);
