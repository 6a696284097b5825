#pragma once
// "Дополнительные элементы": the additional elements of the editor's cabinet (elements that
// belong to no section) in an editable grid, the element and its quantity per row, and under
// it the chosen row's additional type among those of its element type's size records. "Да"
// writes the rows into the cabinet (a row without its element is refused, the window stays);
// "Отмена" leaves the cabinet as it was. The editor's "Доп. эл." runs it modally:
//
//   RunDopElems(editor);
#include "app/ChildEhBrows.h"
#include "editor/DopElemsData.h"

#include <QPointer>

class QComboBox;
class QPushButton;
class TfmDrawDedar;

class TfmDopElems : public TfmChildEhBrows {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    static constexpr bool kNotChildWin = true;
    static constexpr int kWidth = 345;

    TfmDopElems(QWidget* owner, TfmDrawDedar& editor);
    ~TfmDopElems() override;

    // Reads the cabinet's additional elements and shows the window modally; its result.
    int ShowDopElems();

    TDopElemsData& Data() { return data_; }
    QComboBox* dlcDopType;  // "Тип элемента": the row's additional type
    QPushButton* btYes;     // "Да"
    QPushButton* btNo;      // "Отмена"

    // "Да": the rows into the cabinet, or the reason they cannot go there.
    void btYesClick();

private:
    // The combo follows the current row: its type's additional types and its own.
    void showDopType();
    void dopTypeChosen(int index);

    QPointer<TfmDrawDedar> editor_;
    TDopElemsData data_;
    int token_ = 0;
    bool showing_ = false;
};

// "Доп. эл." of the editor: the window over it; on "Да" the cabinet holds the rows and the
// picture and caption follow.
void RunDopElems(TfmDrawDedar& editor);
