// The full journal of sketches: the period, deleting a sketch with its consumption rows,
// opening, and the recalculation of sketches through editor windows with its progress window,
// also while another workstation deletes a sketch.
#include "app/SketchRecalc.h"
#include "app/ViewZakaz.h"
#include "editor/DrawDedar.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_orders/OrdersFixture.h"
#include "tests/fixtures/GridTexts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Editor steps with something happening while a sketch is being recalculated (a script pumps
// the window messages meanwhile: the user clicks, another workstation writes).
struct StepsWithEvent : TSketchRecalcSteps {
    std::unique_ptr<TSketchRecalcSteps> editor;
    std::function<void()> duringRecalc;
    bool Open(int docN, const QDateTime& date) override { return editor->Open(docN, date); }
    void Recalc() override {
        editor->Recalc();
        duringRecalc();
    }
    bool Close() override { return editor->Close(); }
};

class SketchJournalTest : public OrdersTest {
protected:
    TfmViewZakaz* OpenJournal() {
        auto* j = TMDIChildBase::Create<TfmViewZakaz>(&host->window);
        j->RecalcPause = std::chrono::milliseconds(0);
        return j;
    }
    static void SetPeriod(TfmViewZakaz& j, QDate from, QDate to, bool year, bool all) {
        j.deOt->setDate(from);
        j.deDo->setDate(to);
        j.cbYear->setChecked(year);
        j.cbAll->setChecked(all);
        j.RefreshGurnal();
    }
    static QString Shown(TfmViewZakaz& j) {
        QStringList out;
        j.iqZakaz.FetchAll();
        for (int r = 0; r < j.iqZakaz.RecordCount(); ++r) {
            j.iqZakaz.SetRecNo(r);
            out << j.iqZakaz.FieldByName("DOCN").AsString();
        }
        return out.join(u' ');
    }
    // Sketches 11.. without a model, dated as given.
    void AddSketches(const QStringList& dates) {
        for (int i = 0; i < dates.size(); ++i)
            Exec("INSERT INTO ZAKAZ (DOCDATE, DOCN, TYPEMODEL) VALUES (?, ?, '2D')",
                 {QDateTime::fromString(dates[i], Qt::ISODate), 11 + i});
    }
    int Editors() const {
        int n = 0;
        for (QMdiSubWindow* s : host->area->subWindowList()) n += qobject_cast<TfmDrawDedar*>(s->widget()) != nullptr;
        return n;
    }
    QByteArray Blob(int docN) {
        return Column("SELECT CHAR_LENGTH(MODELSHKAF) || ':' || HASH(MODELSHKAF) FROM ZAKAZ WHERE DOCN = ?", {docN}).toUtf8();
    }
};

TEST_F(SketchJournalTest, TheYearRunsFromTheYearOfFromToTheEndOfTheYearOfToAndAllShowsEverySketch) {
    Exec("DELETE FROM ZAKAZ");
    AddSketches({"2005-12-31T10:00:00", "2006-01-01T09:00:00", "2006-03-15T09:00:00", "2007-02-10T18:00:00",
                 "2007-12-31T23:00:00", "2008-01-01T00:00:00"});
    TfmViewZakaz* j = OpenJournal();
    SetPeriod(*j, QDate(2006, 3, 15), QDate(2007, 2, 10), true, false);
    EXPECT_EQ(Shown(*j), "12 13 14 15");
    SetPeriod(*j, QDate(2006, 3, 15), QDate(2007, 2, 10), false, false);
    EXPECT_EQ(Shown(*j), "13 14");  // the sketch made in the evening of the last day too
    SetPeriod(*j, QDate(2006, 3, 15), QDate(2007, 2, 10), false, true);
    EXPECT_EQ(Shown(*j), "11 12 13 14 15 16");
    EXPECT_EQ(j->lbColZakaz->text(), "Кол. записей: 6");
}

// At its designed size the journal shows the demo sketches' numbers and dates with their time of
// day whole, without scrolling sideways.
TEST_F(SketchJournalTest, TheDatesShowWholeAtTheDesignedSize) {
    TfmViewZakaz* j = OpenJournal();
    SetPeriod(*j, QDate(2024, 1, 1), QDate(2024, 12, 31), false, true);
    QApplication::processEvents();
    ASSERT_GT(j->dgeGurnal->model()->rowCount(), 0);
    EXPECT_EQ(CutTexts(*j->dgeGurnal, {"DOCN", "NZAKAZ", "DOCDATE", "USERNAME", "DATECREATE"}), QStringList{});
    EXPECT_EQ(j->dgeGurnal->horizontalScrollBar()->maximum(), 0);
}

TEST_F(SketchJournalTest, DeletingASketchTakesItsConsumptionAlongAndKeepsThePlace) {
    for (int docN : {1, 2}) {
        const QDateTime date = docN == 1 ? kSmallDate : kLargeDate;
        Exec("INSERT INTO RASHOD (DOCDATE, DOCN, RASHID, TYPEELEMID, KOL) VALUES (?, ?, 1, 1, 2)", {date, docN});
        Exec("INSERT INTO CALCZAK (CALCZAKID, DOCDATE, DOCN) VALUES (0, ?, ?)", {date, docN});
    }
    TfmViewZakaz* j = OpenJournal();
    SetPeriod(*j, QDate(2024, 1, 1), QDate(2024, 3, 1), false, false);  // the first two demo sketches
    j->cbRash->setChecked(true);
    j->ViewRash();
    EXPECT_EQ(j->iqRashS.RecordCount(), 1);
    dialogs->answers = {false};
    j->bbDelZakClick();
    EXPECT_EQ(Shown(*j), "1 2");
    EXPECT_EQ(dialogs->asked.back().caption, "Удаление");

    ASSERT_TRUE(j->iqZakaz.Locate("DOCN", 1));
    dialogs->answers = {true};
    j->bbDelZakClick();
    EXPECT_EQ(Column("SELECT COUNT(*) FROM ZAKAZ WHERE DOCN = 1"), "0");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM RASHOD WHERE DOCN = 1"), "0");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM CALCZAK WHERE DOCN = 1"), "0");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM RASHOD WHERE DOCN = 2"), "1");  // the other sketch keeps its rows
    EXPECT_EQ(Shown(*j), "2");
    EXPECT_EQ(j->iqZakaz.FieldByName("DOCN").AsInteger(), 2);  // where the deleted one was
}

