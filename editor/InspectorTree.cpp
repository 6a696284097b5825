/*
 * Binds a tree of captioned rows to properties of live model objects through Qt's meta-object; the
 * rows hold no values of their own. Adding a row fixes its kind from the property's type, and the
 * kind then decides how the value is shown and which setter takes it. A value accepted by a setter
 * is followed by ValueChanged, a change of the rows by Changed, which an update bracket holds
 * back. A snapshot covers only the rows present and the values current when it is taken, so it
 * belongs after the rows are added and before the first edit.
 */
#include "editor/InspectorTree.h"

#include "lib/MDIChildBase.h"
#include "model/RefData.h"
#include "model/RefObjects.h"
#include "platform/base/Fixed.h"

#include <QMetaProperty>
#include <stdexcept>

namespace {

// The item kind of a property, by its type: the references by their class, as the inspector's
// item classes are registered for them.
TInspectorKind KindOf(const QMetaProperty& p) {
    const QMetaType type = p.metaType();
    if (type == QMetaType::fromType<Fixed>()) return TInspectorKind::Number;
    if (type.id() == QMetaType::Bool) return TInspectorKind::Boolean;
    if (p.isEnumType()) return TInspectorKind::Enum;
    if (type.id() == QMetaType::Int) return TInspectorKind::Integer;
    if (type.id() == QMetaType::QString) return TInspectorKind::Text;
    // A pointer to a QObject class carries the meta-object of that class, and inherits also
    // accepts classes derived from the three.
    if (const QMetaObject* held = type.metaObject()) {
        if (held->inherits(&TElem_Type::staticMetaObject)) return TInspectorKind::TypeRef;
        if (held->inherits(&TRazm_Type::staticMetaObject)) return TInspectorKind::SizeRef;
        if (held->inherits(&TColor_Type::staticMetaObject)) return TInspectorKind::ColorRef;
    }
    // A property of another type is refused while the tree is being built, before a row exists
    // that the text and the setters could not handle.
    throw std::logic_error(std::string("the inspector has no row for the property ") + p.name());
}

QMetaProperty PropertyOf(const QObject* object, const QByteArray& name) {
    const QMetaObject* meta = object->metaObject();
    return meta->property(meta->indexOfProperty(name.constData()));
}

QString Captioned(const QString& caption, int id) { return caption + QStringLiteral(" (") + QString::number(id) + u')'; }

// The stored values of a reference object (its own published properties).
void SnapshotReference(QObject* ref, std::vector<QPair<QPointer<QObject>, QByteArray>>& into) {
    // A reference may be unset, and so may the dependents of a picker; they simply add nothing.
    if (!ref) return;
    const QMetaObject* meta = ref->metaObject();
    // Starting at QObject's own property count skips objectName and leaves what the classes below
    // QObject declare.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        into.push_back({ref, meta->property(i).name()});
}

}  // namespace

QObject* TInspectorRow::Reference() const {
    // Relies on the order of the enumeration: the three reference kinds come last, so whatever
    // lies below TypeRef is a plain value or a category. A new plain kind has to go before
    // TypeRef.
    if (!Object || Kind < TInspectorKind::TypeRef) return nullptr;
    return Object->property(Property.constData()).value<QObject*>();
}

TInspectorTree::TInspectorTree() { root_.Expanded = true; }
TInspectorTree::~TInspectorTree() = default;

// The returned reference stays valid while further rows are added, because the parent holds its
// children by pointer and only the pointers move when the vector grows. Clear ends its life.
TInspectorRow& TInspectorTree::AddCategory(TInspectorRow& parent, const QString& caption, bool expanded) {
    auto row = std::make_unique<TInspectorRow>();
    row->Caption = caption;
    row->Expanded = expanded;
    row->Parent = &parent;
    parent.Children.push_back(std::move(row));
    changed();
    return *parent.Children.back();
}

TInspectorRow& TInspectorTree::AddRow(TInspectorRow& parent, const QString& caption, QObject* object,
                                      const char* property) {
    auto row = std::make_unique<TInspectorRow>();
    row->Caption = caption;
    row->Object = object;
    row->Property = property;
    // The kind is found before the row joins its parent, so when KindOf throws, the tree is as it
    // was and no Changed goes out.
    row->Kind = KindOf(PropertyOf(object, property));
    row->Parent = &parent;
    parent.Children.push_back(std::move(row));
    changed();
    return *parent.Children.back();
}

// Destroys the rows below the root, and with them the references handed out by the add methods.
// The bound model objects stay, since a row only watches them.
void TInspectorTree::Clear() {
    root_.Children.clear();
    changed();
}

