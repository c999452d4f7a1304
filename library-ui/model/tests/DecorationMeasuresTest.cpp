// The measures dialog's numbers, in a drawing scale of centimetres unless a case says.
#include "DecorationMeasures.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

namespace
{
// These tests follow a measure's text through the dialog: shown in drawing units, converted when
// the unit is switched, and judged when OK is pressed. The results depend on the drawing scale,
// which the fixture sets before each test and the last test changes for each case.
class DecorationMeasuresTest : public ::testing::Test
{
protected:
    void SetUp() override { m_settings.MeterToUnit(100); }
    CSettingsScope m_settings;
};

TEST_F(DecorationMeasuresTest, FieldsShowDrawingUnitsAtThreeDecimals)
{
    EXPECT_EQ(MeasureFieldText(L"0.6m"), CString(L"60"));
    // The value is rounded to three decimals, and trailing zeros are not shown, as "60" above and
    // "2.5" below have it.
    EXPECT_EQ(MeasureFieldText(L"33.33333cm"), CString(L"33.333"));
    EXPECT_EQ(MeasureFieldText(L"45"), CString(L"45"));
    EXPECT_EQ(MeasureFieldText(L"25mm"), CString(L"2.5"));
}

TEST_F(DecorationMeasuresTest, SwitchingTheUnitConvertsWhatTheFieldsShow)
{
    // Right after opening the fields' unit is the long name: the number is in drawing units.
    EXPECT_EQ(ConvertMeasureText(L"60", L"centimeters", L"mm"), CString(L"600"));
    EXPECT_EQ(ConvertMeasureText(L"600", L"mm", L"m"), CString(L"0.6"));
    EXPECT_EQ(ConvertMeasureText(L"0.6", L"m", L"cm"), CString(L"60"));
    EXPECT_EQ(ConvertMeasureText(L"1", L"i", L"cm"), CString(L"2.54"));
    // One centimetre is one drawing unit at this scale, so the number stays 60.
    EXPECT_EQ(ConvertMeasureText(L"60", L"cm", L""), CString(L"60"));
    // Typed as a designer types: a decimal comma, a unit of its own.
    EXPECT_EQ(ConvertMeasureText(L"90,5", L"centimeters", L"mm"), CString(L"905"));
    // The unit typed in the text wins over the field's: 0.9 m is 900 mm, where 0.9 cm would be 9.
    EXPECT_EQ(ConvertMeasureText(L"0,9 m", L"cm", L"mm"), CString(L"900"));
    EXPECT_EQ(ConvertMeasureText(L"", L"cm", L"mm"), CString(L"0"));
    // A text with both a point and a comma cannot be read as a number, so it comes back unchanged
    // instead of turning into 0.
    EXPECT_EQ(ConvertMeasureText(L"1.234,5", L"cm", L"mm"), CString(L"1.234,5")) << "kept";
}

TEST_F(DecorationMeasuresTest, TheOkCheckTellsZeroFromGarbage)
{
    struct SCase
    {
        const wchar_t* text;
        MeasureCheck expected;
    };
    // An empty text counts as zero, not as garbage. "1e999" is beyond the range of a double, "6 0"
    // has a gap inside the number, and "ft" is not an accepted unit. The sign is judged with a
    // decimal comma and a unit present too.
    const SCase cases[] = {
        {L"60", MeasureCheck::kNumber},       {L" 2.5 ", MeasureCheck::kNumber},
        {L"2,5", MeasureCheck::kNumber},      {L"0", MeasureCheck::kZero},
        {L"", MeasureCheck::kZero},           {L"0.000", MeasureCheck::kZero},
        {L"abc", MeasureCheck::kNotNumber},   {L"60cm", MeasureCheck::kNumber},
        {L"1e999", MeasureCheck::kNotNumber}, {L"6 0", MeasureCheck::kNotNumber},
        {L"0,9 m", MeasureCheck::kNumber},    {L"0 m", MeasureCheck::kZero},
        {L"1.234,5", MeasureCheck::kNotNumber}, {L"60ft", MeasureCheck::kNotNumber},
        {L"-5", MeasureCheck::kNegative},     {L"-0,5 m", MeasureCheck::kNegative},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CheckMeasureText(c.text), c.expected) << ToUtf8(c.text);
}

TEST_F(DecorationMeasuresTest, UnitLabelKeyOfTheDrawingUnit)
{
    struct SCase
    {
        double scale;
        const wchar_t* key;
    };
    // The scale is the number of drawing units in a metre. 7 fits none of the named units and gets
    // the general label.
    const SCase cases[] = {{100, L"IDS_centimeter"},
                           {1000, L"IDS_millimeter"},
                           {1, L"IDS_meter"},
                           {39.375, L"IDS_inch"},
                           {7, L"IDS_drawing unit"}};
    for (const SCase& c : cases)
    {
        m_settings.MeterToUnit(c.scale);
        EXPECT_EQ(DrawingUnitLabelKey(), CString(c.key)) << c.scale;
    }
}
} // namespace
