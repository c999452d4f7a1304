// The unit's "U" element and report row, and a unit saved and read back standing as it was.
#include "UnitTables.h"
#include "UnitTestSupport.h"

#include "model/Unit2D.h"
#include "settings/SettingsScope.h"
#include "xml/XMLLists.h"

#include <string>

namespace
{
using unit_tables::ReplaceFirst;

// The table the project loader rebuilds from a "U" element: its children under a root.
CString TableFromElement(CXMLItem* element)
{
    // Only the children are written, so the element's own tag with its P and R is lost. Several
    // siblings can come out, and the added root makes them one document that can be built again.
    CString children;
    element->WriteChildrenXMLString(children);
    return CString(L"<Root>") + children + L"</Root>";
}
} // namespace

class UnitXml : public CUnitTest
{
};

TEST_F(UnitXml, PositionRotationAndChildren)
{
    // Numbers are rounded to three decimals and lose trailing zeros: -12.3456 becomes -12.346 and
    // 35.5 stays 35.5. What rounds away must read as a plain 0, so 0.00049 gives 0 and -0.0001
    // gives 0 rather than -0.
    const struct
    {
        irr::core::vector3df position, rotation;
        const wchar_t* p;
        const wchar_t* r;
    } cases[] = {
        {{120, 90, 35.5f}, {0, 90, 0}, L"120,90,35.5", L"0,90,0"},
        {{0.00049f, 0, 0}, {0, -0.0001f, 0}, L"0,0,0", L"0,0,0"},
        {{-12.3456f, 0, 1}, {0, 270, 0}, L"-12.346,0,1", L"0,270,0"},
    };
    for (const auto& c : cases)
    {
        bool built = false;
        auto unit = Build(unit_tables::BU2D60(), &built, nullptr, c.position);
        ASSERT_TRUE(built);
        unit->SetPosition(c.position);
        unit->SetRotation(c.rotation);
        CXMLDataList list;
        unit->WriteXML(&list);
        ASSERT_EQ(list.GetCount(), 1);
        CXMLItem* u = list.GetHead();
        EXPECT_EQ(u->GetElementName(), L"U");
        EXPECT_EQ(u->GetAttribute(L"P"), c.p);
        EXPECT_EQ(u->GetAttribute(L"R"), c.r);
        // No symbol: no colour class.
        EXPECT_EQ(u->GetAttributeCount(), 2);
    }

    // Two tabs and a category: Tab, Tab, Category in that order, copies not shared.
    std::wstring two = unit_tables::BU2D60().Str();
    // The extra tab goes in front of the first category, behind the tab the table already has, so
    // a writer that grouped or reordered children would show up in the positions below.
    two = ReplaceFirst(two, L"<Category", L"<Tab Kind=\"kExtra\" Reference=\"X\"/><Category");
    bool built = false;
    auto unit = Build(CString(two.c_str()), &built);
    ASSERT_TRUE(built);
    CXMLDataList list;
    unit->WriteXML(&list);
    CString xml;
    list.GetHead()->WriteXMLString(xml);
    // The blank in the search text keeps TabVar from being taken for a Tab, and the second search
    // starts one character on, as it would otherwise find the first tab again.
    const size_t tab1 = xml.Str().find(L"<Tab "), tab2 = xml.Str().find(L"<Tab ", tab1 + 1),
                 category = xml.Str().find(L"<Category");
    EXPECT_LT(tab1, tab2);
    EXPECT_LT(tab2, category);
    // npos is the largest size_t, so a missing category would still pass the comparison above.
    // This line rules that out.
    EXPECT_NE(category, std::wstring::npos);
    EXPECT_EQ(list.GetHead()->FindChildList(L"Tab")->GetCount(), 2);
    EXPECT_EQ(list.GetHead()->FindChildList(L"Category")->GetCount(), 1);
}

