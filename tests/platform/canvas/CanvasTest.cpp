/*
 * Draws on small bitmaps and reads single pixels back to pin down which ones each canvas operation
 * sets. The fixture starts each test with a white bitmap, and its row and column helpers turn a
 * strip of pixels into text, so a wrong edge shows up in the failure message. Pen, brush, font,
 * copy mode and pen position stay on the canvas between calls, so later steps of a test build on
 * earlier ones. Further tests cover the canvas that records operations as text, bitmap storage,
 * the picture holder and colour conversion.
 */
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphics.h"
#include "platform/canvas/RecordingCanvas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A white bitmap of the size with a black pen and a white brush.
class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { bitmap.SetSize(40, 30); }
    TCanvas& c() { return *bitmap.Canvas(); }
    TColor at(int x, int y) { return c().Pixel(x, y); }
    // The pixels of a row from x0 to x1 as '#' (the colour) and '.' (anything else).
    std::string row(int y, int x0, int x1, TColor color = tc::clBlack) {
        // Both ends are included, so callers take in one pixel beyond the expected shape to catch
        // a line that runs too far.
        std::string s;
        for (int x = x0; x <= x1; ++x) s += at(x, y) == color ? '#' : '.';
        return s;
    }
    std::string column(int x, int y0, int y1, TColor color = tc::clBlack) {
        std::string s;
        for (int y = y0; y <= y1; ++y) s += at(x, y) == color ? '#' : '.';
        return s;
    }
    // A new fixture object is built for each test, so neither pixels nor pen settings carry over
    // from one to the next.
    TBitmap bitmap;
};

TEST_F(CanvasTest, ALineLeavesOutItsLastPixelAndMovesThePen) {
    // From x = 2 to x = 8 the pixels 2 to 7 are set, six in all; pixel 8 is left to the next line.
    c().MoveTo(2, 5);
    c().LineTo(8, 5);
    EXPECT_EQ(row(5, 1, 9), ".######..");
    EXPECT_EQ(c().PenPos(), QPoint(8, 5));
    c().LineTo(8, 9);  // the turn pixel was left out by the first line and drawn by the second
    EXPECT_EQ(column(8, 4, 10), ".####..");
    c().MoveTo(0, 0);
    c().LineTo(4, 2);  // a slope: one pixel a column
    EXPECT_EQ(at(0, 0), tc::clBlack);
    // Halfway between two rows either pixel is accepted, since the rounding of a slope is not what
    // matters here.
    EXPECT_EQ(at(3, 1) == tc::clBlack || at(3, 2) == tc::clBlack, true);
    EXPECT_EQ(at(4, 2), tc::clWhite);
}

TEST_F(CanvasTest, LinesBeyondTheBitmapSetOnlyTheirPixelsInside) {
    c().MoveTo(-5, 3);
    c().LineTo(45, 3);
    EXPECT_EQ(row(3, 0, 39), std::string(40, '#'));
    c().MoveTo(39, -10);  // the last column, from above the bitmap to below it
    c().LineTo(39, 40);
    EXPECT_EQ(column(39, 0, 29), std::string(30, '#'));
    // With y at -1 and 30 and x at 50, the sides in and near view all miss the 40 by 30 bitmap;
    // clamping the coordinates to the edge instead of clipping would blacken its border.
    c().Polyline({{-3, -1}, {50, -1}, {50, 30}, {-3, 30}});  // all around it, outside
    int black = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) black += at(x, y) == tc::clBlack;
    // The full row 3 and the full column 39 share the pixel (39, 3), which counts once.
    EXPECT_EQ(black, 40 + 30 - 1);
}

