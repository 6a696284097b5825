#pragma once
// The drawing options dialog "Опции": the switches of the cabinet picture for the sketch that
// is open (doors, door details, dimensions, elements, walls, depth captions, section numbers,
// colour, and whether the editor shows the model's text). The switches are the model's
// published drawing properties, so the choice is kept with the sketch.
//
//   ShowOptions(model);   // the editor's options command; then, when model.ViewTextModel()
//                         // is on and no text view is open, the window opens one
#include <QDialog>
#include <QPointer>

class QCheckBox;
class TModelDedar_ListCollection;

class TfmOptionDedar : public QDialog {
    Q_OBJECT
public:
    // The boxes show the model's switches.
    TfmOptionDedar(QWidget* owner, TModelDedar_ListCollection& model);

    QCheckBox* cbDoorRis;
    QCheckBox* cbDoorDetile;
    QCheckBox* cbDrawRazm;
    QCheckBox* cbDrawElem;
    QCheckBox* cbDrawStenk;
    QCheckBox* cbGlubPodrob;
    QCheckBox* cbNSect;
    QCheckBox* cbViewTextModel;
    QCheckBox* cbColored;

    // "Да": the boxes go into the model, then the dialog closes with OK.
    void BitBtn1Click();

private:
    TModelDedar_ListCollection& model_;
};

// The dialog while it is open.
extern QPointer<TfmOptionDedar> fmOptionDedar;

// Shows the dialog for the model, modally, and redraws the picture whatever the answer.
void ShowOptions(TModelDedar_ListCollection& model);
