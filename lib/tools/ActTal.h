#pragma once
// The window and dataset actions of the program's menus and tool bars. A dataset action works
// on the dataset set on it (SetDataSet), else on the current dataset of the window the user
// works in (CurrentDataSet), and is offered as that dataset's state allows; a
// window action on the active child window of the main window's MDI area (or of the area set
// on it). Each action is enabled as its target allows: Update() recomputes that, and runs
// whenever the focus moves; an owner with a status timer calls UpdateTalActions on it. A
// triggered action checks its target again before it acts.
//
//   auto* acDelete = new TDataSetDelete_Quest(this);   // "Удалить запись?" first
//   acDelete->SetDataSet(&itShops);
//   toolBar->addAction(acDelete);
#include <QAction>
#include <QMdiArea>
#include <QPointer>
#include <functional>

class DataSet;

// The current dataset of the window the user works in: that of the grid or the field editor
// with the focus, else of the data control that last had the focus in that window. While the
// focus is outside the child windows (the menu, the tool bar, a message box) the active child
// window of the work area is that window. Null when there is none.
DataSet* CurrentDataSet();

class TTalAction : public QAction {
    Q_OBJECT
public:
    explicit TTalAction(QObject* owner = nullptr);
    // Enables the action as its target allows.
    void Update();

protected:
    virtual bool CanExecute() const = 0;
    virtual void Execute() = 0;
};

// An action of the family whose condition and work are given as functions.
class TFuncAction : public TTalAction {
    Q_OBJECT
public:
    TFuncAction(std::function<bool()> canExecute, std::function<void()> execute, QObject* owner = nullptr);

protected:
    bool CanExecute() const override { return canExecute_(); }
    void Execute() override { execute_(); }

private:
    std::function<bool()> canExecute_;
    std::function<void()> execute_;
};

// Updates every action of this family owned by `owner` (directly or further down).
void UpdateTalActions(QObject* owner);

class TDataSetAction : public TTalAction {
    Q_OBJECT
public:
    explicit TDataSetAction(QObject* owner = nullptr) : TTalAction(owner) {}
    // The dataset worked on; it must outlive the action or be detached (SetDataSet(nullptr)).
    void SetDataSet(DataSet* dataSet) { dataSet_ = dataSet; }
    // The dataset set, else the current one (CurrentDataSet); null for none.
    DataSet* Target() const;

protected:
    bool CanExecute() const final;
    void Execute() final;
    // Default: the dataset is open.
    virtual bool CanExecuteOn(const DataSet& dataSet) const;
    virtual void ExecuteOn(DataSet& dataSet) = 0;

private:
    DataSet* dataSet_ = nullptr;
};

// The class library's dataset actions, one class with the step as a switch. Each is offered
// while its step makes sense: on an open dataset; in edit or insert mode for post and cancel;
// not at the first row for first and prior, not at the last for next and last; on a
// modifiable dataset in browse mode for edit, on a modifiable one for insert.
enum class TDataSetStep { Cancel, Edit, First, Prior, Next, Last, Insert, Post, Refresh };

class TDataSetStepAction : public TDataSetAction {
    Q_OBJECT
public:
    explicit TDataSetStepAction(TDataSetStep step, QObject* owner = nullptr);
    TDataSetStep Step() const { return step_; }

protected:
    bool CanExecuteOn(const DataSet& dataSet) const override;
    void ExecuteOn(DataSet& dataSet) override;

private:
    TDataSetStep step_;
};

// Appends a new row at the end (not at the cursor).
class TDataSetAppend : public TDataSetAction {
    Q_OBJECT
public:
    explicit TDataSetAppend(QObject* owner = nullptr);

protected:
    bool CanExecuteOn(const DataSet& dataSet) const override;
    void ExecuteOn(DataSet& dataSet) override;
};

// Deletes the current row after "Удалить запись?"; offered when there is a row to delete.
class TDataSetDelete_Quest : public TDataSetAction {
    Q_OBJECT
public:
    explicit TDataSetDelete_Quest(QObject* owner = nullptr);

protected:
    bool CanExecuteOn(const DataSet& dataSet) const override;
    void ExecuteOn(DataSet& dataSet) override;
};

