// Script windows from unit and form files: the form file beside the unit, handlers bound by
// event, OnCreate after loading, names inside a window's code, the four script-form
// functions, used units read from files, and where files are looked for.
#include "script/forms/ScriptInterpFm.h"

#include "lib/ProgramFolder.h"
#include "platform/base/FormatSettings.h"
#include "script/ScriptError.h"
#include "script/ScriptEvent.h"
#include "script/ScriptRegistry.h"
#include "script/ScriptRun.h"
#include "script/StdNames.h"
#include "script/forms/ScriptInterpForm.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

void RegisterOnce() {
    static const bool done = [] {
        TScriptInterpAdapter& r = TScriptInterpAdapter::global();
        RegisterStandardNames(r);
        RegisterScriptFormNames(r);
        // The notify event comes with the Classes unit; registered here when it is not yet.
        TScriptInterpMethodPair probe = r.NewEvent({}, {}, u"TNotifyEvent", nullptr, nullptr);
        if (probe.Data) delete probe.Data;
        else r.AddHandler(QStringLiteral("Classes"), QStringLiteral("TNotifyEvent"),
                          [] { return new TScriptInterpEvent(); }, nullptr);
        return true;
    }();
    (void)done;
}

// A form description with a label and a button; `extra` goes inside the window.
QString FormFile(const QString& name, const QString& windowProperties, const QString& buttonProperties) {
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>%1</class>
 <widget class="QDialog" name="%1">
  <property name="windowTitle"><string>Form %1</string></property>
  %2
  <layout class="QVBoxLayout" name="layout">
   <item><widget class="QLabel" name="Label1"><property name="text"><string>-</string></property></widget></item>
   <item><widget class="QPushButton" name="Button1"><property name="text"><string>OK</string></property>%3</widget></item>
  </layout>
 </widget>
</ui>
)").arg(name, windowProperties, buttonProperties);
}

QString Handler(const char* event, const char* function) {
    return QStringLiteral(R"(<property name="%1"><string>%2</string></property>)")
        .arg(QLatin1String(event), QLatin1String(function));
}

// Clicks the button of the window that is modal once the modal loop runs.
void ClickInModalWindow(const char* button) {
    QTimer::singleShot(0, [button] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        w->findChild<QPushButton*>(QLatin1String(button))->click();
    });
}

class ScriptForms : public ::testing::Test {
protected:
    ScriptForms() {
        RegisterOnce();
        qputenv("DEDAR_HOME", home.path().toUtf8());
        ResetProgramFolder();
    }
    ~ScriptForms() override {
        qunsetenv("DEDAR_HOME");
        ResetProgramFolder();
    }

    QString write(const QString& relative, const QString& text) {
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }

    // The result of a plain script, or "error <code>: <message>".
    QString run(const QString& script) {
        TScriptInterpFm interp;
        interp.SetSource(script);
        try {
            interp.Run();
        } catch (const EScriptInterpError& e) {
            return QStringLiteral("error %1: %2").arg(e.Code).arg(e.Text);
        }
        return interp.Result.toString();
    }

    ScopedRecordingDialogs dialogs;
    ScopedScriptRun scriptRun;
    ScopedDecimalSeparator point{QLatin1Char('.')};
    QTemporaryDir dir;
    QTemporaryDir home;  // the program folder
};

const char* kForm1Unit = R"(unit Form1;
interface
implementation

procedure FormCreate(Sender: TObject);
begin
  Label1.Text := 'made';
end;

procedure Button1Click(Sender: TObject);
begin
  if (Label1.Text = 'made') and (Sender = Button1) and (Self.Caption = 'Form Form1') then
    ModalResult := 3;
end;

end.
)";

TEST_F(ScriptForms, ModalWindowBesideItsUnitReturnsTheResultItsHandlerSets) {
    const QString unit = write("Form1.pas", QString::fromUtf8(kForm1Unit));
    write("Form1.dfm", FormFile("Form1", Handler("OnCreate", "FormCreate"), Handler("OnClick", "Button1Click")));

    ClickInModalWindow("Button1");
    EXPECT_EQ(run(QStringLiteral("begin Result := ScriptInterpRunFormModal('%1'); end;").arg(unit)), "3");
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();

    // Closed otherwise, the window answers mrCancel.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(run(QStringLiteral("begin Result := ScriptInterpRunFormModal('%1'); end;").arg(unit)), "2");
}

