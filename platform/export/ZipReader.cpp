/*
 * Finds the members of a zip archive from its central directory and unpacks them from memory on
 * request. The constructor locates the end record, walks the directory and fills the list of
 * entries; Read looks a name up there and hands the entry to unpack. Offsets and sizes come from
 * the archive itself, so its numbers are read through u16 and u32, which check the bounds, and a
 * member's data range is checked before use.
 */
#include "platform/export/ZipReader.h"

#include "platform/export/ExportTable.h"
#include "platform/export/ImportReaders.h"

#include <zlib.h>

namespace {

constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr int kEndRecordSize = 22;
constexpr int kCentralHeaderSize = 46;
constexpr int kLocalHeaderSize = 30;
constexpr int kMaxCommentSize = 0xFFFF;

[[noreturn]] void damaged(const QString& what) {
    throw ExportError(QStringLiteral("Файл повреждён или не является книгой Excel: %1").arg(what));
}

// Little-endian: the bytes 50 4B give 0x4B50. A position outside the data raises ExportError, so
// callers may pass offsets unchecked.
quint32 u16(const QByteArray& d, qsizetype at) {
    if (at < 0 || at + 2 > d.size()) damaged(QStringLiteral("запись за концом файла"));
    auto p = reinterpret_cast<const uchar*>(d.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 u32(const QByteArray& d, qsizetype at) { return u16(d, at) | u16(d, at + 2) << 16; }

}  // namespace

ZipReader::ZipReader(const QByteArray& archive) : data_(archive) {
    qsizetype end = -1;
    // The end record may be followed by a comment of up to 65535 bytes, so the search runs back
    // from the last place the record can start. Data shorter than 22 bytes leaves the loop
    // unentered and is refused below.
    qsizetype lowest = std::max<qsizetype>(0, data_.size() - kEndRecordSize - kMaxCommentSize);
    for (qsizetype at = data_.size() - kEndRecordSize; at >= lowest; --at) {
        if (u32(data_, at) == kEndSignature) {
            end = at;
            break;
        }
    }
    if (end < 0) damaged(QStringLiteral("нет оглавления архива"));
    quint32 count = u16(data_, end + 10);
    qsizetype at = u32(data_, end + 16);
    for (quint32 i = 0; i < count; ++i) {
        if (u32(data_, at) != kCentralSignature) damaged(QStringLiteral("оглавление архива"));
        Entry e;
        e.method = quint16(u16(data_, at + 10));
        e.compressedSize = u32(data_, at + 20);
        e.size = u32(data_, at + 24);
        quint32 nameLength = u16(data_, at + 28);
        quint32 extraLength = u16(data_, at + 30);
        quint32 commentLength = u16(data_, at + 32);
        e.localOffset = u32(data_, at + 42);
        if (at + kCentralHeaderSize + qsizetype(nameLength) > data_.size()) damaged(QStringLiteral("имя члена архива"));
        e.name = QString::fromUtf8(data_.constData() + at + kCentralHeaderSize, nameLength);
        entries_.push_back(e);
        at += kCentralHeaderSize + qsizetype(nameLength) + extraLength + commentLength;
    }
}

QStringList ZipReader::Names() const {
    QStringList names;
    for (const Entry& e : entries_) names << e.name;
    return names;
}

std::optional<QByteArray> ZipReader::Read(const QString& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return unpack(e);
    return std::nullopt;
}

QByteArray ZipReader::unpack(const Entry& e) const {
    qsizetype at = e.localOffset;
    if (u32(data_, at) != kLocalSignature) damaged(e.name);
    qsizetype start = at + kLocalHeaderSize + qsizetype(u16(data_, at + 26)) + qsizetype(u16(data_, at + 28));
    if (start + qsizetype(e.compressedSize) > data_.size()) damaged(e.name);
    if (e.size > kMaxImportBytes) throw ExportError(QStringLiteral("Член архива %1 слишком велик").arg(e.name));
    if (e.method == 0) {
        if (e.size != e.compressedSize) damaged(e.name);
        return data_.mid(start, e.size);
    }
    // Nothing to inflate, whatever the method says.
    if (e.size == 0) return {};
    if (e.method != Z_DEFLATED) throw ExportError(QStringLiteral("Неизвестный способ сжатия в %1").arg(e.name));
    QByteArray out(qsizetype(e.size), Qt::Uninitialized);
    z_stream z{};
    // Negative window bits mean raw deflate data, as zip members carry no zlib header.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) damaged(e.name);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data_.constData() + start));
    z.avail_in = e.compressedSize;
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = e.size;
    // One call must finish the stream. The output buffer has just the declared size, so data that
    // unpacks to more cannot reach Z_STREAM_END and is refused below.
    int rc = inflate(&z, Z_FINISH);
    uLong produced = z.total_out;
    inflateEnd(&z);
    // The declared size must be exactly what the data unpacks to.
    if (rc != Z_STREAM_END || produced != e.size) damaged(e.name);
    return out;
}