TEST_F(UnitXml, SymbolClassAndOffset)
{
    bool built = false;
    auto unit = Build(unit_tables::BU2D60(), &built);
    ASSERT_TRUE(built);
    // The symbol has to be set before WriteXML, which adds the two colour attributes only for a
    // unit that has one. Set2D takes over its ownership.
    unit->Set2D(std::make_unique<CUnit2D>(unit.get(), m_View.m_p3DSceneManager));
    CXMLDataList list;
    unit->WriteXML(&list);
    EXPECT_EQ(list.GetHead()->GetAttribute(L"2DColorID"), L"ID_BASE");
    EXPECT_EQ(list.GetHead()->GetAttribute(L"2DColorOffset"), L"-0.25");
}

TEST_F(UnitXml, ReportRow)
{
    std::wstring table = unit_tables::BU2D60().Str();
    // Each replacement feeds one part of the row: H ends up as Hinge, the item's ID and LongText
    // keep their names, and the InputX and InputY variables become Width 60cm and Depth 56cm. No
    // variable is added for the height, which is why the row is expected to say 0.
    table = ReplaceFirst(table, L"Reference=\"", L"H=\"L\" Reference=\"");
    table = ReplaceFirst(table, L"IDC=\"BU2D60\"", L"IDC=\"BU2D60\" ID=\"BU2D60-A\" LongText=\"Base unit\"");
    table = ReplaceFirst(table, L"<TabVar Kind=\"kCabinet\">",
                    L"<TabVar Kind=\"kCabinet\"><Var Name=\"X\" Type=\"InputX\" Value=\"60cm\"/>"
                    L"<Var Name=\"Y\" Type=\"InputY\" Value=\"56cm\"/>");
    bool built = false;
    auto unit = Build(CString(table.c_str()), &built);
    ASSERT_TRUE(built);
    CXMLItem row;
    unit->FillReportItem(&row, nullptr);
    const struct
    {
        const wchar_t* name;
        const wchar_t* value;
    } expected[] = {{L"ID", L"BU2D60-A"}, {L"LongText", L"Base unit"}, {L"Hinge", L"L"},
                    {L"Price", L"0.0"},   {L"Total", L"0.0"},          {L"Width", L"60cm"},
                    {L"Depth", L"56cm"},  {L"Height", L"0"}};
    for (const auto& e : expected)
        EXPECT_EQ(row.GetAttribute(e.name), e.value) << CString(e.name).Str().size();
    // The reference remains BU2D60 even though the chosen item carries the longer ID BU2D60-A,
    // which goes to the row alone.
    EXPECT_EQ(unit->GetReference(), L"BU2D60");

    // A group without Vars: no measures; an empty table: nothing at all.
    auto plain = Build(unit_tables::BU2D60(), &built);
    CXMLItem bare;
    plain->FillReportItem(&bare, nullptr);
    EXPECT_EQ(bare.GetAttribute(L"Price"), L"0.0");
    // An absent measure reads as empty text here, unlike the 0 that Height gets above, where the
    // group does have variables.
    EXPECT_EQ(bare.GetAttribute(L"Width"), L"");
    // The table is emptied after the unit was built, so the calls below must go by the table as it
    // stands now and not by anything remembered from building.
    plain->m_strTable = CString();
    CXMLItem none;
    plain->FillReportItem(&none, nullptr);
    EXPECT_EQ(none.GetAttributeCount(), 0);
    EXPECT_EQ(plain->GetReference(), L"");
    EXPECT_EQ(plain->GetFA(), L"");
}

// The row's description is the chosen item's in the user's language, English where the item
// has no text of that language.
TEST_F(UnitXml, ReportRowInTheUsersLanguage)
{
    std::wstring table = unit_tables::BU2D60().Str();
    table = ReplaceFirst(table, L"IDC=\"BU2D60\"",
                         L"IDC=\"BU2D60\" ID=\"BU2D60-A\" LongText=\"Base unit\" "
                         L"LongText_ESP=\"Mueble bajo\"");
    bool built = false;
    auto unit = Build(CString(table.c_str()), &built);
    ASSERT_TRUE(built);
    // The table has a plain LongText and a Spanish one. ESP finds its own, while DEU has none and
    // falls back to the plain text, the same that ENU gets.
    const struct
    {
        const wchar_t* language;
        const wchar_t* longText;
    } cases[] = {{L"ENU", L"Base unit"}, {L"ESP", L"Mueble bajo"}, {L"DEU", L"Base unit"}};
    for (const auto& c : cases)
    {
        // The scope lives for one pass, and the language is set before the row is filled. The unit
        // was built once, ahead of the loop, so the language has to be looked up on filling the
        // row, not on building.
        CSettingsScope settings;
        settings.Language(c.language);
        CXMLItem row;
        unit->FillReportItem(&row, nullptr);
        EXPECT_EQ(row.GetAttribute(L"LongText"), CString(c.longText)) << ToUtf8(c.language);
    }
}

