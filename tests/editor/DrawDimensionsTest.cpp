// Dimensions and labels: a dimension line with its arrows and label, arrow codes, the inner
// sizes' rounding, depth leaders and the loop limit of their walk, section numbers, labels
// wider than their span; on the painted picture, labels that cover only their own cells and
// the overall height that stays on it.
#include "editor/DrawDimensions.h"

#include "editor/DrawHelpers.h"
#include "platform/canvas/Canvas.h"
#include "tests/fixtures/db/TestDatabase.h"
#include "DrawFixture.h"
#include "LabelPixels.h"

#include <QFile>

namespace {

constexpr TColor kRazm = 0x000000;

QByteArray DemoSketchText(const char* name) {
    QFile file(SourceFile(QStringLiteral("db/demo/sketches/%1.xml").arg(QLatin1String(name))));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class DrawDimensions : public DrawTest {};

TEST_F(DrawDimensions, VerticalDimensionWithArrowsAndLabel) {
    BuildGrid(sects(), {"0 0 600 2400"});
    Drawn([](const TDrawContext& dc) { DrawRazmerVert(dc, {100, 50}, {100, 250}, 20, Fixed(2400)); });
    QStringList lines;
    for (const QString& op : canvas.Operations)
        if (!op.startsWith(u"MoveTo ")) lines << op;
    const QString text = QStringLiteral("2400");
    const QSize extent = canvas.TextExtent(text);
    const int o = (200 - extent.width()) / 2, left = 116 - extent.height() - 1;
    EXPECT_EQ(lines, QStringList({
                         Shape("LineTo", {100, 50, 120, 50}, kRazm),  // extension lines
                         Shape("LineTo", {100, 250, 120, 250}, kRazm),
                         Shape("LineTo", {116, 50, 116, 250}, kRazm),  // the dimension line, 4 back
                         Shape("LineTo", {116, 250, 108, 247}, kRazm),  // arrow down at the bottom
                         Shape("LineTo", {116, 250, 124, 247}, kRazm),
                         Shape("LineTo", {116, 50, 108, 53}, kRazm),  // arrow up at the top
                         Shape("LineTo", {116, 50, 124, 53}, kRazm),
                         // Turned upwards, its glyphs just left of the line: the text's own cell
                         // in the background colour, then the text clipped to the rectangle that
                         // reaches cmDlinaVinos - cmOtstLine right of it, without a background.
                         QStringLiteral("FillRect %1,%2,%3,%4 brush=$FFFFFF/0")
                             .arg(left)
                             .arg(250 - o - extent.width())
                             .arg(left + extent.height())
                             .arg(250 - o),
                         QStringLiteral("TextRect %1,%2,135,%3,%1,%3 '2400' font=Arial/8/$000000 brush=$FFFFFF/1")
                             .arg(left)
                             .arg(50 + o)
                             .arg(250 - o),
                     }));
    EXPECT_EQ(canvas.Brush()->Style, bsSolid);
    EXPECT_EQ(canvas.Font()->Orientation, 900);

    // Arrow heads by code; another code draws nothing.
    const std::pair<int, QString> arrows[] = {
        {ArrowRight, Shape("LineTo", {50, 50, 47, 42}, kRazm)},
        {ArrowLeft, Shape("LineTo", {50, 50, 53, 42}, kRazm)},
        {4, QString()},
    };
    for (const auto& [code, firstLeg] : arrows) {
        Drawn([code = code](const TDrawContext& dc) { DrawStrelka(dc, {50, 50}, code); });
        EXPECT_EQ(Ops("LineTo ").value(0), firstLeg) << code;
    }
}

TEST_F(DrawDimensions, LabelsWiderThanTheirSpanAreCentred) {
    const QString text = QStringLiteral("1234567");
    Drawn([&](const TDrawContext& dc) { DrawRazmText(dc, {100, 50}, {110, 80}, text, 0, AlignCentre); });
    const QSize extent = canvas.TextExtent(text);
    ASSERT_GT(extent.width(), 10);
    EXPECT_TRUE(Ops("TextOut ").value(0).startsWith(
        QStringLiteral("TextOut %1,%2 ").arg(100 + (10 - extent.width()) / 2).arg(80 - extent.height() - 1)));
    // Inverted: text in the background colour on the dimension colour; the brush is left in
    // the background colour.
    Drawn([&](const TDrawContext& dc) { DrawRazmText(dc, {100, 50}, {110, 80}, text, 0, AlignEnd, true); });
    EXPECT_TRUE(Ops("TextOut ").value(0).endsWith(u"font=Arial/8/$FFFFFF brush=$000000/0"));
    EXPECT_EQ(canvas.Brush()->Color, 0xFFFFFF);
}

// Inner sizes are whole millimetres, halves to even; section numbers start at 0; the depth
// caption shows where a section's depth differs from the bottom-right section's.
TEST_F(DrawDimensions, SectionCaptions) {
    BuildGrid(sects(), {"0 0 600 550,5 h450", "600 0 1200 551,5"});
    model->SetDrawSectN(true);
    model->SetDrawGlubPodr(true);
    Drawn(DrawRazmer);
    auto texts = [&](const QString& prefix) {
        QStringList found;
        for (const QString& op : Ops(prefix)) found << op.section(u'\'', 1, 1);
        return found;
    };
    // Turned: the overall height, the depth of the bottom row (one section: the other one
    // ends higher), the inner heights.
    EXPECT_EQ(texts("TextRect "), QStringList({"551,5", "600", "550", "552"}));
    EXPECT_EQ(texts("TextOut "), QStringList({"1200", "600", "0", "Гл:450", "600", "1"}));
}

// The whole drawing with its labels and without: the labels change only their own cells (no
// background box past the text over a wall or a label drawn before), and the overall height
// shows whole beside the rightmost section's inner height at the same level.
TEST_F(DrawDimensions, LabelsPaintOnlyTheirOwnCells) {
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"three full-height columns",
         [&] {
             BuildGrid(sects(), {"0 0 600 2400 LRTB h600", "600 0 1200 2400 RTB h600", "1200 0 1800 2400 RTB h600"});
             model->SetMashtab(0.25);
         }},
        {"wardrobe-2", [&] { model->LoadFromXMLText(DemoSketchText("wardrobe-2")); }},
        {"wardrobe-large", [&] { model->LoadFromXMLText(DemoSketchText("wardrobe-large")); }},
        {"wardrobe-podium", [&] { model->LoadFromXMLText(DemoSketchText("wardrobe-podium")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeModel();
        c.make();
        drawing.ResizeBitmap(*model);
        drawing.SetTexts(false);
        model->RedrawAll();
        const QImage without = drawing.Image().convertToFormat(QImage::Format_RGB32);
        drawing.SetTexts(true);
        canvas.Operations.clear();
        model->RedrawAll();
        const QImage with = drawing.Image().convertToFormat(QImage::Format_RGB32);
        const QRegion cells = LabelCells(canvas.Operations, canvas);
        int outside = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y) && !cells.contains(QPoint(x, y))) ++outside;
        EXPECT_EQ(outside, 0) << "pixels changed outside the labels' cells";
        EXPECT_EQ(PixelsNotShown(OverallHeightAlone(*model, with.size()), with), 0) << "the overall height";
    }
}

TEST_F(DrawDimensions, DepthLeadersWhereTheDepthChanges) {
    // From right to left 600, 600, 450: a leader at the rightmost section and at the leftmost.
    BuildGrid(sects(), {"0 0 600 2400 h450", "600 0 1200 2400", "1200 0 1800 2400"});
    Drawn(DrawRazmer);
    const QStringList leaders = Ops("Polyline ");
    ASSERT_EQ(leaders.size(), 2);
    const int w600 = canvas.TextWidth(QStringLiteral("600")), w450 = canvas.TextWidth(QStringLiteral("450"));
    EXPECT_EQ(leaders[0], Shape("Polyline", {1810, 2410, 1820, 2420, 1820, 2425 + w600}, kRazm));
    EXPECT_EQ(leaders[1], Shape("Polyline", {610, 2410, 620, 2420, 620, 2425 + w450}, kRazm));
    EXPECT_TRUE(recorder().errors.isEmpty());
}

// The walk stops past the loop limit, and says so only when a section is left to walk to;
// the message comes after the redraw, once, not while the picture is drawn.
TEST_F(DrawDimensions, LoopLimitOfTheDepthWalk) {
    Firm_Dedar_Sets().LoopBreak = 0;
    const QString loop = QStringLiteral("Возникло зацикливание. Прерываю расчёт.DrawRazmer.");
    BuildGrid(sects(), {"0 0 600 2400 h450", "600 0 1200 2400"});
    drawing.ResizeBitmap(*model);
    model->RedrawAll();
    EXPECT_EQ(Ops("Polyline ").size(), 2);  // both leaders, and the walk ended by itself
    EXPECT_TRUE(recorder().errors.isEmpty());

    MakeModel();
    BuildGrid(sects(), {"0 0 600 2400 h300", "600 0 1200 2400 h450", "1200 0 1800 2400"});
    drawing.ResizeBitmap(*model);
    canvas.Operations.clear();
    model->RedrawAll();
    EXPECT_EQ(Ops("Polyline ").size(), 2);  // the third section is past the limit
    EXPECT_EQ(recorder().errors, QStringList({loop}));
    model->RedrawAll();
    EXPECT_EQ(recorder().errors, QStringList({loop, loop}));  // once per redraw
}

// The labels of one section never overlap: in a narrow section whose depth differs, with its
// number shown and a drawer across its middle, the depth caption moves up off the inner width
// and the number off the inner height and the drawer. On the picture every horizontal label
// reads as it does drawn alone.
TEST_F(DrawDimensions, LabelsOfASectionKeepOffEachOtherAndTheNumberOffTheElements) {
    BuildGrid(sects(), {"0 0 80 900 LRTB h450", "80 0 1200 900 RTB"});
    TElemCollectionItem* drawer = sects().Sect(0)->Elems()->Add()->M()->El();
    drawer->IDElem()->SetID(3);
    drawer->Coord()->SetX(18);
    drawer->Coord()->SetY(350);
    drawer->SetWidth(44);
    drawer->SetHeight(200);
    sects().Sect(0)->RecalcElemCoord();
    model->SetDrawSectN(true);
    model->SetDrawGlubPodr(true);
    drawing.ResizeBitmap(*model);
    canvas.Operations.clear();
    model->RedrawAll();
    const QImage picture = drawing.Image();

    // The labels of section 0 (inner height 864, inner width 44, number 0, depth 450) and the
    // boxes their glyphs take: "TextOut x,y 'text'" from its corner, "TextRect ...,x,y 'text'"
    // turned upwards from (x, y).
    SetRazmFont(*canvas.Font());
    struct Label {
        QString text;
        QRect box;
        bool turned;
    };
    std::vector<Label> labels;
    static const QRegularExpression op(QStringLiteral("^(TextOut|TextRect) ([-\\d,]+) '([^']*)'"));
    for (const QString& line : canvas.Operations) {
        const QRegularExpressionMatch m = op.match(line);
        if (!m.hasMatch()) continue;
        const QString text = m.captured(3);
        if (!QStringList({"864", "44", "0", "Гл:450"}).contains(text)) continue;
        const QStringList numbers = m.captured(2).split(u',');
        const int x = numbers[numbers.size() - 2].toInt(), y = numbers.back().toInt();
        const QSize extent = canvas.TextExtent(text);
        const bool turned = m.captured(1) == u"TextRect";
        if (x > 10 + 80) continue;  // the other section's
        labels.push_back({text, turned ? QRect(x, y - extent.width(), extent.height(), extent.width()) : QRect(QPoint(x, y), extent),
                          turned});
    }
    ASSERT_EQ(labels.size(), 4u);
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i].box.intersects(labels[j].box)) << labels[i].text.toStdString() << " over "
                                                                    << labels[j].text.toStdString();
    const QRect drawerBox(QPoint(10 + drawer->P1().x(), 10 + drawer->P1().y()), QPoint(10 + drawer->P2().x(), 10 + drawer->P2().y()));
    for (const Label& l : labels)
        if (l.text == u"0") {
            EXPECT_FALSE(l.box.intersects(drawerBox));
        }

    for (const Label& l : labels) {
        if (l.turned) continue;
        QImage alone(picture.size(), picture.format());
        alone.fill(Qt::white);
        TCanvas lone;
        lone.SetSurface(&alone);
        SetRazmFont(*lone.Font());
        lone.Brush()->Color = 0xFFFFFF;
        lone.TextOut(l.box.x(), l.box.y(), l.text);
        lone.SetSurface(nullptr);
        bool same = true;
        for (int y = l.box.top(); y <= l.box.bottom(); ++y)
            for (int x = l.box.left(); x <= l.box.right(); ++x) same = same && alone.pixel(x, y) == picture.pixel(x, y);
        EXPECT_TRUE(same) << l.text.toStdString() << " is drawn over";
    }
}

}  // namespace
