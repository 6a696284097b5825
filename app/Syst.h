#pragma once
// "Система": the door systems, each with its name and the script the model runs when a
// cabinet's door system is set; "События": the model events for which element types carry
// scripts, each with its description. Several "Система" windows may be open at once. Main
// keeps a copy of the door systems, written with every save when it is a database of its own.
#include "app/CatalogueList.h"

class TfmSyst : public TfmCatalogueList {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;

    explicit TfmSyst(QWidget* owner = nullptr);
    TSQLClientDataSet& itSyst = itList;
    TScriptEdit* dseSystem;
};

class TfmEventDedar : public TfmCatalogueList {
    Q_OBJECT
public:
    explicit TfmEventDedar(QWidget* owner = nullptr);
    TSQLClientDataSet& itEventDedar = itList;
    TScriptEdit* dseSystem;  // the event's description
};
