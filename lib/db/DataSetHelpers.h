#pragma once
// The two ways every window and data module finishes work on a client dataset: end a pending
// edit (or drop an empty new row), and write the cached changes back, stopping the running
// operation with the silent abort when the database refuses them.
#include "platform/data/DataSet.h"

// Cancels a new row whose `field` is null, then posts a pending edit or insert.
void PostOrCancelDataSet(DataSet& dataSet, Field& field);
// Applies the cached changes of a TSQLClientDataSet (no refused change tolerated).
// - Not a TSQLClientDataSet: "Это не TSimpleDataSet" in the error box, nothing else.
// - A refused change: shown once (by the dataset's reconcile handler, else here), the user's
//   change stays in the dataset in edit or insert state, then the silent abort.
// - The apply itself fails (a lost connection, say): its message in the error box, the
//   changes stay cached (the current row's back in edit when the connection was lost before
//   the commit, so it can be saved again), then the silent abort.
// With LinkLost::Throw a lost connection or a write of unknown outcome is thrown to the
// caller (a DbError) rather than shown: the caller tells what became of the write.
enum class LinkLost { Show, Throw };
void ApplyUpdatesOrAbort(DataSet& dataSet, LinkLost linkLost = LinkLost::Show);
// The form that after-post (kind 1) and after-delete (kind 2) handlers call; kind has no effect.
void ApplyDataSetUpdates(DataSet& dataSet, int kind);
