#pragma once
// "Системные скрипты": a library of named script texts in a tree of branches. The program
// keeps them; nothing of it runs them.
#include "app/TreeBrows.h"

class TScriptEdit;

class TfmProg_Dedar_Src : public TfmTreeBrows {
    Q_OBJECT
public:
    explicit TfmProg_Dedar_Src(QWidget* owner = nullptr);

    TSQLClientDataSet& iqProgScript = itList;
    TScriptEdit* dgeEventScript;
};
