#pragma once
// Reading one saved row again: the statement of a client dataset with a condition on the
// row's key, so that a save shows what the database made of the row (its joined names,
// computed columns, a new key) without reading every row of a large journal again.
class DataSet;

// The current row of a client dataset with key fields is read again by its key, through the
// dataset's statement as it stands (its filter included: a row that no longer passes it
// leaves the dataset). Other datasets, and statements the key cannot be put into, read all
// their rows again (DataSet::Refresh).
void RefreshCurrentRecord(DataSet& dataSet);
