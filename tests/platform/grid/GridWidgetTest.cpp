#include "platform/grid/DBGridEh.h"
#include "platform/grid/ColumnFit.h"
#include "platform/grid/FilterHeader.h"
#include "platform/grid/GridFooterBar.h"
#include "platform/grid/GridModel.h"

#include "platform/data/DataSet.h"
#include "tests/fixtures/RecordingDialogs.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Rows in memory: names "row 1".."row N" with quantities N..1 and a "Y"/"N" flag.
struct Rows {
    DataSet ds{"mem"};
    explicit Rows(int count = 5) {
        // The hidden field gets no column, so in a grid built from the fields NAME is column 0,
        // QTY 1, FLAG 2 and the X fields 3 to 8.
        ds.AddField("ID", FieldType::Integer).SetVisible(false);
        ds.AddField("NAME", FieldType::String, 20).SetDisplayLabel("Название|полное");
        ds.AddField("QTY", FieldType::Fixed).SetDisplayLabel("Кол.");
        ds.AddField("FLAG", FieldType::String, 1);
        for (int i = 0; i < 6; ++i) ds.AddField(QString("X%1").arg(i), FieldType::String, 30);
        ds.Open();
        for (int i = 1; i <= count; ++i) {
            ds.Append();
            ds.FieldByName("ID").SetAsInteger(i);
            ds.FieldByName("NAME").SetAsString(QString("row %1").arg(i));
            // Quantities fall as the names rise: with five rows they run from 4,5 down to 0,5.
            // Sorting by quantity therefore visibly reverses the names.
            ds.FieldByName("QTY").SetAsString(QString("%1,5").arg(count - i));
            ds.FieldByName("FLAG").SetAsString(i % 2 ? "Y" : "N");
            ds.Post();
        }
        // Appending leaves the cursor on the last row, and the tests count on starting at record
        // 0.
        ds.First();
    }
};

// A shown grid over the caller's dataset. Declare it after the dataset, so that it is destroyed
// first. The events are processed at once because cell and title positions are needed for the
// clicks.
struct Shown {
    DBGridEh grid;
    explicit Shown(DataSet& ds) {
        grid.resize(500, 300);
        grid.SetDataSet(&ds);
        grid.show();
        QApplication::processEvents();
    }
    // Reads the first column in the model's row order, so the list shows the effect of both
    // sorting and filtering. It gives names only while NAME is the first column.
    QStringList names() {
        QStringList out;
        for (int r = 0; r < grid.Model()->rowCount(); ++r) out << grid.Model()->index(r, 0).data().toString();
        return out;
    }
    // Clicks 5 pixels inside the title's left edge, in viewport coordinates, so the horizontal
    // scroll position is already counted in. The column must be in view for the click to reach it.
    void clickTitle(int column, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QHeaderView* h = grid.horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, mods,
                          QPoint(h->sectionViewportPosition(column) + 5, 5));
    }
};

