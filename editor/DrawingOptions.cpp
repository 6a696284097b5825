/*
 * Builds the options dialog from the model's drawing switches and writes them back on
 * confirmation. The constructor reads each switch into a check box, and nothing reaches the model
 * until BitBtn1Click copies all the boxes and accepts; rejecting leaves the model's switches as
 * they were. ShowOptions runs the dialog modally and redraws once it has been destroyed.
 */
#include "editor/DrawingOptions.h"

#include "model/ModelDedar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// A QPointer turns null by itself when the dialog is destroyed, so ShowOptions does not have to
// clear it.
QPointer<TfmOptionDedar> fmOptionDedar;

namespace {

// The gap before "Цветной рисунок", which is not a layer.
constexpr int kColourGap = 12;

QCheckBox* Box(QWidget* parent, const char* name, const QString& caption, const QString& hint, bool checked) {
    // The parent owns the box and deletes it with the dialog, so the plain pointers kept in the
    // members need no delete.
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(hint);
    box->setChecked(checked);
    return box;
}

}  // namespace

TfmOptionDedar::TfmOptionDedar(QWidget* owner, TModelDedar_ListCollection& model) : QDialog(owner), model_(model) {
    setObjectName(QStringLiteral("fmOptionDedar"));
    setWindowTitle(QStringLiteral("Опции"));
    cbDoorRis = Box(this, "cbDoorRis", QStringLiteral("Показывать двери"), QStringLiteral("Показать/скрыть \nдвери"),
                    model.DrawDoors());
    cbDoorDetile = Box(this, "cbDoorDetile", QStringLiteral("Подробно показать двери"),
                       QStringLiteral("Показать/скрыть \nдвери и \nпримыкающие планки"), model.DrawDoorDetail());
    cbDrawRazm = Box(this, "cbDrawRazm", QStringLiteral("Показывать размеры"),
                     QStringLiteral("Показать/скрыть \nразмеры"), model.DrawRazmerBool());
    cbDrawElem = Box(this, "cbDrawElem", QStringLiteral("Показывать элемент"),
                     QStringLiteral("Показать/скрыть \nэлементы"), model.DrawElem());
    cbDrawStenk = Box(this, "cbDrawStenk", QStringLiteral("Показывать стенки"),
                      QStringLiteral("Показать/скрыть\nстенки"), model.DrawStenk());
    cbGlubPodrob = Box(this, "cbGlubPodrob", QStringLiteral("Глубина подробно"),
                       QStringLiteral("Показать/скрыть\nглубины"), model.DrawGlubPodr());
    cbNSect = Box(this, "cbNSect", QStringLiteral("Номера секций"), QStringLiteral("Показать/скрыть\nномера секций"),
                  model.DrawSectN());
    cbViewTextModel = Box(this, "cbViewTextModel", QStringLiteral("Показывать текст модели"), QString(),
                          model.ViewTextModel());
    cbColored = Box(this, "cbColored", QStringLiteral("Цветной рисунок"), QStringLiteral("Цветной/чёрно-белый\nрисунок"),
                    model.Colored());

    auto* yes = new QPushButton(QStringLiteral("Да"), this);
    yes->setObjectName(QStringLiteral("BitBtn1"));
    yes->setDefault(true);
    auto* no = new QPushButton(QStringLiteral("Нет"), this);
    no->setObjectName(QStringLiteral("BitBtn2"));
    connect(yes, &QPushButton::clicked, this, &TfmOptionDedar::BitBtn1Click);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // This list sets the order on screen, which differs from the order in which the boxes were
    // created; a new layer box must be added here as well as above.
    for (QCheckBox* box : {cbDoorRis, cbDoorDetile, cbDrawRazm, cbDrawElem, cbDrawStenk, cbGlubPodrob, cbNSect,
                           cbViewTextModel})
        layout->addWidget(box);
    layout->addSpacing(kColourGap);
    layout->addWidget(cbColored);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addStretch();
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmOptionDedar::BitBtn1Click() {
    // Every box is written, changed or not. A new switch needs a line here and one in the
    // constructor, or the user's choice is lost on closing.
    model_.SetDrawDoors(cbDoorRis->isChecked());
    model_.SetDrawDoorDetail(cbDoorDetile->isChecked());
    model_.SetDrawRazmerBool(cbDrawRazm->isChecked());
    model_.SetDrawElem(cbDrawElem->isChecked());
    model_.SetDrawStenk(cbDrawStenk->isChecked());
    model_.SetDrawGlubPodr(cbGlubPodrob->isChecked());
    model_.SetColored(cbColored->isChecked());
    model_.SetDrawSectN(cbNSect->isChecked());
    model_.SetViewTextModel(cbViewTextModel->isChecked());
    accept();
}

void ShowOptions(TModelDedar_ListCollection& model) {
    {
        // The dialog lives on the stack, so it is given no owner that could try to delete it.
        TfmOptionDedar dialog(nullptr, model);
        fmOptionDedar = &dialog;
        dialog.exec();
    }
    // The inner block has ended by now, so the dialog is gone and fmOptionDedar is null while the
    // picture is redrawn.
    model.RedrawAll();
}
