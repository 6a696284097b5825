/*
 * Runs short script bodies against the standard classes that scripts see and compares what they
 * log with an expected text. Lists, collections and components are covered by tables of cases that
 * RunCases sends through RunLogged. The stream tests go through a fixture that puts a temporary
 * folder into the script text, and some of them also check or prepare the files from C++. The last
 * test works the other way round: it runs a whole unit first and then calls its procedures from
 * native code through method pairs.
 */
#include "platform/base/Win1251.h"
#include "script/ScriptInterpProgram.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptRun.h"
#include "script/StdClasses.h"
#include "script/StdClassesLists.h"
#include "tests/script_std/StdScript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One table row. A body holds statements only; the variables it uses have to appear in the
// declarations given to RunCases.
struct Case {
    const char* name;
    const char* body;
    // The arguments of one Log call are joined by a space and the calls by "|". An error that ends
    // the body comes last, as "error", the class or the interpreter's code, and the message. An
    // empty string still takes its place, so "450  0" holds an empty value between two spaces.
    const char* expected;
};

// All bodies of a table share one set of declarations. A mismatch is reported with the case's name
// and the remaining cases still run. The texts are decoded as UTF-8 because some contain Cyrillic.
void RunCases(std::initializer_list<Case> cases, const QString& vars) {
    for (const Case& c : cases)
        EXPECT_EQ(RunLogged(QString::fromUtf8(c.body), vars), QString::fromUtf8(c.expected)) << c.name;
}

// Find reports the insertion place when it fails: in Apple, fig, pear the search for 'b' gives
// False and sets i to 1. In the text case CR LF counts as one break but CR CR as two, so an empty
// line stands between c and d, and the e after code 0 is dropped, which leaves 5 lines. When comma
// text is read, a space separates like a comma and an unclosed quote runs to the end, so ' x ,, y
// z,"open' gives x, an empty item, y, z and open.
TEST(StdClasses, StringLists) {
    // i receives the result of Find. Assigning an empty string through Values deletes the line,
    // which is why Width is gone from the list after Height was appended.
    RunCases({
        {"add, count, index",
         "s := TStringList.Create; Log(s.Add('b'), s.Add('a'), s.Count, s[0], s.Strings[1]);",
         "0 1 2 b a"},
        {"index of ignores letter case",
         "s := TStringList.Create; s.Add('Шкаф'); s.Add('Dedar'); Log(s.IndexOf('шКАФ'), s.IndexOf('dedar'), s.IndexOf('x'));",
         "0 1 -1"},
        {"sorted list keeps its order and finds",
         "s := TStringList.Create; s.Sorted := True; s.Add('pear'); s.Add('Apple'); s.Add('fig');\n"
         "Log(s.CommaText, s.Find('FIG', i), i, s.Find('b', i), i);",
         "Apple,fig,pear True 1 False 1"},
        {"duplicates ignored, accepted, refused",
         "s := TStringList.Create; s.Sorted := True; Log(s.Add('a'), s.Add('A'), s.Count);\n"
         "s.Duplicates := dupAccept; s.Add('a'); Log(s.Count);\n"
         "s.Duplicates := dupError; s.Add('a');",
         "0 0 1|2|error EStringListError: String list does not allow duplicates"},
        {"sorted list refuses insert and move, and loses nothing",
         "s := TStringList.Create; s.Add('b'); s.Add('a'); s.Sorted := True;\n"
         "try s.Move(0, 1); except on E: Exception do Log(E.Message); end; Log(s.Text);\n"
         "s.Insert(0, 'c');",
         "Operation not allowed on sorted string list|a\r\nb\r\n|error EStringListError: Operation not allowed on sorted string list"},
        {"text splits at CR, LF and CR LF and ends at code 0",
         "s := TStringList.Create; s.Text := 'a' + #13 + #10 + 'b' + #10 + 'c' + #13 + #13 + 'd' + #0 + 'e'; Log(s.Count, s.CommaText);\n"
         "s.Text := 'x' + #13 + #10; Log(s.Count);",
         "5 a,b,c,\"\",d|1"},
        {"comma text quotes what needs it and reads it back",
         "s := TStringList.Create; s.Add('a b'); s.Add('q\"t'); s.Add(''); s.Add('plain'); x := s.CommaText; Log(x);\n"
         "s.CommaText := x; Log(s.Count, s[0], s[1], s[3]);\n"
         "s.CommaText := ' x ,, y z,\"open'; Log(s.Count, s.CommaText);",
         "\"a b\",\"q\"\"t\",\"\",plain|4 a b q\"t plain|5 x,\"\",y,z,open"},
        {"a single empty line is two quotes",
         "s := TStringList.Create; s.Add(''); Log(s.CommaText);", "\"\""},
        {"names and values",
         "s := TStringList.Create; s.CommaText := 'Width=600,Depth=450,Note';\n"
         "Log(s.Names[0], s.Values['depth'], s.Values['Note'], s.IndexOfName('WIDTH'));\n"
         "s.Values['Height'] := '2400'; s.Values['Width'] := ''; Log(s.CommaText);",
         "Width 450  0|Depth=450,Note,Height=2400"},
        {"a sorted list takes a new value",
         "s := TStringList.Create; s.Sorted := True; s.Values['b'] := '1'; s.Values['a'] := '2'; Log(s.CommaText);",
         "a=2,b=1"},
        {"objects",
         "s := TStringList.Create; o := TStringList.Create; s.AddObject('x', o); s.Add('y');\n"
         "Log(s.Objects[0] = o, s.Objects[1], s.IndexOfObject(o)); o.Free; Log(s.Objects[0]);",
         "True (nil) 0|(nil)"},
        {"index out of range",
         "s := TStringList.Create; s.Add('a'); s.Delete(3);",
         "error EStringListError: List index out of bounds (3)"},
        {"assign, add strings, equals, exchange, move",
         "s := TStringList.Create; t := TStringList.Create; s.CommaText := 'a,b,c'; t.Assign(s);\n"
         "Log(t.Equals(s)); t.Exchange(0, 2); t.Move(0, 1); Log(t.CommaText, t.Equals(s));\n"
         "t.AddStrings(t); Log(t.Count);",
         "True|b,c,a False|6"},
        {"assigning a list from a font fails as the library does",
         "s := TStringList.Create; s.Assign(TStringList.Create); s.Assign(TList.Create);",
         "error EInvalidCast: Invalid class typecast"},
        {"the abstract list is made only through its descendant",
         "s := TStrings.Create;", "error 104: Undeclared identifer 'Create'"},
    }, QStringLiteral("s, t, o: TObject; i: Integer; x: String;"));
}

