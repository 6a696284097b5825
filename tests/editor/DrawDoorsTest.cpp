// Doors: the rows of the sliding strip, a sliding door's bar and labels, a hinged door's
// outline and hinge mark, the switches of sizes and details.
#include "editor/DrawDoors.h"

#include "DrawFixture.h"

namespace {

constexpr TColor kDoorPen = 0x000080, kNotMat = 0x0000FF, kBack = 0xFFFFFF;

class DrawDoors : public DrawTest {
protected:
    TGrupDoors_CollectionItem* Group(const char* row) { return AddDoors(*model, row); }
    TGrupDoors_CollectionItem* GroupAt(int i) { return model->ItemDedar()->Doors()->GrupDoor(i); }
    static void Paint(TDoors_CollectionItem* door, int type, const QString& code, const QString& caption = QString()) {
        door->Material()->TypeID()->SetID(type);
        door->Material()->TypeID()->SetCaption(caption);
        door->Material()->Color()->SetKodKolor(code);
    }
};

// The strip starts 2 x (20 + 4) pixels below the cabinet (y 2410), a row is 2 x 10 high and
// rows are 20 apart.
TEST_F(DrawDoors, RowsOfTheSlidingStrip) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> groups;
        std::vector<int> rows;
    } cases[] = {
        {"side by side, touching", {"0 0 600 2400 sliding", "600 0 1200 2400 sliding"}, {1, 1}},
        {"one above the other, overlapping", {"0 0 1200 1000 sliding", "300 1000 900 2400 sliding"}, {1, 2}},
        {"same height, overlapping", {"0 0 900 2400 sliding", "300 0 1200 2400 sliding"}, {1, 1}},
        {"a hinged group above", {"0 0 1200 1000 hinged", "0 1000 1200 2400 sliding"}, {-1, 1}},
        {"the lower one first", {"0 1000 1200 2400 sliding", "0 0 1200 1000 sliding"}, {2, 1}},
    };
    for (const Case& c : cases) {
        MakeModel();
        BuildGrid(sects(), {"0 0 1200 2400"});
        for (const char* g : c.groups) Group(g);
        CalcRisDoors(*model);
        std::vector<int> rows;
        for (int i = 0; i < int(c.rows.size()); ++i) rows.push_back(GroupAt(i)->RowN());
        EXPECT_EQ(rows, c.rows) << c.what;
    }
    // The second row is 2 x 10 + 20 pixels below the first.
    EXPECT_EQ(GroupAt(1)->P1(), QPoint(10, 2458));
    EXPECT_EQ(GroupAt(1)->P2(), QPoint(1210, 2478));
    EXPECT_EQ(GroupAt(0)->P1(), QPoint(10, 2498));
    EXPECT_EQ(GroupAt(0)->P2(), QPoint(1210, 2518));
}

