#pragma once
// The program's global settings objects, created with their built-in defaults at start
// (in this order: user, firm defaults, system, warehouse) and living until the program ends.
#include "platform/base/Fixed.h"
#include "lib/UserSets.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

// Firm defaults: no text sets them; the settings information window shows them.
struct TFirma_Sets {
    double percent = 20.0;
    QString firstCurrency = QStringLiteral("грн");
    QString secondCurrency = QStringLiteral("USD");
    int invoiceDays = 3;
    bool autoDeleteReserves = true;
    Fixed feeRate = 15;
    int number = 0;
    QString telephone;
    QString internetAddress;
    bool incomingSetBalances = false;
};

// System values: the working date (currency rates are read for it) and the project id.
struct TSystem_Sets {
    QDate workDate = QDate::currentDate();
    int projectId = 0;  // the main window sets 8

    // 1 (fast) for "FastMode" after trimming, exact case; 2 (full) for anything else.
    static int ModeFromText(const QString& text);
};

// A document-number prefix.
struct TPrefix_Docs_CollectionItem {
    Q_GADGET
    Q_PROPERTY(int IDPrefix MEMBER IDPrefix)
    Q_PROPERTY(QString Prefix MEMBER Prefix)
public:
    int IDPrefix = 0;
    QString Prefix;
};

class TPrefix_Docs_Collection {
public:
    TPrefix_Docs_CollectionItem& AddNewItem();
    // Null when the index is out of range.
    TPrefix_Docs_CollectionItem* GetItemByIndex(qsizetype index);
    qsizetype Count() const { return items_.size(); }
    // The prefix of the first item with that id; empty when none.
    QString GetPrefix(int id) const;
    void Assign(const TPrefix_Docs_Collection& source) { items_ = source.items_; }
    // Prefixes have no text form: does nothing.
    void LoadFromStr(const QString&) {}

private:
    QList<TPrefix_Docs_CollectionItem> items_;
};

// Warehouse settings; the prefix list starts empty.
struct TSklad_Sets {
    TPrefix_Docs_Collection prefixes;
};

TUser_Sets& User_Sets();
TFirma_Sets& Firma_Sets();
TSystem_Sets& System_Sets();
TSklad_Sets& Sklad_Sets();

// The user's four texts, columns of the users table.
struct UserTexts {
    QString setsUser;   // SETSUSER
    QString security;   // SECURITY
    QString viewSklad;  // VIEWSKLAD
    QString viewVf;     // VIEWVF
};

// What a login does with the user's row: the working date becomes today, the user's
// settings and rights return to their built-in defaults (nothing of an earlier login stays),
// then each text is parsed into its object.
void LoadUserTexts(const UserTexts& texts);
// The same into a settings object of the caller's (a login stages the new user's settings and
// puts them in place only when the whole login succeeded); the working date is not touched.
void LoadUserTexts(TUser_Sets& user, const UserTexts& texts);
