#pragma once
// Names of reference rows by their key, for the calculated lookup fields of the journals: read
// from the reference data's datasets as they are now, so that a book that changes them shows
// at the next paint. The datasets are small (staff, shops, order types, door systems).
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class DataSet;

// The result field of the first row whose key field equals the key; null when none or when
// the key is null or the dataset is closed.
QVariant LookupValue(const DataSet& rows, const QString& keyField, const QVariant& key, const QString& resultField);
// Every row's key and name, in the dataset's order: the choices of a grid lookup column.
std::vector<std::pair<QVariant, QString>> LookupItems(const DataSet& rows, const QString& keyField,
                                                      const QString& resultField);
