// The operations of the shared actions on a grid: search mode, filters, printing, saving and
// loading files, the SQL script, the clipboard, the query text and reconnecting.
#include "app/ConnectWait.h"
#include "app/ExportDialog.h"
#include "app/ViewHistoryVer.h"
#include "app/dmApp.h"
#include "app/dmDedarConnect.h"
#include "app/dmMetaData.h"
#include "lib/Xbase.h"
#include "lib/store/Ini_SaveLoad_DB.h"
#include "lib/VMess.h"
#include "platform/base/DialogService.h"
#include "platform/data/SqlConnection.h"
#include "platform/data/TSQLClientDataSet.h"
#include "platform/export/DataSetImport.h"
#include "platform/export/ExportWriters.h"
#include "platform/export/GridExport.h"
#include "platform/grid/DBGridEh.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <set>

namespace {

// Shows how many rows an import refused, with the first reasons.
void reportImport(const ImportResult& r) {
    // An import without refused rows ends silently.
    if (r.failed == 0) return;
    // The total is the sum of both counts: 3 refused and 7 imported rows read as 3 of 10. The
    // reasons are put in last, so a percent sign within them is not taken for a placeholder.
    QString text = QStringLiteral("Не загружено строк: %1 из %2\n\n%3")
                       .arg(r.failed)
                       .arg(r.failed + r.imported)
                       .arg(r.errors.join(u'\n'));
    ShowError(text);
}

// The module has one printer object for all grids, so the grid and both substitutes must be set
// again before each preview or print; otherwise those of the previous grid would still apply.
void bindTodayAndTitle(GridPrinter& printer, DBGridEh& grid) {
    printer.SetGrid(&grid);
    printer.SetSubstitute(QStringLiteral("Today"), FieldValueText(FieldType::Date, QDate::currentDate()));
    QWidget* form = TdmApps::FormOf(&grid);
    // Without a form the title is set to an empty text, not skipped, so that no earlier title
    // remains.
    printer.SetSubstitute(QStringLiteral("Title"), form ? form->windowTitle() : QString());
}

// Grid columns (visible, bound to a writable field) in their order.
std::vector<Field*> writableColumns(DBGridEh& grid) {
    // The position in this list is what PasteIntoGrid matches clipboard columns against. With
    // columns A, B (hidden) and C, the first pasted column goes to A and the second to C.
    std::vector<Field*> fields;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        GridColumn& col = grid.Column(c);
        Field* f = col.GetField();
        if (col.Visible() && f && !f->ReadOnly() && !col.ReadOnly()) fields.push_back(f);
    }
    return fields;
}

}  // namespace

// The order is shared by three lists: this one, kFormats in SaveSelection and the filters in
// kSaveFilter. A new format has to take the same place in each. The list is built on the first
// call, and the reference stays valid afterwards.
const std::vector<SaveAsFormat>& SaveAsFormats() {
    // Text, CSV, HTML, the document (OpenDocument in place of RTF), the spreadsheet (XLSX) and
    // the program's own data file (XML, read back by the load action).
    static const std::vector<SaveAsFormat> formats{{1, QStringLiteral("txt")},  {2, QStringLiteral("csv")},
                                                   {3, QStringLiteral("htm")},  {4, QStringLiteral("odt")},
                                                   {5, QStringLiteral("xlsx")}, {6, QStringLiteral("xml")}};
    return formats;
}

// With the extension csv, report becomes report.csv, while report.CSV is returned unchanged.
QString SaveAsFileName(const QString& name, const QString& extension) {
    if (name.right(extension.size()).compare(extension, Qt::CaseInsensitive) == 0) return name;
    return name + u'.' + extension;
}

QString SqlScriptFileName(const QString& name) {
    if (name.endsWith(QStringLiteral(".sql"), Qt::CaseInsensitive)) return name;
    return name + QStringLiteral(".sql");
}

void TdmApps::ToggleSearchMode(DBGridEh& grid) {
    const bool search = !grid.IncSearch();
    grid.SetIncSearch(search);
    grid.SetReadOnly(search);
}

