#pragma once
// Reads the members of a zip archive held in memory (stored or deflated), as spreadsheets and
// documents are packed. Only what the import needs: no zip64, no encryption. Throws
// ExportError for an archive that is damaged or uses what is not supported.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class ZipReader {
public:
    explicit ZipReader(const QByteArray& archive);

    QStringList Names() const;
    // The unpacked member; nullopt when the archive has no member of that name.
    std::optional<QByteArray> Read(const QString& name) const;

private:
    struct Entry {
        QString name;
        quint16 method;
        quint32 compressedSize, size, localOffset;
    };
    QByteArray unpack(const Entry& entry) const;

    const QByteArray data_;  // shared, not copied: the caller's bytes may be a temporary
    std::vector<Entry> entries_;
};
