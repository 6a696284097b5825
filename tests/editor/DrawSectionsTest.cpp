// Sections and walls: fills by back wall and marks, wall bands with their ends per joint
// type, erased joints, radius and slanted shelves, count labels.
#include "editor/DrawSections.h"

#include "DrawFixture.h"

namespace {

constexpr TColor kSect = 0xFF0000, kNotMat = 0x0000FF, kBack = 0xFFFFFF;

class DrawSections : public DrawTest {};

TEST_F(DrawSections, FillByBackWallPodiumAndMarks) {
    struct Case {
        const char* what;
        bool back;
        int type;
        int thickness;
        bool podium;
        TColor fill;
    } cases[] = {
        {"no back wall", false, 2, 18, false, 0xFFFFFF},  {"fibreboard", true, 1, 4, false, 0xD5FFFF},
        {"chipboard 8", true, 2, 8, false, 0xFEECCD},     {"chipboard 18", true, 2, 18, false, 0xFFCCF1},
        {"chipboard 16", true, 2, 16, false, 0xCCFFD7},   {"other type", true, 5, 18, false, 0xCCFFD7},
        {"podium over any back", true, 2, 18, true, 0x85FCB1},
    };
    for (const Case& c : cases) {
        MakeModel();
        BuildGrid(sects(), {"0 0 600 2400"});
        TStenk* back = sects().Sect(0)->BackStenk();
        back->SetAct(c.back);
        back->Material()->TypeID()->SetID(c.type);
        back->Material()->RazmerID()->SetTolst(c.thickness);
        sects().Sect(0)->Podium()->SetActive(c.podium);
        Drawn(DrawSects);
        EXPECT_EQ(Ops("Polygon ").value(0), Shape("Polygon", {10, 10, 610, 10, 610, 2410, 10, 2410}, kSect, c.fill))
            << c.what;
    }

    // The editor's marks: the marked section and its neighbours with a full common edge.
    MakeModel();
    BuildGrid(sects(), {"0 0 600 1000", "600 0 1200 1000", "0 1000 1200 2400"});
    auto fills = [&] {
        Drawn(DrawSects);
        QStringList brushes;
        for (const QString& op : Ops("Polygon ").mid(0, 3)) brushes << op.section(u' ', -1);
        return brushes;
    };
    model->MergeSect = 0;
    EXPECT_EQ(fills(), QStringList({"brush=$8B6FFF/0", "brush=$A4A4A4/0", "brush=$FFFFFF/0"}));
    model->ResizeSect = 1;  // overrides the merge marks
    EXPECT_EQ(fills(), QStringList({"brush=$A4A4A4/0", "brush=$F3C4B4/0", "brush=$FFFFFF/0"}));
    model->ResizeSect = 7;  // names no section: no mark
    model->MergeSect = 3;   // the number of sections: none, and set back
    EXPECT_EQ(fills(), QStringList({"brush=$FFFFFF/0", "brush=$FFFFFF/0", "brush=$FFFFFF/0"}));
    EXPECT_EQ(model->MergeSect, -1);
    EXPECT_EQ(model->ResizeSect, 7);
}

// The top wall's ends give way to the side walls unless it runs on to the ceiling; a side
// wall's ends give way to the top and bottom walls only where it runs to the ceiling.
TEST_F(DrawSections, WallEndsByJointType) {
    using C = TStenk::TConnect;
    struct Case {
        const char* walls;
        C top1, top2, left1, left2;
        std::initializer_list<int> topBand, leftBand;
    } cases[] = {
        {"0 0 600 2400 LRTB", C::ConnPolk, C::ConnPolk, C::ConnPolk, C::ConnPolk,
         {28, 10, 592, 10, 592, 28, 28, 28}, {10, 10, 28, 10, 28, 2410, 10, 2410}},
        {"0 0 600 2400 LRTB", C::ConnPotolok, C::ConnPotolok, C::ConnPotolok, C::ConnPotolok,
         {10, 10, 610, 10, 610, 28, 10, 28}, {10, 28, 28, 28, 28, 2392, 10, 2392}},
        {"0 0 600 2400 L16TB", C::ConnPolk, C::ConnPotolok, C::ConnPotolok, C::ConnPolk,
         {26, 10, 610, 10, 610, 28, 26, 28}, {10, 28, 26, 28, 26, 2410, 10, 2410}},
        // Missing side walls leave nothing to give way to.
        {"0 0 600 2400 LT", C::ConnPolk, C::ConnPolk, C::ConnPolk, C::ConnPotolok,
         {28, 10, 610, 10, 610, 28, 28, 28}, {10, 10, 28, 10, 28, 2410, 10, 2410}},
    };
    for (const Case& c : cases) {
        MakeModel();
        BuildGrid(sects(), {c.walls});
        TSect_CollectionItem* s = sects().Sect(0);
        s->TopStenk()->SetTypeConnTop(c.top1);
        s->TopStenk()->SetTypeConnBottom(c.top2);
        s->LeftStenk()->SetTypeConnTop(c.left1);
        s->LeftStenk()->SetTypeConnBottom(c.left2);
        s->LeftStenk()->Material()->Color()->SetKodKolor(QStringLiteral("W980"));  // painted: the blue pen
        Drawn(DrawSects);
        const QStringList bands = Ops("Polygon ").mid(1);
        EXPECT_EQ(bands.value(0), Shape("Polygon", c.topBand, kNotMat, kBack)) << c.walls;
        EXPECT_TRUE(bands.contains(Shape("Polygon", c.leftBand, kSect, kBack))) << c.walls << "\n"
                                                                                << bands.join(u'\n').toStdString();
    }

    // Without DrawStenk the sections are filled and nothing else.
    model->SetDrawStenk(false);
    Drawn(DrawSects);
    EXPECT_EQ(Ops("Polygon ").size(), 1);
}

// Two neighbours whose top walls continue each other: the joint is erased at x = 610 from
// one pixel below the top to one pixel above the wall's lower face, so the picture shows one
// band.
TEST_F(DrawSections, ContinuingWallsShowOneBand) {
    BuildGrid(sects(), {"0 0 600 2400 T", "600 0 1200 2400 T"});
    sects().Sect(0)->TopStenk()->SetOpenBottom(true);
    sects().Sect(1)->TopStenk()->SetOpenTop(true);
    drawing.ResizeBitmap(*model);  // the recording canvas paints as well
    Drawn(DrawSects);
    const QString erase = Shape("Polygon", {610, 11, 610, 27}, kBack, kBack);
    EXPECT_EQ(Ops("Polygon ").filter(u"610,11,610,27").size(), 2);
    EXPECT_TRUE(canvas.Operations.contains(erase)) << canvas.Operations.join(u'\n').toStdString();
    const QImage& image = drawing.Image();
    // The colours are stored blue-green-red: the walls without a colour code are outlined
    // in red (0x0000FF), the sections in blue (0xFF0000).
    EXPECT_EQ(image.pixel(610, 15), qRgb(255, 255, 255));  // no line between the bands
    EXPECT_EQ(image.pixel(610, 10), qRgb(255, 0, 0));      // the band's upper edge runs on
    EXPECT_EQ(image.pixel(610, 28), qRgb(255, 0, 0));      // and its lower one
    EXPECT_EQ(image.pixel(610, 40), qRgb(0, 0, 255));      // the sections' common edge below
}

TEST_F(DrawSections, RadiusAndSlantedShelves) {
    Firm_Dedar_Sets().OtstKosRad = 50;
    Firm_Dedar_Sets().OtstKos2 = 20;
    struct Case {
        const char* shape;
        int direction;
        QString expected;
    } cases[] = {
        // Box from (L + a, y0 - 50) to (2(R + b) - (L + a), y0 + 50), from the left end at the
        // wall's face to the right wall 50 mm lower.
        {"Радиусная полка", 1, Shape("Arc", {28, -22, 1228, 78, 28, 28, 592, 78}, kSect)},
        {"Радиусная полка", 0, Shape("Arc", {-572, -22, 592, 78, 28, 78, 592, 28}, kSect)},
        {"Косая полка", 1, Shape("LineTo", {28, 48, 592, 78}, kSect)},
        {"Косая полка", 0, Shape("LineTo", {28, 78, 592, 48}, kSect)},
    };
    for (const Case& c : cases) {
        MakeModel();
        BuildGrid(sects(), {"0 0 600 2400 LRT"});
        TStenk* top = sects().Sect(0)->TopStenk();
        top->Rad()->SetNameRadius(QString::fromUtf8(c.shape));
        top->SetNapravlRad(c.direction);
        model->SetDrawStenk(false);  // shelf edges are drawn all the same
        Drawn(DrawSects);
        EXPECT_TRUE(canvas.Operations.contains(c.expected)) << c.shape << c.direction << "\n"
                                                           << canvas.Operations.join(u'\n').toStdString();
    }

    // A wall without a shape name is no radius shelf, whatever the firm's shape names are.
    MakeModel();
    Firm_Dedar_Sets().teRadiusPolk.clear();
    Firm_Dedar_Sets().teKosPolk.clear();
    BuildGrid(sects(), {"0 0 600 2400 LRT"});
    Drawn(DrawSects);
    EXPECT_TRUE(Ops("Arc ").isEmpty());
    EXPECT_TRUE(Ops("LineTo ").isEmpty());
}

TEST_F(DrawSections, CountOfCoincidingElements) {
    BuildGrid(sects(), {"0 0 600 2400", "600 0 1200 2400"});
    auto add = [&](int n, int type, int y) {
        TElemCollectionItem* e = sects().Sect(n)->Elems()->Add()->M()->El();
        e->IDElem()->SetID(type);
        e->Coord()->SetY(y);
        e->SetWidth(600);
        e->SetHeight(200);
    };
    for (int i = 0; i < 3; ++i) add(0, 3, 100);
    add(0, 3, 300);   // another place
    add(0, 12, 100);  // another type at the same place
    add(1, 3, 100);   // alone in its section
    drawing.ResizeBitmap(*model);
    Drawn(DrawSects);
    const QStringList labels = Ops("TextOut ");
    ASSERT_EQ(labels.size(), 3);  // each of the three coinciding elements draws it
    // Centred at the bottom of the rectangle (10, 110)-(610, 310), standing 1 pixel above it.
    const QSize extent = canvas.TextExtent(QStringLiteral("3"));
    EXPECT_TRUE(labels[0].startsWith(QStringLiteral("TextOut %1,%2 '3' font=Arial/8/$000000")
                                         .arg(10 + (600 - extent.width()) / 2)
                                         .arg(310 - extent.height() - 1)))
        << labels[0].toStdString();
    EXPECT_EQ(labels[1], labels[0]);
}

}  // namespace
