/*
 * Moves property values between Qt objects and script values, starting from a name lookup. The
 * lookup takes the object's run-time class, builds that class's hash table on the first request,
 * and yields an entry that already holds the value kind, the access rights and the declaring
 * class's accessor. Reads go through that accessor into a local buffer, or through a variant when
 * the type does not fit there, and the kind then picks the conversion to a script value. Writes
 * run the other way: the kind picks how the script value becomes a variant, which the meta-object
 * stores. Tables are kept between calls and do not change once built.
 */
#include "script/ScriptProperties.h"

#include "lib/XMLValue.h"
#include "platform/base/Fixed.h"
#include "platform/base/Win1251.h"
#include "script/ScriptError.h"

#include <QHash>
#include <QVariant>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using PropKind = ScriptPropertyKind;

// Room for a property's value read in place (a text, a number, a pointer, a colour).
constexpr qsizetype kReadBuffer = 64;

// Sorts a property by how its bytes must be handled later; the readers and writers cast raw memory
// on the strength of this answer, so a type added here needs a matching case in valueOf and
// WriteScriptProperty. Types that match nothing, 64-bit long long among them, get None and are
// then neither readable nor writable.
PropKind kindOf(const QMetaProperty& p) {
    const QMetaType t = p.metaType();
    // Flags come first because Qt also reports a flag property as an enumeration; the other order
    // would turn sets into plain integers.
    if (p.isFlagType()) return PropKind::Flags;
    if (p.isEnumType()) return PropKind::Enum;
    switch (t.id()) {
    case QMetaType::Bool: return PropKind::Bool;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::SChar: case QMetaType::UChar:
        return PropKind::Integer;
    case QMetaType::Char: return PropKind::Char;
    case QMetaType::QChar: case QMetaType::Char16: return PropKind::QtChar;
    case QMetaType::Double: case QMetaType::Float: return PropKind::Float;
    case QMetaType::QString: return PropKind::Text;
    default: break;
    }
    // Types without a built-in id are recognised by comparing the meta-types themselves.
    if (t == QMetaType::fromType<Fixed>()) return PropKind::FixedPoint;
    // The serializer's aliases are a text and a colour to scripts.
    if (t == QMetaType::fromType<XMLString>() || t == QMetaType::fromType<XMLMIMEString>())
        return PropKind::AliasText;
    if (t == QMetaType::fromType<XMLRGBTColor>()) return PropKind::Colour;
    if (t.flags() & QMetaType::PointerToQObject) return PropKind::Object;
    return PropKind::None;
}

// The table of one class: open addressing over the properties, keyed by the name with
// letters folded to one case. Properties of one name keep the most derived class's.
class PropertyTable {
public:
    // The slot count is a power of two and at least twice the property count, so at least half the
    // slots stay empty and a probe for an unknown name meets -1 and stops. With 5 properties the
    // size goes from 8 to 16. Qt numbers inherited properties before a class's own, so the loop
    // adds base classes first, as add() needs.
    explicit PropertyTable(const QMetaObject* cls) {
        const int count = cls->propertyCount();
        props_.reserve(size_t(count));
        size_t size = 8;
        while (size < size_t(count) * 2) size *= 2;
        slots_.assign(size, -1);
        for (int i = 0; i < count; ++i) add(cls->property(i));
    }

    const ScriptProperty* find(QStringView name) const {
        // Starts at the name's hash slot and steps forward past other names, wrapping at the end;
        // the first empty slot proves the name absent, since add() would have used it.
        for (size_t at = hashOf(name) & mask();; at = (at + 1) & mask()) {
            const int i = slots_[at];
            if (i < 0) return nullptr;
            if (sameName(props_[size_t(i)], name)) return &props_[size_t(i)];
        }
    }

private:
    // Works as a modulo only while the slot count is a power of two.
    size_t mask() const { return slots_.size() - 1; }

