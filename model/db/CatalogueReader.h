#pragma once
// Reads the catalogue tables that the calculation looks things up in, each with one
// statement, into the in-memory tables of model/RefTables.h. A database error becomes a
// RefDataError (CatalogueError).
#include "model/RefTables.h"

#include <QDate>
#include <optional>

class DbError;
class SqlConnection;

// A database error of a catalogue read as a RefDataError: the database error's class name and
// message, or the program's own lost-connection text alone.
RefDataError CatalogueError(const DbError& error);

RefElemTypes ReadElemTypes(SqlConnection& catalogue);
// In catalogue order: record id.
RefSizes ReadSizes(SqlConnection& catalogue);
// In catalogue order: size record, then the colour price's own id.
RefColorPrices ReadColorPrices(SqlConnection& catalogue);
// All colours, in COLORNAME order; "Y" in OLDCOLOR alone marks an obsolete one.
RefColors ReadColors(SqlConnection& catalogue);
