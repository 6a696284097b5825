/*
 * Collects the captions and hints of a component's named objects into a registry with one slot per
 * language. RegisterForm passes the owner to RegisterComponent, whose TConteiner_Names creates the
 * numbered groups and has each one fill itself through AddNameComp. All of this hangs on the
 * pointer behind LangConteiner(): while it is null, TRegConteinerLang registers and unregisters
 * nothing. Entries are keyed by object name, so a component needs its name before it is
 * registered.
 */
#include "lib/LangConteiner.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString kCaption = QStringLiteral("Caption");
const QString kHint = QStringLiteral("Hint");

// The Qt classes that stand for the captioned controls: the text shown, or false for an
// object that has none (or is excluded: separators, tool buttons driven by an action).
bool CaptionOf(QObject& object, QString& text) {
    if (auto* action = qobject_cast<QAction*>(&object)) {
        if (action->isSeparator() || action->text() == QLatin1String("-")) return false;
        text = action->text();
        return true;
    }
    // Must come before the QAbstractButton test, which a QToolButton also passes; the action's
    // text is collected from the action itself.
    if (auto* tool = qobject_cast<QToolButton*>(&object); tool && tool->defaultAction()) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(&object)) {
        text = button->text();
        return true;
    }
    if (auto* label = qobject_cast<QLabel*>(&object)) {
        text = label->text();
        return true;
    }
    if (auto* box = qobject_cast<QGroupBox*>(&object)) {
        text = box->title();
        return true;
    }
    // A page of a tab widget: the tab's text.
    auto* page = qobject_cast<QWidget*>(&object);
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. A page of a stack standing alone has no caption.
    auto* stack = page ? qobject_cast<QStackedWidget*>(page->parentWidget()) : nullptr;
    if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr) {
        text = tabs->tabText(tabs->indexOf(page));
        return true;
    }
    return false;
}

QString HintOf(QObject& object) {
    // Qt derives a tool tip from the action's text when none is set, so an action's hint may
    // simply repeat its caption.
    if (auto* action = qobject_cast<QAction*>(&object)) return action->toolTip();
    if (auto* widget = qobject_cast<QWidget*>(&object)) return widget->toolTip();
    return QString();
}

// Objects a component owns, in creation order: the program's controls, not Qt's own inner
// parts (unnamed, named "qt_...", or the scroll buttons of a tab bar).
void CollectOwned(QObject& parent, QList<QObject*>& owned) {
    // Walks depth first, each object before its children. An object left out for its name is still
    // searched, so named controls inside an unnamed container are found; only a tab bar's children
    // are not visited.
    for (QObject* child : parent.children()) {
        const QString name = child->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) owned << child;
        if (!qobject_cast<QTabBar*>(child)) CollectOwned(*child, owned);
    }
}

QList<QObject*> OwnedObjects(QObject& component) {
    QList<QObject*> owned;
    CollectOwned(component, owned);
    return owned;
}

QString KeyOf(const QObject& object, const QString& property) {
    return object.objectName() + QLatin1Char('.') + property;
}

}  // namespace

const TPerevods* TNamesComp::Find(const QString& language) const {
    for (const auto& [name, perevod] : Perevods)
        if (name == language) return &perevod;
    return nullptr;
}

void TGroup_Names::AddNameComp(const QString& key, const QString& text) {
    TNamesComp names{key, text, {}};
    // Only the first language gets the text: with languages A and B, A holds it and B starts
    // empty. Without languages there are no slots.
    for (int i = 0; i < languages_.size(); ++i)
        names.Perevods.emplace_back(languages_[i], TPerevods{1, i == 0 ? text : QString()});
    Names.push_back(std::move(names));
}

// Keys are not checked for duplicates on entry; when two objects share a name, the first one
// entered is found.
const TNamesComp* TGroup_Names::Find(const QString& key) const {
    for (const TNamesComp& names : Names)
        if (names.Key == key) return &names;
    return nullptr;
}

void TGroup_Names::AddCaptions(QObject& component) {
    // OwnedObjects leaves out the component itself, so a window's title is entered here; a data
    // module that is not a widget has none.
    if (auto* form = qobject_cast<QWidget*>(&component))
        AddNameComp(KeyOf(component, kCaption), form->windowTitle());
    for (QObject* object : OwnedObjects(component)) {
        QString text;
        if (CaptionOf(*object, text)) AddNameComp(KeyOf(*object, kCaption), text);
    }
}

void TGroup_Names::AddHints(QObject& component) {
    for (QObject* object : OwnedObjects(component)) {
        QString text;
        // The caption is only a test here and is then discarded: hints are entered for the same
        // objects as captions, even when the hint is empty.
        if (CaptionOf(*object, text)) AddNameComp(KeyOf(*object, kHint), HintOf(*object));
    }
}

void TGroup_Names::Fill(QObject& component) {
    // Group 3 (display labels of dataset fields) stays empty: datasets are not objects a
    // window lists as its children.
    switch (Number) {
    case 1: AddCaptions(component); break;
    case 2: AddHints(component); break;
    default: break;
    }
}

TConteiner_Names::TConteiner_Names(QObject& component, const QStringList& languages)
    : Component(&component) {
    // Groups that stay empty are created too, so Group(4) gives an empty group, while Group(12)
    // gives null.
    for (int number = kLangFirstGroup; number <= kLangLastGroup; ++number) {
        Groups.emplace_back(QString::number(number), TGroup_Names(number, languages));
        Groups.back().second.Fill(component);
    }
}

const TGroup_Names* TConteiner_Names::Group(int number) const {
    for (const auto& [key, group] : Groups)
        if (key == QString::number(number)) return &group;
    return nullptr;
}

void TLangConteiner::RegisterComponent(QObject& component) {
    const QString name = component.objectName();
    // emplace keeps an existing entry, so without the erase a second registration would leave the
    // old texts in place. It also ends the life of whatever Find returned earlier for this name.
    forms_.erase(name);
    forms_.emplace(name, TConteiner_Names(component, Languages));
}

void TLangConteiner::Unregister(const QString& name) { forms_.erase(name); }

const TConteiner_Names* TLangConteiner::Find(const QString& name) const {
    auto it = forms_.find(name);
    return it == forms_.end() ? nullptr : &it->second;
}

// Returns a reference so that a caller can install a container by assignment; nothing here deletes
// it, so it stays the caller's.
TLangConteiner*& LangConteiner() {
    static TLangConteiner* container = nullptr;
    return container;
}

TRegConteinerLang::TRegConteinerLang(QObject* owner) : QObject(owner) {
    // Windows register themselves when they show.
    if (owner && !owner->isWidgetType()) RegisterForm();
}

TRegConteinerLang::~TRegConteinerLang() {
    // form_ serves only as a sign that a registration took place and is not dereferenced, since
    // the owner may already be partly destroyed when it deletes its children.
    if (TLangConteiner* container = LangConteiner(); container && form_) container->Unregister(formName_);
}

void TRegConteinerLang::RegisterForm() {
    TLangConteiner* container = LangConteiner();
    if (!container || !parent()) return;
    form_ = parent();
    // The name is kept so that the destructor can remove the entry without asking the owner for
    // it.
    formName_ = form_->objectName();
    container->RegisterComponent(*form_);
}