TEST(DBGridEh, MakesColumnsOfTheVisibleFieldsWithTheirLabels) {
    Rows r;
    Shown s(r.ds);
    ASSERT_EQ(s.grid.ColumnCount(), 9);
    EXPECT_EQ(s.grid.Column(0).FieldName(), "NAME");
    EXPECT_EQ(s.grid.Model()->headerData(0, Qt::Horizontal).toString(), "Название\nполное");
    // Model row 1 is "row 2", whose quantity is 5 - 2 with ",5" added.
    EXPECT_EQ(s.grid.Model()->index(1, 1).data().toString(), "3,5");
    EXPECT_EQ(s.grid.Model()->index(1, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(s.grid.verticalHeader()->defaultSectionSize(), s.grid.fontMetrics().height() + 2);
    // Columns added in code replace the field columns.
    s.grid.AddColumn("QTY", "Количество");
    // One column is left, not ten: the first column added in code drops the nine made from the
    // fields.
    EXPECT_EQ(s.grid.ColumnCount(), 1);
    EXPECT_EQ(s.grid.Model()->headerData(0, Qt::Horizontal).toString(), "Количество");
}

// Fitted columns share the width by their proportions, none narrower than its floor (its title).
TEST(ColumnFit, SharesByProportionAndNoneFallsBelowItsFloor) {
    // Where a proportional share is below a floor, that column takes its floor and the others
    // divide the rest. In the third case 240 / 3 = 80 is below 90, so 240 - 90 = 150 is left for
    // two columns of 75. In the second, 200 / 3 gives 66 twice and the last column takes 68.
    struct Case {
        std::vector<int> widths, floors;
        int space;
        std::vector<int> expected;
    } cases[] = {
        {{100, 100}, {10, 10}, 300, {150, 150}},        // room for all: plain proportions
        {{64, 64, 64}, {10, 10, 10}, 200, {66, 66, 68}},  // what rounding leaves goes to the last
        {{64, 64, 64}, {90, 20, 20}, 240, {90, 75, 75}},  // a long title keeps its width, the rest share
        {{64, 64, 64}, {90, 80, 20}, 200, {90, 80, 30}},  // one pinned column makes a second fall below
        {{50, 50}, {100, 100}, 120, {100, 100}},        // floors alone do not fit: floors, the grid scrolls
        {{0, 10}, {10, 10}, 0, {10, 10}},               // no room and a zero width
    };
    for (const Case& c : cases) EXPECT_EQ(FitColumnWidths(c.widths, c.floors, c.space), c.expected) << c.space;
}

TEST(DBGridEh, AFittedColumnIsNeverNarrowerThanItsTitle) {
    Rows r;
    Shown s(r.ds);
    // The columns added here replace those of the fields, which leaves seven columns with titles
    // of very different lengths.
    s.grid.AddColumn("NAME", "Название цвета");
    s.grid.AddColumn("QTY", "Цвет");
    s.grid.AddColumn("FLAG", "Комментарии");
    for (int i = 0; i < 4; ++i) s.grid.AddColumn(QString("X%1").arg(i), "Стар.");
    s.grid.SetAutoFitColWidths(true);
    s.grid.resize(470, 200);  // room for the titles, not for seven equal shares of the longest
    QApplication::processEvents();
    int total = 0;
    for (int c = 0; c < s.grid.ColumnCount(); ++c) {
        EXPECT_GE(s.grid.columnWidth(c), s.grid.horizontalHeader()->sectionSizeHint(c)) << c;
        total += s.grid.columnWidth(c);
    }
    EXPECT_EQ(total, s.grid.viewport()->width());  // and the columns fill the window exactly
}

// Row 5 is made equal to row 1, so the order of ties can be seen. Rising order ends with rows 1
// and 5, and falling order starts with 1 and 5, not 5 and 1: equal rows keep their order in both
// directions. Only the second sort column, NAME falling, puts row 5 ahead.
TEST(DBGridEh, TitleClicksSortRowsInMemoryByOneOrSeveralColumns) {
    Rows r;
    r.ds.Last();
    r.ds.Edit();
    r.ds.FieldByName("QTY").SetAsString("4,5");  // two rows of 4,5
    r.ds.Post();
    Shown s(r.ds);
    EXPECT_EQ(r.ds.RecNo(), 4);
    s.clickTitle(1);
    // The cursor was on row 5, which sorts last here, so its record number happens to stay the
    // same.
    EXPECT_EQ(r.ds.RecNo(), 4);
    EXPECT_EQ(s.grid.Column(1).SortMarker(), smDownEh);
    EXPECT_EQ(s.names(), QStringList({"row 4", "row 3", "row 2", "row 1", "row 5"}));
    s.clickTitle(1);
    EXPECT_EQ(s.grid.Column(1).SortMarker(), smUpEh);
    EXPECT_EQ(s.names(), QStringList({"row 1", "row 5", "row 2", "row 3", "row 4"}));
    // The first click with Control adds the column as the second sort key, rising, and the second
    // click turns it to falling. The quantity stays the first key.
    s.clickTitle(0, Qt::ControlModifier);
    s.clickTitle(0, Qt::ControlModifier);
    EXPECT_EQ(s.grid.Column(0).SortIndex(), 2);
    EXPECT_EQ(s.names(), QStringList({"row 5", "row 1", "row 2", "row 3", "row 4"}));
    // The cursor stays on its row and the grid shows it where it now stands.
    EXPECT_EQ(r.ds.FieldByName("NAME").AsString(), "row 5");
    EXPECT_EQ(s.grid.currentIndex().row(), 0);
    s.clickTitle(2);  // a plain click sorts by that column alone
    EXPECT_EQ(s.grid.SortMarkedColumns().size(), 1u);
}

TEST(DBGridEh, FilterRowFiltersRowsInMemoryAndMarksValuesThatDoNotFit) {
    Rows r;
    Shown s(r.ds);
    s.grid.SetFilterRowVisible(true);
    QLineEdit* qty = s.grid.TitleHeader()->editor(1);
    ASSERT_TRUE(qty);
    EXPECT_GT(s.grid.horizontalHeader()->height(), qty->height());
    QTest::keyClicks(qty, ">=2");
    QTest::keyClick(qty, Qt::Key_Return);
    // The quantities are 4,5, 3,5, 2,5, 1,5 and 0,5, so three rows reach 2. The name filter below
    // is added to this one and ignores letter case.
    EXPECT_EQ(s.names(), QStringList({"row 1", "row 2", "row 3"}));
    QTest::keyClicks(s.grid.TitleHeader()->editor(0), "ROW 2");
    QTest::keyClick(s.grid.TitleHeader()->editor(0), Qt::Key_Return);
    EXPECT_EQ(s.names(), QStringList({"row 2"}));
    // Setting the text in code does not filter by itself here; ApplyFilter follows. The word is no
    // number, so the column gets an error.
    s.grid.Column(1).SetFilterText("много");
    s.grid.ApplyFilter();
    EXPECT_FALSE(s.grid.FilterError(1).isEmpty());
    EXPECT_TRUE(s.names().isEmpty());  // a filter that cannot be applied shows no row
    s.grid.ClearFilter();
    EXPECT_EQ(s.names().size(), 5);
    EXPECT_TRUE(s.grid.TitleHeader()->editor(0)->text().isEmpty());
}

TEST(DBGridEh, FooterShowsSumsAndCountsOfTheRowsShown) {
    Rows r;
    Shown s(r.ds);
    s.grid.Column(0).SetFooter({FooterValueType::Count, {}});
    s.grid.Column(1).SetFooter({FooterValueType::Sum, {}});
    s.grid.Column(2).SetFooter({FooterValueType::StaticText, "Итого"});
    s.grid.SetFooterRowCount(1);
    QApplication::processEvents();
    EXPECT_EQ(s.grid.FooterText(0), "5");
    EXPECT_EQ(s.grid.FooterText(1), "12,5");  // 4,5 + 3,5 + 2,5 + 1,5 + 0,5
    EXPECT_EQ(s.grid.FooterText(2), "Итого");
    EXPECT_TRUE(s.grid.FooterBar()->isVisible());
    // QRect's bottom() is the last row of pixels inside the rectangle, so the bar that touches the
    // viewport starts one below it.
    EXPECT_EQ(s.grid.FooterBar()->geometry().top(), s.grid.viewport()->geometry().bottom() + 1);
    r.ds.Edit();
    r.ds.FieldByName("QTY").SetAsString("10");
    r.ds.Post();
    QApplication::processEvents();
    // The first row's 4,5 became 10, so the sum is 10 + 3,5 + 2,5 + 1,5 + 0,5. The filter below
    // then hides the row of 0,5, and the count falls to 4: footers follow the rows shown, not the
    // rows held.
    EXPECT_EQ(s.grid.FooterText(1), "18");
    s.grid.Column(1).SetFilterText(">1");
    s.grid.ApplyFilter();
    QApplication::processEvents();
    EXPECT_EQ(s.grid.FooterText(0), "4");
    s.grid.SetSumListActive(false);
    QApplication::processEvents();
    EXPECT_EQ(s.grid.FooterText(1), "");
}

TEST(DBGridEh, FrozenColumnsStayWhileTheOthersScroll) {
    Rows r(60);
    Shown s(r.ds);
    // Nine columns of 120 make 1080 pixels in a grid 500 wide, and 60 rows exceed its height, so
    // both scroll bars have somewhere to go. The two frozen columns take 2 x 120 = 240.
    for (int c = 0; c < s.grid.ColumnCount(); ++c) s.grid.Column(c).SetWidth(120);
    s.grid.Column(2).SetTitleCaption(QStringLiteral("Оплата|Остаток|Грн"));  // higher titles than the frozen ones
    s.grid.SetFrozenCols(2);
    s.grid.Column(1).SetFooter({FooterValueType::Sum, {}});
    s.grid.SetFooterRowCount(1);
    QApplication::processEvents();
    QTableView* frozen = s.grid.FrozenView();
    ASSERT_TRUE(frozen && frozen->isVisible());
    EXPECT_EQ(frozen->width(), 240);
    // The frozen columns are drawn by a second view with its own header. The three-level title
    // stands outside it, so its header must take the main one's height, or its rows would sit
    // higher than the same rows beside them.
    EXPECT_EQ(frozen->horizontalHeader()->height(), s.grid.horizontalHeader()->height());
    // The two views have separate viewports, so both positions are mapped to the grid before they
    // are compared.
    EXPECT_EQ(frozen->viewport()->mapTo(&s.grid, frozen->visualRect(s.grid.Model()->index(0, 1)).topLeft()).y(),
              s.grid.viewport()->mapTo(&s.grid, s.grid.visualRect(s.grid.Model()->index(0, 2)).topLeft()).y());
    const QRect before = frozen->visualRect(s.grid.Model()->index(0, 1));
    const QRect footerBefore = s.grid.footerCellRect(1, 0);
    s.grid.horizontalScrollBar()->setValue(s.grid.horizontalScrollBar()->maximum());
    s.grid.verticalScrollBar()->setValue(10);
    QApplication::processEvents();
    EXPECT_GT(s.grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), 10);
    EXPECT_EQ(frozen->visualRect(s.grid.Model()->index(10, 1)).left(), before.left());
    EXPECT_EQ(s.grid.footerCellRect(1, 0), footerBefore);
    EXPECT_LT(s.grid.columnViewportPosition(1), 0);  // the main view's copy went under
    // Moving into a scrolled column keeps it clear of the frozen ones.
    s.grid.setCurrentIndex(s.grid.Model()->index(10, 2));
    EXPECT_GE(s.grid.visualRect(s.grid.currentIndex()).left(), 240);
}

TEST(DBGridEh, CurrentRowFollowsTheCursorBothWays) {
    Rows r;
    Shown s(r.ds);
    // Record numbers and grid rows both count from zero and match while the grid shows all the
    // rows.
    r.ds.SetRecNo(3);
    EXPECT_EQ(s.grid.currentIndex().row(), 3);
    const QRect cell = s.grid.visualRect(s.grid.Model()->index(1, 0));
    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(r.ds.RecNo(), 1);
    // A row that refuses to be left keeps the cursor.
    r.ds.Edit();
    r.ds.FieldByName("NAME").SetAsString("changed");
    // Leaving an edited row posts it first, so an exception here stops the move. The clicked row 4
    // must not stay current in the grid while the dataset is still on record 1.
    r.ds.BeforePost = [](DataSet&) { throw std::runtime_error("refused"); };
    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, s.grid.visualRect(s.grid.Model()->index(4, 0)).center());
    EXPECT_EQ(r.ds.RecNo(), 1);
    EXPECT_EQ(s.grid.currentIndex().row(), 1);
}