// Opens the field list of the dataset ("Список полей") for a user with the right
// "АдминистраторСклада" or "АдминистраторВсехМодулей"; does nothing for others.
class TDataSetViewField : public TDataSetAction {
    Q_OBJECT
public:
    explicit TDataSetViewField(QObject* owner = nullptr);

protected:
    void ExecuteOn(DataSet& dataSet) override;
};

// Placeholders of the menus. They do nothing, so they are never offered: an entry that looks
// enabled must do something.
class TDataSetFind : public TDataSetViewField {
    Q_OBJECT
public:
    explicit TDataSetFind(QObject* owner = nullptr);

protected:
    bool CanExecuteOn(const DataSet&) const override { return false; }
    void ExecuteOn(DataSet&) override {}
};

class TDataSetFilter : public TDataSetViewField {
    Q_OBJECT
public:
    explicit TDataSetFilter(QObject* owner = nullptr);

protected:
    bool CanExecuteOn(const DataSet&) const override { return false; }
    void ExecuteOn(DataSet&) override {}
};

class TDataSetImportWord : public TDataSetViewField {
    Q_OBJECT
public:
    explicit TDataSetImportWord(QObject* owner = nullptr);

protected:
    bool CanExecuteOn(const DataSet&) const override { return false; }
    void ExecuteOn(DataSet&) override {}
};

// Exports the dataset's visible fields to a spreadsheet and opens it (DataSetExcel.h).
class TDataSetImportExcel : public TDataSetViewField {
    Q_OBJECT
public:
    explicit TDataSetImportExcel(QObject* owner = nullptr);

protected:
    void ExecuteOn(DataSet& dataSet) override;
};

// Actions on the child windows of an MDI area: the one set, else the main window's.
class TWindowAction : public TTalAction {
    Q_OBJECT
public:
    explicit TWindowAction(QObject* owner = nullptr) : TTalAction(owner) {}
    void SetMdiArea(QMdiArea* area) { area_ = area; }
    QMdiArea* Target() const;

protected:
    // Default: the area has a child window.
    bool CanExecute() const override;

private:
    QPointer<QMdiArea> area_;
};

// Closes the active child window; offered while there is one.
class TWindowClose : public TWindowAction {
    Q_OBJECT
public:
    explicit TWindowClose(QObject* owner = nullptr);

protected:
    bool CanExecute() const override;
    void Execute() override;
};

// Arrangements of the child windows that are not minimised: overlapping (cascade), one above
// the other across the whole width (tile horizontal), side by side over the whole height
// (tile vertical); "arrange" lines the minimised ones up along the bottom; "minimise all".
enum class TWindowLayout { Cascade, TileHorizontal, TileVertical, Arrange, MinimizeAll };

class TWindowLayoutAction : public TWindowAction {
    Q_OBJECT
public:
    explicit TWindowLayoutAction(TWindowLayout layout, QObject* owner = nullptr);

protected:
    void Execute() override;

private:
    TWindowLayout layout_;
};

// The layouts behind the tile and arrange actions.
void TileChildWindows(QMdiArea& area, Qt::Orientation stripes);
void ArrangeMinimizedWindows(QMdiArea& area);

// Set the state of the active child window; offered while there is one.
class TWindowNormal : public TWindowAction {
    Q_OBJECT
public:
    explicit TWindowNormal(QObject* owner = nullptr);

protected:
    bool CanExecute() const override;
    void Execute() override;
};

class TWindowMinimize : public TWindowNormal {
    Q_OBJECT
public:
    explicit TWindowMinimize(QObject* owner = nullptr);

protected:
    void Execute() override;
};

class TWindowMaximize : public TWindowNormal {
    Q_OBJECT
public:
    explicit TWindowMaximize(QObject* owner = nullptr);

protected:
    void Execute() override;
};

// Closes every child window, the last one first.
class TWindowCloseAll : public TWindowAction {
    Q_OBJECT
public:
    explicit TWindowCloseAll(QObject* owner = nullptr);

protected:
    void Execute() override;
};
