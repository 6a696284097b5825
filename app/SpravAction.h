#pragma once
// "Справочник действий": the actions a default report belongs to (ACTIONREP of the report
// metadata). The main menu opens it as a book; the default-reports window opens a window of
// its own as the chooser of an action, where "Пусто" chooses none (-1):
//
//   auto* w = TMDIChildBase::CreateManiWin<TfmSpravAction>(owner, true);
//   TSpravActionID info{.ActionID = current};
//   if (w->ChooseAction(info) == mrOk) ...
#include "app/CatalogueList.h"

class QPushButton;

struct TSpravActionID {
    int ActionID = -1;
    QString ActionName;
};

class TfmSpravAction : public TfmCatalogueList {
    Q_OBJECT
public:
    static inline const QString kNoAction = QStringLiteral("Не выбрано действие !");

    explicit TfmSpravAction(QWidget* owner = nullptr);

    TSQLClientDataSet& itActions = itList;
    QPushButton* bbEmpty;  // "Пусто"

    // The chooser, on the record's action. The modal result; on mrOk the record holds the
    // choice.
    int ChooseAction(TSpravActionID& info);

private:
    void choose();
    void chooseNone();

    TSpravActionID info_;
};
