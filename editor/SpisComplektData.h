#pragma once
// The rows and totals of the parts-list window "Комплектация" of one cabinet model, without a
// window: the document lines rebuilt from the model's parts list into a memory table, one row
// per line, and the texts of the totals, the currency and the calculation time.
//
//   TSpisComplektData data(&editor.Model(), User_Sets().security.accessLevel);
//   data.Refresh();                 // also after later edits of the model
//   grid.SetDataSet(&data.rmdDedar);
//
// The model is held by a guarded reference: once it is gone, Refresh leaves the rows empty.
// Users above kCostAccessLevel never get the cost prices: their fields stay empty and hidden.
#include "platform/data/DataSet.h"

#include "model/ModelDedar.h"

#include <QPointer>
#include <QString>
#include <QStringList>



class TSpisComplektData {
public:
    // Users of a higher access level do not see what a cabinet costs the workshop.
    static constexpr int kCostAccessLevel = 30;

    TSpisComplektData(TModelDedar_ListCollection* model, int accessLevel);

    // The memory table of the document lines (fields as the grid's columns name them).
    DataSet rmdDedar;

    // Rebuilds the model's document lines from its parts list and the rows from them; false
    // (and no rows) when the model is gone.
    bool Refresh();

    TModelDedar_ListCollection* Model() const { return model_.data(); }
    bool ShowsCost() const { return showsCost_; }
    // The two cost fields, hidden above kCostAccessLevel.
    static const QStringList& CostFields();
    // A row whose parts-list item found no size record (IDRazm -1).
    bool NoSize(int row) const;

    // "Сумма монтажа: ...", "Сумма изделия без скидки: ...", "Скидка: ...", "Всего: ...".
    QString SumMontag, SumBezSkidki, Skidka, Vsego;
    QString Currency;  // the model's current currency
    QString TimeCalc;  // "Время расчёта: <ms> мс. "
    // The model's messages, one a line: what the recalculation left out (a failed script, a
    // part too long) is said beside its parts list too.
    QString Messages;

private:
    void defineFields();
    void fillRows(TModelDedar_ListCollection& model);
    void fillTexts(TModelDedar_ListCollection& model);

    QPointer<TModelDedar_ListCollection> model_;
    bool showsCost_;
};
