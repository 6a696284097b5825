// The action list of the shared actions module, category by category.
#include "app/ExportDialog.h"
#include "app/ImportWizard.h"
#include "app/dmApp.h"
#include "lib/AppShell.h"
#include "lib/UserProg.h"
#include "lib/Xbase.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "platform/base/Abort.h"
#include "platform/base/DialogService.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const QString kDataSource = QStringLiteral("Источник данных");
const QString kEditing = QStringLiteral("Редактирование");
const QString kClipboard = QStringLiteral("Операции с буфером обмена");
const QString kHelp = QStringLiteral("Помощь");
const QString kWindows = QStringLiteral("Окна");
const QString kFile = QStringLiteral("Файл");
const QString kExtras = QStringLiteral("Дополнительно");
const QString kInterBase = QStringLiteral("InterBase");
const QString kTable = QStringLiteral("Таблица");

// The edit operations of the focused text control.
enum class EditOp { Copy, Cut, Paste, SelectAll, Undo, Delete };

void deleteSelection(QLineEdit* e) { e->del(); }
template <class E>
void deleteSelection(E* e) {
    e->textCursor().removeSelectedText();
}

template <class E>
void runOn(E* e, EditOp op) {
    switch (op) {
    case EditOp::Copy: e->copy(); break;
    case EditOp::Cut: e->cut(); break;
    case EditOp::Paste: e->paste(); break;
    case EditOp::SelectAll: e->selectAll(); break;
    case EditOp::Undo: e->undo(); break;
    case EditOp::Delete: deleteSelection(e); break;
    }
}

void runEditOp(QWidget* w, EditOp op) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) runOn(e, op);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) runOn(e, op);
    else if (auto* e = qobject_cast<QTextEdit*>(w)) runOn(e, op);
}

void setChildState(Qt::WindowState state) {
    if (QMdiArea* area = MainMdiArea())
        if (QMdiSubWindow* sub = area->activeSubWindow()) sub->setWindowState(state);
}

}  // namespace

void TdmApps::buildActions() {
    buildDataSetActions();
    buildEditActions();
    add(kHelp, "acHelpContents", QStringLiteral("&Контекстная помощь"), QKeySequence(Qt::CTRL | Qt::Key_F1));
    add(kHelp, "acHelpTopicSearch", QStringLiteral("&Помощь"), QKeySequence(Qt::Key_F1));
    add(kHelp, "acHelpOnHelp", QStringLiteral("&Помощь о помощи"));
    add(kHelp, "acHelpTip", QStringLiteral("&Советы дня"))->setEnabled(false);
    auto help = [] {
        GuardEvent([] {
            if (!DBInfo.HelpFile.isEmpty()) ExecFile(DBInfo.HelpFile, {}, {}, 1);
        });
    };
    connect(Action("acHelpTopicSearch"), &QAction::triggered, this, help);
    connect(Action("acHelpOnHelp"), &QAction::triggered, this, help);
    connect(Action("acHelpContents"), &QAction::triggered, this, help);
    connect(Action("acHelpTip"), &QAction::triggered, this, [this] {
        if (ShowTipsHook) GuardEvent([this] { ShowTipsHook(true); });
    });
    buildWindowActions();
    add(kFile, "acFileViewTable", QStringLiteral("Просмотр и печать таблицы"));
    add(kFile, "acFilePrintTable", QStringLiteral("Печать таблицы"));
    add(kFile, "acFileExit", QStringLiteral("В&ыход"));
    onGrid("acFileViewTable", [this](DBGridEh& g) { PreviewGrid(g); });
    onGrid("acFilePrintTable", [this](DBGridEh& g) { PrintGrid(g); });
    connect(Action("acFileExit"), &QAction::triggered, this, [] {
        if (QMdiArea* area = MainMdiArea()) area->window()->close();
    });
    add(kExtras, "acDopolnCalendar", QStringLiteral("Календарь"));
    add(kExtras, "acDopolnBufer", QStringLiteral("Буфер"), QKeySequence(Qt::ALT | Qt::Key_B));
    add(kExtras, "acDopolnCalc", QStringLiteral("Калькулятор"), QKeySequence(Qt::ALT | Qt::Key_C));
    add(kInterBase, "acSQLMonitor", QStringLiteral("SQL монитор"));
    add(kInterBase, "acWISQL", QStringLiteral("WISQL"));
    buildGridActions();
}

