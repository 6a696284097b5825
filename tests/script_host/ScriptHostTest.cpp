// The script host on an embedded copy of the demo database set: the firm script at login,
// door-system scripts, element-type scripts from the catalogue and the cache, the cache file,
// the run's own format settings, how errors are shown, and the limits of nested runs.
#include "script/host/DedarCompilers.h"

#include "lib/ProgramFolder.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/ScriptPass.h"
#include "model/db/TdmDedar.h"
#include "platform/base/FormatSettings.h"
#include "platform/base/LibErrors.h"
#include "script/host/ScriptCache.h"
#include "script/host/ScriptRunWatch.h"
#include "script/host/ScriptWaitWindow.h"
#include "tests/script_host/ScriptHostSetup.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kBasket = 8;  // an element type of the demo catalogue

class ScriptHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterScriptNames();
        InstallDedarScriptHost();
        db = new SchemaDatabase(QStringLiteral("dedar"), true);  // main and catalogue in one file
    }
    static void TearDownTestSuite() {
        SetDedarConnections(nullptr, nullptr);
        delete db;
        db = nullptr;
    }

    ScriptHost() {
        qputenv("DEDAR_HOME", home.path().toUtf8());
        ResetProgramFolder();
        SetDedarConnections(&db->connection(), &db->connection());
        ResetScriptCache();
        StartFirmDedarSets(QString());
    }
    ~ScriptHost() override {
        qunsetenv("DEDAR_HOME");
        ResetProgramFolder();
    }

    // The script of an element type and event in the catalogue.
    static void SetEventScript(int typeId, int eventId, const QString& text) {
        db->exec("DELETE FROM SCRIPTS_DEDAR WHERE ENVENTSHKAFID = ? AND TYPEELEMID = ?", {eventId, typeId});
        db->exec("INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, SCRIPTDATA) VALUES (?, ?, ?)",
                 {eventId, typeId, text});
    }

    // Runs a text on the shared host; the error boxes it showed.
    QStringList Run(const QString& text) {
        dialogs->errors.clear();
        dmDedar_Compilers().RunScript(text, TSelectDedarObj{});
        return dialogs->errors;
    }

    static SchemaDatabase* db;
    ScopedRecordingDialogs dialogs;
    QTemporaryDir home;  // the program folder
};

SchemaDatabase* ScriptHost::db = nullptr;

TEST_F(ScriptHost, DemoFirmScriptFillsTheFirmSettings) {
    TdmDedar& dm = dmDedar();
    dm.ReopenFirm();
    TFirm_Dedar_Sets& firm = StartFirmDedarSets(dm.FirmScript());
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
    EXPECT_EQ(&firm, &Firm_Dedar_Sets());
    EXPECT_EQ(firm.LoopBreak, 1000);
    EXPECT_EQ(firm.eiShtuk, QStringLiteral("шт"));
    EXPECT_EQ(firm.KoefNacenk, Fixed::fromRaw(13000));
    EXPECT_EQ(firm.TolDSP, Fixed(18));
    EXPECT_TRUE(firm.IsArhivModel);
    EXPECT_EQ(firm.CacheScriptFileName, "ScriptCache.xml");

    // The script fills the object it runs for, not only the one in use.
    TFirm_Dedar_Sets other;
    other.RunFirmScript(QStringLiteral("begin Firm_Dedar_Sets.LoopBreak := 7; end;"));
    EXPECT_EQ(other.LoopBreak, 7);
    EXPECT_EQ(Firm_Dedar_Sets().LoopBreak, 1000);
}

