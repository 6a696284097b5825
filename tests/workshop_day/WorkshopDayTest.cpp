// A workshop's day on a fresh demo set, as a clerk meets it: the login, a new customer and
// order, a new sketch of that order drawn with the editor's tools through the calls the
// mouse makes, its recalculation and parts list, the printed sketch, saving and opening it
// again from the sketch journal, its consumption, and the administrator who finds the
// clerk's order after logging in.
//
// The parts list is compared with golden/clerks-wardrobe.txt; after an intended change of the
// calculation, the demo data or the editor's defaults, rewrite it with
//   DEDAR_WRITE_GOLDEN=1 build/tests/workshop_day/tests_workshop_day --gtest_filter='WorkshopDay.*'
// and read the difference before committing it.
#include "WorkshopDayFixture.h"

#include "app/GZakDedar.h"
#include "app/DatePeriod.h"
#include "app/RashDedar.h"
#include "app/RashPer.h"
#include "editor/SpisComplekt.h"
#include "app/ViewZakaz.h"
#include "app/ZakazFirmDedar.h"
#include "editor/DrawDedar.h"
#include "lib/tree/TDBTreeAvtomat.h"
#include "tests/fixtures/Screenshots.h"
#include "tests/model/db/RecalcDump.h"

#include <QAction>

