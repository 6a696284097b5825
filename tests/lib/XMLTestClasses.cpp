/*
 * Defines the one setter log that all test objects share, hole copying, and the constructors of
 * node classes that refer to each other.
 */
#include "tests/lib/XMLTestClasses.h"

QStringList& SetterLog() {
    static QStringList log;
    return log;
}

// Fills the fields directly, so copying adds nothing to the log.
void THole_CollectionItem::Assign(const QObject* source) {
    auto* other = qobject_cast<const THole_CollectionItem*>(source);
    if (!other) return TXMLCollectionItem::Assign(source);
    m_X = other->X();
    m_D = other->D();
}

TNode_ListCollection::TNode_ListCollection(QObject* parent)
    : TXMLCollection(XMLItemClass::of<TNode_CollectionItem>(), parent) {}

TNode_CollectionItem::TNode_CollectionItem(TXMLCollection* collection) : TXMLCollectionItem(collection) {}
