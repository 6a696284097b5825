#pragma once
// "Точки" (the shops) and "Тип заказов" (the order types) of main: one list each, a new row's
// key the maximum plus one, every save applied at once and the reference data refreshed; a new
// row without its name is dropped when the window closes. Opened as a chooser (a window of
// its own, not a child) they show "Выбрать" and "Отмена".
#include "app/CatalogueList.h"

class TfmTochk : public TfmCatalogueList {
    Q_OBJECT
public:
    explicit TfmTochk(QWidget* owner = nullptr);
    TSQLClientDataSet& itTochk = itList;
};

class TfmTypeZakDedar : public TfmCatalogueList {
    Q_OBJECT
public:
    explicit TfmTypeZakDedar(QWidget* owner = nullptr);
    TSQLClientDataSet& itTypeZak = itList;
};
