#pragma once
// A sketch that an end without a user (SIGTERM at a desktop logout, say) could not save — the
// row holds another workstation's save, which nobody may confirm to write over, or the save
// failed (a full disk, a lost server) — is not lost: this workstation's model is kept in a
// recovery file, the sketch's XML as "Сохранить как" writes it, in the folder "Recovery" of
// the database set (beside the program's files when the set names no folder). The program's
// log names the file, and the user is told at the next login (RecoveryNotice).
#include <QDateTime>
#include <QString>
#include <QStringList>

class TModelDedar_ListCollection;

// Writes the recovery file of the sketch with number `docN` of `docDate`; its path, or empty
// when it could not be written (the log says why).
QString KeepRecoveryFile(const TModelDedar_ListCollection& model, int docN, const QDateTime& docDate);

// The recovery files kept since the user was last told; the list is emptied.
QStringList TakeUntoldRecoveryFiles();
// What the user is told of them.
QString RecoveryNotice(const QStringList& files);
