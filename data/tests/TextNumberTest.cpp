/*
 * Pins down how numbers become text and text becomes numbers. Writing gives the shortest form
 * within a limit of decimals, with a point whatever the process locale says. Reading takes the
 * number at the start of a text and ignores the rest, so bad input yields 0 instead of an error.
 * Most tests walk a table of named rows; two others repeat key cases under a locale with a decimal
 * comma.
 */
#include "text/NumberText.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
struct NumberCase
{
    const char* name;
    double value;
    const wchar_t* expected;
};

// Twelve decimals are the limit, and trailing zeros are dropped: 2/3 becomes 0.666666666667 and
// 1e-13 becomes 0. A value that rounds to zero must lose its minus as well, so -1e-13 gives 0 and
// not -0.
const std::vector<NumberCase> kNumberCases = {
    {"whole", 60.0, L"60"},
    {"zeros before the point stay", 100.0, L"100"},
    {"half", 0.5, L"0.5"},
    {"quarter", 0.25, L"0.25"},
    {"third has twelve decimals", 1.0 / 3.0, L"0.333333333333"},
    {"twelfth decimal rounds up", 2.0 / 3.0, L"0.666666666667"},
    {"negative", -2.25, L"-2.25"},
    {"negative half", -0.5, L"-0.5"},
    {"zero", 0.0, L"0"},
    {"negative zero", -0.0, L"0"},
    {"below the twelfth decimal", 1e-13, L"0"},
    {"negative rounding to zero", -1e-13, L"0"},
    {"large", 1e20, L"100000000000000000000"},
    {"twelve decimals kept", 1.000000000001, L"1.000000000001"},
};

TEST(TextNumber, NumberToStringWritesTheCompactForm)
{
    for (const NumberCase& c : kNumberCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberToString(c.value), CString(c.expected));
    }
}

TEST(TextNumber, NumberToStringWritesEveryDigitOfTheLargestDouble)
{
    const CString text = NumberToString(std::numeric_limits<double>::max());
    // The largest double is about 1.797e308, which takes 309 digits before the point; the minus
    // sign below makes it 310.
    EXPECT_EQ(text.GetLength(), 309);
    EXPECT_EQ(text.Left(17), CString(L"17976931348623157"));
    EXPECT_EQ(text.Find(L'.'), -1);
    EXPECT_EQ(NumberToString(-std::numeric_limits<double>::max()).GetLength(), 310);
}

TEST(TextNumber, NumberToStringIgnoresACommaLocale)
{
    CCommaLocaleScope locale;
    // Ends the test when the locale is not available, since the checks below would then prove
    // nothing about a decimal comma.
    ASSERT_TRUE(locale.IsActive());
    EXPECT_EQ(NumberToString(2.5), CString(L"2.5"));
    EXPECT_EQ(NumberToString(-1234567.125), CString(L"-1234567.125"));
    EXPECT_EQ(FormatNumberDecimals(3, 10.0006), CString(L"10.001"));
    EXPECT_DOUBLE_EQ(RoundToDecimals(2.345678, 2), 2.35);
}

TEST(TextNumber, IntegersAsTexts)
{
    EXPECT_EQ(IntToString(-12), CString(L"-12"));
    EXPECT_EQ(IntToString(0), CString(L"0"));
    EXPECT_EQ(IntToString(std::numeric_limits<std::int32_t>::min()), CString(L"-2147483648"));
    EXPECT_EQ(UIntToString(0), CString(L"0"));
    EXPECT_EQ(UIntToString(7), CString(L"7"));
    EXPECT_EQ(UIntToString(4294967295u), CString(L"4294967295"));
}

struct RoundCase
{
    const char* name;
    int decimals;
    double value;
    const wchar_t* expected; // FormatNumberDecimals
};

