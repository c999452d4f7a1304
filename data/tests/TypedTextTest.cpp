// What a user types for a length, a number or a count: one grammar (a decimal comma or point,
// no thousands separator, a unit for lengths), and lengths written back as stored files are
// read.
#include "units/TypedText.h"

#include "settings/SettingsScope.h"
#include "units/OrnelUnit.h"

#include <gtest/gtest.h>

namespace
{
class TypedText : public ::testing::Test
{
protected:
    void SetUp() override { m_settings.MeterToUnit(100); }
    CSettingsScope m_settings;
};
} // namespace

TEST_F(TypedText, LengthsNumbersAndCountsShareTheNumber)
{
    // length: drawing units (centimetres); number: as typed; count: as typed.
    const struct
    {
        const wchar_t* typed;
        bool length;
        double lengthValue;
        bool number;
        bool count;
        double value; // of the number, and of the count when it is one
    } cases[] = {
        {L"90,5", true, 90.5, true, false, 90.5},
        {L"90.5", true, 90.5, true, false, 90.5},
        {L" 90,5 cm ", true, 90.5, false, false, 0},
        {L"0,905 m", true, 90.5, false, false, 0},
        {L"0,905M", true, 90.5, false, false, 0},
        {L"905mm", true, 90.5, false, false, 0},
        {L"12u", true, 12, false, false, 0},
        {L"-2,5", true, -2.5, true, false, -2.5},
        {L"+3", true, 3, true, false, 3},
        {L",5", true, 0.5, true, false, 0.5},
        {L"42", true, 42, true, true, 42},
        {L" 7 ", true, 7, true, true, 7},
        {L"1.234,5", false, 0, false, false, 0}, // no thousands separator: refused, not guessed
        {L"1,234.5", false, 0, false, false, 0},
        {L"2,5,1", false, 0, false, false, 0},
        {L"1e3", false, 0, false, false, 0},
        {L"12ft", false, 0, false, false, 0},
        {L"abc", false, 0, false, false, 0},
        {L"-", false, 0, false, false, 0},
        {L",", false, 0, false, false, 0},
        {L"", false, 0, false, false, 0},
        {L"  ", false, 0, false, false, 0},
        {L"99999999999", true, 99999999999, true, false, 99999999999}, // no count past 32 bits
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.typed));
        double length = -1, number = -1;
        std::int32_t count = -1;
        EXPECT_EQ(ParseLengthText(c.typed, length), c.length);
        EXPECT_DOUBLE_EQ(length, c.length ? c.lengthValue : -1) << "untouched when refused";
        EXPECT_EQ(ParseNumberText(c.typed, number), c.number);
        EXPECT_DOUBLE_EQ(number, c.number ? c.value : -1);
        EXPECT_EQ(ParseCountText(c.typed, count), c.count);
        EXPECT_EQ(count, c.count ? static_cast<std::int32_t>(c.value) : -1);
    }
}

TEST_F(TypedText, ABareNumberTakesTheUnitItIsTypedIn)
{
    const struct
    {
        const wchar_t* typed;
        std::int32_t bareUnit;
        double drawingUnits;
        const wchar_t* asTyped; // ParseTypedLength's Format: the unit typed, else the scale's
    } cases[] = {
        {L"0,9", kUnitMetre, 90, L"0.9cm"},
        {L"0,9 m", kUnitMillimetre, 90, L"0.9m"},
        {L"900", kUnitMillimetre, 90, L"900cm"},
        {L"7u", kUnitMetre, 7, L"7u"},
        {L"60", kUnitDrawing, 60, L"60cm"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.typed));
        double drawingUnits = 0;
        ASSERT_TRUE(ParseLengthTextIn(c.typed, c.bareUnit, drawingUnits));
        EXPECT_DOUBLE_EQ(drawingUnits, c.drawingUnits);
        COrnelUnit length;
        ASSERT_TRUE(ParseTypedLength(c.typed, length));
        EXPECT_EQ(length.Format(), c.asTyped);
    }
    COrnelUnit untouched(3, kUnitMetre);
    EXPECT_FALSE(ParseTypedLength(L"1.234,5", untouched));
    EXPECT_EQ(untouched.Format(), L"3m");
}

TEST_F(TypedText, StoredLengthsAreListedAsTheyAreBuilt)
{
    const struct
    {
        double meterToUnit;
        const wchar_t* stored;
        const wchar_t* listed;
    } cases[] = {
        {100, L"60", L"60cm"},
        {100, L"60cm", L"60cm"},
        {100, L"0.905m", L"90.5cm"},
        {100, L"90,5", L"90cm"}, // as stored files read it: the comma ends the number
        {100, L"", L""},
        {1000, L"60cm", L"600mm"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.stored));
        m_settings.MeterToUnit(c.meterToUnit);
        EXPECT_EQ(ListedLengthText(c.stored), c.listed);
    }
}
