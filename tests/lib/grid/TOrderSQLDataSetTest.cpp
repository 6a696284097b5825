#include "lib/grid/TOrderSQLDataSet.h"

#include "lib/SqlWhere.h"
#include "lib/grid/GridHelpers.h"
#include "lib/grid/SqlClauses.h"
#include "lib/grid/TFilterSQLDataSet.h"
#include "platform/grid/FilterHeader.h"
#include "platform/grid/GridModel.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/lib/grid/OrderSqlFixture.h"
#include "tests/lib/grid/QtPrinters.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

class TOrderSQLDataSetTest : public ConsumptionDatabase {
protected:
    int column(const QString& field) { return FindColumnIndexByFieldName(field, *grid); }
    void sortBy(const QString& field, TSortMarkerEh marker) {
        grid->SetSortMarker(column(field), marker);
        grid->SortMarkingChanged();
        waitForGrid();
    }
    void filter(const QString& field, const QString& text) {
        grid->Column(column(field)).SetFilterText(text);
        grid->ApplyFilter();
        waitForGrid();
    }
    TOrderSQLDataSet order;
};

TEST_F(TOrderSQLDataSetTest, SortMarkersGiveTheOrderByAndTheRowsComeBackInThatOrder) {
    open(rowsQuery());
    order.SetDBGridEh(grid.get());
    sortBy("NAMETYPEELEM", smUpEh);
    sortBy("KOL", smDownEh);
    EXPECT_TRUE(ds->Active());
    EXPECT_TRUE(ds->SqlText().contains("ORDER BY TE.NAMETYPEELEM DESC, R.KOL")) << ds->SqlText().toStdString();
    EXPECT_EQ(values("RASHID"), QStringList({"5", "4", "3", "2", "1"}));
    EXPECT_EQ(order.SQLBegin().count("ORDER BY"), 1);  // the text before this rebuild
    // A column whose name both joined tables have (EDIZM) sorts by the row's own table.
    grid->ClearSortMarkers();
    sortBy("EDIZM", smUpEh);
    ASSERT_TRUE(ds->Active()) << ds->SqlText().toStdString();
    EXPECT_TRUE(ds->SqlText().contains("ORDER BY R.EDIZM DESC"));
    EXPECT_EQ(values("EDIZM").first(), "шт");
    // A title click does the same through the grid.
    QHeaderView* h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column("CENA")) + 4, 4));
    waitForGrid();
    EXPECT_EQ(values("CENA"), QStringList({"3", "4,75", "7,5", "10,25", "100"}));
}

TEST_F(TOrderSQLDataSetTest, FilterRowValuesReachTheServerAsParameters) {
    open(rowsQuery());
    order.SetDBGridEh(grid.get());
    grid->SetFilterRowVisible(true);
    QLineEdit* name = grid->TitleHeader()->editor(column("NAMETYPEELEM"));
    QTest::keyClicks(name, "o'neil");
    QTest::keyClick(name, Qt::Key_Return);
    waitForGrid();
    ASSERT_TRUE(ds->Active());
    EXPECT_EQ(values("RASHID"), QStringList{"5"});
    EXPECT_FALSE(ds->SqlText().contains("neil", Qt::CaseInsensitive));
    EXPECT_TRUE(ds->SqlText().contains("AND ((TE.NAMETYPEELEM CONTAINING :GRIDFILTER1))"));
    EXPECT_EQ(ds->ParamByName("DOCN").value.toInt(), 7);  // the query's own parameters keep their values
    // A second filter and a sort: still one filter part and one ORDER BY.
    filter("KOL", ">=1");
    sortBy("RASHID", smUpEh);
    filter("NAMETYPEELEM", "");
    EXPECT_EQ(values("RASHID"), QStringList({"5", "4", "2", "1"}));
    EXPECT_EQ(ds->SqlText().count("ORDER BY"), 1);
    EXPECT_EQ(ds->SqlText().count("WHERE", Qt::CaseInsensitive), 1);
    EXPECT_EQ(ds->SqlText().count(kFilterMarker), 3);  // bracket, condition, order
    // Text that does not fit a number column is left out and marked.
    // Text that does not fit a number column cannot be applied: it is marked, and no row
    // shows rather than every row.
    filter("KOL", "много");
    EXPECT_FALSE(grid->FilterError(column("KOL")).isEmpty());
    EXPECT_TRUE(ds->Active());
    EXPECT_EQ(ds->RecordCount(), 0);
}

