#pragma once
// The class library's components and collections as scripts use them. A component is owned
// by another component (its owner frees it), has a name unique among its owner's components
// and a tag. A collection of scripts is the serializer's collection with items of a class
// the script names.
#include "lib/XMLObject.h"
#include "platform/base/LibErrors.h"
#include "platform/base/Persistent.h"

#include <QList>
#include <QString>
#include <cstdint>

DEDAR_LIB_ERROR(EComponentError, EClassLibError);

class TComponent : public TPersistent {
    Q_OBJECT
public:
    // The owner takes the component into its list and frees it with itself.
    Q_INVOKABLE explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return int(components_.size()); }
    TComponent* Components(int index) const;  // EListError out of range
    int ComponentIndex() const;               // -1 without an owner
    void SetComponentIndex(int index);        // clamped to the owner's list

    // Takes a component from its owner into this one's list (the name must be free here).
    void InsertComponent(TComponent* component);
    // Lets go of a component of this one; nothing for a component of another owner.
    void RemoveComponent(TComponent* component);
    // Frees every component of this one.
    void DestroyComponents();
    void Destroying() { destroying_ = true; }
    bool IsDestroying() const { return destroying_; }
    // The component of that name (letter case ignored), or null.
    TComponent* FindComponent(const QString& name) const;
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual bool HasParent() const { return false; }
    QString GetNamePath() const override { return name_; }

    QString Name() const { return name_; }
    // EComponentError for a name that is no identifier or that another component of the
    // owner has.
    void SetName(const QString& name);
    int Tag = 0;
    int DesignInfo = 0;
    uintptr_t VCLComObject = 0;  // kept for scripts; nothing on this platform reads it

private:
    void checkName(const QString& name, const TComponent* owner) const;
    TComponent* owner_ = nullptr;
    QList<TComponent*> components_;
    QString name_;
    bool destroying_ = false;
};

// A collection made by a script: items of the class it names (TCollectionItem or a
// descendant that can be made with a collection).
class TCollection : public TXMLCollection {
    Q_OBJECT
public:
    // EInvalidCast unless itemClass derives from TXMLCollectionItem and can be made.
    explicit TCollection(const QMetaObject* itemClass, QObject* parent = nullptr);
};

class TCollectionItem : public TXMLCollectionItem {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TCollectionItem(TXMLCollection* collection = nullptr);
    // The class library's display name: the class name unless a descendant gives one.
    virtual QString DisplayName() const;
    virtual void SetDisplayName(const QString&) {}
    QString GetNamePath() const override;
};
