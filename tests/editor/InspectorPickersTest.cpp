// The inspector's pickers over the demo catalogue (a double click and Enter choose, an empty
// list chooses nothing, "Пусто" empties, an obsolete colour is never offered) and the
// inspector window as the editor opens it: placing an element, a size chosen through the
// row's drop-down, and the element list's "Редактирование".
#include "EditorFixture.h"
#include "tests/fixtures/Screenshots.h"

#include "editor/Inspector.h"
#include "editor/InspectorOps.h"
#include "editor/InspectorPickers.h"
#include "editor/ObjInspectorWindow.h"
#include "editor/WinSpisElem.h"
#include "model/ElemDedar.h"
#include "model/SectDedar.h"
#include "platform/data/Field.h"
#include "platform/grid/DBGridEh.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

class InspectorPickers : public EditorTest {
protected:
    void SetUp() override {
        editor = OpenSmall();
        ASSERT_TRUE(editor);
    }
    // Acts on the modal window of class W once it shows. A window left open (or another one
    // shown) is cancelled, so that a failing test ends.
    template <class W>
    static void WhenShown(std::function<void(W&)> act) {
        QTimer::singleShot(0, [act] {
            QPointer<QWidget> shown = QApplication::activeModalWidget();
            auto* w = qobject_cast<W*>(shown.data());
            if (w) act(*w);
            else ADD_FAILURE() << "no " << W::staticMetaObject.className() << " is shown";
            if (auto* left = qobject_cast<TMDIChildBase*>(shown.data()); left && left->isVisible()) {
                ADD_FAILURE() << left->metaObject()->className() << " was left open";
                left->SetModalResult(mrCancel);
            }
        });
    }
    // A double click as the system sends it: press, release, double click.
    static void DoubleClickRow(DBGridEh& grid, int row) {
        const QPoint at = grid.visualRect(grid.model()->index(row, 1)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    }
    TfmDrawDedar* editor = nullptr;
};

TEST_F(InspectorPickers, SizesChooseByDoubleClickAndEnterAndNothingOnAnEmptyList) {
    constexpr int kPowerSupply = 15;
    TRazm_Type target;
    target.SetID(1503);
    target.SetRazmer(7);
    WhenShown<TfmRazm_Props>([](TfmRazm_Props& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Размер"));
        EXPECT_EQ(w.itData.RecordCount(), 4);
        EXPECT_EQ(w.itData.FieldByName(QStringLiteral("RECID")).AsInteger(), 1503);  // opens on the current one
        SaveScreenshot(w, QStringLiteral("inspector-size-picker"));
        DoubleClickRow(*w.deBrows, 0);
    });
    EXPECT_EQ(TMDIChildBase::CreateManiWin<TfmRazm_Props>(editor, true)->SelRazm(kPowerSupply, target), mrOk);
    EXPECT_EQ(target.ID(), 1501);
    EXPECT_EQ(target.Caption(), QStringLiteral("БП-20"));
    EXPECT_EQ(target.Razmer(), Fixed(7));  // left as it was

    WhenShown<TfmRazm_Props>([](TfmRazm_Props& w) {
        w.itData.SetRecNo(2);
        w.deBrows->setFocus();
        QTest::keyClick(w.deBrows, Qt::Key_Return);
    });
    EXPECT_EQ(TMDIChildBase::CreateManiWin<TfmRazm_Props>(editor, true)->SelRazm(kPowerSupply, target), mrOk);
    EXPECT_EQ(target.ID(), 1503);

    // Drawers: the thickness is the record's HRAZM.
    WhenShown<TfmRazm_Props>([](TfmRazm_Props& w) { w.bbOk->click(); });
    EXPECT_EQ(TMDIChildBase::CreateManiWin<TfmRazm_Props>(editor, true)->SelRazm(3, target), mrOk);
    EXPECT_EQ(target.ID(), 301);
    EXPECT_EQ(target.Tolst(), Fixed(450));

    // No sizes: "Выбрать" stays; "Отмена" leaves the target.
    WhenShown<TfmRazm_Props>([](TfmRazm_Props& w) {
        EXPECT_TRUE(w.itData.IsEmpty());
        w.bbOk->click();
        EXPECT_TRUE(w.isVisible());
        w.bbCancel->click();
    });
    EXPECT_EQ(TMDIChildBase::CreateManiWin<TfmRazm_Props>(editor, true)->SelRazm(9999, target), mrCancel);
    EXPECT_EQ(target.ID(), 301);

    // "Пусто" is a choice of nothing.
    WhenShown<TfmRazm_Props>([](TfmRazm_Props& w) { w.bbClear->click(); });
    EXPECT_EQ(TMDIChildBase::CreateManiWin<TfmRazm_Props>(editor, true)->SelRazm(9999, target), mrOk);
    EXPECT_EQ(target.ID(), -1);
    EXPECT_EQ(target.Tolst(), Fixed(0));
}

TEST_F(InspectorPickers, TypesOfTheActionAndCurrentColoursOnly) {
    TElem_Type type;
    type.SetID(4);
    WhenShown<TfmSelTypeProps>([](TfmSelTypeProps& w) {
        EXPECT_EQ(w.itData.RecordCount(), 17);  // the demo's section elements
        EXPECT_EQ(w.itData.FieldByName(QStringLiteral("TYPEELEMID")).AsInteger(), 4);
        w.acOk->trigger();
    });
    EXPECT_EQ(TMDIChildBase::CreateManiWin<TfmSelTypeProps>(editor, true)->SelType(5, type), mrOk);
    EXPECT_EQ(type.ID(), 4);
    EXPECT_EQ(type.Caption(), QStringLiteral("Пантограф"));

    // An obsolete colour priced for the size is not offered, even as the current one.
    Exec(QStringLiteral("insert into COLORELEM (COLORELEMID, RECID, COLORNAME, CENA) values (99001, 301, 'B001', 1)"));
    TColor_Type colour;
    colour.SetKodKolor(QStringLiteral("B001"));
    colour.SetRecID(12345);
    WhenShown<TfmColorDedar_Props>([](TfmColorDedar_Props& w) {
        QStringList codes;
        for (w.itData.First(); !w.itData.Eof(); w.itData.Next())
            codes << w.itData.FieldByName(QStringLiteral("COLORNAME")).AsString();
        EXPECT_FALSE(codes.contains(QStringLiteral("B001")));
        EXPECT_EQ(codes.size(), 7);
        w.itData.First();
        w.bbOk->click();
    });
    EXPECT_EQ(TMDIChildBase::CreateManiWin<TfmColorDedar_Props>(editor, true)->SelColor(301, colour), mrOk);
    EXPECT_EQ(colour.KodKolor(), QStringLiteral("ALU"));
    EXPECT_EQ(colour.NameColor(), QStringLiteral("Алюминий"));
    EXPECT_EQ(colour.RecID(), 12345);  // left as it was
}

TEST_F(InspectorPickers, PlacingAnElementOpensTheInspectorAndItsSizeRowItsPicker) {
    TInspectorOps ops(editor->Model(), editor);
    EXPECT_TRUE(ops.Supports(TInspectorOps::kEditElemCode));
    TSect_CollectionItem* section = editor->Model().ItemDedar()->Sect()->Sect(0);
    section->Podium()->SetActive(false);
    const int count = section->Elems()->Count();
    WhenShown<TfmDedarObjInspectors>([](TfmDedarObjInspectors& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Инспектор объектов"));
        TInspectorRow* width = w.Tree().Find(QStringLiteral("Параметры/Ширина"));
        ASSERT_TRUE(width);
        w.Inspector->ItemOf(width)->setText(1, QStringLiteral("450"));
        EXPECT_EQ(TInspectorTree::Text(*width), QStringLiteral("450"));
        w.Inspector->ItemOf(width)->setText(1, QStringLiteral("abc"));  // refused: the value stays
        EXPECT_EQ(w.Inspector->ItemOf(width)->text(1), QStringLiteral("450"));
        TInspectorRow* size = w.Tree().Find(QStringLiteral("Тип элемента/Размер"));
        QWidget* value = w.Inspector->itemWidget(w.Inspector->ItemOf(size), 1);
        ASSERT_TRUE(value);
        WhenShown<TfmRazm_Props>([](TfmRazm_Props& picker) { picker.bbOk->click(); });
        value->findChild<QToolButton*>(QStringLiteral("DropDown"))->click();
        EXPECT_EQ(TInspectorTree::Text(*size), QStringLiteral("Стандарт (301)"));
        SaveScreenshot(w, QStringLiteral("object-inspector"));
        w.bbVibor->click();
    });
    const int made = ops.NewElem(0, 3);
    ASSERT_EQ(made, count);
    const TElemCollectionItem* drawer = section->Elems()->Elem(made)->M()->El();
    EXPECT_EQ(drawer->IDRazm()->ID(), 301);
    MdiHost::FlushDeletes();
    EXPECT_FALSE(fmDedarObjInspectors);

    // The element list edits its rows in the inspector; Cancel keeps them.
    auto* list = TMDIChildBase::Create<TfmWinSpisElem>(editor, editor->Model(), ops, 0);
    EXPECT_TRUE(list->tbEdit->isEnabled());
    list->Data().rmdSpisElem.Last();
    const Fixed width = drawer->Width();
    WhenShown<TfmDedarObjInspectors>([](TfmDedarObjInspectors& w) {
        w.Tree().SetText(*w.Tree().Find(QStringLiteral("Параметры/Ширина")), QStringLiteral("100"));
        w.bbCancel->click();
    });
    list->tbEdit->click();
    EXPECT_EQ(drawer->Width(), width);
    list->close();
    MdiHost::FlushDeletes();
    // The editor offers the inspector's tools.
    for (const char* name : {"aEditElem", "aEditDoor", "aEditPodium"})
        EXPECT_TRUE(editor->Action(QString::fromLatin1(name))->isEnabled()) << name;
}

}  // namespace