TEST_F(TOrderSQLDataSetTest, AFilterTypedAfterAFailedRebuildStillFilters) {
    ScopedRecordingDialogs dialogs;
    open(rowsQuery());
    order.SetDBGridEh(grid.get());
    order.FieldNames = {"NAMETYPEELEM=NO_SUCH_COLUMN"};
    sortBy("NAMETYPEELEM", smDownEh);
    ASSERT_FALSE(ds->Active());
    order.FieldNames.clear();
    filter("NAMETYPEELEM", "полка");
    ASSERT_TRUE(ds->Active());
    EXPECT_EQ(values("RASHID"), QStringList({"3", "2", "1"}));
    EXPECT_EQ(dialogs->errors.size(), 1);  // the failed rebuild's
}

// The server refuses a parameter longer than its column: such a text finds nothing for "="
// and "contains", every value for "<>", and a pattern matches as typed; never an error.
TEST_F(TOrderSQLDataSetTest, AFilterTextLongerThanItsColumnIsNoError) {
    ScopedRecordingDialogs dialogs;
    open(rowsQuery());
    order.SetDBGridEh(grid.get());
    const QString longText(16, u'ш');  // EDIZM holds 15
    const struct {
        QString typed;
        int rows;
    } cases[] = {{longText, 0}, {"=" + longText, 0}, {"<>" + longText, 5}, {"~ш*" + QString(15, u'*'), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        filter("EDIZM", c.typed);
        ASSERT_TRUE(ds->Active());
        EXPECT_EQ(ds->RecordCount(), c.rows);
    }
    EXPECT_TRUE(dialogs->errors.isEmpty()) << dialogs->errors.join('\n').toStdString();
}

TEST_F(TOrderSQLDataSetTest, FooterValuesComeFromTheServerOverAllRows) {
    open(rowsQuery());
    order.SetDBGridEh(grid.get());
    grid->Column(column("KOL")).SetFooter({FooterValueType::Sum, {}});
    grid->Column(column("CENA")).SetFooter({FooterValueType::Sum, {}});
    grid->Column(column("RASHID")).SetFooter({FooterValueType::Count, {}});
    grid->SetFooterRowCount(1);
    filter("SYSTNAME", "Купе");
    grid->RefreshFooters();
    waitForGrid();
    const QString where = " FROM RASHOD R JOIN SYST S ON R.SYSTID = S.SYSTID"
                          " WHERE R.DOCN = 7 AND S.SYSTNAME = 'Купе'";
    EXPECT_EQ(grid->FooterText(column("RASHID")), scalar("SELECT COUNT(*)" + where).toString());
    EXPECT_EQ(grid->FooterText(column("KOL")), "5,2");
    EXPECT_EQ(scalar("SELECT SUM(R.KOL)" + where).value<Fixed>().toString(), "5,2");
    EXPECT_EQ(grid->FooterText(column("CENA")), "22,5");
    EXPECT_EQ(scalar("SELECT SUM(R.CENA)" + where).toDouble(), 22.5);
}

TEST_F(TOrderSQLDataSetTest, GroupedListsFilterBeforeGroupingAndOnSums) {
    open(groupedQuery());
    order.SetDBGridEh(grid.get());
    sortBy("NAMETYPEELEM", smDownEh);
    sortBy("KOL", smUpEh);
    EXPECT_EQ(values("NAMETYPEELEM"), QStringList({"Полка", "Полка", "Штанга", "Ящик O'Neil"}));
    filter("NAMETYPEELEM", "полка");
    ASSERT_TRUE(ds->Active()) << ds->SqlText().toStdString();
    EXPECT_EQ(values("KOL"), QStringList({"4", "0,5"}));
    filter("KOL", ">1");  // a sum: its condition goes into HAVING
    ASSERT_TRUE(ds->Active()) << ds->SqlText().toStdString();
    EXPECT_EQ(values("RAZMER"), QStringList{"600"});
    EXPECT_TRUE(ds->SqlText().contains("HAVING ((SUM(R.KOL) > :GRIDFILTER2))")) << ds->SqlText().toStdString();
}

// A UNION is sorted by output position and filtered as a whole, both of its parts.
TEST_F(TOrderSQLDataSetTest, SortsAndFiltersAUnionAsAWhole) {
    open("SELECT R.RASHID, R.KOL, TE.NAMETYPEELEM FROM RASHOD R JOIN TYPEELEM TE ON R.TYPEELEMID = TE.TYPEELEMID"
         " WHERE R.DOCN = :DOCN UNION ALL SELECT R.RASHID + 100, R.KOL, 'Другой' FROM RASHOD R WHERE R.DOCDATE > :DOCDATE");
    order.SetDBGridEh(grid.get());
    sortBy("KOL", smUpEh);
    ASSERT_TRUE(ds->Active()) << ds->SqlText().toStdString();
    EXPECT_EQ(values("RASHID"), QStringList({"101", "5", "1", "2", "4", "3"}));
    filter("NAMETYPEELEM", "друг");
    ASSERT_TRUE(ds->Active()) << ds->SqlText().toStdString();
    EXPECT_EQ(values("RASHID"), QStringList{"101"});
    filter("NAMETYPEELEM", "");
    filter("KOL", ">=2");
    sortBy("RASHID", smDownEh);  // a second rebuild keeps one derived table
    ASSERT_TRUE(ds->Active()) << ds->SqlText().toStdString();
    EXPECT_EQ(values("RASHID"), QStringList({"101", "5", "1"}));
    EXPECT_EQ(ds->SqlText().count(kUnionRows), 2) << ds->SqlText().toStdString();  // the table and its column
}

TEST_F(TOrderSQLDataSetTest, SynonymsGroupTextAndCalculatedFields) {
    open("SELECT R.RASHID, R.KOL, R.TYPEELEMID FROM RASHOD R WHERE R.DOCN = :DOCN AND R.DOCDATE = :DOCDATE");
    ds->Close();
    ds->AddField("DOUBLEKOL", FieldType::Fixed, 0, FieldKind::Calculated);
    ds->OnCalcFields = [](DataSet& d) { d.FieldByName("DOUBLEKOL").SetAsFixed(d.FieldByName("KOL").AsFixed() * 2); };
    ds->Open();
    order.SetDBGridEh(grid.get());
    order.FieldNames = {"RASHID = 0 - R.RASHID"};
    sortBy("DOUBLEKOL", smDownEh);  // computed here, not by the server: no ORDER BY entry
    sortBy("RASHID", smDownEh);
    EXPECT_TRUE(ds->SqlText().contains("ORDER BY 0 - R.RASHID")) << ds->SqlText().toStdString();
    EXPECT_EQ(values("RASHID"), QStringList({"5", "4", "3", "2", "1"}));
    // A grouping text goes between the filter and the order.
    open("SELECT R.TYPEELEMID, COUNT(*) N FROM RASHOD R WHERE R.DOCN = :DOCN AND R.DOCDATE = :DOCDATE", false);
    order.SetDBGridEh(grid.get());
    order.FieldNames.clear();
    order.GroupText = {"GROUP BY R.TYPEELEMID"};
    grid->AddColumn("N");
    grid->SetSortMarker(0, smUpEh);
    order.ApplyOrder();
    EXPECT_EQ(values("N"), QStringList({"3", "1", "1"}));
}

TEST_F(TOrderSQLDataSetTest, ReportsWhatStopsARebuild) {
    ScopedRecordingDialogs dialogs;
    TOrderSQLDataSet lonely;
    lonely.ApplyOrder();
    EXPECT_EQ(dialogs->errors, QStringList{"Не указано свойство DBGridEh!"});
    open(rowsQuery());
    order.SetDBGridEh(grid.get());
    order.FieldNames = {"NAMETYPEELEM=NO_SUCH_COLUMN"};
    sortBy("NAMETYPEELEM", smDownEh);
    EXPECT_FALSE(ds->Active());
    ASSERT_EQ(dialogs->errors.size(), 2);
    EXPECT_TRUE(dialogs->errors[1].startsWith("EDatabaseError: ")) << dialogs->errors[1].toStdString();
    // Local sorting asked of a server dataset is refused with the grid pack's text.
    order.FieldNames.clear();
    order.ApplyOrder();
    grid->SetSortLocal(true);
    sortBy("RASHID", smDownEh);
    EXPECT_EQ(dialogs->errors.last(),
              "TSQLDatasetFeaturesEh can not sort data in dataset \"iqRash\" in local mode");
}

TEST_F(TOrderSQLDataSetTest, FilterDialogListsTheColumnsOfItsFirstOpening) {
    open("SELECT R.RASHID, R.KOL, R.DOCDATE, R.RAZMER FROM RASHOD R WHERE R.DOCN = :DOCN AND R.DOCDATE = :DOCDATE");
    order.SetDBGridEh(grid.get());
    grid->Column(0).SetTitleCaption("ID");
    auto answer = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->windowTitle(), "Фильтр");
            ok ? dialog->accept() : dialog->reject();
        });
    };
    answer(false);
    order.ShowFilter();
    DataSet& md = order.FilterCompanion().mdFilter();
    ASSERT_EQ(md.RecordCount(), 4);
    md.First();
    EXPECT_EQ(md.FieldByName("DisplayNameField").AsString(), "ID");
    EXPECT_EQ(md.FieldByName("FieldStatus").AsString(), "N");
    QStringList types;
    for (md.First(); !md.Eof(); md.Next()) types << md.FieldByName("FieldTypeName").AsString();
    EXPECT_EQ(types, QStringList({"целое", "число с плавающей запятой", "дата", "строка"}));
    grid->AddColumn("RASHID");
    answer(true);
    order.ShowFilter();
    EXPECT_EQ(md.RecordCount(), 4);
    EXPECT_TRUE(ds->Active());
}

}  // namespace

