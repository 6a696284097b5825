/*
 * Implements the lists that scripts work with: pointer values in TList, texts with objects in
 * TStrings and TStringList. TStrings builds searching, name=value access, comma text and file
 * transfer on a few storage methods, which TStringList supplies. Loading runs from a stream
 * through DecodeText to SetText, which adds line by line through Add, so a sorted list puts each
 * line in its place. Find, a binary search, serves both Add and IndexOf in a sorted list and needs
 * the lines to be in CompareStrings order.
 */
#include "script/StdClassesLists.h"

#include "platform/base/Win1251.h"
#include "script/StdClassesStreams.h"
#include "script/StdArgs.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>

namespace {

QString ListMessage(const char* text, int value) {
    return QString::fromLatin1(text).arg(value);
}

// Code 0 is no blank here because it ends a comma text.
bool IsBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= ' '; }

// A comma-text item is quoted when it is empty or holds a blank, a control character, a
// quote or a comma.
bool NeedsQuotes(const QString& s) {
    if (s.isEmpty()) return true;
    return std::any_of(s.begin(), s.end(), [](QChar c) {
        return c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char(',');
    });
}

QString Quoted(const QString& s) {
    QString out = s;
    // Inner quotes are doubled so that ReadQuoted can tell them from the closing one: a"b is
    // written as "a""b".
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

// Reads a quoted item at `i` (on the opening quote); doubled quotes stand for one. Without a
// closing quote the rest of the text is the item.
QString ReadQuoted(const QString& text, qsizetype& i) {
    QString out;
    // Leaves `i` just behind the closing quote, or at the end of the text. From "a""b",c it
    // returns a"b and stops on the comma.
    ++i;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('"')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                out += QLatin1Char('"');
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        out += text[i++];
    }
    return out;
}

// The bytes of a text file as text: UTF-8 with its mark or when the bytes are valid UTF-8
// beyond ASCII, Windows-1251 otherwise (the files of the original workstations).
QString DecodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Russian text in Windows-1251 rarely passes as UTF-8. The bytes E4 E0, for example, fail
    // because E4 must be followed by a byte from 80 to BF. Plain ASCII passes and reads the same
    // either way.
    if (!utf8.hasError()) return text;
    return win1251::decode(bytes);
}

}  // namespace

// TList --------------------------------------------------------------------------------------

TList::TList(QObject* parent) : QObject(parent) {}

void TList::checkIndex(int index) const {
    if (index < 0 || index >= items_.size()) throw ListIndexError(index);
}

int TList::Add(const TListItem& item) {
    if (items_.size() >= kMaxListSize) throw EListError(ListMessage("List capacity out of bounds (%1)", kMaxListSize + 1));
    items_.append(item);
    // Keeps capacity_ from falling below the count, which Expand and SetCapacity rely on. Deleting
    // items leaves it as it is.
    capacity_ = std::max(capacity_, Count());
    return Count() - 1;
}

void TList::Clear() {
    items_.clear();
    capacity_ = 0;
}

void TList::Delete(int index) {
    checkIndex(index);
    items_.removeAt(index);
}

void TList::Exchange(int index1, int index2) {
    checkIndex(index1);
    checkIndex(index2);
    items_.swapItemsAt(index1, index2);
}

TList* TList::Expand() {
    // Grows the room as the class library does: by a quarter, at least by 4 or 16.
    if (Count() == capacity_) {
        // Capacity 0 grows to 4, 12 to 28 and 100 to 125. The bound in the next step keeps
        // SetCapacity from refusing a list close to the limit.
        const int delta = capacity_ > 64 ? capacity_ / 4 : capacity_ > 8 ? 16 : 4;
        SetCapacity(std::min(kMaxListSize, capacity_ + delta));
    }
    return this;
}

TListItem TList::First() const { return Get(0); }

// An empty list asks for index -1 here, so it raises the index error just as First does.
TListItem TList::Last() const { return Get(Count() - 1); }

// Items compare by address, so nil also finds a reference whose object has been freed.
int TList::IndexOf(const TListItem& item) const { return int(items_.indexOf(item)); }

void TList::Insert(int index, const TListItem& item) {
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > items_.size()) throw ListIndexError(index);
    items_.insert(index, item);
    capacity_ = std::max(capacity_, Count());
}

void TList::Move(int from, int to) {
    if (from == to) return;
    checkIndex(from);
    checkIndex(to);
    // `to` is the place the item has afterwards: moving 0 to 2 in a, b, c, d gives b, c, a, d.
    items_.move(from, to);
}