TEST_F(SketchJournalTest, OpenOpensEditorSketchesOnlyAndNothingOnAnEmptyJournal) {
    TfmViewZakaz* j = OpenJournal();
    SetPeriod(*j, QDate(2030, 1, 1), QDate(2030, 1, 1), false, false);
    j->bbOpenDocClick();
    EXPECT_EQ(Editors(), 0);
    Exec("UPDATE ZAKAZ SET TYPEMODEL = '3D' WHERE DOCN = 2");
    SetPeriod(*j, QDate(2024, 1, 1), QDate(2024, 3, 1), false, false);  // the first two demo sketches
    j->bbOpenDocClick();  // sketch 1: "2D"
    j->iqZakaz.Locate("DOCN", 2);
    j->bbOpenDocClick();  // not the editor's
    EXPECT_EQ(Editors(), 1);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('|').toStdString();
}

// Every sketch shown is opened, recalculated and closed in an editor of its own, which asks
// whether to save; the progress window counts them.
TEST_F(SketchJournalTest, RecalculatingAllSketchesAsksForEachAndSavesOnYes) {
    const QByteArray before1 = Blob(1), before2 = Blob(2);
    TfmViewZakaz* j = OpenJournal();
    SetPeriod(*j, QDate(2024, 1, 1), QDate(2024, 3, 1), false, false);  // the first two demo sketches
    dialogs->answers = {true, true, false};  // recalculate all; save the first, not the second
    EXPECT_EQ(j->sbRecalcRashClick(), 2);
    EXPECT_EQ(dialogs->questions,
              QStringList({"Пересчитать все заказы? (Это может занять много времени)", "Сохранить данные?",
                           "Сохранить данные?"}));
    EXPECT_EQ(dialogs->asked.front().caption, "Пересчёт всех заказов");
    EXPECT_NE(Blob(1), before1);
    EXPECT_EQ(Blob(2), before2);
    MdiHost::FlushDeletes();
    EXPECT_EQ(Editors(), 0);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('|').toStdString();

    dialogs->questions.clear();
    SetPeriod(*j, QDate(2030, 1, 1), QDate(2030, 1, 1), false, false);
    dialogs->answers = {true};
    EXPECT_EQ(j->sbRecalcRashClick(), 0);  // an empty journal: the question alone
    EXPECT_EQ(dialogs->questions.size(), 1);
}

TEST_F(SketchJournalTest, ACancelledRecalculationStopsBetweenSketchesAndKeepsWhatWasSaved) {
    const QByteArray before1 = Blob(1), before2 = Blob(2);
    TfmViewZakaz* j = OpenJournal();
    SetPeriod(*j, QDate(2024, 1, 1), QDate(2024, 3, 1), false, false);  // the first two demo sketches
    TfmRecalcProgress progress(j);
    StepsWithEvent steps;
    steps.editor = MakeEditorRecalcSteps(&host->window);
    steps.duringRecalc = [&] { progress.bbCancel->click(); };  // during the first sketch
    TSketchRecalcRun run(j->iqZakaz, steps);
    run.Pause = std::chrono::milliseconds(0);
    QStringList seen;
    run.OnProgress = [&](int done, int total, const QString& sketch) {
        progress.ShowProgress(done, total, sketch);
        seen << progress.lbCount->text() + " " + sketch;
    };
    run.Cancelled = [&] { return progress.Cancelled(); };
    dialogs->answers = {true};  // save the first
    EXPECT_EQ(run.RunAll(), 1);
    EXPECT_EQ(seen, QStringList({"Пересчитано 0 из 2 Эскиз № 1 от 25.01.2024", "Пересчитано 1 из 2 "}));
    EXPECT_EQ(dialogs->questions, QStringList{"Сохранить данные?"});
    EXPECT_NE(Blob(1), before1);
    EXPECT_EQ(Blob(2), before2);
    EXPECT_GT(run.Times().recalc, 0);
}

// Another workstation deletes the sketch while it is being recalculated: its save is refused
// with the reason, the sketch is not written back, and the run stops there.
TEST_F(SketchJournalTest, ASketchDeletedElsewhereDuringTheRecalculationIsReportedNotWrittenBack) {
    TfmViewZakaz* j = OpenJournal();
    SetPeriod(*j, QDate(2024, 1, 1), QDate(2024, 3, 1), false, false);  // the first two demo sketches
    j->MakeRecalcSteps = [this] {
        auto steps = std::make_unique<StepsWithEvent>();
        steps->editor = MakeEditorRecalcSteps(&host->window);
        steps->duringRecalc = [this] { Exec("DELETE FROM ZAKAZ WHERE DOCN = 1"); };
        return steps;
    };
    dialogs->answers = {true, true};  // recalculate all; save
    EXPECT_EQ(j->sbRecalcRashClick(), 0);
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].contains("удалён из базы данных с другого рабочего места")) << dialogs->errors[0].toStdString();
    EXPECT_EQ(Column("SELECT COUNT(*) FROM ZAKAZ WHERE DOCN = 1"), "0");
    EXPECT_EQ(Editors(), 1);  // the recalculated model stays open, to be saved to a file
}

}  // namespace