    static size_t hashOf(QStringView name) {
        size_t h = 14695981039346656037ull;
        // Folding must agree with the case-insensitive comparison in sameName: two spellings of
        // one name have to start at the same slot, or find() could stop at an empty one too early.
        for (QChar c : name) h = (h ^ c.toCaseFolded().unicode()) * 1099511628211ull;
        return h;
    }
    static bool sameName(const ScriptProperty& p, QStringView name) {
        const char* n = p.meta.name();
        // Latin-1 has one byte per character, so the byte count can be compared with the text's
        // length to rule out most names cheaply.
        return qsizetype(std::strlen(n)) == name.size() && name.compare(QLatin1StringView(n), Qt::CaseInsensitive) == 0;
    }

    void add(const QMetaProperty& meta) {
        ScriptProperty p;
        p.meta = meta;
        p.kind = kindOf(meta);
        p.readable = p.kind != PropKind::None && meta.isReadable();
        const QMetaObject* declaring = meta.enclosingMetaObject();
        p.type = meta.metaType();
        // Read in place only what fits the reader's buffer.
        if (p.type.sizeOf() <= kReadBuffer && size_t(p.type.alignOf()) <= alignof(std::max_align_t))
            p.staticCall = declaring->d.static_metacall;
        // The accessor counts only its own class's properties. A property with overall index 5 in
        // a class whose properties begin at 3 is number 2 there.
        p.relativeIndex = meta.propertyIndex() - declaring->propertyOffset();
        p.writable = p.kind != PropKind::None && meta.isWritable();
        const QLatin1StringView name(meta.name());
        for (size_t at = hashOf(QString(name)) & mask();; at = (at + 1) & mask()) {
            int& i = slots_[at];
            // A slot held by another name is a collision: go on to the next one.
            if (i >= 0 && !sameName(props_[size_t(i)], QString(name))) continue;
            if (i < 0) {
                i = int(props_.size());
                props_.push_back(p);
            } else {
                // Overwriting in place keeps the slot's index valid and leaves a single entry per
                // name.
                props_[size_t(i)] = p;  // a later (more derived) declaration of the name
            }
            return;
        }
    }

    std::vector<ScriptProperty> props_;
    std::vector<int> slots_;  // indexes into props_, -1 for none
};

// Enumerations and flags travel as their integer: the value is held as the enum type itself.
int64_t rawOrdinal(QMetaType t, const void* data) {
    // An enum type has an id of its own, so its size decides how many bytes are read; an
    // unexpected size gives 0.
    switch (t.sizeOf()) {
    case 1: return *static_cast<const int8_t*>(data);
    case 2: return *static_cast<const int16_t*>(data);
    case 4: return *static_cast<const int32_t*>(data);
    case 8: return *static_cast<const int64_t*>(data);
    default: return 0;
    }
}

int64_t integerOf(QMetaType t, const void* data) {
    switch (t.id()) {
    case QMetaType::UInt: return *static_cast<const uint*>(data);
    case QMetaType::Short: return *static_cast<const short*>(data);
    case QMetaType::UShort: return *static_cast<const ushort*>(data);
    case QMetaType::Long: return *static_cast<const long*>(data);
    case QMetaType::ULong: return int64_t(*static_cast<const ulong*>(data));
    case QMetaType::SChar: return *static_cast<const signed char*>(data);
    case QMetaType::UChar: return *static_cast<const uchar*>(data);
    // Int is the one type of the Integer kind left for this branch.
    default: return *static_cast<const int*>(data);
    }
}

