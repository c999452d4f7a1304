/*
 * Checks lengths with a unit: reading them from text, converting them and writing them back. All
 * of it hangs on one setting, the count of drawing units per metre, which decides what a bare
 * number means and how large a drawing unit is. The tests therefore set that scale before they
 * build or convert a length. Other cases cover unknown units, unusable scales, numbers too large
 * for a double and a locale with a decimal comma.
 */
#include "units/OrnelUnit.h"

#include "TextTestSupport.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Each test sets the drawing scale it needs and gets the previous one back.
class UnitsLength : public ::testing::Test
{
protected:
    // Held by the fixture, so the scale is put back even when an ASSERT ends a test early.
    CSettingsScope m_settings;
};

struct ParseCase
{
    const char* name;
    const wchar_t* text;
    double value;
    std::int32_t unit;
    double drawing; // GetDrawingValue with 100 drawing units per metre
};

TEST_F(UnitsLength, ParsesEveryUnitWithTheDefaultScale)
{
    m_settings.MeterToUnit(100.0);
    // At this scale a drawing unit is a centimetre, so a text without a known suffix is read in
    // centimetres. That includes 10in, since the inch suffix is a lone i. Inches convert at 2.54
    // cm: 24 * 2.54 = 60.96. A suffix without a number still sets the unit, with the value 0.
    const std::vector<ParseCase> cases = {
        {"centimetres", L"60cm", 60, kUnitCentimetre, 60},
        {"metres", L"2.5m", 2.5, kUnitMetre, 250},
        {"fraction of a metre", L"0.6m", 0.6, kUnitMetre, 60},
        {"millimetres", L"0.001mm", 0.001, kUnitMillimetre, 0.0001},
        {"millimetres whole", L"600mm", 600, kUnitMillimetre, 60},
        {"millimetres mixed case", L"5Mm", 5, kUnitMillimetre, 0.5},
        {"metres upper case", L"5M", 5, kUnitMetre, 500},
        {"inches", L"24i", 24, kUnitInch, 60.96},
        {"drawing units", L"120u", 120, kUnitDrawing, 120},
        {"drawing units upper case after a blank", L"5 U", 5, kUnitDrawing, 5},
        {"no suffix is the drawing unit", L"75", 75, kUnitCentimetre, 75},
        {"empty is zero", L"", 0, kUnitCentimetre, 0},
        {"unknown suffix is the drawing unit", L"10in", 10, kUnitCentimetre, 10},
        {"m alone is zero metres", L"m", 0, kUnitMetre, 0},
        {"garbage is zero", L"abc", 0, kUnitCentimetre, 0},
        {"comma is no decimal point", L"2,5m", 2, kUnitMetre, 200},
        {"negative", L"-30mm", -30, kUnitMillimetre, -3},
        {"exponent", L"1e2cm", 100, kUnitCentimetre, 100},
    };
    for (const ParseCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const COrnelUnit length{CString(c.text)};
        EXPECT_DOUBLE_EQ(length.m_dValue, c.value);
        EXPECT_EQ(length.m_nUnit, c.unit);
        // Results such as 60.96 or 0.0001 have no exact binary form, hence the small tolerance.
        EXPECT_NEAR(length.GetDrawingValue(), c.drawing, 1e-9);
    }
}

struct ScaleCase
{
    const char* name;
    double meterToUnit;
    std::int32_t drawingUnit;
    const wchar_t* symbol;
    double oneMetre; // drawing units in "1m"
};

TEST_F(UnitsLength, DrawingUnitFollowsTheScale)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The scales 100, 1000 and 1 name centimetres, millimetres and metres; a scale strictly
    // between 39.37 and 39.38 means inches. On the inch scale a metre is 39.37007874015748 units,
    // which is 1 / 0.0254, and not the 39.375 of the setting.
    const std::vector<ScaleCase> cases = {
        {"default centimetres", 100, kUnitCentimetre, L"cm", 100},
        {"millimetres", 1000, kUnitMillimetre, L"mm", 1000},
        {"metres", 1, kUnitMetre, L"m", 1},
        {"inches", 39.375, kUnitInch, L"i", 39.37007874015748},
        {"inch bounds are excluded below", 39.37, kUnitDrawing, L"u", 39.37},
        {"inch bounds are excluded above", 39.38, kUnitDrawing, L"u", 39.38},
        {"odd scale has no named unit", 50, kUnitDrawing, L"u", 50},
        // A scale that cannot be one falls back to the default instead of dividing by it.
        {"zero scale", 0, kUnitCentimetre, L"cm", 100},
        {"negative scale", -100, kUnitCentimetre, L"cm", 100},
        {"scale not a number", nan, kUnitCentimetre, L"cm", 100},
        {"infinite scale", inf, kUnitCentimetre, L"cm", 100},
    };
    for (const ScaleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings.MeterToUnit(c.meterToUnit);
        EXPECT_EQ(GetDrawingUnit(), c.drawingUnit);
        EXPECT_EQ(GetDrawingUnitSymbol(), CString(c.symbol));
        EXPECT_DOUBLE_EQ(COrnelUnit(CString(L"1m")).GetDrawingValue(), c.oneMetre);
        // Dividing 39.37007874015748 by a scale of 39.375 gives about 0.999875, so the way back is
        // held only to 1e-3.
        const double back = ConvertLength(kUnitDrawing, c.oneMetre, kUnitMetre);
        EXPECT_TRUE(std::isfinite(back));
        EXPECT_NEAR(back, 1.0, 1e-3); // an inch scale of 39.375 is not exactly inches
    }
}