void TInspectorTree::EndUpdate() {
    // Brackets nest: after two BeginUpdate calls the first EndUpdate takes the count from 2 to 1
    // silently, and the second reaches 0 and emits one Changed. A call without an open bracket
    // does nothing, so the count cannot go negative.
    if (updating_ > 0 && --updating_ == 0) emit Changed();
}

void TInspectorTree::changed() {
    if (!Updating()) emit Changed();
}

void TInspectorTree::CheckBoxes() {
    // Walks with an explicit stack, as the order of the visits does not matter. Rows added later
    // keep their flag off until the next call.
    std::vector<TInspectorRow*> stack{&root_};
    while (!stack.empty()) {
        TInspectorRow* row = stack.back();
        stack.pop_back();
        if (row->Kind == TInspectorKind::Boolean) row->CheckBox = true;
        for (auto& child : row->Children) stack.push_back(child.get());
    }
    changed();
}

QString TInspectorTree::Text(const TInspectorRow& row) {
    if (!row.Object) return {};
    const QVariant value = row.Object->property(row.Property.constData());
    switch (row.Kind) {
    case TInspectorKind::Category: return {};
    case TInspectorKind::Number: return value.value<Fixed>().toString();
    case TInspectorKind::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TInspectorKind::Enum: {
        const QMetaEnum e = PropertyOf(row.Object, row.Property).enumerator();
        // A number that matches no name gives a null key and so an empty text.
        return QString::fromLatin1(e.valueToKey(value.toInt()));
    }
    case TInspectorKind::Integer:
    case TInspectorKind::Text: return value.toString();
    case TInspectorKind::TypeRef: {
        auto* type = qobject_cast<TElem_Type*>(row.Reference());
        if (!type) return {};
        // A type known by its id only takes its name from the catalogue.
        if (type->ID() != -1 && type->Caption().trimmed().isEmpty()) {
            // The name goes into the model object itself, so merely showing the row can change its
            // caption. Without a catalogue the caption stays blank, and an empty one with id 12
            // reads " (12)".
            if (RefData* ref = CurrentRefData()) type->SetCaption(ref->GetNameTypeElemFromID_Str(type->ID()));
        }
        return Captioned(type->Caption(), type->ID());
    }
    case TInspectorKind::SizeRef: {
        auto* razm = qobject_cast<TRazm_Type*>(row.Reference());
        return razm ? Captioned(razm->Caption(), razm->ID()) : QString();
    }
    case TInspectorKind::ColorRef: {
        auto* color = qobject_cast<TColor_Type*>(row.Reference());
        return color ? color->KodKolor() + QStringLiteral(" (") + color->NameColor() + u')' : QString();
    }
    }
    return {};
}

bool TInspectorTree::SetText(TInspectorRow& row, const QString& text) {
    if (!row.Object) return false;
    QVariant value;
    switch (row.Kind) {
    case TInspectorKind::Number: {
        // The text is parsed before the object is touched, so a refused entry leaves the old value
        // and emits nothing.
        const std::optional<Fixed> number = Fixed::parse(text);
        if (!number) return false;
        value = QVariant::fromValue(*number);
        break;
    }
    case TInspectorKind::Integer: {
        bool ok = false;
        const int number = text.trimmed().toInt(&ok);
        if (!ok) return false;
        value = number;
        break;
    }
    case TInspectorKind::Text: value = text; break;
    // Yes/no values, enumerations and references are not typed; they go through SetChecked,
    // SetEnum and Pick.
    default: return false;
    }
    if (!row.Object->setProperty(row.Property.constData(), value)) return false;
    emit ValueChanged(&row);
    return true;
}

bool TInspectorTree::Checked(const TInspectorRow& row) {
    return row.Kind == TInspectorKind::Boolean && row.Object && row.Object->property(row.Property.constData()).toBool();
}

bool TInspectorTree::SetChecked(TInspectorRow& row, bool checked) {
    if (row.Kind != TInspectorKind::Boolean || !row.Object) return false;
    row.Object->setProperty(row.Property.constData(), checked);
    emit ValueChanged(&row);
    return true;
}

QStringList TInspectorTree::EnumNames(const TInspectorRow& row) {
    QStringList names;
    if (row.Kind != TInspectorKind::Enum || !row.Object) return names;
    const QMetaEnum e = PropertyOf(row.Object, row.Property).enumerator();
    for (int i = 0; i < e.keyCount(); ++i) names << QString::fromLatin1(e.key(i));
    return names;
}

