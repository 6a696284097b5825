/*
 * Turns objects into nested elements and reads them back, with plain objects, items and
 * collections sharing the same property routines. A document read enters through SetXML, where
 * readDocument finds the root element and passes its content to the virtual SetInnerXML; child
 * elements then become property values or, in a collection, new items that read their own content.
 * Writing runs the other way, from GetInnerXML down to PropertiesToXML. A collection and its items
 * point at each other, so insertItem, SetCollection and Clear change both sides together.
 */
#include "lib/XMLObject.h"

#include "platform/base/Win1251.h"
#include "lib/XMLProperties.h"
#include "lib/XMLReadLog.h"
#include "lib/XMLScanner.h"
#include "lib/XMLValue.h"

#include <QFile>

namespace {

constexpr QByteArrayView kCollectionMark = "Collection";
constexpr QByteArrayView kListSuffix = "-list";
constexpr QByteArrayView kCrLf = "\r\n";
constexpr QByteArrayView kHeader = "<?xml version = \"1.0\"?>";

QByteArrayView className(const QMetaObject& metaObject) {
    QByteArrayView name(metaObject.className());
    qsizetype colon = name.lastIndexOf("::");
    return colon < 0 ? name : name.sliced(colon + 2);
}

void appendElement(QByteArray& out, QByteArrayView name, const QByteArray& content) {
    out += '<';
    out += name;
    out += '>';
    out += content;
    out += "</";
    out += name;
    out += '>';
}

}  // namespace

void AppendLinesCrLf(QByteArray& out, QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        out += text.sliced(i, end - i);
        out += kCrLf;
        i = end;
        // CR LF counts as one break, but LF CR as two: "a\n\rb" gives the lines "a", "" and "b".
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
}

namespace {

// Where char is signed, the cast keeps Windows-1251 letters from comparing as negative and
// counting as blank. Empty text is blank.
bool isBlank(QByteArrayView text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) > 0x20) return false;
    return true;
}

QString nameText(QByteArrayView name) { return win1251::decode(name); }

// Reads the root element of a document into `read(content)`, collecting warnings.
template <class Read>
XMLReadReport readDocument(QByteArrayView xml, const QByteArray& tag, Read&& read) {
    XMLReadReport report;
    xmlread::Session session(xml);
    // Has to live until read returns: the nested searches work on views into these same bytes and
    // take their marks from this map.
    xmlscan::MarkupMap map(xml);
    bool found = false;
    QByteArrayView content = xmlscan::FindElementText(xml, tag, &found);
    if (!found && !isBlank(xml))
        xmlread::Warn(QStringLiteral("В документе нет элемента «%1», прочитан пустой документ.")
                          .arg(nameText(tag)));
    {
        xmlread::Level level(tag);
        // Runs even when the root was not found, so such a document still empties a collection.
        read(content);
    }
    report.warnings = session.warnings();
    return report;
}

}  // namespace

QString XMLReadReport::text() const {
    QStringList lines;
    if (fileMissing) lines << QStringLiteral("Файл «%1» не найден, прочитан пустой документ.").arg(fileName);
    lines << warnings;
    return lines.join(u'\n');
}

QByteArray XMLObjectTagName(const QMetaObject& metaObject) {
    QByteArrayView name = className(metaObject);
    return name.isEmpty() ? QByteArray() : name.sliced(1).toByteArray();
}

QByteArray XMLItemTagName(const QMetaObject& metaObject) {
    QByteArrayView name = className(metaObject);
    // For "TSect_CollectionItem" the mark is at 6, so five characters from 1 on remain. A mark at
    // 0 or -1 (not found) leaves nothing to cut out, and the tag is empty.
    qsizetype mark = name.indexOf(kCollectionMark);
    return mark < 1 ? QByteArray() : name.sliced(1, mark - 1).toByteArray();
}

QByteArray XMLCollectionTagName(const QMetaObject& metaObject) {
    return XMLItemTagName(metaObject) + kListSuffix.toByteArray();
}

QByteArray PropertiesToXML(const QObject* object) {
    QByteArray out;
    if (!object) return out;
    for (const XMLPropertyInfo& p : XMLClassInfo::of(*object->metaObject()).properties()) {
        out += '<';
        out += p.name;
        out += '>';
        AppendPropertyXMLText(out, object, p.property, p.kind);
        out += "</";
        out += p.name;
        out += ">\r\n";
    }
    return out;
}

// Needs an object, unlike PropertiesToXML, which accepts null. Properties without an element in
// the text keep their values, and elements without a property are skipped.
void XMLToProperties(QObject* object, QByteArrayView xml) {
    const XMLClassInfo& info = XMLClassInfo::of(*object->metaObject());
    std::size_t next = 0;
    qsizetype stop = xmlscan::ForEachElement(xml, [&](QByteArrayView name, QByteArrayView content) {
        const XMLPropertyInfo* p = info.find(name, next);
        if (!p) return;
        try {
            SetPropertyFromXMLText(object, p->property, p->kind, content);
        } catch (const EXMLException&) {
            // Passes unchanged: it may already name an inner property, and wrapping it again would
            // bury that name under each outer level.
            throw;
        } catch (const std::exception& e) {
            throw EXMLException(u'(' + ErrorMessage(e) + QStringLiteral(")Error Processing XML - ") + nameText(name));
        }
    });
    if (stop != xmlscan::kNoPos) xmlread::EarlyEnd(xml, stop);
}

