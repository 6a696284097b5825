/*
 * Pairs the field name of each visible, field-bound column with its one-line title and builds an
 * ExportTable from them over the grid's data set, passing a row list only for a selection.
 */
#include "platform/export/GridExport.h"

#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"

QString GridTitleText(const QString& caption) {
    QString text = caption;
    // "Unit | price" becomes "Unit   price" here, then "Unit price".
    text.replace(u'|', u' ');
    return text.simplified();
}

ExportTable GridExportTable(DBGridEh& grid, bool selectionOnly) {
    DataSet& dataSet = *grid.GetDataSet();
    std::vector<std::pair<QString, QString>> columns;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const GridColumn& col = grid.Column(c);
        if (col.Visible() && col.GetField()) columns.emplace_back(col.FieldName(), GridTitleText(col.TitleCaption()));
    }
    if (!selectionOnly) return ExportTable(dataSet, columns);
    std::vector<int> rows = grid.SelectedRows();
    if (rows.empty() && dataSet.RecNo() >= 0) rows.push_back(dataSet.RecNo());
    return ExportTable(dataSet, columns, std::move(rows));
}