TEST_F(ScriptHost, DoorSystemChangeRunsTheSystemsScriptOnce) {
    TModelDedar_ListCollection model;
    TSysParam_ListCollection& sys = *model.SysParam();
    sys.SetSysID(3);
    EXPECT_EQ(sys.MaxHeightDoor(), Fixed(5000));
    EXPECT_EQ(sys.OtstHeight1(), Fixed(60));
    sys.SetMaxHeightDoor(Fixed(1));
    sys.SetSysID(3);  // the same system: no run
    EXPECT_EQ(sys.MaxHeightDoor(), Fixed(1));
    sys.SetSysID(1);
    EXPECT_EQ(sys.MaxHeightDoor(), Fixed(2743));
    sys.SetSysID(99);  // no such system: nothing runs
    EXPECT_EQ(sys.MaxHeightDoor(), Fixed(2743));
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

TEST_F(ScriptHost, EventScriptRunsWithTheElementSelected) {
    SetEventScript(kBasket, 2, QStringLiteral(
        "begin Sel_Elem.Kol := Sel_ElemN + 2; Sel_Sect.Glub := 600; if SelModel.Sect <> nil then Model.KoefNacenk := 2; end;"));
    TModelDedar_ListCollection model;
    TSect_CollectionItem* sect = model.ItemDedar()->Sect()->Add();
    const int index = sect->AddElem(kBasket);
    TElemCollectionItem* elem = sect->Elems()->Elem(index)->M()->El();
    TSelectDedarObj selection;
    selection.Sel_Sect = sect;
    selection.Sel_Elem = elem;
    selection.Sel_ElemN = index;
    model.ScriptHost()->RunEventScript(kBasket, 2, selection);
    EXPECT_EQ(elem->Kol(), Fixed(index + 2));
    EXPECT_EQ(sect->Glub(), Fixed(600));
    EXPECT_EQ(model.KoefNacenk(), Fixed(2));

    // An event without a script runs nothing; a blank script neither.
    SetEventScript(kBasket, 4, QStringLiteral("  \r\n\t "));
    model.ScriptHost()->RunEventScript(kBasket, 4, {});
    model.ScriptHost()->RunEventScript(kBasket, 5, {});
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

// The parts-list line of event 5 and the element-property object of event 7; host names
// cannot be assigned.
TEST_F(ScriptHost, SelectionNumbersAndElementProperties) {
    SetEventScript(kBasket, 5, QStringLiteral("begin Firm_Dedar_Sets.ReklText := FloatToStr(Kol) + ' ' + NameInsCompl; end;"));
    TModelDedar_ListCollection model;
    TSelectDedarObj line;
    line.Kol = Fixed::fromRaw(25000);
    line.NameInsCompl = QStringLiteral("Корзина");
    model.ScriptHost()->RunEventScript(kBasket, 5, line);
    EXPECT_EQ(Firm_Dedar_Sets().ReklText, QStringLiteral("2.5 Корзина"));

    SetEventScript(kBasket, 7, QStringLiteral("begin ElemProp.objectName := 'flags'; Kol := 5; end;"));
    QObject flags;
    model.ScriptHost()->RunPropScript(kBasket, 7, &flags, {});
    EXPECT_EQ(flags.objectName(), "flags");
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].contains(": ошибка 104: ")) << dialogs->errors[0].toStdString();
    EXPECT_EQ(static_cast<TdmDedar_Compilers*>(model.ScriptHost())->ElemProp(), nullptr);
}