TEST_F(DrawDoors, SlidingRowBarsAndLabels) {
    BuildGrid(sects(), {"0 0 1200 2400"});
    TGrupDoors_CollectionItem* g = Group("0 0 1200 2400 sliding 600 600");
    TDoors_CollectionItem* back = g->Doors()->Door(0);
    TDoors_CollectionItem* front = g->Doors()->Door(1);
    back->SetLineDoor(TDoors_CollectionItem::BottomLineDoor);
    front->CoordDoor()->SetX(600);
    Paint(back, 29, QStringLiteral("W980"));
    Paint(front, 2, QString());  // no colour code
    CalcRisDoors(*model);
    Drawn(DrawGrupDoors);
    // The back rail's door in the upper lane, the front rail's in the lower one.
    EXPECT_EQ(Ops("Polygon "), QStringList({Shape("Polygon", {10, 2458, 610, 2458, 610, 2468, 10, 2468}, kDoorPen, kBack),
                                            Shape("Polygon", {610, 2468, 1210, 2468, 1210, 2478, 610, 2478}, kNotMat, kBack)}));
    const QStringList labels = Ops("TextOut ");
    ASSERT_EQ(labels.size(), 4);
    EXPECT_TRUE(labels[0].contains(u" 'рат.W980' ")) << labels[0].toStdString();
    EXPECT_TRUE(labels[1].startsWith(u"TextOut 910,")) << labels[1].toStdString();  // empty, centred
    // The sizes centred above the bars.
    const QSize extent = canvas.TextExtent(QStringLiteral("600X2400"));
    EXPECT_TRUE(labels[2].startsWith(QStringLiteral("TextOut %1,%2 '600X2400' ")
                                         .arg(10 + (600 - extent.width()) / 2)
                                         .arg(2458 - extent.height() - 1)))
        << labels[2].toStdString();

    // Sizes only with DrawRazmerBool; outlines of the group and its planks only with
    // DrawDoorDetail.
    model->SetDrawRazmerBool(false);
    g->PlankaPrimLeft()->Stenk()->SetAct(true);
    g->PlankaPrimLeft()->Stenk()->Material()->RazmerID()->SetTolst(16);
    model->SetDrawDoorDetail(true);
    Drawn(DrawGrupDoors);
    EXPECT_EQ(Ops("TextOut ").size(), 2);
    EXPECT_EQ(Ops("Polyline "), QStringList({Shape("Polyline", {10, 10, 1210, 10, 1210, 2410, 10, 2410, 10, 10}, 0x008000),
                                             Shape("Polyline", {10, 10, 26, 10, 26, 2410, 10, 2410, 10, 10}, 0x008000)}));
}

TEST_F(DrawDoors, HingedDoorInsetsAndHingeMark) {
    BuildGrid(sects(), {"0 0 600 2400 LRTB"});
    TGrupDoors_CollectionItem* g = Group("0 0 600 2400 hinged 600");
    TDoors_CollectionItem* door = g->Doors()->Door(0);
    Paint(door, 2, QStringLiteral("W980"), QStringLiteral("ДСП"));
    struct Case {
        int otst, between;
        TLineDoor line;
        std::initializer_list<int> outline, hinge;
    } cases[] = {
        // Without the firm's offsets the outline is the door's rectangle, 18 mm lower (the
        // top wall of the section at the group's corner); the hinge mark's apex on the right.
        {0, 0, TDoors_CollectionItem::FrontLineDoor, {10, 28, 610, 28, 610, 2428, 10, 2428, 10, 28},
         {10, 28, 610, 1228, 10, 2428}},
        // f = 5: the front door inset 5 on the left and 2 on the right, the other 7 and -10.
        {2, 3, TDoors_CollectionItem::FrontLineDoor, {15, 28, 608, 28, 608, 2428, 15, 2428, 15, 28},
         {10, 28, 610, 1228, 10, 2428}},
        {2, 3, TDoors_CollectionItem::BottomLineDoor, {17, 28, 620, 28, 620, 2428, 17, 2428, 17, 28},
         {610, 28, 10, 1228, 610, 2428}},
    };
    for (const Case& c : cases) {
        Firm_Dedar_Sets().TopOtstDverPetl = c.otst;
        Firm_Dedar_Sets().MegduOtstDoorPetli = c.between;
        door->SetLineDoor(c.line);
        CalcRisDoors(*model);
        Drawn(DrawGrupDoors);
        EXPECT_EQ(Ops("Polyline "), QStringList({Shape("Polyline", c.outline, kDoorPen), Shape("Polyline", c.hinge, kDoorPen)}))
            << c.otst << " " << c.line;
    }
    EXPECT_EQ(g->RowN(), -1);
    EXPECT_EQ(door->P1(), QPoint(10, 10));
    EXPECT_EQ(door->P2(), QPoint(610, 2410));
    // A door whose material has no caption is outlined in the no-material colour.
    Paint(door, 2, QStringLiteral("W980"));
    Drawn(DrawGrupDoors);
    EXPECT_TRUE(Ops("Polyline ").value(0).contains(u"pen=$0000FF/")) << Ops("Polyline ").value(0).toStdString();
}

}  // namespace
