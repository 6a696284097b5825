/*
 * Exercises the keepers that store grid layouts and window placements in a settings database, and
 * the dialogs that edit a grid's columns and filter. Each window is built over the same in-memory
 * dataset; a keeper turns its state into the text of one section, and a second window or a later
 * load reads that text back. The tests look at the stored text with plain SQL and plant texts of
 * their own to see how unfit values are taken. User, rights and database path are globals, so they
 * are set before a window is used and put back after each test.
 */
#include "lib/grid/GridLayout.h"
#include "lib/grid/KeeperSections.h"
#include "lib/grid/TPlacemant_DB.h"
#include "lib/grid/TSaveDBGridEh.h"
#include "lib/grid/TFilterSQLDataSet.h"
#include "lib/grid/TfmDBGridEhParam.h"

#include "lib/AppConsts.h"
#include "lib/UserProg.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DBGridEh.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/SchemaDatabase.h"
#include "tests/lib/grid/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

// A browse window: its class names the settings sections.
class TfmTestBrowse : public QWidget {
    Q_OBJECT
public:
    explicit TfmTestBrowse(DataSet& rows) {
        // The object name starts the placement keys ("fmTestBrowse(...).Left"), while the section
        // name starts with the class name; the grid's name "deBrows" ends the section name.
        setObjectName("fmTestBrowse");
        grid = new DBGridEh(this);
        grid->setObjectName("deBrows");
        grid->SetDataSet(&rows);
        keeper = new TSaveDBGridEh(this);
        keeper->SetDBGridEh(grid);
        placement = new TPlacemant_DB(this);
    }
    // The rows belong to the fixture and outlive the window, which several tests open more than
    // once. The grid lets go of them here because, as a child widget, it is deleted only after
    // this body, in the base destructor.
    ~TfmTestBrowse() override { grid->SetDataSet(nullptr); }
    DBGridEh* grid;
    TSaveDBGridEh* keeper;
    TPlacemant_DB* placement;
};

namespace {

// A settings database for the keepers, the user "Иванов" logged in with every grid right.
class KeepersTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserProg = {QStringLiteral("Иванов"), QString(), QStringLiteral("IVANOV"), QString(), QString()};
        // The reset comes first, as it would undo the rights granted below. Saving the grid state
        // is allowed by default and auto-save is off, which the layout test relies on.
        User_Sets().ResetToDefaults();
        User_Sets().security.canChangeColumnVisibility = true;
        User_Sets().security.canRenameColumns = true;
        // The keepers take their database from this global, so it must be set before the first
        // save or load.
        IniDBFileName = db.path();
        rows.AddField("NAME", FieldType::String, 20);
        rows.AddField("QTY", FieldType::Fixed);
        rows.AddField("NOTE", FieldType::String, 40);
        rows.Open();
    }
    void TearDown() override {
        // The stores are released while the database still exists: the fixture's members are
        // destroyed only after TearDown.
        ReleaseIni_DBs();
        IniDBFileName.clear();
        UserProg = {};
        User_Sets().ResetToDefaults();
    }
    // Reads the section's text past the keepers, for the logged-in user. A section that does not
    // exist gives an invalid QVariant, which the tests take as "nothing stored".
    QVariant stored(const QString& section) {
        return db.scalar("SELECT S.INIINFO FROM SECTIONS S JOIN PROJECTS P ON P.PROJID = S.PROJID"
                         " WHERE P.USERNAME = ? AND S.SECTIONNAME = ?",
                         {UserProg.UserName, section});
    }
    // Plants a raw text where a keeper will look for it, so a test can load layouts that no save
    // would have written.
    void store(const QString& section, const QString& text) {
        TIni_SaveLoad_DB& s = OpenKeeperSection(TIniType::DataBaseType, db.path(), section);
        s.WriteSectionText(text);
    }
    // Wraps column items in a layout with two row lines and one frozen column. Tests change those
    // through replace(), so the literal "<RowLines>2" and "<FrozenCols>1" must stay as they are
    // here.
    static QString layout(const QString& items) {
        return "<?xml version = \"1.0\"?><MyEhGridRepozitor_-list><RowLines>2</RowLines><FrozenCols>1</FrozenCols>"
               + items + "</MyEhGridRepozitor_-list>";
    }

    SchemaDatabase db{"settings"};
    DataSet rows{"rows"};
    ScopedRecordingDialogs dialogs;
};

