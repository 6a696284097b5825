// The order and sketch searches: the condition builder alone, then the result windows on the
// demo orders (1 Петренко Иван Сергеевич 18500, 2 Коваленко Ольга Петровна 32000, 3 Шевчук
// Андрей 12400) and sketches (DOCN 1..3).
#include "app/FindCriteria.h"
#include "app/ResultFind.h"
#include "platform/grid/DBGridEh.h"
#include "tests/app_orders/OrdersFixture.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The tests check searches at two levels. BuildSearchWhere gets criteria directly, and its clause
// and parameters are compared as text, with Params flattening the parameters to "P1=0 P2=7". The
// window tests register a WhenModal handler that fills and answers the criteria dialog, call
// StartFind, and read the found rows back as one space-separated string. The handler has to be
// registered first, because the dialog is answered from inside the call that opens it.
QString Params(const SearchWhere& w) {
    QStringList out;
    for (const WhereParam& p : w.params) out << p.name + u'=' + p.value.toString();
    return out.join(u' ');
}

TEST(SearchWhereTest, EachKindAddsItsConditionsWithEveryValueAsAParameter) {
    using K = SearchKind;
    const QDate d1(2024, 2, 1), d2(2024, 3, 31);
    // This variant has the QDate type but holds no date, so the builder meets a typed empty value,
    // not an untyped one.
    const QVariant noDate{QMetaType(QMetaType::QDate)};
    // For number and money ranges -1 means no bound, while 0 is a real one: 0 and 7 give two
    // conditions, -1 and 7 only the upper. Dates differ: one empty date drops the whole range, but
    // ZeroDate() drops just its own side. Money is rounded to four decimals, so 2000.123456 is
    // passed as 2000.1235.
    struct Case {
        const char* what;
        SearchCriterion c;
        const char* where;
        const char* params;
    } cases[] = {
        {"int range", {"N", K::IntRange, 0, 7}, "WHERE (N>=:P1)And(N<=:P2)", "P1=0 P2=7"},
        {"int upper only", {"N", K::IntRange, -1, 7}, "WHERE (N<=:P1)", "P1=7"},
        {"int not set", {"N", K::IntRange, -1, -1}, "", ""},
        {"money to four decimals", {"S", K::MoneyRange, 1500.5, 2000.123456}, "WHERE (S>=:P1)And(S<=:P2)",
         "P1=1500.5 P2=2000.1235"},
        {"money not set", {"S", K::MoneyRange, -1.0, -1.0}, "", ""},
        {"date range", {"D", K::DateRange, d1, d2}, "WHERE (D>=:P1)And(D<=:P2)", "P1=2024-02-01 P2=2024-03-31"},
        {"date range with one date", {"D", K::DateRange, d1, noDate}, "", ""},
        {"date range zero bound", {"D", K::DateRange, ZeroDate(), d2}, "WHERE (D<=:P1)", "P1=2024-03-31"},
        {"single from", {"D", K::DateFrom, d1}, "WHERE (D>=:P1)", "P1=2024-02-01"},
        {"single to", {"D2", K::DateTo, d2}, "WHERE (D2<=:P1)", "P1=2024-03-31"},
        {"single not given", {"D", K::DateFrom, noDate}, "", ""},
        {"text", {"T", K::Text, "%O'Neil \"x\"%"}, "WHERE (T LIKE :P1)", "P1=%O'Neil \"x\"%"},
        {"blank text", {"T", K::Text, "   "}, "", ""},
    };
    for (const Case& c : cases) {
        // Each case is built as a list of one criterion, so its parameters start again at P1.
        const SearchWhere w = BuildSearchWhere({c.c});
        EXPECT_EQ(w.where, QString::fromUtf8(c.where)) << c.what;
        EXPECT_EQ(Params(w), QString::fromUtf8(c.params)) << c.what;
    }
    // Conditions join with And in the order given, the parameters numbered along.
    const SearchWhere w = BuildSearchWhere(
        {{"A", K::Text, ""}, {"B", K::IntRange, 3, -1}, {"C", K::Text, "x'); DROP TABLE T; --"}});
    // The blank A adds no condition and uses up no number, so B's lower bound gets P1 and C gets
    // P2. The quote and the SQL in C's text stay in the parameter value and never enter the
    // clause.
    EXPECT_EQ(w.where, "WHERE (B>=:P1)And(C LIKE :P2)");
    EXPECT_EQ(Params(w), "P1=3 P2=x'); DROP TABLE T; --");
}

