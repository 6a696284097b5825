// The firm settings sheet: its rows by access level and the texts of their values.
#include "app/DedarSetsInfo.h"
#include "model/FirmDedarSets.h"
#include "platform/base/Fixed.h"
#include "tests/app_catalog/CatalogueFixture.h"

namespace {

// Checks first how single setting values become text, with no window open, and then the settings
// sheet that lists such values in two datasets, one for the firm and one for colours. Numbers get
// a decimal comma and at most four decimals, so 0.123456 becomes "0,1235", and a Fixed made from
// raw 6000 reads "0,6". The access level lives in the shared User_Sets() and is set before the
// sheet is opened.
TEST(SettingText, ValuesAsTheSheetShowsThem) {
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {QVariant(true), "Да"},
        {QVariant(false), "Нет"},
        {QVariant(42), "42"},
        {QVariant(-7), "-7"},
        {QVariant::fromValue(Fixed(18)), "18"},
        {QVariant::fromValue(Fixed::fromRaw(6000)), "0,6"},
        {QVariant(0.123456), "0,1235"},
        {QVariant(2.5), "2,5"},
        {QVariant(QStringLiteral("кв.м")), "кв.м"},
    };
    for (const auto& c : cases) EXPECT_EQ(SettingText(c.value), QString::fromUtf8(c.text)) << c.text;
}

class SetsInfoTest : public CatalogueTest {};

TEST_F(SetsInfoTest, TheMarkupRowIsForAccessLevelsUpTo30AndColoursHaveTheirOwnPage) {
    // The two levels sit on either side of the limit: 30 still shows the markup row and gives 117
    // rows, 31 hides just that one and gives 116. The colour count is the same for both.
    for (int level : {30, 31}) {
        User_Sets().security.accessLevel = level;
        auto* sheet = Open<TfmDedar_Sets_Info>();
        const QString names = Shown(sheet->mdSetsFirm, "VariableName");
        EXPECT_EQ(names.contains("Firm_Dedar_Sets.KoefNacenk"), level <= 30) << level;
        EXPECT_EQ(sheet->mdSetsFirm.RecordCount(), level <= 30 ? 117 : 116) << level;
        EXPECT_EQ(sheet->mdColors.RecordCount(), 17);
        sheet->mdSetsFirm.First();
        EXPECT_EQ(sheet->mdSetsFirm.FieldByName("LabelCaption").AsString(), "ID системы по умолчанию");
        EXPECT_EQ(sheet->mdSetsFirm.FieldByName("VariableName").AsString(), "Firm_Dedar_Sets.IDSysDefault");
        sheet->mdColors.First();
        EXPECT_EQ(sheet->mdColors.FieldByName("VariableName").AsString(), "Firm_Dedar_Sets.SetsColor.cmColorPodium");
        // The expected text comes from the live settings, so the check holds whatever colour is
        // configured.
        EXPECT_EQ(sheet->mdColors.FieldByName("VariableValue").AsString(),
                  QString::number(Firm_Dedar_Sets().SetsColor()->cmColorPodium));
        ASSERT_TRUE(sheet->mdSetsFirm.Locate("VariableName", "Firm_Dedar_Sets.CalcMeloch"));
        EXPECT_EQ(sheet->mdSetsFirm.FieldByName("VariableValue").AsString(),
                  Firm_Dedar_Sets().CalcMeloch ? "Да" : "Нет");
        // Each level needs a newly opened sheet, so this one is closed before the next pass.
        sheet->close();
        QApplication::processEvents();
    }
}

}  // namespace
