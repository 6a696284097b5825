// The cabinet model: a new model and its stored form, the cabinet item and its defaults, the
// XML text and files, the door-system parameters and their script, and the editor's seams.
#include "model/ModelDedar.h"

#include "model/ModelDrawing.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/TestDatabase.h"

#include "ModelTestSupport.h"
#include "RecordingScriptHost.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

class ModelDedar : public ModelTest {
protected:
    // These settings must be in place before a test makes its model, because a new model takes its
    // markup factor and currency names from them.
    void SetUp() override {
        ModelTest::SetUp();
        TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
        firm.KoefNacenk = Fixed::fromRaw(13000);
        firm.NameBaseVal = QStringLiteral("евро");
        firm.NameCurrVal = QStringLiteral("грн");
    }
};

// A file that does not open marks the test as failed but does not stop it. The result is then
// empty, so a comparison with real text fails as well.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// A small cabinet: one section with walls and a lamp, a sliding door group of two doors,
// a parts-list line and a document line.
void FillCabinet(TModelDedar_ListCollection& model) {
    // Asking for the cabinet creates it when the model is still empty. The parts are appended, so
    // a second call on the same model would double them.
    TModelDedar_CollectionItem* cab = model.ItemDedar();
    TSect_CollectionItem* s = cab->Sect()->AddSect();
    s->Bottom()->SetX(1200);
    s->Bottom()->SetY(2400);
    s->Bottom()->SetH(600);
    for (TStenk* w : {s->LeftStenk(), s->RightStenk(), s->TopStenk(), s->BottomStenk()}) w->Defaults();
    // The lamp goes in before the recalculation, so that it is sized and placed together with the
    // section.
    s->AddElem(14);
    cab->Sect()->RecalcSectRazm(0);  // sizes and placement as a loaded sketch has them
    TGrupDoors_CollectionItem* g = cab->Doors()->Add();
    g->Bottom()->SetX(1200);
    g->Bottom()->SetY(2400);
    // Two doors of 600 fill the group's width of 1200.
    for (int d = 0; d < 2; ++d) g->Doors()->Add()->SetWidth(600);
    TComplect_CollectionItem* line = cab->Compl()->Add();
    line->SetNameElem(QStringLiteral("Полка"));
    line->SetTypeComplect(-1);  // pieces
    line->SetKolNorm(2);
    line->SetCena(12.5);
    cab->ComplDoc()->Add()->SetNameElem(QStringLiteral("Полка"));
    // These values differ from a new model's (the scale is 0.15 and section numbers are off
    // there), so a save or load that lost them would be noticed.
    model.SetSkidkaZakaz(5);
    model.SetDrawSectN(true);
    model.SetMashtab(0.2);
}

}  // namespace

TEST_F(ModelDedar, NewModelDefaults) {
    TModelDedar_ListCollection model;
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(model.KoefNacenk(), Fixed::fromRaw(13000));
    EXPECT_EQ(model.VidDedar(), 1);
    EXPECT_EQ(model.Mashtab(), 0.15);
    EXPECT_TRUE(model.Colored() && model.DrawDoors() && model.DrawRazmerBool() && model.DrawElem()
                && model.DrawStenk());
    EXPECT_FALSE(model.DrawSectN() || model.DrawDoorDetail() || model.DrawGlubPodr()
                 || model.ViewTextModel());
    EXPECT_EQ(model.Vals()->NameBaseVal(), QStringLiteral("евро"));
    EXPECT_EQ(model.Vals()->NameCurrVal(), QStringLiteral("грн"));
    EXPECT_EQ(model.Vals()->KursBaseVal(), Fixed(1));  // not loaded: 0 reads as 1
    model.Vals()->SetKursCurrVal(Fixed::fromRaw(412500));
    EXPECT_EQ(model.Vals()->KursCurrVal(), Fixed::fromRaw(412500));
    // -1 means that no door system is chosen. Setting -1 on a new model is therefore no change and
    // runs no script.
    EXPECT_EQ(model.SysParam()->SysID(), -1);
    // -1 is the empty value for the commands and the range, since section numbers start at 0.
    EXPECT_EQ(model.CurSectCommand, -1);
    EXPECT_EQ(model.CurElemCommand, -1);
    EXPECT_EQ(model.RangeSectFirst, -1);
    EXPECT_FALSE(model.RangeActive || model.DragActive || model.Drawing);
    // -1 marks the selection bitmap as stale; the drawing test further down checks for the same
    // value during a redraw.
    EXPECT_EQ(model.SelBitmapState, -1);
    EXPECT_EQ(model.GrupDoorBackup->Count(), 0);
    EXPECT_TRUE(model.CalcMessages().isEmpty() && model.ErrorMessages().isEmpty());
    // No cabinet element until the cabinet is asked for.
    EXPECT_TRUE(model.GetXMLText().startsWith(
        "<?xml version = \"1.0\"?><ModelDedar_List-list><Colored>True</Colored>"));
    EXPECT_FALSE(model.GetXMLText().contains("<ModelDedar_>"));
}