// --- TXMLObject

TXMLObject::TXMLObject(QObject* parent) : TPersistent(parent) {}

QByteArray TXMLObject::GetInnerXML() const { return PropertiesToXML(this); }

void TXMLObject::SetInnerXML(QByteArrayView xml) { XMLToProperties(this, xml); }

QByteArray TXMLObject::GetTagName() const { return XMLObjectTagName(*metaObject()); }

XMLReadReport TXMLObject::SetXML(QByteArrayView xml) {
    return readDocument(xml, GetTagName(), [this](QByteArrayView content) { SetInnerXML(content); });
}

void TXMLObject::Assign(const QObject* source) { AssignError(source, this); }

// --- TXMLCollectionItem

TXMLCollectionItem::TXMLCollectionItem(TXMLCollection* collection) {
    if (collection) collection->insertItem(this);
}

// Takes the item off the list, or the collection would keep a dangling pointer and delete it
// again. After Clear has detached the item, this does nothing.
TXMLCollectionItem::~TXMLCollectionItem() { SetCollection(nullptr); }

// Ownership moves with the item: with null the caller has to delete it. Giving the present
// collection changes nothing, neither position nor ID.
void TXMLCollectionItem::SetCollection(TXMLCollection* collection) {
    if (collection == collection_) return;
    if (collection_) collection_->items_.removeOne(this);
    collection_ = nullptr;
    id_ = 0;
    if (collection) collection->insertItem(this);
}

int TXMLCollectionItem::Index() const {
    return collection_ ? int(collection_->items_.indexOf(const_cast<TXMLCollectionItem*>(this))) : -1;
}

void TXMLCollectionItem::SetIndex(int index) {
    const int current = Index();
    if (current >= 0 && current != index) collection_->Move(current, index);
}

QByteArray TXMLCollectionItem::GetInnerXML() const { return PropertiesToXML(this); }

void TXMLCollectionItem::SetInnerXML(QByteArrayView xml) { XMLToProperties(this, xml); }

QByteArray TXMLCollectionItem::GetTagName() const { return XMLItemTagName(*metaObject()); }

void TXMLCollectionItem::Assign(const QObject* source) { AssignError(source, this); }

// --- TXMLCollection

TXMLCollection::TXMLCollection(QObject* parent)
    : TXMLCollection(XMLItemClass::of<TXMLCollectionItem>(), parent) {}

TXMLCollection::TXMLCollection(XMLItemClass itemClass, QObject* parent)
    : TPersistent(parent), itemClass_(itemClass) {}

TXMLCollection::~TXMLCollection() { Clear(); }

QByteArray TXMLCollection::GetPropertiesXML() const { return PropertiesToXML(this); }

QByteArray TXMLCollection::GetInnerXML() const {
    QByteArray out;
    // Breaks inside property values become CR LF here too; the items' XML below goes in as it
    // comes.
    AppendLinesCrLf(out, GetPropertiesXML());
    const QByteArray tag = GetItemTagName();
    for (const TXMLCollectionItem* item : items_) {
        appendElement(out, tag, item->GetInnerXML());
        out += kCrLf;
    }
    return out;
}

void TXMLCollection::SetInnerXML(QByteArrayView xml) {
    Clear();
    const QByteArray itemTag = GetItemTagName();
    const XMLClassInfo& info = XMLClassInfo::of(*metaObject());
    std::size_t next = 0;
    qsizetype stop = xmlscan::ForEachElement(xml, [&](QByteArrayView name, QByteArrayView content) {
        // Checked before the properties, so a property named like the item tag would be taken for
        // an item. The item tag has to match in case, property names need not.
        if (name == itemTag) {
            TXMLCollectionItem* item = Add();
            xmlread::Level level(itemTag, Count() - 1);
            xmlread::Nesting nesting;
            item->SetInnerXML(content);
        } else if (const XMLPropertyInfo* p = info.find(name, next)) {
            SetPropertyFromXMLText(this, p->property, p->kind, content);
        }
    });
    if (stop != xmlscan::kNoPos) xmlread::EarlyEnd(xml, stop);
}

QByteArray TXMLCollection::GetItemTagName() const { return XMLItemTagName(*itemClass_.metaObject); }

// TXMLItemsCollection has no Q_OBJECT, so by itself it reports TXMLCollection and gives
// "XML-list"; another tag needs a descendant with the macro or an override.
QByteArray TXMLCollection::GetTagName() const { return XMLCollectionTagName(*metaObject()); }

