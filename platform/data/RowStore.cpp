/*
 * Packs the values of a row into one block of bytes and reads single fields back from it. The
 * layout made by reset() puts null bits first, then a slot of fixed width per field, then the
 * texts and byte strings in field order. pack() builds a block in scratch_ and copies it into
 * memory owned by the store; value(), sameValue() and unpack() read it through the same layout.
 * Calling reset() or clear() therefore ends the life of the blocks and rows handed out before.
 */
#include "platform/data/RowStore.h"

#include "platform/data/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

namespace {
// Chunks big enough that their own bookkeeping is negligible, small enough that a dataset of
// a few rows does not hold much; blocks above a quarter chunk get their own allocation, so
// that a big memo replaced by an edit can be freed at once.
constexpr size_t kChunkSize = 256 * 1024;
constexpr size_t kLargeBlock = kChunkSize / 4;
constexpr qint64 kMsPerDay = 86400000;
// Days either side of the epoch day that a timestamp slot holds (far beyond any database).
constexpr qint64 kMaxDateTimeDays = 100000000000LL;

// Slots follow each other without padding and may start at odd addresses, so they are copied with
// memcpy; a typed pointer into the block could be misaligned.
template <typename T>
T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(char* p, T v) {
    std::memcpy(p, &v, sizeof v);
}

[[noreturn]] void badValue(const QVariant& value) {
    throw DbError(DbError::Kind::Other, 0,
                  QStringLiteral("'%1' cannot be kept in a row").arg(value.toString()),
                  QStringLiteral("row store"));
}
}  // namespace

RowStore::RowStore() = default;
RowStore::~RowStore() = default;

// For Integer, String and Date the null bits take 1 byte, the slots start at 1, 5 and 9, and the
// fixed part is 17 bytes long.
void RowStore::reset(const std::vector<FieldType>& types) {
    slots_.clear();
    nullBytes_ = (types.size() + 7) / 8;
    size_t offset = nullBytes_;
    int previousVar = -1;
    for (size_t i = 0; i < types.size(); ++i) {
        Slot slot = Slot::Variant;
        // Four bytes serve a 32-bit number, a time in milliseconds, the end offset of a text or
        // the index of a variant.
        size_t width = 4;
        switch (types[i]) {
        case FieldType::Integer: slot = Slot::Int32; break;
        case FieldType::LargeInt: slot = Slot::Int64; width = 8; break;
        case FieldType::Float: slot = Slot::Double; width = 8; break;
        case FieldType::Fixed: slot = Slot::Fixed; width = 8; break;
        case FieldType::Date: slot = Slot::Date; width = 8; break;
        case FieldType::Time: slot = Slot::Time; break;
        case FieldType::DateTime: slot = Slot::DateTime; width = 8; break;
        case FieldType::Boolean: slot = Slot::Bool; width = 1; break;
        case FieldType::String:
        case FieldType::Memo: slot = Slot::Text; break;
        case FieldType::Blob: slot = Slot::Bytes; break;
        case FieldType::Unknown: slot = Slot::Variant; break;
        }
        slots_.push_back({slot, quint32(offset), previousVar});
        // Updated after the slot is added, so that a text field refers to the variable field
        // before it and not to itself.
        if (slot == Slot::Text || slot == Slot::Bytes) previousVar = int(i);
        offset += width;
    }
    fixedSize_ = offset;
    // Needs the finished layout and fixedSize_, because it packs the new null block with them.
    clear();
}

void RowStore::clear() {
    chunks_.clear();
    chunkPos_ = chunkEnd_ = nullptr;
    chunkUsed_ = 0;
    large_.clear();
    variants_.clear();
    // Packed last, since the block lives in the memory that the lines above have emptied.
    nullBlock_ = pack(QVector<QVariant>(fieldCount()));
}

char* RowStore::allocate(size_t size, size_t align) {
    if (size > kLargeBlock) {
        auto memory = std::make_unique<char[]>(size);
        // The address is taken before the pointer moves into the map, where it becomes the key by
        // which release() finds the block.
        char* p = memory.get();
        large_.emplace(p, std::make_pair(std::move(memory), size));
        return p;
    }
    auto aligned = [&] {
        auto at = reinterpret_cast<uintptr_t>(chunkPos_);
        // Rounds up to a multiple of align, which must be a power of two: address 13 with align 8
        // becomes 16.
        return reinterpret_cast<char*>((at + align - 1) & ~uintptr_t(align - 1));
    };
    // The rest of the old chunk is given up. A new chunk is sure to fit the request, as larger
    // sizes were handled above.
    if (!chunkPos_ || aligned() + size > chunkEnd_) {
        chunks_.push_back(std::make_unique<char[]>(kChunkSize));
        chunkPos_ = chunks_.back().get();
        chunkEnd_ = chunkPos_ + kChunkSize;
    }
    char* p = aligned();
    // Counts alignment padding as used, but not the tails of chunks that were given up.
    chunkUsed_ += size_t(p + size - chunkPos_);
    chunkPos_ = p + size;
    return p;
}

