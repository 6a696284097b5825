// Element scripts that loop, fail or recurse under a real sketch editor window: a window
// closed while its script runs stops the script and closes once it has ended; "Прервать" of
// the wait window ends a long script and the program goes on; a recalculation that left
// elements out says which, in the editor's message list and in the parts-list window, not in
// a box per element; boxes of other windows reach the user while a drawing script runs.
#include "EditorFixture.h"

#include "editor/SpisComplekt.h"
#include "lib/VMess.h"
#include "script/ScriptRun.h"
#include "script/host/ScriptRunWatch.h"
#include "script/host/ScriptWaitWindow.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <algorithm>
#include <functional>
#include <unistd.h>

namespace {

class RunningScripts : public EditorTest {
protected:
    ~RunningScripts() override { TScriptRunWatch::SetWaitWindowDelay(-1); }

    // Every element type's script of the event becomes `text`.
    void SetScripts(int eventId, const QString& text) {
        Exec(QStringLiteral("DELETE FROM SCRIPTS_DEDAR WHERE ENVENTSHKAFID = %1").arg(eventId));
        Exec(QStringLiteral("INSERT INTO SCRIPTS_DEDAR (ENVENTSHKAFID, TYPEELEMID, SCRIPTDATA) "
                            "SELECT %1, TYPEELEMID, CAST(? AS VARCHAR(4000)) FROM TYPEELEM")
                 .arg(eventId),
             {text});
    }
    // `action`, once, from inside the time slice of the first script that runs.
    static void OnceRunning(std::function<void()> action) {
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, action] {
            if (!TScriptRunWatch::AnyRunning()) return;
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start(1);
    }
    // Presses "Прервать" of every wait window that shows while it lives; counts them.
    struct StopEveryWaitWindow {
        StopEveryWaitWindow() {
            TScriptRunWatch::SetWaitWindowDelay(0);
            QObject::connect(&timer, &QTimer::timeout, [this] {
                TScriptWaitWindow* wait = TScriptRunWatch::WaitWindow();
                if (!wait || !wait->isVisible() || !wait->bbStop->isEnabled()) return;
                titles << wait->lbScript->text();
                wait->bbStop->click();
            });
            timer.start(1);
        }
        QTimer timer;
        QStringList titles;
    };
    // Handles events until `done` holds (or the time is up).
    static bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            MdiHost::FlushDeletes();
        }
        return done();
    }
};

// The window does not go under its running script: the script is stopped (at once, without
// a word), the picture is left as far as it got, and the window closes after it; nothing the
// drawing put in place outlives it.
TEST_F(RunningScripts, ClosingTheWindowStopsItsRunningScript) {
    const char* scripts[] = {
        "begin while True do ; end;",                                 // a bare endless loop
        "var n: Integer;\nbegin\n  repeat n := Sel_Elem.ID; until Sel_Sect = nil;\nend;",  // reads the selection
    };
    for (const char* script : scripts) {
        SetScripts(1, QString::fromLatin1(script));
        QPointer<TfmDrawDedar> w = TMDIChildBase::Create<TfmDrawDedar>(&host->window);
        bool closedAtOnce = true;
        OnceRunning([&] { closedAtOnce = Close(w); });
        w->SelDedarProj(false, kSmallDocN, kSmallDate);  // draws: its first script loops
        EXPECT_FALSE(closedAtOnce) << script;
        EXPECT_TRUE(WaitFor([&] { return w.isNull(); })) << script;
        EXPECT_FALSE(TScriptRunWatch::AnyRunning());
        EXPECT_EQ(&Dialogs(), static_cast<DialogService*>(&*dialogs)) << script;
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
        EXPECT_FALSE(AskYesNo(QStringLiteral("Дальше?")));  // the next question reaches the user
        EXPECT_EQ(dialogs->questions.last(), "Дальше?");
    }
}