TEST_F(KeepersTest, SectionsAreNamedAfterTheFormAndTheComponent) {
    TfmTestBrowse form(rows);
    EXPECT_EQ(form.keeper->IniSection(), "TfmTestBrowse.deBrows");
    EXPECT_EQ(form.placement->IniSection(), "TfmTestBrowse.Form");
    form.keeper->RazdelIniSection = "2";
    EXPECT_EQ(form.keeper->IniSection(), "TfmTestBrowse.deBrows[2]");
    form.keeper->SetIniSection("Own");
    EXPECT_EQ(form.keeper->IniSection(), "Own[2]");  // the sub-name follows a set name too
    QWidget panel(&form);
    panel.setObjectName("paTop");
    // A component on a panel gets the form's class and the panel's name joined without a
    // separator.
    EXPECT_EQ(OwnerSectionPrefix(&panel), "TfmTestBrowsepaTop");
    EXPECT_EQ(form.keeper->IniFileName(), db.path());
    // The file name follows IniType: after the switch the database path is no longer given.
    form.placement->IniType = TIniType::IniFileType;
    EXPECT_EQ(form.placement->IniFileName(), "");
}

TEST_F(KeepersTest, LayoutIsSavedRestoredOnceAndReset) {
    {
        TfmTestBrowse form(rows);
        DBGridEh& g = *form.grid;
        g.Column(0).SetWidth(150);
        g.Column(1).SetTitleCaption("Количество");
        g.Column(1).Tag = 1;
        g.Column(2).SetVisible(false);
        // The order of these calls is the sort order: column 1 is marked first and gets sort index
        // 1, column 0 gets 2. The restored grid must show the same indexes, not the order of the
        // columns.
        g.SetSortMarker(1, smUpEh);
        g.SetSortMarker(0, smDownEh);
        g.SetFrozenCols(1);
        g.SetFooterRowCount(1);
        g.SetFilterRowVisible(true);
        form.keeper->SaveGrid();
    }
    const QString text = stored("TfmTestBrowse.deBrows").toString();
    EXPECT_TRUE(text.startsWith("<?xml version = \"1.0\"?><MyEhGridRepozitor_-list>")) << text.toStdString();
    EXPECT_TRUE(text.contains("<Title_SortMarker>smUpEh</Title_SortMarker>"));
    EXPECT_TRUE(text.contains("<Title_Caption>Количество</Title_Caption>"));

    // A fresh window with default widths and titles, so whatever matches below came from the
    // stored text.
    TfmTestBrowse form(rows);
    DBGridEh& g = *form.grid;
    form.keeper->RestoreGrid();
    EXPECT_EQ(g.Column(0).Width(), 150);
    EXPECT_EQ(g.Column(1).TitleCaption(), "Количество");
    EXPECT_EQ(g.Column(1).Tag, 1);
    EXPECT_FALSE(g.Column(2).Visible());
    EXPECT_EQ(g.Column(1).SortIndex(), 1);
    EXPECT_EQ(g.Column(0).SortIndex(), 2);
    EXPECT_EQ(g.FrozenCols(), 1);
    EXPECT_EQ(g.FooterRowCount(), 1);
    EXPECT_TRUE(g.FilterRowVisible());
    // Once per window: later calls read nothing.
    g.Column(0).SetWidth(70);
    // The width was just set to 70 while 150 is stored, so a second read would show at once.
    form.keeper->RestoreGrid();
    EXPECT_EQ(g.Column(0).Width(), 70);
    // Reset: the message, the section gone, the grid as it is until the next opening.
    form.keeper->ResetGrid();
    EXPECT_EQ(dialogs->messages,
              QStringList{"При следующей загрузке формы состояние\nтаблицы будет в первоначальном виде"});
    EXPECT_FALSE(stored("TfmTestBrowse.deBrows").isValid());
    EXPECT_EQ(g.Column(0).Width(), 70);
    // Without the right nothing is stored.
    User_Sets().security.saveGridState = false;
    // The reset has already removed the section, so a missing value proves that this call wrote
    // nothing.
    form.keeper->SaveGrid();
    EXPECT_FALSE(stored("TfmTestBrowse.deBrows").isValid());
    // The right is given back so that only the auto-save setting can stop the next call.
    User_Sets().security.saveGridState = true;
    form.keeper->AutoSaveGrid();  // the user's auto-save setting is off
    EXPECT_FALSE(stored("TfmTestBrowse.deBrows").isValid());
}

