// Recalculation, currency and printing of a sketch without its window: the 24 report
// variables over the document lines, the printed sketch template, the currency of the
// prices, the recalculation's question and the print command's steps.
#include "editor/InpValut.h"
#include "editor/ReportService.h"
#include "editor/SketchCalc.h"
#include "editor/SketchReport.h"
#include "lib/AppConsts.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/RefData.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportValues.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"

#include <QListWidget>
#include <QSet>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Checks what a sketch prints and the steps that lead to it, with recorded dialogs, lambda hooks
// and a fake report service standing in for windows. Each fixture test starts from one model with
// two document lines and one part. TSketchReport turns that model, its Row and its Options into
// named values, while TSketchCalc sets the currency, recalculates and drives the print command.
// The document lines and the parts list feed different totals, so a change to the fixture's
// numbers moves expectations in several tests. Some state outlives a test (the report service, the
// last entered numbers, the reference data, the work date), and tests that change it put it back
// at their end.
class SketchPrint : public ::testing::Test {
protected:
    void SetUp() override {
        TFirm_Dedar_Sets& firm = StartFirmDedarSets(QString());
        firm.ReklText = QStringLiteral("Шкафы на заказ");
        firm.NameCurrVal = QStringLiteral("грн");
        model = std::make_unique<TModelDedar_ListCollection>();
        model->SetSkidkaZakaz(Fixed(5));
        model->Vals()->SetNameCurrVal(QStringLiteral("грн"));
        addLine(QStringLiteral("Корпус"), QStringLiteral("Полка"), QStringLiteral("800x500"), Fixed(2), 100.25, 5.01, 95.24);
        // Raw values carry four decimals, so 15000 is a quantity of 1.5, which prints as "1,5".
        addLine(QStringLiteral("Двери"), QStringLiteral("Зеркало"), QStringLiteral("1200x2400"), Fixed::fromRaw(15000), 200.5, 10.03, 190.47);
        TArrComplect_ListCollection& parts = *model->ItemDedar()->Compl();
        parts.SetSummaMontag(Fixed(30));
        // The parts list gives the product cost, independently of the two document lines: 3 x
        // 100.5 = 301.5, and with the 30 for mounting 331.5.
        TComplect_CollectionItem* part = parts.Add();
        part->SetKolNorm(Fixed(3));
        part->SetCena(100.5);
        // The drawing comes through a callback. Here it yields a null image, as the tests that use
        // this report only read variables.
        data = std::make_unique<TSketchReport>(*model, [] { return QImage(); });
        // The blanks around the city and the address are deliberate: the printed address must come
        // out trimmed, as "Киев, ул. Лесная, 3".
        data->Row = {.docN = 7, .eskizN = 2, .docDate = QDateTime(QDate(2024, 3, 1), QTime(10, 30)), .nZakaz = 15,
                     .nZakNeof = 0, .city = QStringLiteral(" Киев "), .address = QStringLiteral(" ул. Лесная, 3 "),
                     .phones = QStringLiteral("044 123"), .firm = QStringLiteral("ООО Дом"), .fio = QStringLiteral("Иванов И.")};
    }

    // Stores the amounts as given and calculates nothing, so the caller keeps them consistent with
    // the 5 percent discount: 100.25 gives 5.0125, rounded to 5.01, which leaves 95.24.
    void addLine(const QString& group, const QString& name, const QString& size, Fixed kol, double sum, double discount,
                 double total) {
        TComplDoc_CollectionItem* l = model->ItemDedar()->ComplDoc()->Add();
        l->SetGroupName(group);
        l->SetNameElem(name);
        l->SetRazm(size);
        l->SetColor(QStringLiteral("Белый"));
        l->SetKol(kol);
        l->SetCenaSum(sum);
        l->SetSumSkidka(discount);
        l->SetVsego(total);
    }

    // Compares values in their printed form, with a decimal comma. A test that must tell a missing
    // value from an empty one calls data->Value and isValid instead.
    QString text(const QString& name) const { return ReportValueText(data->Value(name)); }

