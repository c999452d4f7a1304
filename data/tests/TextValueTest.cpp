/*
 * Checks the comma-separated texts for vectors and colours in both directions, and the stricter
 * reading of number lists. The lenient readers split a text into fields and take the leading
 * number of each, with 0 for a field that has none; what a missing field or a missing comma means
 * differs between them. Writing rounds to a given count of decimals, and texts written this way
 * must read back as the same value. The strict reader reports whether its fields were real, finite
 * numbers.
 */
#include "text/ValueText.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using irr::core::vector2df;
using irr::core::vector3df;
using irr::video::SColor;
using irr::video::SColorf;

struct VectorCase
{
    const char* name;
    const wchar_t* text;
    vector3df expected;
};

TEST(TextValue, StringToVectorReadsXYZ)
{
    // With two fields the second goes to Z and Y stays 0, so 1,2 gives (1, 0, 2). Without a comma
    // the vector is zero, even for 5. Text behind a number is dropped, so 1cm counts as 1. A
    // number past the float range becomes an infinity with its sign kept.
    const std::vector<VectorCase> cases = {
        {"three numbers", L"1,2,3", {1, 2, 3}},
        {"decimals and signs", L"1.5,-0.25,240", {1.5f, -0.25f, 240}},
        {"two numbers are x and z", L"1,2", {1, 0, 2}},
        {"empty middle", L"1,,3", {1, 0, 3}},
        {"no comma", L"5", {0, 0, 0}},
        {"empty", L"", {0, 0, 0}},
        {"not numbers", L"a,b,c", {0, 0, 0}},
        {"trailing text after numbers", L"1cm,2x,3;", {1, 2, 3}},
        {"fourth number is ignored", L"1,2,3,4", {1, 2, 3}},
        {"comma decimal is no decimal", L"1,5,2,5,3,5", {1, 5, 2}},
        {"out of float range", L"1e300,-1e300,0", {INFINITY, -INFINITY, 0}},
    };
    for (const VectorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const vector3df v = StringToVector(CString(c.text));
        EXPECT_EQ(v.X, c.expected.X);
        EXPECT_EQ(v.Y, c.expected.Y);
        EXPECT_EQ(v.Z, c.expected.Z);
    }
}

TEST(TextValue, VectorTextsRoundTrip)
{
    EXPECT_EQ(VectorToString(3, vector3df(1.5f, 0, 240)), CString(L"1.5,0,240"));
    // The first argument is the count of decimals: at two, 0.004 vanishes into 0 while -0.006
    // rounds to -0.01.
    EXPECT_EQ(VectorToString(2, vector3df(0.004f, -0.006f, 1)), CString(L"0,-0.01,1"));
    EXPECT_EQ(Vector2DToString(3, vector2df(-12.125f, 7)), CString(L"-12.125,7"));

    // These values have exact binary forms and at most two decimals, so writing four loses nothing
    // and the point comes back equal.
    const vector3df point(-12.5f, 0.25f, 300);
    const vector3df back = StringToVector(VectorToString(4, point));
    EXPECT_EQ(back, point);
}

TEST(TextValue, StringToVector2DReadsXY)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        vector2df expected;
    };
    // Y is read from what follows the first comma: 2,3 yields 2 because the next comma ends the
    // number.
    const std::vector<Case> cases = {
        {"two numbers", L"1.5,-2", {1.5f, -2}},
        {"no comma", L"7", {0, 0}},
        {"empty", L"", {0, 0}},
        {"empty y", L"3,", {3, 0}},
        {"third number is part of y's rest", L"1,2,3", {1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StringToVector2D(CString(c.text)), c.expected);
    }
}

struct ColorCase
{
    const char* name;
    const wchar_t* text;
    SColor expected;
};