int TList::Remove(const TListItem& item) {
    const int index = IndexOf(item);
    if (index >= 0) items_.removeAt(index);
    return index;
}

void TList::Pack() {
    // References to objects freed in the meantime have the value 0 too, so they go together with
    // the plain nil items.
    items_.removeIf([](const TListItem& i) { return i.value() == 0; });
}

void TList::SetCapacity(int capacity) {
    if (capacity < Count() || capacity > kMaxListSize)
        throw EListError(ListMessage("List capacity out of bounds (%1)", capacity));
    items_.reserve(capacity);
    capacity_ = capacity;
}

void TList::SetCount(int count) {
    if (count < 0 || count > kMaxListSize) throw EListError(ListMessage("List count out of bounds (%1)", count));
    // The room is raised before the items are added. A smaller count cuts items off the end but
    // keeps the capacity.
    if (count > capacity_) SetCapacity(count);
    items_.resize(count);
}

TListItem TList::Get(int index) const {
    checkIndex(index);
    return items_[index];
}

void TList::Put(int index, const TListItem& item) {
    checkIndex(index);
    items_[index] = item;
}

// TStrings -----------------------------------------------------------------------------------

TStrings::TStrings(QObject* parent) : TPersistent(parent) {}

void TStrings::IndexError(int index) {
    throw EStringListError(ListMessage("List index out of bounds (%1)", index));
}

int TStrings::CompareStrings(const QString& a, const QString& b) {
    // Texts that differ only in letter case are equal whatever the collation says, so searches and
    // duplicate checks treat them as one.
    if (a.compare(b, Qt::CaseInsensitive) == 0) return 0;
    return CollateTexts(a, b, Qt::CaseInsensitive);
}

void TStrings::Put(int index, const QString& text) {
    // The object is fetched first because Delete drops it along with the line. A descendant that
    // refuses insertion at a given place must override this method.
    QObject* object = GetObject(index);
    Delete(index);
    InsertObject(index, text, object);
}

// Storage without objects may leave this and PutObject as they are: AddObject then adds the text
// and the object is ignored.
QObject* TStrings::GetObject(int) const { return nullptr; }

void TStrings::PutObject(int, QObject*) {}

int TStrings::Add(const QString& text) {
    const int index = GetCount();
    Insert(index, text);
    return index;
}

int TStrings::AddObject(const QString& text, QObject* object) {
    // The index must come from Add, since a sorted list chooses the place itself. When a duplicate
    // is ignored, this is the index of the existing line, and that line receives the object.
    const int index = Add(text);
    PutObject(index, object);
    return index;
}

void TStrings::AddStrings(const TStrings& strings) {
    // A copy first: the list may be added to itself.
    const int count = strings.GetCount();
    QList<std::pair<QString, QPointer<QObject>>> items;
    for (int i = 0; i < count; ++i) items.append({strings.Get(i), strings.GetObject(i)});
    for (const auto& [text, object] : items) AddObject(text, object);
}

void TStrings::Assign(const QObject* source) {
    if (auto* strings = qobject_cast<const TStrings*>(source)) {
        // Without this test the list would be emptied before it is read.
        if (strings == this) return;
        Clear();
        AddStrings(*strings);
        return;
    }
    TPersistent::Assign(source);
}

// Stricter than IndexOf: letter case counts and the lines must be in the same order. Objects are
// not compared.
bool TStrings::Equals(const TStrings& strings) const {
    const int count = GetCount();
    if (count != strings.GetCount()) return false;
    for (int i = 0; i < count; ++i)
        if (Get(i) != strings.Get(i)) return false;
    return true;
}

void TStrings::Exchange(int index1, int index2) {
    // Text and object of the first line are set aside because the next Put overwrites them.
    const QString text = Get(index1);
    QPointer<QObject> object = GetObject(index1);
    Put(index1, Get(index2));
    PutObject(index1, GetObject(index2));
    Put(index2, text);
    PutObject(index2, object);
}