TEST_F(ModelDedar, ItemDedarMakesTheCabinetOnce) {
    TModelDedar_ListCollection model;
    TModelDedar_CollectionItem* cab = model.ItemDedar();
    EXPECT_EQ(model.Count(), 1);
    // The second call must return the same object and leave the count at 1, because callers ask
    // for the cabinet again and again instead of keeping it.
    EXPECT_EQ(model.ItemDedar(), cab);
    EXPECT_EQ(model.Count(), 1);
    EXPECT_EQ(cab->Sect()->DefDedarVal(), cab->DefDedarVal());  // one shared object
}

// The stored form of a new cabinet, byte for byte (1251, CR LF, no final break): the root's
// properties in stored order, the empty Vals and host elements, the defaults written twice.
TEST_F(ModelDedar, NewCabinetMatchesTheGoldenFile) {
    TModelDedar_ListCollection model;
    // Without this call the text would have no cabinet element, and so no defaults to compare.
    model.ItemDedar();
    const QByteArray text = model.GetXMLText();
    EXPECT_EQ(text, ReadFile(SourceFile(QStringLiteral("tests/model/data/new-model.xml"))));
    EXPECT_TRUE(text.contains("<SysParam><dmDedar_Compil></dmDedar_Compil>\r\n"));
    EXPECT_TRUE(text.contains("<Vals></Vals>\r\n"));
    // The cabinet and its section grid share one defaults object and each writes it. A 600-byte
    // piece from the start of the first block must therefore occur exactly twice.
    const QByteArray defaults = text.mid(text.indexOf("<DefDedarVal>"), 600);
    EXPECT_EQ(text.count(defaults), 2);
}

TEST_F(ModelDedar, XmlRoundTripKeepsEveryValue) {
    TModelDedar_ListCollection model;
    FillCabinet(model);
    const QByteArray text = model.GetXMLText();

    TModelDedar_ListCollection copy;
    XMLReadReport report = copy.LoadFromXMLText(text);
    EXPECT_TRUE(report.clean()) << report.text().toStdString();
    // Comparing the two texts covers every stored value at once. The checks after it look at the
    // rebuilt objects, above all at the defaults shared by grid and cabinet, which equal text
    // cannot prove.
    EXPECT_EQ(copy.GetXMLText(), text);
    EXPECT_EQ(copy.ItemDedar()->Doors()->GrupDoor(0)->Doors()->Count(), 2);
    EXPECT_EQ(copy.ItemDedar()->Sect()->DefDedarVal(), copy.ItemDedar()->DefDedarVal());
    EXPECT_EQ(copy.SkidkaZakaz(), Fixed(5));
}

TEST_F(ModelDedar, TextWithoutTheModelLeavesNoCabinetAndKeepsTheProperties) {
    TModelDedar_ListCollection model;
    FillCabinet(model);
    // The text is well-formed but has another root. The load drops the old cabinet, keeps the
    // scale and flags set before, and says so through the report.
    XMLReadReport report = model.LoadFromXMLText("<?xml version = \"1.0\"?><Other/>");
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(model.Mashtab(), 0.2);
    EXPECT_TRUE(model.DrawSectN());
    EXPECT_FALSE(report.clean());  // the caller can tell the user
}

