/*
 * Shows the cabinet's overall size in three spin boxes and writes it back to the model on "Да".
 * Razm runs the dialog; accept cuts the boxes to whole millimetres and hands them to ApplyGabRazm,
 * which sets a lone section directly and leaves a larger grid to SetGabRazm. Both the constructor
 * and ApplyGabRazm add a section to an empty grid, so there is a corner to read and a section to
 * size.
 */
#include "editor/XYZForm.h"

#include "lib/DecimalSpinBox.h"
#include "lib/VMess.h"
#include "lib/window/AnswerButtons.h"
#include "model/ModelDedar.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

QPointer<TfmXYZForm> fmXYZForm;

namespace {

QDoubleSpinBox* SizeEdit(QWidget* parent, const char* name, Fixed value) {
    auto* edit = new TDecimalSpinBox(parent);
    edit->setObjectName(QLatin1String(name));
    // A negative size is taken as its absolute value.
    edit->setRange(-TfmXYZForm::kMaxSize, TfmXYZForm::kMaxSize);
    edit->setDecimals(1);
    edit->setValue(value.toDouble());
    // The sign is dropped when editing ends (Enter or loss of focus), not while typing: -600
    // becomes 600.
    QObject::connect(edit, &QDoubleSpinBox::editingFinished, edit, [edit] { edit->setValue(std::abs(edit->value())); });
    return edit;
}

// The fraction is cut, not rounded: 600.7 gives 600. The absolute value is taken again because a
// value set from code does not fire editingFinished.
Fixed Whole(const QDoubleSpinBox* edit) { return Fixed::fromInt64(Fixed::fromDouble(std::abs(edit->value())).trunc()); }

void SetWall(TStenk* wall) {
    wall->SetTypeConnTop(TStenk::ConnPolk);
    wall->SetTypeConnBottom(TStenk::ConnPolk);
}

}  // namespace

bool ApplyGabRazm(TModelDedar_ListCollection& model, const TMyPoint& size) {
    TArrSect_ListCollection& grid = *model.ItemDedar()->Sect();
    if (grid.Count() == 0) grid.AddSect();
    // Only this path can refuse a size; the one below returns true.
    if (grid.Count() > 1) return model.SetGabRazm(size);
    TSect_CollectionItem* s = grid.Sect(0);
    // The lone section spans from the origin to the size, and its stored width, height and depth
    // must agree with its corners: 1200 x 2400 x 600 gives a bottom corner of (1200, 2400, 600)
    // and a width of 1200.
    s->Top()->SetX(Fixed());
    s->Top()->SetY(Fixed());
    s->Top()->SetH(Fixed());
    s->Bottom()->SetX(size.X);
    s->Bottom()->SetY(size.Y);
    s->Bottom()->SetH(size.H);
    s->SetWidth(size.X);
    s->SetHeight(size.Y);
    s->SetGlub(size.H);
    for (TStenk* wall : {s->LeftStenk(), s->RightStenk(), s->TopStenk(), s->BottomStenk(), s->FrontStenk(), s->BackStenk()})
        SetWall(wall);
    return true;
}

TfmXYZForm::TfmXYZForm(QWidget* owner, TModelDedar_ListCollection& model) : QDialog(owner), model_(model) {
    setObjectName(QStringLiteral("fmXYZForm"));
    setWindowTitle(QStringLiteral("Размеры"));
    TArrSect_ListCollection& grid = *model.ItemDedar()->Sect();
    if (grid.Count() == 0) grid.AddSect();
    // This corner's coordinates are shown as the overall size with no top corner subtracted, which
    // counts on the grid starting at the origin.
    const TMyCoord* corner = grid.Sect(grid.CornerSect(2))->Bottom();
    ceX = SizeEdit(this, "ceX", corner->X());
    ceY = SizeEdit(this, "ceY", corner->Y());
    ceZ = SizeEdit(this, "ceZ", corner->H());
    auto* form = new QFormLayout;
    for (auto [caption, edit] : {std::pair{"Ширина", ceX}, {"Высота", ceY}, {"Глубина", ceZ}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(new QLabel(QStringLiteral("мм"), this));
        form->addRow(QString::fromUtf8(caption), row);
    }
    auto* yes = new QPushButton(QStringLiteral("Да"), this);
    yes->setObjectName(QStringLiteral("BitBtn1"));
    auto* no = new QPushButton(QStringLiteral("Нет"), this);
    no->setObjectName(QStringLiteral("BitBtn2"));
    connect(yes, &QPushButton::clicked, this, &TfmXYZForm::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(AnswerButtons({yes, no}));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmXYZForm::accept() {
    // All three sizes go in one call. On refusal the return skips QDialog::accept, so exec keeps
    // running with the typed values still in the boxes.
    if (!ApplyGabRazm(model_, {Whole(ceX), Whole(ceY), Whole(ceZ)})) {
        ShowError(kRefused);
        return;
    }
    QDialog::accept();
}

int TfmXYZForm::Razm(TModelDedar_ListCollection& model) {
    TfmXYZForm dialog(nullptr, model);
    // The dialog lives on the stack; the QPointer turns null by itself when it is destroyed on
    // return.
    fmXYZForm = &dialog;
    return dialog.exec();
}
