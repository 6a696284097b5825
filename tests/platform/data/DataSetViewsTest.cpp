/*
 * Checks two routes between a dataset and Qt: a table model over its rows and a binder for single
 * widgets. Each test builds its own Rows, so no edit carries over. A change on either route first
 * puts the dataset into its edit state, and Post ends that edit.
 */
#include "platform/data/DataSetModel.h"
#include "platform/data/FieldBinder.h"

#include "platform/base/Abort.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A memory dataset of two rows with a hidden id.
struct Rows {
    DataSet ds{"rmd"};
    Rows() {
        ds.AddField("ID", FieldType::Integer).SetVisible(false);
        ds.AddField("NAME", FieldType::String, 20).SetDisplayLabel("Название");
        ds.AddField("LEN", FieldType::Fixed);
        ds.AddField("FLAG", FieldType::String, 1);
        ds.Open();
        for (int i = 1; i <= 2; ++i) {
            ds.Append();
            ds.FieldByName("ID").SetAsInteger(i);
            ds.FieldByName("NAME").SetAsString(QString("row %1").arg(i));
            ds.FieldByName("LEN").SetAsString("1,25");
            ds.FieldByName("FLAG").SetAsString("N");
            ds.Post();
        }
        // Appending leaves the cursor on the last row; the binder test counts on starting at the
        // first.
        ds.First();
    }
};

TEST(DataSetModel, ShowsVisibleFieldsAndEditsThroughTheDataSet) {
    Rows r;
    DataSetModel model(r.ds);
    ASSERT_EQ(model.rowCount(), 2);
    // Four fields less the hidden ID leave NAME, LEN and FLAG as columns 0, 1 and 2.
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString("Название"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "1,25");
    EXPECT_TRUE(model.setData(model.index(1, 0), "changed"));
    EXPECT_EQ(r.ds.State(), DataSetState::Edit);
    EXPECT_EQ(r.ds.RecNo(), 1);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "changed");
    r.ds.BeforeEdit = [](DataSet&) { Abort(); };
    // Ends the edit still open on row 1, so that the next setData must begin a new one and meet
    // the handler.
    r.ds.Post();
    EXPECT_FALSE(model.setData(model.index(0, 0), "refused"));  // the abort stops at the boundary
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "row 1");
    EXPECT_FALSE(model.setData(model.index(0, 1), "not a number"));
}

TEST(FieldBinder, FollowsTheCursorAndWritesWhatTheUserTypes) {
    Rows r;
    QLineEdit name;
    QCheckBox flag;
    FieldBinder binder(r.ds);
    binder.bind(&name, "NAME");
    binder.bind(&flag, "FLAG");
    EXPECT_EQ(name.text(), "row 1");
    r.ds.Next();
    EXPECT_EQ(name.text(), "row 2");
    name.setText("typed");
    // QLineEdit emits textEdited for user input but not for setText, so typing is imitated by
    // hand.
    emit name.textEdited("typed");
    EXPECT_EQ(r.ds.State(), DataSetState::Edit);
    flag.setChecked(true);
    r.ds.Post();
    EXPECT_EQ(r.ds.FieldByName("NAME").AsString(), "typed");
    EXPECT_EQ(r.ds.FieldByName("FLAG").AsString(), "Y");
}

}  // namespace
