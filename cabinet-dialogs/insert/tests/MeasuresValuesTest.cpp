// The measures grid's values: which Vars show, angles shown in degrees and stored in radians,
// rows fixed by modifications in use, typed texts refused, and the appliance copies going back.
#include "MeasuresValues.h"

#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
CXMLItem* Var(CXMLDataList& list, const wchar_t* type, const wchar_t* value)
{
    CXMLItem* var = list.CreateNamedItem(L"Var");
    var->SetAttribute(L"Type", type);
    var->SetAttribute(L"Value", value);
    return AddItemToList(var, &list);
}

TEST(MeasuresValues, OnlyInputVarsOfAnyCaseAreShown)
{
    CXMLDataList vars;
    const struct
    {
        const wchar_t* type;
        bool shown;
    } cases[] = {{L"InputX", true}, {L"input", true}, {L"INPUTX", true}, {L"InputA", true},
                 {L"VInput", false}, {L"Var", false}, {L"", false}, {L"Inpu", false}};
    for (const auto& c : cases)
    {
        CXMLItem* var = Var(vars, c.type, L"1");
        EXPECT_EQ(IsMeasureVar(var), c.shown) << c.type;
    }
    EXPECT_EQ(CollectMeasureVars(&vars).size(), 4u);
}

TEST(MeasuresValues, AnglesShownInDegreesAndStoredInRadians)
{
    CXMLDataList vars;
    CXMLItem* angle = Var(vars, L"inputa", L"0.5235987756");
    EXPECT_EQ(ShowMeasureValue(angle), L"30"); // 0.5235987756 * 57.2957795 = 29.99999999..
    const struct
    {
        const wchar_t* typed;
        const wchar_t* stored;
        const wchar_t* shown;
    } cases[] = {
        {L"30", L"0.5235987756", L"30"},  // 30 * pi / 180
        {L"90", L"1.5707963268", L"90"},
        {L"45,5", L"0.7941248097", L"45.5"}, // a decimal comma is read as a point
        // 57295.7795 degrees are 1000 rad: stored without digit grouping, read back whole.
        {L"57295.7795", L"999.9999997717", L"57295.78"},
        {L"-15", L"-0.2617993878", L"-15"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ASSERT_EQ(StoreMeasureValue(angle, c.typed), MeasureEdit::kStored);
        EXPECT_EQ(angle->GetAttribute(L"Value"), c.stored);
        EXPECT_EQ(ShowMeasureValue(angle), c.shown);
    }
    EXPECT_EQ(FormatRadians(1000), L"1000.0000000000");
}

TEST(MeasuresValues, BadTextsAndSizesOutOfBoundsAreRefusedAndTheValueKept)
{
    CXMLDataList vars;
    CXMLItem* angle = Var(vars, L"InputA", L"0.5235987756");
    CXMLItem* height = Var(vars, L"InputZ", L"72");
    CXMLItem* plinth = Var(vars, L"InputQ", L"10");
    CXMLItem* width = Var(vars, L"InputX", L"60cm");
    CXMLItem* depth = Var(vars, L"InputY", L"56cm");
    CXMLItem* elevation = Var(vars, L"InputE", L"0cm");
    CXMLItem* sideArm = Var(vars, L"InputX2", L"90cm"); // an L corner's second arm
    const struct
    {
        CXMLItem* var;
        const wchar_t* typed;
        MeasureEdit verdict;
        const wchar_t* kept;
    } cases[] = {
        {angle, L"abc", MeasureEdit::kNotNumber, L"0.5235987756"},
        {angle, L"", MeasureEdit::kNotNumber, L"0.5235987756"},
        {angle, L"3O", MeasureEdit::kNotNumber, L"0.5235987756"},
        {angle, L"-90", MeasureEdit::kStored, L"-1.5707963268"}, // an angle of either sign
        {height, L"tall", MeasureEdit::kNotLength, L"72"},
        {height, L"80cm", MeasureEdit::kStored, L"80cm"},
        {height, L"0,9 m", MeasureEdit::kStored, L"90cm"}, // the length read, as written
        {height, L"0", MeasureEdit::kNotPositive, L"90cm"},
        // The plinth is a number without a unit, read by the designer's grammar.
        {plinth, L"three", MeasureEdit::kNotNumber, L"10"},
        {plinth, L"1.234,5", MeasureEdit::kNotNumber, L"10"},
        {plinth, L"12,5", MeasureEdit::kStored, L"12.5"},
        {plinth, L" 15 ", MeasureEdit::kStored, L"15"},
        // Sizes above 0 only, elevations 0 or more.
        {width, L"-5", MeasureEdit::kNotPositive, L"60cm"},
        {width, L"0 cm", MeasureEdit::kNotPositive, L"60cm"},
        {depth, L"-5", MeasureEdit::kNotPositive, L"56cm"},
        {depth, L"0,5", MeasureEdit::kStored, L"0.5cm"},
        {sideArm, L"wide", MeasureEdit::kNotLength, L"90cm"},
        {sideArm, L"0", MeasureEdit::kNotPositive, L"90cm"},
        {sideArm, L"1,2 m", MeasureEdit::kStored, L"120cm"},
        {elevation, L"-5", MeasureEdit::kNegative, L"0cm"},
        {elevation, L"0", MeasureEdit::kStored, L"0cm"},
        {elevation, L"90,5", MeasureEdit::kStored, L"90.5cm"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(StoreMeasureValue(c.var, c.typed), c.verdict);
        EXPECT_EQ(c.var->GetAttribute(L"Value"), c.kept);
    }
}

TEST(MeasuresValues, ChoicesInUseFixRowsLaterOnesWinAnglesInDegrees)
{
    CXMLFileGenericNew document;
    ASSERT_TRUE(document.LoadFromString(LR"(<TabVar Kind="kCabinet">
  <Var Type="InputX" Value="60"/>
  <Var Type="Var" Value="9"/>
  <Var Type="InputA" Value="0"/>
  <Var Type="InputZ" Value="72"/>
  <Mod K="kDepth">
    <Mod ID="A" bUse="1"><Var Type="inputz" Value="80"/><Var Type="InputA" Value="1.5707963268"/></Mod>
    <Mod ID="B" bUse="0"><Var Type="InputX" Value="30"/></Mod>
    <Mod ID="C" bUse=""><Var Type="InputX" Value="31"/></Mod>
  </Mod>
  <Mod K="kHeight"><Mod ID="D" bUse="1"><Var Type="InputZ" Value="90"/></Mod><Mod ID="E" bUse="1"/></Mod>
</TabVar>)"));
    const std::vector<SFixedMeasure> fixed = FindFixedMeasuresOfTabVar(document.FindRoot());
    ASSERT_EQ(fixed.size(), 2u);
    // Rows count shown Vars only: InputX 0, InputA 1, InputZ 2.
    EXPECT_EQ(fixed[0].row, 1);
    EXPECT_EQ(fixed[0].shown, L"90"); // the fixed angle in degrees, as the column shows
    EXPECT_EQ(fixed[1].row, 2);
    EXPECT_EQ(fixed[1].shown, L"90"); // D replaced A's 80
}

TEST(MeasuresValues, ApplianceCopiesGoBackByPosition)
{
    // Two Vars of one Type: each copy goes back to its own Var.
    CXMLDataList vars, copies;
    Var(vars, L"InputX", L"60");
    Var(vars, L"InputX", L"45");
    Var(vars, L"VInput", L"5");
    Var(copies, L"InputX", L"61");
    Var(copies, L"InputX", L"46");
    Var(copies, L"VInput", L"99");
    WriteBackMeasureCopies(&copies, &vars);
    CString values;
    for (POSITION pos = vars.GetHeadPosition(); pos;)
        values += vars.GetNext(pos)->GetAttribute(L"Value") + L" ";
    EXPECT_EQ(values, L"61 46 5 ");
}
} // namespace