// A cached script serves while the catalogue's row is the one it came from: an edit reaches
// the next run, and a cache file never brings back an older script than the catalogue holds.
TEST_F(ScriptHost, CacheServesOnlyWhileTheStoredScriptIsUnchanged) {
    TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    firm.CachedScripts = true;
    firm.CacheScriptFileName = QStringLiteral("ScriptCache.xml");
    const QString first = QStringLiteral("begin Firm_Dedar_Sets.ReklText := 'first'; end;");
    db->exec("DELETE FROM SCRIPTS_DEDAR WHERE ENVENTSHKAFID = 4 AND TYPEELEMID = ?", {kBasket});
    SetEventScript(kBasket, 2, first);
    TModelDedar_ListCollection model;
    TdmDedar_Compilers& host = *static_cast<TdmDedar_Compilers*>(model.ScriptHost());
    host.RunEventScript(kBasket, 2, {});
    host.RunEventScript(kBasket, 4, {});  // no size-lookup script: nothing cached, nothing runs
    EXPECT_EQ(firm.ReklText, "first");
    ASSERT_EQ(CasheScript().Count(), 1);
    const QString key = CasheScript().FindScript(kBasket, 2)->SrcKey;
    EXPECT_FALSE(key.isEmpty());

    // The same row serves from the cache, however its item's text was changed here.
    CasheScript().FindScript(kBasket, 2)->SrcScript = QStringLiteral("begin Firm_Dedar_Sets.ReklText := 'cached'; end;");
    host.RunEventScript(kBasket, 2, {});
    EXPECT_EQ(firm.ReklText, "cached");

    // An edit, even to a text of the same length, and a new script reach the next run.
    SetEventScript(kBasket, 2, QStringLiteral("begin Firm_Dedar_Sets.ReklText := 'secnd'; end;"));
    SetEventScript(kBasket, 4, QStringLiteral("begin Firm_Dedar_Sets.StrDoor := 'found'; end;"));
    host.RunEventScript(kBasket, 2, {});
    host.RunEventScript(kBasket, 4, {});
    EXPECT_EQ(firm.ReklText, "secnd");
    EXPECT_EQ(firm.StrDoor, "found");
    EXPECT_EQ(CasheScript().Count(), 2);
    EXPECT_NE(CasheScript().FindScript(kBasket, 2)->SrcKey, key);

    // The file of an earlier run, written before the edit: read at the next program run, its
    // older script does not serve.
    SaveScriptCache(firm);
    ASSERT_TRUE(QFile::exists(ProgramFile("ScriptCache.xml")));
    const QString written = CasheScript().GetXML();
    SetEventScript(kBasket, 2, first);
    ResetScriptCache();
    TModelDedar_ListCollection next;
    EXPECT_FALSE(LoadScriptCacheOnce(firm));  // read once per program run, by the first model
    EXPECT_EQ(CasheScript().GetXML(), written);
    next.ScriptHost()->RunEventScript(kBasket, 2, {});
    EXPECT_EQ(firm.ReklText, "first");

    // Items without a key (a file of an older version) never serve; a deleted script runs no more.
    CasheScript().FindScript(kBasket, 4)->SrcKey.clear();
    CasheScript().FindScript(kBasket, 4)->SrcScript = QStringLiteral("begin Firm_Dedar_Sets.StrDoor := 'old'; end;");
    next.ScriptHost()->RunEventScript(kBasket, 4, {});
    EXPECT_EQ(firm.StrDoor, "found");
    db->exec("DELETE FROM SCRIPTS_DEDAR WHERE ENVENTSHKAFID = 2 AND TYPEELEMID = ?", {kBasket});
    firm.ReklText.clear();
    next.ScriptHost()->RunEventScript(kBasket, 2, {});
    EXPECT_EQ(firm.ReklText, "");
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

// Within a pass (a recalculation, a drawing) the keys are read once, at its first event: an
// edit made meanwhile reaches the next pass, and each run outside a pass.
TEST_F(ScriptHost, CachedScriptsAreCheckedOncePerPass) {
    TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    firm.CachedScripts = true;
    firm.StrDoor = QStringLiteral("before");
    db->exec("DELETE FROM SCRIPTS_DEDAR WHERE ENVENTSHKAFID = 4 AND TYPEELEMID = ?", {kBasket});
    SetEventScript(kBasket, 2, QStringLiteral("begin Firm_Dedar_Sets.ReklText := 'first'; end;"));
    TModelDedar_ListCollection model;
    TModelScriptHost& host = *model.ScriptHost();
    {
        const ScopedScriptPass pass;
        host.RunEventScript(kBasket, 2, {});
        EXPECT_EQ(firm.ReklText, "first");
        SetEventScript(kBasket, 2, QStringLiteral("begin Firm_Dedar_Sets.ReklText := 'second'; end;"));
        SetEventScript(kBasket, 4, QStringLiteral("begin Firm_Dedar_Sets.StrDoor := 'new'; end;"));
        const ScopedScriptPass nested;
        host.RunEventScript(kBasket, 2, {});
        host.RunEventScript(kBasket, 4, {});
        EXPECT_EQ(firm.ReklText, "first");
        EXPECT_EQ(firm.StrDoor, "before");
    }
    host.RunEventScript(kBasket, 2, {});
    EXPECT_EQ(firm.ReklText, "second");
    const ScopedScriptPass next;
    host.RunEventScript(kBasket, 4, {});
    EXPECT_EQ(firm.StrDoor, "new");
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

TEST_F(ScriptHost, CacheFileOnlyInTheProgramFolderAndOnlyWhenNamed) {
    TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    firm.CachedScripts = true;
    CasheScript().Add()->SrcScript = QStringLiteral("begin end;");
    for (const char* name : {"", "  ", "../ScriptCache.xml", "/tmp/ScriptCache.xml", "sub\\Cache.xml", ".."}) {
        firm.CacheScriptFileName = QString::fromLatin1(name);
        EXPECT_EQ(ScriptCacheFile(firm), QString()) << name;
        EXPECT_FALSE(LoadScriptCacheOnce(firm)) << name;
        SaveScriptCache(firm);  // writes nothing
    }
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList());
    firm.CacheScriptFileName = QStringLiteral("Cache.xml");
    EXPECT_EQ(ScriptCacheFile(firm), ProgramFile("Cache.xml"));
}

// The run formats with "." and the program with its own ",", also for window events handled
// while the script runs.
TEST_F(ScriptHost, RunAndProgramKeepTheirOwnDecimalSeparators) {
    TFirm_Dedar_Sets& firm = Firm_Dedar_Sets();
    QTimer::singleShot(0, [&] { firm.ReklText = FloatToStrGeneral(1.5); });
    const QStringList errors = Run(QStringLiteral(R"(var i: Integer;
begin
  i := 0;
  repeat i := i + 1; until (Firm_Dedar_Sets.ReklText <> '') or (i > 100000000);
  Firm_Dedar_Sets.StrDoor := FloatToStr(StrToFloat('1.5'));
end;)"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(firm.ReklText, "1,5");  // the window event
    EXPECT_EQ(firm.StrDoor, "1.5");   // the script
    EXPECT_EQ(AppFormatSettings().decimalSeparator, QLatin1Char(','));
}

// Every error names its script and line, in words around the interpreter's code and text.
TEST_F(ScriptHost, ErrorsNameTheScriptAndItsLine) {
    QStringList errors = Run(QStringLiteral("begin NoSuchName; end;"));
    EXPECT_EQ(errors, QStringList{"Скрипт, строка 1: ошибка 104: Undeclared identifer 'NoSuchName'"});

    TModelDedar_ListCollection model;
    SetEventScript(kBasket, 2, QStringLiteral("var a: array[0..1] of Integer;\nbegin\n  a[0] := 1;\r\n  a[5] := 2;\nend;"));
    dialogs->errors.clear();
    model.ScriptHost()->RunEventScript(kBasket, 2, {});
    EXPECT_EQ(dialogs->errors, QStringList{"Скрипт элемента «Корзина» (тип 8), событие 2 «расчёт элемента», строка 4: "
                                           "ошибка 171: Array index out of bounds"});

    // A program counts its lines itself; the door system's script is named by the system.
    errors = Run(QStringLiteral("program Broken;\nbegin\n\n  NoSuchName;\nend."));
    EXPECT_EQ(errors, QStringList{"Скрипт, строка 4 модуля «Broken»: ошибка 104: Undeclared identifer 'NoSuchName'"});
    db->exec("UPDATE OR INSERT INTO SYST (SYSTID, SYSTNAME, SYSSCRIPT) VALUES (13, 'C', ?) MATCHING (SYSTID)",
             {"begin\n  SysParam.NoSuchName := 1;\nend;"});
    dialogs->errors.clear();
    model.SysParam()->SetSysID(13);
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].startsWith("Скрипт системы дверей 13, строка 2: ошибка ")) << dialogs->errors[0].toStdString();

    // Other errors are shown with the interpreter's last error (code 6) and passed on.
    try {
        Run(QStringLiteral("begin raise Exception.Create('two' + #10 + 'lines'); end;"));
        ADD_FAILURE() << "the exception did not pass on";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "two\nlines");
    }
    EXPECT_EQ(dialogs->errors, QStringList{"Скрипт, строка 1: ошибка 6: two lines"});

    // Scripts can make EZeroDivide to raise it.
    try {
        Run(QStringLiteral("begin raise EZeroDivide.Create('zero'); end;"));
        ADD_FAILURE() << "the exception did not pass on";
    } catch (const std::exception& e) {
        EXPECT_EQ(ScriptClassOf(e), "EZeroDivide");
        EXPECT_STREQ(e.what(), "zero");
    }

    // The shared host serves no model: the model's names are unknown there.
    errors = Run(QStringLiteral("begin SysParam.SysID := 1; end;"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(": ошибка 104: ")) << errors[0].toStdString();

    // The firm script's report comes back to the login, which says it; nothing is shown or
    // passed on, whatever ended the script.
    TFirm_Dedar_Sets firm;
    dialogs->errors.clear();
    EXPECT_EQ(dmDedar_Compilers().RunFirmScript(firm, QStringLiteral("begin\n  Firm_Dedar_Sets.LoopBreak := 7;\n  Nope;\nend;")),
              "Скрипт фирмы, строка 3: ошибка 104: Undeclared identifer 'Nope'");
    EXPECT_EQ(firm.LoopBreak, 7);  // what it set before
    EXPECT_EQ(dmDedar_Compilers().RunFirmScript(firm, QStringLiteral("begin raise Exception.Create('x'); end;")),
              "Скрипт фирмы, строка 1: ошибка 6: x");
    EXPECT_EQ(dmDedar_Compilers().RunFirmScript(firm, QStringLiteral("begin end;")), "");
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

// Strings and arrays past the limits of a run end it with a script error, and the next run
// goes on; nothing reaches the memory they asked for.
TEST_F(ScriptHost, RunawayStringsAndArraysEndTheirRun) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"var s: string; begin s := 'x'; while True do s := s + s; end;",
         "ошибка 2: Internal interpreter error: string of 8388608 characters, longer than 4194304"},
        {"var s: string; begin SetLength(s, 4194304); s := s + '.'; end;", "string of 4194305 characters"},
        {"var s: string; begin s := Format('%*d', [100000000, 1]); end;", "string of 100000000 characters"},
        {"var a: array[0..100000000] of Integer; begin end;",
         "ошибка 2: Internal interpreter error: array of 100000001 elements, larger than 4194304"},
        {"var a: array[1..10000, 1..10000] of string; begin end;", "array of 100000000 elements"},
        {"var s: string; begin SetLength(s, 2000000000); end;", "Out of memory"},
    };
    for (const Case& c : cases) {
        dialogs->errors.clear();
        try {
            Run(QString::fromLatin1(c.script));
        } catch (const std::exception&) {  // an error of the class library is passed on
        }
        ASSERT_EQ(dialogs->errors.size(), 1) << c.script;
        EXPECT_TRUE(dialogs->errors[0].contains(QString::fromUtf8(c.error))) << c.script << ": " << dialogs->errors[0].toStdString();
    }
    EXPECT_TRUE(Run(QStringLiteral("var s: string; begin SetLength(s, 1000000); s := s + s; end;")).isEmpty());
}