TEST(TextValue, StringToColorReadsARGB)
{
    const SColor before(1, 2, 3, 4);
    // The fields are alpha, red, green and blue, but the last one goes to blue when some are
    // missing: 255,10,20 leaves green at 0. Components keep their low eight bits, so 256 becomes 0
    // and -1 becomes 255.
    const std::vector<ColorCase> cases = {
        {"half transparent red", L"128,255,0,0", SColor(128, 255, 0, 0)},
        {"alpha 256 wraps to 0", L"256,0,0,0", SColor(0, 0, 0, 0)},
        {"negative wraps", L"-1,10,20,30", SColor(255, 10, 20, 30)},
        {"three numbers leave green 0", L"255,10,20", SColor(255, 10, 0, 20)},
        {"two numbers give alpha and blue", L"255,10", SColor(255, 0, 0, 10)},
        {"empty keeps the colour", L"", before},
        {"no comma keeps the colour", L"255", before},
        {"garbage fields are 0", L"x,y,z,w", SColor(0, 0, 0, 0)},
    };
    for (const ColorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts from a colour that is not zero in any component, so a text that leaves it alone
        // can be told from one that clears it.
        SColor color = before;
        StringToColor(CString(c.text), color);
        EXPECT_EQ(color.color, c.expected.color);
    }
}

TEST(TextValue, ColorTextsRoundTrip)
{
    EXPECT_EQ(ColorToString(SColor(255, 255, 255, 255)), CString(L"255,255,255,255"));
    for (const wchar_t* text : {L"0,0,0,0", L"128,1,22,255", L"255,255,255,255"})
    {
        SCOPED_TRACE(ToUtf8(text));
        SColor color;
        StringToColor(CString(text), color);
        EXPECT_EQ(ColorToString(color), CString(text));
    }
}

TEST(TextValue, StringToColorfReadsRGB)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        SColorf expected;
    };
    // Without a comma the result is black, as there is no earlier colour to keep here. With two
    // components the second is blue and green stays 0. Alpha comes out as 1 in each row.
    const std::vector<Case> cases = {
        {"three components", L"1,0.25,0.125", {1, 0.25f, 0.125f, 1}},
        {"last read whole", L"0,0,0.1234567", {0, 0, 0.1234567f, 1}},
        {"two components are red and blue", L"0.5,0.75", {0.5f, 0, 0.75f, 1}},
        {"no comma is black", L"0.5", {0, 0, 0, 1}},
        {"empty is black", L"", {0, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SColorf color = StringToColorf(CString(c.text));
        EXPECT_EQ(color.r, c.expected.r);
        EXPECT_EQ(color.g, c.expected.g);
        EXPECT_EQ(color.b, c.expected.b);
        EXPECT_EQ(color.a, c.expected.a);
    }
}

TEST(TextValue, ValueTextsIgnoreACommaLocale)
{
    CCommaLocaleScope locale;
    ASSERT_TRUE(locale.IsActive());
    EXPECT_EQ(VectorToString(3, vector3df(1.5f, -0.25f, 2)), CString(L"1.5,-0.25,2"));
    EXPECT_EQ(StringToVector(CString(L"1.5,2.5,3.5")), vector3df(1.5f, 2.5f, 3.5f));
    EXPECT_EQ(StringToColorf(CString(L"0.5,0.25,1")).g, 0.25f);
}
} // namespace

// A stored number is taken only when it is written as one and is finite: "nan", "inf", words,
// empty fields and values past the single-precision range are refused, though the lenient
// readers above take them as 0 or an infinity.
TEST(TextValue, NumberFieldsAreWrittenFiniteNumbers)
{
    // A field without a usable number still takes its place as 0, so 1,,2 gives 1, 0, 2 and later
    // positions stay right. The limit is the largest float, about 3.4028e38: 1e39 is refused, yet
    // its value is still handed back.
    const struct
    {
        const wchar_t* text;
        bool numbers;
        std::vector<double> values;
    } cases[] = {
        {L"1.5,0,240", true, {1.5, 0, 240}},
        {L" -2, +.5 ,1e3", true, {-2, 0.5, 1000}},
        {L"200cm", true, {200}},
        {L"3.4e38", true, {3.4e38}},
        {L"nan,0,0", false, {0, 0, 0}},
        {L"0,-inf,0", false, {0, 0, 0}},
        {L"1e39", false, {1e39}},
        {L"abc", false, {0}},
        {L"1,,2", false, {1, 0, 2}},
        {L"", false, {0}},
        {L".,1", false, {0, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.text));
        std::vector<double> values;
        EXPECT_EQ(ReadNumberFields(c.text, values), c.numbers);
        EXPECT_EQ(values, c.values);
    }
    std::vector<double> values;
    // The count must be met too: two good numbers are not enough when three are asked for.
    EXPECT_TRUE(HasNumberFields(L"1,2,3", 3, values));
    EXPECT_FALSE(HasNumberFields(L"1,2", 3, values));
}