// Twelve rows give several names that begin with "row 1", so each typed letter narrows the search:
// "ROW 1" stops at the first, one more "1" goes on to "row 11". Letter case is ignored, but the
// search text is kept as typed.
TEST(DBGridEh, SearchModeFindsRowsByTheTypedBeginning) {
    Rows r(12);
    Shown s(r.ds);
    s.grid.SetIncSearch(true);
    s.grid.setFocus();
    QTest::keyClicks(&s.grid, "ROW 1");
    EXPECT_EQ(r.ds.FieldByName("NAME").AsString(), "row 1");
    QTest::keyClicks(&s.grid, "1");
    EXPECT_EQ(r.ds.FieldByName("NAME").AsString(), "row 11");
    EXPECT_EQ(s.grid.IncSearchText(), "ROW 11");
    QTest::keyClicks(&s.grid, "x");  // nothing starts so: the text and the row stay
    EXPECT_EQ(s.grid.IncSearchText(), "ROW 11");
    QTest::keyClick(&s.grid, Qt::Key_Backspace);
    EXPECT_EQ(s.grid.IncSearchText(), "ROW 1");
    EXPECT_EQ(r.ds.State(), DataSetState::Browse);  // search mode never edits
}

TEST(DBGridEh, EditsCellsAndEnterMovesToTheNextCell) {
    Rows r;
    Shown s(r.ds);
    s.grid.SetEnterAsTab(true);
    s.grid.setFocus();
    s.grid.setCurrentIndex(s.grid.Model()->index(0, 0));
    QTest::keyClick(&s.grid, 'n');  // typing opens the cell's editor
    // The first letter goes to the grid, which opens the editor and passes the letter on. The rest
    // must be typed into the editor that now has the focus, giving "n" + "ew name".
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClicks(editor, "ew name");
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter stores the cell's text in the field but does not post the row. That is why Escape can
    // still bring back "row 1" for the whole record.
    EXPECT_EQ(r.ds.State(), DataSetState::Edit);
    EXPECT_EQ(r.ds.FieldByName("NAME").AsString(), "new name");
    EXPECT_EQ(s.grid.currentIndex(), s.grid.Model()->index(0, 1));
    QTest::keyClick(&s.grid, Qt::Key_Escape);
    EXPECT_EQ(r.ds.State(), DataSetState::Browse);
    EXPECT_EQ(r.ds.FieldByName("NAME").AsString(), "row 1");
    // Enter on the last column goes on to the next row's first.
    s.grid.setCurrentIndex(s.grid.Model()->index(0, s.grid.ColumnCount() - 1));
    QTest::keyClick(&s.grid, Qt::Key_Return);
    EXPECT_EQ(s.grid.currentIndex(), s.grid.Model()->index(1, 0));
    // Moving to the next grid row takes the dataset along, from record 0 to record 1.
    EXPECT_EQ(r.ds.RecNo(), 1);
}

