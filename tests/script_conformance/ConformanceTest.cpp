// The conformance suite of the script language: every file in cases/ is a script followed
// by the line "--- expect" and what running it must give, one line each:
//   log <text>        a line the script wrote with Log(...), arguments separated by blanks
//   result <kind> <v> the interpreter's Result after the run (left out when unassigned)
//   error <code>: <message>   the script error that ended the run
//   exception <class>: <message>   any other exception that ended the run
// Units named in 'uses' are read from cases/units/<name>.pas. The standard names are
// registered; scripts also name the functions Log and Statements (the number of statement
// hook calls so far). Every case runs twice: with those two answered by the host
// (OnGetValue) and with them registered in the global registry and no host, since the
// evaluator calls script functions another way when no host may answer their names first.
// The registered pair stays for the rest of the process, so the host's run comes first.
#include "ConformanceClasses.h"
#include "platform/base/FormatSettings.h"
#include "script/ScriptExceptionObject.h"
#include "script/ScriptInterpProgram.h"
#include "script/ScriptRegistry.h"
#include "script/StdNames.h"
#include "tests/fixtures/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString CasesFolder() { return DedarSourceDir() + QStringLiteral("/tests/script_conformance/cases"); }

const QString kExpectMarker = QStringLiteral("--- expect");

QString Show(const ScriptValue& v) {
    switch (v.tag()) {
    case ScriptValue::Tag::Empty: return QStringLiteral("(empty)");
    case ScriptValue::Tag::Null: return QStringLiteral("(null)");
    case ScriptValue::Tag::Boolean: return v.asBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ScriptValue::Tag::Set: return QStringLiteral("set:%1").arg(v.asSet());
    case ScriptValue::Tag::Array: return QStringLiteral("(array)");
    case ScriptValue::Tag::Object: {
        QObject* o = v.asObject();
        return o ? QStringLiteral("(object %1)").arg(QLatin1String(o->metaObject()->className()))
                 : QStringLiteral("(nil object)");
    }
    case ScriptValue::Tag::Class:
        return QStringLiteral("(class %1)").arg(QLatin1String(v.asClass()->className()));
    case ScriptValue::Tag::VarArray: {
        QStringList items;
        for (const ScriptValue& item : v.asVarArray()) items << Show(item);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    default:
        return v.toString();
    }
}

const QMetaObject* ExceptionClass(const QString& name) {
    static const QList<const QMetaObject*> classes = {
        &conformance::Exception::staticMetaObject, &conformance::EConvertError::staticMetaObject,
        &conformance::EDivByZero::staticMetaObject, &conformance::ERangeError::staticMetaObject,
        &conformance::EScriptInterpError::staticMetaObject};
    for (const QMetaObject* m : classes) {
        QString n = QLatin1String(m->className());
        n = n.mid(n.lastIndexOf(QLatin1Char(':')) + 1);
        if (n.compare(name, Qt::CaseInsensitive) == 0) return m;
    }
    return nullptr;
}

struct Case {
    QString name;
    QString source;
    QStringList expected;
};

Case ReadCase(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    Case c;
    c.name = QFileInfo(path).fileName();
    const int marker = text.indexOf(QLatin1Char('\n') + kExpectMarker);
    c.source = marker < 0 ? text : text.left(marker + 1);
    if (marker >= 0) {
        const QString tail = text.mid(marker + 1 + kExpectMarker.size());
        for (const QString& line : tail.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty()) c.expected << line.trimmed();
        }
    }
    return c;
}

// What a case writes and how many statements it ran so far.
struct CaseOutput {
    QStringList lines;
    int statements = 0;
};

void Log(CaseOutput& out, const TScriptInterpArgs& args) {
    QStringList parts;
    for (int i = 0; i < args.Count; ++i) parts << Show(args.Values[i]);
    out.lines << QStringLiteral("log ") + parts.join(QLatin1Char(' '));
}

enum class Names { FromHost, FromRegistry };

// The output of the case running now, for the registered Log and Statements.
CaseOutput* gRunning = nullptr;

// Registers Log and Statements in the global registry.
void RegisterLogAndStatements() {
    TScriptInterpAdapter& r = TScriptInterpAdapter::global();
    const QString unit = QStringLiteral("Conformance");
    r.AddFun(unit, QStringLiteral("Log"), [](ScriptValue&, TScriptInterpArgs& args) { Log(*gRunning, args); }, -1,
             TScriptInterpAdapter::kNoTypes, 0);
    r.AddFun(unit, QStringLiteral("Statements"),
             [](ScriptValue& v, TScriptInterpArgs&) { v = ScriptValue::fromInt(gRunning->statements); }, 0,
             TScriptInterpAdapter::kNoTypes, sk::Integer);
}

QStringList RunCase(const Case& c, Names names) {
    static const bool registered = (RegisterStandardNames(TScriptInterpAdapter::global()), true);
    (void)registered;
    CaseOutput out;
    gRunning = &out;
    TScriptInterpProgram program;
    program.SetStatementSlice(0);
    program.OnStatement = [&](TScriptInterpProgram*) { ++out.statements; };
    if (names == Names::FromHost) {
        program.OnGetValue = [&](TScriptInterpExpression*, const QString& name, ScriptValue& value,
                                 TScriptInterpArgs& args, bool& done) {
            if (name.compare(QLatin1String("Log"), Qt::CaseInsensitive) == 0) {
                Log(out, args);
                done = true;
            } else if (name.compare(QLatin1String("Statements"), Qt::CaseInsensitive) == 0) {
                value = ScriptValue::fromInt(out.statements);
                done = true;
            } else if (const QMetaObject* m = ExceptionClass(name)) {
                value = ScriptValue::fromClass(m);
                done = true;
            }
        };
    }
    program.OnGetUnitSource = [](const QString& unitName, QString& source, bool& done) {
        QFile f(CasesFolder() + QStringLiteral("/units/") + unitName + QStringLiteral(".pas"));
        if (!f.open(QIODevice::ReadOnly)) return;
        source = QString::fromUtf8(f.readAll());
        done = true;
    };
    ScopedDecimalSeparator point(QLatin1Char('.'));
    program.SetSource(c.source);
    try {
        program.Run();
        if (!program.Result.isEmpty())
            out.lines << QStringLiteral("result %1 %2").arg(program.Result.kindName(), Show(program.Result));
    } catch (const EScriptInterpError& e) {
        out.lines << QStringLiteral("error %1: %2").arg(e.Code).arg(e.message());
    } catch (const std::exception& e) {
        out.lines << QStringLiteral("exception %1: %2").arg(ScriptExceptionClassName(e), ScriptExceptionMessage(e));
    }
    gRunning = nullptr;
    return out.lines;
}

void RunEveryCase(Names names) {
    QDir dir(CasesFolder());
    const QStringList files = dir.entryList({QStringLiteral("*.pas")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        const Case c = ReadCase(dir.filePath(file));
        const QStringList actual = RunCase(c, names);
        EXPECT_EQ(actual.join(QLatin1Char('\n')).toStdString(), c.expected.join(QLatin1Char('\n')).toStdString())
            << "in " << file.toStdString();
    }
}

TEST(ScriptConformance, EveryCaseGivesItsExpectedResult) { RunEveryCase(Names::FromHost); }

TEST(ScriptConformance, EveryCaseGivesItsExpectedResultWithoutHost) {
    RegisterLogAndStatements();
    RunEveryCase(Names::FromRegistry);
}

}  // namespace
