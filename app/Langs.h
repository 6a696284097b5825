#pragma once
// "Справочник языков": the report languages (LANGS of the report metadata): a code, a name and
// a settings text edited on the page "Скрипт". Only an administrator may change them; anybody
// else reads them. The default-reports window opens it as the chooser of a row's language,
// where "Пусто" chooses none (an empty code):
//
//   auto* w = TMDIChildBase::CreateManiWin<TfmLangs>(owner, true, &connection);
//   TLangsInfo info{.LangID = current};
//   if (w->ChooseLang(info) == mrOk) ...
#include "app/CatalogueList.h"

class QPushButton;

struct TLangsInfo {
    QString LangID;
    QString LangName;
};

class TfmLangs : public TfmCatalogueList {
    Q_OBJECT
public:
    static inline const QString kNoLang = QStringLiteral("Не выбран язык !");

    TfmLangs(QWidget* owner, SqlConnection* connection);

    TSQLClientDataSet& itLangs = itList;
    TScriptEdit* dseSettings;  // LANGSETTINGS
    QPushButton* bbEmpty;      // "Пусто"

    // The chooser, on the record's language. The modal result; on mrOk the record holds the
    // choice.
    int ChooseLang(TLangsInfo& info);

private:
    void choose();
    void chooseNone();

    TLangsInfo info_;
};
