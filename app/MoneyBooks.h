#pragma once
// "Ед. изм." (the units of measure of the catalogue) and "Названия валют" (the currency names
// of main): one list each, the key typed by the user, every save applied at once; a new row
// without its key is dropped when the window closes.
#include "app/CatalogueList.h"

class TfmEdIzm : public TfmCatalogueList {
    Q_OBJECT
public:
    explicit TfmEdIzm(QWidget* owner = nullptr);
    TSQLClientDataSet& itEdIzm = itList;
};

class TfmNameValDedar : public TfmCatalogueList {
    Q_OBJECT
public:
    explicit TfmNameValDedar(QWidget* owner = nullptr);
    TSQLClientDataSet& itNameVal = itList;
};
