#pragma once
// "Действия элементов": the actions (roles) an element type can play. The element catalogue
// links types to them, and each type row of the object inspector offers only the types
// linked to its action. The main menu opens it as a book; the element catalogue opens a
// separate instance as the chooser of a link's action:
//
//   auto* w = TMDIChildBase::CreateManiWin<TfmActionElems>(owner, true);
//   TActionInfo info{.ActElemID = current};
//   if (w->SelectAction(info) == mrOk) ... info.ActElemID is -1 for "Пусто"
#include "app/CatalogueList.h"

class QPushButton;

struct TActionInfo {
    int ActElemID = -1;
    QString ActElemName;
};
// The record of the chooser in progress.
TActionInfo& ActionInfo();

class TfmActionElems : public TfmCatalogueList {
    Q_OBJECT
public:
    static inline const QString kNoAction = QStringLiteral("Не выбран элемент!");
    static inline const QString kNoActionToClear = QStringLiteral("Не выбран элемент !");

    explicit TfmActionElems(QWidget* owner = nullptr);

    TSQLClientDataSet& iqActElem = itList;
    QPushButton* bbClear;  // "Пусто"

    // The chooser, positioned on the record's action. The modal result.
    int SelectAction(TActionInfo& info);
    // "Выбрать" and "Пусто".
    void acOkExecute();
    void bbClearClick();

private:
    // Posts a pending edit; false (with the message) when there is no row to choose.
    bool readyToChoose(const QString& emptyMessage);
};
