#pragma once
// "Размеры": the cabinet's overall width, height and depth. With one section (or none) the
// section takes the size as it is; otherwise the outer edges move (SetGabRazm) and a size that
// would leave a section under 10 mm is refused, the dialog staying open for a correction.
//
//   if (TfmXYZForm::Razm(model) == QDialog::Accepted) { ...resize and redraw }
#include "model/SectGrid.h"

#include <QDialog>
#include <QPointer>

class QDoubleSpinBox;
class TModelDedar_ListCollection;

class TfmXYZForm : public QDialog {
    Q_OBJECT
public:
    static inline const QString kRefused = QStringLiteral("Не возможно изменить габаритные размеры");
    // The largest size the edits take, in millimetres.
    static constexpr double kMaxSize = 100000;

    TfmXYZForm(QWidget* owner, TModelDedar_ListCollection& model);
    static int Razm(TModelDedar_ListCollection& model);

    QDoubleSpinBox* ceX;
    QDoubleSpinBox* ceY;
    QDoubleSpinBox* ceZ;
    // "Да": the size applied, or refused with its message (the dialog stays open).
    void BitBtn1Click() { accept(); }
    void accept() override;

private:
    TModelDedar_ListCollection& model_;
};

// Applies an overall size the way "Да" does; false when refused.
bool ApplyGabRazm(TModelDedar_ListCollection& model, const TMyPoint& size);

extern QPointer<TfmXYZForm> fmXYZForm;
