// The cabinet's own script names, run through a model's script host on a copy of the demo
// database set: the model's objects and operations, the reference data, XBase.
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "platform/canvas/RecordingCanvas.h"
#include "script/host/DedarCompilers.h"
#include "script/host/ScriptCache.h"
#include "script/host/ScriptEditorFace.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBasket = 8;  // element types of the demo catalogue
constexpr int kPowerSupply = 15;  // with size records of 20, 60, 105 and 150 W

// InsCompl's arguments after the type: size record, colour, the sizes, the quantity `kol`,
// the merge mode, the power `power`, no edge bands, no texts, no door, section or element.
QString InsComplCall(int type, const QString& kol, const QString& power = "0", const QString& band = "nil") {
    return QStringLiteral("Model.InsCompl('Группа', 'Строка', %1, -1, 'W980', 600, 0, 400, 0, 0, 0, %2, False, %3, "
                          "%4, nil, nil, nil, 0, '', '', '', -1, -1, '', '', '', '', -1, -1, 'шт')")
        .arg(type).arg(kol, power, band);
}

class CabinetNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterDedarScriptNames();
        InstallDedarScriptHost();
        db = new SchemaDatabase(QStringLiteral("dedar"), true);
        SetDedarConnections(&db->connection(), &db->connection());
        StartFirmDedarSets(dmDedar().FirmScript());
    }
    static void TearDownTestSuite() {
        SetDedarConnections(nullptr, nullptr);
        delete db;
        db = nullptr;
    }

    CabinetNames() { ResetScriptCache(); }

    // Runs the text on the model's host with the selection; what the script left in
    // Firm_Dedar_Sets.ReklText, or the error boxes it showed.
    QString Run(const QString& text, const TSelectDedarObj& selection = {}) {
        dialogs->errors.clear();
        Firm_Dedar_Sets().ReklText.clear();
        static_cast<TdmDedar_Compilers*>(model.ScriptHost())->RunScript(text, selection);
        return dialogs->errors.isEmpty() ? Firm_Dedar_Sets().ReklText : dialogs->errors.join('\n');
    }

    // The script of an element type and event in the catalogue; none for an empty text.
    static void SetEventScript(int typeId, int eventId, const QString& text) {
        db->exec("DELETE FROM SCRIPTS_DEDAR WHERE ENVENTSHKAFID = ? AND TYPEELEMID = ?", {eventId, typeId});
        if (!text.isEmpty())
            db->exec("INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, SCRIPTDATA) VALUES (?, ?, ?)",
                     {eventId, typeId, text});
    }
    TArrComplect_ListCollection& Lines() { return *model.ItemDedar()->Compl(); }

    static SchemaDatabase* db;
    ScopedRecordingDialogs dialogs;
    TModelDedar_ListCollection model;
};

SchemaDatabase* CabinetNames::db = nullptr;

TEST_F(CabinetNames, ScriptsReachTheCabinetsObjects) {
    TSect_CollectionItem* sect = model.ItemDedar()->Sect()->Add();
    const int index = sect->AddElem(kBasket);
    TElemCollectionItem* elem = sect->Elems()->Elem(index)->M()->El();
    elem->SetP1(QPoint(10, 20));
    elem->SetP2(QPoint(410, 470));
    TSelectDedarObj selection;
    selection.Sel_Sect = sect;
    selection.Sel_Elem = elem;

    EXPECT_EQ(Run("begin Firm_Dedar_Sets.ReklText := IntToStr(Sel_Elem.P1.X) + ' ' + IntToStr(Sel_Elem.P1.Y)"
                  " + ' ' + IntToStr(Sel_Elem.P2.X) + ' ' + IntToStr(Sel_Elem.P2.Y); end;", selection),
              "10 20 410 470");

    // El of an empty list adds the element it gives.
    ASSERT_EQ(elem->ElemCollect()->Count(), 0);
    EXPECT_EQ(Run("var e: TElemCollectionItem; begin e := Sel_Elem.ElemCollect.El; e.Kol := 3; "
                  "Firm_Dedar_Sets.ReklText := FloatToStr(Sel_Elem.ElemCollect.El.Kol); end;", selection),
              "3");
    ASSERT_EQ(elem->ElemCollect()->Count(), 1);

    int depth = 600;
    for (TStenk* wall : {sect->LeftStenk(), sect->RightStenk(), sect->TopStenk(), sect->BottomStenk()}) {
        wall->SetAct(true);
        wall->SetGlub(Fixed(depth -= 10));
    }
    EXPECT_EQ(Run("begin Firm_Dedar_Sets.ReklText := FloatToStr(SelModel.Sect.MinGlubSten(0)); end;"),
              "560");
}

