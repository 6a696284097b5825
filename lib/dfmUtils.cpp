/*
 * Saves a tree of QObjects to a layout file, as text or binary, and applies such a file to a tree
 * that already exists. Saving first captures the properties and named children into DfmNode
 * records, which one of the two writers then turns into bytes. Loading picks the reader by the
 * start of the file, rebuilds the records and applies them to objects found by name; it creates no
 * objects. While a save or load works on a component, the component stands in a shared set of busy
 * objects, which IsComponentReady consults.
 */
#include "lib/dfmUtils.h"

#include "lib/WholeFile.h"

#include <QDataStream>
#include <QFile>
#include <QMetaProperty>
#include <QSet>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace {

// A component as its file holds it.
struct DfmNode {
    QString name, className;
    std::vector<std::pair<QString, QVariant>> props;
    std::vector<DfmNode> children;
    // The order the file holds them in: (child?, index), so that a load applies what came
    // before an error and nothing after it. Empty: the properties, then the children.
    std::vector<std::pair<bool, size_t>> order;
};

// Nesting and counts a layout file may hold: far beyond any menu, small enough that a damaged
// file cannot exhaust the stack or memory.
constexpr int kMaxDepth = 32;
constexpr quint32 kMaxCount = 10000;
const QByteArray kBinarySignature = QByteArrayLiteral("TPF0");
const char* const kStoredAsText = "StoredAsText";

QSet<const QObject*>& busy() {
    static QSet<const QObject*> set;
    return set;
}

// Marks a component as busy for the length of a block. The destructor clears the mark, so an early
// return or an exception does not leave the component busy.
class BusyScope {
public:
    explicit BusyScope(const QObject* c) : c_(c) { busy().insert(c); }
    ~BusyScope() { busy().remove(c_); }

private:
    const QObject* c_;
};

// Records an object and, recursively, its children.
DfmNode capture(const QObject* c) {
    DfmNode node{c->objectName(), QString::fromLatin1(c->metaObject()->className()), {}, {}};
    const QMetaObject* mo = c->metaObject();
    // Starts after QObject's own properties: the object name is already held as the node's name.
    for (int i = QObject::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        QMetaProperty p = mo->property(i);
        // A property that cannot be written could not be applied on load, so it is left out.
        if (!p.isReadable() || !p.isWritable() || !p.isStored()) continue;
        QVariant v = p.read(c);
        // An enumeration is held by its key name; applyProp turns the name back into the number.
        if (p.isEnumType()) v = QString::fromLatin1(p.enumerator().valueToKey(v.toInt()));
        node.props.emplace_back(QString::fromLatin1(p.name()), v);
    }
    // A load finds children by name, so a child without one is skipped, together with everything
    // below it.
    for (const QObject* child : c->children())
        if (!child->objectName().isEmpty()) node.children.push_back(capture(child));
    return node;
}

// Translates an enumeration's key into its number before the property is set. SetPublishedProp
// converts with toInt, which would make 0 of a key name. An unknown key is a failure.
bool applyProp(QObject* c, const QString& name, const QVariant& value) {
    const int index = c->metaObject()->indexOfProperty(name.toLatin1().constData());
    QVariant v = value;
    if (index >= 0 && c->metaObject()->property(index).isEnumType() && v.metaType().id() == QMetaType::QString) {
        bool ok = false;
        int key = c->metaObject()->property(index).enumerator().keyToValue(v.toString().toLatin1().constData(), &ok);
        if (!ok) return false;
        v = key;
    }
    return SetPublishedProp(c, name, v);
}

