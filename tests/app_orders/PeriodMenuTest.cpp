// The period windows from the main window's menu: the entries ask for a period on a copy of
// the working period and open their window on the chosen one; cancelling opens nothing.
#include "app/DatePeriod.h"
#include "app/MainDedar.h"
#include "app/MontagStatistika.h"
#include "app/RashPer.h"
#include "app/ZakazIzg.h"
#include "app/dmApp.h"
#include "lib/WorkPeriod.h"
#include "lib/CustomizeBars.h"
#include "tests/app_orders/PeriodFixture.h"

#include <QDateEdit>
#include <QMdiArea>

namespace {

class PeriodMenuTest : public PeriodTest {
protected:
    PeriodMenuTest() : main(new TfmMainDedar(nullptr, &modules)) {
        main->rteBoot->stop();  // no login here
        main->show();
        PeriodDateFrom = QDate(2024, 1, 1);
        PeriodDateTo = QDate(2024, 1, 31);
    }
    ~PeriodMenuTest() override {
        main->mdiArea->closeAllSubWindows();
        MdiHost::FlushDeletes();
        delete main;
    }

    // Triggers the menu entry; the period dialog answers with [from, to] (OK) or cancels.
    void Choose(const char* entry, const QDate& from, const QDate& to, bool ok = true) {
        WhenModal<TfmDatePeriod>([=](TfmDatePeriod& d) {
            EXPECT_EQ(d.dtpOt->date(), PeriodDateFrom);  // starts from the working period
            d.dtpOt->setDate(from);
            d.dtpDo->setDate(to);
            ok ? d.accept() : d.reject();
        });
        main->amSklad->Find(QLatin1String(entry))->trigger();
    }
    template <class W>
    QList<W*> Open() const {
        QList<W*> found;
        for (QMdiSubWindow* s : main->mdiArea->subWindowList())
            if (auto* w = qobject_cast<W*>(s->widget())) found << w;
        return found;
    }

    TdmApps apps;
    QObject modules;
    TfmMainDedar* main;
};

TEST_F(PeriodMenuTest, EachPeriodEntryOpensItsWindowOnTheChosenPeriod) {
    for (const char* entry : {"aSpisokZakaz", "aRashod", "aStatistic", "aRealizDedar", "aArhRash", "aArhZakaz"})
        ASSERT_TRUE(main->amSklad->Find(QLatin1String(entry))->isEnabled()) << entry;

    Choose("aRashod", QDate(2024, 2, 1), QDate(2024, 2, 29), false);
    EXPECT_TRUE(Open<TfmRashPer>().isEmpty());
    EXPECT_EQ(PeriodDateFrom, QDate(2024, 1, 1));  // a copy: the working period stays
    Choose("aRashod", QDate(2024, 2, 1), QDate(2024, 2, 29));
    Choose("aRashod", QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(Open<TfmRashPer>().size(), 2);  // a new window each time
    EXPECT_EQ(Open<TfmRashPer>()[1]->dtpOt->date(), QDate(2024, 3, 1));

    Choose("aSpisokZakaz", QDate(2024, 3, 1), QDate(2024, 3, 31));
    Choose("aSpisokZakaz", QDate(2024, 2, 1), QDate(2024, 2, 29));
    ASSERT_EQ(Open<TfmZakazIzg>().size(), 1);  // the open one takes the new period
    EXPECT_EQ(Open<TfmZakazIzg>()[0]->dtpDo->date(), QDate(2024, 2, 29));

    Choose("aStatistic", QDate(2024, 2, 1), QDate(2024, 2, 29));
    ASSERT_EQ(Open<TfmMontagStatistika>().size(), 1);
    EXPECT_EQ(Open<TfmMontagStatistika>()[0]->counts.at("INF_TV")->text(), "1");
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('|').toStdString();
}

}  // namespace