// Setting Count to 3 fills the list with nil, so after l[1] := 7 Pack leaves one item; the first
// Remove(7) returns its index 0 and the second returns -1. Capacity may not fall below Count,
// hence the error for 0 while one item is held. The slot of a freed object reads as nil but still
// counts until Pack drops it.
TEST(StdClasses, Lists) {
    RunCases({
        {"pointers and objects",
         "l := TList.Create; s := TStringList.Create; l.Add(s); l.Add(nil); l.Add(5);\n"
         "Log(l.Count, l[0] = s, l.Items[2], l.IndexOf(s), l.IndexOf(5));\n"
         "TStringList(l[0]).Add('x'); Log(s.Count);",
         "3 True ptr:5 0 2|1"},
        {"pack, remove, count, capacity",
         "l := TList.Create; l.Count := 3; l[1] := 7; l.Pack; Log(l.Count, l.Remove(7), l.Count, l.Remove(7));\n"
         "l.Capacity := 10; Log(l.Capacity); l.Add(1); l.Capacity := 0;",
         "1 0 0 -1|10|error EListError: List capacity out of bounds (0)"},
        {"first of an empty list",
         "l := TList.Create; l.First;", "error EListError: List index out of bounds (0)"},
        {"a freed object reads as nil",
         "l := TList.Create; s := TStringList.Create; l.Add(s); s.Free; Log(l[0]); l.Pack; Log(l.Count);",
         "ptr:0|0"},
        {"sorting needs a compare routine",
         "l := TList.Create; l.Sort(nil);", "error 2: Internal interpreter error: TList.Sort not implemented"},
    }, QStringLiteral("l, s: TObject;"));
}