namespace {

TEST_F(ConsumptionDatabase, LikeConditionsFindOnlyTheTypedText) {
    for (const char* typed : {"Ящик O'Neil", "%' OR '1'='1"}) {
        QString where;
        WhereParams params;
        AddAndLike(where, "NAMETYPEELEM", typed, params);
        SqlQuery q(&db().connection());
        q.SetSQL("SELECT NAMETYPEELEM FROM TYPEELEM " + where);
        for (const WhereParam& p : params) q.ParamByName(p.name).SetValue(p.value);
        q.Open();
        EXPECT_EQ(q.RecordCount(), QString(typed).startsWith("Ящик") ? 1 : 0) << typed;
    }
}

}  // namespace

namespace {

// 3,000 numbered rows: more than one packet, read as the grid shows them.
class PacketGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.runScript(
            "CREATE TABLE NUMS (ID INTEGER NOT NULL PRIMARY KEY, HALF INTEGER);\n"
            "SET TERM ^;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
            "  WHILE (I <= 3000) DO BEGIN INSERT INTO NUMS VALUES (:I, :I / 2); I = I + 1; END\n"
            "END^\n"
            "SET TERM ;^\n");
        ds.SetCommandText("SELECT ID, HALF FROM NUMS");
        grid.resize(400, 300);
        grid.SetDataSet(&ds);
        order.SetDBGridEh(&grid);
    }
    void TearDown() override { grid.SetDataSet(nullptr); }
    TestDatabase db;
    TSQLClientDataSet ds{&db.connection(), "nums"};
    DBGridEh grid;
    TOrderSQLDataSet order;
};