TEST(TextNumber, RoundingToDecimals)
{
    // 2.675 has no exact binary form and the stored double lies just below it, so two decimals
    // give 2.67. A count of -3 acts like 0, and the tie 12.5 goes to 12, the even neighbour.
    const std::vector<RoundCase> cases = {
        {"below half drops", 3, 10.00049, L"10"},
        {"above half rounds up", 3, 10.0006, L"10.001"},
        {"no decimals gives a whole number", 0, 2.7, L"3"},
        {"negative value", 2, -0.006, L"-0.01"},
        {"negative value to zero", 2, -0.004, L"0"},
        {"zero stays zero", 5, 0.0, L"0"},
        {"negative count means none", -3, 12.5, L"12"},
        {"binary value below the tie", 2, 2.675, L"2.67"},
    };
    for (const RoundCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatNumberDecimals(c.decimals, c.value), CString(c.expected));
    }
}

struct IntegerCase
{
    const char* name;
    const wchar_t* text;
    std::int32_t expected;
};

TEST(TextNumber, ParseIntegerReadsHexAndDecimal)
{
    // A leading # switches to hexadecimal, where a bad digit still takes its place: #1G is 1 * 16
    // + 0. Hex digits past 32 bits push the top ones out, while decimal numbers are held at the
    // ends of the range.
    const std::vector<IntegerCase> cases = {
        {"hex", L"#FF", 255},
        {"hex lower case", L"#ff00", 65280},
        {"hash alone", L"#", 0},
        {"bad hex digit counts as zero", L"#1G", 16},
        {"hex past 32 bits loses the top", L"#123456789", 0x23456789},
        {"hex all ones is -1", L"#FFFFFFFF", -1},
        {"decimal with trailing letters", L"42abc", 42},
        {"negative", L"-7", -7},
        {"leading blanks and plus", L"  +15", 15},
        {"no number", L"abc", 0},
        {"empty", L"", 0},
        {"above the range is held", L"99999999999", 2147483647},
        {"below the range is held", L"-99999999999", -2147483647 - 1},
    };
    for (const IntegerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseInteger(CString(c.text)), c.expected);
    }
}

struct LeadingCase
{
    const char* name;
    const wchar_t* text;
    double expected;
};

TEST(TextNumber, ReadLeadingDoubleTakesTheCNumberAtTheStart)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Mantissa and exponent count together: 1000e306 is 1e309, past the double range, and
    // 0.001e-330 is 1e-333, below the smallest double. An e without digits behind it stays unread,
    // so 5e is 5. An exponent of twenty digits must still end in infinity or 0.
    const std::vector<LeadingCase> cases = {
        {"plain", L"60", 60.0},
        {"with unit", L"60cm", 60.0},
        {"decimal point", L"2.5m", 2.5},
        {"comma ends the number", L"2,5m", 2.0},
        {"leading point", L".5", 0.5},
        {"trailing point", L"5.", 5.0},
        {"blanks and sign", L" \t-3.25", -3.25},
        {"plus sign", L"+4", 4.0},
        {"exponent", L"1e3", 1000.0},
        {"negative exponent", L"25E-1x", 2.5},
        {"exponent without digits is not read", L"5e", 5.0},
        {"signed exponent without digits", L"5e+", 5.0},
        {"not a number", L"abc", 0.0},
        {"sign alone", L"-", 0.0},
        {"point alone", L".", 0.0},
        {"hexadecimal is not read", L"0x10", 0.0},
        {"infinity is not read", L"inf", 0.0},
        {"nan is not read", L"nan", 0.0},
        {"overflow", L"1e400", inf},
        {"negative overflow", L"-1e400", -inf},
        {"long mantissa overflows", L"1000e306", inf},
        {"underflow", L"1e-400", 0.0},
        {"small mantissa underflows", L"0.001e-330", 0.0},
        {"huge exponent", L"1e99999999999999999999", inf},
        {"huge negative exponent", L"1e-99999999999999999999", 0.0},
    };
    for (const LeadingCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadLeadingDouble(c.text), c.expected);
    }
}

TEST(TextNumber, ReadLeadingDoubleIgnoresACommaLocale)
{
    CCommaLocaleScope locale;
    ASSERT_TRUE(locale.IsActive());
    EXPECT_EQ(ReadLeadingDouble(L"2.5"), 2.5);
    // The comma ends the number even where the locale takes it as the decimal point.
    EXPECT_EQ(ReadLeadingDouble(L"2,5"), 2.0);
}
} // namespace
