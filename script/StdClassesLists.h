#pragma once
// The class library's lists as scripts use them: TList (a list of pointer values), TStrings
// (the abstract list of texts with objects, its text, comma-text and name=value forms and its
// files) and TStringList (the list of texts that can keep itself sorted).
#include "platform/base/LibErrors.h"
#include "platform/base/Persistent.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>

class TStream;

DEDAR_LIB_ERROR(EStringListError, EClassLibError);

// The class library's bound on list sizes (items of 16 bytes in 2 GB).
constexpr int kMaxListSize = 134217727;

// A pointer value of a TList: an object reference (kept weakly, so a freed object reads as
// nil) or a plain address. Scripts cannot turn an address back into an object.
class TListItem {
public:
    TListItem() = default;
    static TListItem object(QObject* o) {
        TListItem i;
        i.object_ = o;
        i.isObject_ = o != nullptr;
        return i;
    }
    static TListItem address(uintptr_t a) {
        TListItem i;
        i.address_ = a;
        return i;
    }
    QObject* object() const { return isObject_ ? object_.data() : nullptr; }
    // The address the item stands for: the object's, or the plain address; 0 for nil.
    uintptr_t value() const { return isObject_ ? uintptr_t(object_.data()) : address_; }
    bool isObject() const { return isObject_ && object_; }
    bool operator==(const TListItem& o) const { return value() == o.value(); }

private:
    QPointer<QObject> object_;
    uintptr_t address_ = 0;
    bool isObject_ = false;
};

class TList : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TList(QObject* parent = nullptr);

    int Add(const TListItem& item);
    void Clear();
    void Delete(int index);
    void Exchange(int index1, int index2);
    TList* Expand();  // room for more items; gives the list itself
    TListItem First() const;
    TListItem Last() const;
    int IndexOf(const TListItem& item) const;
    void Insert(int index, const TListItem& item);
    void Move(int from, int to);
    int Remove(const TListItem& item);  // the index it had, -1 when absent
    void Pack();                         // drops the nil items

    int Capacity() const { return capacity_; }
    void SetCapacity(int capacity);
    int Count() const { return int(items_.size()); }
    void SetCount(int count);  // new items are nil
    TListItem Get(int index) const;
    void Put(int index, const TListItem& item);

private:
    void checkIndex(int index) const;
    QList<TListItem> items_;
    int capacity_ = 0;
};

// Duplicate handling of a sorted string list.
enum TDuplicates { dupIgnore, dupAccept, dupError };

// The abstract list of texts, each with an object. A descendant gives the storage (Get, Put,
// GetCount, Insert, Delete, Clear and the objects); everything else is built on them.
class TStrings : public TPersistent {
    Q_OBJECT
public:
    explicit TStrings(QObject* parent = nullptr);

    // Storage.
    virtual QString Get(int index) const = 0;
    virtual void Put(int index, const QString& text);
    virtual QObject* GetObject(int index) const;
    virtual void PutObject(int index, QObject* object);
    virtual int GetCount() const = 0;
    virtual void Insert(int index, const QString& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int Capacity() const { return GetCount(); }
    virtual void SetCapacity(int) {}

    virtual int Add(const QString& text);
    int AddObject(const QString& text, QObject* object);
    void Append(const QString& text) { Add(text); }
    void AddStrings(const TStrings& strings);
    void Assign(const QObject* source) override;
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate() { if (updateCount_ > 0) --updateCount_; }
    bool Equals(const TStrings& strings) const;
    virtual void Exchange(int index1, int index2);
    virtual int IndexOf(const QString& text) const;
    int IndexOfName(const QString& name) const;
    int IndexOfObject(const QObject* object) const;
    virtual void InsertObject(int index, const QString& text, QObject* object);
    virtual void Move(int from, int to);

    // Files and streams: Windows-1251 text with CR LF line ends; reading also takes UTF-8
    // (with or without its mark).
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

    QString CommaText() const;
    void SetCommaText(const QString& text);
    QString Names(int index) const;
    QString Values(const QString& name) const;
    void SetValues(const QString& name, const QString& value);
    // Every line followed by CR LF.
    QString Text() const;
    // Lines end at CR, LF or CR LF; the text ends at its first code 0.
    void SetText(const QString& text);
    QStringList toStringList() const;

    // Compares two texts as the list does: letter case ignored, in the Russian order.
    static int CompareStrings(const QString& a, const QString& b);

protected:
    [[noreturn]] static void IndexError(int index);

private:
    int updateCount_ = 0;
};

class TStringList : public TStrings {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TStringList(QObject* parent = nullptr);

    QString Get(int index) const override;
    void Put(int index, const QString& text) override;
    QObject* GetObject(int index) const override;
    void PutObject(int index, QObject* object) override;
    int GetCount() const override { return int(items_.size()); }
    void Insert(int index, const QString& text) override;
    void InsertObject(int index, const QString& text, QObject* object) override;
    void Delete(int index) override;
    void Clear() override { items_.clear(); }
    int Capacity() const override { return capacity_; }
    void SetCapacity(int capacity) override;

    int Add(const QString& text) override;
    void Exchange(int index1, int index2) override;
    void Move(int from, int to) override;
    int IndexOf(const QString& text) const override;
    // Binary search: true when found; `index` receives where the text is or would go.
    bool Find(const QString& text, int& index) const;
    void Sort();

    int Duplicates() const { return duplicates_; }
    void SetDuplicates(int duplicates) { duplicates_ = duplicates; }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

private:
    struct Item {
        QString text;
        QPointer<QObject> object;
    };
    void checkIndex(int index) const;
    void checkUnsorted() const;
    void insertItem(int index, const QString& text, QObject* object);
    QList<Item> items_;
    int capacity_ = 0;
    int duplicates_ = dupIgnore;
    bool sorted_ = false;
};