    ScopedRecordingDialogs dialogs;
    // Declared before data, which is built over *model: members are destroyed in reverse order, so
    // the report goes before its model.
    std::unique_ptr<TModelDedar_ListCollection> model;
    std::unique_ptr<TSketchReport> data;
};

// A report module that records what the editor asks of it.
class RecordingReports : public TReportService {
public:
    // What SelectReport returns: with 1 the print goes on, with 2 it stops as cancelled.
    int answer = 1;
    int selected = 0;
    int printed = 0;
    int SelectReport(TSelRepInfo& info, int moduleId, int defRepId, QWidget*) override {
        ++selected;
        EXPECT_EQ(moduleId, 49);
        EXPECT_EQ(defRepId, -1);
        // Stands for the user's choice. PrintReport expects the same id, which shows that the
        // editor hands the chooser's info on to the printing.
        info.DefRepID = 1;
        return answer;
    }
    void PrintReport(Report&, const TSelRepInfo& info, QWidget*) override {
        ++printed;
        EXPECT_EQ(info.DefRepID, 1);
    }
};

}  // namespace

TEST_F(SketchPrint, VariablesOfTheLinesTheOrderAndTheTotals) {
    // BeginDoc leaves the report on the first line, so a single Next reaches the second, and "№"
    // prints 2.
    data->BeginDoc();
    data->udReport.Next();  // the second line
    // All 24 variables are read from one position. Names are matched without regard to case, hence
    // "элемент" and "РАЗМЕРЫ" here. "ЦенаВсего" equals the sums of both lines, 100.25 + 200.5 =
    // 300.75. The product's total discount is 0 although the lines have discounts of their own, so
    // the cost stays 301.5 + 30 = 331.5.
    const struct {
        const char16_t* name;
        const char16_t* value;
    } cases[] = {
        {u"ГруппаЭлементов", u"Двери"}, {u"элемент", u"Зеркало"}, {u"РАЗМЕРЫ", u"1200x2400"}, {u"Цвет", u"Белый"},
        {u"Количество", u"1,5"}, {u"Цена", u"200,5"}, {u"СуммаСкидки", u"10,03"}, {u"СуммаВсего", u"190,47"},
        {u"№", u"2"}, {u"ЦенаВсего", u"300,75"}, {u"ReklText", u"Шкафы на заказ"}, {u"НазваниеВалюты", u"грн"},
        {u"ПроцентСкидки", u"5"}, {u"СуммаМонтажа", u"30"}, {u"СуммаИзделияБезСкидки", u"301,5"},
        {u"ОбщаяСуммаСкидки", u"0"}, {u"СтоимостьИзделия", u"331,5"}, {u"ДатаДок", u"01.03.2024 10:30:00"},
        {u"ДатаМонтажа", u""}, {u"ЗаказN", u"А Заказ № 15.2"}, {u"Адрес", u"Киев, ул. Лесная, 3"},
        {u"Телефоны", u"044 123"}, {u"Фирма", u"ООО Дом"}, {u"ФИО", u"Иванов И."},
    };
    for (const auto& c : cases) EXPECT_EQ(text(QString::fromUtf16(c.name)), QString::fromUtf16(c.value)) << QString::fromUtf16(c.name).toStdString();
    EXPECT_EQ(TSketchReport::VariableNames().size(), 24);
    // An unknown name gives an invalid value instead of an error, so a misspelt variable in a
    // template would go unnoticed without a check of its own.
    EXPECT_FALSE(data->Value(QStringLiteral("Неизвестная")).isValid());
    data->udReport.Next();
    EXPECT_TRUE(data->udReport.Eof());
    EXPECT_FALSE(data->Value(QStringLiteral("Элемент")).isValid());  // past the last line
}

