#pragma once
// What Qt's Firebird driver does not offer, done through the client library: the errors of a
// status vector with Firebird's own codes, attaching to learn why an attach fails, asking an
// open attachment whether the server still answers, and cancelling the operation it runs.
#include "platform/data/DbError.h"
#include "platform/data/SqlConnection.h"

#include <QByteArray>
#include <ibase.h>
#include <optional>

namespace firebird {

// The error of a status vector: the SQLCODE, Firebird's first code (which decides the kind
// where it can) and the text of every message.
DbError StatusError(const ISC_STATUS* status, const QString& where);
[[noreturn]] void ThrowStatus(const ISC_STATUS* status, const QString& where);

// The attach parameters: user, password, role and the connection character set; a
// forced-writes flag unless it is negative; a time limit for a server's answer when positive.
QByteArray AttachBuffer(const ConnectionParams& params, int forcedWrites = -1, int connectTimeoutSeconds = 0);

// Attaches with the parameters and detaches again: the error of a failed attach, or nothing.
// With a time limit, a server that does not answer within it fails the attach (the client
// library's own limit is minutes).
std::optional<DbError> ProbeAttach(const ConnectionParams& params, const QString& where,
                                   int connectTimeoutSeconds = 0);

// The attachment handle of an open driver connection; 0 when it has none.
isc_db_handle AttachmentOf(const QSqlDatabase& database);
// Asks the server on the attachment for its id: the error when it does not answer.
std::optional<DbError> AttachmentError(isc_db_handle attachment, const QString& where);

// Cancels the operation the attachment runs (from any thread): it fails as cancelled. The
// cancel is a request to the server: one behind a dead link never receives it.
void CancelOperation(isc_db_handle attachment);
// Closes the attachment's connection at this end (from any thread): the operation it runs
// fails at once as a lost connection, whether or not the server can be reached.
void AbortOperation(isc_db_handle attachment);
// Drops a cancel that arrived after the operation had ended, so the next one is not hit.
void ClearCancel(isc_db_handle attachment);

}  // namespace firebird
