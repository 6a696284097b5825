#pragma once
// Files the program keeps beside it (layouts, the desktop settings, the database-set list) are
// replaced only when their new text was written whole: the text goes into a new file first,
// which takes the old one's place only once every byte of it is on the disk. On a full disk,
// or any failed write, the old file stays as it was and the caller learns why.
//
// (Qt's buffered QSaveFile reports a commit as done when its last write failed at the flush,
// and QSettings writes through it: a full disk turned such files into empty ones.)
#include <QByteArray>
#include <QString>
#include <functional>

class QSettings;

// Writes `bytes` as the file `path`; false, with the reason in `why`, when it was not written
// whole (the old file stays).
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why = nullptr);

// Changes an ini file: `change` sets values on a copy of it (every section and key of the file
// carried over), which replaces the file only when it reads back with every value. False, with
// the reason in `why`, when it did not (the old file stays).
bool ChangeIniFile(const QString& path, const std::function<void(QSettings&)>& change, QString* why = nullptr);

// For tests where no full file system can be made: while set, the next writes of new files
// fail as on a full disk, through the same path.
void SetWholeFileWriteFault(bool failWrites);
