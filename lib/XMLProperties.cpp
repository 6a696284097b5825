/*
 * Builds for each class a table of its properties, sorted by name, and finds an entry by element
 * name. XMLClassInfo::of makes the table on the first request, with XMLKindOf choosing the value
 * format from the property's Qt type, and keeps it for later calls. A table does not change after
 * that, so the pointers that both find overloads return stay valid.
 */
#include "lib/XMLProperties.h"

#include "platform/base/Fixed.h"
#include "lib/XMLScanner.h"
#include "lib/XMLValue.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

constexpr unsigned char kCaseBit = 0x20;

// 'a' (0x61) and 'A' both give 0x41, '1' (0x31) gives 0x11, and '_' stays 0x5F, above 'Z' at 0x5A.
unsigned char sortKey(char c) { return static_cast<unsigned char>(c) & ~kCaseBit; }

}  // namespace

XMLKind XMLKindOf(const QMetaProperty& property) {
    if (property.isEnumType()) return property.isFlagType() ? XMLKind::Set : XMLKind::Enumeration;
    const QMetaType type = property.metaType();
    switch (type.id()) {
    case QMetaType::Bool: return XMLKind::Enumeration;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::SChar: case QMetaType::UChar:
        return XMLKind::Integer;
    case QMetaType::LongLong: case QMetaType::ULongLong: return XMLKind::Int64;
    case QMetaType::Char: case QMetaType::QChar: return XMLKind::Character;
    case QMetaType::Double: case QMetaType::Float: return XMLKind::Float;
    case QMetaType::QDate: return XMLKind::Date;
    case QMetaType::QTime: return XMLKind::Time;
    case QMetaType::QDateTime: return XMLKind::DateTime;
    case QMetaType::QString: return XMLKind::String;
    case QMetaType::QStringList: return XMLKind::StringList;
    case QMetaType::QVariant: return XMLKind::Variant;
    default: break;
    }
    // These types get their ids at run time, so they cannot be case labels above.
    if (type == QMetaType::fromType<Fixed>()) return XMLKind::Fixed;
    if (type == QMetaType::fromType<XMLString>()) return XMLKind::RawString;
    if (type == QMetaType::fromType<XMLMIMEString>()) return XMLKind::MIMEString;
    if (type == QMetaType::fromType<XMLRGBTColor>()) return XMLKind::RGBColor;
    if (type.flags().testFlag(QMetaType::PointerToQObject)) return XMLKind::Object;
    return XMLKind::Unsupported;
}

bool XMLNameLess(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        unsigned char x = sortKey(a[i]), y = sortKey(b[i]);
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

XMLClassInfo::XMLClassInfo(const QMetaObject& metaObject) {
    // Walk from the most derived declaration down, so a redeclared property is taken once,
    // as its descendant declares it. QObject's own properties are not published ones.
    const int first = QObject::staticMetaObject.propertyCount();
    for (int i = metaObject.propertyCount() - 1; i >= first; --i) {
        QMetaProperty p = metaObject.property(i);
        QByteArray name(p.name());
        bool seen = std::any_of(properties_.begin(), properties_.end(),
                                [&](const XMLPropertyInfo& o) { return o.name == name; });
        if (!seen) properties_.push_back({p, name, XMLKindOf(p)});
    }
    // Stable, so of two names that differ only in case the more derived one stays first and is the
    // one find returns.
    std::stable_sort(properties_.begin(), properties_.end(),
                     [](const XMLPropertyInfo& a, const XMLPropertyInfo& b) {
                         return XMLNameLess(a.name, b.name);
                     });
    // Must follow the sort: find searches the sorted list, and entries are compared by address.
    for (const XMLPropertyInfo& p : properties_) foundByOwnName_.push_back(find(p.name) == &p);
}

const XMLClassInfo& XMLClassInfo::of(const QMetaObject& metaObject) {
    static std::mutex mutex;
    static std::unordered_map<const QMetaObject*, std::unique_ptr<XMLClassInfo>> cache;
    std::lock_guard lock(mutex);
    // The key is an address, so a meta object has to live as long as its table is used. The mutex
    // is not recursive: the constructor must not call of().
    auto& slot = cache[&metaObject];
    if (!slot) slot.reset(new XMLClassInfo(metaObject));
    return *slot;
}

const XMLPropertyInfo* XMLClassInfo::find(QByteArrayView name) const {
    auto it = std::lower_bound(properties_.begin(), properties_.end(), name,
                               [](const XMLPropertyInfo& p, QByteArrayView n) {
                                   return XMLNameLess(p.name, n);
                               });
    // Names that differ in bit 5 only outside the letters are not the same name.
    for (; it != properties_.end() && !XMLNameLess(name, it->name); ++it)
        if (xmlscan::SameName(it->name, name)) return &*it;
    return nullptr;
}

const XMLPropertyInfo* XMLClassInfo::find(QByteArrayView name, std::size_t& next) const {
    // The flag keeps this shortcut from giving another property than the full search would. With
    // properties A, B, C and a text holding A and C, A is found at 0, C is not at 1 and is
    // searched for, and next becomes 3. An unknown name leaves next as it is.
    if (next < properties_.size() && foundByOwnName_[next] && properties_[next].name == name)
        return &properties_[next++];
    const XMLPropertyInfo* p = find(name);
    if (p) next = std::size_t(p - properties_.data()) + 1;
    return p;
}