// Does nothing without a current column, on a column without a title button or on one without a
// field. Filter texts of the other columns are left as they are.
void TdmApps::FilterByCurrentPosition(DBGridEh& grid) {
    int c = grid.SelectedIndex();
    if (c < 0 || c >= grid.ColumnCount()) return;
    GridColumn& col = grid.Column(c);
    Field* f = col.GetField();
    if (!col.TitleButton() || !f) return;
    if (!grid.FilterRowVisible()) grid.SetFilterRowVisible(true);
    // For example, the value <5 is turned into =<5, so that the leading sign counts as text and
    // not as a comparison. An empty value sets an empty filter text.
    QString value = f->AsString();
    // A value that reads as an operator is looked for as it stands.
    if (!value.isEmpty() && QStringLiteral("=<>!~").contains(value.front())) value.prepend(u'=');
    col.SetFilterText(value);
    grid.ApplyFilter();
}

// All texts are emptied before the filter is applied, so it is applied once and not per column.
void TdmApps::ClearGridFilter(DBGridEh& grid) {
    for (int c = 0; c < grid.ColumnCount(); ++c) grid.Column(c).SetFilterText(QString());
    grid.viewport()->update();
    grid.ApplyFilter();
}

void TdmApps::PreviewGrid(DBGridEh& grid) {
    bindTodayAndTitle(PrintDBGridEh, grid);
    PrintDBGridEh.Preview(ActiveForm());
}

void TdmApps::PrintGrid(DBGridEh& grid) {
    bindTodayAndTitle(PrintDBGridEh, grid);
    // The dialog writes the user's choices into this printer object, which is then passed on to
    // Print; after a cancel nothing is printed.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, ActiveForm());
    if (dialog.exec() == QDialog::Accepted) PrintDBGridEh.Print(printer);
}

// An empty result means that nothing was saved: no dataset, an index outside the list, or an
// export that did not succeed. Otherwise the name returned includes the extension that was added.
QString TdmApps::SaveSelection(DBGridEh& grid, const QString& chosenName, int filterIndex) {
    if (!grid.GetDataSet()) return {};
    static const ExportFormat kFormats[] = {ExportFormat::Text, ExportFormat::Csv,  ExportFormat::Html,
                                            ExportFormat::Odt,  ExportFormat::Xlsx, ExportFormat::Xml};
    // Guards both lookups below, which subtract one: filter 4 takes entry 3 of each list, the
    // extension odt and the format Odt.
    if (filterIndex < 1 || filterIndex > int(SaveAsFormats().size())) return {};
    const QString file = SaveAsFileName(chosenName, SaveAsFormats()[size_t(filterIndex - 1)].extension);
    ExportTable table = GridExportTable(grid, true);
    QStringList notes;
    if (!ExportToFile(table, kFormats[filterIndex - 1], file, {}, ProgressDialog(QStringLiteral("Сохранение")), &notes))
        return {};
    if (!notes.isEmpty()) ShowMessage(notes.join(u'\n'));
    return file;
}

