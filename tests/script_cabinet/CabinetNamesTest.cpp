// The cabinet's own script names, run through a model's script host on a copy of the demo
// database set: the model's objects and operations, the reference data, XBase.
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/db/TdmDedar.h"
#include "platform/canvas/RecordingCanvas.h"
#include "script/host/DedarCompilers.h"
#include "script/host/ScriptEditorFace.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBasket = 8;  // an element type of the demo catalogue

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

    // Runs the text on the model's host with the selection; what the script left in
    // Firm_Dedar_Sets.ReklText, or the error boxes it showed.
    QString Run(const QString& text, const TSelectDedarObj& selection = {}) {
        dialogs->errors.clear();
        Firm_Dedar_Sets().ReklText.clear();
        static_cast<TdmDedar_Compilers*>(model.ScriptHost())->RunScript(text, selection);
        return dialogs->errors.isEmpty() ? Firm_Dedar_Sets().ReklText : dialogs->errors.join('\n');
    }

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
    EXPECT_TRUE(dialogs->errors[0].startsWith("182: ")) << dialogs->errors[0].toStdString();
}

}  // namespace