TEST_F(KeepersTest, StoredLayoutsThatDoNotFitAreReportedOrIgnored) {
    TfmTestBrowse form(rows);
    DBGridEh& g = *form.grid;
    // A column whose field the grid lost: two messages, the rest applies.
    store("TfmTestBrowse.deBrows",
          layout("<MyEhGridRepozitor_><Width>33</Width><FieldName>GONE</FieldName></MyEhGridRepozitor_>"
                 "<MyEhGridRepozitor_><Width>44</Width><FieldName>qty</FieldName></MyEhGridRepozitor_>"));
    // LoadGrid reads each time it is called, unlike RestoreGrid, so one window can try several
    // texts in turn. Here "GONE" gives an error and a message with the field's name, and "qty"
    // still finds QTY despite its case and sets 44.
    form.keeper->LoadGrid();
    EXPECT_EQ(dialogs->errors, QStringList{"Поле в таблице не найдено!"});
    EXPECT_EQ(dialogs->messages, QStringList{"GONE"});
    EXPECT_EQ(g.Column(1).Width(), 44);
    EXPECT_EQ(g.RowLines(), 2);
    // More items than columns: only as many as the grid has.
    store("TfmTestBrowse.deBrows",
          layout("<MyEhGridRepozitor_><FieldName>NAME</FieldName><Width>10</Width></MyEhGridRepozitor_>"
                 "<MyEhGridRepozitor_><FieldName>QTY</FieldName><Width>11</Width></MyEhGridRepozitor_>"
                 "<MyEhGridRepozitor_><FieldName>NOTE</FieldName><Width>12</Width></MyEhGridRepozitor_>"
                 "<MyEhGridRepozitor_><FieldName>NAME</FieldName><Width>13</Width></MyEhGridRepozitor_>"));
    // The fourth item names NAME again with width 13, but the grid has three columns, so it is not
    // reached and NAME keeps 10.
    form.keeper->LoadGrid();
    EXPECT_EQ(g.Column(0).Width(), 10);
    EXPECT_EQ(g.Column(2).Width(), 12);
    // A value that does not read: the layout is ignored, the grid stays as it is.
    store("TfmTestBrowse.deBrows",
          layout("<MyEhGridRepozitor_><Width>wide</Width><FieldName>NAME</FieldName></MyEhGridRepozitor_>")
              .replace("<RowLines>2", "<RowLines>5"));
    // The text also asks for five row lines, and that number is valid, yet the grid keeps two: one
    // unreadable value rejects the whole layout, so nothing may be applied before all of it has
    // been read.
    form.keeper->LoadGrid();
    EXPECT_EQ(g.Column(0).Width(), 10);
    EXPECT_EQ(g.RowLines(), 2);
    // Counts and sizes beyond reason are held to what a grid can show, and the grid paints.
    store("TfmTestBrowse.deBrows",
          layout("<MyEhGridRepozitor_><Width>2000000000</Width><FieldName>NAME</FieldName></MyEhGridRepozitor_>")
              .replace("<RowLines>2", "<FooterRowCount>2000000000</FooterRowCount><RowLines>900000000")
              .replace("<FrozenCols>1", "<FrozenCols>2000000000"));
    form.keeper->LoadGrid();
    g.show();
    QApplication::processEvents();
    g.viewport()->grab();
    EXPECT_LE(g.FooterRowCount(), 10);
    EXPECT_LE(g.RowLines(), 20);
    // Two billion frozen columns come down to the grid's three.
    EXPECT_EQ(g.FrozenCols(), g.ColumnCount());
    EXPECT_LE(g.Column(0).Width(), 4000);
    store("TfmTestBrowse.deBrows",
          layout("<MyEhGridRepozitor_><Width>10</Width><FieldName>NAME</FieldName></MyEhGridRepozitor_>"));
    // Brings back two row lines after the oversized layout, so the check after the empty section
    // can tell "unchanged" from "reset".
    form.keeper->LoadGrid();
    // An empty section applies only the titles through OnTitleProp.
    store("TfmTestBrowse.deBrows", "");
    form.keeper->OnTitleProp = [](QObject*, QString& title) { title = title.toLower(); };
    form.keeper->LoadGrid();
    EXPECT_EQ(g.Column(0).TitleCaption(), "name");
    EXPECT_EQ(g.RowLines(), 2);
}

