// The editor's sketch row: new sketches and their numbers, saving and what it writes, legacy
// and damaged rows, saves that fail or meet another workstation's save, and XML files.
#include "EditorFixture.h"

#include "editor/XYZForm.h"
#include "lib/LegacyCodecs.h"
#include "model/StoredSketch.h"
#include "tests/model/GridBuilder.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QTimer>
#include <QToolBar>

namespace {

class SketchRow : public EditorTest {
protected:
    // A small cabinet: two sections with four walls each (small enough for a legacy code).
    static QByteArray SmallModelText() {
        TModelDedar_ListCollection model;
        AddSectionsInRow(*model.ItemDedar()->Sect(), 2);
        return model.GetXMLText();
    }
    void StoreSmall(const QVariant& mark, const QByteArray& data) {
        Exec(QStringLiteral("update ZAKAZ set COMPRESSION=?, MODELSHKAF=? where DOCN=1"), {mark, data});
    }
    int Generator() {
        auto owner = demo.open(QStringLiteral("dedar.fdb"));
        SqlQuery q(owner.get());
        q.SetSQL(QStringLiteral("select gen_id(ZAKAZN, 0) N from RDB$DATABASE"));
        q.Open();
        const int value = q.FieldByName(QStringLiteral("N")).AsInteger();
        q.Close();
        owner->close();
        return value;
    }
    TfmDrawDedar* NewSketch() {
        QPointer<TfmDrawDedar> w = TMDIChildBase::Create<TfmDrawDedar>(&host->window);
        // A new sketch asks its overall size: a wardrobe of 1800 x 2400 x 600.
        // (The window is the timer's context: a sketch whose order dialog was cancelled asks
        // nothing.)
        QTimer::singleShot(0, w.data(), [] {
            if (!fmXYZForm) return;
            fmXYZForm->ceX->setValue(1800);
            fmXYZForm->ceY->setValue(2400);
            fmXYZForm->ceZ->setValue(600);
            fmXYZForm->BitBtn1Click();
        });
        w->SelDedarProj(true, -1, QDateTime::currentDateTime());
        MdiHost::FlushDeletes();
        return w.data();
    }
};

TEST_F(SketchRow, ANewSketchTakesTheNumberOfGetZakazNAndTheDefaults) {
    Firm_Dedar_Sets().IDSysDefault = 2;
    TfmDrawDedar* w = NewSketch();
    ASSERT_TRUE(w);
    const TSQLClientDataSet& row = w->Row().itZakaz;
    EXPECT_EQ(w->Row().DocN(), 4);  // the demo holds 1 to 3
    EXPECT_EQ(w->Row().DocDate(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(row.FieldByName("USERNAME").AsString(), "admin");
    EXPECT_EQ(row.FieldByName("SYSTID").AsInteger(), 2);
    EXPECT_EQ(row.FieldByName("TYPEMODEL").AsString(), "2D");
    EXPECT_EQ(row.FieldByName("KOEFNACENK").AsFixed(), Firm_Dedar_Sets().KoefNacenk);
    EXPECT_LE(row.FieldByName("DATECREATE").AsDateTime().secsTo(QDateTime::currentDateTime()), 60);
    EXPECT_TRUE(Stored(w->Row().DocDate(), 4).second.isEmpty());  // posted at once, no model yet
    EXPECT_EQ(NewSketch()->Row().DocN(), 5);
}

// Without a row from GETZAKAZN: the largest number + 1, and the generator continues from it.
TEST_F(SketchRow, ANewNumberWithoutGetZakazN) {
    Exec(QStringLiteral("alter procedure GETZAKAZN returns (DOCNNEW integer) as begin if (1 = 0) then suspend; end"));
    struct Case {
        QList<int> numbers;
        int expected;
    } cases[] = {{{}, 1}, {{5, 41, 7}, 42}, {{-3, -41}, 0}};
    for (const Case& c : cases) {
        Exec(QStringLiteral("delete from ZAKAZ"));
        for (int n : c.numbers)
            Exec(QStringLiteral("insert into ZAKAZ (DOCDATE, DOCN) values ('2024-02-02', ?)"), {n});
        TDrawDedarRow row(main.get(), main.get());
        EXPECT_EQ(row.NewSketchNumber(), c.expected);
        EXPECT_EQ(Generator(), c.expected);
    }
    EXPECT_EQ(NewSketch()->Row().DocN(), 0);  // the table holds -3 and -41 now
}

// Cancelling "Заказ" closes the editor without a question and leaves no row behind: the user
// made nothing. The number stays taken.
TEST_F(SketchRow, CancellingTheOrderDialogOfANewSketchClosesItsEditorAndRemovesItsRow) {
    zakazAnswer = false;
    EXPECT_EQ(NewSketch(), nullptr);
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'|').toStdString();
    SqlQuery q(main.get());
    q.SetSQL(QStringLiteral("select count(*) N from ZAKAZ where DOCN=4"));
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 0);
    zakazAnswer = true;
    EXPECT_EQ(NewSketch()->Row().DocN(), 5);
}

// The close question comes exactly when saving would change the row; saving twice without a
// change writes the same bytes.
TEST_F(SketchRow, SavingTwiceLeavesTheSameBytesAndNoQuestion) {
    Firm_Dedar_Sets().IsArhivModel = true;
    TfmDrawDedar* w = OpenSmall();
    EXPECT_FALSE(w->WouldAskToSave());
    w->Model().SetSkidkaZakaz(Fixed(5));
    EXPECT_TRUE(w->WouldAskToSave());
    EXPECT_FALSE(w->atbStat->findChild<QAction*>(QStringLiteral("paSavedItem"))->isVisible());
    w->SaveExecute();
    // The state panel says that it saved, and when.
    EXPECT_TRUE(w->atbStat->findChild<QAction*>(QStringLiteral("paSavedItem"))->isVisible());
    EXPECT_TRUE(w->paSaved->text().startsWith(QStringLiteral("Сохранено в "))) << w->paSaved->text().toStdString();
    const auto first = Stored(kSmallDate, kSmallDocN);
    EXPECT_EQ(first.first, "ZLIB");
    w->SaveExecute();
    EXPECT_EQ(Stored(kSmallDate, kSmallDocN), first);
    EXPECT_EQ(DecodeSketch(first.first, first.second), DecodeSketch("ZLIB", EncodeSketch(w->Model().GetXMLText(), true).Data));
    EXPECT_FALSE(w->WouldAskToSave());
    EXPECT_TRUE(Close(w));
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

// Rows of every mark: read by their mark, and written back as the firm settings say.
TEST_F(SketchRow, LegacyAndPlainRowsAreConvertedOnSave) {
    const QByteArray text = SmallModelText();
    struct Case {
        QVariant mark;
        QByteArray data;
        bool compress;
        QString savedMark;
    } cases[] = {
        {"SQZ", SplayCompress(text), true, "ZLIB"},
        {"zlib", text, true, "ZLIB"},  // not the mark: plain text
        {QVariant(), text, true, "ZLIB"},
        {"ZLIB", EncodeSketch(text, true).Data, false, ""},
    };
    for (const Case& c : cases) {
        StoreSmall(c.mark, c.data);
        Firm_Dedar_Sets().IsArhivModel = c.compress;
        TfmDrawDedar* w = OpenSmall();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Model().ItemDedar()->Sect()->Count(), 2) << c.mark.toString().toStdString();
        w->SaveExecute();
        const auto saved = Stored(kSmallDate, kSmallDocN);
        EXPECT_EQ(saved.first, c.savedMark) << c.mark.toString().toStdString();
        EXPECT_EQ(DecodeSketch(saved.first, saved.second),
                  DecodeSketch(saved.first, EncodeSketch(w->Model().GetXMLText(), c.compress).Data));
        EXPECT_FALSE(w->WouldAskToSave());
        Close(w);
    }
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

// A row that cannot be read is shown with the reason; it is not written over without a Yes,
// and closing asks nothing.
TEST_F(SketchRow, ADamagedRowIsNeverWrittenOverSilently) {
    const QByteArray garbage("\x78\x9c this is no zlib stream");
    for (auto [mark, data] : {std::pair<QVariant, QByteArray>{"ZLIB", garbage},
                              std::pair<QVariant, QByteArray>{"BPE", QByteArray(70000, '\x81')},
                              std::pair<QVariant, QByteArray>{QVariant(), "<Model>no sketch</Model>"}}) {
        StoreSmall(mark, data);
        dialogs->errors.clear();
        dialogs->questions.clear();
        TfmDrawDedar* w = OpenSmall();
        ASSERT_TRUE(w);
        ASSERT_EQ(dialogs->errors.size(), 1) << mark.toString().toStdString();
        EXPECT_TRUE(dialogs->errors[0].startsWith("Эскиз № 1 от 25.01.2024 не прочитан: ")) << dialogs->errors[0].toStdString();
        EXPECT_TRUE(w->Row().LoadFailed());
        EXPECT_FALSE(w->WouldAskToSave());

        dialogs->answers = {false};
        w->SaveExecute();
        EXPECT_EQ(dialogs->questions.size(), 1);
        EXPECT_EQ(Stored(kSmallDate, kSmallDocN).second, data);
        EXPECT_TRUE(w->paSaved->text().isEmpty());  // declined: nothing saved to show
        EXPECT_TRUE(Close(w));
        EXPECT_EQ(dialogs->questions.size(), 1);  // no save question
    }
    TfmDrawDedar* w = OpenSmall();
    dialogs->answers = {true};
    w->SaveExecute();
    EXPECT_NE(Stored(kSmallDate, kSmallDocN).second, QByteArray("<Model>no sketch</Model>"));
    EXPECT_FALSE(w->Row().LoadFailed());
    Close(w);

    // Read in part (a damaged level skipped): the reader said what; closing asks as usual,
    // and the save asks before writing the rest over the whole.
    QByteArray partly = SmallModelText();
    partly.insert(partly.indexOf("<Sect_>") + 7, "<Stray/>");
    StoreSmall(QVariant(), partly);
    dialogs->errors.clear();
    dialogs->questions.clear();
    w = OpenSmall();
    EXPECT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(w->Row().LoadPartial());
    EXPECT_TRUE(w->WouldAskToSave());
    dialogs->answers = {true, false};  // save: yes; write over the whole: no
    EXPECT_FALSE(Close(w));
    EXPECT_EQ(dialogs->questions.size(), 2);
    EXPECT_TRUE(dialogs->questions[1].contains("не был прочитан из базы данных целиком")) << dialogs->questions[1].toStdString();
    EXPECT_EQ(Stored(kSmallDate, kSmallDocN).second, partly);
}

// A save that fails while closing is reported and keeps the editor open with its changes.
TEST_F(SketchRow, ASaveThatFailsKeepsTheEditorOpen) {
    Exec(QStringLiteral("create exception E_NO_SAVE 'Эскизы сейчас не сохраняются'"));
    Exec(QStringLiteral("grant usage on exception E_NO_SAVE to public"));
    Exec(QStringLiteral("create trigger ZAKAZ_NO_SAVE for ZAKAZ before update as begin exception E_NO_SAVE; end"));
    TfmDrawDedar* w = OpenSmall();
    const auto before = Stored(kSmallDate, kSmallDocN);
    w->Model().SetSkidkaZakaz(Fixed(7));
    dialogs->answers = {true};
    EXPECT_FALSE(Close(w));
    EXPECT_EQ(dialogs->questions, QStringList{"Сохранить данные?"});
    EXPECT_TRUE(w->ErrorDB->MessageDB().Message.contains("Эскизы сейчас не сохраняются"))
        << w->ErrorDB->MessageDB().Message.toStdString();
    EXPECT_EQ(w->Model().SkidkaZakaz(), Fixed(7));
    EXPECT_EQ(Stored(kSmallDate, kSmallDocN), before);
    EXPECT_TRUE(w->WouldAskToSave());

    // The row gone from another workstation: reported, not written anew.
    Exec(QStringLiteral("drop trigger ZAKAZ_NO_SAVE"));
    Exec(QStringLiteral("delete from ZAKAZ where DOCN=1"));
    dialogs->errors.clear();
    dialogs->answers = {true};
    EXPECT_FALSE(Close(w));
    ASSERT_EQ(dialogs->errors.size(), 1);
    EXPECT_TRUE(dialogs->errors[0].contains("удалён")) << dialogs->errors[0].toStdString();
    EXPECT_TRUE(Stored(kSmallDate, kSmallDocN).second.isEmpty());
    // "No" always closes.
    dialogs->answers = {false};
    EXPECT_TRUE(Close(w));
}

// Another workstation saved the sketch since this editor read it: the user chooses.
TEST_F(SketchRow, ASaveInBetweenIsNeverOverwrittenSilently) {
    Firm_Dedar_Sets().IsArhivModel = true;
    TfmDrawDedar* mine = OpenSmall();
    mine->Model().SetSkidkaZakaz(Fixed(3));
    const QByteArray theirs = EncodeSketch(SmallModelText(), true).Data;
    Exec(QStringLiteral("update ZAKAZ set MODELSHKAF=? where DOCN=1"), {theirs});

    dialogs->answers = {false};
    mine->SaveExecute();
    ASSERT_EQ(dialogs->questions.size(), 1);
    EXPECT_TRUE(dialogs->questions[0].contains("сохранён с другого рабочего места")) << dialogs->questions[0].toStdString();
    EXPECT_EQ(Stored(kSmallDate, kSmallDocN).second, theirs);

    dialogs->answers = {true};
    mine->SaveExecute();
    EXPECT_EQ(Stored(kSmallDate, kSmallDocN).second, mine->Row().GetSaveData(mine->Model()));
    EXPECT_NE(Stored(kSmallDate, kSmallDocN).second, theirs);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();

    // Two editors of one program on one sketch meet the same way.
    TfmDrawDedar* other = OpenSmall();
    other->Model().SetSkidkaZakaz(Fixed(9));
    other->SaveExecute();
    mine->Model().SetSkidkaZakaz(Fixed(4));
    dialogs->answers = {false};
    dialogs->questions.clear();
    mine->SaveExecute();
    EXPECT_EQ(dialogs->questions.size(), 1);
    EXPECT_EQ(Stored(kSmallDate, kSmallDocN).second, other->Row().GetSaveData(other->Model()));
}

// "Сохранить в файл" after a file was loaded writes that file again, asking first.
TEST_F(SketchRow, SaveToFileAfterALoadWritesThatFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sketch.txt"));
    TfmDrawDedar* w = OpenLarge();
    QStringList asked;
    w->AskFile = [&](bool save, const QString& filter, const QString& name, const QString& suffix) {
        asked << QStringLiteral("%1 %2 %3 %4").arg(save).arg(filter, name, suffix);
        return file;
    };
    w->SaveAsExecute();
    ASSERT_TRUE(QFile::exists(file));
    w->LoadFromFileExecute();
    EXPECT_EQ(TfmDrawDedar::LastXmlFile(), file);
    w->Model().SetSkidkaZakaz(Fixed(11));
    dialogs->answers = {true};
    w->SaveToFileExecute();
    EXPECT_EQ(dialogs->questions, QStringList{"Перезаписать файл ?"});
    EXPECT_EQ(asked, (QStringList{"1 XML-файл|*.xml|Все файлы|*.*  .txt", "0 XML-файл|*.xml|Все файлы|*.*  .txt"}));
    TModelDedar_ListCollection reread;
    reread.LoadFromXMLFile(file);
    EXPECT_EQ(reread.SkidkaZakaz(), Fixed(11));
    // The row was not touched by the files.
    EXPECT_TRUE(w->WouldAskToSave());
}

// The rows around the sketch are read when asked; consumption rows get their ids from the
// new-id helper, so two editors never collide.
TEST_F(SketchRow, ConsumptionRowsOfTwoEditorsGetTheirOwnIds) {
    TfmDrawDedar* a = OpenSmall();
    TfmDrawDedar* b = OpenSmall();
    EXPECT_FALSE(a->Row().iqZak.Active());
    a->Row().OpenDetails();
    EXPECT_EQ(a->Row().iqZak.FieldByName("GROUPZAKID").AsInteger(), 1);
    EXPECT_EQ(a->Row().itFirms.FieldByName("KODF").Value(), a->Row().iqZak.FieldByName("KODF").Value());
    EXPECT_EQ(a->Row().itSyst.FieldByName("SYSTID").AsInteger(), 1);
    for (TfmDrawDedar* w : {a, b}) {
        w->Row().OpenDetails();
        w->Row().itRash.Append();
        w->Row().itRash.FieldByName("KOL").SetValue(QVariant::fromValue(Fixed(1)));
    }
    a->Row().itRash.Post();
    b->Row().itRash.Post();
    SqlQuery q(main.get());
    q.SetSQL(QStringLiteral("select DOCN, RASHID from RASHOD where DOCN=1 order by RASHID"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    const int first = q.FieldByName("RASHID").AsInteger();
    q.Next();
    EXPECT_EQ(q.FieldByName("RASHID").AsInteger(), first + 1);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

}  // namespace
