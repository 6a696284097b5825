// The render command as a user runs it: the demo sketches drawn from their rows of a fresh
// demo set, without labels, against the pictures in golden/ (rewrite them after an intended
// change of the drawing or of the demo data with
//   DEDAR_WRITE_GOLDEN=1 build/tests/editor/tests_editor --gtest_filter='Render.*'
// and look at them before committing); the same sketch from its file; the demo sketches with
// their labels, on which the overall height shows whole; unusable arguments.
#include "LabelPixels.h"
#include "editor/SketchDrawing.h"
#include "model/FirmDedarSets.h"
#include "tests/fixtures/db/DemoSet.h"
#include "tests/fixtures/BuildPaths.h"
#include "tests/fixtures/db/TestDatabase.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int code = -1;
    QString output;
};

Outcome RunRender(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(DedarBinaryDir() + QStringLiteral("/editor/render/dedar-render"), args);
    if (!p.waitForFinished(60000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

class Render : public ::testing::Test {
protected:
    static void SetUpTestSuite() { demo = new DemoSet; }
    static void TearDownTestSuite() {
        delete demo;
        demo = nullptr;
    }
    QString Out(const QString& name) const { return out.filePath(name); }

    static DemoSet* demo;
    QTemporaryDir out;
};
DemoSet* Render::demo = nullptr;

void ExpectGoldenPicture(const QString& file, const QString& golden) {
    const QImage picture(file);
    ASSERT_FALSE(picture.isNull()) << file.toStdString();
    const QString path = SourceFile(QStringLiteral("tests/editor/golden/") + golden);
    if (qEnvironmentVariableIsSet("DEDAR_WRITE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(picture.save(path, "PNG"));
        return;
    }
    const QImage expected(path);
    ASSERT_FALSE(expected.isNull()) << "missing " << path.toStdString();
    ASSERT_EQ(picture.size(), expected.size()) << golden.toStdString();
    int differ = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) ++differ;
    EXPECT_EQ(differ, 0) << golden.toStdString() << ": pixels that differ";
}

TEST_F(Render, DemoSketchesFromTheirRows) {
    const std::pair<const char*, const char*> sketches[] = {
        {"1", "wardrobe-2.png"}, {"2", "wardrobe-large.png"}, {"3", "wardrobe-podium.png"}};
    for (const auto& [doc, golden] : sketches) {
        const QString png = Out(QString::fromLatin1(golden));
        const Outcome run = RunRender({QStringLiteral("--db"), demo->folder(), QStringLiteral("--doc"), QString::fromLatin1(doc),
                                png, QStringLiteral("--no-text")});
        ASSERT_EQ(run.code, 0) << run.output.toStdString();
        ExpectGoldenPicture(png, QString::fromLatin1(golden));
    }
    // The same sketch from its file, at another scale and with its labels.
    const QString fromFile = Out(QStringLiteral("file.png"));
    const Outcome run = RunRender({SourceFile(QStringLiteral("db/demo/sketches/wardrobe-2.xml")), fromFile, QStringLiteral("--scale"),
                            QStringLiteral("0,3"), QStringLiteral("--db"), demo->folder()});
    ASSERT_EQ(run.code, 0) << run.output.toStdString();
    // 1800 x 2400 at 0.3 with the margins of 30: 540 + 60 wide; the door row ends at
    // 750 + 2 x (20 + 4) + 2 x 16 = 830, 30 above the bitmap's end.
    EXPECT_EQ(QImage(fromFile).size(), QSize(600, 860));
}

// With their labels (and the built-in firm settings, as without --db) the demo sketches show
// the overall height whole: every pixel of it, drawn alone, is on the picture, also where the
// rightmost section's inner height stands at the same level.
TEST_F(Render, TheOverallHeightIsOnThePicture) {
    StartFirmDedarSets(QString());
    for (const char* name : {"wardrobe-2", "wardrobe-large", "wardrobe-podium"}) {
        SCOPED_TRACE(name);
        const QString sketch = SourceFile(QStringLiteral("db/demo/sketches/%1.xml").arg(QLatin1String(name)));
        const QString png = Out(QStringLiteral("%1.png").arg(QLatin1String(name)));
        const Outcome run = RunRender({sketch, png});
        ASSERT_EQ(run.code, 0) << run.output.toStdString();
        const QImage picture(png);
        // The same sketch drawn here as the command draws it, for the place of its overall height.
        TSketchDrawing drawing;
        TModelDedar_ListCollection model(&drawing);
        model.LoadFromXMLFile(sketch);
        model.SetDrawing(&drawing);
        model.ResizeBitmap();
        model.RedrawAll();
        ASSERT_EQ(picture.size(), drawing.Image().size());
        const QImage alone = OverallHeightAlone(model, picture.size());
        QImage blank(picture.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_GT(PixelsNotShown(alone, blank), 50);  // the label and its lines are there to find
        EXPECT_EQ(PixelsNotShown(alone, picture), 0);
    }
}

TEST_F(Render, UnusableArgumentsAndSketches) {
    struct Case {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{}, 2, "usage: dedar-render"},
        {{"a.xml"}, 2, "give the sketch file and the PNG file"},
        {{"a.xml", "b.png", "--scale", "0"}, 2, "--scale needs"},
        {{"--doc", "1", "b.png"}, 2, "give --db FOLDER"},
        {{"a.xml", "b.png", "--colour"}, 2, "unknown option --colour"},
        {{"/no/such/sketch.xml", "b.png"}, 1, "no such file: /no/such/sketch.xml"},
        {{"--db", "/no/such/folder", "--doc", "1", "b.png"}, 1, "no database-set list"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunRender(c.args);
        EXPECT_EQ(run.code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.says))) << run.output.toStdString();
    }
    const Outcome missing = RunRender({QStringLiteral("--db"), demo->folder(), QStringLiteral("--doc"), QStringLiteral("99"), Out("x.png")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(missing.output.contains(u"no sketch number 99")) << missing.output.toStdString();
    QFile damaged(Out(QStringLiteral("damaged.xml")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("<?xml version = \"1.0\"?><ModelDedar_List-list><Mashtab>x</Mashtab>");
    damaged.close();
    const Outcome bad = RunRender({damaged.fileName(), Out(QStringLiteral("y.png"))});
    EXPECT_EQ(bad.code, 1) << bad.output.toStdString();
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("y.png"))));
}

}  // namespace