// A script that hangs a recalculation is stopped in its wait window, each element's in turn;
// a script that fails ends its element only. The recalculation runs to its end and says which
// elements it left out, once, beside the parts list, with no box per element.
TEST_F(RunningScripts, RecalculationSaysWhatItLeftOut) {
    struct Case {
        const char* script;
        const char* says;
        bool hangs;
    };
    const Case cases[] = {
        {"var i: Integer;\nbegin\n  repeat i := i + 1; until False;\nend;",
         "» прерван пользователем (строка 3) — элемент рассчитан не полностью.", true},
        {"var a: array[0..1] of Integer;\nbegin\n  a[5] := 1;\nend;",
         ", строка 3: ошибка 171: Array index out of bounds — элемент рассчитан не полностью.", false},
    };
    for (const Case& c : cases) {
        SetScripts(2, QString::fromLatin1(c.script));
        TfmDrawDedar* w = OpenSmall();
        ASSERT_NE(w, nullptr);
        StopEveryWaitWindow stopper;
        dialogs->answers.push_back(true);  // "Перерасчитать комплектацию ?"
        w->CalcExecute();
        EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
        const QStringList said = w->Model().CalcMessages().filter(QString::fromUtf8(c.says));
        ASSERT_FALSE(said.isEmpty()) << w->Model().CalcMessages().join(u'\n').toStdString();
        EXPECT_TRUE(said[0].startsWith(u"Секция ")) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(u", элемент ")) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(u": Скрипт элемента «")) << said[0].toStdString();
        EXPECT_TRUE(said[0].contains(u"событие 2 «расчёт элемента»")) << said[0].toStdString();
        // A wait window for each element whose script hung, none for one that failed.
        EXPECT_EQ(stopper.titles.size() >= said.size(), c.hangs);
        // The editor's message list and the parts-list window say it too.
        EXPECT_TRUE(w->meMessages->isVisible());
        EXPECT_TRUE(w->meMessages->toPlainText().contains(said[0]));
        auto* parts = host->window.findChild<TfmSpisComplekt*>();
        ASSERT_NE(parts, nullptr);
        EXPECT_TRUE(parts->lbMessages->isVisible());
        EXPECT_TRUE(parts->lbMessages->text().contains(said[0]));
        w->NoSaveQuestion = true;
        EXPECT_TRUE(Close(w));
        EXPECT_TRUE(WaitFor([&] { return !host->window.findChild<TfmSpisComplekt*>(); }));
    }
}

// While a drawing script runs, the boxes of other windows' commands reach the user; what the
// script itself says goes to the editor's list with the element's place.
TEST_F(RunningScripts, OtherWindowsBoxesReachTheUserDuringADrawing) {
    SetScripts(1, QStringLiteral("begin\n  repeat until Firm_Dedar_Sets.ReklText <> '';\n  raise Exception.Create('свой');\nend;"));
    Firm_Dedar_Sets().ReklText.clear();
    OnceRunning([] {
        ShowError(QStringLiteral("Ошибка другого окна"));
        Firm_Dedar_Sets().ReklText = QStringLiteral("done");
    });
    TfmDrawDedar* w = OpenSmall();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs->errors, QStringList{"Ошибка другого окна"});
    const QStringList own = w->Model().CalcMessages().filter(u"свой");
    ASSERT_FALSE(own.isEmpty());
    EXPECT_TRUE(own[0].startsWith(u"Рисунок элемента типа ")) << own[0].toStdString();
    EXPECT_TRUE(own[0].contains(u"событие 1 «рисование секции», строка 3: ошибка 6: свой")) << own[0].toStdString();
}

// The resident size of the process, in bytes.
qint64 ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// A drawing script that recurses without end stops at the state stack's 100 entries, with
// error 2 for each element, and opening the sketch costs about what the runs cost without the
// window (dedar-render draws it in about 50 MB all told), not 120 MB for each level.
TEST_F(RunningScripts, DeepRecursionCostsWhatTheRunCosts) {
    constexpr qint64 kBoundBytes = 64 << 20;
    SetScripts(1, QStringLiteral("program Deep;\nfunction F(N: Integer): Integer;\nbegin\n  Result := F(N + 1);\nend;\n"
                                 "begin\n  F(0);\nend."));
    const qint64 before = ResidentBytes();
    TfmDrawDedar* w = OpenSmall();
    ASSERT_NE(w, nullptr);
    EXPECT_LT(ResidentBytes() - before, kBoundBytes);
    const QStringList said = w->Model().CalcMessages().filter(
        u"строка 4 модуля «Deep»: ошибка 2: Internal interpreter error: state stack overflow");
    EXPECT_FALSE(said.isEmpty()) << w->Model().CalcMessages().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
}

// A redraw asked for while a drawing's script runs (the scale edited, "Перерисовать всё")
// waits for that drawing, which then draws once more: no drawing nests in another, each on
// a bitmap of its own.
TEST_F(RunningScripts, RedrawsAskedForMeanwhileFollowTheDrawing) {
    SetScripts(1, QStringLiteral("begin\n  repeat until Firm_Dedar_Sets.ReklText <> '';\nend;"));
    Firm_Dedar_Sets().ReklText = QStringLiteral("done");
    TfmDrawDedar* w = OpenSmall();
    ASSERT_NE(w, nullptr);
    const int width = w->imDraw->Image()->width();
    Firm_Dedar_Sets().ReklText.clear();
    int asked = 0, deepest = 0;
    std::function<void()> zoom = [&] {
        deepest = std::max(deepest, ScopedRunContext::depth());
        if (++asked == 5) {
            Firm_Dedar_Sets().ReklText = QStringLiteral("done");
            return;
        }
        QTimer::singleShot(1, zoom);  // a timer of its own: it fires inside the one before
        w->ceMasht->setValue(w->ceMasht->value() + TfmDrawDedar::kScaleStep);
        w->ApplyScale();
    };
    QTimer::singleShot(1, zoom);
    w->RedrawAllExecute();
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(deepest, 1);
    EXPECT_GT(w->imDraw->Image()->width(), width);  // the new scale, drawn after the drawing
}

}  // namespace