TEST_F(PacketGridTest, ShowsTheFirstPacketAndTheTotalAndReadsOnlyWhatIsShownOrAskedFor) {
    order.ApplyOrder();
    grid.SetSortMarker(0, smUpEh);
    grid.SortMarkingChanged();
    EXPECT_TRUE(grid.Busy());  // the server sorts in the background
    grid.show();
    WaitForGrid(grid);
    EXPECT_FALSE(grid.Busy());
    EXPECT_EQ(ds.RecordCount(), TOrderSQLDataSet::kGridPacketRecords);
    EXPECT_EQ(grid.model()->rowCount(), 3000);  // the total came from the server
    // Nothing more is read while the user does nothing.
    for (int i = 0; i < 50; ++i) QApplication::processEvents();
    EXPECT_EQ(ds.RecordCount(), TOrderSQLDataSet::kGridPacketRecords);
    // A row far down is read when it is shown, and the cursor can go there.
    grid.doItemsLayout();
    grid.scrollTo(grid.model()->index(2500, 0));
    grid.viewport()->grab();
    EXPECT_GE(ds.RecordCount(), 2500);
    EXPECT_LT(ds.RecordCount(), 3000);
    grid.setCurrentIndex(grid.model()->index(2600, 1));
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 400);  // smUpEh sorts downwards
    // The end of the rows when asked for.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(ds.RecordCount(), 3000);
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 1);
    EXPECT_EQ(grid.Model()->index(2999, 0).data().toString(), "1");
    // Search mode finds rows that were not read yet after a new sort.
    grid.SetSortMarker(0, smDownEh);
    grid.SortMarkingChanged();
    WaitForGrid(grid);
    grid.SetIncSearch(true);
    grid.setFocus();
    grid.SetSelectedIndex(0);
    QTest::keyClicks(&grid, "17");
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 17);
}

