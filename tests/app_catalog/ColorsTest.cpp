// The colour book: its branches, new colours, the display colour's notation and the book as
// the chooser of a colour code.
#include "app/Colors.h"
#include "app/ScriptEdit.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_catalog/CatalogueFixture.h"

#include <QCheckBox>

namespace {

// The demo colours: branch 1 W980, D381 and B001 (obsolete), 2 ALU and GOLD, 3 SILVER,
// 4 ХРОМ and НЕТ.
class ColorsTest : public CatalogueTest {
protected:
    static QString Codes(TfmColors& book) { return Shown(book.itColors, "COLORNAME"); }
};

TEST(ColorNotation, NamesAndDollarDigitsBothWays) {
    const struct {
        const char* text;
        QColor color;
    } cases[] = {
        {"clRed", QColor(255, 0, 0)},      {"clWhite", QColor(255, 255, 255)},
        {"clBlack", QColor(0, 0, 0)},      {"$00C8E0F0", QColor(0xF0, 0xE0, 0xC8)},
        {"$0000D7FF", QColor(255, 215, 0)}, {"$00010203", QColor(3, 2, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorOfNotation(c.text), c.color) << c.text;
        EXPECT_EQ(ColorNotation(c.color), c.text) << c.text;
    }
    EXPECT_EQ(ColorOfNotation("clred"), QColor(255, 0, 0));  // letter case does not matter
    // A system colour has no fixed value, nonsense none at all: the dialog starts from white.
    EXPECT_FALSE(ColorOfNotation("clBtnFace").isValid());
    EXPECT_FALSE(ColorOfNotation("красный").isValid());
}

TEST_F(ColorsTest, ABranchListsItsColoursAndWithoutTheTreeAllOrderedByCode) {
    TfmColors* book = Open<TfmColors>();
    book->DBTreeAvtomat->GotoNode(1);
    EXPECT_EQ(Codes(*book), "B001 D381 W980");
    book->cbTree->setChecked(false);
    book->cbTreeClick();
    EXPECT_EQ(Codes(*book), "ALU B001 D381 GOLD SILVER W980 НЕТ ХРОМ");
    EXPECT_TRUE(book->paTree->isHidden());
}

TEST_F(ColorsTest, ANewColourIsUntexturedInTheBranchAndDroppedWithoutACode) {
    TfmColors* book = Open<TfmColors>();
    book->DBTreeAvtomat->GotoNode(2);
    book->itColors.Append();
    EXPECT_EQ(book->itColors.FieldByName("STRUKT").AsString(), "N");
    book->itColors.FieldByName("COLORNAME").SetAsString("BRONZE");
    book->dseSystem->setPlainText("begin end.");  // the script page's text goes with the post
    book->itColors.Post();
    EXPECT_EQ(Column("SELECT TREECOLORID || ' ' || STRUKT || ' ' || COLORSCRIPT FROM COLORS WHERE COLORNAME = 'BRONZE'"),
              "2 N begin end.");

    book->itColors.Append();
    book->itColors.FieldByName("COLORNAMERUS").SetAsString("без кода");
    book->DBTreeAvtomat->GotoNode(3);  // changing the branch drops the code-less colour
    EXPECT_EQ(Codes(*book), "SILVER");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM COLORS"), "9");
}

TEST_F(ColorsTest, TheColourCellTakesTheDialogsColourInTheNotation) {
    TfmColors* book = Open<TfmColors>();
    book->DBTreeAvtomat->GotoNode(2);
    book->itColors.Locate("COLORNAME", "GOLD");
    QColor offered;
    auto saved = TfmColors::AskColor();
    TfmColors::AskColor() = [&](const QColor& initial, QWidget*) -> std::optional<QColor> {
        offered = initial;
        return QColor(0x12, 0x34, 0x56);
    };
    book->EditDisplayColor();
    TfmColors::AskColor() = saved;
    EXPECT_EQ(offered, QColor(255, 215, 0));  // pre-set from the cell
    book->itColors.Post();
    EXPECT_EQ(Column("SELECT COLOR FROM COLORS WHERE COLORNAME = 'GOLD'"), "$00563412");
}

TEST_F(ColorsTest, TheChooserOpensOnAColourOfAnotherBranchAndHandsBackCodeAndName) {
    TColorInfo info{.ColorName = "ХРОМ"};
    auto* chooser = TMDIChildBase::CreateManiWin<TfmColors>(&host->window, true);
    WhenModal<TfmColors>([](TfmColors& w) {
        EXPECT_EQ(w.DBTreeAvtomat->GetSelectedID(), 4);
        EXPECT_EQ(w.itColors.FieldByName("COLORNAME").AsString(), "ХРОМ");
        EXPECT_TRUE(w.deBrows->ReadOnly());
        w.itColors.Locate("COLORNAME", "НЕТ");
        w.acOk->trigger();
    });
    ASSERT_EQ(chooser->SelectColor(info), mrOk);
    EXPECT_EQ(info.ColorName, "НЕТ");
    EXPECT_EQ(info.ColorNameRus, "Без цвета");

    // A code that does not exist opens on no particular colour; an empty branch cannot be
    // chosen from; "Отмена" leaves the caller's record alone.
    TColorInfo unknown{.ColorName = "XXXX", .ColorNameRus = "мой"};
    chooser = TMDIChildBase::CreateManiWin<TfmColors>(&host->window, true);
    WhenModal<TfmColors>([this](TfmColors& w) {
        w.DBTreeAvtomat->AddNode();  // a new, empty branch
        w.acOk->trigger();
        EXPECT_EQ(dialogs->errors, QStringList{TfmColors::kNoColor});
        EXPECT_TRUE(w.isVisible());
        w.acCancel->trigger();
    });
    EXPECT_EQ(chooser->SelectColor(unknown), mrCancel);
    EXPECT_EQ(unknown.ColorNameRus, "мой");
}

}  // namespace
