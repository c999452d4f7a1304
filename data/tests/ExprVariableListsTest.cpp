/*
 * Checks that CParseExpression takes its variables from two XML lists of "Var" elements, either of
 * which may be null. The fixture loads one small table, List hands out its groups, and the parser
 * joins them with the first list in front. Lookup takes the first name that matches without regard
 * to case, so the first list overrides the second.
 */
#include "expr/ParseExpression.h"

#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "xml/XMLFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Two "Var" lists as a table holds them: a catalog item's and the dialog's.
const char* const kLists = R"(<Table>
  <First>
    <Var Name="W" Value="60cm"/>
    <Var Name="A" Value="B*2"/>
    <Var Name="Empty"/>
    <Var Name="Gone" Value="void"/>
  </First>
  <Second>
    <Var Name="w" Value="80cm"/>
    <Var Name="B" Value="5cm"/>
    <Var Name="Gone" Value="3cm"/>
  </Second>
</Table>)";

struct VariableCase
{
    const char* name;
    const char* first;  // "First", "Second" or null
    const char* second; // the same
    // Names with the number GetVariable must give, in centimetres.
    std::vector<std::pair<const wchar_t*, double>> found;
    // Names for which GetVariable must return false, because they are absent or void.
    std::vector<const wchar_t*> missing;
};

class ExprVariableLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before a parser gets its lists, since values are resolved in the drawing unit at
        // that moment.
        m_settings.MeterToUnit(100.0);
        ASSERT_TRUE(m_table.LoadFromUTF8(kLists));
    }

    // Passes null on for a null group, which is how a case leaves a list out. Any other group has
    // to exist in kLists, because the found items are used without a check.
    const CXMLDataList* List(const char* group)
    {
        if (!group)
            return nullptr;
        const CXMLItem* holder =
            m_table.FindRoot()->FindChildList(CString(std::string(group)))->GetFirstItem();
        return holder->FindChildList(L"Var");
    }

    CSettingsScope m_settings;
    CXMLFileGenericNew m_table;
};
} // namespace

TEST_F(ExprVariableLists, NamesAndValuesComeFromBothLists)
{
    // "Gone" is void in the first list and 3cm in the second: the void entry hides the later one,
    // so it is missing until the second list stands alone. "Empty" has no Value and is still
    // found, as 0.
    const VariableCase cases[] = {
        {"the first list overrides the second",
         "First",
         "Second",
         {{L"W", 60}, {L"B", 5}, {L"Empty", 0}},
         {L"Gone", L"Depth"}},
        // A is resolved before B, which is still "5cm" as written: 2 * 5.
        {"values see the variables of both lists", "First", "Second", {{L"A", 10}}, {}},
        {"the second list alone", nullptr, "Second", {{L"W", 80}, {L"Gone", 3}}, {L"A"}},
        {"the first list alone", "First", nullptr, {{L"W", 60}}, {L"B"}},
        {"no lists: no variables", nullptr, nullptr, {}, {L"W"}},
    };
    for (const VariableCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CParseExpression parser;
        // Earlier variables are replaced, not added to.
        parser.SetVariables(List("Second"), List("First"));
        CMessageRecorder recorder;
        parser.SetVariables(List(c.first), List(c.second));
        EXPECT_EQ(recorder.GetCount(), 0);
        for (const auto& [name, value] : c.found)
        {
            SCOPED_TRACE(std::string(ToUtf8(name)));
            // Starts at a value no case expects, so the 0 of "Empty" has to be written by
            // GetVariable.
            double result = -1.0;
            EXPECT_TRUE(parser.GetVariable(name, result));
            EXPECT_DOUBLE_EQ(result, value);
        }
        for (const wchar_t* name : c.missing)
        {
            SCOPED_TRACE(std::string(ToUtf8(name)));
            double result = -1.0;
            EXPECT_FALSE(parser.GetVariable(name, result));
        }
    }
}

TEST_F(ExprVariableLists, NamesKeepTheOrderOfTheLists)
{
    {
        CParseExpression alone;
        alone.SetVariables(List("First"), nullptr);
        // B is unknown without the second list, so "B*2" cannot be resolved.
        EXPECT_EQ(alone.GetValues()[1], L"B*2") << "a value that does not parse stays as written";
    }
    CParseExpression parser;
    parser.SetVariables(List("First"), List("Second"));
    // Names that occur twice are kept, in their own spelling; overriding happens at lookup and not
    // by dropping entries.
    const wchar_t* expected[] = {L"W", L"A", L"Empty", L"Gone", L"w", L"B", L"Gone"};
    // Four from the first list and three from the second; the indexes below depend on it.
    ASSERT_EQ(parser.GetNames().GetSize(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(parser.GetNames()[i], CString(expected[i])) << i;
    EXPECT_EQ(parser.GetValues()[0], L"60cm");
    EXPECT_EQ(parser.GetValues()[1], L"10cm") << "resolved with B of the second list";
    EXPECT_EQ(parser.GetValues()[2], L"") << "a Var without Value";
    EXPECT_EQ(parser.GetValues()[3], L"void") << "VOID stays as written";
}