RowStore::Row* RowStore::newRow(const char* block, quint32 id) {
    auto* row = new (allocate(sizeof(Row), alignof(Row))) Row;  // trivially destructible
    row->current = row->original = block;
    row->id = id;
    return row;
}

// Only blocks with their own allocation are freed here; for a block inside a chunk the erase finds
// nothing and its memory stays until clear(). The null block is exempt because the store keeps
// using it, and with enough fields it can be a large block too. No row may still point to a
// released block.
void RowStore::release(const char* block) {
    if (block != nullBlock_) large_.erase(block);
}

void RowStore::packValue(size_t index, const QVariant& v) {
    const Layout& l = slots_[index];
    // Good only until scratch_ is resized, which may move the buffer. The text and byte branches
    // therefore compute the address again after growing it.
    char* slot = scratch_.data() + l.offset;
    // Field 10 is bit 2 of byte 1.
    auto markNull = [&] { scratch_[index / 8] |= char(1 << (index % 8)); };
    const bool null = v.isNull() || !v.isValid();
    if (null) markNull();
    auto appendBytes = [&](const char* data, size_t size) {
        const size_t at = scratch_.size();
        scratch_.resize(at + size);
        if (size) std::memcpy(scratch_.data() + at, data, size);
        store<quint32>(scratch_.data() + l.offset, quint32(scratch_.size()));
    };
    switch (l.slot) {
    case Slot::Text: {
        // A null text still records its end, because the next variable field takes its start from
        // there.
        if (null) return appendBytes(nullptr, 0);
        if (v.metaType().id() == QMetaType::QByteArray) {
            const QByteArray bytes = v.toByteArray();
            // Bytes given for a text field are stored unchanged and will be read back as UTF-8.
            return appendBytes(bytes.constData(), size_t(bytes.size()));
        }
        const QString text = v.toString();
        const size_t at = scratch_.size();
        // Reserves the encoder's upper bound and then cuts the buffer back to the bytes written;
        // two Cyrillic letters end up as 4 bytes.
        scratch_.resize(at + size_t(utf8_.requiredSpace(text.size())));
        char* end = utf8_.appendToBuffer(scratch_.data() + at, text);
        scratch_.resize(size_t(end - scratch_.data()));
        store<quint32>(scratch_.data() + l.offset, quint32(scratch_.size()));
        return;
    }
    case Slot::Bytes: {
        if (null) return appendBytes(nullptr, 0);
        const QByteArray bytes = v.metaType().id() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
        return appendBytes(bytes.constData(), size_t(bytes.size()));
    }
    default: break;
    }
    // A null in a fixed slot keeps the zeros that pack() filled in.
    if (null) return;
    switch (l.slot) {
    case Slot::Int32: store<qint32>(slot, v.toInt()); break;
    case Slot::Int64: store<qint64>(slot, v.toLongLong()); break;
    case Slot::Double: store<double>(slot, v.toDouble()); break;
    case Slot::Fixed:
        // A Fixed keeps its exact raw number; other types pass through double.
        store<qint64>(slot, v.metaType() == QMetaType::fromType<Fixed>() ? v.value<Fixed>().raw()
                                                                         : Fixed::fromDouble(v.toDouble()).raw());
        break;
    case Slot::Date: {
        const QDate date = v.toDate();
        // A value that is not null but does not convert to a date is stored as null; times and
        // timestamps are treated alike.
        if (!date.isValid()) return markNull();
        store<qint64>(slot, date.toJulianDay());
        break;
    }
    case Slot::Time: {
        const QTime time = v.toTime();
        if (!time.isValid()) return markNull();
        store<qint32>(slot, time.msecsSinceStartOfDay());
        break;
    }
    case Slot::DateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return markNull();
        const qint64 day = dt.date().toJulianDay();
        // The limit keeps the product below in range: 100000000000 days are 8.64e18 ms, under the
        // qint64 maximum of about 9.22e18.
        if (day > kMaxDateTimeDays || day < -kMaxDateTimeDays) badValue(v);
        store<qint64>(slot, day * kMsPerDay + dt.time().msecsSinceStartOfDay());
        break;
    }
    case Slot::Bool: store<quint8>(slot, v.toBool() ? 1 : 0); break;
    case Slot::Variant:
        // The slot holds an index into variants_, which only grows until clear(); releasing a
        // block does not drop its variants.
        store<quint32>(slot, quint32(variants_.size()));
        variants_.push_back(v);
        break;
    case Slot::Text:
    case Slot::Bytes: break;
    }
}