TEST_F(KeepersTest, PlacementKeysCarryTheScreenResolution) {
    // The keys use the full screen size, not the area left free by panels; on a 1920x1080 screen a
    // key reads "fmTestBrowse(1920x1080).Left".
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QString prefix = QStringLiteral("fmTestBrowse(%1x%2).").arg(screen.width()).arg(screen.height());
    {
        TfmTestBrowse form(rows);
        form.setGeometry(40, 50, 300, 200);
        EXPECT_EQ(TPlacemant_DB::KeyPrefix(form), prefix);
        form.placement->SavePlacement();
    }
    EXPECT_EQ(stored("TfmTestBrowse.Form").toString(),
              prefix + "WindowState=wsNormal\r\n" + prefix + "Left=40\r\n" + prefix + "Top=50\r\n" + prefix
                  + "Width=300\r\n" + prefix + "Height=200\r\n");
    {
        TfmTestBrowse form(rows);
        form.placement->RestorePlacement();
        EXPECT_EQ(form.pos(), QPoint(40, 50));
        EXPECT_EQ(form.size(), QSize(300, 200));
        // A window of fixed size keeps it; a stored value that is no number is ignored.
        store("TfmTestBrowse.Form", prefix + "Left=abc\r\n" + prefix + "Top=60\r\n" + prefix + "Width=500\r\n");
        TfmTestBrowse fixed(rows);
        fixed.setFixedSize(120, 90);
        fixed.move(5, 5);
        // Each key stands alone, unlike a grid layout: the unreadable Left leaves x at 5, Top
        // moves y to 60, and Width 500 gives way to the fixed 120.
        fixed.placement->RestorePlacement();
        EXPECT_EQ(fixed.pos(), QPoint(5, 60));
        EXPECT_EQ(fixed.size(), QSize(120, 90));
    }
    // Keys of another resolution are not read, and a save drops them.
    store("TfmTestBrowse.Form", "fmTestBrowse(1x1).Left=7\r\n");
    TfmTestBrowse form(rows);
    form.move(30, 30);
    form.placement->RestorePlacement();
    EXPECT_EQ(form.pos(), QPoint(30, 30));
    form.showMaximized();
    form.placement->SavePlacement();
    // A maximized window stores its state without position or size. The exact comparison also
    // shows that the 1x1 key is gone.
    EXPECT_EQ(stored("TfmTestBrowse.Form").toString(), prefix + "WindowState=wsMaximized\r\n");
    TfmTestBrowse again(rows);
    again.placement->RestorePlacement();
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
}

TEST_F(KeepersTest, ARestoredWindowStaysOnTheScreen) {
    // The limit is the available area, without panels or task bars, while the keys are named after
    // the full screen.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TfmTestBrowse form(rows);
    const QString prefix = TPlacemant_DB::KeyPrefix(form);
    store("TfmTestBrowse.Form", prefix + "Left=5000\r\n" + prefix + "Top=-300\r\n" + prefix + "Width="
                                    + QString::number(area.width() * 2) + "\r\n" + prefix + "Height=100\r\n");
    // The doubled width is cut to the area's width, which leaves one possible x, the area's left
    // edge; the height of 100 fits and is kept, and y is moved inside.
    form.placement->RestorePlacement();
    EXPECT_TRUE(area.contains(form.geometry())) << form.geometry().x() << "," << form.geometry().y();
    EXPECT_EQ(form.width(), area.width());
    EXPECT_EQ(form.height(), 100);
}

