#pragma once
// "Размеры": the modal grid in which the user types the sizes of the parts of a division;
// the sizes not typed are calculated (MemGridCalc.h) so that the parts fill the length. Its
// door mode divides the opening of a new sliding group into its doors and offers the four
// adjoining planks; its section modes divide a section into parts stacked ("Г") or side by
// side ("В"), with the walls between them. Made for one question.
//
//   TDoorSet set{3, Fixed(1845)};
//   if (TfmMemGrid::NewDoorSet(set, parent)) ... set.sizes, set.leftPrim ...
//   if (TfmMemGrid::HorSect(model, n, 3)) ...   // section n divided; false when cancelled
#include "editor/MemGridCalc.h"

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QTableWidget;
class TModelDedar_ListCollection;
struct TSectSplit;

class TfmMemGrid : public QDialog {
    Q_OBJECT
public:
    // The door mode: shows the grid modally; on OK writes the widths and planks into `set`
    // and returns true; Cancel writes nothing.
    static bool NewDoorSet(TDoorSet& set, QWidget* parent = nullptr);
    // The section modes: divides section n of the model into `count` parts stacked (HorSect)
    // or side by side (VertSect); true when applied on OK, false when cancelled.
    static bool HorSect(TModelDedar_ListCollection& model, int n, int count, QWidget* parent = nullptr);
    static bool VertSect(TModelDedar_ListCollection& model, int n, int count, QWidget* parent = nullptr);
    // The grid's columns; the leading wall's is hidden in door mode.
    enum Column { colNameRow, colRazm, colAvtoCalc, colLeftStenk, kColumns };

    TfmMemGrid(TMemGridMode mode, QWidget* parent = nullptr);

    QTableWidget* ehRazm;
    QLabel* lbSum;  // the footer's sum
    QCheckBox* cbLeftPrim;
    QCheckBox* cbRightPrim;
    QCheckBox* cbTopPrim;
    QCheckBox* cbBottomPrim;
    // The section modes: the thickness of the walls made, the trailing wall (it counts in the
    // sum) and the outer walls along the parts (they do not).
    QDoubleSpinBox* seTolstStenk;
    QCheckBox* cbRightStenk;
    QCheckBox* cbTopStenk;
    QCheckBox* cbBottomStenk;

    std::vector<TMemGridRow> Rows() const { return rows_; }
    const TMemGridParams& Params() const { return params_; }
    // Fills the rows and calculates them.
    void SetRows(std::vector<TMemGridRow> rows, const TMemGridParams& params);
    // The user typed a size: the row's size is fixed from now on.
    void SetSize(int row, Fixed size);
    void SetAvtoCalc(int row, bool avto);

    void done(int result) override;
    // Enter in the grid chooses, as "Выбрать" does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildWallControls(QLayout* layout);
    static bool Split(TModelDedar_ListCollection& model, int n, bool horizontal, int count, QWidget* parent);
    void recalc();
    void showRows();
    void cellEdited(int row, int column);

    TMemGridParams params_;
    std::vector<TMemGridRow> rows_;
    bool busy_ = false;  // rows are being written by the dialog itself
};