// Applies a node in file order and stops at the first property or child that fails. What was
// applied before that stays in place.
bool apply(const DfmNode& node, QObject* c) {
    std::vector<std::pair<bool, size_t>> order = node.order;
    // The binary reader records no order, so properties come first and then children, as that form
    // stores them.
    if (order.empty()) {
        for (size_t i = 0; i < node.props.size(); ++i) order.emplace_back(false, i);
        for (size_t i = 0; i < node.children.size(); ++i) order.emplace_back(true, i);
    }
    for (const auto& [isChild, i] : order) {
        if (!isChild) {
            if (!applyProp(c, node.props[i].first, node.props[i].second)) return false;
            continue;
        }
        const DfmNode& child = node.children[i];
        // Only direct children are searched, so an object of the same name deeper in the tree is
        // not mistaken for this one.
        QObject* target = c->findChild<QObject*>(child.name, Qt::FindDirectChildrenOnly);
        if (!target || !apply(child, target)) return false;
    }
    return true;
}

// ---- text form

QString quoted(const QString& s) {
    // A quote inside the text is doubled, so it's becomes 'it''s'; TextReader::string undoes this.
    QString q = s;
    q.replace(u'\'', QStringLiteral("''"));
    return u'\'' + q + u'\'';
}

// Writes one object, indented by two blanks per level: the header with name and class, a line for
// each property, the children, then "end".
void writeText(const DfmNode& n, int depth, QString& out) {
    const QString pad(depth * 2, u' ');
    out += pad + QStringLiteral("object ") + n.name + QStringLiteral(": ") + n.className + u'\n';
    for (const auto& [name, v] : n.props) {
        out += pad + QStringLiteral("  ") + name + QStringLiteral(" = ");
        switch (v.metaType().id()) {
        case QMetaType::Bool: out += v.toBool() ? QStringLiteral("True") : QStringLiteral("False"); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: out += QString::number(v.toLongLong()); break;
        case QMetaType::Double: out += QString::number(v.toDouble(), 'g', 17); break;
        case QMetaType::QStringList: {
            out += u'(';
            const QStringList list = v.toStringList();
            // Each item goes on its own line. The gap is needed: two quoted items written side by
            // side would be read as one text with a quote inside. An empty list becomes "()".
            for (qsizetype i = 0; i < list.size(); ++i) out += u'\n' + pad + QStringLiteral("    ") + quoted(list[i]);
            out += u')';
            break;
        }
        // Other kinds go out as quoted text, among them the enumeration keys, which capture has
        // already turned into text.
        default: out += quoted(v.toString()); break;
        }
        out += u'\n';
    }
    for (const DfmNode& child : n.children) writeText(child, depth + 1, out);
    out += pad + QStringLiteral("end\n");
}

// Reads the text form by recursive descent, moving one position forward through the text. Blanks
// and line breaks between the parts do not matter, and the words "object", "end", "True" and
// "False" are accepted in any letter case.
class TextReader {
public:
    explicit TextReader(const QString& text) : t_(text) {}

