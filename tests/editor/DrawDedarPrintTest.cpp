// The editor's F9 and "Печать" on the larger demo sketch: the print options of the menu, the
// recalculation, and the printed sketch (the demo template, written to PDF as the preview
// saves it) with the drawing, every document line, the customer and the total.
#include "EditorFixture.h"

#include "PdfReports.h"
#include "editor/SketchCalc.h"
#include "platform/report/ReportValues.h"
#include "tests/fixtures/PdfFiles.h"

#include <QAction>
#include <QTemporaryDir>

namespace {

class DrawDedarPrint : public EditorTest {
protected:
    DrawDedarPrint() {
        reports.pdf = dir.filePath(QStringLiteral("sketch.pdf"));
        ReportService() = &reports;
    }
    ~DrawDedarPrint() override { ReportService() = nullptr; }

    QTemporaryDir dir;
    PdfReports reports;
};

}  // namespace

TEST_F(DrawDedarPrint, MenuOptionsSetThePrint) {
    TfmDrawDedar* w = OpenLarge();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Action(QStringLiteral("aPrint"))->isEnabled());
    EXPECT_EQ(w->Calc().Options().number, TSketchNumber::Ofic);
    w->Action(QStringLiteral("aNEskiz"))->trigger();
    EXPECT_EQ(w->Calc().Options().number, TSketchNumber::Eskiz);
    EXPECT_FALSE(w->Action(QStringLiteral("aNomerOfic"))->isChecked());
    w->Action(QStringLiteral("aZaprosNomer"))->trigger();
    EXPECT_EQ(w->Calc().Options().number, TSketchNumber::Input);
    w->Action(QStringLiteral("aZaprVal"))->trigger();
    w->Action(QStringLiteral("aNoPrintInfoZak"))->trigger();
    EXPECT_TRUE(w->Calc().Options().askCurrency);
    EXPECT_TRUE(w->Calc().Options().hideCustomer);
    w->Action(QStringLiteral("aNoPrintInfoZak"))->trigger();
    EXPECT_FALSE(w->Calc().Options().hideCustomer);
}

TEST_F(DrawDedarPrint, F9RecalculatesAndOpensThePartsList) {
    TfmDrawDedar* w = OpenLarge();
    ASSERT_TRUE(w);
    int partsLists = 0;
    DrawDedarHooks().SpisComplekt = [&](TfmDrawDedar& editor) {
        EXPECT_EQ(&editor, w);
        ++partsLists;
    };
    ASSERT_EQ(w->Model().ItemDedar()->Compl()->Count(), 0);  // the stored sketch keeps no parts list
    w->Action(QStringLiteral("aCalc"))->trigger();
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_EQ(partsLists, 1);
    const int lines = w->Model().ItemDedar()->Compl()->Count();
    EXPECT_GT(lines, 10);
    EXPECT_EQ(w->Model().ItemDedar()->ComplDoc()->Count(), lines);
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join(u'\n').toStdString();
    w->Action(QStringLiteral("aCalc"))->trigger();  // answered No: the list stays, its window opens
    EXPECT_EQ(dialogs->questions, QStringList{QStringLiteral("Перерасчитать комплектацию ?")});
    EXPECT_EQ(partsLists, 2);
}

TEST_F(DrawDedarPrint, PrintsTheLargerSketchWithItsDrawingLinesCustomerAndTotal) {
    TfmDrawDedar* w = OpenLarge();
    ASSERT_TRUE(w);
    QImage drawing(640, 480, QImage::Format_RGB32);  // what the surface shows
    drawing.fill(Qt::white);
    if (!w->imDraw->Image()) w->imDraw->SetImage(&drawing);
    w->Action(QStringLiteral("aPrint"))->trigger();
    ASSERT_TRUE(QFile::exists(reports.pdf)) << dialogs->errors.join(u'\n').toStdString();
    ASSERT_EQ(reports.pictures.size(), 1u);
    EXPECT_EQ(reports.pictures[0], w->imDraw->Image()->size());

    const QString text = PdfText(reports.pdf);
    TArrComplDoc_ListCollection& lines = *w->Model().ItemDedar()->ComplDoc();
    ASSERT_GT(lines.Count(), 10);
    for (int i = 0; i < lines.Count(); ++i)
        EXPECT_TRUE(text.contains(lines.GetItem(i)->NameElem().simplified())) << lines.GetItem(i)->NameElem().toStdString();
    const QString total = ReportValueText(QVariant::fromValue(w->Model().ItemDedar()->Compl()->GetStoimIzdel()),
                                          QStringLiteral("#,##0.00"))
                            .replace(QChar(0xA0), u' ');
    // The text of a page comes in the order the reader finds it: the total may follow the
    // signature line written beside its label.
    EXPECT_TRUE(text.contains(QStringLiteral("Итого к оплате: ")));
    EXPECT_TRUE(text.contains(total + QStringLiteral(" грн"))) << total.toStdString() << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("А Заказ № 2.1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Коваленко Ольга Петровна")));
    EXPECT_TRUE(text.contains(QStringLiteral("г. Киев, ул. Саксаганского")));
    EXPECT_TRUE(text.contains(QStringLiteral("Дата монтажа 28.3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Страница 1 из %1").arg(reports.pages)));
}
