/*
 * Runs short scripts that use the graphics classes and constants, and compares what they log, or
 * the error that stops them, with fixed text. Case tables go through RunCases to RunLogged, where
 * every body becomes a script of its own, so no variable carries over from one case to the next.
 * Where text is not enough, a test passes a bitmap or canvas owned by C++ to RunStdScript and
 * reads its pixels once the script has ended.
 */
#include "platform/canvas/Graphics.h"
#include "tests/script_std/StdScript.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The expected text has RunLogged's form: blanks between the arguments of one Log call, "|"
// between calls, and an error as the last part. The name serves just to label a failure.
struct Case {
    const char* name;
    const char* body;
    const char* expected;
};

// The cases of one call share the declarations in vars, so a body may leave some of them unused. A
// mismatch does not stop the later cases.
void RunCases(std::initializer_list<Case> cases, const QString& vars = {}) {
    for (const Case& c : cases)
        EXPECT_EQ(RunLogged(QString::fromUtf8(c.body), vars), QString::fromUtf8(c.expected)) << c.name;
}

// Groups may share a prefix and still count separately: fsBold and fsSurface are both 0, as are
// psSolid and psStarting. A new constant put in mid-group would shift those after it.
TEST(StdGraphics, ConstantsCountFromZeroInEachGroup) {
    RunCases({
        {"styles and modes",
         "Log(fsBold, fsStrikeOut, fpFixed, psSolid, psInsideFrame, pmBlack, pmCopy, pmNotXor, bsSolid, bsDiagCross);",
         "0 3 2 0 6 0 4 15 0 7"},
        {"fills, states, stages",
         "Log(fsSurface, fsBorder, fmWinding, csHandleValid, csBrushValid, psStarting, psEnding);", "0 1 1 0 3 0 2"},
        {"bitmaps", "Log(bmDIB, bmDDB, pfDevice, pf24bit, pfCustom, tmAuto, tmFixed);", "0 1 0 6 8 0 1"},
    });
}

// A set logs as its bits: fsBold is 0 and fsItalic 1, so both give 1 + 2 = 3. Heights assume 96
// dots per inch: 12 points are 12 * 96 / 72 = 16 pixels, stored negative, and -11 gives 8.25,
// rounded to 8. Mode 300 keeps its low byte, 300 - 256 = 44.
TEST(StdGraphics, FontsPensAndBrushes) {
    RunCases({
        {"a font's style is a set of the style constants",
         "f := TFont.Create; f.Style := [fsBold, fsItalic]; Log(f.Style); f.Style := []; Log(f.Style);",
         "set:3|set:0"},
        {"size and height follow each other at the screen's resolution",
         "f := TFont.Create; f.Size := 12; Log(f.Height, f.Size); f.Height := -11; Log(f.Size);", "-16 12|8"},
        {"enumerated properties keep eight bits",
         "p := TPen.Create; p.Style := psDot; p.Mode := 300; Log(p.Style, p.Mode);", "2 44"},
        {"assign copies, the source stays",
         "p := TPen.Create; q := TPen.Create; p.Color := $0000FF; p.Width := 3; q.Assign(p); p.Width := 1;\n"
         "Log(q.Color, q.Width);",
         "255 3"},
        {"create asked of an object makes a new one and leaves the object alone",
         "f := TFont.Create; f.Name := 'Arial'; g := f.Create; Log(g = f, g.Name = 'Arial', f.Name);",
         "False False Arial"},
        {"handles do not exist here", "b := TBrush.Create; b.Handle := 77; Log(b.Handle);", "0"},
        {"assigning a pen from a brush fails",
         "p := TPen.Create; p.Assign(TBrush.Create);", "error EConvertError: Cannot assign a TBrush to a TPen"},
    }, QStringLiteral("f, g, p, q, b: TObject;"));
}

// LineTo leaves the pen at its end point, hence 9 8. Lock and TryLock raise the count to 2, and
// the third Unlock finds it at 0 and leaves it there. Text sizes are compared with each other or
// with a loose bound, since exact widths depend on the fonts installed.
TEST(StdGraphics, CanvasMembers) {
    RunCases({
        {"the pen position is a point record",
         "b := TBitmap.Create; b.Width := 20; b.Height := 10; c := b.Canvas; c.MoveTo(3, 4); p := c.PenPos;\n"
         "Log(p.X, p.Y); c.PenPos := Point(7, 8); c.LineTo(9, 8); Log(c.PenPos.X, c.PenPos.Y);",
         "3 4|9 8"},
        {"the clip rectangle is the bitmap's",
         "b := TBitmap.Create; b.Width := 20; b.Height := 10; r := b.Canvas.ClipRect; Log(r.Left, r.Top, r.Right, r.Bottom);",
         "0 0 20 10"},
        {"assigning a font copies it into the canvas's own",
         "b := TBitmap.Create; f := TFont.Create; f.Size := 20; b.Canvas.Font := f; f.Size := 8;\n"
         "Log(b.Canvas.Font.Size, b.Canvas.Font = f);",
         "20 False"},
        {"a brush must be a brush",
         "b := TBitmap.Create; b.Canvas.Brush := TPen.Create;", "error EInvalidCast: Invalid class typecast"},
        {"nil is handed on to the library",
         "b := TBitmap.Create; b.Canvas.Brush := nil;", "error EConvertError: Cannot assign a nil to a TBrush"},
        {"locks count",
         "c := TCanvas.Create; c.Lock; Log(c.TryLock, c.LockCount); c.Unlock; c.Unlock; c.Unlock; Log(c.LockCount);",
         "True 2|0"},
        {"text is measured in the canvas's font",
         "c := TBitmap.Create.Canvas; w := c.TextWidth('WWW'); c.Font.Size := 24; Log(c.TextWidth('WWW') > w, c.TextHeight('W') > 20);",
         "True True"},
        {"a canvas without a bitmap refuses to draw",
         "c := TCanvas.Create; c.Rectangle(0, 0, 5, 5);", "error EInvalidOperation: Canvas does not allow drawing"},
    }, QStringLiteral("b, c, f: TObject; p: TPoint; r: TRect; w: Integer;"));
}