// A book whose key column is hidden, its columns made before its rows are read: the current
// cell is a shown one however it is set (by the rows coming, by a column chosen in code), so
// typing edits the name and never the key the user cannot see.
TEST(DBGridEh, TheCurrentCellIsNeverInAHiddenColumn) {
    ScopedRecordingDialogs dialogs;
    Rows r;
    DBGridEh grid;
    grid.resize(500, 300);
    grid.AddColumn("ID", "ID").SetVisible(false);
    grid.AddColumn("NAME", "Название");
    grid.SetDataSet(&r.ds);
    grid.show();
    QApplication::processEvents();
    // Column 0 is hidden, so the first cell that may become current is in column 1.
    EXPECT_EQ(grid.currentIndex(), grid.Model()->index(0, 1));
    r.ds.SetRecNo(2);
    // Asks for the hidden column by number; the grid must settle on the shown one in the same row.
    grid.SetSelectedIndex(0);
    EXPECT_EQ(grid.currentIndex(), grid.Model()->index(2, 1));
    grid.setFocus();
    QTest::keyClick(&grid, 'n');
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->errors, QStringList{});
    // Record 2 is the third row, so its key is still 3, and the typed letter has replaced the name
    // instead.
    EXPECT_EQ(r.ds.FieldByName("ID").AsInteger(), 3);
    EXPECT_EQ(r.ds.FieldByName("NAME").AsString(), "n");
}