TEST_F(CanvasTest, RectanglesCoverTheirRectangleWithoutRightColumnAndBottomRow) {
    c().Brush()->Color = tc::clRed;
    // Right 8 and bottom 6 are exclusive: the frame runs over columns 2 to 7 and rows 2 to 5.
    c().Rectangle(2, 2, 8, 6);
    EXPECT_EQ(row(2, 1, 8), ".######.");
    EXPECT_EQ(row(5, 1, 8), ".######.");
    EXPECT_EQ(column(7, 1, 6), ".####.");
    EXPECT_EQ(row(3, 2, 7, tc::clRed), ".####.");  // the brush inside the frame
    // FillRect uses the brush alone and draws no frame, with the same exclusive edges.
    c().FillRect({10, 10, 14, 12});
    EXPECT_EQ(row(10, 9, 14, tc::clRed), ".####.");
    EXPECT_EQ(at(10, 12), tc::clWhite);
    c().Brush()->Color = tc::clBlue;
    // The frame takes its colour from the brush, not from the pen, and leaves the inside as it
    // was.
    c().FrameRect({20, 20, 24, 23});
    EXPECT_EQ(row(21, 19, 24, tc::clBlue), ".#..#.");
    // Without a pen the filled area is one pixel smaller each way.
    c().Pen()->Style = psClear;
    c().Rectangle(30, 0, 34, 4);
    EXPECT_EQ(row(0, 30, 34, tc::clBlue), "###..");
}

TEST_F(CanvasTest, ThinDashedLinesFollowTheLibraryPatternsAndFillTheirGapsWithASolidBrush) {
    c().Pen()->Style = psDot;
    c().Brush()->Color = tc::clRed;
    // The dots are three pixels on and three off. Thirteen pixels are drawn, 0 to 12, so the last
    // dot is cut to one pixel and pixel 13 stays white.
    c().MoveTo(0, 1);
    c().LineTo(13, 1);
    EXPECT_EQ(row(1, 0, 13), "###...###...#.");
    EXPECT_EQ(row(1, 0, 13, tc::clRed), "...###...###..");
    // With a clear brush the gaps keep what lies below instead of taking the brush colour.
    c().Brush()->Style = bsClear;
    c().MoveTo(0, 3);
    c().LineTo(13, 3);
    EXPECT_EQ(row(3, 0, 13, tc::clWhite), "...###...###.#");
    // A dash is 18 pixels on and 6 off, so a line of 30 ends with the first 6 pixels of its second
    // dash.
    c().Pen()->Style = psDash;
    c().MoveTo(0, 5);
    c().LineTo(30, 5);
    EXPECT_EQ(row(5, 0, 29), std::string(18, '#') + std::string(6, '.') + std::string(6, '#'));
}

TEST_F(CanvasTest, PenModesCombineThePenWithThePixels) {
    c().Pen()->Mode = pmXor;
    c().Pen()->Color = tc::clRed;
    c().MoveTo(0, 0);
    c().LineTo(10, 0);
    EXPECT_EQ(at(3, 0), 0xFFFF00);  // white xor red: cyan
    // The same line drawn again undoes itself: 0xFFFF00 xor 0x0000FF is 0xFFFFFF.
    c().MoveTo(0, 0);
    c().LineTo(10, 0);
    EXPECT_EQ(at(3, 0), tc::clWhite);
    // The pen is still red here, but this mode only inverts the pixel, so white turns black.
    c().Pen()->Mode = pmNot;
    c().MoveTo(0, 1);
    c().LineTo(10, 1);
    EXPECT_EQ(at(3, 1), tc::clBlack);
    c().Pen()->Mode = pmNop;
    c().MoveTo(0, 2);
    c().LineTo(10, 2);
    EXPECT_EQ(at(3, 2), tc::clWhite);
}

