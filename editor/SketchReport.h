#pragma once
// What the printed sketch shows: the model's document lines as the rows of the band source
// udReport, the editor's drawing in the picture whose text is "[Чертеж]", and the order,
// customer and totals as the 24 report variables (names compared ignoring case; an unknown
// name gets no value). The editor fills a TSketchPrintRow from its rows before each print.
//
//   TSketchReport data(model, [&] { return drawing; });
//   data.Row = ...;                // the sketch row, its order and customer
//   data.Attach(report);           // source, events and variable names
//   report.ShowReport();
#include "platform/base/Fixed.h"
#include "platform/report/ReportData.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Report;
class TComplDoc_CollectionItem;
class TModelDedar_ListCollection;

// The number the report prints as "ЗаказN" (the editor's radio items).
enum class TSketchNumber {
    Eskiz,  // "№ эскиза": the sketch number
    Neof,   // "№ н.": the order's second number
    Ofic,   // "№ о.": the order's number and the sketch's number within it
    Input,  // "Запрос номера": the numbers entered before printing
};

// The editor's print options (menu items); they last while the editor is open.
struct TSketchPrintOptions {
    TSketchNumber number = TSketchNumber::Ofic;
    bool askCurrency = false;   // "&Запрос валюты"
    bool hideCustomer = false;  // "&Не печатать информацию о заказчике"
};

// The two numbers last entered in "№ документа": one pair for every editor of the run.
struct TEnteredNumbers {
    int first = 0;
    int second = 0;
};
TEnteredNumbers& LastEnteredNumbers();

// The rows around the sketch as the report prints them.
struct TSketchPrintRow {
    // The sketch row (ZAKAZ).
    int docN = 0;
    QVariant eskizN;  // null when the sketch has no number within its order
    QDateTime docDate;
    // Its order (GROUPZAKAZ); zero and invalid when there is none.
    int nZakaz = 0;
    int nZakNeof = 0;
    QDateTime dateMontag;
    QDateTime dateMontag2;
    // The order's customer (FIRMS).
    QString city;
    QString address;
    QString phones;
    QString firm;
    QString fio;
};

class TSketchReport {
public:
    TSketchReport(TModelDedar_ListCollection& model, std::function<QImage()> drawing);

    TSketchPrintRow Row;
    TSketchPrintOptions Options;
    UserDataSource udReport{QStringLiteral("udReport")};

    // Installs the source, the events and the variable names on the report.
    void Attach(Report& report);

    // The report's begin of document: the total of the document lines' CenaSum.
    void BeginDoc();
    // The value of a variable at the current row; invalid for a name that is not one of them.
    QVariant Value(const QString& name) const;
    // The 24 names, as the designer lists them.
    static const QStringList& VariableNames();

    int RowIndex() const { return row_; }
    Fixed Total() const { return total_; }
    // "ЗаказN" and "ДатаМонтажа" as printed.
    QString OrderNumberText() const;
    QString MontageText() const;

private:
    // The document line at the row index; null past the end.
    const TComplDoc_CollectionItem* line() const;
    int lineCount() const;

    TModelDedar_ListCollection& model_;
    std::function<QImage()> drawing_;
    int row_ = 0;
    Fixed total_;
};
