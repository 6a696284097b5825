/*
 * Gives files, memory blocks and texts one way of reading and writing bytes at a position. The
 * descendants supply Read, Write and Seek, and TStream builds sizes, exact transfers and copying
 * on them. Read and Write report a short count, while ReadBuffer and WriteBuffer turn it into an
 * exception. The two streams in memory share their reading and their size limit but differ in how
 * they write and seek.
 */
#include "script/StdClassesStreams.h"

#include "platform/base/Win1251.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

// Memory streams keep the class library's 32-bit sizes: a script that seeks far and writes
// gets an error instead of exhausting the workstation's memory.
constexpr qint64 kMaxMemorySize = 0x7FFFFFFF;

// The position a seek asks for in a stream at `position` of `size` bytes; -1 for an unknown
// origin.
qint64 SeekTarget(qint64 offset, int origin, qint64 position, qint64 size) {
    // The target may lie outside the stream: offset -4 from the end of 10 bytes gives 6, and
    // offset 5 gives 15. Each stream decides what to do with a target out of range.
    switch (origin) {
    case soFromBeginning: return offset;
    case soFromCurrent: return position + offset;
    case soFromEnd: return size + offset;
    default: return -1;
    }
}

// Reads from bytes in memory at a position that may lie outside them.
qint64 ReadFrom(const QByteArray& data, qint64& position, char* buffer, qint64 count) {
    if (position < 0 || count <= 0 || position >= data.size()) return 0;
    // Gives what there is: from position 8 of 10 bytes, a request for 5 reads 2 and leaves the
    // position at 10.
    const qint64 n = std::min(count, qint64(data.size()) - position);
    std::memcpy(buffer, data.constData() + position, size_t(n));
    position += n;
    return n;
}

void CheckMemorySize(qint64 size) {
    if (size > kMaxMemorySize) throw EStreamError(QStringLiteral("Out of memory while expanding memory stream"));
}

QString OsReason(const QFile& file) { return file.errorString(); }

}  // namespace

// TStream ------------------------------------------------------------------------------------

qint64 TStream::Size() {
    // The size is found by seeking to the end, so the old position is noted first and restored
    // afterwards.
    const qint64 position = Seek(0, soFromCurrent);
    const qint64 size = Seek(0, soFromEnd);
    Seek(position, soFromBeginning);
    return size;
}

void TStream::SetSize(qint64) {}

void TStream::ReadBuffer(char* buffer, qint64 count) {
    // When this throws, the bytes that could be read are already in the buffer and the position
    // has moved.
    if (count != 0 && Read(buffer, count) != count) throw EReadError(QStringLiteral("Stream read error"));
}

void TStream::WriteBuffer(const char* buffer, qint64 count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError(QStringLiteral("Stream write error"));
}

qint64 TStream::CopyFrom(TStream& source, qint64 count) {
    // Count 0 means the whole source from its beginning; another count starts at the source's
    // current position.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    constexpr qint64 kChunk = 0xF000;  // the class library's copy buffer
    QByteArray buffer(int(std::min(count, kChunk)), Qt::Uninitialized);
    qint64 left = count;
    // 100000 bytes go as 61440 and then 38560. If the source ends early, ReadBuffer throws and the
    // pieces written so far stay in the target.
    while (left > 0) {
        const qint64 n = std::min(left, kChunk);
        source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.constData(), n);
        left -= n;
    }
    return count;
}

QByteArray TStream::ReadRest() {
    const qint64 left = std::max<qint64>(0, Size() - Position());
    // Must come before the size is narrowed to int.
    CheckMemorySize(left);
    QByteArray bytes(int(left), Qt::Uninitialized);
    // Cuts the array to what was really read, so no uninitialized bytes are returned.
    bytes.resize(int(Read(bytes.data(), left)));
    return bytes;
}

// TFileStream --------------------------------------------------------------------------------

TFileStream::TFileStream(const QString& fileName, int mode, QObject* parent)
    : TStream(parent), file_(fileName) {
    // Compared as a whole value, before the mask below reduces the mode to its two lowest bits.
    if (mode == kFileCreate) {
        if (!file_.open(QIODevice::ReadWrite | QIODevice::Truncate))
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(QFileInfo(fileName).absoluteFilePath(), OsReason(file_)));
        return;
    }
    QIODevice::OpenMode open;
    switch (mode & 3) {
    case kFileOpenWrite: open = QIODevice::WriteOnly; break;
    case kFileOpenReadWrite: open = QIODevice::ReadWrite; break;
    default: open = QIODevice::ReadOnly; break;
    }
    // Opening for writing never creates the file: only kFileCreate does.
    if (!file_.exists() || !file_.open(open | QIODevice::ExistingOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(QFileInfo(fileName).absoluteFilePath(),
                                                                           file_.exists() ? OsReason(file_) : QStringLiteral("No such file or directory")));
}

