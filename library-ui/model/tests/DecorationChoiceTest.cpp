// What the decoration insertion writes and checks, on small catalog and table fixtures.
#include "DecorationChoice.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
// These tests run the decoration insertion's functions on two small documents held in memory: a
// catalog item with two variants, and a table whose one "Tab" record receives the choice. Item and
// variant are passed together as a pair. The functions copy from them into the tab, and the checks
// then read the tab's attributes and its "Var", "S" and "G" lists. The framework builds the
// fixture anew for each test, so nothing carries over between tests. Within a test the steps build
// on what earlier calls left in the tab, so their order matters.
class DecorationChoiceTest : public ::testing::Test
{
protected:
    // A failed ASSERT here ends the set-up and the test body is then skipped, so no test runs with
    // the item pointers still null.
    void SetUp() override
    {
        // With 100 drawing units to the metre, a bare "60" means 60 cm and "0.455m" comes to 45.5
        // units. The expected values in the tests below rest on this scale.
        m_settings.MeterToUnit(100); // centimetres
        // The measures come in three forms: without a unit, in centimetres and in metres. Both
        // variants have the ID "B" and differ in UseLastLevel, which decides whether the item's ID
        // stays in front. The item has no InputE variable, only Elevation and Units, so an
        // elevation has to be made from those two.
        ASSERT_TRUE(m_catalog.LoadFromString(
            L"<C><I ID='A10' DWG='vase' XPRM='p' Elevation='0' Units='cm'>"
            L"<Var Name='X' Type='InputX' Value='60'/><Var Name='Y' Type='InputY' Value='30cm'/>"
            L"<Var Name='Z' Type='InputZ' Value='0.455m'/>"
            L"<Var Name='Handle' Type='VInput' Value='2'/><Var Name='Tilt' Type='vinput' "
            L"Value='5'/>"
            L"<S ID='part1'/><S ID='part2'/>"
            L"<I ID='B' UseLastLevel='1' Price='12' Photo='' LongText='Blue vase' "
            L"LongText_ESP='Jarrón azul' bExport='1'><G Layer='_P_1' Material='BLUE'/></I>"
            L"<I ID='B' UseLastLevel='0' Price='13' Photo='vase.jpg'/>"
            L"</I></C>"));
        // The lookups below are chained without null checks, so the text above must keep an "I"
        // under the root with two more "I" inside it.
        CXMLItem* item = m_catalog.FindRoot()->FindChildList(L"I")->GetFirstItem();
        CXMLDataList* variants = item->FindChildList(L"I");
        m_item = item;
        m_joined = variants->GetFirstItem();
        m_replacing = variants->GetAt(variants->FindIndex(1));
        // The Kind ends up in the photo path: "kOrnel" is expected there as the folder "ornel",
        // without its leading "k" and in lower case.
        ASSERT_TRUE(m_table.LoadFromString(L"<T><Tab Category='Accesory' Kind='kOrnel'/></T>"));
        m_tab = m_table.FindRoot()->FindChildList(L"Tab")->GetFirstItem();
    }

    CString VarValue(const wchar_t* type) const
    {
        const CXMLItem* var = FindItemByAttribute(m_tab->FindChildList(L"Var"), L"Type", type);
        return var ? var->GetAttribute(L"Value") : CString(L"<none>");
    }

    CSettingsScope m_settings;
    CXMLFileGenericNew m_catalog;
    CXMLFileGenericNew m_table;
    // These point into the two documents above and are valid only as long as those are.
    CXMLItem* m_item = nullptr;
    CXMLItem* m_joined = nullptr;
    CXMLItem* m_replacing = nullptr;
    CXMLItem* m_tab = nullptr;
};

// UseLastLevel "1" joins the two IDs, "A10" and "B", to "A10B"; "0" leaves the variant's "B"
// alone.
TEST_F(DecorationChoiceTest, ReferenceFromItemAndVariant)
{
    EXPECT_EQ(ComposeDecorationReference({m_item, m_joined}), CString(L"A10B"));
    EXPECT_EQ(ComposeDecorationReference({m_item, m_replacing}), CString(L"B"));
    // No selection in the fifth level: the variant is absent.
    EXPECT_EQ(ComposeDecorationReference({m_item, nullptr}), CString(L"A10"));
    // With neither item nor variant the reference is empty.
    EXPECT_EQ(ComposeDecorationReference({}), CString(L""));
}