TEST_F(ModelDedar, FilesAskBeforeOverwriting) {
    // Questions are recorded here instead of shown, and each answer is queued before the save that
    // will ask for it.
    ScopedRecordingDialogs rec;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sketch.xml"));
    TModelDedar_ListCollection model;
    FillCabinet(model);

    EXPECT_TRUE(model.SaveToXMLFile(path));  // a new file: no question
    EXPECT_TRUE(rec->asked.empty());
    EXPECT_EQ(ReadFile(path), model.GetXMLText());

    // The changed value tells the two states of the file apart: after the refusal the file must
    // still lack it, after the consent it must match the model.
    model.SetVidDedar(7);
    rec->answers = {false};
    EXPECT_FALSE(model.SaveToXMLFile(path));
    // This has to stop the test on failure, because the next lines read the first recorded
    // question.
    ASSERT_EQ(rec->asked.size(), 1u);
    EXPECT_EQ(rec->asked[0].text, QStringLiteral("Перезаписать файл ?"));
    EXPECT_EQ(rec->asked[0].caption, QStringLiteral("Запись"));
    EXPECT_EQ(rec->asked[0].icon, DialogIcon::Stop);
    EXPECT_FALSE(ReadFile(path).contains("<VidDedar>7</VidDedar>"));
    rec->answers = {true};
    EXPECT_TRUE(model.SaveToXMLFile(path));
    EXPECT_EQ(ReadFile(path), model.GetXMLText());

    TModelDedar_ListCollection loaded;
    EXPECT_TRUE(loaded.LoadFromXMLFile(path).clean());
    EXPECT_EQ(loaded.GetXMLText(), model.GetXMLText());
    // A missing file is reported, not thrown, and still empties the model: the cabinet loaded just
    // before is gone.
    XMLReadReport missing = loaded.LoadFromXMLFile(dir.filePath(QStringLiteral("none.xml")));
    EXPECT_TRUE(missing.fileMissing);
    EXPECT_EQ(loaded.Count(), 0);
}

TEST_F(ModelDedar, CabinetAssignCopiesThePartsAndKeepsItsOwnDefaults) {
    // The source lives on the heap so that it can be destroyed before the last checks.
    auto source = std::make_unique<TModelDedar_ListCollection>();
    FillCabinet(*source);
    // A value changed from the default shows that the contents of the defaults are copied,
    // although the target keeps its own object.
    source->ItemDedar()->DefDedarVal()->StenkBack()->SetGlub(77);
    TModelDedar_ListCollection target;
    TModelDedar_CollectionItem* cab = target.ItemDedar();
    cab->Assign(source->ItemDedar());
    EXPECT_EQ(cab->Sect()->Count(), 1);
    EXPECT_EQ(cab->Doors()->Count(), 1);
    EXPECT_EQ(cab->Compl()->Count(), 1);
    EXPECT_EQ(cab->DefDedarVal()->StenkBack()->Glub(), Fixed(77));
    source.reset();  // the grid must not refer to the source's defaults
    EXPECT_EQ(cab->Sect()->DefDedarVal(), cab->DefDedarVal());
    cab->Assign(cab->Sect());  // any other source is ignored
    EXPECT_EQ(cab->Sect()->Count(), 1);
}

TEST_F(ModelDedar, DefaultsAssignCopiesTheWallsAndTheLampIntoTheHeldObjects) {
    TDefaultsDedarValues source, target;
    source.StenkFasad()->Material()->TypeID()->SetID(2);
    source.StenkZastr()->SetGlub(450);
    // A wall has its thickness from its material's size, so the check below reads it back through
    // the wall's Tolst().
    source.StenkBack()->Material()->RazmerID()->SetTolst(4);
    source.LampDef()->El()->SetPower(20);
    // One added lamp makes a count of 2, as a new lamp default already holds one.
    source.LampDef()->Add();
    // Others may hold pointers to the target's walls, so the copy has to fill the existing object
    // and not replace it.
    TStenk* heldBack = target.StenkBack();
    target.Assign(&source);
    EXPECT_EQ(target.StenkBack(), heldBack);
    EXPECT_EQ(target.StenkFasad()->Material()->TypeID()->ID(), 2);
    EXPECT_EQ(target.StenkZastr()->Glub(), Fixed(450));
    EXPECT_EQ(target.StenkBack()->Tolst(), Fixed(4));
    EXPECT_EQ(target.LampDef()->Count(), 2);
    EXPECT_EQ(target.LampDef()->El()->Power(), Fixed(20));
    // A wall's copy never changes its existence.
    source.StenkFasad()->SetAct(false);
    target.Assign(&source);
    EXPECT_TRUE(target.StenkFasad()->Act());
}