class SearchesTest : public OrdersTest {
protected:
    // A result window searched with the criteria typed by `fill` into its dialog.
    TfmResultFind* FindOrders(const std::function<void(TfmFindCriteria&)>& fill) {
        auto* w = TMDIChildBase::Create<TfmResultFind>(&host->window);
        // The handler keeps its own copy of `fill` and accepts the dialog once it is filled, which
        // lets StartFind go on to the search.
        WhenModal<TfmFindGZak>([fill](TfmFindGZak& d) {
            fill(d);
            d.accept();
        });
        w->StartFind();
        return w;
    }
    // Reading runs from the first row to Eof and leaves the cursor there, so a test that needs a
    // current row must position the dataset again. This overload would hide the fixture's Column,
    // which takes SQL; the using-declaration below keeps both callable.
    static QString Column(DataSet& rows, const char* field) {
        QStringList out;
        rows.First();
        for (; !rows.Eof(); rows.Next()) out << rows.FieldByName(QLatin1String(field)).AsString();
        return out.join(u' ');
    }
    using OrdersTest::Column;
};

TEST_F(SearchesTest, OrdersFoundByEachKindOfCriterion) {
    using Fill = std::function<void(TfmFindCriteria&)>;
    // Text criteria go through LIKE, so a surname without a wildcard has to equal the whole field
    // and finds nothing. The sum bound is inclusive: 12400.0 keeps order 3, whose sum is 12400,
    // and 12400.5 drops it. The payment dates form a range that needs both ends, whereas the
    // montage date works as a single bound.
    struct Case {
        const char* what;
        Fill fill;
        const char* found;  // NZAKAZ in order
    } cases[] = {
        {"nothing set: every order", [](TfmFindCriteria&) {}, "1 2 3"},
        {"№ заказа from 0 is a bound", [](TfmFindCriteria& d) { d.SetValue("seNZakOt", 0); }, "1 2 3"},
        {"№ заказа to 2", [](TfmFindCriteria& d) { d.SetValue("seNZakDo", 2); }, "1 2"},
        {"exact FIO only", [](TfmFindCriteria& d) { d.SetValue("edFIO", "Шевчук"); }, ""},
        {"FIO as typed", [](TfmFindCriteria& d) { d.SetValue("edFIO", "Шевчук Андрей"); }, "3"},
        {"FIO with wildcards", [](TfmFindCriteria& d) { d.SetValue("edFIO", "%Иван%"); }, "1"},
        {"firm with quotes", [](TfmFindCriteria& d) { d.SetValue("edFirma", "ООО \"Мебель-Сервис\""); }, "1"},
        {"apostrophe", [](TfmFindCriteria& d) { d.SetValue("edFIO", "%О'Нил%"); }, ""},
        {"sum from 12400.5", [](TfmFindCriteria& d) { d.SetValue("rceSummZakOt", 12400.5); }, "1 2"},
        {"sum from 12400", [](TfmFindCriteria& d) { d.SetValue("rceSummZakOt", 12400.0); }, "1 2 3"},
        {"payment from only: no condition",
         [](TfmFindCriteria& d) { d.SetValue("rdtpDateOplatOt", QDate(2024, 3, 1)); }, "1 2 3"},
        {"payment range",
         [](TfmFindCriteria& d) {
             d.SetValue("rdtpDateOplatOt", QDate(2024, 3, 1));
             d.SetValue("rdtpDateOplatDo", QDate(2024, 4, 30));
         },
         "2 3"},
        {"montage from", [](TfmFindCriteria& d) { d.SetValue("rdtpDateMontagOt", QDate(2024, 3, 1)); }, "2"},
        {"manager", [](TfmFindCriteria& d) { d.SetValue("edMeneger", "Бондаренко%"); }, "1 3"},
        {"accepted by", [](TfmFindCriteria& d) { d.SetValue("edTochk", "Иваненко Мария"); }, "1 2 3"},
        {"order type and note",
         [](TfmFindCriteria& d) {
             // Both texts must match, since conditions are joined with And.
             d.SetValue("edTypeZak", "Шкаф-купе");
             d.SetValue("edPrimech", "%цвета");
         },
         "3"},
    };
    for (const Case& c : cases) {
        TfmResultFind* w = FindOrders(c.fill);
        EXPECT_EQ(Column(w->iqRezFind, "NZAKAZ"), QString::fromUtf8(c.found)) << c.what;
        // The window is closed and pending events are run before the next case opens its own.
        w->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(Column("SELECT COUNT(*) FROM GROUPZAKAZ"), "3");  // the apostrophe broke nothing
}

TEST_F(SearchesTest, TheCriteriaButtonAndRefreshUseTheLatestDialogAndCancelClosesANewSearch) {
    TfmResultFind* w = FindOrders([](TfmFindCriteria& d) { d.SetValue("seNZakOt", 3); });
    EXPECT_EQ(Column(w->iqRezFind, "NZAKAZ"), "3");
    WhenModal<TfmFindGZak>([](TfmFindGZak& d) {
        // Clearing removes the lower bound of 3, so getting all three orders back shows that the
        // rerun took the emptied fields even though the dialog was rejected.
        d.Clear();
        d.reject();  // the search reruns whatever the dialog answers
    });
    w->SpeedButton1Click();
    EXPECT_EQ(Column(w->iqRezFind, "NZAKAZ"), "1 2 3");
    EXPECT_EQ(Column(w->iqRezFind, "RecNCalc"), "1 2 3");

    // QPointer becomes null when the window is destroyed, so the final check can test for that
    // before it calls isHidden.
    QPointer<TfmResultFind> cancelled = TMDIChildBase::Create<TfmResultFind>(&host->window);
    WhenModal<TfmFindGZak>([](TfmFindGZak& d) { d.reject(); });
    cancelled->StartFind();
    QApplication::processEvents();
    // processEvents alone does not deliver a deferred delete posted at this loop level, so it is
    // sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cancelled.isNull() || cancelled->isHidden());
}

// The criteria dialog is as wide as its page tabs: none is hidden behind scroll arrows.
TEST_F(SearchesTest, TheCriteriaDialogShowsEveryPageTab) {
    // The checks run inside the handler because the tabs are measured while the dialog is open. A
    // failed ASSERT_TRUE returns from this lambda only; FindOrders still accepts the dialog, so
    // the modal call ends.
    FindOrders([](TfmFindCriteria& d) {
        auto* pages = d.findChild<QTabWidget*>();
        ASSERT_TRUE(pages);
        const QTabBar* tabs = pages->tabBar();
        EXPECT_GE(tabs->count(), 7);
        // The last tab is the rightmost one, so if its right edge lies within the bar, the tabs
        // before it fit too.
        EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width());
    });
}