// A sort changes neither the count nor the sums: the footers keep what the server said. A
// filter and a saved row ask again. A second sort while one is read replaces it.
TEST_F(PacketGridTest, FootersAreAskedAgainOnlyWhenTheRowsMayHaveChanged) {
    ds.TableName = "NUMS";
    ds.KeyFields = {"ID"};
    ds.UpdatableFields = {"HALF"};
    ds.AfterPost = [](DataSet& d) { static_cast<TSQLClientDataSet&>(d).ApplyUpdates(0); };
    order.ApplyOrder();
    grid.Column(1).SetFooter({FooterValueType::Sum, {}});
    grid.SetFooterRowCount(1);
    grid.show();
    WaitForGrid(grid);
    const int asked = order.FooterQueryCount();
    EXPECT_EQ(grid.FooterText(1), "2250000");  // 0 + 1 + 1 + ... + 1500
    grid.SetSortMarker(1, smUpEh);
    grid.SortMarkingChanged();
    grid.SetSortMarker(1, smDownEh);  // the second click replaces the first
    grid.SortMarkingChanged();
    WaitForGrid(grid);
    EXPECT_EQ(order.FooterQueryCount(), asked);
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 1);  // sorted upwards, by the second click
    EXPECT_EQ(grid.FooterText(1), "2250000");
    grid.Column(0).SetFilterText("<=10");
    grid.ApplyFilter();
    WaitForGrid(grid);
    EXPECT_EQ(order.FooterQueryCount(), asked + 1);
    EXPECT_EQ(grid.FooterText(1), "25");
    ds.Edit();
    ds.FieldByName("HALF").SetAsInteger(105);
    ds.Post();
    WaitForGrid(grid);
    EXPECT_EQ(order.FooterQueryCount(), asked + 2);
    EXPECT_EQ(grid.FooterText(1), "130");  // the row of ID 1 had 0
}

}  // namespace
