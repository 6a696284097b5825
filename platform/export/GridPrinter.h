#pragma once
// Prints a grid: its visible columns with their titles, the rows and the footers as one table
// fitted to the page width, under a page header whose "%[...]" substitutes (such as
// "%[Today]") are replaced by their values. Preview through the print-preview dialog.
//
//   GridPrinter printer;
//   printer.SetGrid(&grid);
//   printer.SetSubstitute("Today", FormatDate(QDate::currentDate()));
//   printer.Preview(window);
#include "platform/grid/DBGridEh.h"

#include <QPointer>
#include <QString>
#include <map>
#include <memory>

class QPrinter;
class QTextDocument;
class QWidget;

class GridPrinter {
public:
    QString PrintFontName = QStringLiteral("Arial");
    int PrintFontPointSize = 8;
    // Shown above the table; "%[Name]" is replaced by the substitute of that name.
    QString PageHeader = QStringLiteral("%[Title]  %[Today]");

    void SetGrid(DBGridEh* grid) { grid_ = grid; }
    DBGridEh* Grid() const { return grid_; }
    void SetSubstitute(const QString& name, const QString& value) { substitutes_[name] = value; }
    // The header with every substitute put in; unknown names become empty.
    QString HeaderText() const;

    // The document printed: the header, then the table. Null without a grid.
    std::unique_ptr<QTextDocument> Document() const;
    // Prints on the printer; false without a grid.
    bool Print(QPrinter& printer) const;
    // The print-preview dialog over the document, modal.
    void Preview(QWidget* parent) const;

private:
    QPointer<DBGridEh> grid_;
    std::map<QString, QString> substitutes_;
};