// Arguments here are mere fillers: their number has to be right for the call to get as far as the
// "not implemented" error, but their values play no part.
TEST(StdGraphics, NamesWithoutCounterpartRaiseNotImplemented) {
    RunCases({
        {"polygon", "c := TCanvas.Create; c.Polygon(1);",
         "error 2: Internal interpreter error: TCanvas.Polygon not implemented"},
        {"polyline", "c := TCanvas.Create; c.Polyline(1);",
         "error 2: Internal interpreter error: TCanvas.Polyline not implemented"},
        {"text extent", "c := TCanvas.Create; c.TextExtent('a');",
         "error 2: Internal interpreter error: TCanvas.TextExtent not implemented"},
        {"writing the picture adapter", "p := TPicture.Create; p.PictureAdapter := nil;",
         "error 2: Internal interpreter error: TPicture.PictureAdapter not implemented"},
        {"clipboard formats", "b := TBitmap.Create; b.SaveToClipboardFormat(f, d, h);",
         "error 2: Internal interpreter error: TBitmap.SaveToClipboardFormat not implemented"},
        {"scan lines", "b := TBitmap.Create; b.ScanLine(0);",
         "error 2: Internal interpreter error: TBitmap.ScanLine not implemented"},
    }, QStringLiteral("c, p, b: TObject; f, d, h: Integer;"));
    // The parameter count is checked before the wrapper runs.
    EXPECT_EQ(RunStdScript(QStringLiteral("var c: TObject; begin c := TCanvas.Create; c.Polygon(1, 2); end;")).code, 181);
}

TEST(StdGraphics, BitmapsAnswerTheGraphicMembersAndGoThroughStreamsAndFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = QDir(dir.path()).filePath(QStringLiteral("b.bmp"));
    // Declared outside the script so that its pixels can still be read after the run.
    TBitmap target;
    // The picture goes from b to the file, to c, to the stream and into Target. The single byte
    // written first makes the bitmap start at offset 1, which shows that saving and loading work
    // from the current position and not from the stream's start. Both %1 marks take the same path.
    const StdScriptOutcome out = RunStdScript(
        QStringLiteral("var b, c, m: TObject;\n"
                       "begin\n"
                       "  b := TBitmap.Create; b.Width := 6; b.Height := 4; b.Canvas.Brush.Color := $0000FF;\n"
                       "  b.Canvas.FillRect(Rect(0, 0, 6, 4)); b.SaveToFile('%1');\n"
                       "  c := TBitmap.Create; c.LoadFromFile('%1'); Log(c.Width, c.Height, c.Empty);\n"
                       "  m := TMemoryStream.Create; m.WriteBuffer('x', 1); c.SaveToStream(m); Log(m.Position = m.Size);\n"
                       "  m.Position := 1; Target.LoadFromStream(m); Log(m.Position = m.Size, Target.Width);\n"
                       "end;")
            .arg(file),
        {{QStringLiteral("Target"), &target}});
    EXPECT_EQ(out.error, QString());
    EXPECT_EQ(out.log, QStringList({"6 4 False", "True", "True 6"}));
    // The far corner of the 6 by 4 bitmap, so the fill reached the edges and its colour survived
    // both copies.
    EXPECT_EQ(target.Image().pixelColor(5, 3), QColor(Qt::red));
}

// The host hands a canvas to the script, which draws on it; the pixels show the shapes.
TEST(StdGraphics, AScriptDrawsOnAHostCanvas) {
    TBitmap bitmap;
    bitmap.SetSize(40, 30);
    // Script colours hold red in the low byte: $0000FF is red and $FF0000 blue. The white fill
    // comes first, as it would cover the shapes. Rectangle(20, 10, 30, 20) paints columns 20 to 29
    // and rows 10 to 19.
    const StdScriptOutcome out = RunStdScript(QStringLiteral(
                                                  "begin\n"
                                                  "  Canvas.Brush.Color := $FFFFFF; Canvas.FillRect(Rect(0, 0, 40, 30));\n"
                                                  "  Canvas.Pen.Color := $0000FF; Canvas.MoveTo(0, 0); Canvas.LineTo(10, 0);\n"
                                                  "  Canvas.Brush.Color := $00FF00; Canvas.Pen.Color := $FF0000;\n"
                                                  "  Canvas.Rectangle(20, 10, 30, 20);\n"
                                                  "end;"),
                                              {{QStringLiteral("Canvas"), bitmap.Canvas()}});
    // Stops here on a script error, as the pixel checks would then only add noise.
    ASSERT_EQ(out.error, QString());
    const QImage& image = bitmap.Image();
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(9, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 0), QColor(Qt::white));  // the last pixel of a line stays out
    EXPECT_EQ(image.pixelColor(20, 10), QColor(Qt::blue));  // the frame in the pen colour
    EXPECT_EQ(image.pixelColor(29, 19), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(25, 15), QColor(Qt::green));  // the inside in the brush colour
    EXPECT_EQ(image.pixelColor(30, 20), QColor(Qt::white));  // right column and bottom row outside
}

}  // namespace