    // Reads one object up to its "end". On a failure the node keeps what was read before the
    // damage, so that the caller can still apply it.
    bool object(DfmNode& node, int depth) {
        if (depth > kMaxDepth || !word(QStringLiteral("object"))) return false;
        node.name = ident();
        if (node.name.isEmpty()) return false;
        // The class name may be absent; apply does not look at it.
        if (peek() == u':') {
            ++i_;
            node.className = ident();
        }
        while (true) {
            skipSpace();
            // The text ran out before the closing "end", which counts as damage.
            if (i_ >= t_.size()) return false;
            if (word(QStringLiteral("end"))) return true;
            // Tested before a property name is read, because ident would accept "object" as a
            // name.
            if (lookingAt(QStringLiteral("object"))) {
                if (node.children.size() >= kMaxCount) return false;
                node.children.emplace_back();
                // Noted before the child is read, so its place among the properties follows the
                // file.
                node.order.emplace_back(true, node.children.size() - 1);
                if (!object(node.children.back(), depth + 1)) {
                    // The failure passes up through every level, and each level drops the child it
                    // was reading. What remains is the root's own properties and those of its
                    // children that were complete before the damage.
                    node.children.pop_back();  // a damaged component is not applied
                    node.order.pop_back();
                    return false;
                }
                continue;
            }
            QString name = ident();
            if (name.isEmpty() || peek() != u'=') return false;
            ++i_;
            QVariant value;
            // A property whose value cannot be read is not recorded, and neither is one beyond the
            // count limit.
            if (!readValue(value) || node.props.size() >= kMaxCount) return false;
            node.props.emplace_back(name, value);
            node.order.emplace_back(false, node.props.size() - 1);
        }
    }

private:
    void skipSpace() {
        while (i_ < t_.size() && t_[i_].isSpace()) ++i_;
    }
    // Skips blanks and returns the next character without taking it. At the end of the text it
    // gives a null character, which equals none of those the callers test for.
    QChar peek() {
        skipSpace();
        return i_ < t_.size() ? t_[i_] : QChar();
    }
    // The dot belongs to a name, so "A.B" is read as one name.
    static bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; }
    QString ident() {
        skipSpace();
        qsizetype start = i_;
        while (i_ < t_.size() && identChar(t_[i_])) ++i_;
        return t_.mid(start, i_ - start);
    }
    // Matches whole words only: "end" is not found at the start of "endless". The word itself is
    // not consumed; word does that.
    bool lookingAt(const QString& w) {
        skipSpace();
        return t_.mid(i_, w.size()).compare(w, Qt::CaseInsensitive) == 0 &&
               (i_ + w.size() >= t_.size() || !identChar(t_[i_ + w.size()]));
    }
    bool word(const QString& w) {
        if (!lookingAt(w)) return false;
        i_ += w.size();
        return true;
    }
    // Reads a quoted text and appends it to s, turning a doubled quote into a single one. Returns
    // false when the closing quote is missing.
    bool string(QString& s) {
        if (peek() != u'\'') return false;
        ++i_;
        while (i_ < t_.size()) {
            if (t_[i_] == u'\'') {
                if (i_ + 1 < t_.size() && t_[i_ + 1] == u'\'') {
                    s += u'\'';
                    i_ += 2;
                    continue;
                }
                ++i_;
                return true;
            }
            s += t_[i_++];
        }
        return false;
    }
    // The first character decides the kind: a quote begins a text, a parenthesis a list, a digit
    // or minus a number, anything else a bare word.
    bool readValue(QVariant& v) {
        QChar c = peek();
        if (c == u'\'') {
            QString s;
            if (!string(s)) return false;
            v = s;
            return true;
        }
        if (c == u'(') {
            ++i_;
            QStringList list;
            // The items follow one another without a separator other than blanks, and "()" gives
            // an empty list.
            while (peek() == u'\'') {
                QString s;
                if (!string(s) || list.size() >= qsizetype(kMaxCount)) return false;
                list << s;
            }
            if (peek() != u')') return false;
            ++i_;
            v = list;
            return true;
        }
        if (c == u'-' || c.isDigit()) {
            qsizetype start = i_++;
            while (i_ < t_.size() && (t_[i_].isDigit() || t_[i_] == u'.' || t_[i_] == u'e' || t_[i_] == u'E')) ++i_;
            QString n = t_.mid(start, i_ - start);
            bool ok = false;
            // A whole number is tried first. A double property holding 3 is written as "3" and
            // comes back as an integer; SetPublishedProp then converts it to the property's own
            // type.
            qlonglong whole = n.toLongLong(&ok);
            if (ok) {
                v = whole;
                return true;
            }
            double d = n.toDouble(&ok);
            v = d;
            return ok;
        }
        QString id = ident();
        if (id.isEmpty()) return false;
        if (id.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) v = true;
        else if (id.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) v = false;
        else v = id;  // an enumeration's key
        return true;
    }

    // Only a reference is kept, so the text must outlive the reader.
    const QString& t_;
    qsizetype i_ = 0;
};

// ---- binary form

void writeBinary(const DfmNode& n, QDataStream& out) {
    // readBinary expects exactly this sequence: name, class, property count, properties, child
    // count, children.
    out << n.name << n.className << quint32(n.props.size());
    for (const auto& [name, v] : n.props) out << name << v;
    out << quint32(n.children.size());
    for (const DfmNode& c : n.children) writeBinary(c, out);
}