TEST_F(SketchPrint, OrderNumberInItsFourForms) {
    // Eskiz prints the document number 7 and Neof its own number, where 0 prints as nothing. Ofic
    // joins order and sketch as 15.2, drops the suffix when the sketch number is null, and prints
    // no number at all when the order is 0. Input drops a second number of 0 but keeps a second
    // number without a first, as ".3".
    const struct {
        TSketchNumber number;
        int nZakaz, nZakNeof;
        QVariant eskizN;
        TEnteredNumbers entered;
        const char16_t* printed;
    } cases[] = {
        {TSketchNumber::Eskiz, 15, 0, 2, {}, u"Эскиз № 7"},
        {TSketchNumber::Neof, 15, 0, 2, {}, u"Заказ № "},
        {TSketchNumber::Neof, 15, 31, 2, {}, u"Заказ № 31"},
        {TSketchNumber::Ofic, 15, 0, 2, {}, u"А Заказ № 15.2"},
        {TSketchNumber::Ofic, 15, 0, QVariant(), {}, u"А Заказ № 15"},
        {TSketchNumber::Ofic, 0, 0, 2, {}, u"А Заказ № "},
        {TSketchNumber::Input, 15, 0, 2, {12, 0}, u"Заказ № 12"},
        {TSketchNumber::Input, 15, 0, 2, {12, 3}, u"Заказ № 12.3"},
        {TSketchNumber::Input, 15, 0, 2, {0, 3}, u"Заказ № .3"},
    };
    for (const auto& c : cases) {
        data->Options.number = c.number;
        data->Row.nZakaz = c.nZakaz;
        data->Row.nZakNeof = c.nZakNeof;
        data->Row.eskizN = c.eskizN;
        // The entered numbers are shared beyond this test, and only the Input form prints them.
        // They are cleared after the loop so that no later test starts with 0 and 3.
        LastEnteredNumbers() = c.entered;
        EXPECT_EQ(text(QStringLiteral("ЗаказN")), QString::fromUtf16(c.printed));
    }
    LastEnteredNumbers() = {};
}

TEST_F(SketchPrint, MontageDatesAndTheCustomerLeftOut) {
    // Qt turns an invalid time beside a valid date into midnight, so march5 is a valid moment.
    // Only a default QDateTime counts as a missing date.
    const QDateTime march5(QDate(2024, 3, 5), QTime()), march7(QDate(2024, 3, 7), QTime(9, 0));
    const struct {
        QDateTime first, second;
        const char* printed;
    } cases[] = {{march5, march7, "5.3-7.3"}, {QDateTime(), march7, "7.3"}, {march5, QDateTime(), "5.3"}, {{}, {}, ""}};
    // Dates print as day and month without leading zeros or time. The dash appears only when both
    // are set, so a lone second date prints as "7.3".
    for (const auto& c : cases) {
        data->Row.dateMontag = c.first;
        data->Row.dateMontag2 = c.second;
        EXPECT_EQ(text(QStringLiteral("ДатаМонтажа")), QString::fromLatin1(c.printed));
    }
    // A city of blanks counts as empty after trimming, and its comma goes with it.
    data->Row.city = QStringLiteral("  ");
    EXPECT_EQ(text(QStringLiteral("Адрес")), QStringLiteral("ул. Лесная, 3"));
    data->Options.hideCustomer = true;
    for (const char16_t* name : {u"Адрес", u"Телефоны", u"Фирма", u"ФИО"})
        EXPECT_FALSE(data->Value(QString::fromUtf16(name)).isValid());
    EXPECT_EQ(text(QStringLiteral("ЗаказN")), QStringLiteral("А Заказ № 15.2"));  // the order still prints
}