// --- The door-system parameters and their script

TEST_F(ModelDedar, SysIdRunsTheSystemScriptOnChangeOnly) {
    // The hosts must exist before the model is made, because the model gets its script host on
    // construction. Without them ScriptHost() is null, as a later test shows.
    ScopedRecordingHosts hosts;
    TModelDedar_ListCollection model;
    TSysParam_ListCollection* sys = model.SysParam();
    EXPECT_EQ(sys->dmDedar_Compil(), model.ScriptHost());
    sys->SetSysID(2);
    // Writing the same id again runs nothing, so three writes give two runs. Going back to -1 is a
    // change and does run.
    sys->SetSysID(2);
    sys->SetSysID(-1);  // the change is what counts
    EXPECT_EQ(hosts.sysRuns(), (std::vector<int>{2, -1}));
}

TEST_F(ModelDedar, ReadingASketchRunsItsSystemScriptOnceAfterTheStoredParameters) {
    ScopedRecordingHosts hosts;
    Fixed gapSeenByScript;
    // The script notes the gap it finds and then sets a height. This shows both what was already
    // read when it ran and whose value remains afterwards.
    hosts.sysScript = [&](TSysParam_ListCollection& p, int) {
        gapSeenByScript = p.OtstDoor();
        p.SetMaxHeightDoor(2743);
    };
    TModelDedar_ListCollection source;
    source.SysParam()->SetOtstDoor(3);
    source.SysParam()->SetMaxHeightDoor(1000);
    source.SysParam()->SetSysID(1);
    source.ItemDedar();
    // Setting the source's id has already run the script once. Clearing the list leaves only the
    // runs caused by the load.
    hosts.runs.clear();

    TModelDedar_ListCollection model;
    model.LoadFromXMLText(source.GetXMLText());
    EXPECT_EQ(hosts.sysRuns(), std::vector<int>{1});
    EXPECT_EQ(gapSeenByScript, Fixed(3));                      // read before the id
    EXPECT_EQ(model.SysParam()->MaxHeightDoor(), Fixed(2743));  // the script's value wins

    hosts.runs.clear();
    TModelDedar_ListCollection none;
    // The stored id equals the new model's own -1, so reading it changes nothing and starts no
    // script.
    none.LoadFromXMLText(TModelDedar_ListCollection().GetXMLText());  // SysID -1
    EXPECT_TRUE(hosts.sysRuns().empty());
}

// Writing the model's SysParam copies into its own object (no reference is taken) and still
// runs a different system's script exactly once.
TEST_F(ModelDedar, WritingSysParamCopiesAndRunsTheScriptOnce) {
    ScopedRecordingHosts hosts;
    TModelDedar_ListCollection model;
    TSysParam_ListCollection* held = model.SysParam();
    {
        // The inner block destroys the given parameters before the checks, so the model can pass
        // only with copies of its own.
        TSysParam_ListCollection given;
        given.SetOtstDoor(4);
        given.SetOtstHeight2(7);
        given.SetSysID(3);  // no host: runs nothing
        model.SetSysParam(&given);
    }
    EXPECT_EQ(model.SysParam(), held);
    EXPECT_EQ(held->SysID(), 3);
    EXPECT_EQ(held->OtstDoor(), Fixed(4));
    EXPECT_EQ(held->OtstHeight2(), Fixed(7));
    // The given object had no host, and the copy must not carry that over: the model's parameters
    // keep the host they had.
    EXPECT_EQ(held->dmDedar_Compil(), model.ScriptHost());
    EXPECT_EQ(hosts.sysRuns(), std::vector<int>{3});
    model.SetSysParam(held);  // its own value: nothing
    EXPECT_EQ(hosts.sysRuns().size(), 1u);
}

TEST_F(ModelDedar, WithoutAHostNoScriptRuns) {
    TModelDedar_ListCollection model;
    EXPECT_EQ(model.ScriptHost(), nullptr);
    model.SysParam()->SetSysID(1);  // nothing to run it: only stored
    EXPECT_EQ(model.SysParam()->SysID(), 1);
}

// --- The editor's seams