// A property value as the stream writes a variant (its type, a null flag, the value): only
// the kinds a layout holds are read, a text list within the count limit; any other kind (a
// nested list, say, which the stream would read without limit) refuses the file.
bool readValue(QDataStream& in, QVariant& v) {
    quint32 type = 0;
    // The null flag is read only to get past it to the value.
    qint8 isNull = 0;
    in >> type >> isNull;
    if (in.status() != QDataStream::Ok) return false;
    switch (type) {
    case QMetaType::Bool: {
        bool b = false;
        in >> b;
        v = b;
        break;
    }
    case QMetaType::Int: {
        qint32 i = 0;
        in >> i;
        v = i;
        break;
    }
    case QMetaType::Double: {
        double d = 0;
        in >> d;
        v = d;
        break;
    }
    case QMetaType::QString: {
        QString s;
        in >> s;
        v = s;
        break;
    }
    case QMetaType::QStringList: {
        quint32 count = 0;
        in >> count;
        // The count is checked before the loop, so a damaged number cannot start a long run of
        // reads.
        if (in.status() != QDataStream::Ok || count > kMaxCount) return false;
        QStringList list;
        for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            QString s;
            in >> s;
            list << s;
        }
        v = list;
        break;
    }
    default: return false;
    }
    return in.status() == QDataStream::Ok;
}

// Reads one node and its children. Unlike the text form, any damage makes the whole load fail
// before something is applied.
bool readBinary(DfmNode& n, QDataStream& in, int depth) {
    if (depth > kMaxDepth) return false;
    quint32 count = 0;
    in >> n.name >> n.className >> count;
    // The status is tested first, since after a failed read the count means nothing.
    if (in.status() != QDataStream::Ok || count > kMaxCount) return false;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        QVariant v;
        in >> name;
        if (in.status() != QDataStream::Ok || !readValue(in, v)) return false;
        n.props.emplace_back(name, v);
    }
    in >> count;
    if (in.status() != QDataStream::Ok || count > kMaxCount) return false;
    for (quint32 i = 0; i < count; ++i) {
        n.children.emplace_back();
        // The reference to the last child stays valid during the call, which adds only to that
        // child's own lists.
        if (!readBinary(n.children.back(), in, depth + 1)) return false;
    }
    return true;
}

}  // namespace

// False for null, and for a component that is just being saved or loaded.
bool IsComponentReady(const QObject* component) { return component && !busy().contains(component); }

// Converts the value to the property's type and writes it. True means that the property exists and
// is of a supported kind, not that its setter accepted the value.
bool SetPublishedProp(QObject* component, const QString& name, const QVariant& value) {
    if (!component) return false;
    const int index = component->metaObject()->indexOfProperty(name.toLatin1().constData());
    if (index < QObject::staticMetaObject.propertyCount()) return false;  // none, or objectName
    QMetaProperty p = component->metaObject()->property(index);
    QVariant v = value;
    // A text property therefore receives "1" or "0" for a boolean, not "true" or "false".
    if (v.metaType().id() == QMetaType::Bool && p.metaType().id() != QMetaType::Bool) v = v.toBool() ? 1 : 0;
    switch (p.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float: v = v.toDouble(); break;
    case QMetaType::QString: v = v.toString(); break;
    case QMetaType::QStringList: v = v.toStringList(); break;
    case QMetaType::QVariant: break;
    case QMetaType::Bool: v = v.toBool(); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar: v = v.toInt(); break;
    default:
        // An enumeration has a type number of its own, not one of the constants above, so it can
        // be recognised only here. Its value must arrive as a number.
        if (p.isEnumType()) {
            v = v.toInt();
            break;
        }
        return false;  // 64-bit integers, records, lists of other kinds
    }
    p.write(component, v);  // a refused value leaves the property as it was
    return true;
}

