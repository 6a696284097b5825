#pragma once
// "Заказ": the attributes of the sketch open in an editor: its date, door system, markup and
// discount, and the order it belongs to, chosen by the order's number or its "факт" number
// within the year of the sketch, or in the orders journal. A sketch that moves to another
// order gets the next free sketch number of that order. The dialog has no rows of its own:
// it edits the editor's sketch row and reads the editor's order row.
//
//   auto* dialog = TMDIChildBase::CreateManiWin<TfmZakazShkafs>(editor, true, editor->Row());
//   bool ok = dialog->ShowModal() == mrOk;   // the row is posted and opened again on OK
//
// RunZakazShkafs is the editor's hook for its "Заказ" command and for a new sketch.
#include "lib/window/MDIChild.h"
#include "platform/data/SqlQuery.h"

#include <QDateTime>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TDrawDedarRow;
class TfmDrawDedar;

// The hook the program installs into the sketch editor: the dialog over the editor's row,
// modal; true when it closed with "Да".
bool RunZakazShkafs(TfmDrawDedar& editor);

class TfmZakazShkafs : public TMDIChild {
    Q_OBJECT
public:
    // Users of this access level and above do not see the markup coefficient.
    static constexpr int kMarkupHiddenFromLevel = 40;
    static inline const QString kNotFound = QStringLiteral("Не найдено такого заказа в этом году!");

    TfmZakazShkafs(QWidget* owner, TDrawDedarRow& row);

    // --- Components
    QDateEdit* dtpEskiz;   // "Дата эскиза", DOCDATE
    QLineEdit* deDocN;     // "№ документа", read-only
    QComboBox* dbcSys;     // "Система", SYSTID
    QSpinBox* seNZakaz;    // "Заказ №": the order's number
    QLineEdit* deEskizN;   // the sketch's number within its order, ESKIZN
    QToolButton* sbZakaz;  // the order chosen in the journal
    QSpinBox* seNNeofZak;  // "Факт": the order's second number
    QLabel* lbNacenk;
    QLineEdit* deNacenk;   // "Коэффициент наценки", KOEFNACENK
    QLineEdit* deSkidka;   // "Скидка, %", SKIDKA
    QPushButton* bbOk;     // "Да"
    QPushButton* BitBtn1;  // "Отмена"

    SqlQuery itSyst;      // the door systems (catalogue)
    SqlQuery qrNZak;      // orders of a number in a year
    SqlQuery qrNZakNeof;  // orders of a second number in a year

    // Fills "Заказ №" and "Факт" from the editor's order row: 0 for an order of another year.
    void FillSpins();
    // Leaving "Заказ №" or "Факт": the order of that number in the sketch's year becomes the
    // sketch's; none: the message, the focus back, the silent abort.
    void seNZakazExit();
    void seNNeofZakExit();
    // The order chosen in the orders journal becomes the sketch's.
    void sbZakazClick();
    // A new sketch number within the order when the order changed or the sketch has none,
    // given when the row is written next.
    void NewEskizN(bool changed, int groupZakId);

    void OpenData() override;

protected:
    void FormClose() override;

private:
    void buildControls();
    void showRow();
    void chooseByNumber(QSpinBox* spin, SqlQuery& query, const QString& param, int shown);
    // Posts the sketch row and opens it again with its order; consumption rows follow a
    // changed date.
    void postAndReopen();
    int sketchYear() const;

    TDrawDedarRow& row_;
    bool cancelled_ = false;
    int shownNZakaz_ = 0;     // what FillSpins put into the spins
    int shownNNeofZak_ = 0;
    QDateTime storedDate_;    // DOCDATE as the database holds it
    bool showing_ = false;    // the controls are being filled: their signals are not the user's
    int numberInOrder_ = 0;   // the order whose next sketch number the row takes when written
};
