#pragma once
// Keeps the layout of one grid (row lines, frozen columns, footer, sums, filter row, and per
// column width, visibility, sort marker and a title the user renamed) in the settings store,
// per program and user. A window restores it once when its data opens and saves it when it
// closes (when the user's settings ask for that); the grid-properties dialog changes it.
//
//   TSaveDBGridEh keeper(window);     // section "<window class>.<grid name>"
//   keeper.SetDBGridEh(&grid);
//   keeper.RestoreGrid();             // the first call loads, later calls do nothing
#include "lib/store/Ini_SaveLoad_DB.h"

#include <QObject>
#include <QPointer>
#include <functional>

class DBGridEh;

class TSaveDBGridEh : public QObject {
    Q_OBJECT
public:
    explicit TSaveDBGridEh(QObject* owner = nullptr);
    ~TSaveDBGridEh() override;

    DBGridEh* GetDBGridEh() const;
    void SetDBGridEh(DBGridEh* grid);
    // The settings database: the name set, else the current database set's, else the default.
    QString IniFileName() const;
    void SetIniFileName(const QString& name) { iniFileName_ = name; }
    // The section: the name set, else "<owner's prefix>.<grid name>"; "[sub-name]" follows
    // when RazdelIniSection is set.
    QString IniSection() const;
    void SetIniSection(const QString& name) { iniSection_ = name; }
    TIniType IniType = TIniType::DataBaseType;
    QString RazdelIniSection;  // makes several layouts of one grid possible

    std::function<void(QObject* sender)> OnSetProp;  // after the user accepted the dialog
    std::function<void(QObject* sender, QString& title)> OnTitleProp;

    // Saves when the user's setting "АвтоСохранениеТаблицы" is on (windows call it as they
    // close): a failure is logged, never thrown nor shown.
    virtual void AutoSaveGrid();
    // The first call loads the layout; later calls do nothing.
    virtual void RestoreGrid();
    // Reads the layout and applies it. A stored document that does not read is ignored.
    virtual void LoadGrid();
    // Stores the layout when the user has the right "СохранятьСостояниеТаблицы".
    void SaveGrid();
    // Removes the stored layout: the next opening shows the grid as designed.
    void ResetGrid();
    // The dialog "Свойства таблицы" on the grid; returns its result.
    int ShowGridProps();

    bool Loaded() const { return loaded_; }

private:
    TIni_SaveLoad_DB& openSection() const;

    QPointer<QObject> grid_;  // the DBGridEh
    QString iniFileName_;
    QString iniSection_;
    bool loaded_ = false;
};