TEST_F(SketchPrint, TheDemoTemplatesPrintEveryLineTheDrawingAndTheTotal) {
    QImage drawing(300, 200, QImage::Format_RGB32);
    drawing.fill(Qt::darkGreen);
    // A report of its own, because the fixture's has no picture. The row is copied from the
    // fixture, so the customer and the order are the same.
    TSketchReport printed(*model, [&] { return drawing; });
    printed.Row = data->Row;
    for (const char* file : {"Eskiz.frf", "EskizNoPrice.frf"}) {
        SCOPED_TRACE(file);
        Report report;
        printed.Attach(report);
        QSet<QString> unknown;
        // Set after Attach, so that nothing Attach assigns can replace it. It still answers each
        // request through Value and only notes the names that VariableNames does not list,
        // ignoring case as the lookup does.
        report.OnGetValue = [&](const QString& name, QVariant& value) {
            if (!TSketchReport::VariableNames().contains(name, Qt::CaseInsensitive)) unknown << name;
            value = printed.Value(name);
        };
        report.LoadFromFile(SourceFile(QStringLiteral("db/demo/report/") + QString::fromLatin1(file)));
        auto prepared = report.Prepare();
        EXPECT_TRUE(unknown.isEmpty()) << unknown.values().join(u' ').toStdString();
        const QString body = prepared->Body().toPlainText();
        EXPECT_TRUE(body.contains(QStringLiteral("Полка")));
        EXPECT_TRUE(body.contains(QStringLiteral("Зеркало")));
        // Stops the test here if the count is wrong, as the next line indexes the first image.
        ASSERT_EQ(prepared->Images().size(), 1u);
        EXPECT_EQ(prepared->Images()[0].second, drawing);
        if (QLatin1String(file) == QLatin1String("Eskiz.frf")) {
            EXPECT_TRUE(body.contains(QStringLiteral("Иванов И.")));
            EXPECT_TRUE(body.contains(QStringLiteral("331,50 грн")));  // the product cost
            EXPECT_TRUE(body.contains(QStringLiteral("300,75 грн")));  // the lines' total
        }
    }
}

TEST_F(SketchPrint, CurrencyWithoutARateIsReportedAndCountsAsOne) {
    MemoryRefData ref;
    InstallRefData(&ref);
    // The only rate known is 41.25 for the euro, dated 1 January. The work date of 1 June below
    // shows that an earlier rate still applies.
    ref.AddRate(QStringLiteral("евро"), QDate(2024, 1, 1), Fixed::fromRaw(412500));
    const QDate workDate = System_Sets().workDate;
    System_Sets().workDate = QDate(2024, 6, 1);
    model->Vals()->SetNameBaseVal(QStringLiteral("евро"));
    TSketchCalc calc(*model);
    calc.Options().askCurrency = true;
    QStringList offered;
    calc.Hooks.askCurrency = [&](const QString& current) -> std::optional<QString> {
        offered << current;
        return QStringLiteral("USD");
    };
    // The hook is offered the current currency, and its answer is stored before the rate is looked
    // up. USD has no rate, so the error is reported and 1 is used, while the base currency still
    // gets its 41.25.
    calc.SetKursVal();
    EXPECT_EQ(offered, QStringList{QStringLiteral("грн")});
    EXPECT_EQ(model->Vals()->NameCurrVal(), QStringLiteral("USD"));
    EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("Не найден курс для USD")});
    EXPECT_EQ(model->Vals()->KursCurrVal(), Fixed(1));
    EXPECT_EQ(model->Vals()->KursBaseVal(), Fixed::fromRaw(412500));

    calc.Hooks.askCurrency = [](const QString&) { return std::nullopt; };  // "Отмена" keeps it
    calc.SetKursVal();
    EXPECT_EQ(model->Vals()->NameCurrVal(), QStringLiteral("USD"));
    calc.Options().askCurrency = false;  // not asked: the firm's currency
    calc.SetKursVal();
    EXPECT_EQ(model->Vals()->NameCurrVal(), QStringLiteral("грн"));
    // ref is a local object, so it must be uninstalled before it goes out of scope. The work date
    // is shared as well and gets its old value back.
    InstallRefData(nullptr);
    System_Sets().workDate = workDate;
}