// A lookup column shows a calculated name and edits the key behind it; the name follows the
// chosen key at once. An edit-button column runs its handler and writes nothing itself.
TEST(DBGridEh, LookupColumnsChooseAKeyByNameAndEditButtonsRunTheirHandler) {
    // Both the calculation and the lookup list capture this map by reference, so it is declared
    // before the dataset and the grid that hold them.
    const std::map<int, QString> names{{1, "one"}, {2, "two"}};
    DataSet ds{"lookups"};
    ds.AddField("KEY", FieldType::Integer);
    ds.AddField("KEYNAME", FieldType::String, 20, FieldKind::Calculated);
    ds.AddField("NOTE", FieldType::String, 20);
    // Derives the name from the key, so storing a new key is enough to change the text shown. A
    // key missing from the map gives an empty name.
    ds.OnCalcFields = [&](DataSet& d) {
        auto it = names.find(d.FieldByName("KEY").AsInteger());
        d.FieldByName("KEYNAME").SetAsString(it == names.end() ? QString() : it->second);
    };
    ds.Open();
    ds.Append();
    ds.FieldByName("KEY").SetAsInteger(1);
    ds.Post();
    Shown s(ds);
    s.grid.ClearColumns();
    GridColumn& name = s.grid.AddColumn("KEYNAME");
    // Names the field to be written and a function that returns pairs of key and shown text. The
    // column itself stays bound to the calculated KEYNAME.
    name.SetLookup({"KEY", [&] {
                        std::vector<std::pair<QVariant, QString>> items;
                        for (const auto& [k, n] : names) items.emplace_back(k, n);
                        return items;
                    }});
    int clicks = 0;
    GridColumn& note = s.grid.AddColumn("NOTE");
    note.OnEditButtonClick = [&] { ++clicks; };
    note.EditButtonHint = "Указание пути";
    ASSERT_TRUE(s.grid.Model()->flags(s.grid.Model()->index(0, 0)) & Qt::ItemIsEditable);

    // The call goes through the base class, where the one-argument edit() is public.
    static_cast<QAbstractItemView&>(s.grid).edit(s.grid.Model()->index(0, 0));
    auto* box = s.grid.findChild<QComboBox*>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentText(), "one");
    box->setCurrentIndex(box->findText("two"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();  // the editor commits after the key
    EXPECT_EQ(ds.State(), DataSetState::Edit);
    EXPECT_EQ(ds.FieldByName("KEY").AsInteger(), 2);
    EXPECT_EQ(ds.FieldByName("KEYNAME").AsString(), "two");

    static_cast<QAbstractItemView&>(s.grid).edit(s.grid.Model()->index(0, 1));
    auto* edit = s.grid.findChild<QLineEdit*>();
    ASSERT_TRUE(edit && edit->isReadOnly());
    ASSERT_EQ(edit->actions().size(), 1);
    EXPECT_EQ(edit->actions().first()->toolTip(), "Указание пути");
    // The editor's button is a picture: a line edit paints nothing else of its actions.
    const QImage face = edit->actions().first()->icon().pixmap(16, 16).toImage();
    ASSERT_FALSE(face.isNull());
    // Counts the pixels that are not fully transparent. More than half must be painted, so an
    // empty or nearly empty icon fails.
    int painted = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) painted += qAlpha(face.pixel(x, y)) > 0;
    EXPECT_GT(painted, face.width() * face.height() / 2);
    edit->actions().first()->trigger();
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    // The handler only counts, so a value here would mean that the grid had written something of
    // its own.
    EXPECT_TRUE(ds.FieldByName("NOTE").IsNull());
    // The record has been in edit state since the lookup stored its key; the change is dropped
    // before the grid and the dataset go.
    ds.Cancel();
}

