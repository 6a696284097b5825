/*
 * Builds one HTML text from the expanded page header, the grid's visible columns, its data rows
 * and its footer rows, and loads it into a QTextDocument. Printing and previewing both go through
 * that document, so they show the same content. It is built anew on each call and so reflects the
 * grid's data at that moment.
 */
#include "platform/export/GridPrinter.h"

#include "platform/data/DataSet.h"
#include "platform/export/GridExport.h"
#include "platform/grid/DBGridEh.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

QString alignOf(const GridColumn& column) {
    Qt::Alignment a = column.Alignment();
    if (a & Qt::AlignRight) return QStringLiteral(" align=\"right\"");
    if (a & Qt::AlignHCenter) return QStringLiteral(" align=\"center\"");
    return {};
}

}  // namespace

QString GridPrinter::HeaderText() const {
    static const QRegularExpression name(QStringLiteral("%\\[([^\\]]*)\\]"));
    // Copies the text between matches and puts the values in separately, so a value that itself
    // holds "%[...]" is not expanded again. With only Title set to "Orders", "%[Title] - %[Today]"
    // gives "Orders - ".
    QString text = PageHeader;
    QString result;
    qsizetype last = 0;
    for (auto it = name.globalMatch(text); it.hasNext();) {
        auto m = it.next();
        result += text.mid(last, m.capturedStart() - last);
        auto found = substitutes_.find(m.captured(1));
        if (found != substitutes_.end()) result += found->second;
        last = m.capturedEnd();
    }
    return result + text.mid(last);
}

std::unique_ptr<QTextDocument> GridPrinter::Document() const {
    if (!grid_ || !grid_->GetDataSet()) return nullptr;
    DBGridEh& grid = *grid_;
    DataSet& dataSet = *grid.GetDataSet();
    // Must come before the row loop, which runs up to RecordCount.
    dataSet.FetchAll();
    std::vector<const GridColumn*> columns;
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.Column(c).Visible()) columns.push_back(&grid.Column(c));

    QString html = QStringLiteral("<p>%1</p><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">")
                       .arg(HeaderText().toHtmlEscaped());
    html += QStringLiteral("<thead><tr>");
    for (const GridColumn* col : columns)
        html += QStringLiteral("<th bgcolor=\"#e0e0e0\">%1</th>").arg(GridTitleText(col->TitleCaption()).toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    for (int r = 0; r < dataSet.RecordCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (const GridColumn* col : columns) {
            // A visible column without a field still prints, with empty cells; GridExportTable
            // leaves such columns out.
            Field* f = col->GetField();
            QString text = f ? FieldValueText(f->DataType(), dataSet.rowValue(r, f->Index())) : QString();
            // Both places are filled by one arg call, so a cell text containing "%1" or "%2" is
            // kept literally.
            html += QStringLiteral("<td%1>%2</td>").arg(alignOf(*col), text.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    // Brings the footers up to date before their texts are read below.
    grid.RefreshFooters();
    for (int fr = 0; fr < grid.FooterRowCount(); ++fr) {
        html += QStringLiteral("<tr>");
        for (const GridColumn* col : columns)
            html += QStringLiteral("<td%1><b>%2</b></td>")
                        .arg(alignOf(*col), grid.FooterText(col->Index(), fr).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");

    auto doc = std::make_unique<QTextDocument>();
    QFont font(PrintFontName);
    font.setPointSize(PrintFontPointSize);
    doc->setDefaultFont(font);
    doc->setHtml(html);
    return doc;
}

bool GridPrinter::Print(QPrinter& printer) const {
    auto doc = Document();
    if (!doc) return false;
    doc->print(&printer);
    return true;
}

void GridPrinter::Preview(QWidget* parent) const {
    auto doc = Document();
    if (!doc) return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    // The dialog may ask for pages repeatedly, and each time the same document is printed.
    // Capturing by reference works because exec blocks until the dialog closes, while doc is still
    // alive.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) { doc->print(p); });
    dialog.exec();
}