// Columns are matched in two rounds: SuggestMapping first, then the grid's titles for those file
// columns still without a field.
void TdmApps::LoadFromFile(DBGridEh& grid, const QString& path, int filterIndex) {
    DataSet* data = grid.GetDataSet();
    // The third filter of the open dialog, all files, names no format, so index 3 ends here
    // without reading the file.
    if (!data || (filterIndex != 1 && filterIndex != 2)) return;
    const QByteArray bytes = ReadImportFile(path);
    ImportTable table = filterIndex == 1 ? ReadDelimited(bytes, {u'\t', false, true}) : ReadDataXml(bytes);
    if (!table.notes.isEmpty()) ShowMessage(table.notes.join(u'\n'));
    std::vector<ImportMapping> mapping = SuggestMapping(table, *data);
    std::set<int> mapped;
    for (const auto& m : mapping) mapped.insert(m.sourceColumn);
    // Columns named as the grid titles them.
    for (int s = 0; s < table.ColumnCount(); ++s) {
        // A match from the first round takes precedence over a grid title.
        if (mapped.count(s)) continue;
        for (int c = 0; c < grid.ColumnCount(); ++c) {
            GridColumn& col = grid.Column(c);
            if (col.GetField() && !col.GetField()->ReadOnly() &&
                GridTitleText(col.TitleCaption()).compare(table.names[s].trimmed(), Qt::CaseInsensitive) == 0) {
                mapping.push_back({s, col.FieldName()});
                // The first grid column with that title wins; going on would map one file column
                // to several fields when a title occurs twice.
                break;
            }
        }
    }
    if (mapping.empty()) {
        ShowError(QStringLiteral("Ни один столбец файла %1 не совпадает со столбцами таблицы").arg(path));
        return;
    }
    reportImport(ImportIntoDataSet(*data, table, mapping, ProgressDialog(QStringLiteral("Загрузка"))));
}

bool TdmApps::CheckSqlSource(DBGridEh& grid) {
    if (!grid.GetDataSet()) {
        ShowError(QStringLiteral("Не указан DataSet"));
        return false;
    }
    return true;
}

QString TdmApps::SaveToSql(DBGridEh& grid, const QString& chosenName) {
    if (!CheckSqlSource(grid)) return {};
    // A missing dataset has already been reported; another kind of dataset fails this cast and
    // gives an empty result.
    auto* data = dynamic_cast<TSQLClientDataSet*>(grid.GetDataSet());
    if (!data) return {};  // only client datasets know their table
    const QString file = SqlScriptFileName(chosenName);
    ExportOptions options;
    options.tableName = GetFromTableName(data->CommandText());
    // The rows come from the dataset and not from the grid, so neither the selection nor hidden
    // columns limit the script.
    if (!ExportToFile(ExportTable::AllFields(*data), ExportFormat::Sql, file, options,
                      ProgressDialog(QStringLiteral("Сохранение"))))
        return {};
    return file;
}

// The cast also yields null for a missing dataset, so both cases give an empty text.
QString TdmApps::QueryText(DBGridEh& grid) {
    if (auto* sql = dynamic_cast<SqlDataSet*>(grid.GetDataSet())) return sql->SqlText();
    return {};
}

void TdmApps::ViewQuery(DBGridEh& grid) {
    if (!grid.GetDataSet()) return;
    // Free-standing and modal over a modal window; else a child window like the others.
    QWidget* form = ActiveForm();
    const bool modal = form && form->isModal();
    TfmViewHistoryVer* viewer = modal ? TMDIChildBase::CreateManiWin<TfmViewHistoryVer>(form, true)
                                      : TMDIChildBase::Create<TfmViewHistoryVer>(form);
    viewer->setWindowTitle(QStringLiteral("SQL-запрос"));
    // A dataset that is not a SqlDataSet still opens the viewer, with an empty text.
    viewer->ShowText(QueryText(grid));
    if (modal) viewer->ShowModal();
}

void TdmApps::CopyGridSelection(DBGridEh& grid) {
    if (!grid.GetDataSet()) return;
    QApplication::clipboard()->setText(ExportTabText(GridExportTable(grid, true), false));
}

void TdmApps::DeleteGridSelection(DBGridEh& grid) {
    DataSet* data = grid.GetDataSet();
    if (!data || grid.ReadOnly() || data->IsEmpty()) return;
    std::vector<int> rows = grid.SelectedRows();
    // Without selected rows the current record is the one to delete, and the question then uses
    // the singular.
    if (rows.empty()) rows.push_back(data->RecNo());
    if (!AskYesNo(rows.size() == 1 ? QStringLiteral("Удалить запись?") : QStringLiteral("Удалить выделенные записи?"),
                  QStringLiteral("Удаление")))
        return;
    // Deletes from the highest row number down, because each deletion moves the later rows up.
    // With rows 2, 5 and 7 the order is 7, 5, 2; going upwards, row 5 would already be the former
    // row 6.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows) {
        data->SetRecNo(row);
        data->Delete();
    }
    // The stored row numbers no longer mean the same records after the deletions.
    grid.ClearRowSelection();
}