TEST_F(SearchesTest, TheFoundOrdersSketchesAreShownReadOnly) {
    // A lower bound of 2 finds orders 2 and 3, which leaves a second row to move to below.
    TfmResultFind* w = FindOrders([](TfmFindCriteria& d) { d.SetValue("seNZakOt", 2); });
    EXPECT_TRUE(w->geZak->isHidden());
    w->cbZak->setChecked(true);
    // setChecked emits toggled but not clicked; calling RefreshZak directly keeps the test
    // independent of which signal the window uses.
    w->RefreshZak();
    EXPECT_FALSE(w->geZak->isHidden());
    EXPECT_EQ(Column(w->itZak, "DOCN"), "2");
    // Moving to order 3 must change the sketch list by itself, as RefreshZak is not called again.
    w->iqRezFind.Next();
    EXPECT_EQ(Column(w->itZak, "DOCN"), "3");
    EXPECT_TRUE(w->geZak->ReadOnly());
}

TEST_F(SearchesTest, SketchesFoundByNumberDateAndAuthor) {
    auto find = [this](const std::function<void(TfmFindCriteria&)>& fill) {
        auto* w = TMDIChildBase::Create<TfmResultFindEskiz>(&host->window);
        WhenModal<TfmFindEskiz>([fill](TfmFindEskiz& d) {
            fill(d);
            d.accept();
        });
        w->StartFind();
        // The numbers are copied into a string before the window closes, so nothing reads its
        // dataset afterwards.
        const QString found = Column(w->iqRezFind, "DOCN");
        w->close();
        QApplication::processEvents();
        return found;
    };
    EXPECT_EQ(find([](TfmFindCriteria&) {}), "1 2 3");
    // The bound applies to the number of the order a sketch belongs to, not to the sketch's DOCN.
    EXPECT_EQ(find([](TfmFindCriteria& d) { d.SetValue("seNZakOt", 2); }), "2 3");
    EXPECT_EQ(find([](TfmFindCriteria& d) {
                  d.SetValue("rdtpDateEskizOt", QDate(2024, 3, 1));
                  d.SetValue("rdtpDateEskizDo", QDate(2024, 3, 28));
              }),
              "2");
    EXPECT_EQ(find([](TfmFindCriteria& d) { d.SetValue("edAvtor", "nobody'"); }), "");  // finds nothing
}

}  // namespace
