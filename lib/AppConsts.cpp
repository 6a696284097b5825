/*
 * Holds one set of global settings objects, which the four accessors hand out by reference, and
 * fills the user's part from stored texts. Loading resets the user settings and empties both view
 * lists before it parses, so the order of those steps matters.
 */
#include "lib/AppConsts.h"

namespace {

// Members are constructed in declaration order: the order of creation at start.
struct GlobalSets {
    TUser_Sets user;
    TFirma_Sets firma;
    TSystem_Sets system;
    TSklad_Sets sklad;
};

GlobalSets& Globals() {
    // Built on the first call of an accessor, so code that runs during static initialisation can
    // already use the settings.
    static GlobalSets sets;
    return sets;
}

}  // namespace

int TSystem_Sets::ModeFromText(const QString& text) {
    return text.trimmed() == QLatin1StringView("FastMode") ? kFastMode : kFullMode;
}

// The reference, like the pointer from GetItemByIndex, holds only until the next item is added,
// since the list may then move its items.
TPrefix_Docs_CollectionItem& TPrefix_Docs_Collection::AddNewItem() {
    items_.append(TPrefix_Docs_CollectionItem());
    return items_.last();
}

TPrefix_Docs_CollectionItem* TPrefix_Docs_Collection::GetItemByIndex(qsizetype index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return &items_[index];
}

QString TPrefix_Docs_Collection::GetPrefix(int id) const {
    for (const TPrefix_Docs_CollectionItem& item : items_)
        if (item.IDPrefix == id) return item.Prefix;
    return QString();
}

TUser_Sets& User_Sets() { return Globals().user; }
TFirma_Sets& Firma_Sets() { return Globals().firma; }
TSystem_Sets& System_Sets() { return Globals().system; }
TSklad_Sets& Sklad_Sets() { return Globals().sklad; }

void LoadUserTexts(const UserTexts& texts) {
    System_Sets().workDate = QDate::currentDate();
    LoadUserTexts(User_Sets(), texts);
}

void LoadUserTexts(TUser_Sets& user, const UserTexts& texts) {
    user.ResetToDefaults();
    user.LoadFromStr(texts.setsUser);
    user.security.LoadFromStr(texts.security);
    user.sklads.Clear();
    user.sklads.LoadFromStr(texts.viewSklad);
    user.firms.Clear();
    user.firms.LoadFromStr(texts.viewVf);
}