void TdmApps::PasteIntoGrid(DBGridEh& grid) {
    DataSet* data = grid.GetDataSet();
    if (!data || grid.ReadOnly()) return;
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    ImportTable table = ReadDelimited(text.toUtf8(), {u'\t', false, false});
    std::vector<Field*> fields = writableColumns(grid);
    std::vector<ImportMapping> mapping;
    // Pairs columns purely by position and stops at the shorter side: of five pasted columns on a
    // grid with three writable ones, the last two are ignored.
    for (int s = 0; s < table.ColumnCount() && s < int(fields.size()); ++s) mapping.push_back({s, fields[size_t(s)]->FieldName()});
    reportImport(ImportIntoDataSet(*data, table, mapping));
}

// Runs in fixed steps: collect the connections, close the datasets on them, reopen the
// connections, then open the datasets again. Connections with an empty database name are left out,
// except the one of the grid itself.
void TdmApps::Reconnect(QWidget* activeForm, QWidget* activeControl) {
    std::vector<SqlConnection*> connections;
    if (activeForm) {
        DBGridEh* grid = nullptr;
        // Climbs from the focused control through its parents, since the focus may be on a child
        // widget inside the grid.
        for (QWidget* w = activeControl; w && !grid; w = w->parentWidget()) grid = qobject_cast<DBGridEh*>(w);
        if (grid)
            if (auto* data = dynamic_cast<TSQLClientDataSet*>(grid->GetDataSet()))
                if (data->Connection()) connections.push_back(data->Connection());
        if (TdmIni_DBs* store = dmIni_DBs())
            if (!store->cnIni_DB.params().database.isEmpty()) connections.push_back(&store->cnIni_DB);
    }
    if (TdmDedarConn* conn = dmDedarConn())
        if (!conn->cnDedar.params().database.isEmpty()) connections.push_back(&conn->cnDedar);
    if (TdmMetaDatas* meta = dmMetaDatas())
        if (!meta->cnMetaData.params().database.isEmpty()) connections.push_back(&meta->cnMetaData);
    auto onThese = [&](SqlConnection* c) {
        return std::find(connections.begin(), connections.end(), c) != connections.end();
    };
    // The open grids on these connections are closed first and read again afterwards, each
    // on the row it showed. A grid with a change being edited keeps its rows as they are.
    struct Reopen {
        SqlDataSet* data;
        int row;
    };
    std::vector<Reopen> reopen;
    std::set<DataSet*> seen;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* g = qobject_cast<DBGridEh*>(w);
        auto* data = g ? dynamic_cast<SqlDataSet*>(g->GetDataSet()) : nullptr;
        // The insertion into seen comes last, so only datasets that passed the other tests are
        // recorded, and one shared by two grids is closed and reopened once.
        if (!data || !data->Active() || data->State() != DataSetState::Browse || !onThese(data->Connection()) ||
            !seen.insert(data).second)
            continue;
        // The row has to be noted before Close.
        reopen.push_back({data, data->RecNo()});
        data->Close();
    }
    for (SqlConnection* c : connections) {
        c->close();
        try {
            OpenDatabase(*c, dmDedarConn() && c == &dmDedarConn()->cnDedar ? dbname::kMain
                                                                            : QStringLiteral("база данных"));
        } catch (const EConnectFailed& e) {
            ShowConnectFailure(e);  // the grids stay closed until the next reconnect
            return;
        }
    }
    for (const Reopen& r : reopen) {
        r.data->Open();
        // Rows count from 0 and there may be fewer now: row 9 is restored with ten rows, but with
        // nine the position stays where Open left it.
        if (r.row >= 0 && r.row < r.data->RecordCount()) r.data->SetRecNo(r.row);
    }
}
