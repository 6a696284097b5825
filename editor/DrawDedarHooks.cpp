/*
 * Keeps the single set of hooks for the whole program and supplies the default order dialog. The
 * dialog edits two numbers of the editor's current row, then reopens the sketch so that the editor
 * works on the stored values.
 */
#include "editor/DrawDedarHooks.h"

#include "editor/DrawDedar.h"
#include "lib/DecimalSpinBox.h"
#include "platform/base/Fixed.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The bounds of the two numbers as the row keeps them (NUMERIC with two shown decimals).
constexpr double kMaxKoefNacenk = 100.0;
constexpr double kMaxSkidka = 100.0;

// A null field is shown as 0, and confirming the dialog then stores 0 in place of the null. The
// parent owns the returned edit.
QDoubleSpinBox* NumberEdit(QWidget* parent, double max, const Field& field) {
    auto* edit = new TDecimalSpinBox(parent);
    edit->setDecimals(2);
    edit->setRange(0, max);
    // Set after the range, because a spin box clamps to the range it has at that moment: with Qt's
    // default maximum of 99.99, a value of 100 would be cut.
    edit->setValue(field.IsNull() ? 0 : field.AsFixed().toDouble());
    return edit;
}

}  // namespace

// A function-local static exists from the first call on, even when that call comes from another
// file's static initialization. All hooks but ZakazShkafs start empty.
TDrawDedarHooks& DrawDedarHooks() {
    static TDrawDedarHooks hooks{.ZakazShkafs = StandInZakazShkafs};
    return hooks;
}

bool StandInZakazShkafs(TfmDrawDedar& editor) {
    TDrawDedarRow& row = editor.Row();
    if (!row.HasRow()) return false;
    TSQLClientDataSet& zakaz = row.itZakaz;
    // The dialog lives on the stack and owns the widgets created below, so every return frees
    // them.
    QDialog dialog(&editor);
    dialog.setWindowTitle(QStringLiteral("Заказ"));
    auto* sketch = new QLabel(QStringLiteral("Эскиз № %1 от %2")
                                  .arg(row.DocN())
                                  .arg(row.DocDate().toString(QStringLiteral("dd.MM.yyyy"))),
                              &dialog);
    QDoubleSpinBox* koef = NumberEdit(&dialog, kMaxKoefNacenk, zakaz.FieldByName(QStringLiteral("KOEFNACENK")));
    QDoubleSpinBox* skidka = NumberEdit(&dialog, kMaxSkidka, zakaz.FieldByName(QStringLiteral("SKIDKA")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(sketch);
    form->addRow(QStringLiteral("Коэффициент наценки:"), koef);
    form->addRow(QStringLiteral("Скидка, %:"), skidka);
    form->addRow(buttons);
    form->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return false;
    // An opened row is normally in edit state already; Edit() is needed only after a post has left
    // it browsing.
    if (zakaz.State() == DataSetState::Browse) zakaz.Edit();
    zakaz.FieldByName(QStringLiteral("KOEFNACENK")).SetValue(QVariant::fromValue(Fixed::fromDouble(koef->value())));
    zakaz.FieldByName(QStringLiteral("SKIDKA")).SetValue(QVariant::fromValue(Fixed::fromDouble(skidka->value())));
    // Nothing is posted explicitly here: reopening settles the pending edit first, then reads the
    // row again.
    return editor.OpenZakaz(row.DocDate(), row.DocN());
}
