// The element catalogue: types by branch, their size rows, colour rows and action links, the
// event scripts, and what a change in it does to the next recalculation.
#include "app/ActionElems.h"
#include "app/CatalogueBook.h"
#include "app/Colors.h"
#include "app/ScriptEdit.h"
#include "app/TypeElem.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_catalog/CatalogueFixture.h"
#include "tests/model/db/RecalcDump.h"

#include <QCheckBox>
#include <QTabWidget>

namespace {

// The demo branches: 1 "Плиты" (1, 2, 22, 29), 2 "Двери" (20, 21) over 3 "Профили и
// направляющие" (16 ...), 4 "Фурнитура", 5 "Наполнение", 6 "Освещение" (14, 15).
class TypeElemTest : public CatalogueTest {
protected:
    static QString Types(TfmTypeElem& w) {
        QStringList ids = Shown(w.itTypeElem, "TYPEELEMID").split(u' ', Qt::SkipEmptyParts);
        std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return ids.join(u' ');
    }
    // The sum of every parts-list line of a demo sketch recalculated now.
    static double Total(const char* sketch) {
        TModelDedar_ListCollection model;
        EXPECT_TRUE(RecalcDemoSketch(model, QString::fromUtf8(sketch)));
        double sum = 0;
        const TArrComplect_ListCollection* lines = model.ItemDedar()->Compl();
        for (int i = 0; i < lines->Count(); ++i) sum += lines->GetItem(i)->CenaSum();
        return sum;
    }
};

// The branch keys a tree gives reach the statement as integers only.
TEST(IntegerIdList, KeepsIntegersAndNothingElse) {
    const struct {
        const char* ids;
        const char* list;
    } cases[] = {
        {"2,3", "2,3"}, {" 4 , 15 ", "4,15"}, {"", "-1"}, {"2) or (1=1", "-1"}, {"7,0x10,8;drop", "7"},
    };
    for (const auto& c : cases) EXPECT_EQ(IntegerIdList(c.ids), c.list) << c.ids;
}

TEST_F(TypeElemTest, TypesOfTheBranchAllOfThemAndTheBranchWithItsDescendants) {
    auto* w = Open<TfmTypeElem>();
    w->DBTreeAvtomat->GotoNode(6);
    EXPECT_EQ(Types(*w), "14 15");
    w->DBTreeAvtomat->GotoNode(2);
    EXPECT_EQ(Types(*w), "20 21");
    w->DBTreeAvtomat->DoViewAllElems();
    EXPECT_EQ(Types(*w), "16 17 18 19 20 21 31 35 66 67 68");
    // The branch through the tree's procedure inside the statement, no keys written into it.
    EXPECT_TRUE(w->itTypeElem.CommandText().contains("in (select DID from GETCHILDS_TREETYPEELEM(:TREETYPEELEMID))"))
        << w->itTypeElem.CommandText().toStdString();
    w->cbTree->setChecked(false);
    w->cbTreeClick();
    EXPECT_EQ(w->itTypeElem.RecordCount(), 60);
    // The name heads the other pages; the sizes and colours follow the type.
    w->itTypeElem.Locate("TYPEELEMID", 15);
    EXPECT_EQ(Shown(w->itRazm, "RECID"), "1501 1502 1503 1504");
    EXPECT_EQ(w->itColorElem.RecordCount(), 7);  // every current colour
    EXPECT_EQ(w->dtNameTypeElemShirin->text(), "Блок питания");
}

TEST_F(TypeElemTest, NewRowsTakeTheirKeysOverTheWholeTableAndANamelessTypeIsDropped) {
    auto* w = Open<TfmTypeElem>();
    w->DBTreeAvtomat->GotoNode(6);
    w->itTypeElem.Locate("TYPEELEMID", 14);
    w->itRazm.Append();
    EXPECT_EQ(w->itRazm.FieldByName("RECID").AsInteger(), 12102);  // over every type's rows
    w->itRazm.FieldByName("CODE").SetAsString("Л-40");
    w->itRazm.Post();
    EXPECT_EQ(Column("SELECT TYPEELEMID FROM RAZM WHERE RECID = 12102"), "14");
    w->itColorElem.Append();
    EXPECT_EQ(w->itColorElem.FieldByName("OLDCOLOR").AsString(), "N");
    EXPECT_EQ(w->itColorElem.FieldByName("RECID").AsInteger(), 12102);
    w->itColorElem.Cancel();

    w->itTypeElem.Append();
    EXPECT_EQ(w->itTypeElem.FieldByName("TYPEELEMID").AsInteger(), 122);
    EXPECT_EQ(w->itTypeElem.FieldByName("TREETYPEELEMID").AsInteger(), 6);
    w->DBTreeAvtomat->GotoNode(1);  // the branch changes: the nameless type goes
    EXPECT_EQ(Column("SELECT COUNT(*) FROM TYPEELEM"), "60");
    EXPECT_EQ(w->DBTreeAvtomat->GetSelectedID(), 1);
}

TEST_F(TypeElemTest, VisitingAnEventWithoutAScriptStoresAnEmptyOneAndTypedTextIsKept) {
    auto* w = Open<TfmTypeElem>();
    w->DBTreeAvtomat->GotoNode(6);
    w->itTypeElem.Locate("TYPEELEMID", 15);  // the lamp (14) has its picture script
    w->pcPages->setCurrentWidget(w->tsEvents_Script);
    ASSERT_EQ(w->itEventDedar.FieldByName("ENVENTSHKAFID").AsInteger(), 1);
    EXPECT_EQ(w->iqScriptDedar.State(), DataSetState::Insert);  // ready to type
    w->itEventDedar.Next();  // leaves event 1 untouched
    EXPECT_EQ(Column("SELECT COALESCE(SCRIPTDATA, '<empty>') FROM SCRIPTS_DEDAR WHERE ENVENTSHKAFID = 1 AND TYPEELEMID = 15"),
              "<empty>");
    w->dgeEventScript->setPlainText("begin Kol := 2; end;");
    w->itEventDedar.Next();
    EXPECT_EQ(Column("SELECT SCRIPTDATA FROM SCRIPTS_DEDAR WHERE ENVENTSHKAFID = 2 AND TYPEELEMID = 15"),
              "begin Kol := 2; end;");

    // A size typed into and the window closed: the size is kept.
    w->itRazm.Edit();
    w->itRazm.FieldByName("CODE").SetAsString("Л-20");
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(Column("SELECT CODE FROM RAZM WHERE RECID = 1501"), "Л-20");
}

TEST_F(TypeElemTest, TheEditButtonsFillTheRowFromTheirChoosers) {
    auto* w = Open<TfmTypeElem>();
    w->DBTreeAvtomat->GotoNode(6);
    w->itTypeElem.Locate("TYPEELEMID", 14);
    w->itColorElem.Locate("COLORNAME", "W980");
    WhenModal<TfmColors>([](TfmColors& c) {
        EXPECT_EQ(c.DBTreeAvtomat->GetSelectedID(), 1);  // on the row's colour
        c.DBTreeAvtomat->GotoNode(2);
        c.itColors.Locate("COLORNAME", "GOLD");
        c.acOk->trigger();
    });
    w->ChooseColor();
    EXPECT_EQ(w->itColorElem.FieldByName("COLORNAMERUS").AsString(), "Золото");
    w->itColorElem.Post();
    EXPECT_EQ(Column("SELECT COUNT(*) FROM COLORELEM WHERE RECID = 1401 AND COLORNAME = 'GOLD'"), "2");

    // "Пусто" in the action chooser clears the link's action.
    w->pcPages->setCurrentWidget(w->tsShirina);
    ASSERT_EQ(Shown(w->iqActions, "ACTELEMID"), "5 11");
    WhenModal<TfmActionElems>([](TfmActionElems& a) {
        EXPECT_EQ(a.iqActElem.FieldByName("ACTELEMID").AsInteger(), 5);  // on the link's action
        a.bbClear->click();
    });
    w->ChooseAction();
    EXPECT_TRUE(w->iqActions.FieldByName("ACTELEMID").IsNull());
    EXPECT_EQ(w->iqActions.FieldByName("ACTELEMNAME").AsString(), "");
    w->iqActions.Cancel();
}

TEST_F(TypeElemTest, APriceChangedInTheCatalogueChangesTheNextRecalculation) {
    const double before = Total("wardrobe-2");
    auto* w = Open<TfmTypeElem>();
    w->DBTreeAvtomat->GotoNode(1);
    w->itTypeElem.Locate("TYPEELEMID", 2);  // ДСП
    ASSERT_TRUE(w->itColorElem.Locate("COLORNAME", "D381"));
    w->itColorElem.Edit();
    w->itColorElem.FieldByName("CENA").SetAsFloat(w->itColorElem.FieldByName("CENA").AsFloat() * 2);
    w->itColorElem.Post();
    EXPECT_GT(Total("wardrobe-2"), before);
}

TEST_F(TypeElemTest, TwoWorkstationsLoseNothing) {
    auto* w = Open<TfmTypeElem>();
    w->DBTreeAvtomat->GotoNode(6);
    w->itTypeElem.Locate("TYPEELEMID", 14);
    // Both start a colour row with the same next key; the later save takes the one after.
    w->itColorElem.Append();
    const int seen = w->itColorElem.FieldByName("COLORELEMID").AsInteger();
    Exec("INSERT INTO COLORELEM (COLORELEMID, RECID, COLORNAME, CENA, OLDCOLOR) VALUES (?, 1401, 'ALU', 1, 'N')", {seen});
    w->itColorElem.FieldByName("COLORNAME").SetAsString("GOLD");
    w->itColorElem.Post();
    EXPECT_EQ(Column("SELECT COLORNAME FROM COLORELEM WHERE COLORELEMID >= ? ORDER BY COLORELEMID", {seen}), "ALU GOLD");

    // The type renamed elsewhere while its sizes are edited here: both stay.
    Exec("UPDATE TYPEELEM SET NAMETYPEELEM = 'Лампа' WHERE TYPEELEMID = 14");
    w->itRazm.Edit();
    w->itRazm.FieldByName("CODE").SetAsString("LED");
    w->itRazm.Post();
    EXPECT_EQ(Column("SELECT T.NAMETYPEELEM || ' ' || R.CODE FROM TYPEELEM T JOIN RAZM R ON R.TYPEELEMID = T.TYPEELEMID "
                     "WHERE T.TYPEELEMID = 14"),
              "Лампа LED");
}

}  // namespace
