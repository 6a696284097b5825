#pragma once
// What every layer of the cabinet picture draws with: the model, the canvas of the drawing
// bitmap, the firm's settings and colours, the transform from model millimetres to bitmap
// pixels (X, Y), and whether labels are written. The layers are plain functions over a
// context; the drawing (SketchDrawing.h) makes one for each redraw.
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "platform/canvas/Canvas.h"

#include <QPoint>

class TDrawMessages;

struct TDrawContext {
    TModelDedar_ListCollection& model;
    TCanvas& canvas;
    const TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    const TColors_Dedar& colors = *Firm_Dedar_Sets().SetsColor();
    // Off: every label is left out and the rest drawn as it is, so that two pictures can be
    // compared pixel by pixel whatever fonts a machine has.
    bool texts = true;
    // Where the errors of element scripts go (the model's message list, with their place);
    // none: the script host reports them itself.
    TDrawMessages* messages = nullptr;

    // The transform; std::range_error when a coordinate does not fit 32 bits.
    int X(Fixed x) const { return model.ModelToScreenX(x); }
    int Y(Fixed y) const { return model.ModelToScreenY(y); }
    QPoint P(Fixed x, Fixed y) const { return {X(x), Y(y)}; }

    // The cabinet's sections and door groups (the caller has made sure there is a cabinet).
    TArrSect_ListCollection& sects() const { return *model.ItemDedar()->Sect(); }
    TArrGrupDoors_ListCollection& doors() const { return *model.ItemDedar()->Doors(); }
    // A value as the picture writes it: its shortest decimal text with the program's decimal
    // separator.
    static QString ValueText(Fixed value);
};