void TdmApps::onDataSet(const char* name, const std::function<void(DataSet&)>& run) {
    connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, [this, run] {
        GuardEvent([&] {
            DBGridEh* grid = ActiveGrid();
            if (grid && grid->GetDataSet() && grid->GetDataSet()->Active()) run(*grid->GetDataSet());
        });
    });
}

void TdmApps::buildDataSetActions() {
    add(kDataSource, "acDataSetCancel", QStringLiteral("&Отменить"));
    add(kDataSource, "acDataSetEdit", QStringLiteral("&Редактировать запись"));
    add(kDataSource, "acDataSetFirst", QStringLiteral("&Первая запись"));
    add(kDataSource, "acDataSetPrior", QStringLiteral("&Предыдущая запись"));
    add(kDataSource, "acDataSetNext", QStringLiteral("&Следующая запись"));
    add(kDataSource, "acDataSetLast", QStringLiteral("&Последняя запись"));
    add(kDataSource, "acDataSetInsert", QStringLiteral("&Вставить запись"));
    add(kDataSource, "acDataSetAppend", QStringLiteral("Вставить в конец"));
    add(kDataSource, "acDataSetPost", QStringLiteral("С&охранить запись"), QKeySequence(Qt::CTRL | Qt::Key_S));
    add(kDataSource, "acDataSetRefresh", QStringLiteral("&Обновить"));
    add(kDataSource, "acDataSetDelete", QStringLiteral("&Удалить запись"));
    add(kDataSource, "acDataSetViewField", QStringLiteral("&Показать все поля"));
    add(kDataSource, "acDataSetFind", QStringLiteral("Поиск"));
    add(kDataSource, "acDataSetFilter", QStringLiteral("Фильтр"));
    add(kDataSource, "acDataSetImportExcel", QStringLiteral("Импорт в Excel"))->setVisible(false);
    add(kDataSource, "acDataSetImportWord", QStringLiteral("Импорт в Word"))->setVisible(false);
    add(kDataSource, "acReconnected", QStringLiteral("Переподключиться"));
    onDataSet("acDataSetCancel", [](DataSet& d) { d.Cancel(); });
    onDataSet("acDataSetEdit", [](DataSet& d) { d.Edit(); });
    onDataSet("acDataSetFirst", [](DataSet& d) { d.First(); });
    onDataSet("acDataSetPrior", [](DataSet& d) { d.Prior(); });
    onDataSet("acDataSetNext", [](DataSet& d) { d.Next(); });
    onDataSet("acDataSetLast", [](DataSet& d) { d.Last(); });
    onDataSet("acDataSetInsert", [](DataSet& d) { d.Insert(); });
    onDataSet("acDataSetAppend", [](DataSet& d) { d.Append(); });
    onDataSet("acDataSetPost", [](DataSet& d) { d.Post(); });
    onDataSet("acDataSetRefresh", [](DataSet& d) { d.Refresh(); });
    onDataSet("acDataSetDelete", [](DataSet& d) {
        if (!d.IsEmpty() && AskYesNo(QStringLiteral("Удалить запись?"), QStringLiteral("Удаление"))) d.Delete();
    });
    connect(Action("acReconnected"), &QAction::triggered, this, [this] {
        GuardEvent([this] { Reconnect(ActiveForm(), ActiveControl()); });
    });
}

