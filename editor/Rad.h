#pragma once
// "Тип": the shape of the shelves of a dragged range (none, "рад" a radius, "косая" a slanted
// edge) and the radius's direction.
#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;

class TfmRad : public QDialog {
    Q_OBJECT
public:
    explicit TfmRad(QWidget* owner = nullptr);
    // The modal result; the shape's text and 1 when the radius runs right to left, else 2,
    // whatever closed the dialog.
    static int GetTypeRad(QString& shape, int& direction);

    QComboBox* cbTypePolk;
    QCheckBox* cbNapravlRadius;
};

extern QPointer<TfmRad> fmRad;
