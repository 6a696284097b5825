#pragma once
// The rows of a dataset, packed for memory. The values of a row sit in one block: a null
// bitmap, one fixed-width slot per field (numbers at their width; for texts and blobs the
// end offset of their bytes), then the texts as UTF-8 and the bytes of blobs. Blocks and
// row headers are carved from large chunks and never move; an edit packs a new block, so a
// row keeps its block as read (its original) next to its current one only while it differs.
// Values are decoded on access into the canonical QVariant of their field type.
//
// Rows are added one at a time (`newRow`), so a dataset can load them in chunks: all rows at
// once when it opens, or more as a view scrolls.
#include "platform/data/Field.h"

#include <QStringEncoder>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class RowStore {
public:
    // A row: where its values are. Headers live as long as the store, so a change log can
    // keep pointers to rows that were deleted from the dataset's list.
    struct Row {
        const char* current = nullptr;   // the values as they are now
        const char* original = nullptr;  // as read or last applied; `current` while unchanged
        quint32 id = 0;                  // the dataset's bookmark
        quint8 status = 0;               // the dataset's row status
        bool changed() const { return current != original; }
    };

    RowStore();
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Drops every row and block and takes a new layout: one slot per field type, in order.
    void reset(const std::vector<FieldType>& types);
    // Drops every row and block; the layout stays.
    void clear();
    int fieldCount() const { return int(slots_.size()); }

    // Packs values (one per field, each of its field's canonical type or null) into a new block.
    const char* pack(const QVector<QVariant>& values);
    // The block with every value null.
    const char* nullBlock() const { return nullBlock_; }
    // A new row header whose current and original values are `block`.
    Row* newRow(const char* block, quint32 id);
    // Frees a block that no row refers to any more (only big blocks are freed one by one;
    // small ones go with the store).
    void release(const char* block);

    QVariant value(const char* block, int field) const;
    bool isNull(const char* block, int field) const;
    // Whether a field holds the same value in two blocks, compared as packed (no decoding).
    bool sameValue(const char* a, const char* b, int field) const;
    void unpack(const char* block, QVector<QVariant>& out) const;

    // Bytes held, by kind, for measuring.
    struct Usage {
        size_t chunks = 0;   // chunk memory reserved (headers and small blocks)
        size_t used = 0;     // of which in use
        size_t large = 0;    // big blocks allocated on their own
        size_t variants = 0; // values of untyped fields kept aside
    };
    Usage usage() const;

private:
    enum class Slot : quint8 { Int32, Int64, Double, Fixed, Date, Time, DateTime, Bool, Text, Bytes, Variant };
    struct Layout {
        Slot slot;
        quint32 offset;    // of the slot within the block
        int previousVar;   // the text or blob field before this one whose bytes precede its own
    };

    char* allocate(size_t size, size_t align);
    void packValue(size_t index, const QVariant& value);
    std::pair<quint32, quint32> varRange(const char* block, size_t field) const;

    std::vector<Layout> slots_;
    size_t nullBytes_ = 0;
    size_t fixedSize_ = 0;
    std::vector<std::unique_ptr<char[]>> chunks_;
    char* chunkPos_ = nullptr;
    char* chunkEnd_ = nullptr;
    size_t chunkUsed_ = 0;
    std::unordered_map<const char*, std::pair<std::unique_ptr<char[]>, size_t>> large_;
    std::vector<QVariant> variants_;
    const char* nullBlock_ = nullptr;
    std::vector<char> scratch_;  // the block being packed
    QStringEncoder utf8_{QStringEncoder::Utf8, QStringConverter::Flag::Stateless};
};
