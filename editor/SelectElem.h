#pragma once
// "Выбор элемента": the editor's modal chooser of the element tool. The page "Основные" holds
// a button for each standard element, door and podium tool and each Vibo tool, bound to the
// editor's command of that tool; the page "Все" lists the catalogue's element types that have
// element action 11, of the node chosen in the type tree (with "Дерево"), of the node with
// every node below it (the tree's show-all request), or all of them. Choosing a type makes it
// the editor's element tool; any choice closes the chooser.
//
//   TfmSelectElem::ShowChooser(editor);   // Space
#include "editor/SelectElemQuery.h"
#include "lib/window/MDIChild.h"
#include "platform/data/TSQLClientDataSet.h"

#include <QPointer>
#include <vector>

class DBGridEh;
class QAction;
class QButtonGroup;
class QCheckBox;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TDBTreeAvtomat;
class TOrderSQLDataSet;
class TSaveDBGridEh;
class TfmDrawDedar;

class TfmSelectElem : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kNotChildWin = true;

    // A button of "Основные": its name and the editor command it runs.
    struct Button {
        const char* name;
        const char* command;
    };
    static const std::vector<Button>& Buttons();
    // Whether a current element command of that code shows its button down.
    static bool ShowsDown(int code);

    TfmSelectElem(QWidget* owner, TfmDrawDedar& editor);
    ~TfmSelectElem() override;

    // The chooser over the editor, modal; its modal result.
    static int ShowChooser(TfmDrawDedar& editor);

    QTabWidget* pcPages;
    QWidget* tsMain;  // "Основные"
    QWidget* tsAll;   // "Все"
    QButtonGroup* gbButtons;
    QToolButton* sbRefresh;
    QCheckBox* cbTree;
    QWidget* paTree;
    QTreeWidget* tvTreeFirm;
    DBGridEh* deTypeElem;
    TSQLClientDataSet itTypeElem;
    TDBTreeAvtomat* DBTreeAvtomat;
    TOrderSQLDataSet* OrderSQLDataSet;
    TSaveDBGridEh* svTypeElem;
    QAction* acOk;      // "Выбрать", Alt+Enter
    QAction* acCancel;  // "Отмена", Shift+Esc
    QPushButton* btOk;
    QPushButton* btCancel;

    // The button of "Основные" of that name (null when none).
    QToolButton* ButtonNamed(const QString& name) const;
    // The catalogue list again; viewAll: the selected node with every node below it.
    void RefreshTypes(bool viewAll = false);
    void cbTreeClick();
    // The type of the current row becomes the editor's element tool; the chooser closes.
    void ChooseType();
    // "Выбрать": the current row's type on "Все", else only closing.
    void acOkExecute();

protected:
    void FormClose() override;

private:
    void buildMainPage();
    void buildAllPage();
    void buildTree();
    // The page "Все" shown: the tree's roots and the grid's layout, the first time.
    void allPageShown();
    TTypeScope scope(bool viewAll) const;

    QPointer<TfmDrawDedar> editor_;
    bool allReady_ = false;
};