// Both texts are brought to the drawing unit before they are compared, so the units may differ:
// 500 mm is 50 and 51 cm is 51, which exceeds it. The comparison is strict, so 0.5 m in 50 cm
// still fits.
TEST_F(DecorationChoiceTest, FitCheckAgainstTheFreeSpace)
{
    struct SCase
    {
        const wchar_t* limit;
        const wchar_t* width;
        bool exceeds;
    };
    const SCase cases[] = {
        {L"50cm", L"60", true},    // 60 drawing units (cm) > 50 cm
        {L"50cm", L"0.5m", false}, // equal does not ask
        {L"", L"600", false},      // an empty limit always fits
        {L"50", L"", false},       // an empty width is 0
        {L"500mm", L"51cm", true},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ExceedsFreeSpace(c.limit, c.width), c.exceeds) << ToUtf8(c.limit);
}

TEST_F(DecorationChoiceTest, WidthComesFromTheTabThenTheItem)
{
    // Without a tab the width is empty, although the item has one.
    EXPECT_EQ(GetDecorationWidth(nullptr, {m_item, m_joined}), CString(L""));
    // The tab has no variables yet, so the width is the item's own "60".
    EXPECT_EQ(GetDecorationWidth(m_tab, {m_item, m_joined}), CString(L"60"));
    // This puts the item's variables into the tab. Without it the lookup in the next statement
    // would find no InputX to change.
    CompleteMeasureVars(m_tab, m_item, L"");
    FindItemByAttribute(m_tab->FindChildList(L"Var"), L"Type", L"InputX")
        ->SetAttribute(L"Value", L"80cm");
    EXPECT_EQ(GetDecorationWidth(m_tab, {m_item, m_joined}), CString(L"80cm"));
}

TEST_F(DecorationChoiceTest, MeasuresDifferAtTwoDecimalsInTheDrawingUnit)
{
    // The tab starts out with the catalog's own values, so the first check has to find no
    // difference.
    CompleteMeasureVars(m_tab, m_item, L"");
    EXPECT_FALSE(MeasuresDifferFromCatalog(m_tab, m_item));
    CXMLItem* height = FindItemByAttribute(m_tab->FindChildList(L"Var"), L"Type", L"InputZ");
    // 0.455 m is 45.5 cm; 45.504 rounds to 45.5 as well.
    height->SetAttribute(L"Value", L"45.504cm");
    EXPECT_FALSE(MeasuresDifferFromCatalog(m_tab, m_item));
    // 45.51 keeps its second decimal and no longer equals 45.50.
    height->SetAttribute(L"Value", L"45.51cm");
    EXPECT_TRUE(MeasuresDifferFromCatalog(m_tab, m_item));
}