bool TInspectorTree::SetEnum(TInspectorRow& row, const QString& name) {
    if (row.Kind != TInspectorKind::Enum || !row.Object) return false;
    const QMetaProperty p = PropertyOf(row.Object, row.Property);
    bool ok = false;
    // The flag tells an unknown name from a known one; the returned number cannot, because -1 may
    // also be a real value.
    const int value = p.enumerator().keyToValue(name.toLatin1().constData(), &ok);
    if (!ok) return false;
    p.write(row.Object, value);
    emit ValueChanged(&row);
    return true;
}

bool TInspectorTree::Pick(TInspectorRow& row, TInspectorPickers& pickers) {
    // The picker fills the object the property already refers to; the property itself keeps
    // pointing at it. The class of that object, not the row's kind, selects the picker.
    QObject* ref = row.Reference();
    if (!ref) return false;
    bool ok = false;
    if (auto* type = qobject_cast<TElem_Type*>(ref)) {
        ok = pickers.SelType(row.ActID, *type) == mrOk;
        if (ok && row.RazmDep) {
            // The size is checked first, because the colour is checked against the id the size
            // holds after its own check. Without a dependent size the colour is left alone.
            row.RazmDep->CheckDB(type->ID());
            if (row.ColorDep) row.ColorDep->CheckDB(row.RazmDep->ID());
        }
    } else if (auto* razm = qobject_cast<TRazm_Type*>(ref)) {
        // A size row that has no type, or whose type object is gone, opens no picker, as there is
        // no id to list sizes for.
        if (!row.TypeElem) return false;
        ok = pickers.SelRazm(row.TypeElem->ID(), *razm) == mrOk;
        if (ok && row.ColorDep) row.ColorDep->CheckDB(razm->ID());
    } else if (auto* color = qobject_cast<TColor_Type*>(ref)) {
        if (!row.RazmID) return false;
        ok = pickers.SelColor(row.RazmID->ID(), *color) == mrOk;
    }
    if (ok) emit ValueChanged(&row);
    return ok;
}

QStringList TInspectorTree::Outline() const {
    QStringList lines;
    // The lambda receives itself as an argument because it cannot name itself in its own body.
    // Rows under a collapsed category are listed too.
    auto walk = [&](auto& self, const TInspectorRow& row, int depth) -> void {
        for (const auto& child : row.Children) {
            QString line = QString(depth * 2, u' ') + child->Caption;
            if (child->Kind == TInspectorKind::Category) line += child->Expanded ? QStringLiteral(" +") : QStringLiteral(" -");
            lines << line;
            self(self, *child, depth + 1);
        }
    };
    // The root gets no line of its own, so its children start at depth 0 and a row one level below
    // them is indented by two spaces.
    walk(walk, root_, 0);
    return lines;
}

TInspectorRow* TInspectorTree::Find(const QString& path) {
    TInspectorRow* row = &root_;
    // Each part of the path takes the first child with that caption and never goes back to try a
    // later one of the same name. An empty path is one empty part, so it looks for a row without a
    // caption and does not return the root.
    for (const QString& caption : path.split(u'/')) {
        TInspectorRow* found = nullptr;
        for (auto& child : row->Children)
            if (child->Caption == caption) {
                found = child.get();
                break;
            }
        if (!found) return nullptr;
        row = found;
    }
    return row;
}

TInspectorTree::Snapshot TInspectorTree::TakeSnapshot() const {
    std::vector<QPair<QPointer<QObject>, QByteArray>> bound;
    auto walk = [&](auto& self, const TInspectorRow& row) -> void {
        // A category has no value, but its children are still visited below.
        if (row.Kind == TInspectorKind::Category) {
        } else if (row.Kind >= TInspectorKind::TypeRef) {
            SnapshotReference(row.Reference(), bound);
            SnapshotReference(row.RazmDep, bound);
            SnapshotReference(row.ColorDep, bound);
        } else if (row.Object) {
            bound.push_back({row.Object, row.Property});
        }
        for (const auto& child : row.Children) self(self, *child);
    };
    walk(walk, root_);
    Snapshot s;
    // The values are read in a second pass with no writes in between, so a property listed twice,
    // say by a type row and by its size row, is stored with the same value both times.
    for (const auto& [object, property] : bound)
        if (object) s.values_.push_back({object, property, object->property(property.constData())});
    return s;
}

void TInspectorTree::Snapshot::Restore() const {
    // Written back from last to first: if a setter also alters a property recorded earlier, that
    // property's own saved value is written afterwards and wins. Objects deleted since the
    // snapshot are skipped, and no ValueChanged is emitted.
    for (auto it = values_.rbegin(); it != values_.rend(); ++it)
        if (it->object) it->object->setProperty(it->property.constData(), it->value);
}