TEST_F(CabinetNames, ScriptsReadTheReferenceData) {
    EXPECT_EQ(Run("begin Firm_Dedar_Sets.ReklText := dmDedar.GetNameTypeElemFromID_Str(8); end;"), "Корзина");
}

TEST_F(CabinetNames, XBaseChoicesAndConstants) {
    EXPECT_EQ(Run("begin Firm_Dedar_Sets.ReklText := iif(Non = -1, 'a', 'b') + iif(-1 = Non, 'c', 'd') + "
                  "iif(False, 'e', IntToStr(clSkyBlue)); end;"),
              "ac15780518");
}

// A script adds a parts-list line through InsCompl; the line's event-5 script sees its
// quantity.
TEST_F(CabinetNames, InsComplAddsALineThatEventFiveSees) {
    SetEventScript(kBasket, 5, "begin Firm_Dedar_Sets.StrDoor := FloatToStr(Kol) + ' ' + NameInsCompl; end;");
    EXPECT_EQ(Run("begin " + InsComplCall(kBasket, "2.5") + "; Firm_Dedar_Sets.ReklText := 'done'; end;"), "done");
    EXPECT_EQ(Firm_Dedar_Sets().StrDoor, "2.5 Строка");
    ASSERT_EQ(Lines().Count(), 1);
    const TComplect_CollectionItem* line = Lines().GetItem(0);
    EXPECT_EQ(line->TypeComplect(), kBasket);
    EXPECT_EQ(line->Kol(), Fixed::fromRaw(25000));
    EXPECT_EQ(line->Width(), Fixed(600));
    EXPECT_EQ(line->GroupName(), "Группа");

    // An equal line adds its quantity; InsElemCompl counts one element in pieces.
    EXPECT_EQ(Run("begin Model.InsElemCompl(8, -1, 1, 600, 400, 0); Firm_Dedar_Sets.ReklText := 'done'; end;"), "done");
    EXPECT_EQ(Firm_Dedar_Sets().StrDoor, "1 ");
    EXPECT_EQ(Lines().Count(), 2);  // no name and no colour: another line

    // Used as a value, InsCompl (which adds its line) is an unassigned operand.
    EXPECT_TRUE(Run("var v: Variant; begin v := " + InsComplCall(kBasket, "1") + "; end;")
                    .contains(u"ошибка 103: Expression expected"));
    EXPECT_EQ(Lines().GetItem(0)->Kol(), Fixed::fromRaw(35000));

    // An edge band must be one.
    EXPECT_TRUE(Run("begin " + InsComplCall(kBasket, "1", "0", "Model") + "; end;").contains(u"ошибка 53: "));
}

// An event-5 script that adds a line of its own type stops at the host's nesting limit.
TEST_F(CabinetNames, EventFiveAddingItsOwnTypeStopsAtTheNestingLimit) {
    SetEventScript(kBasket, 5, "begin " + InsComplCall(kBasket, "1") + "; end;");
    // The innermost run is the one refused, the element type's event-5 script.
    EXPECT_EQ(Run("begin " + InsComplCall(kBasket, "1") + "; end;"),
              "Скрипт элемента «Корзина» (тип 8), событие 5 «добавление в комплектацию»: ошибка 52: Stack overflow");
    ASSERT_EQ(Lines().Count(), 1);
    EXPECT_EQ(Lines().GetItem(0)->Kol(), Fixed(32));
}

