// Element pictures through the program's script host: a script of event 1 draws on
// CanvasDedar at DispX/DispY with RisRexctangle; a script that fails ends only its element's
// drawing, and its error lands in the model's message list.
#include "editor/SketchDrawing.h"

#include "script/host/DedarCompilers.h"
#include "script/host/ScriptCache.h"
#include "DrawFixture.h"

namespace {

// Each test starts with an empty script cache and a fresh model, so the only scripts that can run
// are those it adds with Script() before it redraws.
class ElementScripts : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        RegisterDedarScriptNames();
        InstallDedarScriptHost();
        ResetScriptCache();
        // Scripts from the cache: no catalogue is needed.
        Firm_Dedar_Sets().CachedScripts = true;
        Firm_Dedar_Sets().CacheScriptFileName.clear();
        MakeModel();
    }
    void TearDown() override {
        // The model goes first, while the script host it draws with is still installed.
        model.reset();
        InstallModelScriptHostFactory({});
        ResetScriptCache();
    }
    // Files a script in the cache under an element type and event 1. The text is read as UTF-8, so
    // Cyrillic in a script's exception message survives.
    static void Script(int type, const char* text) {
        TCasheScript_CollectionItem* item = CasheScript().Add();
        item->IDElem = type;
        item->IDEvent = 1;
        item->SrcScript = QString::fromUtf8(text);
    }
};

TEST_F(ElementScripts, ScriptsDrawOnTheCanvasAndFailAlone) {
    // The pen colour $123456 marks this script's output, so the test can pick its polygons out of
    // the whole drawing.
    Script(12, "begin\n"
               "  CanvasDedar.Pen.Color := $123456;\n"
               "  RisRexctangle(DispX(Sel_Sect.Top.X + Sel_Elem.Coord.X), DispY(Sel_Sect.Top.Y + Sel_Elem.Coord.Y),\n"
               "    DispX(Sel_Elem.P2.X), DispY(Sel_Elem.P2.Y));\n"
               "  CanvasDedar.Brush.Color := Firm_Dedar_Sets.SetsColor.cmBackGr;\n"
               "end;");
    // The failing element is the first one in section 0 and a type 12 element follows it, so a
    // failure that stopped the section's drawing would lose a polygon.
    Script(5, "begin\n  raise Exception.Create('Нет рисунка');\nend;");
    BuildGrid(sects(), {"0 0 600 2400 LRTB", "600 0 1200 2400 RTB"});
    auto add = [&](int n, int type, int y) {
        TElemCollectionItem* e = sects().Sect(n)->Elems()->Add()->M()->El();
        e->IDElem()->SetID(type);
        e->Coord()->SetX(18);
        e->Coord()->SetY(y);
        e->SetWidth(564);
        e->SetHeight(200);
    };
    add(0, 5, 100);
    add(0, 12, 1000);
    add(1, 12, 1000);
    for (int n = 0; n < 2; ++n) sects().Sect(n)->RecalcElemCoord();
    model->ResizeBitmap();
    model->RedrawAll();
    const QStringList drawn = Ops("Polygon ").filter(u"pen=$123456/");
    // The drawing has a margin of 10 and a scale of one to one. In section 1 the left edge is 600
    // + 18 + 10 = 628 and the right edge 600 + 18 + 564 + 10 = 1192.
    EXPECT_EQ(drawn, QStringList({Shape("Polygon", {28, 1010, 592, 1010, 592, 1210, 28, 1210}, 0x123456, 0xFFFFFF),
                                  Shape("Polygon", {628, 1010, 1192, 1010, 1192, 1210, 628, 1210}, 0x123456, 0xFFFFFF)}));
    ASSERT_EQ(model->CalcMessages().size(), 1);
    EXPECT_TRUE(model->CalcMessages()[0].startsWith(u"Рисунок элемента типа 5 (секция 0, элемент 0): "));
    EXPECT_TRUE(model->CalcMessages()[0].contains(u"Нет рисунка")) << model->CalcMessages()[0].toStdString();
    EXPECT_TRUE(recorder().errors.isEmpty()) << recorder().errors.join(u'\n').toStdString();
}

}  // namespace
