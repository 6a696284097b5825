#pragma once
// The shared actions module: the one action list of the program (menus and tool bars show
// its actions), the pop-up menus of grids and trees, the grid printer, export and import, the
// query viewer, reconnecting, help, and the highlighters of the script, SQL and HTML editors.
// Made first at start (or by the main window when missing) and kept until the program ends.
//
// Nearly every action works on the grid (or tree) the user works in: the one a pop-up menu
// was opened on, else the focused control of the active window; an action finds nothing to
// do and does nothing when that is not a grid.
//
//   TdmApps& apps = CreateDmApps(qApp);
//   apps.AttachGridPopup(grid);                 // the grid's pop-up menu
//   mainMenu->addAction(apps.Action("acSaveToSQL"));
#include "app/SkinData.h"
#include "app/SynHighlighters.h"
#include "platform/export/GridPrinter.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class DBGridEh;
class DataSet;
class QTreeWidget;
class SqlConnection;

// A file the user chose in a file dialog, with the (1-based) index of the chosen filter.
struct FileChoice {
    QString path;
    int filterIndex = 1;
};

// The "save selection as" formats by filter index (1 to 6) with their extensions.
struct SaveAsFormat {
    int filterIndex;
    QString extension;
};
const std::vector<SaveAsFormat>& SaveAsFormats();
// The name with "." and the extension appended, unless its last characters (as many as the
// extension has) already are the extension, case ignored.
QString SaveAsFileName(const QString& name, const QString& extension);
// The SQL script's name: ".sql" appended unless the name already ends in ".sql" (case ignored).
QString SqlScriptFileName(const QString& name);

class TdmApps : public QObject {
    Q_OBJECT
public:
    explicit TdmApps(QObject* owner = nullptr);
    ~TdmApps() override;

    // ---- the action list
    QAction* Action(const QString& name) const;  // null when there is no such action
    const QList<QAction*>& Actions() const { return actions_; }
    // Categories in their order; an action's category is its property "Category".
    QStringList Categories() const;

    // ---- pop-up menus
    QMenu* pmGridEh;
    QMenu* pmTree;
    QMenu* pmSetupDesktop;
    // Gives the grid the grid pop-up menu; while it is open its actions work on that grid.
    void AttachGridPopup(DBGridEh* grid);
    // The tree's pop-up menu (see TreeCommands below).
    void AttachTreePopup(QTreeWidget* tree);
    // Brings the items of the grid menu up to date for that grid (done as it opens).
    void UpdateGridPopup(DBGridEh* grid);
    // The tree menu's mode item and editing items for that tree (done as it opens).
    void UpdateTreePopup(QTreeWidget* tree);

    // ---- what the actions work on
    // The window the user works in: a modal window, else the active child window of the main
    // window, else the active window.
    static QWidget* ActiveForm();
    // The control a pop-up menu was opened on, else the focused control of the active form.
    QWidget* ActiveControl() const;
    DBGridEh* ActiveGrid() const;
    QTreeWidget* ActiveTree() const;
    // The window whose components are bound to a control (its child window, else its window).
    static QWidget* FormOf(QWidget* control);
    // The first component of class C of the control's window that `bound` says is the control's.
    template <class C>
    static C* FindBound(QWidget* control, const std::function<bool(C*)>& bound);