// Gives the value as an integer, with 1 or 0 for a boolean property. A boolean false is the answer
// for a missing component or property and for a kind that is not ordinal, so its type tells it
// apart from a real 0.
QVariant GetPublishedOrdProp(const QObject* component, const QString& name) {
    if (!component) return false;
    const int index = component->metaObject()->indexOfProperty(name.toLatin1().constData());
    if (index < QObject::staticMetaObject.propertyCount()) return false;
    QMetaProperty p = component->metaObject()->property(index);
    switch (p.metaType().id()) {
    case QMetaType::Bool: return p.read(component).toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar: return p.read(component).toInt();
    default: return p.isEnumType() ? QVariant(p.read(component).toInt()) : QVariant(false);
    }
}

QByteArray ComponentToText(const QObject* component) {
    QString out;
    writeText(capture(component), 0, out);
    return out.toUtf8();
}

QByteArray ComponentToBinary(const QObject* component) {
    QByteArray bytes = kBinarySignature;
    // Append mode makes the stream write after the signature and not over it.
    QDataStream out(&bytes, QIODevice::Append);
    // The stream version is fixed here and in ComponentFromBinary, so the format does not depend
    // on the Qt release in use.
    out.setVersion(QDataStream::Qt_6_0);
    writeBinary(capture(component), out);
    return bytes;
}

bool ComponentFromText(const QByteArray& text, QObject* component) {
    // Kept in a named variable because the reader only refers to it.
    const QString s = QString::fromUtf8(text);
    DfmNode node;
    TextReader reader(s);
    // What was read up to a damaged place still applies, and the load then counts as failed.
    const bool whole = reader.object(node, 0);
    // apply stands first so that it runs even when the text was damaged.
    return apply(node, component) && whole;
}

bool ComponentFromBinary(const QByteArray& bytes, QObject* component) {
    if (!bytes.startsWith(kBinarySignature)) return false;
    QDataStream in(bytes.sliced(kBinarySignature.size()));
    in.setVersion(QDataStream::Qt_6_0);
    DfmNode node;
    // Nothing has been applied yet at this point, so a damaged file leaves the component
    // unchanged.
    if (!readBinary(node, in, 0)) return false;
    return apply(node, component);
}

// Mode 1 writes text, mode 2 the form that the component's StoredAsText property names, and any
// other mode binary. A file that cannot be written raises std::runtime_error.
void SaveComponentToDfm(const QString& fileName, QObject* component, int mode) {
    if (!IsComponentReady(component)) return;
    // A component without the StoredAsText property yields false here, so mode 2 then writes
    // binary.
    const bool text = mode == 2 ? GetPublishedOrdProp(component, QString::fromLatin1(kStoredAsText)).toInt() != 0 : mode == 1;
    // Set before the capture, so that the file records the form it is written in. The result is
    // ignored: a component need not have this property.
    SetPublishedProp(component, QString::fromLatin1(kStoredAsText), text);
    QByteArray bytes;
    {
        // The mark covers only the capture and is gone before the file is written.
        BusyScope scope(component);
        bytes = text ? ComponentToText(component) : ComponentToBinary(component);
    }
    if (QString why; !WriteWholeFile(fileName, bytes, &why))
        throw std::runtime_error(QStringLiteral("Не удалось записать файл %1: %2").arg(fileName, why).toStdString());
}

// Gives no error for a missing, unreadable or damaged file. A damaged text file may still have
// changed part of the component.
void LoadComponentFromDfm(const QString& fileName, QObject* component) {
    if (!component) return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();
    // The text form begins with the word "object"; everything else is tried as binary, where the
    // signature is checked.
    const bool text = bytes.left(6).trimmed().compare("object", Qt::CaseInsensitive) == 0;
    {
        BusyScope scope(component);
        if (!(text ? ComponentFromText(bytes, component) : ComponentFromBinary(bytes, component))) return;
    }
    // Overrides whatever the file itself set, so that a later save in mode 2 keeps the form the
    // file really had. A failed load does not get here.
    SetPublishedProp(component, QString::fromLatin1(kStoredAsText), text);
}