TEST_F(CanvasTest, EllipsesAndArcsStayInsideTheirRectangle) {
    bitmap.SetSize(101, 101);
    // Right 100 is exclusive, so the widest point is column 99, on the middle row 25 of rows 0 to
    // 50.
    c().Ellipse(0, 0, 100, 51);
    EXPECT_EQ(at(0, 25), tc::clBlack);
    EXPECT_EQ(at(100, 25), tc::clWhite);
    EXPECT_EQ(at(99, 25), tc::clBlack);
    // The quarter counter-clockwise from the ray to the right to the ray upwards: top right.
    bitmap.SetSize(0, 0);
    // Going through an empty size drops the ellipse and gives a white bitmap again; otherwise its
    // pixels would be counted as part of the arc.
    bitmap.SetSize(101, 101);
    // The last four numbers are two points that only give the directions of the rays from the
    // centre; they need not lie on the curve.
    c().Arc(0, 0, 101, 101, 100, 50, 50, 0);
    // The limits 49 and 51 allow a pixel of rounding around the centre at 50. A quarter circle of
    // radius 50 takes about 70 pixels, so more than 60 means that it has no large gaps.
    int topRight = 0, elsewhere = 0;
    for (int y = 0; y < 101; ++y)
        for (int x = 0; x < 101; ++x)
            if (at(x, y) == tc::clBlack) (x >= 49 && y <= 51 ? topRight : elsewhere)++;
    EXPECT_GT(topRight, 60);
    EXPECT_EQ(elsewhere, 0);
    // A pie of the same rays fills its quarter with the brush.
    c().Brush()->Color = tc::clLime;
    c().Pie(0, 0, 101, 101, 100, 50, 50, 0);
    // This point lies 20 right of the centre and 20 above it, well inside the pie; the next is its
    // mirror image in the opposite quarter.
    EXPECT_EQ(at(70, 30), tc::clLime);
    EXPECT_EQ(at(30, 70), tc::clWhite);
}

TEST_F(CanvasTest, TextStandsOnTheBrushAndMovesThePen) {
    c().Font()->Name = QStringLiteral("Arial");
    c().Font()->SetSize(10);
    c().Font()->Color = tc::clBlue;
    c().Brush()->Color = tc::clYellow;
    // Measured rather than written as numbers, because the text size depends on the fonts of the
    // machine.
    const int width = c().TextWidth(QStringLiteral("Hi"));
    const int height = c().TextHeight(QStringLiteral("Hi"));
    ASSERT_GT(width, 5);
    ASSERT_GT(height, 8);
    c().TextOut(3, 4, QStringLiteral("Hi"));
    // The pen moves right by the measured width and stays at the top of the text, so a following
    // TextOut can join on.
    EXPECT_EQ(c().PenPos(), QPoint(3 + width, 4));
    int blue = 0, yellow = 0;
    for (int y = 4; y < 4 + height; ++y)
        for (int x = 3; x < 3 + width; ++x) {
            if (at(x, y) == tc::clYellow) ++yellow;
            // Smoothed glyphs: the strokes are mostly the font colour over the brush.
            const TColor px = at(x, y);
            // Colours are stored with blue in the high byte and red in the low one. The yellow
            // brush has no blue and full red, so this picks out pixels that are more font than
            // background.
            if ((px >> 16 & 0xFF) > 0x80 && (px & 0xFF) < 0x80) ++blue;
        }
    EXPECT_GT(blue, 5);
    EXPECT_GT(yellow, width * height / 3);
    // The brush fills the measured box of the text and not a pixel more to either side.
    EXPECT_EQ(at(3 + width, 4), tc::clWhite);
    EXPECT_EQ(at(2, 4), tc::clWhite);
    // Sizes are kept per font: another size or style measures anew, the first again as before.
    c().Font()->SetSize(20);
    EXPECT_GT(c().TextWidth(QStringLiteral("Hi")), width);
    EXPECT_GT(c().TextHeight(QStringLiteral("Hi")), height);
    c().Font()->SetSize(10);
    // The style is a set of bits, one for each font style. Bold may come out equally wide at a
    // small size, hence the comparison that allows equality.
    c().Font()->Style = 1u << fsBold;
    EXPECT_GE(c().TextWidth(QStringLiteral("Hi")), width);
    c().Font()->Style = 0;
    EXPECT_EQ(c().TextWidth(QStringLiteral("Hi")), width);
}

TEST_F(CanvasTest, FloodFillBySurfaceAndByBorder) {
    c().Rectangle(0, 0, 10, 10);
    c().Brush()->Color = tc::clRed;
    // A surface fill spreads over connected pixels of the given colour, here white, and stops at
    // the black frame.
    c().FloodFill(5, 5, tc::clWhite, fsSurface);
    EXPECT_EQ(at(5, 5), tc::clRed);
    EXPECT_EQ(at(1, 1), tc::clRed);
    EXPECT_EQ(at(15, 15), tc::clWhite);  // outside the frame
    c().Brush()->Color = tc::clBlue;
    // A border fill takes the colour that stops it instead: it covers everything up to black,
    // whatever colour it meets on the way.
    c().FloodFill(20, 20, tc::clBlack, fsBorder);
    EXPECT_EQ(at(20, 20), tc::clBlue);
    EXPECT_EQ(at(5, 5), tc::clRed);  // inside the black frame
}

