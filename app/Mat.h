#pragma once
// "Тип материала" and "Типы дверей": the door materials and door types that the door price
// list combines with the door systems. The user types each row's id.
#include "app/CatalogueList.h"

class TfmMat : public TfmCatalogueList {
    Q_OBJECT
public:
    explicit TfmMat(QWidget* owner = nullptr);
    TSQLClientDataSet& itTypeMat = itList;
};

class TfmTypeDoorDedar : public TfmCatalogueList {
    Q_OBJECT
public:
    explicit TfmTypeDoorDedar(QWidget* owner = nullptr);
    TSQLClientDataSet& itTypeDoor = itList;
};
