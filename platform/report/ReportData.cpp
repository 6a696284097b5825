/*
 * Lets bands walk rows kept by the caller's callbacks or by a dataset, whose cursor Begin saves
 * and End puts back.
 */
#include "platform/report/ReportData.h"

#include "platform/data/DataSet.h"

void UserDataSource::First() {
    if (OnFirst) OnFirst();
}

void UserDataSource::Next() {
    if (OnNext) OnNext();
}

bool UserDataSource::Eof() const { return !OnCheckEOF || OnCheckEOF(); }

QVariant UserDataSource::Value(const QString& field) const { return OnGetField ? OnGetField(field) : QVariant(); }

void DataSetSource::Begin() {
    // Remembers that controls were disabled, so End enables them exactly once, even if the dataset
    // was closed meanwhile.
    began_ = dataSet_.Active();
    if (!began_) return;
    savedRow_ = dataSet_.RecNo();
    dataSet_.DisableControls();
}

void DataSetSource::End() {
    if (!began_) return;
    began_ = false;
    // If the saved row no longer exists, the cursor stays where the walk left it.
    if (dataSet_.Active() && savedRow_ >= 0 && savedRow_ < dataSet_.RecordCount()) dataSet_.SetRecNo(savedRow_);
    dataSet_.EnableControls();
}

void DataSetSource::First() {
    if (dataSet_.Active()) dataSet_.First();
}

void DataSetSource::Next() {
    if (dataSet_.Active()) dataSet_.Next();
}

bool DataSetSource::Eof() const { return !dataSet_.Active() || dataSet_.IsEmpty() || dataSet_.Eof(); }

QVariant DataSetSource::Value(const QString& field) const {
    // Without this check the cursor would be read with no row under it.
    if (!dataSet_.Active() || dataSet_.IsEmpty()) return {};
    for (int i = 0; i < dataSet_.FieldCount(); ++i)
        if (dataSet_.FieldAt(i).FieldName().compare(field, Qt::CaseInsensitive) == 0)
            return dataSet_.rowValue(dataSet_.RecNo(), i);
    return {};
}

QStringList DataSetSource::FieldNames() const {
    QStringList names;
    for (int i = 0; i < dataSet_.FieldCount(); ++i) names << dataSet_.FieldAt(i).FieldName();
    return names;
}