TEST_F(CanvasTest, AMonochromeBitmapShowsBlackAndWhite) {
    bitmap.SetMonochrome(true);
    c().Pen()->Color = tc::clYellow;  // light: white
    c().MoveTo(0, 0);
    c().LineTo(5, 0);
    c().Pen()->Color = tc::clBlue;  // dark: black
    // Goes on from (5, 0), where the first line left the pen, so this line draws that pixel too.
    c().LineTo(5, 5);
    EXPECT_EQ(at(2, 0), tc::clWhite);
    EXPECT_EQ(at(5, 2), tc::clBlack);
    TBitmap colour;
    colour.SetSize(2, 2);
    colour.Canvas()->Brush()->Color = tc::clGray;
    colour.Canvas()->FillRect({0, 0, 2, 2});
    // Drawing a colour picture onto the monochrome bitmap turns its pixels into black or white on
    // the way.
    c().Draw(10, 10, &colour);
    EXPECT_EQ(at(10, 10), tc::clWhite);  // grey 128 is nearer white
}

TEST_F(CanvasTest, CopyRectAndDrawUseTheCopyModeAndTransparency) {
    TBitmap src;
    src.SetSize(4, 4);
    src.Canvas()->Brush()->Color = tc::clRed;
    src.Canvas()->FillRect({0, 0, 4, 2});  // top red, bottom white
    // The copy stretches to twice the size: source rows 0 and 1 fill rows 0 to 3, and row 2 starts
    // at row 4.
    c().CopyRect({0, 0, 8, 8}, src.Canvas(), {0, 0, 4, 4});
    EXPECT_EQ(at(7, 3), tc::clRed);
    EXPECT_EQ(at(7, 4), tc::clWhite);
    // This mode inverts the target and makes no use of the source: red 0x0000FF becomes 0xFFFF00.
    c().CopyMode = cmDstInvert;
    c().CopyRect({0, 0, 1, 1}, src.Canvas(), {0, 0, 1, 1});
    EXPECT_EQ(at(0, 0), 0xFFFF00);
    // The copy mode stays set until it is changed, so it goes back to plain copying before the
    // next check.
    c().CopyMode = cmSrcCopy;
    src.SetTransparent(true);  // the bottom-left pixel's white lets the picture below show
    c().Brush()->Color = tc::clBlue;
    c().FillRect({20, 0, 24, 4});
    c().Draw(20, 0, &src);
    EXPECT_EQ(at(20, 0), tc::clRed);
    EXPECT_EQ(at(20, 3), tc::clBlue);
}

TEST_F(CanvasTest, ACanvasWithoutImageRefusesToDraw) {
    // Measuring text is refused just like drawing.
    TCanvas loose;
    EXPECT_THROW(loose.LineTo(1, 1), EInvalidOperation);
    EXPECT_THROW(loose.TextWidth(QStringLiteral("x")), EInvalidOperation);
    TBitmap empty;  // an empty bitmap draws nothing and raises nothing
    empty.Canvas()->Rectangle(0, 0, 5, 5);
    EXPECT_TRUE(empty.Empty());
}

TEST(RecordingCanvas, RecordsEveryOperationWithItsPenAndBrush) {
    TRecordingCanvas rec;
    rec.Pen()->Color = tc::clRed;
    rec.MoveTo(1, 2);
    rec.LineTo(10, 2);
    rec.Brush()->Style = bsCross;
    rec.Rectangle(0, 0, 5, 5);
    rec.Font()->Name = QStringLiteral("Arial");
    rec.TextOut(3, 4, QStringLiteral("600"));
    // Each entry holds the pen, brush or font as it was at that call, so later changes do not
    // alter it. LineTo also records its starting point, which comes from the MoveTo before it, and
    // MoveTo records no pen because it draws nothing.
    EXPECT_EQ(rec.Operations, (QStringList{
                                  QStringLiteral("MoveTo 1,2"),
                                  QStringLiteral("LineTo 1,2,10,2 pen=$0000FF/1/0/4"),
                                  QStringLiteral("Rectangle 0,0,5,5 pen=$0000FF/1/0/4 brush=$FFFFFF/6"),
                                  QStringLiteral("TextOut 3,4 '600' font=Arial/8/$80000008 brush=$FFFFFF/6"),
                              }));
    // Only the height is compared, since the horizontal position depends on the measured text
    // width.
    EXPECT_EQ(rec.PenPos().y(), 4);
}