// The share of a cell's button area that differs from the cell's background.
double ButtonShare(DBGridEh& grid, const QModelIndex& index) {
    const QImage shot = grid.viewport()->grab().toImage();
    const QRect button = DBGridEh::EditButtonRect(grid.visualRect(index));
    const QRgb background = grid.palette().color(QPalette::Base).rgb();
    int other = 0;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x) other += shot.pixel(x, y) != background;
    return double(other) / (button.width() * button.height());
}

// Every cell chosen through a button shows the button, in every row, while the grid may edit
// it; a press on it runs the handler or opens the list.
TEST(DBGridEh, LookupAndEditButtonCellsShowTheirButtonAndAPressUsesIt) {
    DataSet ds{"lookups"};
    ds.AddField("KEY", FieldType::Integer);
    ds.AddField("NOTE", FieldType::String, 20);
    ds.AddField("NAME", FieldType::String, 20);
    ds.Open();
    // NOTE and NAME stay empty, so in those columns whatever differs from the background comes
    // from the grid's drawing and not from a value.
    for (int i = 1; i <= 2; ++i) {
        ds.Append();
        ds.FieldByName("KEY").SetAsInteger(i);
        ds.Post();
    }
    ds.First();
    Shown s(ds);
    s.grid.ClearColumns();
    s.grid.AddColumn("KEY").SetLookup({"KEY", [] { return std::vector<std::pair<QVariant, QString>>{{1, "one"}}; }});
    int clicks = 0;
    s.grid.AddColumn("NOTE").OnEditButtonClick = [&] { ++clicks; };
    s.grid.AddColumn("NAME");
    QApplication::processEvents();
    for (int row = 0; row < 2; ++row) {
        EXPECT_GT(ButtonShare(s.grid, s.grid.Model()->index(row, 0)), 0.3) << row;
        EXPECT_GT(ButtonShare(s.grid, s.grid.Model()->index(row, 1)), 0.3) << row;
        // The plain column is the control: without it, a highlight over the whole row could pass
        // for a button.
        EXPECT_LT(ButtonShare(s.grid, s.grid.Model()->index(row, 2)), 0.05) << row;
    }
    const QModelIndex note = s.grid.Model()->index(1, 1);
    // The cell is neither current nor in edit beforehand, so a single press has to select it and
    // run its handler as well.
    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, DBGridEh::EditButtonRect(s.grid.visualRect(note)).center());
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.grid.currentIndex(), note);
    const QModelIndex key = s.grid.Model()->index(0, 0);
    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, DBGridEh::EditButtonRect(s.grid.visualRect(key)).center());
    auto* box = s.grid.findChild<QComboBox*>();
    ASSERT_TRUE(box);
    // An editor alone is not enough: the same press must also have dropped the list down.
    EXPECT_TRUE(box->view()->isVisible());
    box->hidePopup();

    // A grid that takes no edits shows no buttons.
    s.grid.SetReadOnly(true);
    QApplication::processEvents();
    EXPECT_LT(ButtonShare(s.grid, s.grid.Model()->index(1, 1)), 0.05);
}

