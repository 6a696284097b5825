#pragma once
// The window and dataset actions of the program's menus and tool bars. A dataset action works
// on the dataset set on it (SetDataSet), else on the dataset of the grid that has the focus; a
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

class DataSet;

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

// Updates every action of this family owned by `owner` (directly or further down).
void UpdateTalActions(QObject* owner);

class TDataSetAction : public TTalAction {
    Q_OBJECT
public:
    explicit TDataSetAction(QObject* owner = nullptr) : TTalAction(owner) {}
    // The dataset worked on; it must outlive the action or be detached (SetDataSet(nullptr)).
    void SetDataSet(DataSet* dataSet) { dataSet_ = dataSet; }
    // The dataset set, else that of the grid with the focus; null for none.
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

// Placeholders of the menus: offered while the dataset is open, they do nothing.
class TDataSetFind : public TDataSetViewField {
    Q_OBJECT
public:
    explicit TDataSetFind(QObject* owner = nullptr);

protected:
    void ExecuteOn(DataSet&) override {}
};

class TDataSetFilter : public TDataSetViewField {
    Q_OBJECT
public:
    explicit TDataSetFilter(QObject* owner = nullptr);

protected:
    void ExecuteOn(DataSet&) override {}
};

class TDataSetImportWord : public TDataSetViewField {
    Q_OBJECT
public:
    explicit TDataSetImportWord(QObject* owner = nullptr);

protected:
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