namespace {

// Stands in for the real drawing. It counts the calls and notes the model's state at the moment of
// a redraw, which cannot be seen from outside afterwards.
class CountingDrawing final : public TModelDrawing {
public:
    void ResizeBitmap(TModelDedar_ListCollection&) override { ++resized; }
    void RedrawAll(TModelDedar_ListCollection& model) override {
        ++drawn;
        drawingWhileDrawn = model.Drawing;
        staleWhileDrawn = model.SelBitmapState == -1;
        // The failure comes after the state is noted, as if a real drawing had broken off
        // half-way.
        if (fail) throw std::runtime_error("drawing failed");
    }
    void RedrawSelection(TModelDedar_ListCollection&) override {}
    int resized = 0, drawn = 0;
    bool drawingWhileDrawn = false, staleWhileDrawn = false, fail = false;
};

}  // namespace

TEST_F(ModelDedar, EditorCommandsAndSelection) {
    TModelDedar_ListCollection model;
    model.SetSectCommand(13);
    EXPECT_EQ(model.CurSectCommand, 13);
    // Only one kind of command is active at a time: choosing an element command resets the section
    // command to -1, and the other way round.
    model.SetElemCommand(10002);
    EXPECT_EQ(model.CurElemCommand, 10002);
    EXPECT_EQ(model.CurSectCommand, -1);
    model.SetSectCommand(106);
    EXPECT_EQ(model.CurElemCommand, -1);
    // The arguments are the range flag, the first and last section, and the drag flag.
    model.SetSelSect(true, 2, 5, false);
    EXPECT_TRUE(model.RangeActive);
    EXPECT_EQ(model.RangeSectFirst, 2);
    EXPECT_EQ(model.RangeSectLast, 5);
    EXPECT_FALSE(model.DragActive);
}

TEST_F(ModelDedar, LoadingResizesPlacesAndRedraws) {
    TModelDedar_ListCollection source;
    FillCabinet(source);
    TModelDedar_ListCollection model;
    CountingDrawing drawing;
    model.SetDrawing(&drawing);
    model.LoadFromXMLText(source.GetXMLText());
    // One load causes exactly one resize and one redraw, however many values it reads. The Drawing
    // flag is up only while the redraw runs.
    EXPECT_EQ(drawing.resized, 1);
    EXPECT_EQ(drawing.drawn, 1);
    EXPECT_TRUE(drawing.drawingWhileDrawn);
    EXPECT_TRUE(drawing.staleWhileDrawn);
    EXPECT_FALSE(model.Drawing);
    // The lamp's rectangle is placed from its coordinates.
    TElemCollectionItem* lamp = model.ItemDedar()->Sect()->Sect(0)->Elems()->Elem(0)->M()->El();
    // The rectangle has the lamp's own rounded width and height, without the screen scale.
    EXPECT_EQ(lamp->P2() - lamp->P1(), QPoint(int(lamp->Width().round()), int(lamp->Height().round())));

    drawing.fail = true;  // a failing drawing still clears the flag
    EXPECT_THROW(model.RedrawAll(), std::runtime_error);
    EXPECT_FALSE(model.Drawing);
}

TEST_F(ModelDedar, ModelToScreenTruncatesAndRefusesWhatDoesNotFit) {
    TModelDedar_ListCollection model;  // scale 0.15, margins 30
    // The pixel is x × 0.15 + 30 with the fraction cut off: 599.9 gives 89.985 + 30 = 119.985, so
    // 119 and not 120. Points left of the margin may be negative: -300 gives -45 + 30 = -15.
    struct Case {
        const char* x;
        int32_t px;
    } cases[] = {{"600", 120}, {"599,9", 119}, {"0", 30}, {"-200", 0}, {"-300", -15}, {"1000,0001", 180}};
    for (const Case& c : cases)
        EXPECT_EQ(model.ModelToScreenX(*Fixed::parse(QString::fromLatin1(c.x))), c.px) << c.x;
    // The margin is read from the firm's settings on each call, so changing it affects a model
    // that already exists: 100 × 0.15 + 10 = 25.
    Firm_Dedar_Sets().YOtst = 10;
    EXPECT_EQ(model.ModelToScreenY(100), 25);
    // At this scale 100 becomes about 1e11, far beyond a 32-bit pixel. The conversion must throw
    // in both directions, because a wrapped number would look like a valid position.
    model.SetMashtab(1e9);
    EXPECT_THROW(model.ModelToScreenX(100), std::range_error);
    EXPECT_THROW(model.ModelToScreenY(-100), std::range_error);
}