// A property's value, held as its own type at `data`, as a script value.
ScriptValue valueOf(PropKind kind, QMetaType t, const void* data) {
    // The kind selects the cast and `t` settles which type it is where one kind covers several,
    // such as float and double. `data` must hold a live value of exactly that type.
    switch (kind) {
    case PropKind::Integer: return ScriptValue::fromInt64(integerOf(t, data));
    case PropKind::Bool: return ScriptValue::fromBool(*static_cast<const bool*>(data));
    case PropKind::Enum: return ScriptValue::fromInt64(rawOrdinal(t, data));
    case PropKind::Flags: return ScriptValue::fromSet(uint32_t(rawOrdinal(t, data)));
    case PropKind::Char:
        return ScriptValue::fromString(QString(win1251::toChar(uchar(*static_cast<const char*>(data)))));
    case PropKind::QtChar:
        return ScriptValue::fromString(QString(t.id() == QMetaType::QChar ? *static_cast<const QChar*>(data)
                                                                          : QChar(*static_cast<const char16_t*>(data))));
    case PropKind::Float:
        return ScriptValue::fromDouble(t.id() == QMetaType::Float ? *static_cast<const float*>(data)
                                                                   : *static_cast<const double*>(data));
    case PropKind::FixedPoint: return ScriptValue::fromDouble(static_cast<const Fixed*>(data)->toDouble());
    case PropKind::Text: return ScriptValue::fromString(*static_cast<const QString*>(data));
    case PropKind::AliasText:
        return ScriptValue::fromString(t == QMetaType::fromType<XMLString>() ? static_cast<const XMLString*>(data)->value
                                                                            : static_cast<const XMLMIMEString*>(data)->value);
    case PropKind::Colour: return ScriptValue::fromInt(static_cast<const XMLRGBTColor*>(data)->value);
    case PropKind::Object: return ScriptValue::fromObject(*static_cast<QObject* const*>(data));
    case PropKind::None: break;
    }
    return {};
}

QVariant ordinalVariant(QMetaType t, int64_t value) {
    // QVariant copies as many bytes as the type is wide from the address it gets, so the value is
    // first narrowed into a local of that width. 300 for a one-byte enum becomes 44.
    int8_t b = int8_t(value);
    int16_t s = int16_t(value);
    int32_t i = int32_t(value);
    switch (t.sizeOf()) {
    case 1: return QVariant(t, &b);
    case 2: return QVariant(t, &s);
    case 8: return QVariant(t, &value);
    default: return QVariant(t, &i);
    }
}

QString classNameOf(const QMetaObject* mo) { return QString::fromLatin1(mo->className()); }

}  // namespace

// The entry must be readable and come from the class of `obj` or one of its bases: neither is
// checked here, and the accessor treats the object as its declaring class.
ScriptValue ReadScriptProperty(QObject* obj, const ScriptProperty& property) {
    const QMetaType t = property.type;
    if (!property.staticCall) {
        const QVariant v = property.meta.read(obj);
        // Type and data are taken from the same variant, so the width read matches what it holds.
        return valueOf(property.kind, v.metaType(), v.constData());
    }
    int status = -1;
    if (property.kind == PropKind::Text) {  // the commonest text: no type's routines needed
        QString text;
        // The accessor stores the value through the first pointer, by assignment, which is why the
        // text must already be constructed.
        void* argv[] = {&text, nullptr, &status};
        property.staticCall(obj, QMetaObject::ReadProperty, property.relativeIndex, argv);
        return ScriptValue::fromString(std::move(text));
    }
    // Straight to the declaring class's accessor, without a variant in between. Texts are
    // made before and freed after; every other kind is a plain value the accessor assigns.
    alignas(std::max_align_t) unsigned char buffer[kReadBuffer];
    const bool text = property.kind == PropKind::AliasText;
    if (text) t.construct(buffer);
    // Frees an alias text on leaving the function, also by an exception. The result is built
    // before this runs, so it does not read a destroyed text; for other kinds the pointer is null
    // and nothing is done.
    struct Destruct {
        QMetaType t;
        void* data;
        ~Destruct() {
            if (data) t.destruct(data);
        }
    } destruct{t, text ? buffer : nullptr};
    void* argv[] = {buffer, nullptr, &status};
    property.staticCall(obj, QMetaObject::ReadProperty, property.relativeIndex, argv);
    return valueOf(property.kind, t, buffer);
}