    // ---- operations behind the actions, on a grid
    static void ToggleSearchMode(DBGridEh& grid);
    // The current column's filter set to the current value; applied.
    static void FilterByCurrentPosition(DBGridEh& grid);
    static void ClearGridFilter(DBGridEh& grid);
    void PreviewGrid(DBGridEh& grid);
    void PrintGrid(DBGridEh& grid);
    // Export of the selection in the format of a save-as filter index; returns the file.
    static QString SaveSelection(DBGridEh& grid, const QString& chosenName, int filterIndex);
    // Import of a file by load filter index (1 text, 2 XML, else nothing) into the grid's
    // dataset, columns matched to fields by name or title; the rows refused are shown.
    static void LoadFromFile(DBGridEh& grid, const QString& path, int filterIndex);
    // The SQL script of every row of the grid's client dataset; returns the file written, empty
    // when nothing was written (after the message of what is missing).
    static QString SaveToSql(DBGridEh& grid, const QString& chosenName);
    // The statement text of the grid's dataset; empty when it has no query.
    static QString QueryText(DBGridEh& grid);
    // Closes and opens the connections as the reconnect action does, then reads the rows of
    // every open grid on them again.
    static void Reconnect(QWidget* activeForm, QWidget* activeControl);
    // The rows of the selection (else the current row) as tab-separated lines on the clipboard.
    static void CopyGridSelection(DBGridEh& grid);
    // Deletes the selected rows (else the current one) after the question; not in a read-only grid.
    static void DeleteGridSelection(DBGridEh& grid);
    // Tab-separated lines of the clipboard appended as rows, their columns in the order of the
    // grid's visible columns.
    static void PasteIntoGrid(DBGridEh& grid);
    // Whether the grid has a dataset for the SQL script; else the message and false.
    static bool CheckSqlSource(DBGridEh& grid);
    // Shows the statement text of the grid's dataset in the viewer "SQL-запрос".
    static void ViewQuery(DBGridEh& grid);

    // ---- services
    GridPrinter PrintDBGridEh;
    SourceHighlighter* MakeHighlighter(QTextDocument* document, SourceLanguage language) const {
        return AttachHighlighter(document, language);
    }
    // The file dialogs (replaced by tests): a save or open dialog with the filter and the
    // proposed name; nullopt when the user cancels.
    std::function<std::optional<FileChoice>(bool save, const QString& filter, const QString& name)> AskFile;
    // The tip-of-the-day window: shown on demand (force) or when its start-up switch is on.
    // Set by the module that owns the tips; without it the tips action stays disabled.
    std::function<void(bool force)> ShowTipsHook;
    void ShowTips();
    // The desktop's calculator program found on the path; empty when none is installed.
    static QString CalculatorProgram();
    // The windows other modules own: the window list, the calendar and the clipboard viewer.
    // The actions stay disabled until the hook is set.
    void SetWindowHook(const QString& actionName, std::function<void()> open);

    // The skin data of all skinned windows (the library's services: the skin file and the
    // grid pop-up menu), registered while the module lives.
    TSkinData SkinData;

    static constexpr const char* kOpenFilter =
        "Text File (*.txt)|*.txt|Data file (*.xml)|*.xml|All files (*.*)|*.*";
    static constexpr const char* kSaveFilter =
        "Text files (*.txt)|*.TXT|Comma separated values (*.csv)|*.CSV|HTML file (*.htm)|*.HTM|"
        "OpenDocument text (*.odt)|*.ODT|Microsoft Excel Workbook (*.xlsx)|*.XLSX|Data file (*.xml)|*.XML";
    static constexpr const char* kSqlFilter = "SQL Format (*.sql)|*.sql";

private:
    QAction* add(const QString& category, const char* name, const QString& caption,
                 const QKeySequence& shortcut = {}, QAction* made = nullptr);
    void buildActions();
    void buildDataSetActions();
    void buildEditActions();
    void buildWindowActions();
    void buildGridActions();
    void buildGridPopup();
    void buildTreePopup();
    void onGrid(const char* name, const std::function<void(DBGridEh&)>& run);
    void setPopupTarget(QWidget* target);

    QList<QAction*> actions_;
    QStringList categories_;
    QPointer<QWidget> popupTarget_;
    QAction* miSearchMode_ = nullptr;
    QAction* miRegRed_ = nullptr;
    QList<QAction*> treeEditItems_;
};

// The module; null until it was made.
TdmApps* dmApps();
// Makes the module unless it exists (owned by `owner`).
TdmApps& CreateDmApps(QObject* owner);

template <class C>
C* TdmApps::FindBound(QWidget* control, const std::function<bool(C*)>& bound) {
    QWidget* form = FormOf(control);
    if (!form) return nullptr;
    for (C* c : form->findChildren<C*>())
        if (bound(c)) return c;
    return nullptr;
}
