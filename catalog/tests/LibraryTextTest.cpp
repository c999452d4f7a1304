/*
 * Checks the library's text helpers: grouped number formatting, entity replacement, number and
 * quote handling, unit texts and expressions evaluated over a list of variables. The table-driven
 * tests trace each row by name, so a failure tells which row it came from. The locale test changes
 * state of the whole process and has to put it back, and the expression test keeps a message
 * recorder to show that failed evaluations stay silent.
 */
#include "library/LibraryText.h"

#include "expr/ParseExpression.h"
#include "services/MessageRecorder.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

// Sign and decimals stay outside the grouping: -1234.567 with one decimal rounds to -1234.6 and
// becomes -1,234.6. 100 gets no separator, 1000 is long enough for one.
TEST(LibraryText, FormatNumberGroupedGroupsIntegerDigitsAndKeepsDecimals)
{
    struct Case
    {
        const char* name;
        double value;
        // A negative count asks for the default, which the 999.4 row shows to be no decimals.
        int decimals;
        const wchar_t* expected;
    } cases[] = {
        {"millions", 1234567, 0, L"1,234,567"},
        {"two decimals", 1234.5, 2, L"1,234.50"},
        {"below one keeps leading zeros", 0.05, 2, L"0.05"},
        {"negative rounds", -1234.567, 1, L"-1,234.6"},
        {"zero with decimals", 0, 3, L"0.000"},
        {"zero without decimals", 0, 0, L"0"},
        {"half", 0.5, 2, L"0.50"},
        {"default decimals", 999.4, -1, L"999"},
        {"exactly three digits", 100, 0, L"100"},
        {"four digits", 1000, 0, L"1,000"},
        {"negative below one", -0.25, 2, L"-0.25"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatNumberGrouped(c.value, c.decimals), CString(c.expected));
    }
}

TEST(LibraryText, FormatNumberGroupedIgnoresTheProcessLocale)
{
    // A null locale only asks for the current one. The name is copied because the next setlocale
    // call may overwrite the returned text.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "the test set-up generates de_DE.UTF-8";
    // Both texts are made while the decimal sign is a comma, and compared only after the old
    // locale is back.
    const CString grouped = FormatNumberGrouped(1234.5, 2);
    const CString negative = FormatNumberGrouped(-0.25, 2);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(grouped, CString(L"1,234.50"));
    EXPECT_EQ(negative, CString(L"-0.25"));
}

// Replaced text is not scanned again: the &amp; of &amp;lt; becomes &, and the lt; after it is
// then plain text, so the result is &lt; and not <.
TEST(LibraryText, UnescapeXMLReplacesEachEntityOnceFromLeftToRight)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {"no ampersand", L"A<B", L"A<B"},
        {"all five", L"&quot;&apos;&amp;&lt;&gt;", L"\"'&<>"},
        {"produced entity is not read again", L"&amp;lt;", L"&lt;"},
        {"produced text stays while a later entity is replaced", L"&amp;lt; &lt;", L"&lt; <"},
        {"unknown entity stays", L"&nbsp;x", L"&nbsp;x"},
        {"upper case stays", L"&AMP;", L"&AMP;"},
        {"lone ampersand", L"a & b", L"a & b"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnescapeXML(c.text), CString(c.expected));
    }
}

TEST(LibraryText, SmallTextFunctions)
{
    // The name is negative, so false means the text is a number. A decimal comma, a fraction and
    // the empty text all count as no number.
    EXPECT_FALSE(IsNotNumber(L"12.5"));
    EXPECT_FALSE(IsNotNumber(L"-3"));
    EXPECT_TRUE(IsNotNumber(L"1,5"));
    EXPECT_TRUE(IsNotNumber(L"X/2"));
    EXPECT_TRUE(IsNotNumber(L""));
    EXPECT_EQ(StripQuotes(L"\""), L"");
    EXPECT_EQ(StripQuotes(L"\"\""), L"");
    EXPECT_EQ(StripQuotes(L"\"12.5\""), L"12.5");
    EXPECT_EQ(StripQuotes(L"12\""), L"12\"");
    EXPECT_EQ(GetUnitsLongName(2), L"centimeters");
    EXPECT_EQ(GetUnitsLongName(5), L"");
    EXPECT_EQ(AppendChar(L"ab", L'c'), L"abc");
    // 0.6 m is 60 cm. One decimal is allowed, but the zero after the point is not written.
    EXPECT_EQ(FormatLengthInUnit(COrnelUnit(0.6, kUnitMetre), kUnitCentimetre, 1), L"60cm");
}

TEST(LibraryText, ExpressionTextsEvaluateOverListVariablesWithoutMessages)
{
    CMessageRecorder messages;
    CXMLDataList vars;
    // H refers to W, so evaluation has to resolve one variable through another: W is 60, H is 60 +
    // 12 = 72, and H*2 gives 144.
    for (auto [name, value] : {std::pair{L"W", L"60cm"}, std::pair{L"H", L"W+12"}})
    {
        auto* var = new CXMLItem;
        var->SetAttribute(L"Name", name);
        var->SetAttribute(L"Value", value);
        AddItemToList(var, &vars);
    }
    CParseExpression evaluator;
    SetExpressionVariables(&vars, evaluator);
    double result = -1;
    EXPECT_TRUE(EvaluateExpressionText(L"H*2", evaluator, result));
    EXPECT_DOUBLE_EQ(result, 144);
    EXPECT_FALSE(EvaluateExpressionText(L"W/0", evaluator, result)) << "division by zero fails";
    // The call before left 144 here, so a failed evaluation resets the result to 0 and does not
    // keep the old value.
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(EvaluateExpressionText(L"(W", evaluator, result));
    EXPECT_FALSE(EvaluateExpressionText(L"Unknown+1", evaluator, result));
    EXPECT_EQ(messages.GetCount(), 0);
}
