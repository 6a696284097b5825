// "Список элементов": the rows of one section's elements and children, the buttons following
// the rows, a delete that asks and returns to the element of a deleted child, and the list
// the tool "Спис. эл." opens on the editor.
#include "EditorFixture.h"
#include "tests/fixtures/Screenshots.h"

#include "editor/EditorOps.h"
#include "editor/SpisElemData.h"
#include "editor/WinSpisElem.h"
#include "model/ElemDedar.h"
#include "model/SectDedar.h"
#include "model/SectGrid.h"
#include "platform/data/Field.h"

#include <QAction>
#include <QToolButton>
#include <array>

namespace {

// The operations with an object inspector that records what it was opened on.
class InspectorOps : public TEditorOps {
public:
    using TEditorOps::TEditorOps;
    bool Supports(int) const override { return true; }
    bool EditElem(int n, int e, int j) override {
        edited.push_back({n, e, j});
        return true;
    }
    std::vector<std::array<int, 3>> edited;
};

class SpisElem : public EditorTest {
protected:
    void SetUp() override {
        editor = OpenSmall();
        ASSERT_TRUE(editor);
        section = editor->Model().ItemDedar()->Sect()->Sect(0);
        section->Elems()->Clear();
    }
    // (element, child) of every row.
    static std::vector<std::pair<int, int>> Rows(const DataSet& rows) {
        std::vector<std::pair<int, int>> out;
        const int e = rows.FieldByName(QStringLiteral("ElemN")).Index();
        const int c = rows.FieldByName(QStringLiteral("PodElemN")).Index();
        for (int r = 0; r < rows.RecordCount(); ++r) {
            const QVariant child = rows.rowValue(r, c);
            out.push_back({rows.rowValue(r, e).toInt(), child.isNull() ? -1 : child.toInt()});
        }
        return out;
    }
    TfmDrawDedar* editor = nullptr;
    TSect_CollectionItem* section = nullptr;
};

TEST_F(SpisElem, EmptySectionOffersNoButtons) {
    TEditorOps ops(editor->Model());
    TSpisElemData list(editor->Model(), ops, 0);
    list.Refresh();
    EXPECT_TRUE(list.rmdSpisElem.IsEmpty());
    EXPECT_FALSE(list.CanEdit());
    EXPECT_FALSE(list.CanDelete());
    EXPECT_FALSE(list.DeleteCurrent());
    EXPECT_TRUE(dialogs->questions.isEmpty());
}

TEST_F(SpisElem, RowsDeleteAndEditFollowTheCurrentRow) {
    section->AddElem(3);
    section->AddElemChild(0, 3);
    section->AddElemChild(0, 3);
    section->AddElem(3);
    InspectorOps ops(editor->Model());
    TSpisElemData list(editor->Model(), ops, 0);
    list.Refresh();
    using R = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Rows(list.rmdSpisElem), (R{{0, -1}, {0, 0}, {0, 1}, {1, -1}}));
    EXPECT_TRUE(list.CanEdit());

    // The inspector opens on the current row; the refill keeps the row.
    list.rmdSpisElem.SetRecNo(2);
    EXPECT_TRUE(list.EditCurrent());
    EXPECT_EQ(ops.edited, (std::vector<std::array<int, 3>>{{0, 0, 1}}));
    EXPECT_EQ(list.rmdSpisElem.RecNo(), 2);

    // A refused delete keeps everything; a delete of a child returns to its element.
    dialogs->answers = {false, true};
    EXPECT_FALSE(list.DeleteCurrent());
    EXPECT_EQ(section->Elems()->Elem(0)->ChildEl()->Count(), 2);
    EXPECT_TRUE(list.DeleteCurrent());
    EXPECT_EQ(section->Elems()->Elem(0)->ChildEl()->Count(), 1);
    EXPECT_EQ(Rows(list.rmdSpisElem), (R{{0, -1}, {0, 0}, {1, -1}}));
    EXPECT_EQ(list.rmdSpisElem.RecNo(), 0);
    ASSERT_EQ(dialogs->asked.size(), 2u);
    EXPECT_EQ(dialogs->asked[1].caption, QStringLiteral("Удаление"));
    EXPECT_TRUE(dialogs->asked[1].text.startsWith(QStringLiteral("Удалить элемент: ")));
    EXPECT_TRUE(dialogs->asked[1].text.endsWith(QStringLiteral(" ?")));
}

TEST_F(SpisElem, WindowButtonsFollowTheRowsAndEditWaitsForTheInspector) {
    section->AddElem(3);
    section->AddElemChild(0, 3);
    section->AddElem(3);
    TEditorOps ops(editor->Model());  // no inspector in this build
    auto* w = TMDIChildBase::Create<TfmWinSpisElem>(editor, editor->Model(), ops, 0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Список элементов"));
    EXPECT_TRUE(w->tbDelElem->isEnabled());
    EXPECT_FALSE(w->tbEdit->isEnabled());
    w->show();
    SaveScreenshot(*w, QStringLiteral("element-list"));
    dialogs->answers = {true, true, true};
    for (int i = 0; i < 3; ++i) w->tbDelElem->click();
    EXPECT_EQ(section->Elems()->Count(), 0);
    EXPECT_FALSE(w->tbDelElem->isEnabled());
    w->close();
    MdiHost::FlushDeletes();
    // The tool is offered on the editor now that its window is there.
    EXPECT_TRUE(editor->Action(QStringLiteral("aSpisElem"))->isEnabled());
}

}  // namespace
