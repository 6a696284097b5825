#pragma once
// The editor of the database-set list "Базы данных": the sets in a grid (name, main database,
// default mark) and, for the current set, its paths on two pages. "Выбрать" saves and
// closes, "Отмена" closes without saving, "Сохранить" saves. At most one set is marked as
// the default by the check box; the file may still hold two marks, and then shows both
// until one of them is marked again.
#include "lib/DataBaseList.h"

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfmDataBases : public QDialog {
    Q_OBJECT
public:
    TfmDataBases(const QString& listFileName, QWidget* parent = nullptr);

    // The sets as edited, and the current one (-1 when the list is empty).
    std::vector<TDataBaseSet> Sets;
    int Current() const { return current_; }
    void SetCurrent(int row);

    // Reads the list file; a missing one: "Не найден файл с списком баз данных", empty list.
    void LoadSpisok();
    // Writes the list file (asking first when there is none: No writes nothing). False after
    // an error that was shown (a field the code page cannot hold, a file that cannot be
    // written): the edits stay for another try.
    bool SaveSpisok();
    // The default mark of the current set; marking it clears every other mark.
    void sbDefaultClick(bool checked);
    // Asks, then removes the current set from the list (the file changes when saved).
    void sbDeleteClick();
    // A new set with the current one's name and paths, not the default.
    void sbCopyClick();
    // A new empty set (a new row of the grid).
    void AppendSet();
    // One field (0..12, as in the file) of the current set, as an edit changes it.
    void SetField(int field, const QString& value);

    void acOkExecute();
    void acCancelExecute();

    QTableWidget* deBrows;
    QCheckBox* cbDefault;
    // The edits of fields 1 and 3..12 of the current set (index = field; 0 and 2 are null).
    std::array<QLineEdit*, kDataBaseFieldCount> edits{};

private:
    void FillGrid();
    void ShowCurrent();
    QString Path() const;

    QString listFileName_;
    int current_ = -1;
    bool filling_ = false;
};