TEST_F(DecorationChoiceTest, MeasuresAreCompletedAndTakenBack)
{
    // The remembered text goes to the elevation alone; the width keeps the catalog's "60".
    CompleteMeasureVars(m_tab, m_item, L"90cm");
    // No InputE on the item, but its "Elevation": the elevation the insertion would make
    // takes the remembered one.
    EXPECT_EQ(VarValue(L"InputX"), CString(L"60"));
    EXPECT_EQ(VarValue(L"InputE"), CString(L"90cm"));
    // Tilt has the type "vinput" in lower case and is still taken over, so letter case in the type
    // does not matter.
    EXPECT_NE(FindItemByAttribute(m_tab->FindChildList(L"Var"), L"Name", L"Tilt"), nullptr);

    // The width edit has no Name and can only be matched by its Type. Handle is looked up by Name
    // below, because its type differs from Tilt's only in letter case.
    CXMLFileGenericNew edits;
    ASSERT_TRUE(edits.LoadFromString(L"<E><Var Type='InputX' Value='70cm'/>"
                                     L"<Var Name='Handle' Type='VInput' Value='3'/></E>"));
    CString remembered = L"90cm";
    ApplyEditedMeasures(m_tab, *edits.FindRoot()->FindChildList(L"Var"), m_joined, false,
                        remembered);
    EXPECT_EQ(VarValue(L"InputX"), CString(L"70cm"));
    EXPECT_EQ(FindItemByAttribute(m_tab->FindChildList(L"Var"), L"Name", L"Handle")
                  ->GetAttribute(L"Value"),
              CString(L"3"));
    // The call also changes the variant itself: the fixture gave it bExport "1", and after a call
    // with false it reads empty.
    EXPECT_EQ(m_joined->GetAttribute(L"bExport"), CString(L""));
    // The edits hold no InputE, so the remembered elevation is left as it was.
    EXPECT_EQ(remembered, CString(L"90cm"));
    // The catalog's own values stay.
    EXPECT_EQ(FindItemByAttribute(m_item->FindChildList(L"Var"), L"Type", L"InputX")
                  ->GetAttribute(L"Value"),
              CString(L"60"));

    ClearDecorationVars(m_tab);
    EXPECT_TRUE(m_tab->FindChildList(L"Var")->IsEmpty());
}

TEST_F(DecorationChoiceTest, TheChoiceIsWrittenIntoTheTab)
{
    // The language is set before the write because the description is taken from the attribute for
    // that language, here LongText_ESP.
    m_settings.Language(L"ESP");
    WriteDecorationChoice(m_tab, {m_item, m_joined}, L"catalog/accessories");
    EXPECT_EQ(m_tab->GetAttribute(L"Reference"), CString(L"A10B"));
    EXPECT_EQ(m_tab->GetAttribute(L"Description"), CString(L"Jarrón azul"));
    // The price comes from the variant, while DWG and XPRM below come from the item.
    EXPECT_EQ(m_tab->GetAttribute(L"Price"), CString(L"12"));
    EXPECT_EQ(m_tab->GetAttribute(L"DWG"), CString(L"vase"));
    EXPECT_EQ(m_tab->GetAttribute(L"XPRM"), CString(L"p"));
    // Composed, not looked up: no such file exists.
    EXPECT_EQ(m_tab->GetAttribute(L"Photo"), CString(L"catalog/accessories\\photos\\ornel\\A10B"));
    EXPECT_EQ(VarValue(L"InputX"), CString(L"60"));
    EXPECT_EQ(VarValue(L"InputZ"), CString(L"0.455m"));
    // No InputE anywhere: made from "Elevation" and "Units".
    const CXMLItem* elevation =
        FindItemByAttribute(m_tab->FindChildList(L"Var"), L"Type", L"InputE");
    // The lines below dereference the elevation, so the test has to stop here if it is missing.
    ASSERT_NE(elevation, nullptr);
    EXPECT_EQ(elevation->GetAttribute(L"Name"), CString(L"Elevation"));
    EXPECT_EQ(elevation->GetAttribute(L"Value"), CString(L"0cm"));
    EXPECT_NE(FindItemByAttribute(m_tab->FindChildList(L"Var"), L"Name", L"Handle"), nullptr);
    EXPECT_NE(FindItemByAttribute(m_tab->FindChildList(L"Var"), L"Name", L"Tilt"), nullptr);
    // The two parts come from the item, the "G" entry from the variant.
    EXPECT_EQ(m_tab->FindChildList(L"S")->GetCount(), 2);
    ASSERT_EQ(m_tab->FindChildList(L"G")->GetCount(), 1);
    EXPECT_EQ(m_tab->FindChildList(L"G")->GetFirstItem()->GetAttribute(L"Material"),
              CString(L"BLUE"));
    EXPECT_EQ(m_tab->GetAttribute(L"bExport"), CString(L"1"));

    // Another variant with a photo of its own: the "G" list is emptied, the variables kept.
    m_settings.Language(L"ENU");
    // The tab is not cleared first, so this also shows what a second choice replaces and what it
    // leaves.
    WriteDecorationChoice(m_tab, {m_item, m_replacing}, L"catalog/accessories");
    EXPECT_EQ(m_tab->GetAttribute(L"Reference"), CString(L"B"));
    // The variant's own Photo takes the place of the reference as the file name.
    EXPECT_EQ(m_tab->GetAttribute(L"Photo"),
              CString(L"catalog/accessories\\photos\\ornel\\vase.jpg"));
    EXPECT_TRUE(m_tab->FindChildList(L"G")->IsEmpty());
    // X, Y, Z, Handle, Tilt and the elevation made from the item are six; the second write adds no
    // duplicates.
    EXPECT_EQ(m_tab->FindChildList(L"Var")->GetCount(), 6);
}