// An object used after it is gone (freed by the script, by its owner, with its bitmap) is the
// class library's access violation: shown and passed on like any error a script raises, and
// the program goes on running scripts.
TEST_F(ScriptHost, FreedObjectsRaiseAnAccessViolation) {
    struct Case {
        const char* name;
        const char* script;
    };
    const Case cases[] = {
        {"used after Free", "s := TStringList.Create; s.Free; s.Add('x');"},
        {"freed twice", "s := TStringList.Create; s.Free; s.Free;"},
        {"default index after Free", "s := TStringList.Create; s.Add('a'); s.Free; Log(s[0]);"},
        {"written after Free", "s := TStringList.Create; s.Free; s.Text := 'x';"},
        {"component after its owner", "o := TComponent.Create(nil); c := TComponent.Create(o); o.Free; c.Name := 'x';"},
        {"canvas after its bitmap", "b := TBitmap.Create; c := b.Canvas; b.Free; c.Pen.Color := 0;"},
        {"exception object after Free", "e := Exception.Create('x'); e.Free; Log(e.Message);"},
        {"a copy in another variable", "s := TStringList.Create; c := s; s.Free; c.Clear;"},
    };
    TModelDedar_ListCollection model;
    for (const Case& c : cases) {
        SetEventScript(kBasket, 2, QStringLiteral("var s, o, c, b, e: Variant; begin %1 end;").arg(QLatin1String(c.script)));
        dialogs->errors.clear();
        EXPECT_THROW(model.ScriptHost()->RunEventScript(kBasket, 2, {}), EAccessViolation) << c.name;
        ASSERT_EQ(dialogs->errors.size(), 1) << c.name;
        EXPECT_TRUE(dialogs->errors[0].contains(u": ошибка 6: Access violation")) << c.name << ": " << dialogs->errors[0].toStdString();
    }
    // A script can catch it, and a freed object passed on reads as nil.
    const QStringList errors = Run(QStringLiteral(R"(var s, l: Variant;
begin
  s := TStringList.Create; s.Free;
  try s.Add('x'); except on E: EAccessViolation do Firm_Dedar_Sets.ReklText := 'caught'; end;
  l := TList.Create; l.Add(s); if l[0] = nil then Firm_Dedar_Sets.StrDoor := 'nil';
end;)"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(Firm_Dedar_Sets().ReklText, "caught");
    EXPECT_EQ(Firm_Dedar_Sets().StrDoor, "nil");
}

TEST_F(ScriptHost, RunawayRecursionOfRunsStopsWithStackOverflow) {
    db->exec("UPDATE OR INSERT INTO SYST (SYSTID, SYSTNAME, SYSSCRIPT) VALUES (11, 'A', ?) MATCHING (SYSTID)",
             {"begin SysParam.OtstDoor := SysParam.OtstDoor + 1; SysParam.SysID := 12; end;"});
    db->exec("UPDATE OR INSERT INTO SYST (SYSTID, SYSTNAME, SYSSCRIPT) VALUES (12, 'B', ?) MATCHING (SYSTID)",
             {"begin SysParam.OtstDoor := SysParam.OtstDoor + 1; SysParam.SysID := 11; end;"});
    TModelDedar_ListCollection model;
    model.SysParam()->SetSysID(11);
    EXPECT_EQ(dialogs->errors, QStringList({"Скрипт системы дверей 11: ошибка 52: Stack overflow"}));
    EXPECT_EQ(model.SysParam()->OtstDoor(), Fixed(32));
    EXPECT_FALSE(model.ScriptHost()->RunInProgress());
}

// While a run is in progress, window events handled meanwhile can ask the model's host.
TEST_F(ScriptHost, RunInProgressGuardsTheModel) {
    SetEventScript(kBasket, 2, QStringLiteral(R"(var i: Integer;
begin
  i := 0;
  repeat i := i + 1; until (Firm_Dedar_Sets.ReklText <> '') or (i > 100000000);
end;)"));
    TModelDedar_ListCollection model;
    bool runningSeen = false;
    QTimer::singleShot(0, [&] {
        runningSeen = model.ScriptHost()->RunInProgress();
        Firm_Dedar_Sets().ReklText = QStringLiteral("done");
    });
    EXPECT_FALSE(model.ScriptHost()->RunInProgress());
    model.ScriptHost()->RunEventScript(kBasket, 2, {});
    EXPECT_TRUE(runningSeen);
    EXPECT_FALSE(model.ScriptHost()->RunInProgress());
}

// A run stopped from outside ends at its next statement with "прерван пользователем": no
// handler of the script catches it (its finally parts run), runs nested in it stop too, and a
// stopped host runs nothing until it is resumed.
TEST_F(ScriptHost, StoppedRunsEndPastTheScriptsHandlers) {
    SetEventScript(kBasket, 2, QStringLiteral(R"(begin
  try
    try
      while True do ;
    except
      Firm_Dedar_Sets.ReklText := 'caught';
    end;
  finally
    Firm_Dedar_Sets.StrDoor := 'finally';
  end;
end;)"));
    TModelDedar_ListCollection model;
    TModelScriptHost& host = *model.ScriptHost();
    QTimer::singleShot(0, [&] { TScriptRunWatch::StopRuns(&host); });
    host.RunEventScript(kBasket, 2, {});
    EXPECT_EQ(dialogs->errors,
              QStringList{"Скрипт элемента «Корзина» (тип 8), событие 2 «расчёт элемента» прерван пользователем (строка 4)"});
    EXPECT_EQ(Firm_Dedar_Sets().ReklText, "");
    EXPECT_EQ(Firm_Dedar_Sets().StrDoor, "finally");
    EXPECT_FALSE(TScriptRunWatch::AnyRunning());

    // A stopped host (its window closes) ends its runs without a word and starts none.
    dialogs->errors.clear();
    Firm_Dedar_Sets().StrDoor.clear();
    QTimer::singleShot(0, [&] { host.StopRuns(); });
    host.RunEventScript(kBasket, 2, {});
    host.RunEventScript(kBasket, 2, {});
    EXPECT_EQ(Firm_Dedar_Sets().StrDoor, "finally");
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
    Firm_Dedar_Sets().StrDoor.clear();
    host.RunEventScript(kBasket, 2, {});
    EXPECT_EQ(Firm_Dedar_Sets().StrDoor, "");
    host.ResumeRuns();
    QTimer::singleShot(0, [&] { TScriptRunWatch::StopAll(); });
    host.RunEventScript(kBasket, 2, {});
    EXPECT_EQ(Firm_Dedar_Sets().StrDoor, "finally");
}

// A run longer than its delay shows the wait window naming the script over every window;
// "Прервать" (or Esc) ends the run with an error and the program goes on.
TEST_F(ScriptHost, WaitWindowStopsALongRun) {
    TScriptRunWatch::SetWaitWindowDelay(0);
    SetEventScript(kBasket, 2, QStringLiteral("var i: Integer;\nbegin\n  repeat i := i + 1; until False;\nend;"));
    TModelDedar_ListCollection model;
    for (const bool byEsc : {false, true}) {
        QString shown;
        bool modal = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            TScriptWaitWindow* wait = TScriptRunWatch::WaitWindow();
            if (!wait || !wait->isVisible()) return;
            shown = wait->lbScript->text();
            modal = QApplication::activeModalWidget() == wait;
            if (byEsc) QTest::keyClick(wait, Qt::Key_Escape);
            else wait->bbStop->click();
        });
        poll.start(5);
        dialogs->errors.clear();
        model.ScriptHost()->RunEventScript(kBasket, 2, {});
        EXPECT_EQ(shown, "Выполняется скрипт элемента «Корзина» (тип 8), событие 2 «расчёт элемента»…");
        EXPECT_TRUE(modal);
        EXPECT_EQ(dialogs->errors, QStringList{"Скрипт элемента «Корзина» (тип 8), событие 2 «расчёт элемента» "
                                               "прерван пользователем (строка 3)"});
        EXPECT_EQ(TScriptRunWatch::WaitWindow(), nullptr);
    }
    TScriptRunWatch::SetWaitWindowDelay(-1);
}

}  // namespace
