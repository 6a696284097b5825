// The action list of the shared actions module, category by category.
#include "app/ExportDialog.h"
#include "app/ImportWizard.h"
#include "app/KeyRouter.h"
#include "app/dmApp.h"
#include "lib/AppShell.h"
#include "lib/UserProg.h"
#include "lib/Xbase.h"
#include "lib/grid/TOrderSQLDataSet.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "lib/tools/ActTal.h"
#include "lib/tools/ContextHelp.h"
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
#include <QProcess>
#include <QStandardPaths>
#include <QTextEdit>

namespace {

// The category names are shared constants because the rows in buildEditActions keep references to
// them; a temporary string there would not outlive its row reliably, while these last as long as
// the program.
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

// Both overloads have to stand before runOn: its call is resolved for QLineEdit by ordinary lookup
// at the template's definition, and an overload declared later in this unnamed namespace would not
// be found. The plain function wins over the template for a line edit, which has no textCursor().
// With nothing selected, del() removes the character right of the cursor.
void deleteSelection(QLineEdit* e) { e->del(); }
template <class E>
void deleteSelection(E* e) {
    // The cursor is a copy, but it edits the shared document, so the control shows the change.
    // Without a selection nothing is removed.
    e->textCursor().removeSelectedText();
}

// One body serves the three Qt text classes because they share these method names though no common
// base declares them; only deletion differs and goes through deleteSelection.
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

// Finds the concrete class by trying the casts in turn. A null pointer or another kind of widget
// fails all three, and the operation does nothing.
void runEditOp(QWidget* w, EditOp op) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) runOn(e, op);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) runOn(e, op);
    else if (auto* e = qobject_cast<QTextEdit*>(w)) runOn(e, op);
}


const QString kNoCalculator =
    QStringLiteral("Калькулятор рабочего стола не установлен (например, gnome-calculator, kcalc или galculator)");

}  // namespace

// Tries the names in order and returns the full path of the first one found, so with both kcalc
// and xcalc installed the result is kcalc. The search path is read again on each call, as nothing
// is cached.
QString TdmApps::CalculatorProgram() {
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-qt", "qalculate-gtk",
                             "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
    return QString();
}