int TStrings::IndexOf(const QString& text) const {
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (CompareStrings(Get(i), text) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(const QString& name) const {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const QString line = Get(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without an equals sign have no name and are passed over. The name width finds the
        // line Width=10, and an empty name finds a line that starts with the sign.
        if (eq >= 0 && CompareStrings(line.left(eq), name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const QObject* object) const {
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

void TStrings::InsertObject(int index, const QString& text, QObject* object) {
    Insert(index, text);
    PutObject(index, object);
}

void TStrings::Move(int from, int to) {
    if (from == to) return;
    const QString text = Get(from);
    QPointer<QObject> object = GetObject(from);
    // Tested before Delete, so a bad target leaves the list whole; Get has already refused a bad
    // source. The target is the index after the line has been taken out.
    if (to < 0 || to >= GetCount()) IndexError(to);
    Delete(from);
    InsertObject(to, text, object);
}

void TStrings::LoadFromFile(const QString& fileName) {
    TFileStream stream(fileName, kFileOpenRead);
    LoadFromStream(stream);
}

void TStrings::SaveToFile(const QString& fileName) const {
    TFileStream stream(fileName, kFileCreate);
    SaveToStream(stream);
}

void TStrings::LoadFromStream(TStream& stream) {
    // Reads from the stream's current position, not from its start.
    SetText(DecodeText(stream.ReadRest()));
}

void TStrings::SaveToStream(TStream& stream) const {
    // The text is always written as Windows-1251, even when it was loaded from UTF-8.
    const QByteArray bytes = win1251::encode(Text());
    stream.WriteBuffer(bytes.constData(), bytes.size());
}

// The lines a, b c and an empty one give a,"b c","". Quoting an empty line keeps a list of one
// empty line apart from an empty list, which gives an empty text.
QString TStrings::CommaText() const {
    const int count = GetCount();
    if (count == 1 && Get(0).isEmpty()) return QStringLiteral("\"\"");
    QStringList parts;
    for (int i = 0; i < count; ++i) {
        const QString s = Get(i);
        parts << (NeedsQuotes(s) ? Quoted(s) : s);
    }
    return parts.join(QLatin1Char(','));
}

void TStrings::SetCommaText(const QString& text) {
    BeginUpdate();
    Clear();
    qsizetype i = 0;
    const qsizetype n = text.indexOf(QChar(0)) >= 0 ? text.indexOf(QChar(0)) : text.size();
    while (i < n && IsBlank(text[i])) ++i;
    // Blanks separate items just as commas do: a b, "c,d" gives the three lines a, b and c,d. Two
    // commas in a row give an empty line between them.
    while (i < n) {
        QString item;
        if (text[i] == QLatin1Char('"')) {
            // The text is cut at its end mark so that an item without a closing quote cannot run
            // past a code 0.
            item = ReadQuoted(text.left(n), i);
        } else {
            const qsizetype start = i;
            while (i < n && text[i].unicode() > ' ' && text[i] != QLatin1Char(',')) ++i;
            item = text.mid(start, i - start);
        }
        Add(item);
        while (i < n && IsBlank(text[i])) ++i;
        // One comma is taken together with the blanks behind it. At the end of the text the loop
        // then stops, so a trailing comma adds no empty line.
        if (i < n && text[i] == QLatin1Char(',')) {
            do ++i;
            while (i < n && IsBlank(text[i]));
        }
    }
    EndUpdate();
}

QString TStrings::Names(int index) const {
    const QString line = Get(index);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq);
}

QString TStrings::Values(const QString& name) const {
    const int index = IndexOfName(name);
    // Skips the name and the sign: for Width=10 and the name width, the value starts at position
    // 6. Later equals signs belong to the value.
    return index < 0 ? QString() : Get(index).mid(name.size() + 1);
}

void TStrings::SetValues(const QString& name, const QString& value) {
    const int index = IndexOfName(name);
    // An empty value removes the line, so this method cannot store a name with nothing after the
    // sign.
    if (value.isEmpty()) {
        if (index >= 0) Delete(index);
        return;
    }
    // A new name is added whole, so that a sorted list takes it too.
    if (index < 0) Add(name + QLatin1Char('=') + value);
    else Put(index, name + QLatin1Char('=') + value);
}

QString TStrings::Text() const {
    QString out;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        out += Get(i);
        out += QLatin1String("\r\n");
    }
    return out;
}

void TStrings::SetText(const QString& text) {
    BeginUpdate();
    Clear();
    const qsizetype zero = text.indexOf(QChar(0));
    const qsizetype n = zero < 0 ? text.size() : zero;
    qsizetype i = 0;
    // A line break ends a line and does not start another: a CR LF gives one line, and a CR LF CR
    // LF b gives a, an empty line and b. This way the output of Text reads back without an extra
    // line.
    while (i < n) {
        const qsizetype start = i;
        while (i < n && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) ++i;
        Add(text.mid(start, i - start));
        // Taking an optional CR and then an optional LF makes CR LF count as one break.
        if (i < n && text[i] == QLatin1Char('\r')) ++i;
        if (i < n && text[i] == QLatin1Char('\n')) ++i;
    }
    EndUpdate();
}

QStringList TStrings::toStringList() const {
    QStringList out;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) out << Get(i);
    return out;
}

// TStringList --------------------------------------------------------------------------------

TStringList::TStringList(QObject* parent) : TStrings(parent) {}

void TStringList::checkIndex(int index) const {
    if (index < 0 || index >= items_.size()) IndexError(index);
}

void TStringList::checkUnsorted() const {
    // Put, InsertObject and Move come here first: a text placed by index could break the order
    // that Find needs.
    if (sorted_) throw EStringListError(QStringLiteral("Operation not allowed on sorted string list"));
}

QString TStringList::Get(int index) const {
    checkIndex(index);
    return items_[index].text;
}

void TStringList::Put(int index, const QString& text) {
    checkUnsorted();
    checkIndex(index);
    // Only the text changes; the line keeps its object.
    items_[index].text = text;
}

QObject* TStringList::GetObject(int index) const {
    checkIndex(index);
    return items_[index].object;
}

void TStringList::PutObject(int index, QObject* object) {
    checkIndex(index);
    // Allowed in a sorted list as well, because objects play no part in the order.
    items_[index].object = object;
}

// Does not look at sorted_ itself: InsertObject refuses sorted lists beforehand, and Add passes
// the place that Find gave.
void TStringList::insertItem(int index, const QString& text, QObject* object) {
    if (index < 0 || index > items_.size()) IndexError(index);
    if (items_.size() >= kMaxListSize) throw EStringListError(ListMessage("List capacity out of bounds (%1)", kMaxListSize + 1));
    items_.insert(index, Item{text, object});
    capacity_ = std::max(capacity_, GetCount());
}

void TStringList::Insert(int index, const QString& text) { InsertObject(index, text, nullptr); }

void TStringList::InsertObject(int index, const QString& text, QObject* object) {
    checkUnsorted();
    insertItem(index, text, object);
}

void TStringList::Delete(int index) {
    checkIndex(index);
    items_.removeAt(index);
}

void TStringList::SetCapacity(int capacity) {
    if (capacity < GetCount() || capacity > kMaxListSize)
        throw EStringListError(ListMessage("List capacity out of bounds (%1)", capacity));
    items_.reserve(capacity);
    capacity_ = capacity;
}

int TStringList::Add(const QString& text) {
    if (!sorted_) {
        insertItem(GetCount(), text, nullptr);
        return GetCount() - 1;
    }
    int index = 0;
    // The duplicate setting counts only in a sorted list. dupIgnore keeps the old text even if its
    // letter case differs, and dupAccept inserts the new line before its equals.
    if (Find(text, index)) {
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) throw EStringListError(QStringLiteral("String list does not allow duplicates"));
    }
    insertItem(index, text, nullptr);
    return index;
}

void TStringList::Exchange(int index1, int index2) {
    checkIndex(index1);
    checkIndex(index2);
    items_.swapItemsAt(index1, index2);
}

void TStringList::Move(int from, int to) {
    // Refused before anything changes, so a sorted list loses no line.
    checkUnsorted();
    if (from == to) return;
    checkIndex(from);
    checkIndex(to);
    items_.move(from, to);
}

int TStringList::IndexOf(const QString& text) const {
    // Both ways give the first match, but an unsorted list has to be scanned line by line.
    if (!sorted_) return TStrings::IndexOf(text);
    int index = 0;
    return Find(text, index) ? index : -1;
}

bool TStringList::Find(const QString& text, int& index) const {
    // The first of equal texts, or where the text would be inserted.
    int low = 0, high = GetCount() - 1;
    bool found = false;
    // A match does not stop the search, which goes on to the left for an earlier equal. In a, b,
    // b, c the text b is met at 1, then a at 0 moves low to 1, the result. The text bb is not
    // found and gives 3, its place before c. `index` is set in both cases.
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = CompareStrings(items_[mid].text, text);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) found = true;
        }
    }
    index = low;
    return found;
}

void TStringList::Sort() {
    // A stable sort keeps lines that compare equal in their former order; objects move with their
    // texts.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
}

void TStringList::SetSorted(bool sorted) {
    // Sorts only on the change from unsorted to sorted. Duplicates already in the list stay, and
    // switching off leaves the present order.
    if (sorted && !sorted_) Sort();
    sorted_ = sorted;
}
