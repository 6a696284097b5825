#include "platform/data/RowStore.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    FieldType type;
    QVariant value;
};

// Every field type keeps its canonical value, nulls and edge values included, next to
// neighbours of other types (the texts and blobs share the block's variable part).
TEST(RowStore, KeepsEveryFieldTypeExactly) {
    const QByteArray bytes(100000, '\x7f');  // above the size of a block kept in a chunk
    const std::vector<Case> cases = {
        {FieldType::Integer, std::numeric_limits<int>::min()},
        {FieldType::String, QString("Шкаф «Ёлка» 😀")},
        {FieldType::LargeInt, qlonglong(std::numeric_limits<qint64>::max())},
        {FieldType::String, QVariant()},
        {FieldType::String, QString("")},
        {FieldType::Float, -1.5e300},
        {FieldType::Fixed, QVariant::fromValue(Fixed::min())},
        {FieldType::Date, QDate(1, 1, 1)},
        {FieldType::Time, QTime(23, 59, 59, 999)},
        {FieldType::DateTime, QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0, 1))},
        {FieldType::DateTime, QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))},
        {FieldType::Boolean, true},
        {FieldType::Memo, QString(70000, QChar(0x0416))},
        {FieldType::Blob, bytes},
        {FieldType::Blob, QByteArray()},
        {FieldType::Unknown, QVariant(QStringList{"a", "b"})},
        {FieldType::Integer, QVariant()},
    };
    std::vector<FieldType> types;
    QVector<QVariant> values;
    for (const Case& c : cases) {
        types.push_back(c.type);
        values << c.value;
    }
    RowStore store;
    store.reset(types);
    const char* block = store.pack(values);
    for (size_t i = 0; i < cases.size(); ++i) {
        const QVariant got = store.value(block, int(i));
        EXPECT_EQ(got.isNull(), cases[i].value.isNull()) << i;
        EXPECT_EQ(got, cases[i].value) << i << " " << got.toString().left(40).toStdString();
        if (!got.isNull()) {
            EXPECT_EQ(got.metaType(), cases[i].value.metaType()) << i;
        }
    }
    EXPECT_GE(store.usage().large, size_t(bytes.size()));
    store.release(block);
    EXPECT_EQ(store.usage().large, 0u);
}

// Rows point at their blocks; a new block for an edit leaves the first one untouched.
TEST(RowStore, RowsKeepTheirBlocksAcrossLaterPacks) {
    RowStore store;
    store.reset({FieldType::Integer, FieldType::String});
    std::vector<RowStore::Row*> rows;
    for (int i = 0; i < 5000; ++i)  // several chunks
        rows.push_back(store.newRow(store.pack({i, QString("row %1").arg(i)}), quint32(i + 1)));
    RowStore::Row* row = rows[10];
    row->current = store.pack({-1, QString("edited")});
    EXPECT_TRUE(row->changed());
    EXPECT_EQ(store.value(row->original, 1).toString(), "row 10");
    EXPECT_EQ(store.value(row->current, 1).toString(), "edited");
    EXPECT_EQ(store.value(rows[4999]->current, 0).toInt(), 4999);
    EXPECT_FALSE(rows[4999]->changed());
    EXPECT_TRUE(store.isNull(store.nullBlock(), 0));

    // Packed values compare without decoding: a null is not an empty text.
    const char* a = store.pack({1, QString("x")});
    EXPECT_TRUE(store.sameValue(a, store.pack({1, QString("x")}), 1));
    EXPECT_FALSE(store.sameValue(a, store.pack({1, QString("y")}), 1));
    EXPECT_FALSE(store.sameValue(store.pack({1, QString("")}), store.pack({1, QVariant()}), 1));
    EXPECT_FALSE(store.sameValue(a, store.pack({2, QString("x")}), 0));
    EXPECT_GE(store.usage().chunks, store.usage().used);
}

}  // namespace
