/*
 * Exercises the firm settings object and its nested colours object through Qt's property system,
 * so a published property takes part without being named here. Two helpers carry the bulk checks:
 * one fills an object with recognisable values, the other lists the properties in which two
 * objects differ. The tests pair them around assignment and the XML round trip, then cover writing
 * the nested object through its property and replacing the current settings at login. The login
 * test works on process-wide state, the current settings object and the script runner, so it
 * clears the runner before and after use.
 */
#include "model/FirmDedarSets.h"

#include "lib/XMLException.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

namespace {

// Gives every published property of a settings object a value unlike its default.
void SetEveryProperty(QObject& obj, int seed) {
    const QMetaObject* meta = obj.metaObject();
    // Starting past QObject's own properties leaves objectName alone. Here and in Differences the
    // bound must be the same, or the counts checked below shift.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        QMetaProperty p = meta->property(i);
        // The index makes neighbouring values distinct, so a value landing in the wrong property
        // shows up. With seed 1 and index 1, n is 2: an int becomes 2, a string "т2" and a Fixed
        // gets raw value 20002.
        const int n = seed + i;
        // A property of a type outside this chain is left as it was. SetsColor, an object pointer,
        // is one, so callers fill the colours with a second call.
        if (p.metaType() == QMetaType::fromType<int>()) p.write(&obj, n);
        else if (p.metaType() == QMetaType::fromType<bool>()) p.write(&obj, !p.read(&obj).toBool());
        else if (p.metaType() == QMetaType::fromType<QString>()) p.write(&obj, QStringLiteral("т%1").arg(n));
        else if (p.metaType() == QMetaType::fromType<Fixed>())
            p.write(&obj, QVariant::fromValue(Fixed::fromRaw(n * 10001)));
    }
}

// Names of the published properties whose values differ between two objects of one class.
QStringList Differences(const QObject& a, const QObject& b) {
    QStringList names;
    const QMetaObject* meta = a.metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        QMetaProperty p = meta->property(i);
        // Two settings objects hold separate colours objects, so comparing the pointers would
        // report a difference even for equal colours. The recursion compares their contents and
        // adds the colour names without a prefix; SetsColor itself is not listed.
        if (p.metaType() == QMetaType::fromType<TColors_Dedar*>()) {
            names += Differences(*p.read(&a).value<TColors_Dedar*>(), *p.read(&b).value<TColors_Dedar*>());
            continue;
        }
        if (p.read(&a) != p.read(&b)) names << QString::fromLatin1(p.name());
    }
    return names;
}

}  // namespace

TEST(FirmDedarSets, BuiltInDefaults) {
    TFirm_Dedar_Sets s;
    // The 118 include SetsColor, which leaves 117 plain settings for the count in the assignment
    // test.
    EXPECT_EQ(s.metaObject()->propertyCount() - QObject::staticMetaObject.propertyCount(), 118);
    EXPECT_EQ(s.TolDSP, Fixed(18));
    EXPECT_EQ(s.XOtst, Fixed(30));
    EXPECT_EQ(s.YOtst, Fixed(30));
    EXPECT_EQ(s.LamChar, u"Л"_qs);
    EXPECT_EQ(s.NameBaseVal, u"евро"_qs);
    EXPECT_EQ(s.NameCurrVal, u"грн"_qs);
    EXPECT_EQ(s.KoefNacenk, Fixed(0));
    EXPECT_EQ(s.LoopBreak, 0);
    EXPECT_EQ(s.IDSysDefault, 1);
    EXPECT_EQ(s.IDAlgCalcCen, 1);
    EXPECT_EQ(s.RastMegduPodEl, Fixed(10));
    EXPECT_EQ(s.RastPoBokElem, Fixed(5));
    EXPECT_EQ(s.PustColor, " ");
    EXPECT_EQ(s.KoefCenDoorAntresol, *Fixed::parse(u"0.6"));
    EXPECT_EQ(s.KoefCenDoorAntresolAl, *Fixed::parse(u"0.7"));
    EXPECT_EQ(s.MaxRazmAntresolDoor, Fixed(1000));
    EXPECT_EQ(s.WidthPotolokOst, Fixed(600));
    EXPECT_EQ(s.cmDlinaVinos, 20);
    EXPECT_EQ(s.cmZapasTop, 4);
    EXPECT_EQ(s.cmOtstLine, 1);
    EXPECT_TRUE(s.CalcMeloch);
    EXPECT_FALSE(s.CachedScripts);
    EXPECT_FALSE(s.IsArhivModel);
    EXPECT_EQ(s.teDoor, "");
    EXPECT_EQ(s.CityDefault, u"г. Киев"_qs);

    const TColors_Dedar& c = *s.SetsColor();
    EXPECT_EQ(c.cmColorPodium, 0x85FCB1);
    EXPECT_EQ(c.cmColorSect, 0xFF0000);
    EXPECT_EQ(c.cmColorRazm, 0);
    EXPECT_EQ(c.FontRazm, "Arial");
    EXPECT_EQ(c.clTrubaPen, 0);

    EXPECT_EQ(TFirm_Dedar_Sets::Caption("TolDSP"), u"Толщина ДСП, мм"_qs);
    EXPECT_EQ(TFirm_Dedar_Sets::Caption("SetsColor"), "");  // not a setting of its own
}

