#pragma once
// "Список полей": every field of a dataset with the value of its current record, by display
// label or, with "Физические названия" checked, by field name. Opened on a window's dataset by
// the field-list action (ActTal.h) for administrators.
//
//   auto* w = TMDIChildBase::CreateManiWin<TfmSpisFields>(nullptr, true);
//   w->ShowFields(dataSet);   // modal
#include "lib/window/MDIChild.h"
#include "platform/data/DataSet.h"

class DBGridEh;
class QCheckBox;
class QPushButton;
class QToolButton;
class TSaveDBGridEh;

class TfmSpisFields : public TMDIChild {
    Q_OBJECT
public:
    explicit TfmSpisFields(QWidget* owner = nullptr);
    ~TfmSpisFields() override;

    // Keeps the dataset, fills the table and shows the window modally.
    int ShowFields(DataSet& dataSet);
    // Fills the table again from the kept dataset.
    void FillFields();

    void OpenData() override;

    DataSet mtFields{QStringLiteral("Fields")};  // N, FieldName, Value
    DBGridEh* dgeWins;
    TSaveDBGridEh* svFields;
    QToolButton* sbRefresh;
    QPushButton* bbCancel;  // "Закрыть", Shift+Esc
    QCheckBox* cbPhysNames;  // "Физические названия"

protected:
    void FormClose() override;

private:
    DataSet* source_ = nullptr;
};
