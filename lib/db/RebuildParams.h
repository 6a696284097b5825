#pragma once
// Rebuilds a query's parameter list from its SQL text, carrying values over by name.
#include "platform/data/DataSet.h"

#include <QString>

// The table that a statement reads or writes: the name after FROM (SELECT, DELETE), INTO
// (INSERT) or UPDATE; empty when none can be read.
QString TableNameFromSql(const QString& sql);
// One input parameter per marker of `sql`, in order, when a table name can be read and the
// text has no nested select; the values of present parameters are kept by name. The dataset
// must be an SqlQuery or a TSQLClientDataSet (else the error box says so).
void RebuildParams(const QString& sql, DataSet& dataSet);
// Closes the dataset and rebuilds its parameters from its own text.
void RebuildDataSetParams(DataSet& dataSet);
