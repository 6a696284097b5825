#pragma once
// Creating and dropping a database file through the Firebird client library (the Qt driver
// can only open existing databases). The embedded engine takes a plain path; a server takes
// "host[/port]:path".
#include "platform/data/SqlConnection.h"

struct CreateOptions {
    int pageSize = 16384;
    // Off only where losing the last transactions on a power cut does not matter (tests):
    // the engine then leaves flushing to the operating system.
    bool forcedWrites = true;
};

// Creates a new, empty database (SQL dialect 3, default character set UTF8).
// Throws DbError when the file exists or cannot be created.
void CreateDatabase(const ConnectionParams& params, const CreateOptions& options = {});
// Drops the database file; every connection to it must be closed. Throws DbError.
void DropDatabase(const ConnectionParams& params);