TEST_F(UnitXml, SavedAndReadBackStandsAsItWas)
{
    // The front names DC1, which is resolved through the DoorCombination category added below. Its
    // Qty of 2 is what makes the two door records expected later.
    std::wstring table = unit_tables::BU2D60(
        LR"(<Front Segment="1"><Open IDDC="DC1"/></Front>)").Str();
    // The door group goes inside the tab, while the UIVar lands behind it as a child of the root.
    // The door's IDH points to H1 in the handle catalogue added next, so the saved element must
    // carry tab, variable and both categories for the second unit to match.
    table = ReplaceFirst(table, L"</Tab>", LR"(<TabVar Kind="kDoor"><I K="kDoor" PHOTO="d1" IDH="H1" Path="T"/></TabVar></Tab>
<UIVar Name="CounterMaterial" Name1="Granite"/>)");
    table = ReplaceFirst(table, L"</Root>", LR"(<Category K="DoorCombination"><I ID="DC1"><D K="kDoor" Qty="2" QD="H" HPos="TA"/></I></Category>
<Category K="HandleCatalog"><I ID="H1" DWG="bar"><Var Name="X" Value="12cm"/></I></Category></Root>)");
    bool built = false;
    auto unit = Build(CString(table.c_str()), &built);
    ASSERT_TRUE(built);
    CXMLDataList list;
    unit->WriteXML(&list);
    // The second unit is built from nothing but the children the first one wrote, so anything the
    // writer leaves out shows as a difference below.
    auto again = Build(TableFromElement(list.GetHead()), &built);
    ASSERT_TRUE(built);

    CPointArray a, b;
    unit->GetOutline(a, nullptr);
    again->GetOutline(b, nullptr);
    // Must stop the test on a mismatch, because the loop indexes both outlines by the size of the
    // first.
    ASSERT_EQ(a.GetSize(), b.GetSize());
    for (int i = 0; i < a.GetSize(); ++i)
        EXPECT_EQ(a[i], b[i]) << i;
    // Both counts are asserted before the loop, which reads records 0 and 1 from each unit.
    ASSERT_EQ(unit->GetDoorSetup().GetRecordCount(), 2);
    ASSERT_EQ(again->GetDoorSetup().GetRecordCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        const FrontRecord &r = unit->GetDoorSetup().GetRecord(i),
                          &s = again->GetDoorSetup().GetRecord(i);
        EXPECT_EQ(r.Kind, s.Kind);
        EXPECT_EQ(r.HingeSide, s.HingeSide);
        EXPECT_DOUBLE_EQ(r.Corners[2].x, s.Corners[2].x);
        ASSERT_EQ(r.HandleCount(), s.HandleCount());
        EXPECT_DOUBLE_EQ(r.Handles[0].Corners[0].x, s.Handles[0].Corners[0].x);
    }
    EXPECT_EQ(again->GetDoorItems().size(), 2u);
    // Comparing whole rows also covers what the geometry checks can't, such as texts and measures.
    CXMLItem rowA, rowB;
    unit->FillReportItem(&rowA, nullptr);
    again->FillReportItem(&rowB, nullptr);
    EXPECT_TRUE(rowA.HasSameAttributes(&rowB));
    // The table's top-level dialog variables travel too.
    EXPECT_NE(again->m_strTable.Str().find(L"Granite"), std::wstring::npos);
}
