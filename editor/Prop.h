#pragma once
// "Свойства" of one section: its six walls (on or off, open ends, thickness, end joints; the
// depth and two marks shown only) and its inner sizes. The end joints of two walls that meet
// in a corner are kept equal. OK writes all of it into the section; Cancel changes nothing.
//
//   if (TfmProperty::ShowSect(model, n) == QDialog::Accepted) ...
#include "platform/base/Fixed.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class TModelDedar_ListCollection;
class TSect_CollectionItem;

// What the dialog shows of a section, in the walls' order left, right, top, bottom, front,
// back. Joints: 1 under a shelf (ConnPolk), 2 under the ceiling (ConnPotolok).
struct TSectProps {
    enum Wall { Left, Right, Top, Bottom, Front, Back, kWalls };
    struct WallProps {
        bool act = false, top = true, bottom = true;  // top/bottom: the end is closed
        int tolst = 0;
        int soed1 = 1, soed2 = 1;
        Fixed glub;
        bool toBeCalc = false, granic = false;  // shown only
    };
    std::array<WallProps, kWalls> walls;
    int height = 0, width = 0, glub = 0;

    static TSectProps Read(const TSect_CollectionItem& s);
    // Writes everything but the marks and depths shown only; the section's back corner moves
    // to its depth.
    void Write(TSect_CollectionItem& s) const;
    // The joint edit that a corner shares with this one, or none: the left wall's top end
    // with the top wall's left end, and so on (front and back are not linked).
    static std::pair<int, int> Linked(int wall, int end);
};

class TfmProperty : public QDialog {
    Q_OBJECT
public:
    TfmProperty(QWidget* owner, TModelDedar_ListCollection& model, int n);
    static int ShowSect(TModelDedar_ListCollection& model, int n);
    static int ConnToInt(int connection);

    struct WallRow {
        QCheckBox* cbStenk;
        QCheckBox* cbTop;     // "Верх"
        QCheckBox* cbBottom;  // "Низ"
        QSpinBox* edTolst;
        QSpinBox* seSoed[2];
        QLabel* lbGlub;
        QCheckBox* cbCalc;
        QCheckBox* cbGranic;
    };
    std::array<WallRow, TSectProps::kWalls> rows;
    QSpinBox* seHeight;
    QSpinBox* seWidth;
    QSpinBox* seGlub;
    QLabel* lbID;

    // "Выбрать": the dialog's values into the section, then OK.
    void acOkExecute();

private:
    void build(const TSectProps& props);
    TModelDedar_ListCollection& model_;
    int n_;
};

extern QPointer<TfmProperty> fmProperty;