TEST_F(ScriptForms, MissingFilesGiveTheirErrors) {
    const QString unit = write("Lonely.pas", "unit Lonely; end.");
    EXPECT_EQ(run(QStringLiteral("begin ScriptInterpRunFormModal('%1'); end;").arg(unit)),
              "error 58: Dfm 'Lonely' not found");
    EXPECT_EQ(run(QStringLiteral("begin ScriptInterpMakeForm('%1'); end;").arg(dir.filePath("Nowhere.pas"))),
              "error 56: Unit 'Nowhere' not found");
    EXPECT_EQ(run(QStringLiteral("begin ScriptInterpRunUnit('%1'); end;").arg(dir.filePath("Nowhere.pas"))),
              QStringLiteral("error 56: Unit '%1' not found").arg(dir.filePath("Nowhere.pas")));
}

TEST_F(ScriptForms, MadeWindowIsHiddenOwnsItsInterpreterAndRunsOnCreate) {
    const QString unit = write("Form1.pas", QString::fromUtf8(kForm1Unit));
    write("Form1.dfm", FormFile("Form1", Handler("OnCreate", "FormCreate"), Handler("OnClick", "Button1Click")));
    TScriptInterpFm interp;
    interp.SetSource(QStringLiteral("begin Result := ScriptInterpMakeForm('%1'); end;").arg(unit));
    interp.Run();
    std::unique_ptr<TScriptInterpForm> window(qobject_cast<TScriptInterpForm*>(interp.Result.asObject()));
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->OwnsInterpreter);
    EXPECT_EQ(window->FormUnitName, "Form1");
    EXPECT_EQ(window->HandlerNames, QStringList({"FormCreate", "Button1Click"}));
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "made");

    // The handlers keep working after the run that made the window.
    window->show();
    window->setModal(true);
    window->findChild<QPushButton*>("Button1")->click();
    EXPECT_EQ(window->ModalResult(), 3);
}

TEST_F(ScriptForms, ErrorInOnCreateIsShownAndTheWindowStillLoads) {
    const QString unit = write("Bad.pas", R"(unit Bad;
procedure FormCreate(Sender: TObject);
begin
  Label1.Text := 'before';
  NoSuchThing;
end;
end.)");
    write("Bad.dfm", FormFile("Bad", Handler("OnCreate", "FormCreate"), QString()));
    TScriptInterpFm interp;
    std::unique_ptr<TScriptInterpForm> window(interp.MakeForm(unit));
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "before");
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].contains("NoSuchThing")) << dialogs->errors[0].toStdString();
}

// Inside a window's code a component's name reads the component even where a local of that
// name exists; assigning to the name assigns the local.
TEST_F(ScriptForms, ComponentNamesComeBeforeLocalsInHandlers) {
    const QString unit = write("Shadow.pas", R"(unit Shadow;
procedure Fill(Label1: Integer);
begin
  Label1.Text := Label1.Text + 'called';
end;
procedure Button1Click(Sender: TObject);
var Label1: Integer;
begin
  Label1 := 5;
  Label1.Text := 'component ';
  Fill(7);
end;
end.)");
    write("Shadow.dfm", FormFile("Shadow", QString(), Handler("OnClick", "Button1Click")));
    TScriptInterpFm interp;
    std::unique_ptr<TScriptInterpForm> window(interp.MakeForm(unit));
    window->findChild<QPushButton*>("Button1")->click();
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "component called");
}

// A form file's handler for an event the window cannot bind is refused with error 57.
TEST_F(ScriptForms, HandlerOfAnEventTheWindowLacksIsRefused) {
    const QString unit = write("Odd.pas", "unit Odd; procedure Moved(Sender: TObject); begin end; end.");
    write("Odd.dfm", FormFile("Odd", QString(), Handler("OnMouseMove", "Moved")));
    EXPECT_EQ(run(QStringLiteral("begin ScriptInterpMakeForm('%1'); end;").arg(unit)),
              "error 57: Event 'OnMouseMove' not registered");
}