// Converts by the property's kind, then lets the meta-object store the result. False means the
// property is not writable or Qt refused the value; a value of the wrong sort can raise a script
// error instead.
bool WriteScriptProperty(QObject* obj, const ScriptProperty& property, const ScriptValue& value) {
    if (!property.writable) return false;
    const QMetaType t = property.meta.metaType();
    QVariant v;
    switch (property.kind) {
    case PropKind::Integer: v = QVariant::fromValue(ConvertToKind(value, sk::Integer).rawInt()); break;
    case PropKind::Bool: v = QVariant(ConvertToKind(value, sk::Integer).rawInt() != 0); break;
    case PropKind::Enum: v = ordinalVariant(t, ConvertToKind(value, sk::Integer).rawInt()); break;
    case PropKind::Flags: v = ordinalVariant(t, ValueToSet(ConvertToKind(value, sk::Set))); break;
    case PropKind::Char: {
        QString s = value.toString();
        // Only the first character counts: "AB" writes A, an empty text writes 0, and a character
        // with no code in the code page becomes a question mark.
        int code = s.isEmpty() ? 0 : win1251::toByte(s[0]);
        char c = char(code < 0 ? '?' : code);
        v = QVariant(t, &c);
        break;
    }
    case PropKind::QtChar: {
        QString s = value.toString();
        v = QVariant::fromValue(s.isEmpty() ? QChar() : s[0]);
        break;
    }
    // A float property also gets a double here; the final write narrows it.
    case PropKind::Float: v = QVariant(value.toDouble()); break;
    case PropKind::FixedPoint:
        try {
            v = QVariant::fromValue(Fixed::fromDouble(value.toDouble()));
        } catch (const FixedOverflow&) {
            // Turned into a script error so that scripts see a conversion failure, not the number
            // class's own exception.
            throw EVariantError(QStringLiteral("Overflow while converting variant of type (%1) into type (Fixed)")
                                    .arg(value.kindName()));
        }
        break;
    case PropKind::Text: v = QVariant(value.toString()); break;
    case PropKind::AliasText:
        if (t == QMetaType::fromType<XMLString>())
            v = QVariant::fromValue(XMLString(value.toString()));
        else
            v = QVariant::fromValue(XMLMIMEString(value.toString()));
        break;
    case PropKind::Colour: v = QVariant::fromValue(XMLRGBTColor(value.toInt())); break;
    case PropKind::Object: {
        QObject* o = ConvertToKind(value, sk::Object).asObject();
        const QMetaObject* want = t.metaObject();
        // A null object passes and clears the property; otherwise the object's class must be the
        // wanted one or derive from it.
        if (o && want && !o->metaObject()->inherits(want))
            RaiseScriptError(se::Incompatible, -1, classNameOf(o->metaObject()), classNameOf(want));
        // The variant must carry the property's exact pointer type, not QObject*, for the write to
        // accept it unchanged.
        v = QVariant(t, &o);
        break;
    }
    case PropKind::None: return false;
    }
    return property.meta.write(obj, v);  // converts to the property's own integer width
}


const ScriptProperty* FindScriptProperty(const QMetaObject* cls, QStringView name) {
    // Classes are few and live as long as the program: their tables are made once.
    static QHash<const QMetaObject*, std::shared_ptr<const PropertyTable>> tables;
    auto it = tables.constFind(cls);
    if (it == tables.cend()) it = tables.insert(cls, std::make_shared<const PropertyTable>(cls));
    // The entry stays valid after later lookups: the map may move its shared pointers when it
    // grows, but not the tables they own.
    return (*it)->find(name);
}

// `value` is left untouched when the answer is false.
bool ReadPublishedProperty(QObject* obj, QStringView name, ScriptValue& value) {
    if (!obj) return false;
    const ScriptProperty* p = FindScriptProperty(obj->metaObject(), name);
    if (!p || !p->readable) return false;
    value = ReadScriptProperty(obj, *p);
    return true;
}

bool WritePublishedProperty(QObject* obj, QStringView name, const ScriptValue& value) {
    if (!obj) return false;
    const ScriptProperty* p = FindScriptProperty(obj->metaObject(), name);
    // An unknown name and a read-only property both give false.
    return p && WriteScriptProperty(obj, *p, value);
}