const char* RowStore::pack(const QVector<QVariant>& values) {
    scratch_.assign(fixedSize_, 0);
    // Fields must be packed in order, since each text begins where the previous one ends. Missing
    // trailing values become null and surplus ones are ignored.
    for (size_t i = 0; i < slots_.size(); ++i) packValue(i, i < size_t(values.size()) ? values[qsizetype(i)] : QVariant());
    char* block = allocate(scratch_.size(), 1);
    std::memcpy(block, scratch_.data(), scratch_.size());
    return block;
}

bool RowStore::isNull(const char* block, int field) const {
    return (block[field / 8] >> (field % 8)) & 1;
}

bool RowStore::sameValue(const char* a, const char* b, int field) const {
    if (a == b) return true;
    const bool nullA = isNull(a, field);
    if (nullA != isNull(b, field)) return false;
    // Two nulls count as the same value, unlike in SQL; returning here also keeps null slots from
    // being compared.
    if (nullA) return true;
    const Layout& l = slots_[size_t(field)];
    switch (l.slot) {
    case Slot::Text:
    case Slot::Bytes: {
        auto [startA, endA] = varRange(a, size_t(field));
        auto [startB, endB] = varRange(b, size_t(field));
        return endA - startA == endB - startB && std::memcmp(a + startA, b + startB, endA - startA) == 0;
    }
    case Slot::Variant: return value(a, field) == value(b, field);
    case Slot::Double: return load<double>(a + l.offset) == load<double>(b + l.offset);  // 0.0 == -0.0
    case Slot::Bool: return load<quint8>(a + l.offset) == load<quint8>(b + l.offset);
    case Slot::Int32:
    case Slot::Time: return load<qint32>(a + l.offset) == load<qint32>(b + l.offset);
    // Int64, Fixed, Date and DateTime all keep a 64-bit integer.
    default: return load<qint64>(a + l.offset) == load<qint64>(b + l.offset);
    }
}

std::pair<quint32, quint32> RowStore::varRange(const char* block, size_t field) const {
    const Layout& l = slots_[field];
    // Two String fields have a fixed part of 9 bytes. With "ab" and "cde" the slots hold 11 and
    // 14, so the second text spans 11 to 14. An empty text has equal start and end and differs
    // from null by its null bit.
    const quint32 start = l.previousVar < 0 ? quint32(fixedSize_)
                                            : load<quint32>(block + slots_[size_t(l.previousVar)].offset);
    return {start, load<quint32>(block + l.offset)};
}

QVariant RowStore::value(const char* block, int field) const {
    if (field < 0 || field >= fieldCount() || isNull(block, field)) return QVariant();
    const Layout& l = slots_[size_t(field)];
    const char* slot = block + l.offset;
    switch (l.slot) {
    case Slot::Int32: return load<qint32>(slot);
    case Slot::Int64: return qlonglong(load<qint64>(slot));
    case Slot::Double: return load<double>(slot);
    case Slot::Fixed: return QVariant::fromValue(Fixed::fromRaw(load<qint64>(slot)));
    case Slot::Date: return QDate::fromJulianDay(load<qint64>(slot));
    case Slot::Time: return QTime::fromMSecsSinceStartOfDay(load<qint32>(slot));
    case Slot::DateTime: {
        const qint64 ms = load<qint64>(slot);
        // Rounds the day down for negative values too, where plain division would round towards
        // zero: -1 ms gives day -1 and 86399999 ms into it, which is 23:59:59.999.
        const qint64 day = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
        return QDateTime(QDate::fromJulianDay(day), QTime::fromMSecsSinceStartOfDay(int(ms - day * kMsPerDay)));
    }
    case Slot::Bool: return load<quint8>(slot) != 0;
    case Slot::Text: {
        auto [start, end] = varRange(block, size_t(field));
        return QString::fromUtf8(block + start, end - start);
    }
    case Slot::Bytes: {
        auto [start, end] = varRange(block, size_t(field));
        return QByteArray(block + start, end - start);
    }
    case Slot::Variant: return variants_[load<quint32>(slot)];
    }
    return QVariant();
}

void RowStore::unpack(const char* block, QVector<QVariant>& out) const {
    out.resize(fieldCount());
    for (int i = 0; i < fieldCount(); ++i) out[i] = value(block, i);
}

RowStore::Usage RowStore::usage() const {
    Usage u;
    u.chunks = chunks_.size() * kChunkSize;
    u.used = chunkUsed_;
    for (const auto& [p, block] : large_) u.large += block.second;
    // Counts the QVariant objects themselves, not the data they may hold elsewhere on the heap.
    u.variants = variants_.size() * sizeof(QVariant);
    return u;
}