TEST(Bitmaps, SaveAndLoadKeepThePixelsAndStreamsTakeOnlyTheirBytes) {
    TBitmap b;
    b.SetSize(3, 2);
    b.Canvas()->SetPixel(1, 1, tc::clRed);
    QByteArray data = b.SaveToData();
    ASSERT_TRUE(data.startsWith("BM"));
    const qsizetype size = data.size();
    // Bytes after the picture belong to whatever follows in a stream. The return value tells the
    // caller how many were used, so it can read on from there.
    data += "tail";
    TBitmap c;
    EXPECT_EQ(c.LoadFromData(data), size);
    EXPECT_EQ(c.Width(), 3);
    EXPECT_EQ(c.Canvas()->Pixel(1, 1), tc::clRed);
    EXPECT_THROW(c.LoadFromData("not a picture"), EInvalidGraphic);
    EXPECT_THROW(b.SetPixelFormat(pfCustom), EInvalidGraphic);
    // Pixels of the given colour become white and the others black, and the bitmap turns
    // monochrome. The colours in it are gone afterwards.
    b.Mask(tc::clRed);
    EXPECT_EQ(b.Canvas()->Pixel(1, 1), tc::clWhite);
    EXPECT_EQ(b.Canvas()->Pixel(0, 0), tc::clBlack);
    EXPECT_TRUE(b.Monochrome());
}

TEST(Pictures, HoldOneGraphicOfTheKindAskedFor) {
    // A picture starts without a graphic; asking for a kind creates it.
    TPicture p;
    EXPECT_EQ(p.Graphic(), nullptr);
    p.Bitmap()->SetSize(4, 3);
    EXPECT_EQ(p.Width(), 4);
    p.Icon();  // another kind replaces the bitmap
    EXPECT_TRUE(p.Graphic()->Empty());
    QTemporaryDir dir;
    // Neither file exists, yet the errors differ: an unknown extension is refused as a format,
    // while a known one gets as far as opening the file.
    EXPECT_THROW(p.LoadFromFile(dir.filePath(QStringLiteral("x.xyz"))), EInvalidGraphic);
    EXPECT_THROW(p.LoadFromFile(dir.filePath(QStringLiteral("missing.bmp"))), EFOpenError);
    TBitmap b;
    b.SetSize(2, 5);
    b.SaveToFile(dir.filePath(QStringLiteral("b.bmp")));
    p.LoadFromFile(dir.filePath(QStringLiteral("b.bmp")));
    EXPECT_EQ(p.Height(), 5);
    // Asking for the icon drops the bitmap just loaded. An icon's size can't be set.
    EXPECT_THROW(p.Icon()->SetWidth(3), EInvalidGraphicOperation);
}

TEST(Colors, StoredAsBgrAndConvertedWhenPainted) {
    // Red sits in the lowest byte, the reverse of the usual RRGGBB notation, so 0x0000FF is red
    // and (1, 2, 3) becomes 0x030201.
    EXPECT_EQ(ColorToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(tc::clWindowText), QColor(0, 0, 0));
    EXPECT_EQ(ColorToQColor(tc::clBtnFace), QColor(240, 240, 240));
    EXPECT_EQ(ColorToQColor(0x02FF0000), QColor(0, 0, 255));  // a palette mark is dropped
    EXPECT_EQ(QColorToColor(QColor(1, 2, 3)), 0x030201);
    EXPECT_EQ(MonochromeColor(tc::clYellow), tc::clWhite);
    EXPECT_EQ(MonochromeColor(tc::clRed), tc::clBlack);
}

}  // namespace
