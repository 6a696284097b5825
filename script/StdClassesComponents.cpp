/*
 * Keeps the tree of owned components and supplies the items of script-made collections. Ownership
 * is held in three places, the owner's list, the component's owner_ and the QObject parent, and
 * InsertComponent and RemoveComponent change them together; constructor and destructor go through
 * these two. Names are checked against the owner's list both on renaming and on a change of owner.
 * A collection gets its item class as a meta-object, which is checked once and later used to build
 * items.
 */
#include "script/StdClassesComponents.h"

#include <QMetaMethod>
#include <QMetaType>

namespace {

bool IsIdentifier(const QString& s) {
    auto letter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    if (s.isEmpty() || !letter(s[0])) return false;
    return std::all_of(s.begin() + 1, s.end(), [&](QChar c) { return letter(c) || (c >= u'0' && c <= u'9'); });
}

// The constructor of an item class that takes the collection, or -1.
int ItemConstructor(const QMetaObject* cls) {
    // Qt lists only Q_INVOKABLE constructors declared in the class itself, so a descendant must
    // declare its own and does not inherit one.
    if (!cls || !cls->inherits(&TXMLCollectionItem::staticMetaObject)) return -1;
    for (int i = 0; i < cls->constructorCount(); ++i) {
        const QMetaMethod c = cls->constructor(i);
        if (c.parameterCount() == 1 && c.parameterMetaType(0) == QMetaType::fromType<TXMLCollection*>())
            return i;
    }
    return -1;
}

TXMLCollectionItem* CreateItem(TXMLCollection* collection) {
    QObject* made = collection->ItemClass().metaObject->newInstance(Q_ARG(TXMLCollection*, collection));
    return static_cast<TXMLCollectionItem*>(made);
}

XMLItemClass ItemClassOf(const QMetaObject* cls) {
    if (ItemConstructor(cls) < 0) throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return {cls, CreateItem};
}

}  // namespace

// TComponent ---------------------------------------------------------------------------------

TComponent::TComponent(TComponent* owner) : TPersistent(nullptr) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Set first, so IsDestroying already answers true while the owned components are being freed.
    destroying_ = true;
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= components_.size()) throw ListIndexError(index);
    return components_[index];
}

int TComponent::ComponentIndex() const {
    return owner_ ? int(owner_->components_.indexOf(const_cast<TComponent*>(this))) : -1;
}

void TComponent::SetComponentIndex(int index) {
    if (!owner_) return;
    const int current = ComponentIndex();
    // The component is in its owner's list, so the upper bound is at least 0. Among 3 components,
    // index 7 becomes 2.
    index = std::clamp(index, 0, owner_->ComponentCount() - 1);
    if (current != index) owner_->components_.move(current, index);
}

void TComponent::checkName(const QString& name, const TComponent* owner) const {
    if (name.isEmpty()) return;
    if (!IsIdentifier(name))
        throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(name));
    if (!owner) return;
    const TComponent* other = owner->FindComponent(name);
    // Finding itself is no clash, so Edit1 may be renamed to EDIT1.
    if (other && other != this)
        throw EComponentError(QStringLiteral("A component named %1 already exists").arg(name));
}

void TComponent::SetName(const QString& name) {
    if (name == name_) return;
    checkName(name, owner_);
    name_ = name;
    setObjectName(name);
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this) return;
    // Checked before the old owner lets go: if the name is taken, the exception leaves the
    // component where it was.
    component->checkName(component->name_, this);
    // A component has one owner: it leaves the previous one first.
    if (component->owner_) component->owner_->RemoveComponent(component);
    components_.append(component);
    component->owner_ = this;
    component->setParent(this);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->owner_ != this) return;
    components_.removeOne(component);
    component->owner_ = nullptr;
    component->setParent(nullptr);
}

// Each component leaves the list before it is deleted. Its destructor still calls RemoveComponent,
// which then only clears the owner and the parent.
void TComponent::DestroyComponents() {
    while (!components_.isEmpty()) delete components_.takeLast();
}

TComponent* TComponent::FindComponent(const QString& name) const {
    // Several components may be unnamed, so an empty name must match none.
    if (name.isEmpty()) return nullptr;
    for (TComponent* c : components_)
        if (c->name_.compare(name, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

// TCollection --------------------------------------------------------------------------------

TCollection::TCollection(const QMetaObject* itemClass, QObject* parent)
    : TXMLCollection(ItemClassOf(itemClass), parent) {}

TCollectionItem::TCollectionItem(TXMLCollection* collection) : TXMLCollectionItem(collection) {}

QString TCollectionItem::DisplayName() const { return PersistentClassName(*metaObject()); }

QString TCollectionItem::GetNamePath() const {
    if (!Collection()) return PersistentClassName(*metaObject());
    return QStringLiteral("%1[%2]").arg(Collection()->GetNamePath()).arg(Index());
}