TEST_F(KeepersTest, PropertiesDialogChangesTheGridWithinTheRights) {
    TfmTestBrowse form(rows);
    DBGridEh& g = *form.grid;
    g.SetFooterRowCount(2);
    g.SetSumListActive(true);
    TfmDBGridEhParam dialog;
    // Fill copies the grid into the dialog, one record for each column, and Apply writes it back;
    // edits in between do not touch the grid.
    dialog.Fill(g);
    EXPECT_EQ(dialog.mdColumns().RecordCount(), 3);
    EXPECT_EQ(dialog.seFooterRows->value(), 2);
    DataSet& md = dialog.mdColumns();
    // Records count from zero like the columns, so this is NOTE, column 2.
    md.SetRecNo(2);
    md.Edit();
    md.FieldByName("TitleName").SetAsString("Примечание");
    md.FieldByName("ChangeTitleName").SetValue(true);
    md.FieldByName("VisibleCol").SetValue(false);
    md.FieldByName("Width").SetAsInteger(77);
    // The footer spin box still holds 2, so the zero footer rows after Apply come from this switch
    // alone.
    dialog.cbSums->setChecked(false);
    dialog.seFrozenCols->setValue(1);
    dialog.Apply(g);  // the pending edit is posted first
    EXPECT_EQ(g.Column(2).TitleCaption(), "Примечание");
    EXPECT_EQ(g.Column(2).Tag, 1);
    EXPECT_FALSE(g.Column(2).Visible());
    EXPECT_EQ(g.Column(2).Width(), 77);
    EXPECT_EQ(g.FooterRowCount(), 0);  // sums off: no footer rows
    EXPECT_EQ(g.FrozenCols(), 1);
    // Without the right to save the grid state the column page changes nothing.
    User_Sets().security.saveGridState = false;
    // Takes over the grid's present state, so the edits below start from what the first Apply
    // left.
    dialog.Fill(g);
    md.SetRecNo(0);
    md.Edit();
    md.FieldByName("Width").SetAsInteger(5);
    // The reverse of the case above: sums are asked for without a footer row to show them in.
    dialog.seFooterRows->setValue(0);
    dialog.cbSums->setChecked(true);
    dialog.Apply(g);
    EXPECT_NE(g.Column(0).Width(), 5);
    EXPECT_FALSE(g.SumListActive());  // no footer rows: sums off
    // The rights decide which columns the user may change.
    User_Sets().security.canRenameColumns = false;
    // Built after the right was withdrawn and never filled: the locks are in place once the dialog
    // is constructed.
    TfmDBGridEhParam restricted;
    EXPECT_TRUE(restricted.ColumnsGrid().Column(1).ReadOnly());
    EXPECT_FALSE(restricted.ColumnsGrid().Column(4).ReadOnly());
    // Shown from the keeper: OK applies and tells the owner.
    int told = 0;
    form.keeper->OnSetProp = [&](QObject*) { ++told; };
    // Queued before the call because ShowGridProps blocks in the dialog's own event loop; the
    // timer fires inside that loop and presses OK for the user. Queued afterwards, it would never
    // run.
    QTimer::singleShot(0, [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->accept(); });
    EXPECT_EQ(form.keeper->ShowGridProps(), QDialog::Accepted);
    EXPECT_EQ(told, 1);
}

// The grid-properties and filter dialogs open wide enough for every column of their grids.
TEST_F(KeepersTest, DialogsShowEveryColumnOfTheirGrids) {
    // Events are processed first so that pending layout and resizing are done before widths are
    // compared.
    auto expectAllShown = [](DBGridEh& g) {
        QApplication::processEvents();
        for (int c = 0; c < g.ColumnCount(); ++c) {
            SCOPED_TRACE(g.Column(c).FieldName().toStdString());
            // The column's right edge must lie within the viewport: one that starts at 120 and is
            // 80 wide needs at least 200 pixels.
            EXPECT_LE(g.columnViewportPosition(c) + g.columnWidth(c), g.viewport()->width());
        }
    };
    TfmTestBrowse form(rows);
    TfmDBGridEhParam params;
    params.Fill(*form.grid);
    params.show();
    // The grid is itself a tab page: its parent is the tab widget's inner stack and the next one
    // up is the QTabWidget. The page must be current, as a hidden page may not have its final
    // size. Placing the grid inside another container would break this cast.
    qobject_cast<QTabWidget*>(params.ColumnsGrid().parentWidget()->parentWidget())->setCurrentIndex(1);
    expectAllShown(params.ColumnsGrid());
    params.hide();

    TFilterSQLDataSet filter;
    filter.SetDBGridEh(form.grid);
    // Runs inside the filter dialog's modal loop, as with the properties dialog above; reject()
    // ends that loop and lets ShowFilterDialog return.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfmFilter_Form*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        expectAllShown(dialog->Grid());
        dialog->reject();
    });
    filter.ShowFilterDialog();
}

}  // namespace

#include "KeepersTest.moc"
