#pragma once
// Deleting sketches and orders together with what hangs on them, each in one transaction: a
// sketch's consumption (RASHOD) and calculation (CALCZAK) rows go with it, since they would
// otherwise attach to a later sketch given the same number; an order's sketches stay and
// lose their order.
#include <QDateTime>

class SqlConnection;

// Deletes the sketch row and its RASHOD and CALCZAK rows in one transaction (joining the
// caller's when one runs). Returns whether the sketch row was there. Throws DbError.
bool DeleteSketchRows(SqlConnection& connection, const QDateTime& docDate, int docN);
// A sketch's date changed: its RASHOD and CALCZAK rows move to the new date with it, in one
// transaction. Throws DbError.
void MoveSketchRows(SqlConnection& connection, const QDateTime& from, const QDateTime& to, int docN);
// Gives the sketch the next number within its order (ESKIZN): the order's highest plus one,
// read just before the write; when another workstation's sketch took that number meanwhile
// (the unique index UX_ZAKAZ_ESKIZN), read and written again. Returns the number. Throws
// DbError.
int NumberSketchInOrder(SqlConnection& connection, const QDateTime& docDate, int docN, int groupZakId);
// Clears GROUPZAKID of every sketch of the order (in the caller's transaction when one runs).
// Throws DbError.
void DetachOrderSketches(SqlConnection& connection, int groupZakId);