TEST_F(SketchPrint, RecalculationAsksOnlyOverAPartsList) {
    TSketchCalc calc(*model);
    int refreshed = 0, listed = 0;
    calc.Hooks.refreshFromRow = [&] { ++refreshed; };
    calc.Hooks.showPartsList = [&] { ++listed; };
    // The fixture's one part makes the list non-empty, which is what brings up the question. No
    // answer is queued, and the recorder then answers No.
    calc.CalcExecute();  // answered No
    ASSERT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(dialogs->asked[0].text, QStringLiteral("Перерасчитать комплектацию ?"));
    EXPECT_EQ(dialogs->asked[0].caption, QStringLiteral("Перерасчёт модели"));
    EXPECT_EQ(dialogs->asked[0].icon, DialogIcon::Warning);
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(listed, 1);  // the parts-list window opens all the same
    EXPECT_EQ(model->ItemDedar()->ComplDoc()->Count(), 2);

    // One Yes for the next question. The recalculation empties the parts list, so the call after
    // it has nothing to ask about and the count of questions stays at 2.
    dialogs->answers = {true};
    EXPECT_TRUE(calc.RecalcModel());
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(model->ItemDedar()->Compl()->Count(), 0);  // an empty cabinet has no parts
    EXPECT_TRUE(calc.RecalcModel());  // and no question the next time
    EXPECT_EQ(dialogs->asked.size(), 2u);
}

TEST_F(SketchPrint, PrintAsksNumbersThenTheChooserAndPrintsAfterADeclinedRecalculation) {
    RecordingReports reports;
    // Points the shared service at a local object, so it is set back to null at the end of the
    // test.
    ReportService() = &reports;
    TSketchCalc calc(*model);
    int rowsRead = 0;
    calc.Hooks.printRow = [&] {
        ++rowsRead;
        return data->Row;
    };
    calc.Options().number = TSketchNumber::Input;
    LastEnteredNumbers() = {4, 5};
    calc.Hooks.askNumbers = [](int& first, int& second) {
        EXPECT_EQ(first, 4);
        EXPECT_EQ(second, 5);
        return false;
    };
    // Declining the numbers ends the command before the chooser opens.
    EXPECT_FALSE(calc.PrintExecute(nullptr));
    EXPECT_EQ(reports.selected, 0);

    calc.Hooks.askNumbers = [](int& first, int& second) {
        first = 12;
        second = 0;
        return true;
    };
    reports.answer = 2;  // the chooser cancelled
    EXPECT_FALSE(calc.PrintExecute(nullptr));
    EXPECT_EQ(reports.printed, 0);
    // The chooser comes before the recalculation question, so cancelling it leaves nothing asked.
    EXPECT_TRUE(dialogs->asked.empty());
    EXPECT_EQ(LastEnteredNumbers().first, 12);  // kept for the next print

    reports.answer = 1;
    EXPECT_TRUE(calc.PrintExecute(nullptr));  // the question is answered No: the old lines print
    EXPECT_EQ(dialogs->asked.size(), 1u);
    EXPECT_EQ(reports.printed, 1);
    // The row is read once over the three print calls.
    EXPECT_EQ(rowsRead, 1);
    // The second number was entered as 0, so no suffix follows the 12.
    EXPECT_EQ(calc.ReportData().OrderNumberText(), QStringLiteral("Заказ № 12"));
    ReportService() = nullptr;
    LastEnteredNumbers() = {};
}

TEST(InpValut, ListsTheCurrenciesFromTheCurrentOne) {
    SchemaDatabase db(QStringLiteral("main"), true);
    // Declared after db and therefore destroyed before it, while the connection still exists.
    TfmInpValut dialog(db.connection(), QStringLiteral("евро"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Выбор валюты"));
    ASSERT_EQ(dialog.lbValut->count(), 2);
    // The list shows full names, whereas Chosen returns the short name that the constructor also
    // takes. ShortNames runs parallel to the rows, so an index in it is a row number.
    EXPECT_EQ(dialog.lbValut->currentItem()->text(), QStringLiteral("Евро"));
    EXPECT_EQ(dialog.Chosen(), QStringLiteral("евро"));
    dialog.lbValut->setCurrentRow(dialog.ShortNames().indexOf(QStringLiteral("грн")));
    EXPECT_EQ(dialog.Chosen(), QStringLiteral("грн"));
    // A currency that is not in the list selects the first row instead of leaving the list without
    // a selection.
    TfmInpValut unknown(db.connection(), QStringLiteral("USD"));
    EXPECT_EQ(unknown.lbValut->currentRow(), 0);
}