qint64 TFileStream::Read(char* buffer, qint64 count) {
    if (count <= 0 || !file_.isReadable()) return 0;
    // QFile reports an error as -1; it becomes 0 here, which ReadBuffer then sees as a short read.
    return std::max<qint64>(0, file_.read(buffer, count));
}

qint64 TFileStream::Write(const char* buffer, qint64 count) {
    if (count <= 0 || !file_.isWritable()) return 0;
    return std::max<qint64>(0, file_.write(buffer, count));
}

qint64 TFileStream::Seek(qint64 offset, int origin) {
    const qint64 target = SeekTarget(offset, origin, file_.pos(), file_.size());
    if (target < 0 || !file_.seek(target)) return -1;
    return target;
}

void TFileStream::SetSize(qint64 size) {
    const qint64 position = file_.pos();
    file_.resize(std::max<qint64>(0, size));
    // After shrinking, a position behind the new end is pulled back to it.
    file_.seek(std::min(position, file_.size()));
}

// TMemoryStream ------------------------------------------------------------------------------

TMemoryStream::TMemoryStream(QObject* parent) : TStream(parent) {}

qint64 TMemoryStream::Read(char* buffer, qint64 count) { return ReadFrom(data_, position_, buffer, count); }

qint64 TMemoryStream::Write(const char* buffer, qint64 count) {
    if (position_ < 0 || count <= 0) return 0;
    const qint64 end = position_ + count;
    CheckMemorySize(end);
    // Grows only when needed, so bytes behind the written part stay. Writing 2 bytes at position 6
    // of a 4-byte stream makes it 8 long, with zeros at 4 and 5.
    if (end > data_.size()) data_.resize(end, '\0');
    std::memcpy(data_.data() + position_, buffer, size_t(count));
    position_ = end;
    return count;
}

qint64 TMemoryStream::Seek(qint64 offset, int origin) {
    const qint64 target = SeekTarget(offset, origin, position_, data_.size());
    // A negative target leaves the position as it was. One past the end is accepted, and the data
    // grows only with the next write.
    if (target < 0) return -1;
    position_ = target;
    return target;
}

void TMemoryStream::SetSize(qint64 size) {
    size = std::max<qint64>(0, size);
    CheckMemorySize(size);
    data_.resize(size, '\0');
    position_ = std::min(position_, size);
}

// TStringStream ------------------------------------------------------------------------------

TStringStream::TStringStream(const QString& text, QObject* parent)
    : TStream(parent), data_(win1251::encode(text)) {}

qint64 TStringStream::Read(char* buffer, qint64 count) { return ReadFrom(data_, position_, buffer, count); }

qint64 TStringStream::Write(const char* buffer, qint64 count) {
    if (position_ < 0 || count <= 0) return 0;
    const qint64 end = position_ + count;
    CheckMemorySize(end);
    // Unlike TMemoryStream, the text always ends where the write ends: writing XY at position 2 of
    // abcdef leaves abXY.
    data_.resize(end, '\0');
    std::memcpy(data_.data() + position_, buffer, size_t(count));
    position_ = end;
    return count;
}

// Does not fail: a target before the start, or an unknown origin, gives position 0, and one past
// the end gives the end.
qint64 TStringStream::Seek(qint64 offset, int origin) {
    // The position stays within the text.
    position_ = std::clamp<qint64>(SeekTarget(offset, origin, position_, data_.size()), 0, data_.size());
    return position_;
}

void TStringStream::SetSize(qint64 size) {
    size = std::max<qint64>(0, size);
    CheckMemorySize(size);
    data_.resize(size, '\0');
    position_ = std::min(position_, size);
}

QString TStringStream::ReadString(qint64 count) {
    // A negative count reads nothing, and one that is too large is cut to what is left.
    count = std::clamp<qint64>(count, 0, std::max<qint64>(0, data_.size() - position_));
    QByteArray bytes(int(count), Qt::Uninitialized);
    Read(bytes.data(), count);
    return win1251::decode(bytes);
}

void TStringStream::WriteString(const QString& text) {
    const QByteArray bytes = win1251::encode(text);
    // Goes through Write, so text behind the written part is dropped.
    Write(bytes.constData(), bytes.size());
}

// Gives the whole text wherever the position stands, and does not move it.
QString TStringStream::DataString() const { return win1251::decode(data_); }