// Builds the list category by category. An action has to be added before it is looked up by name,
// because Action() gives null for a name it does not know; each connect below therefore follows
// its add.
void TdmApps::buildActions() {
    buildDataSetActions();
    buildEditActions();
    // Help is offered where there is a page to open: the set's start page, the page of the
    // focused control.
    auto hasHelp = [] { return !DBInfo.HelpFile.isEmpty(); };
    // Neither lambda captures anything: DBInfo is read when they run, so a help file set after the
    // list was built counts too. The same pair serves acHelpTopicSearch and acHelpOnHelp, which
    // open the same file.
    auto help = [] { ExecFile(DBInfo.HelpFile, {}, {}, 1); };
    add(kHelp, "acHelpContents", QStringLiteral("&Контекстная помощь"), QKeySequence(Qt::CTRL | Qt::Key_F1),
        new TFuncAction([] { return !HelpPageOf(HelpContextOf(QApplication::focusWidget())).isEmpty(); },
                        [] { ShowContextHelp(); }));
    // Plain F1 opens the start page, while Ctrl+F1 above looks up the page of the focused control
    // and is offered only if that control has one.
    add(kHelp, "acHelpTopicSearch", QStringLiteral("&Помощь"), QKeySequence(Qt::Key_F1), new TFuncAction(hasHelp, help));
    add(kHelp, "acHelpOnHelp", QStringLiteral("&Помощь о помощи"), {}, new TFuncAction(hasHelp, help));
    add(kHelp, "acHelpTip", QStringLiteral("&Советы дня"))->setEnabled(false);
    // The hook is tested at the click and not while building, so the owner of the tips may set it
    // at any later time. The argument true shows the window on demand, whatever its start-up
    // switch says.
    connect(Action("acHelpTip"), &QAction::triggered, this, [this] {
        if (ShowTipsHook) GuardEvent([this] { ShowTipsHook(true); });
    });
    buildWindowActions();
    add(kFile, "acFileViewTable", QStringLiteral("Просмотр и печать таблицы"));
    add(kFile, "acFilePrintTable", QStringLiteral("Печать таблицы"));
    add(kFile, "acFileExit", QStringLiteral("В&ыход"));
    // These two capture the module because previewing and printing go through its one shared
    // printer object; most grid operations further down are static and need no capture.
    onGrid("acFileViewTable", [this](DBGridEh& g) { PreviewGrid(g); });
    onGrid("acFilePrintTable", [this](DBGridEh& g) { PrintGrid(g); });
    // Asks the top-level window around the MDI area to close instead of quitting the application,
    // so that window's close handling can still refuse. Without an MDI area nothing happens.
    connect(Action("acFileExit"), &QAction::triggered, this, [] {
        if (QMdiArea* area = MainMdiArea()) area->window()->close();
    });
    // No handler is connected here for the calendar and the clipboard viewer: the modules that own
    // those windows supply one by action name through SetWindowHook, so these names must stay as
    // they are.
    add(kExtras, "acDopolnCalendar", QStringLiteral("Календарь"));
    add(kExtras, "acDopolnBufer", QStringLiteral("Буфер"), QKeySequence(Qt::ALT | Qt::Key_B));
    // The desktop's calculator when one is installed.
    QAction* calc = add(kExtras, "acDopolnCalc", QStringLiteral("Калькулятор"), QKeySequence(Qt::ALT | Qt::Key_C),
                        new TFuncAction([] { return !CalculatorProgram().isEmpty(); },
                                        [] { QProcess::startDetached(CalculatorProgram(), {}); }));
    // A greyed item does not say why it is unavailable, so the reason goes into its tool tip and
    // status tip. This is decided once, while building, whereas the action's own condition
    // searches for the program again each time it is asked.
    if (CalculatorProgram().isEmpty()) {
        calc->setToolTip(kNoCalculator);
        calc->setStatusTip(kNoCalculator);
    }
    // Tools of another server's own kit: not part of this system.
    add(kInterBase, "acSQLMonitor", QStringLiteral("SQL монитор"))->setEnabled(false);
    add(kInterBase, "acWISQL", QStringLiteral("WISQL"))->setEnabled(false);
    buildGridActions();
}

// The actions made here carry their own condition and effect, so no onGrid call follows. Only
// acReconnected is a plain action and gets its handler by connect.
void TdmApps::buildDataSetActions() {
    // The class library's dataset actions: they work on the focused grid's dataset and are
    // offered as it allows.
    const struct {
        const char* name;
        // The captions are plain char strings with Cyrillic text, so the loop below has to convert
        // them with fromUtf8; fromLatin1 would garble them.
        const char* caption;
        TDataSetStep step;
    } steps[] = {{"acDataSetCancel", "&Отменить", TDataSetStep::Cancel},
                 {"acDataSetEdit", "&Редактировать запись", TDataSetStep::Edit},
                 {"acDataSetFirst", "&Первая запись", TDataSetStep::First},
                 {"acDataSetPrior", "&Предыдущая запись", TDataSetStep::Prior},
                 {"acDataSetNext", "&Следующая запись", TDataSetStep::Next},
                 {"acDataSetLast", "&Последняя запись", TDataSetStep::Last},
                 {"acDataSetInsert", "&Вставить запись", TDataSetStep::Insert}};
    for (const auto& s : steps)
        add(kDataSource, s.name, QString::fromUtf8(s.caption), {}, new TDataSetStepAction(s.step));
    add(kDataSource, "acDataSetAppend", QStringLiteral("Вставить в конец"), {}, new TDataSetAppend);
    // Post stands outside the table above because it has a key, and the loop gives its rows none.
    add(kDataSource, "acDataSetPost", QStringLiteral("С&охранить запись"), QKeySequence(Qt::CTRL | Qt::Key_S),
        new TDataSetStepAction(TDataSetStep::Post));
    add(kDataSource, "acDataSetRefresh", QStringLiteral("&Обновить"), {}, new TDataSetStepAction(TDataSetStep::Refresh));
    add(kDataSource, "acDataSetDelete", QStringLiteral("&Удалить запись"), {}, new TDataSetDelete_Quest);
    add(kDataSource, "acDataSetViewField", QStringLiteral("&Показать все поля"), {}, new TDataSetViewField);
    add(kDataSource, "acDataSetFind", QStringLiteral("Поиск"), {}, new TDataSetFind);
    add(kDataSource, "acDataSetFilter", QStringLiteral("Фильтр"), {}, new TDataSetFilter);
    // A hidden action stays in the list and can still be found by name; it just does not appear in
    // menus and tool bars. The Word one below is treated alike.
    add(kDataSource, "acDataSetImportExcel", QStringLiteral("Импорт в Excel"), {}, new TDataSetImportExcel)
        ->setVisible(false);
    add(kDataSource, "acDataSetImportWord", QStringLiteral("Импорт в Word"), {}, new TDataSetImportWord)
        ->setVisible(false);
    add(kDataSource, "acReconnected", QStringLiteral("Переподключиться"));
    // The form and the control are determined at the click, before Reconnect starts closing
    // datasets, and are handed over as plain arguments because Reconnect is static.
    connect(Action("acReconnected"), &QAction::triggered, this, [this] {
        GuardEvent([this] { Reconnect(ActiveForm(), ActiveControl()); });
    });
}

