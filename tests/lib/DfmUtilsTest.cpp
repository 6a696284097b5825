// Layout files: the text and binary forms, the form chosen by mode and StoredAsText, loading
// that is silent on every error, and the published-property helpers.
#include "lib/dfmUtils.h"

#include <QDataStream>
#include <QFile>
#include <functional>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Q_OBJECT in a source file needs the moc include at the bottom, and each MEMBER property exposes
// its field by name through the meta-object.
class TestBar : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList Items MEMBER Items)
    Q_PROPERTY(bool Visible MEMBER Visible)
public:
    using QObject::QObject;
    QStringList Items;
    bool Visible = true;
};

class TestManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool StoredAsText MEMBER StoredAsText)
    Q_PROPERTY(int Style MEMBER Style)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(double Scale MEMBER Scale)
public:
    // Object names tie saved entries to live components, so the hand-written layout text further
    // down depends on "ActionToolBar4". The starting values matter too: tests of failed loads
    // compare against them.
    TestManager() {
        setObjectName("amSklad");
        menu.setObjectName("ActionMainMenuBar1");
        tools.setObjectName("ActionToolBar4");
        menu.Items = {"Файл=aFileLogin,-,aExit"};
        tools.Items = {"aDelRec", "aSaveRec"};
    }
    bool StoredAsText = false;
    int Style = 1;
    QString Caption = "Меню";
    double Scale = 1.5;
    // The bars are children of the manager yet also its members. They are destroyed before the
    // QObject base and leave its child list then, so the parent does not delete them a second
    // time.
    TestBar menu{this}, tools{this};
};

// A file that cannot be opened gives an empty array, which fails the callers' prefix checks.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DfmUtils, TextAndBinaryFormsReadBack) {
    QTemporaryDir dir;
    for (int mode : {1, 0}) {
        TestManager saved;
        // The apostrophes here and in the caption test quoting, because the text form delimits
        // strings with single quotes.
        saved.tools.Items = {"aReconnect", "it's"};
        saved.tools.Visible = false;
        saved.Caption = "Главное 'меню'";
        const QString file = dir.filePath(QString("dedar%1.dfm").arg(mode));
        SaveComponentToDfm(file, &saved, mode);
        QByteArray bytes = readAll(file);
        EXPECT_EQ(bytes.startsWith("object amSklad"), mode == 1);
        if (mode == 1) {
            EXPECT_TRUE(bytes.trimmed().endsWith("end"));
        }
        // A new manager starts with other items, a visible tool bar and another caption, so equal
        // values must have come from the file.
        TestManager loaded;
        LoadComponentFromDfm(file, &loaded);
        EXPECT_EQ(loaded.tools.Items, saved.tools.Items) << mode;
        EXPECT_FALSE(loaded.tools.Visible);
        EXPECT_EQ(loaded.Caption, saved.Caption);
        EXPECT_EQ(loaded.Scale, 1.5);
        // The flag follows the form just read: true after mode 1, false after mode 0.
        EXPECT_EQ(loaded.StoredAsText, mode == 1);
    }
}

// A binary file whose value is a list nested 40,000 deep (the stream's own variant reader
// would recurse until the stack ends) is refused, as is any kind a layout does not hold.
TEST(DfmUtils, BinaryValuesOfOtherKindsAreRefused) {
    // Writes the signature, object and class names, one entry named Caption whose value the
    // callback supplies, and a closing zero. Append mode keeps the signature; plain write mode
    // would start at offset zero and overwrite it.
    auto file = [](const std::function<void(QDataStream&)>& value) {
        QByteArray bytes = "TPF0";
        QDataStream out(&bytes, QIODevice::Append);
        out << QString("amSklad") << QString("TestManager") << quint32(1) << QString("Caption");
        value(out);
        out << quint32(0);
        return bytes;
    };
    TestManager m;
    const QByteArray nested = file([](QDataStream& out) {
        // Each pass writes a variant header by hand: type, null flag and a list length of one, 4 +
        // 1 + 4 = 9 bytes. 40,000 passes give 360,000 bytes around a single integer, without
        // building a nested QVariant in memory.
        for (int i = 0; i < 40000; ++i) out << quint32(QMetaType::QVariantList) << qint8(0) << quint32(1);
        out << quint32(QMetaType::Int) << qint8(0) << qint32(1);
    });
    EXPECT_FALSE(ComponentFromBinary(nested, &m));
    const QByteArray map = file([](QDataStream& out) { out << QVariant(QVariantMap{{"a", 1}}); });
    EXPECT_FALSE(ComponentFromBinary(map, &m));
    // The same envelope with a string is accepted, so the two refusals above come from the kind of
    // value and not from the framing.
    const QByteArray text = file([](QDataStream& out) { out << QVariant(QString("Пункты")); });
    EXPECT_TRUE(ComponentFromBinary(text, &m));
    EXPECT_EQ(m.Caption, "Пункты");
}