void TdmApps::buildEditActions() {
    struct Def {
        const QString& category;
        const char* name;
        QString caption;
        QKeySequence key;
        EditOp op;
    };
    const Def defs[] = {
        {kEditing, "acEditCopy", QStringLiteral("&Копировать в буфер"), QKeySequence(Qt::CTRL | Qt::Key_C), EditOp::Copy},
        {kEditing, "acEditCut", QStringLiteral("В&ырезать"), QKeySequence(Qt::CTRL | Qt::Key_X), EditOp::Cut},
        {kEditing, "acEditDelete", QStringLiteral("&Удалить"), QKeySequence(Qt::Key_Delete), EditOp::Delete},
        {kEditing, "acEditPaste", QStringLiteral("&Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V), EditOp::Paste},
        {kEditing, "acEditSelectAll", QStringLiteral("Выделить &всё"), {}, EditOp::SelectAll},
        {kEditing, "acEditUndo", QStringLiteral("&Отменить"), QKeySequence(Qt::ALT | Qt::Key_Backspace), EditOp::Undo},
        {kClipboard, "EditCut", QStringLiteral("Вырезать"), QKeySequence(Qt::CTRL | Qt::Key_X), EditOp::Cut},
        {kClipboard, "EditCopy", QStringLiteral("Копирать"), QKeySequence(Qt::CTRL | Qt::Key_C), EditOp::Copy},
        {kClipboard, "EditPaste", QStringLiteral("Вставить"), QKeySequence(Qt::CTRL | Qt::Key_V), EditOp::Paste},
        {kClipboard, "EditSelectAll", QStringLiteral("Выделить всё"), QKeySequence(Qt::CTRL | Qt::Key_A), EditOp::SelectAll},
        {kClipboard, "EditUndo", QStringLiteral("Возврат"), QKeySequence(Qt::CTRL | Qt::Key_Z), EditOp::Undo},
        {kClipboard, "EditDelete", QStringLiteral("Удалить"), {}, EditOp::Delete},
    };
    for (const Def& d : defs) {
        // The shortcuts belong to the text controls themselves; the actions only show them.
        QAction* a = add(d.category, d.name, d.caption);
        a->setShortcut(d.key);
        a->setShortcutContext(Qt::WidgetShortcut);
        EditOp op = d.op;
        connect(a, &QAction::triggered, this, [this, op] { runEditOp(ActiveControl(), op); });
    }
}

void TdmApps::buildWindowActions() {
    add(kWindows, "acWindowArrange", QStringLiteral("&Упорядочить"));
    add(kWindows, "acWindowCascade", QStringLiteral("&Каскад"));
    add(kWindows, "acWindowClose", QStringLiteral("З&акрыть окно"));
    add(kWindows, "acWindowMinimizeAll", QStringLiteral("&Минимизировать всё"));
    add(kWindows, "acWindowTileHorizontal", QStringLiteral("Черепица &горизонтальная"));
    add(kWindows, "acWindowTileVertical", QStringLiteral("Черепица &вертикальная"));
    add(kWindows, "acWindowCloseAll", QStringLiteral("&Закрыть все окна"));
    add(kWindows, "acWindowNormal", QStringLiteral("Нормальный размер"));
    add(kWindows, "acWindowMaximize", QStringLiteral("Развернуть"));
    add(kWindows, "acWindowMinimize", QStringLiteral("Свернуть"));
    add(kWindows, "acSpisokWind", QStringLiteral("Список окон"), QKeySequence(Qt::CTRL | Qt::Key_W))->setEnabled(false);
    auto onArea = [this](const char* name, const std::function<void(QMdiArea&)>& run) {
        connect(Action(QString::fromLatin1(name)), &QAction::triggered, this, [run] {
            if (QMdiArea* area = MainMdiArea()) GuardEvent([&] { run(*area); });
        });
    };
    onArea("acWindowArrange", [](QMdiArea& a) { a.tileSubWindows(); });
    onArea("acWindowCascade", [](QMdiArea& a) { a.cascadeSubWindows(); });
    onArea("acWindowTileHorizontal", [](QMdiArea& a) { a.tileSubWindows(); });
    onArea("acWindowTileVertical", [](QMdiArea& a) { a.tileSubWindows(); });
    onArea("acWindowClose", [](QMdiArea& a) { a.closeActiveSubWindow(); });
    onArea("acWindowMinimizeAll", [](QMdiArea& a) {
        for (QMdiSubWindow* w : a.subWindowList()) w->showMinimized();
    });
    onArea("acWindowCloseAll", [](QMdiArea& a) {
        QList<QMdiSubWindow*> list = a.subWindowList(QMdiArea::CreationOrder);
        for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->close();
    });
    onArea("acWindowNormal", [](QMdiArea&) { setChildState(Qt::WindowNoState); });
    onArea("acWindowMaximize", [](QMdiArea&) { setChildState(Qt::WindowMaximized); });
    onArea("acWindowMinimize", [](QMdiArea&) { setChildState(Qt::WindowMinimized); });
}

void TdmApps::buildGridActions() {
    add(kTable, "acCopyGrid", QStringLiteral("&Копировать информацию из таблицы"));
    add(kTable, "acCutGrid", QStringLiteral("В&ырезать информацию из таблицы"));
    add(kTable, "acPasteGrid", QStringLiteral("&Вставить информацию в таблицу"));
    add(kTable, "acDeleteGrid", QStringLiteral("&Удалить информацию из таблицы"));
    add(kTable, "acSelectAll", QStringLiteral("Выделить &все записи в таблице"));
    add(kTable, "acPreviewGrid", QStringLiteral("&Предварительный просмотр"));
    add(kTable, "acSaveSelectAs", QStringLiteral("Сохранить выделенный текст как ..."));
    add(kTable, "acLoadFromFile", QStringLiteral("&Загрузить информацию из файла ..."));
    add(kTable, "acSaveToSQL", QStringLiteral("Сохранение всей информации в SQL-виде"));
    add(kTable, "acEMSExport", QStringLiteral("Экспорт данных (в 8 различных форматов)"));
    add(kTable, "acEMSImport", QStringLiteral("Импорт данных (из 3 различных форматов)"));
    add(kTable, "acViewSQL", QStringLiteral("&Просмотреть SQL-запрос"));
    add(kTable, "acViewTextFilter", QStringLiteral("Просмотреть текст фильтра"))->setVisible(false);
    add(kTable, "acPropTable", QStringLiteral("&Свойства таблицы"));
    add(kTable, "acFilterEhGrid", QStringLiteral("Фильтрация таблицы"));
    add(kTable, "acClearFilterEhLib", QStringLiteral("Очистить фильтр таблицы"));
    add(kTable, "acRegFind", QStringLiteral("Режим поиска"), QKeySequence(Qt::CTRL | Qt::Key_F));

    onGrid("acCopyGrid", [](DBGridEh& g) { CopyGridSelection(g); });
    onGrid("acCutGrid", [](DBGridEh& g) {
        CopyGridSelection(g);
        DeleteGridSelection(g);
    });
    onGrid("acPasteGrid", [](DBGridEh& g) { PasteIntoGrid(g); });
    onGrid("acDeleteGrid", [](DBGridEh& g) { DeleteGridSelection(g); });
    onGrid("acSelectAll", [](DBGridEh& g) {
        g.SetMultiSelect(true);
        g.SelectAll();
    });
    onGrid("acPreviewGrid", [this](DBGridEh& g) { PreviewGrid(g); });
    onGrid("acSaveSelectAs", [this](DBGridEh& g) {
        if (auto choice = AskFile(true, QString::fromLatin1(kSaveFilter), QStringLiteral("file1")))
            SaveSelection(g, choice->path, choice->filterIndex);
    });
    onGrid("acLoadFromFile", [this](DBGridEh& g) {
        if (auto choice = AskFile(false, QString::fromLatin1(kOpenFilter), QStringLiteral("file1")))
            LoadFromFile(g, choice->path, choice->filterIndex);
    });
    onGrid("acSaveToSQL", [this](DBGridEh& g) {
        if (!CheckSqlSource(g)) return;
        if (auto choice = AskFile(true, QString::fromLatin1(kSqlFilter), QStringLiteral("file1")))
            SaveToSql(g, choice->path);
    });
    onGrid("acEMSExport", [](DBGridEh& g) {
        if (g.GetDataSet()) TExportDialog(g, ActiveForm()).exec();
    });
    onGrid("acEMSImport", [](DBGridEh& g) {
        if (g.GetDataSet()) TImportWizard(*g.GetDataSet(), ActiveForm()).exec();
    });
    onGrid("acViewSQL", [](DBGridEh& g) { ViewQuery(g); });
    onGrid("acPropTable", [](DBGridEh& g) {
        if (auto* k = FindBound<TSaveDBGridEh>(&g, [&](TSaveDBGridEh* k) { return k->GetDBGridEh() == &g; }))
            k->ShowGridProps();
    });
    onGrid("acFilterEhGrid", [](DBGridEh& g) {
        if (auto* o = FindBound<TOrderSQLDataSet>(&g, [&](TOrderSQLDataSet* o) { return o->GetDBGridEh() == &g; }))
            o->ShowFilter();
    });
    onGrid("acClearFilterEhLib", [](DBGridEh& g) {
        if (auto* o = FindBound<TOrderSQLDataSet>(&g, [&](TOrderSQLDataSet* o) { return o->GetDBGridEh() == &g; }))
            o->ClearFilter();
    });
    onGrid("acRegFind", [](DBGridEh& g) { ToggleSearchMode(g); });
}