// Makes two sets of actions over the same six operations, one for each category. They differ in
// name, caption and partly in key: undo is Alt+Backspace in the first set and Ctrl+Z in the
// second.
void TdmApps::buildEditActions() {
    struct Def {
        // A reference is enough here, since the rows point to the constants at the top of the
        // file.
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
    // The array is gone when this method returns, so the handlers must not refer to a row; each
    // one captures its own copy of the operation.
    for (const Def& d : defs) {
        // As the class library's edit actions: offered on a text control. The keys belong to
        // the text controls themselves; the actions only show them.
        const EditOp op = d.op;
        // The key is left out of add and set afterwards together with its context. Condition and
        // handler both ask for the active control anew, so the action follows the focus, or the
        // control a pop-up menu was opened on.
        QAction* a = add(d.category, d.name, d.caption, {},
                         new TFuncAction([this] { return TKeyRouter::IsTextControl(ActiveControl()); },
                                         [this, op] { runEditOp(ActiveControl(), op); }));
        a->setShortcut(d.key);
        // Several keys occur twice, for example Ctrl+X on acEditCut and EditCut. With a
        // window-wide context Qt would find such a key ambiguous and trigger neither action.
        a->setShortcutContext(Qt::WidgetShortcut);
    }
}

void TdmApps::buildWindowActions() {
    // The class library's window actions on the main window's child windows.
    add(kWindows, "acWindowArrange", QStringLiteral("&Упорядочить"), {}, new TWindowLayoutAction(TWindowLayout::Arrange));
    add(kWindows, "acWindowCascade", QStringLiteral("&Каскад"), {}, new TWindowLayoutAction(TWindowLayout::Cascade));
    add(kWindows, "acWindowClose", QStringLiteral("З&акрыть окно"), {}, new TWindowClose);
    add(kWindows, "acWindowMinimizeAll", QStringLiteral("&Минимизировать всё"), {},
        new TWindowLayoutAction(TWindowLayout::MinimizeAll));
    add(kWindows, "acWindowTileHorizontal", QStringLiteral("Черепица &горизонтальная"), {},
        new TWindowLayoutAction(TWindowLayout::TileHorizontal));
    add(kWindows, "acWindowTileVertical", QStringLiteral("Черепица &вертикальная"), {},
        new TWindowLayoutAction(TWindowLayout::TileVertical));
    add(kWindows, "acWindowCloseAll", QStringLiteral("&Закрыть все окна"), {}, new TWindowCloseAll);
    add(kWindows, "acWindowNormal", QStringLiteral("Нормальный размер"), {}, new TWindowNormal);
    add(kWindows, "acWindowMaximize", QStringLiteral("Развернуть"), {}, new TWindowMaximize);
    add(kWindows, "acWindowMinimize", QStringLiteral("Свернуть"), {}, new TWindowMinimize);
    // Starts disabled, which also keeps Ctrl+W from triggering it; the owner of the window list
    // enables it by setting a hook for this name.
    add(kWindows, "acSpisokWind", QStringLiteral("Список окон"), QKeySequence(Qt::CTRL | Qt::Key_W))->setEnabled(false);
}

// Works in two passes: first all actions of the category are added, then onGrid ties the
// operations to them by name. A name changed in one pass has to change in the other as well.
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
    // The copy comes first because the rows are gone after the deletion. If the user answers no to
    // the question, or the grid is read-only, the rows stay and the action amounts to a copy.
    onGrid("acCutGrid", [](DBGridEh& g) {
        CopyGridSelection(g);
        DeleteGridSelection(g);
    });
    onGrid("acPasteGrid", [](DBGridEh& g) { PasteIntoGrid(g); });
    onGrid("acDeleteGrid", [](DBGridEh& g) { DeleteGridSelection(g); });
    onGrid("acSelectAll", [](DBGridEh& g) {
        // Multiple selection is switched on before everything is selected, and it stays on
        // afterwards.
        g.SetMultiSelect(true);
        g.SelectAll();
    });
    onGrid("acPreviewGrid", [this](DBGridEh& g) { PreviewGrid(g); });
    onGrid("acSaveSelectAs", [this](DBGridEh& g) {
        // The filter index decides the format, so the order of kSaveFilter must match
        // SaveAsFormats(). Choosing the fifth filter with the name file1 writes file1.xlsx. A
        // cancelled dialog yields nullopt and nothing is saved.
        if (auto choice = AskFile(true, QString::fromLatin1(kSaveFilter), QStringLiteral("file1")))
            SaveSelection(g, choice->path, choice->filterIndex);
    });
    onGrid("acLoadFromFile", [this](DBGridEh& g) {
        if (auto choice = AskFile(false, QString::fromLatin1(kOpenFilter), QStringLiteral("file1")))
            LoadFromFile(g, choice->path, choice->filterIndex);
    });
    onGrid("acSaveToSQL", [this](DBGridEh& g) {
        // Checked before the dialog, so that the user is not asked for a file name in vain.
        // SaveToSql checks again because it can also be called directly.
        if (!CheckSqlSource(g)) return;
        if (auto choice = AskFile(true, QString::fromLatin1(kSqlFilter), QStringLiteral("file1")))
            SaveToSql(g, choice->path);
    });
    onGrid("acEMSExport", [](DBGridEh& g) {
        // The export takes the grid itself, while the import wizard below only needs its dataset;
        // without a dataset neither opens. Each dialog is a temporary that lives until exec()
        // returns.
        if (g.GetDataSet()) TExportDialog(g, ActiveForm()).exec();
    });
    onGrid("acEMSImport", [](DBGridEh& g) {
        if (g.GetDataSet()) TImportWizard(*g.GetDataSet(), ActiveForm()).exec();
    });
    onGrid("acViewSQL", [](DBGridEh& g) { ViewQuery(g); });
    onGrid("acPropTable", [](DBGridEh& g) {
        // The helper component knows its grid, but the grid is not asked for its helper, so the
        // form's components are searched for one bound to this very grid. If there is none, the
        // action does nothing. The two filter actions below find their component in the same way.
        if (auto* k = FindBound<TSaveDBGridEh>(&g, [&](TSaveDBGridEh* k) { return k->GetDBGridEh() == &g; }))
            k->ShowGridProps();
    });
    onGrid("acFilterEhGrid", [](DBGridEh& g) {
        if (auto* o = FindBound<TOrderSQLDataSet>(&g, [&](TOrderSQLDataSet* o) { return o->GetDBGridEh() == &g; }))
            o->ShowFilter();
    });
    onGrid("acClearFilterEhLib", [](DBGridEh& g) {
        // This clears the filter through the bound component; ClearGridFilter, which empties the
        // filter texts of the grid's columns, is a separate operation and is not involved.
        if (auto* o = FindBound<TOrderSQLDataSet>(&g, [&](TOrderSQLDataSet* o) { return o->GetDBGridEh() == &g; }))
            o->ClearFilter();
    });
    onGrid("acRegFind", [](DBGridEh& g) { ToggleSearchMode(g); });
}