// The measures button gives the tab the elevation the insertion gives it, so the measures
// dialog shows and edits the elevation placed; an item that gives no elevation stays where the
// insertion puts it whatever elevation was remembered, and its box is disabled.
TEST_F(DecorationChoiceTest, TheMeasuresButtonCompletesTheElevationAsTheInsertionDoes)
{
    const struct
    {
        const char* name;
        const wchar_t* item;
        const wchar_t* inserted;   // the elevation the insertion writes
        const wchar_t* remembered; // after the measures button with "75cm" remembered
        const wchar_t* editable;   // the measure Types the measures dialog gets
    } cases[] = {
        {"an elevation variable", L"<I ID='P'><Var Name='X' Type='InputX' Value='50cm'/>"
                                  L"<Var Name='Y' Type='InputY' Value='50cm'/><Var Name='Z' "
                                  L"Type='InputZ' Value='1.5m'/><Var Name='E' Type='InputE' "
                                  L"Value='12cm'/></I>",
         L"12cm", L"75cm", L"InputX InputY InputZ InputE"},
        {"an Elevation with units", L"<I ID='F' Elevation='0' Units='cm'><Var Name='X' "
                                    L"Type='InputX' Value='35cm'/><Var Name='Y' Type='InputY' "
                                    L"Value='35cm'/><Var Name='Z' Type='InputZ' "
                                    L"Value='60cm'/></I>",
         L"0cm", L"75cm", L"InputX InputY InputZ InputE"},
        {"neither, nor a depth", L"<I ID='N'><Var Name='X' Type='InputX' Value='35cm'/><Var "
                                 L"Name='Z' Type='InputZ' Value='60cm'/></I>",
         L"", L"", L"InputX InputZ"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLFileGenericNew catalog;
        ASSERT_TRUE(catalog.LoadFromString(CString(L"<C>") + c.item + L"</C>"));
        CXMLItem* item = catalog.FindRoot()->FindChildList(L"I")->GetFirstItem();
        // The tab is shared by all passes, and each of the three steps must start without the
        // variables left by the one before.
        ClearDecorationVars(m_tab);
        WriteDecorationChoice(m_tab, {item, nullptr}, L"catalog/accessories");
        EXPECT_EQ(VarValue(L"InputE"), CString(c.inserted));
        ClearDecorationVars(m_tab);
        CompleteMeasureVars(m_tab, item, L"");
        // With nothing remembered, completing the measures gives the same elevation as the
        // insertion.
        EXPECT_EQ(VarValue(L"InputE"), CString(c.inserted));
        ClearDecorationVars(m_tab);
        CompleteMeasureVars(m_tab, item, L"75cm");
        // A remembered elevation replaces the item's, except in the last case, where the variable
        // stays empty.
        EXPECT_EQ(VarValue(L"InputE"), CString(c.remembered));
        CXMLDataList copies;
        CopyEditableMeasureVars(m_tab, item, copies);
        CString types;
        for (POSITION pos = copies.GetHeadPosition(); pos;)
            types += (types.IsEmpty() ? L"" : L" ") + copies.GetNext(pos)->GetAttribute(L"Type");
        // The order of the types counts too. In the last case the tab does hold an InputE, but an
        // empty one, and it is not offered for editing.
        EXPECT_EQ(types, CString(c.editable));
    }
}
} // namespace