TEST_F(UnitsLength, PlainNumberFollowsTheScale)
{
    struct Case
    {
        const char* name;
        double meterToUnit;
        std::int32_t unit;
        const wchar_t* formatted;
    };
    // A bare number takes the unit of the scale in force when it is parsed, so its drawing value
    // is the number itself. The same text thus means another length at another scale: 12.5 is 12.5
    // mm at 1000 but 25 cm at 50.
    const std::vector<Case> cases = {
        {"millimetre scale", 1000, kUnitMillimetre, L"12.5mm"},
        {"inch scale", 39.375, kUnitInch, L"12.5i"},
        {"odd scale", 50, kUnitDrawing, L"12.5u"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_settings.MeterToUnit(c.meterToUnit);
        const COrnelUnit length{CString(L"12.5")};
        EXPECT_EQ(length.m_nUnit, c.unit);
        EXPECT_DOUBLE_EQ(length.GetDrawingValue(), 12.5);
        EXPECT_EQ(length.Format(), CString(c.formatted));
    }
}

struct ConvertCase
{
    const char* name;
    std::int32_t from;
    double value;
    std::int32_t to;
    double expected;
};

// A text holds a length only when its number is finite, read and in drawing units; Parse still
// reads any text, so a caller that must not take such a number asks first.
TEST_F(UnitsLength, FiniteLengthTexts)
{
    m_settings.MeterToUnit(100.0);
    // Names such as Infill and nano must pass although they start like inf and nan; those words
    // are refused when they stand alone or with a sign or unit. 1e308 passes because a bare number
    // needs no factor at this scale.
    const struct
    {
        const char* name;
        const wchar_t* text;
        bool finite;
    } cases[] = {
        {"length", L"60cm", true},
        {"empty", L"", true},
        {"name", L"abc", true},
        {"name starting like an infinity", L"Infill", true},
        {"name starting like not-a-number", L"nano", true},
        {"expression", L"X/2", true},
        {"largest decimal power in drawing units", L"1e308", true},
        {"underflow reads as 0", L"1e-400cm", true},
        {"past the double range", L"1e400", false},
        {"past the double range, negative, with a unit", L"-1e400cm", false},
        // 1e307 m are 1e309 drawing units at 100 per metre: past the double range.
        {"too large once in drawing units", L"1e307m", false},
        {"infinity", L"inf", false},
        {"negative infinity", L"-inf", false},
        {"infinity spelled out", L"+Infinity", false},
        {"not-a-number", L"NaN", false},
        {"infinity with a unit", L"infcm", false},
        {"not-a-number after a blank, with a unit", L" nanmm", false},
        {"infinity in drawing units", L"infu", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(COrnelUnit::IsFiniteLength(CString(c.text)), c.finite);
    }
}

TEST_F(UnitsLength, ConvertLengthBetweenUnits)
{
    m_settings.MeterToUnit(100.0);
    // An unknown code on either side leaves the value unchanged, so 5 stays 5. Drawing units count
    // as centimetres here: 6 of them are 60 mm.
    const std::vector<ConvertCase> cases = {
        {"same unit", kUnitInch, 7, kUnitInch, 7},
        {"cm to drawing is unchanged", kUnitCentimetre, 60, kUnitDrawing, 60},
        {"metre to cm", kUnitMetre, 1, kUnitCentimetre, 100},
        {"inch to mm is exact", kUnitInch, 1, kUnitMillimetre, 25.4},
        {"inch to cm", kUnitInch, 1, kUnitCentimetre, 2.54},
        {"inch to m", kUnitInch, 1, kUnitMetre, 0.0254},
        {"mm to inch", kUnitMillimetre, 254, kUnitInch, 10},
        {"m to inch", kUnitMetre, 1, kUnitInch, 39.37007874015748},
        {"mm to cm", kUnitMillimetre, 15, kUnitCentimetre, 1.5},
        {"cm to mm", kUnitCentimetre, 1.5, kUnitMillimetre, 15},
        {"mm to m", kUnitMillimetre, 2500, kUnitMetre, 2.5},
        {"drawing to mm", kUnitDrawing, 6, kUnitMillimetre, 60},
        {"drawing to inch", kUnitDrawing, 2.54, kUnitInch, 1},
        {"unknown source code", 7, 5, kUnitMetre, 5},
        {"unknown target code", kUnitMetre, 5, -1, 5},
    };
    for (const ConvertCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ConvertLength(c.from, c.value, c.to), c.expected, 1e-12);
    }
    // Asks again without a tolerance: the result must be the very double 25.4, which a rounded
    // factor on the way could miss by the last bit.
    EXPECT_EQ(ConvertLength(kUnitInch, 1, kUnitMillimetre), 25.4);
}

TEST_F(UnitsLength, ConvertLengthWithAnOddScale)
{
    // One drawing unit is now 2 cm, so 2 m are 100 units and an inch is about 1.27 units.
    m_settings.MeterToUnit(50.0);
    EXPECT_DOUBLE_EQ(ConvertLength(kUnitMetre, 2, kUnitDrawing), 100);
    EXPECT_DOUBLE_EQ(ConvertLength(kUnitDrawing, 100, kUnitCentimetre), 200);
    EXPECT_DOUBLE_EQ(ConvertLength(kUnitInch, 1, kUnitDrawing), 50 / 39.37007874015748);
}

TEST_F(UnitsLength, FormatWritesNumberAndSymbol)
{
    m_settings.MeterToUnit(100.0);
    // Format keeps the length's own unit but writes the number afresh, so 60.000cm becomes 60cm.
    // Code 9 has no symbol, which leaves the bare number.
    EXPECT_EQ(COrnelUnit(CString(L"0.5m")).Format(), CString(L"0.5m"));
    EXPECT_EQ(COrnelUnit(CString(L"60.000cm")).Format(), CString(L"60cm"));
    EXPECT_EQ(COrnelUnit(1.0 / 3.0, kUnitMetre).Format(), CString(L"0.333333333333m"));
    EXPECT_EQ(COrnelUnit(12, kUnitDrawing).Format(), CString(L"12u"));
    EXPECT_EQ(COrnelUnit(12, 9).Format(), CString(L"12"));
    EXPECT_EQ(COrnelUnit().Format(), CString(L"0cm"));
}

TEST_F(UnitsLength, SymbolsAndNames)
{
    struct Case
    {
        const wchar_t* text;
        std::int32_t symbol;
        std::int32_t name;
    };
    // Case is ignored, but symbols and full names are not interchangeable: mm is no name and
    // millimeters no symbol. The result 0 stands for the drawing unit and also for a text not
    // recognised, so it cannot tell u from feet.
    const std::vector<Case> cases = {
        {L"mm", 1, 0},          {L"MM", 1, 0},     {L"cm", 2, 0},     {L"m", 3, 0},
        {L"I", 4, 0},           {L"u", 0, 0},      {L"", 0, 0},       {L"millimeters", 0, 1},
        {L"Centimeters", 0, 2}, {L"METERS", 0, 3}, {L"inches", 0, 4}, {L"feet", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.text));
        EXPECT_EQ(ParseUnitSymbol(CString(c.text)), c.symbol);
        EXPECT_EQ(ParseUnitName(CString(c.text)), c.name);
    }
    // Relies on the unit codes being consecutive. Each symbol put behind a number must parse back
    // to its own code.
    for (std::int32_t unit = kUnitDrawing; unit <= kUnitInch; ++unit)
        EXPECT_EQ(COrnelUnit(CString(L"3") + GetUnitSymbol(unit)).m_nUnit, unit) << unit;
    // Codes past either end of the range give an empty text.
    EXPECT_EQ(GetUnitSymbol(7), CString());
    EXPECT_EQ(GetUnitSymbol(-1), CString());
}

TEST_F(UnitsLength, LengthsIgnoreACommaLocale)
{
    m_settings.MeterToUnit(100.0);
    CCommaLocaleScope locale;
    ASSERT_TRUE(locale.IsActive());
    // Read through this locale, the number would stop at the point and give 2 m, 200 units instead
    // of 250.
    EXPECT_DOUBLE_EQ(COrnelUnit(CString(L"2.5m")).GetDrawingValue(), 250);
    EXPECT_EQ(COrnelUnit(CString(L"0.25m")).Format(), CString(L"0.25m"));
}
} // namespace