TEST(FirmDedarSets, AssignCopiesTheDrawingSettingsOnly) {
    TFirm_Dedar_Sets source, target;
    SetEveryProperty(source, 1);
    SetEveryProperty(*source.SetsColor(), 500);

    // Taken before Assign so that the last check can tell copied values from a swapped pointer.
    TColors_Dedar* ownColors = target.SetsColor();
    target.Assign(&source);
    // Markup, loop limit, part-kind names and the rest of what a firm script sets stay.
    const QStringList kept = Differences(source, target);
    EXPECT_TRUE(kept.contains("KoefNacenk"));
    EXPECT_TRUE(kept.contains("LoopBreak"));
    EXPECT_TRUE(kept.contains("teDoor"));
    EXPECT_TRUE(kept.contains("clTrubaPen"));
    EXPECT_TRUE(kept.contains("clVeshGalstuk"));
    for (const char* copied : {"TolDSP", "XOtst", "YOtst", "IDSysDefault", "PustColor", "LamChar",
                               "KoefCenDoorAntresol", "cmColorPodium", "FontRazm"})
        EXPECT_FALSE(kept.contains(copied)) << copied;
    // Of the 117 plain settings 17 are copied, so 100 still differ; the two colours that Assign
    // skips, clTrubaPen and clVeshGalstuk, make 102. A newly published setting changes this sum as
    // well as the 118 above.
    EXPECT_EQ(kept.size(), 117 - 17 + 2);
    EXPECT_EQ(target.SetsColor(), ownColors);  // values copied, object kept
}

TEST(FirmDedarSets, AssignFromAnotherClassIsRefused) {
    TFirm_Dedar_Sets s;
    TColors_Dedar colors;
    EXPECT_THROW(s.Assign(&colors), EConvertError);
    EXPECT_THROW(colors.Assign(&s), EConvertError);
}

TEST(FirmDedarSets, XMLRoundTripThroughTheSerializer) {
    TFirm_Dedar_Sets source, target;
    SetEveryProperty(source, 1);
    SetEveryProperty(*source.SetsColor(), 500);
    source.teDoor = QStringLiteral("Дверь <купе>");  // escaped on writing
    source.KoefNacenk = *Fixed::parse(u"12,3456");

    const QByteArray xml = PropertiesToXML(&source);
    EXPECT_TRUE(xml.contains("<KoefNacenk>12,3456</KoefNacenk>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<SetsColor><clTrubaPen>"));
    XMLToProperties(&target, xml);
    EXPECT_EQ(Differences(source, target), QStringList());
    // Comparing the text as well catches a change in order or formatting that equal property
    // values would not reveal.
    EXPECT_EQ(PropertiesToXML(&target), xml);
}

TEST(FirmDedarSets, WritingSetsColorCopiesValuesAndKeepsTheObject) {
    TFirm_Dedar_Sets s;
    TColors_Dedar* own = s.SetsColor();
    own->cmBackGr = 7;
    s.setProperty("SetsColor", QVariant::fromValue(own));  // its own object: nothing changes
    EXPECT_EQ(s.SetsColor(), own);
    EXPECT_EQ(own->cmBackGr, 7);

    TColors_Dedar other;
    other.cmBackGr = 9;
    other.clVeshGalstuk = 3;
    // The source is a local object, so the setter must copy from it: a kept pointer would dangle
    // once the test ends.
    s.setProperty("SetsColor", QVariant::fromValue(&other));
    EXPECT_EQ(s.SetsColor(), own);
    EXPECT_EQ(own->cmBackGr, 9);
    EXPECT_NE(own->clVeshGalstuk, 3);  // written through the colours' Assign, which skips it
}

TEST(FirmDedarSets, LoginReplacesTheObjectAndRunsTheFirmScript) {
    // Without a script host the defaults stay.
    SetFirmScriptRunner(nullptr);
    TFirm_Dedar_Sets& first = StartFirmDedarSets(QStringLiteral("KoefNacenk := 10;"));
    EXPECT_EQ(&Firm_Dedar_Sets(), &first);
    EXPECT_EQ(first.KoefNacenk, Fixed(0));

    QString seen;
    SetFirmScriptRunner([&](TFirm_Dedar_Sets& sets, const QString& text) {
        seen = text;
        sets.setProperty("KoefNacenk", QVariant::fromValue(Fixed(25)));
        sets.setProperty("LoopBreak", 50);
        return QString();
    });
    // A value different from the script's 50, so the final check can tell the two objects apart.
    first.LoopBreak = 3;
    TFirm_Dedar_Sets& second = StartFirmDedarSets(QStringLiteral("firm script"));
    EXPECT_NE(&second, &first);
    EXPECT_EQ(&Firm_Dedar_Sets(), &second);
    EXPECT_EQ(seen, "firm script");
    EXPECT_EQ(second.KoefNacenk, Fixed(25));
    EXPECT_EQ(second.LoopBreak, 50);
    EXPECT_EQ(first.LoopBreak, 3);  // the replaced object is still alive
    // The runner captures the local variable seen by reference and must not outlive this test. The
    // EXPECT checks above do not return on failure, so this line is still reached when one fails.
    SetFirmScriptRunner(nullptr);
}
