#pragma once
// The result windows of the two searches. Each is opened by the main menu, runs its criteria
// dialog at once (StartFind) and shows what the criteria find; a cancelled first dialog closes
// the window. The criteria button runs the dialog of the latest search of that kind again,
// "Обновить" reruns the search. Any number of result windows may be open.
//
// Orders: a double click opens a new orders journal on the found order; "Эскизы" shows the
// order's sketches (read-only; a double click opens one in the editor); "Вся информация" shows
// the order's details beside the grid.
#include "app/ChildEhBrows.h"
#include "lib/window/MDIChild.h"
#include "platform/data/TSQLClientDataSet.h"

class DBGridEh;
class QCheckBox;
class QLabel;
class QToolButton;
class TOrderSQLDataSet;
class TSaveDBGridEh;
class TfmFindCriteria;
class TfmFindEskiz;
class TfmFindGZak;

class TfmResultFind : public TMDIChild {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;

    explicit TfmResultFind(QWidget* owner = nullptr);
    ~TfmResultFind() override;

    // The criteria dialog of the latest order search; null before the first.
    static TfmFindGZak* FindDialog();

    QToolButton* SpeedButton1;  // the criteria
    QToolButton* sbRefresh;     // "Обновить"
    QCheckBox* cbZak;           // "Эскизы"
    QCheckBox* cbDetileInfo;    // "Вся информация"
    DBGridEh* deBrows;
    DBGridEh* geZak;
    QWidget* paDetailInform;
    TSQLClientDataSet iqRezFind;
    TSQLClientDataSet itZak;
    TOrderSQLDataSet* ordRezFind;
    TOrderSQLDataSet* ordZak;
    TSaveDBGridEh* svRezFind;
    TSaveDBGridEh* svZak;

    // A new criteria dialog, run modally: OK searches, Cancel closes the window.
    void StartFind();
    // The criteria dialog again; the search reruns whatever it answers.
    void SpeedButton1Click();
    // Builds the search from the criteria dialog and runs it.
    void RefreshResult();
    // The sketches of the current order, read when "Эскизы" is checked.
    void RefreshZak();
    // The found order in a new orders journal; the current sketch in a new editor.
    void OpenOrder();
    void OpenSketch();

    void OpenData() override;

protected:
    void FormClose() override;

private:
    void buildControls();
    void showDetails();
    std::vector<std::pair<QLabel*, const char*>> details_;
};

class TfmResultFindEskiz : public TfmChildEhBrows {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;

    explicit TfmResultFindEskiz(QWidget* owner = nullptr);
    ~TfmResultFindEskiz() override;

    static TfmFindEskiz* FindDialog();

    QToolButton* SpeedButton1;
    QToolButton* sbRefresh;
    TSQLClientDataSet iqRezFind;

    void StartFind();
    void SpeedButton1Click();
    void RefreshResult();
    // The current sketch in a new editor (bound to no grid event, as the search has it).
    void OpenSketch();
};