namespace {

constexpr int kOrderNumber = 501;  // no demo order carries it
const QString kCustomer = QStringLiteral("Мельник Ирина");

class WorkshopDay : public WorkshopDayFixture {
protected:
    QString Errors() { return rec->errors.join(u'\n'); }
};

TEST_F(WorkshopDay, AClerksOrderFromTheJournalToThePrintedSketchAndBack) {
    ASSERT_TRUE(LogIn("clerk", DemoSet::kClerkPassword)) << Errors().toStdString();
    SaveScreenshot(*main, QStringLiteral("main-window"));

    // A new customer in the customers book.
    ASSERT_TRUE(Menu("aZakazchik"));
    auto* customers = Newest<TfmZakazFirmDedar>();
    ASSERT_TRUE(customers);
    customers->DBTreeAvtomat->GotoNode(2);
    customers->itFirms.Append();
    customers->itFirms.FieldByName("NAMEF").SetAsString(kCustomer);
    customers->itFirms.Post();
    const int kodF = customers->itFirms.FieldByName("KODF").AsInteger();
    customers->Frame()->close();

    // A new order for that customer in the orders journal.
    ASSERT_TRUE(Menu("aZakaz"));
    auto* orders = Newest<TfmGZakDedar>();
    ASSERT_TRUE(orders);
    orders->itGZak.Append();
    orders->itGZak.FieldByName("NZAKAZ").SetAsInteger(kOrderNumber);
    orders->itGZak.Post();
    const int orderId = orders->itGZak.FieldByName("GROUPZAKID").AsInteger();
    WhenModal<TfmZakazFirmDedar>([kodF](TfmZakazFirmDedar& book) {
        book.DBTreeAvtomat->GotoNode(2);
        ASSERT_TRUE(book.itFirms.Locate("KODF", kodF));
        book.acOk->trigger();
    });
    orders->ChooseCustomer();
    EXPECT_EQ(orders->itGZak.FieldByName("ZakazchCalc").AsString().trimmed(), kCustomer);
    ASSERT_TRUE(Errors().isEmpty()) << Errors().toStdString();
    SaveScreenshot(*main, QStringLiteral("orders-journal"));

    // A new sketch of that order, its "Заказ" and overall size answered as they open.
    ModalAnswers answers([](QWidget& modal) { workshop::AnswerNewSketch(modal, kOrderNumber); });
    ASSERT_TRUE(Menu("aNewZakaz"));
    answers.stop();
    QPointer<TfmDrawDedar> editor = Newest<TfmDrawDedar>();
    ASSERT_TRUE(editor);
    const int docN = editor->Row().DocN();
    const QDateTime docDate = editor->Row().itZakaz.FieldByName("DOCDATE").AsDateTime();
    EXPECT_EQ(editor->Row().itZakaz.FieldByName("GROUPZAKID").AsInteger(), orderId);
    ASSERT_EQ(editor->Model().ItemDedar()->Sect()->Count(), 1) << "the new sketch's cabinet";

    workshop::DrawWardrobe(*editor, *rec.operator->());
    EXPECT_EQ(editor->Model().ItemDedar()->Sect()->Count(), 5);
    EXPECT_EQ(editor->Model().ItemDedar()->Doors()->Count(), 1);
    editor->SubWindow()->showMaximized();
    SaveScreenshot(*main, QStringLiteral("sketch-editor"));

    // F9: the recalculation and its parts list, against the golden recalculation.
    editor->Action(QStringLiteral("aCalc"))->trigger();
    MdiHost::FlushDeletes();
    auto* parts = Newest<TfmSpisComplekt>();
    ASSERT_TRUE(parts);
    TArrComplDoc_ListCollection& lines = *editor->Model().ItemDedar()->ComplDoc();
    ASSERT_EQ(parts->Data().rmdDedar.RecordCount(), lines.Count());
    ExpectGolden(Dump(editor->Model(), *rec), QStringLiteral("tests/workshop_day/golden/clerks-wardrobe.txt"));
    SaveScreenshot(*parts, QStringLiteral("parts-list"));

    // "Печать": the printed sketch, read back from its PDF.
    editor->Action(QStringLiteral("aPrint"))->trigger();
    const QString printed = PdfText(reports.pdf);
    for (int i = 0; i < lines.Count(); ++i)
        EXPECT_TRUE(printed.contains(lines.GetItem(i)->NameElem().simplified())) << lines.GetItem(i)->NameElem().toStdString();
    EXPECT_TRUE(printed.contains(kCustomer)) << printed.toStdString();
    SaveScreenshot(PdfPage(reports.pdf), QStringLiteral("printed-sketch"));

    // Saved, closed, and opened again from the sketch journal: the same cabinet.
    editor->Action(QStringLiteral("aSave"))->trigger();
    const QString saved = dir.filePath(QStringLiteral("saved.xml"));
    editor->Model().SaveToXMLFile(saved);
    editor->Frame()->close();
    MdiHost::FlushDeletes();
    ASSERT_TRUE(editor.isNull()) << "the editor asked: " << rec->questions.join(u'|').toStdString();

    ASSERT_TRUE(Menu("aViewEskiz"));
    auto* journal = Newest<TfmViewZakaz>();
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->iqZakaz.Locate("DOCN", docN));
    journal->acOpenDoc->trigger();
    MdiHost::FlushDeletes();
    editor = Newest<TfmDrawDedar>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->Row().DocN(), docN);
    const QString reopened = dir.filePath(QStringLiteral("reopened.xml"));
    editor->Model().SaveToXMLFile(reopened);
    QFile a(saved), b(reopened);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    // Its consumption, written by the save: the editor's "Расход" lists the sketch's rows, and
    // "Расход за период" of the working period the order paid today.
    editor->Action(QStringLiteral("aRash"))->trigger();
    MdiHost::FlushDeletes();
    ASSERT_TRUE(Newest<TfmRashDedar>());
    EXPECT_FALSE(Newest<TfmRashDedar>()->iqRash.IsEmpty());
    WhenModal<TfmDatePeriod>([](TfmDatePeriod& period) { period.accept(); });
    ASSERT_TRUE(Menu("aRashod"));
    ASSERT_TRUE(Newest<TfmRashPer>());
    EXPECT_FALSE(Newest<TfmRashPer>()->Shown().IsEmpty());
    EXPECT_TRUE(Errors().isEmpty()) << Errors().toStdString();
    CloseMain();

    // The administrator logs in and finds the clerk's order and its sketch.
    ASSERT_TRUE(LogIn("admin", DemoSet::kAdminPassword)) << Errors().toStdString();
    ASSERT_TRUE(Menu("aZakaz"));
    orders = Newest<TfmGZakDedar>();
    ASSERT_TRUE(orders);
    orders->cbAllRec->setChecked(true);
    orders->RefreshZak();
    ASSERT_TRUE(orders->itGZak.Locate("GROUPZAKID", orderId));
    EXPECT_EQ(orders->itGZak.FieldByName("NZAKAZ").AsInteger(), kOrderNumber);
    EXPECT_EQ(orders->itGZak.FieldByName("ZakazchCalc").AsString().trimmed(), kCustomer);
    EXPECT_EQ(docDate.date(), QDate::currentDate());
}

}  // namespace
