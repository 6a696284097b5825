#pragma once
// The translation registry of windows and data modules: registering a component collects its
// translatable texts (captions, hints) under "<component name>.<property>" with one slot per
// language. Texts are only collected, never applied. The registry hangs off one global
// reference that nothing in the program sets, so registrations normally do nothing.
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// One translation of a text.
struct TPerevods {
    int State = 1;
    QString Text;
};

// A text of a component and its translations, in the order of the container's languages.
struct TNamesComp {
    QString Key;   // "<component>.<property>"
    QString Text;  // untranslated
    std::vector<std::pair<QString, TPerevods>> Perevods;  // keyed by language name

    const TPerevods* Find(const QString& language) const;
};

// Group numbers: 1 captions, 2 hints, 3 display labels of dataset fields; 4 to 11 stay empty.
constexpr int kLangFirstGroup = 1;
constexpr int kLangLastGroup = 11;

class TGroup_Names {
public:
    TGroup_Names(int number, const QStringList& languages) : Number(number), languages_(languages) {}

    int Number;
    std::vector<TNamesComp> Names;  // in the order entered

    void Fill(QObject& component);
    void AddNameComp(const QString& key, const QString& text);
    const TNamesComp* Find(const QString& key) const;

private:
    void AddCaptions(QObject& component);
    void AddHints(QObject& component);
    QStringList languages_;
};

// The groups of one registered component, keyed by their number as text ("1" to "11").
class TConteiner_Names {
public:
    TConteiner_Names(QObject& component, const QStringList& languages);
    QObject* Component;
    std::vector<std::pair<QString, TGroup_Names>> Groups;

    const TGroup_Names* Group(int number) const;
};

class TLangConteiner {
public:
    QStringList Languages;  // TLang_Name entries: the first is the untranslated language

    void RegisterComponent(QObject& component);
    void Unregister(const QString& name);
    // The registration of a component name; null when none.
    const TConteiner_Names* Find(const QString& name) const;
    int Count() const { return int(forms_.size()); }

private:
    std::map<QString, TConteiner_Names> forms_;
};

// The global reference; empty unless a test sets it.
TLangConteiner*& LangConteiner();

// Registers its owner with the container: data modules at creation, windows when shown (the
// base child window calls RegisterForm). Unregisters on destruction.
class TRegConteinerLang : public QObject {
    Q_OBJECT
public:
    explicit TRegConteinerLang(QObject* owner);
    ~TRegConteinerLang() override;

    void RegisterForm();

private:
    QObject* form_ = nullptr;
    QString formName_;
};
