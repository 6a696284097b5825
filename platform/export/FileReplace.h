#pragma once
// A file written under a temporary name beside its target and renamed over it at the end, for
// writers that need a file name of their own (the spreadsheet and document writers): until
// Commit the target is untouched, and a writer that stops leaves no partial file.
#include <QString>

class ReplacedFile {
public:
    // Throws ExportError when no temporary file can be made in the target's folder.
    explicit ReplacedFile(QString target);
    ~ReplacedFile();  // removes the temporary file unless committed
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    const QString& TempPath() const { return temp_; }
    // Moves the temporary file over the target; throws ExportError when it cannot.
    void Commit();

private:
    QString target_;
    QString temp_;
    bool committed_ = false;
};
