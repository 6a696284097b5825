#pragma once
// "Модули": the program modules that print (MODULES of the report metadata; the cabinet
// editor is module 49) in a tree of folders. The main menu opens it by the work mode
// (OpenAdmModules); the default-reports window opens a window of its own as the chooser of a
// row's module, where "Пусто" chooses none (-1):
//
//   auto* w = TMDIChildBase::CreateManiWin<TfmAdmModules>(owner, true);
//   TModulesInfo info{.ModuleID = current};
//   if (w->ChooseModule(info) == mrOk) ...
#include "app/TreeBrows.h"

class QLabel;

struct TModulesInfo {
    int ModuleID = -1;
    QString ModuleName;
};

class TfmAdmModules : public TfmTreeBrows {
    Q_OBJECT
public:
    static inline const QString kNoModule = QStringLiteral("Не выбран модуль!");
    static inline const QString kNotFound = QStringLiteral("Не найден модуль");

    explicit TfmAdmModules(QWidget* owner = nullptr);
    ~TfmAdmModules() override;

    TSQLClientDataSet& itModules = itList;
    QLabel* lbCount;        // "Количество модулей: N"
    QPushButton* bbEmpty;   // "Пусто"

    // The chooser. The modal result; on mrOk `info` holds the choice.
    int ChooseModule(TModulesInfo& info);

protected:
    void acOkExecute() override;
    void PositionOnStart() override;

private:
    void chooseNone();

    TModulesInfo info_;
    bool choosing_ = false;
    int countToken_ = 0;
};

// The main menu's "Модули", by the work mode (one window in the full mode).
TfmAdmModules* OpenAdmModules(QWidget* owner);