// A script can bind another of its functions to an event, replacing the form file's handler.
TEST_F(ScriptForms, AssigningAFunctionToAnEventPropertyBindsIt) {
    const QString unit = write("Rebind.pas", R"(unit Rebind;
procedure FormCreate(Sender: TObject);
begin
  Button1.OnClick := Other;
end;
procedure First(Sender: TObject);
begin
  Label1.Text := 'first';
end;
procedure Other(Sender: TObject);
begin
  Label1.Text := Label1.Text + 'other';
end;
end.)");
    write("Rebind.dfm", FormFile("Rebind", Handler("OnCreate", "FormCreate"), Handler("OnClick", "First")));
    TScriptInterpFm interp;
    std::unique_ptr<TScriptInterpForm> window(interp.MakeForm(unit));
    window->findChild<QPushButton*>("Button1")->click();
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "-other");
}

// A class declared in the unit makes a window of that unit when created.
TEST_F(ScriptForms, ScriptClassCreateMakesAWindowOfItsUnit) {
    write("Dialogs1.pas", R"(unit Dialogs1;
type TDialog1 = class(TForm) end;
procedure FormCreate(Sender: TObject);
begin
  Caption := 'created';
end;
end.)");
    write("Dialogs1.dfm", FormFile("Dialogs1", Handler("OnCreate", "FormCreate"), QString()));
    const QString main = write("Main.pas", QStringLiteral(R"(unit Main;
uses Dialogs1;
function main: Variant;
begin
  Result := TDialog1.Create;
end;
end.)"));
    TScriptInterpFm interp;
    interp.RunUnit(main);
    std::unique_ptr<TScriptInterpForm> window(qobject_cast<TScriptInterpForm*>(interp.Result.asObject()));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ClassIdentifier, "TDialog1");
    EXPECT_EQ(window->FormUnitName, "Dialogs1");
    EXPECT_EQ(window->Caption(), "created");

    // A window read from a file has no script class to be created as.
    std::unique_ptr<TScriptInterpForm> plain(interp.MakeForm(dir.filePath("Dialogs1.pas")));
    TScriptInterpFm other;
    other.OnGetValue = [&](TScriptInterpExpression*, const QString& name, ScriptValue& value,
                           TScriptInterpArgs&, bool& done) {
        if (name == "W") value = ScriptValue::fromObject(plain.get()), done = true;
    };
    other.SetSource("begin W.Create; end;");
    try {
        other.Run();
        ADD_FAILURE() << "Create of a window without a class ran";
    } catch (const EScriptInterpError& e) {
        EXPECT_EQ(e.Code, se::Undeclared);
    }
}

TEST_F(ScriptForms, UsedUnitsComeFromFilesBesideTheMainUnit) {
    write("units/Helper.pas", "unit Helper; function Twice(X: Integer): Integer; begin Result := X * 2; end; end.");
    write("units/Hidden.pas", "unit Hidden; function Secret: Integer; begin Result := 42; end; end.");
    const QString main = write("units/Main.pas", R"(unit Main;
interface
uses Hidden;
implementation
uses Helper;
function main: Integer;
begin
  Result := Twice(21);
end;
function Peek: Integer;
begin
  Result := Secret;
end;
end.)");
    TScriptInterpFm interp;
    interp.RunUnit(main);  // Helper without an extension is Helper.pas beside Main.pas
    EXPECT_EQ(interp.Result.toInt(), 42);
    // The unit used in the interface section was not read ...
    EXPECT_THROW(interp.CallFunction("Peek", nullptr, {}), EScriptInterpError);
    // ... unless asked for.
    interp.InterfaceUses = true;
    interp.RunUnit(main);
    EXPECT_EQ(interp.CallFunction("Peek", nullptr, {}).toInt(), 42);
}

// Without a main file (the script host's runs) units are looked for in the program folder,
// never in the current folder.
TEST_F(ScriptForms, RunsWithoutAFileLookInTheProgramFolder) {
    QFile f(QDir(home.path()).filePath("Tools.pas"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("unit Tools; function Seven: Integer; begin Result := 7; end; function main: Integer; begin end; end.");
    f.close();
    write("Tools.pas", "unit Tools; function Seven: Integer; begin Result := 0; end; end.");
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString used = run("unit U; uses Tools; function main: Integer; begin Result := Seven; end; end.");
    const QString ranUnit = run("begin ScriptInterpRunUnit('Tools'); Result := 1; end;");
    QDir::setCurrent(saved);
    EXPECT_EQ(used, "7");
    EXPECT_EQ(ranUnit, "1");
}

}  // namespace