// Mode 2 takes the form from StoredAsText. Saving in mode 1 sets that flag, so the next mode 2
// save is text; clearing it by hand makes the following one binary.
TEST(DfmUtils, ModeOneThenModeTwoBothWriteText) {
    QTemporaryDir dir;
    TestManager m;
    SaveComponentToDfm(dir.filePath("a.dfm"), &m, 1);
    EXPECT_TRUE(m.StoredAsText);
    SaveComponentToDfm(dir.filePath("b.dfm"), &m, 2);
    EXPECT_TRUE(readAll(dir.filePath("b.dfm")).startsWith("object"));
    m.StoredAsText = false;
    SaveComponentToDfm(dir.filePath("c.dfm"), &m, 2);
    EXPECT_TRUE(readAll(dir.filePath("c.dfm")).startsWith("TPF0"));
}

TEST(DfmUtils, UpperCaseObjectIsTextAndErrorsAreSilent) {
    QTemporaryDir dir;
    const QString file = dir.filePath("dedar.dfm");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The class names differ from TestManager and TestBar, yet the values still arrive. Properties
    // apply in file order with no rollback: Caption and Items stay set when Unknown stops the
    // reading before Style = 7.
    f.write("OBJECT amSklad: TActionManager\n  Caption = 'Текст'\n  object ActionToolBar4: TActionBar\n"
            "    Items = (\n      'aDelRec')\n  end\n  Unknown = 1\n  Style = 7\nEND\n");
    f.close();
    TestManager m;
    LoadComponentFromDfm(file, &m);
    EXPECT_EQ(m.Caption, "Текст");
    EXPECT_EQ(m.tools.Items, QStringList({"aDelRec"}));
    EXPECT_EQ(m.Style, 1);               // after the unknown property nothing more is read
    EXPECT_FALSE(m.StoredAsText);        // and the load did not finish

    TestManager untouched;
    LoadComponentFromDfm(dir.filePath("missing.dfm"), &untouched);
    EXPECT_EQ(untouched.tools.Items, QStringList({"aDelRec", "aSaveRec"}));
    // The cases are a header without a name, an unclosed string, a binary signature followed by
    // too few bytes for a length, and text of neither form. Opening for writing truncates the
    // file, so no case sees the previous one's bytes.
    for (const char* damaged : {"object", "object amSklad\n Caption = 'open", "TPF0\x01\x02", "garbage"}) {
        QFile g(file);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(damaged);
        g.close();
        TestManager d;
        LoadComponentFromDfm(file, &d);
        EXPECT_EQ(d.Caption, "Меню") << damaged;
    }
}

// Values are converted to the property's type on writing, and a Boolean reads back as an ordinal.
// A string property and an absent one both answer false, so that result alone cannot tell them
// apart.
TEST(DfmUtils, PublishedPropertyHelpers) {
    TestManager m;
    EXPECT_TRUE(SetPublishedProp(&m, "Style", true));  // a Boolean into an integer: 1
    EXPECT_EQ(m.Style, 1);
    EXPECT_TRUE(SetPublishedProp(&m, "Scale", 2));
    EXPECT_EQ(m.Scale, 2.0);
    EXPECT_FALSE(SetPublishedProp(&m, "Missing", 1));
    EXPECT_FALSE(SetPublishedProp(nullptr, "Style", 1));
    EXPECT_EQ(GetPublishedOrdProp(&m, "Style"), QVariant(1));
    EXPECT_EQ(GetPublishedOrdProp(&m, "StoredAsText"), QVariant(0));
    EXPECT_EQ(GetPublishedOrdProp(&m, "Caption"), QVariant(false));
    EXPECT_EQ(GetPublishedOrdProp(&m, "Missing"), QVariant(false));
    EXPECT_TRUE(IsComponentReady(&m));
    EXPECT_FALSE(IsComponentReady(nullptr));
}

}  // namespace

#include "DfmUtilsTest.moc"