// An ID stays with its item while Index follows the order. Items a and b get the IDs 0 and 1;
// after b.Index := 0 the item a is still found by ID 0, but its path has become TCollection[1].
// Setting Collection moves an item, and setting it to nil takes the item out of its collection.
TEST(StdClasses, Collections) {
    RunCases({
        {"items, ids and the default property",
         "c := TCollection.Create(TCollectionItem); a := c.Add; b := c.Add; Log(c.Count, a.ID, b.ID, c[1] = b, b.Index);\n"
         "b.Index := 0; Log(c.Items[0] = b, c.FindItemID(0) = a, c.FindItemID(9));\n"
         "Log(a.DisplayName, a.GetNamePath, c.ItemClass);",
         "2 0 1 True 1|True True (nil)|TCollectionItem TCollection[1] (class TCollectionItem)"},
        {"an item made for a collection joins it, and a freed item leaves it",
         "c := TCollection.Create(TCollectionItem); a := TCollectionItem.Create(c); Log(c.Count, a.Collection = c);\n"
         "a.Free; Log(c.Count);",
         "1 True|0"},
        {"an item moves to another collection",
         "c := TCollection.Create(TCollectionItem); d := TCollection.Create(TCollectionItem); a := c.Add;\n"
         "a.Collection := d; Log(c.Count, d.Count); a.Collection := nil; Log(d.Count, a.Collection);",
         "0 1|0 (nil)"},
        {"writing a stranger into the items fails and changes nothing",
         "c := TCollection.Create(TCollectionItem); c.Add; c[0] := TStringList.Create;",
         "error EInvalidCast: Invalid class typecast"},
        {"a collection of a class that is no item",
         "c := TCollection.Create(TStringList);", "error EInvalidCast: Invalid class typecast"},
    }, QStringLiteral("c, d, a, b: TObject;"));
}

// Names are compared without regard to letter case, both in FindComponent and in the uniqueness
// check, so 'x' clashes with 'X'. A component has one owner at a time: InsertComponent takes it
// from o, and a later o.RemoveComponent(a) changes nothing because p owns it by then.
TEST(StdClasses, Components) {
    RunCases({
        {"owner, names and lookup",
         "o := TComponent.Create(nil); a := TComponent.Create(o); a.Name := 'Door1'; a.Tag := 7;\n"
         "b := TComponent.Create(o); Log(o.ComponentCount, o.FindComponent('DOOR1') = a, o.Components[1] = b, a.Owner = o, b.ComponentIndex);\n"
         "b.ComponentIndex := 0; Log(o.Components[0] = b, a.Tag, a.GetNamePath, o.Owner);",
         "2 True True True 1|True 7 Door1 (nil)"},
        {"a name must be an identifier",
         "a := TComponent.Create(nil); a.Name := '1st';",
         "error EComponentError: '1st' is not a valid component name"},
        {"a name is unique among the owner's components",
         "o := TComponent.Create(nil); a := TComponent.Create(o); a.Name := 'X'; b := TComponent.Create(o); b.Name := 'x';",
         "error EComponentError: A component named x already exists"},
        {"insert takes a component from its previous owner, remove lets go",
         "o := TComponent.Create(nil); p := TComponent.Create(nil); a := TComponent.Create(o);\n"
         "p.InsertComponent(a); Log(o.ComponentCount, p.ComponentCount, a.Owner = p);\n"
         "o.RemoveComponent(a); Log(p.ComponentCount); p.RemoveComponent(a); Log(p.ComponentCount, a.Owner);",
         "0 1 True|1|0 (nil)"},
        {"destroying the components frees them",
         "o := TComponent.Create(nil); a := TComponent.Create(o); o.DestroyComponents; Log(o.ComponentCount);",
         "0"},
        {"the state is not offered",
         "a := TComponent.Create(nil); Log(a.ComponentState);",
         "error 2: Internal interpreter error: TComponent.ComponentState not implemented"},
    }, QStringLiteral("o, p, a, b: TObject;"));
}

// Each constant is its ordinal within its own enumeration, counted from 0: dupError is 2 because
// dupIgnore and dupAccept come before it. Reordering or leaving out a name when registering a
// group would shift these numbers.
TEST(StdClasses, ConstantsCountInTheirGroups) {
    EXPECT_EQ(RunLogged(QStringLiteral("Log(taCenter, ssDouble, dupError, csFixups, csCheckPropAvail);")),
              QStringLiteral("2 6 2 7 1"));
}

// Streams --------------------------------------------------------------------------------------

class StdStreams : public ::testing::Test {
protected:
    QString path(const char* name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }
    // Puts the test's folder in place of each %DIR% and declares one common set of variables. The
    // variables do not carry over between calls, but files do, so a later call in the same test
    // can read what an earlier one saved.
    QString run(const QString& body) {
        QString b = body;
        b.replace(QLatin1String("%DIR%"), dir.path());
        return RunLogged(b, QStringLiteral("f, s, t: TObject; i, n: Integer; d: Double; x: String;"));
    }
    // GoogleTest builds a new fixture for each test, so no test sees another's files; the folder
    // is deleted together with the fixture.
    QTemporaryDir dir;
};