TEST(DBGridEh, CheckBoxColumnsToggleAndReadOnlyGridsDoNot) {
    Rows r;
    Shown s(r.ds);
    s.grid.Column(2).SetCheckboxes(true);
    const QModelIndex flag = s.grid.Model()->index(0, 2);
    EXPECT_EQ(flag.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, s.grid.visualRect(flag).center());
    EXPECT_EQ(r.ds.FieldByName("FLAG").AsString(), "N");
    // Posting ends the edit that the click began. The Browse state checked at the end then proves
    // that the click on the read-only grid started no new one.
    r.ds.Post();
    s.grid.SetReadOnly(true);
    QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, {}, s.grid.visualRect(flag).center());
    EXPECT_EQ(r.ds.FieldByName("FLAG").AsString(), "N");
    EXPECT_EQ(r.ds.State(), DataSetState::Browse);
}

TEST(DBGridEh, SelectsRowsWithControlAndShift) {
    Rows r(8);
    Shown s(r.ds);
    s.grid.SetMultiSelect(true);
    auto click = [&](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(s.grid.viewport(), Qt::LeftButton, mods,
                          s.grid.visualRect(s.grid.Model()->index(row, 0)).center());
    };
    click(1, {});
    click(3, Qt::ControlModifier);
    click(5, Qt::ControlModifier);
    // The plain click on row 1 moves the cursor but selects nothing, so only the two rows clicked
    // with Control count.
    EXPECT_EQ(s.grid.SelectedRows(), std::vector<int>({3, 5}));
    click(7, Qt::ShiftModifier);
    // Shift takes the range from the last clicked row, 5, to row 7 and replaces the earlier
    // selection, so row 3 drops out.
    EXPECT_EQ(s.grid.SelectedRows(), std::vector<int>({5, 6, 7}));
    click(2, {});
    EXPECT_TRUE(s.grid.SelectedRows().empty());
    s.grid.SelectAll();
    EXPECT_EQ(s.grid.SelectedRows().size(), 8u);
}

TEST(DBGridEh, DeletesTheCurrentRowAfterAsking) {
    ScopedRecordingDialogs dialogs;
    Rows r;
    Shown s(r.ds);
    s.grid.setFocus();
    QTest::keyClick(&s.grid, Qt::Key_Delete, Qt::ControlModifier);
    // No answer was prepared, and the row stays: the recorder then counts as a refusal. The second
    // attempt finds a prepared yes.
    EXPECT_EQ(dialogs->questions, QStringList{"Удалить запись?"});
    EXPECT_EQ(r.ds.RecordCount(), 5);
    dialogs->answers.push_back(true);
    QTest::keyClick(&s.grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(r.ds.RecordCount(), 4);
    EXPECT_EQ(s.grid.Model()->rowCount(), 4);
}

}  // namespace

namespace {

TEST(DBGridEh, ThePopupMenuHookSeesTheMenuBeforeItShows) {
    Rows r;
    Shown s(r.ds);
    QMenu menu;
    QAction* mode = menu.addAction("Режим поиска");
    s.grid.SetPopupMenu(&menu);
    // The handler changes the action's text from the grid's mode at that moment, which is useful
    // only if the signal comes before the menu opens.
    QObject::connect(&s.grid, &DBGridEh::popupAboutToShow, [&](QMenu* m) {
        EXPECT_EQ(m, &menu);
        mode->setText(s.grid.IncSearch() ? "Режим редактирования" : "Режим поиска");
    });
    s.grid.SetIncSearch(true);
    // The event carries the position twice, in the viewport's coordinates and on the screen. It is
    // sent directly to the viewport, which receives a scroll area's mouse and menu events.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), s.grid.mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(s.grid.viewport(), &event);
    EXPECT_EQ(mode->text(), "Режим редактирования");
    // The menu is still open after sendEvent returns, so the grid does not wait for a choice, and
    // the test has to hide the menu itself.
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
}

}  // namespace