// Nothing is appended here: the item's constructor does that through insertItem, so an item class
// must pass the collection on to its base.
TXMLCollectionItem* TXMLCollection::Add() { return itemClass_.create(this); }

QByteArray TXMLCollection::GetXML() const {
    QByteArray out;
    appendElement(out, GetTagName(), GetInnerXML());
    return out;
}

TXMLCollectionItem* TXMLCollection::GetItem(int index) const {
    if (index < 0 || index >= items_.size()) throw ListIndexError(index);
    return items_[index];
}

XMLReadReport TXMLCollection::LoadFromFile(const QString& fileName) {
    bool found = false;
    QByteArray text = LoadStrFromFile(fileName, &found);
    // Clears the collection even for a missing file, whose text is empty. The file fields are
    // filled afterwards because SetXML returns a new report. A file that exists but cannot be
    // opened has thrown above, with the items untouched.
    XMLReadReport report = SetXML(text);
    report.fileMissing = !found;
    report.fileName = fileName;
    return report;
}

void TXMLCollection::SaveToFile(const QString& fileName) const {
    SaveStrToFile(kHeader.toByteArray() + GetXML(), fileName);
}

XMLReadReport TXMLCollection::SetXML(QByteArrayView xml) {
    return readDocument(xml, GetTagName(), [this](QByteArrayView content) { SetInnerXML(content); });
}

// Emptying the list and the back pointers first turns each item's SetCollection(nullptr) into a
// no-op, so no destructor searches or changes the list. nextId_ is kept: after items 0, 1 and 2
// are cleared, the next one gets ID 3.
void TXMLCollection::Clear() {
    QList<TXMLCollectionItem*> items;
    items.swap(items_);
    for (TXMLCollectionItem* item : items) {
        item->collection_ = nullptr;
        delete item;
    }
}

void TXMLCollection::Delete(int index) { delete GetItem(index); }

// The item must not be in another collection, or that one would keep it on its list too.
void TXMLCollection::insertItem(TXMLCollectionItem* item) {
    item->collection_ = this;
    item->id_ = nextId_++;
    items_.append(item);
}

TXMLCollectionItem* TXMLCollection::FindItemID(int id) const {
    for (TXMLCollectionItem* item : items_)
        if (item->id_ == id) return item;
    return nullptr;
}

TXMLCollectionItem* TXMLCollection::Insert(int index) {
    // An index equal to Count() appends. With three items, Insert(1) adds the new one at 3, then
    // moves it to 1.
    if (index < 0 || index > items_.size()) throw ListIndexError(index);
    TXMLCollectionItem* item = Add();
    items_.move(items_.size() - 1, index);
    return item;
}

void TXMLCollection::Move(int from, int to) {
    if (from < 0 || from >= items_.size()) throw ListIndexError(from);
    if (to < 0 || to >= items_.size()) throw ListIndexError(to);
    // The target is the position in the finished list: moving 0 to 2 turns A, B, C into B, C, A.
    items_.move(from, to);
}

void TXMLCollection::Assign(const QObject* source) {
    auto* other = qobject_cast<const TXMLCollection*>(source);
    if (!other) AssignError(source, this);
    if (other == this) return;  // copying onto itself would only empty it
    Clear();
    // Only items are copied, not the collection's own properties. The item class must override
    // Assign, since the base version raises an error.
    for (const TXMLCollectionItem* item : other->items_) Add()->Assign(item);
}

// --- text and stream routines

QByteArray LoadStrFromFile(const QString& fileName, bool* found) {
    if (found) *found = false;
    QFile file(fileName);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EXMLIOException(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    if (found) *found = true;
    QByteArray text = file.readAll();
    qsizetype zero = text.indexOf('\0');
    if (zero >= 0) text.truncate(zero);
    return text;
}

void SaveStrToFile(QByteArrayView text, const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EXMLIOException(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    // QFile buffers, so the flush brings out a write error, such as a full disk, while it can
    // still be thrown from here.
    if (file.write(text.data(), text.size()) != text.size() || !file.flush())
        throw EXMLIOException(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

QByteArray LoadStrFromStream(QIODevice* stream) {
    if (!stream) throw EXMLIOException(QStringLiteral("Could not load from Stream: Stream is not assigned"));
    // A seekable stream is read from its start, wherever it stood; a sequential one cannot go back
    // and gives what is left.
    if (!stream->isSequential()) stream->seek(0);
    QByteArray text = stream->readAll();
    qsizetype zero = text.indexOf('\0');
    if (zero >= 0) text.truncate(zero);
    return text;
}

void SaveStrToStream(QByteArrayView text, QIODevice* stream) {
    if (!stream) throw EXMLIOException(QStringLiteral("Could not save to Stream: Stream is not assigned"));
    if (stream->write(text.data(), text.size()) != text.size())
        throw EXMLIOException(QStringLiteral("Could not save to Stream: ") + stream->errorString());
}