// The byte count is cut to the size of the variable: writing 100 bytes of a Double writes 8, so
// the file has 4 + 8 = 12 bytes. A read at the end returns 0 and leaves n at 258. Reading the
// single byte 1 from position 1 then replaces only the lowest byte of n, turning 0x0102 into
// 0x0101, which is 257.
TEST_F(StdStreams, FileStreamWritesAndReadsBackIntoVariables) {
    EXPECT_EQ(run(QStringLiteral(
                  "f := TFileStream.Create('%DIR%/a.bin', $FFFF); i := 258; d := 1.5;\n"
                  "Log(f.Write(i, 4), f.Write(d, 100), f.Size, f.Position); f.Free;\n"
                  "f := TFileStream.Create('%DIR%/a.bin', fmOpenRead); n := 0; d := 0;\n"
                  "Log(f.Read(n, 4), n, f.Read(d, 8), d, f.Read(n, 4)); f.Position := 1; f.ReadBuffer(n, 1); Log(n); f.Free;")),
              QStringLiteral("4 8 12 12|4 258 8 1.5 0|257"));  // one byte into the integer's first
    QFile file(path("a.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 258 is stored with its low byte first. The length is given explicitly because a QByteArray
    // built from the bare literal would end at the first zero byte.
    EXPECT_EQ(file.readAll().left(4), QByteArray("\x02\x01\x00\x00", 4));
}

// ReadBuffer and WriteBuffer raise where Read and Write would return a smaller count.
TEST_F(StdStreams, ShortReadsAndMissingFilesRaise) {
    EXPECT_EQ(run(QStringLiteral("f := TMemoryStream.Create; f.ReadBuffer(i, 4);")),
              QStringLiteral("error EReadError: Stream read error"));
    // An Integer supplies only 4 of the 8 bytes asked for, so it is the variable and not the
    // stream that runs short.
    EXPECT_EQ(run(QStringLiteral("f := TMemoryStream.Create; f.WriteBuffer(i, 8);")),
              QStringLiteral("error EWriteError: Stream write error"));
    const QString missing = run(QStringLiteral(
        "try f := TFileStream.Create('%DIR%/none.txt', fmOpenRead); except on E: Exception do Log(E.ClassName, E.Message); end;"));
    // Only the start of the message is compared, up to the quote that closes the path; the rest is
    // left open.
    EXPECT_TRUE(missing.startsWith(QStringLiteral("EFOpenError Cannot open file \"") + path("none.txt") + QLatin1Char('"')))
        << missing.toStdString();
    EXPECT_FALSE(QFile::exists(path("none.txt")));  // opening for reading or writing never makes a file
}

TEST_F(StdStreams, StringListFilesAreWindows1251AndUtf8IsRead) {
    EXPECT_EQ(run(QStringLiteral("s := TStringList.Create; s.Add('Шкаф-купе'); s.Add('2400'); s.SaveToFile('%DIR%/list.txt');")),
              QString());
    QFile file(path("list.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each line ends with CR LF, the last one too.
    EXPECT_EQ(file.readAll(), win1251::encode(u"Шкаф-купе\r\n2400\r\n"));
    file.close();
    QFile utf8(path("utf8.txt"));
    ASSERT_TRUE(utf8.open(QIODevice::WriteOnly));
    // Written with a bare LF and without a byte order mark, and the script names no encoding, so
    // LoadFromFile has to recognise UTF-8 from the bytes themselves.
    utf8.write(QStringLiteral("Полка\nДверь").toUtf8());
    utf8.close();
    // The second load replaces the list's contents, so s[0] is the first line of list.txt and not
    // of utf8.txt.
    EXPECT_EQ(run(QStringLiteral("s := TStringList.Create; s.LoadFromFile('%DIR%/utf8.txt'); Log(s.Count, s[1]);\n"
                                 "s.LoadFromFile('%DIR%/list.txt'); Log(s[0]);")),
              QStringLiteral("2 Дверь|Шкаф-купе"));
}

TEST_F(StdStreams, MemoryAndStringStreams) {
    // Writing to a string stream cuts off whatever followed the written part: 'Z' at position 2
    // makes abZ, but 'x' at position 1 leaves ax with size 2. Read(x, 5) then gets just 2
    // characters and the tail of x stays, giving axqqq.
    EXPECT_EQ(run(QStringLiteral(
                  "s := TStringStream.Create('abc'); Log(s.DataString, s.Size, s.ReadString(2), s.Position);\n"
                  "s.WriteString('Z'); Log(s.DataString); s.Position := 1; s.WriteString('x'); Log(s.DataString, s.Size);\n"
                  "s.Seek(0, 0); x := 'qqqqq'; Log(s.Read(x, 5), x);")),
              QStringLiteral("abc 3 ab 2|abZ|ax 2|2 axqqq"));
    // The size 10 is 3 + 2 for "one" and its line end plus 3 + 2 for "два", one byte per letter as
    // in Windows-1251. CopyFrom with count 0 copies the whole source although f stands at its end;
    // s is then at its own end and must be rewound before loading.
    EXPECT_EQ(run(QStringLiteral(
                  "t := TStringList.Create; t.CommaText := 'one,два'; f := TMemoryStream.Create; t.SaveToStream(f);\n"
                  "Log(f.Size); s := TMemoryStream.Create; Log(s.CopyFrom(f, 0), s.Position);\n"
                  "s.Position := 0; t.Clear; t.LoadFromStream(s); Log(t.Count, t[1]);")),
              QStringLiteral("10|10 10|2 два"));
}

TEST_F(StdStreams, PositionsAbove32BitsStayWhole) {
    // 3000000000 does not fit a signed 32-bit integer, whose maximum is 2147483647. Moving past
    // the end does not enlarge the stream: Size stays 0 and Read returns 0. Only a write does, so
    // 4 bytes at position 5 give size 9.
    EXPECT_EQ(run(QStringLiteral(
                  "f := TMemoryStream.Create; f.Position := 3000000000.0; Log(f.Position, f.Size, f.Read(i, 4));\n"
                  "f.Position := 5; f.Write(i, 4); Log(f.Size);")),
              QStringLiteral("3000000000 0 0|9"));
    EXPECT_EQ(run(QStringLiteral("f := TMemoryStream.Create; f.Position := 3000000000.0; f.Write(i, 4);")),
              QStringLiteral("error EStreamError: Out of memory while expanding memory stream"));
}

TEST_F(StdStreams, ComponentStreamingIsNotOffered) {
    // Error 2 marks a member that is known but has no implementation; an unknown name would give
    // error 104 instead.
    EXPECT_EQ(run(QStringLiteral("f := TMemoryStream.Create; f.ReadResHeader;")),
              QStringLiteral("error 2: Internal interpreter error: TStream.ReadResHeader not implemented"));
}

// Events ---------------------------------------------------------------------------------------

TEST(StdClasses, EventHandlersCallTheScriptProcedure) {
    RunStdScript(QString());  // the standard names registered
    ScopedScriptRun run;
    TScriptInterpProgram program;
    program.SetSource(QStringLiteral(
        "unit Events;\n"
        "var Got: String;\n"
        "procedure Clicked(Sender: TObject); begin Got := Sender.ClassName; end;\n"
        "function Help(Command: Integer; Data: Integer; var CallHelp: Boolean): Boolean;\n"
        "begin Got := IntToStr(Command) + '/' + IntToStr(Data); CallHelp := False; Result := True; end;\n"
        "function Main: Integer; begin Result := 0; end;\n"
        "end."));
    program.Run();
    TScriptInterpAdapter& r = TScriptInterpAdapter::global();
    // The handler is looked up by unit and procedure name, and the event type's name tells which
    // signature it has. The pair holds a plain function in Code and the object that it needs as
    // its first argument in Data.
    TScriptInterpMethodPair notify = r.NewEvent(QStringLiteral("Events"), QStringLiteral("Clicked"),
                                                u"TNotifyEvent", &program, nullptr);
    ASSERT_TRUE(notify.Code && notify.Data);
    TStringList sender;
    // The cast has to match the event type named in NewEvent, since the compiler cannot check it.
    reinterpret_cast<TNotifyEventCode>(notify.Code)(notify.Data, &sender);
    // Reads the unit's global variable Got from the program's own registry, where it keeps the
    // value that the last handler call stored.
    auto got = [&] {
        TScriptInterpArgs args;
        ScriptValue v;
        program.OwnRegistry().GetValue(&program, QStringLiteral("Got"), args, v);
        return v.toString();
    };
    EXPECT_EQ(got(), QStringLiteral("TStringList"));
    TScriptInterpMethodPair help = r.NewEvent(QStringLiteral("Events"), QStringLiteral("Help"), u"THelpEvent", &program, nullptr);
    // Starts as true so that the False assigned by the script shows that the var parameter is
    // written back to the caller's variable.
    bool callHelp = true;
    EXPECT_TRUE(reinterpret_cast<THelpEventCode>(help.Code)(help.Data, 65535, 7, callHelp));
    EXPECT_FALSE(callHelp);
    EXPECT_EQ(got(), QStringLiteral("65535/7"));
    // The caller owns Data. It is deleted only after the last call through its pair, while the
    // program it was made for still exists.
    delete notify.Data;
    delete help.Data;
}

}  // namespace