// The operators a script sets decide the size record of the next lookups; the record type
// TFindShirin holds ten texts.
TEST_F(CabinetNames, ScriptsSetTheSizeLookup) {
    SetEventScript(kPowerSupply, 4, QString());  // the demo's own choice of a power supply
    EXPECT_EQ(Run("var f: TFindShirin; begin f.Power := '>='; f.MessNoFound := 'нет'; "
                  "Model.SetFindAlg(f.IDRazm, f.XRazm, '', '', '', '', f.Power, '', '', f.MessNoFound); " +
                  InsComplCall(kPowerSupply, "1", "50") + "; Firm_Dedar_Sets.ReklText := f.Power + f.XRazm; end;"),
              ">=");
    TFindShirin expected;
    expected.Power = ">=";
    expected.MessNoFound = "нет";
    EXPECT_EQ(model.FindAlg(), expected);
    ASSERT_EQ(Lines().Count(), 1);
    EXPECT_EQ(Lines().GetItem(0)->IDRazm()->ID(), 1502);  // the smallest of at least 50 W

    // A text that is no comparison operator fails the lookup into the error list.
    EXPECT_EQ(Run("begin Model.SetFindAlg('', '', '', '', '', '', '>= 0 or 1 =', '', '', ''); " +
                  InsComplCall(kPowerSupply, "1", "150") + "; Firm_Dedar_Sets.ReklText := 'done'; end;"),
              "done");
    EXPECT_EQ(model.ErrorMessages().size(), 1);
}

// GetDiskretGlub takes the depth first and the element type second (3: the demo drawer, 450
// deep).
TEST_F(CabinetNames, DepthLookupTakesTheDepthFirst) {
    EXPECT_EQ(Run("begin Firm_Dedar_Sets.ReklText := FloatToStr(Model.GetDiskretGlub(600, 3)); end;"), "450");
    dialogs->errors.clear();
    Firm_Dedar_Sets().ReklText.clear();
    static_cast<TdmDedar_Compilers*>(model.ScriptHost())
        ->RunScript("begin Firm_Dedar_Sets.ReklText := FloatToStr(Model.GetDiskretGlub(12, 600)); end;", {});
    EXPECT_EQ(dialogs->errors, QStringList({"Нет подходящей глубины для элемента:600"}));
    EXPECT_EQ(Firm_Dedar_Sets().ReklText, "0");
}

// An editor window as the host sees it: its drawing canvas records what is drawn.
class RecordingEditor : public QObject, public TScriptEditorFace {
public:
    TRecordingCanvas canvas;
    QObject* DrawImage() override { return &canvas; }
    QObject* DrawCanvas() override { return &canvas; }
    void FillRectCoords(int x1, int y1, int x2, int y2) override { canvas.FillRect({x1, y1, x2, y2}); }
};

// The drawing helpers draw on the editor's canvas: polylines and polygons of XBase, the
// filled rectangle at model coordinates.
TEST_F(CabinetNames, DrawingHelpersDrawOnTheEditorsCanvas) {
    RecordingEditor editor;
    TModelDedar_ListCollection drawn(&editor);
    drawn.SetMashtab(0.5);
    dialogs->errors.clear();
    static_cast<TdmDedar_Compilers*>(drawn.ScriptHost())
        ->RunScript("begin CanvasDedar.Polyline2(0, 0, 10, 10); CanvasDedar.Polygon3(0, 0, 10, 0, 5, 8); "
                    "RisRexctangle(DispX(100), DispY(40), DispX(200), DispY(60)); end;",
                    {});
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
    ASSERT_EQ(editor.canvas.Operations.size(), 3);
    EXPECT_TRUE(editor.canvas.Operations[0].startsWith("Polyline 0,0,10,10 ")) << editor.canvas.Operations[0].toStdString();
    EXPECT_TRUE(editor.canvas.Operations[1].startsWith("Polygon 0,0,10,0,5,8 ")) << editor.canvas.Operations[1].toStdString();
    EXPECT_TRUE(editor.canvas.Operations[2].startsWith(
        QStringLiteral("FillRect %1,%2,%3,%4 ")
            .arg(drawn.ModelToScreenX(100))
            .arg(drawn.ModelToScreenY(40))
            .arg(drawn.ModelToScreenX(200))
            .arg(drawn.ModelToScreenY(60))))
        << editor.canvas.Operations[2].toStdString();

    // Two points to seven: the count of arguments is checked.
    static_cast<TdmDedar_Compilers*>(drawn.ScriptHost())->RunScript("begin CanvasDedar.Polyline2(0, 0, 10); end;", {});
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].startsWith(u"Скрипт, строка 1: ошибка 182: ")) << dialogs->errors[0].toStdString();
}

}  // namespace
