// "Дополнительные элементы": the cabinet's additional elements as rows, the additional types of
// a row's element type, "Да" writing the rows back (a row without its element refused, an
// unchanged element keeping its size record), "Отмена" writing nothing.
#include "app/DopElems.h"
#include "editor/DrawDedar.h"
#include "model/ElemDedar.h"
#include "model/RefObjects.h"
#include "tests/app_orders/OrdersFixture.h"
#include "tests/fixtures/Screenshots.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

namespace {

class DopElemsTest : public OrdersTest {
protected:
    DopElemsTest() {
        DrawDedarHooks().DopElems = RunDopElems;
        // The hook's two size records, named by their additional types.
        Exec(QStringLiteral("update RAZM set DOPTYPEEL = 'Малый' where RECID = 601"));
        Exec(QStringLiteral("insert into RAZM (RECID, TYPEELEMID, COMMENTRAZM, CODE, DOPTYPEEL) "
                            "values (602, 6, 'Крючок большой', 'К-2', 'Большой')"));
        dmDedar().Refresh();
    }
    ~DopElemsTest() override { dmDedar().Refresh(); }

    static QStringList Items(const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }
    static const TElemCollectionItem* Elem(TfmDrawDedar* editor, int i) {
        return editor->Model().ItemDedar()->DopElems()->GetItem(i)->M()->Elem(0);
    }
    // Appends a row of that element type and quantity.
    static void AddRow(TfmDopElems& w, const QVariant& type, int kol) {
        DataSet& rows = w.Data().rmdDopElem;
        rows.Append();
        rows.FieldByName(QStringLiteral("TypeElemID")).SetValue(type);
        rows.FieldByName(QStringLiteral("Kol")).SetValue(QVariant::fromValue(Fixed(kol)));
    }
};

TEST_F(DopElemsTest, RowsOfTheCabinetAreEditedAndWrittenBackOnYes) {
    TfmDrawDedar* editor = OpenSmall();
    ASSERT_TRUE(editor);
    // One additional element stored with the sketch: a lamp with its size record.
    TElemCollectionItem* lamp = editor->Model().ItemDedar()->DopElems()->Add()->M()->El();
    lamp->IDElem()->SetID(14);
    lamp->IDRazm()->SetID(1401);
    lamp->SetKol(Fixed(2));
    QAction* command = editor->Action(QStringLiteral("aDopElem"));
    ASSERT_TRUE(command->isEnabled());

    WhenModal<TfmDopElems>([this](TfmDopElems& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Дополнительные элементы"));
        EXPECT_EQ(w.width(), TfmDopElems::kWidth);
        DataSet& rows = w.Data().rmdDopElem;
        ASSERT_EQ(rows.RecordCount(), 1);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("TypeElemLook")).AsString(), QStringLiteral("Светильник"));
        EXPECT_EQ(Items(w.dlcDopType), QStringList({QString()}));  // the lamp's size has none
        // A hook, its additional type chosen under the grid.
        AddRow(w, 6, 3);
        EXPECT_EQ(Items(w.dlcDopType), QStringList({QString(), QStringLiteral("Малый"), QStringLiteral("Большой")}));
        w.dlcDopType->setCurrentIndex(2);
        emit w.dlcDopType->activated(2);
        EXPECT_EQ(rows.FieldByName(QStringLiteral("DopTypeElLook")).AsString(), QStringLiteral("Большой"));
        // A row without its element is refused and the window stays.
        AddRow(w, QVariant(), 1);
        w.btYes->click();
        EXPECT_EQ(dialogs->errors.value(0), QStringLiteral("Не указан элемент в строке 3."));
        EXPECT_TRUE(w.isVisible());
        rows.Delete();
        SaveScreenshot(w, QStringLiteral("additional-elements"));
        w.btYes->click();
    });
    command->trigger();
    MdiHost::FlushDeletes();

    ASSERT_EQ(editor->Model().ItemDedar()->DopElems()->Count(), 2);
    EXPECT_EQ(Elem(editor, 0)->IDElem()->ID(), 14);
    EXPECT_EQ(Elem(editor, 0)->IDRazm()->ID(), 1401);  // unchanged: its size record stays
    EXPECT_EQ(Elem(editor, 1)->IDElem()->ID(), 6);
    EXPECT_EQ(Elem(editor, 1)->DopTypeElem(), QStringLiteral("Большой"));
    EXPECT_EQ(Elem(editor, 1)->Kol(), Fixed(3));
    EXPECT_TRUE(editor->WouldAskToSave());
    // The recalculation counts them into the parts list.
    editor->Model().CalcModel();
    int hooks = 0;
    const TArrComplect_ListCollection& lines = *editor->Model().ItemDedar()->Compl();
    for (int i = 0; i < lines.Count(); ++i)
        if (lines.GetItem(i)->IDCompl() == 6 && lines.GetItem(i)->DopType() == QStringLiteral("Большой")) ++hooks;
    EXPECT_EQ(hooks, 1);

    // "Отмена" after deleting every row leaves the cabinet's elements.
    WhenModal<TfmDopElems>([](TfmDopElems& w) {
        DataSet& rows = w.Data().rmdDopElem;
        while (!rows.IsEmpty()) rows.Delete();
        w.btNo->click();
    });
    command->trigger();
    MdiHost::FlushDeletes();
    EXPECT_EQ(editor->Model().ItemDedar()->DopElems()->Count(), 2);
}

}  // namespace
