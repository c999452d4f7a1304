/*
 * Builds cabinets from the tables the demo catalog gives for a handful of references, then checks
 * the finished units, the table document a build reads and the files the tables name. The first
 * test goes through BuildUnit, while the second drives CUnit by hand because it needs to hold the
 * document itself. The third builds nothing: it resolves texture and molding paths from the tables
 * and looks them up in the archive. The tests draw on the fixture's m_View and m_Materials, and a
 * built unit that passes its checks ends with DeleteParts.
 */
#include "DemoUnits.h"

#include "model/Counter.h"
#include "molding/Molding.h"
#include "table/TableVars.h"

#include <gtest/gtest.h>

namespace
{
using namespace demo_units;
using irr::core::vector3df;

using DemoUnits = CDemoUnitTest;

// The rows below fill this by position, and the four piece counts share one type, so reordering
// the fields would compile and silently check the wrong molding.
struct DemoCase
{
    const wchar_t* reference;
    float elevation, height;
    size_t baseboard, backsplash, lightRail, crown;
    bool counter;
    int outlinePoints;
};

TEST_F(DemoUnits, TablesOfTheDemoCatalogBuildCompleteCabinets)
{
    // Read BUCL9090 as: group node at height 10, 72 high, two baseboard and two backsplash pieces,
    // no light rail or crown, a counter, six outline points.
    const DemoCase cases[] = {
        {L"BU2D60", 10, 72, 1, 1, 0, 0, true, 4},
        {L"BUSK60", 10, 72, 1, 1, 0, 0, true, 4},
        {L"BUCL9090", 10, 72, 2, 2, 0, 0, true, 6},
        {L"WU2D60", 140, 72, 0, 0, 1, 1, false, 4},
        {L"TUOV60", 10, 214, 1, 0, 0, 1, false, 4},
        // Fillers are plain rectangular bodies: without a shape they had no outline, so no
        // plan symbol.
        {L"FIL10", 10, 72, 1, 1, 0, 0, true, 4},
        {L"WFIL10", 140, 72, 0, 0, 1, 1, false, 4},
    };
    for (const DemoCase& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.reference));
        const CString table = DemoTable(c.reference);
        // A failed ASSERT leaves the whole test, so the references after this one are not tried;
        // the EXPECT checks further down let the loop go on.
        ASSERT_FALSE(table.IsEmpty());
        CString reason;
        bool built = false;
        // Success is reported through the flag, not the returned pointer; the reason is printed
        // only when the flag stays false.
        auto unit = BuildUnit(m_View, &m_Materials, table, vector3df(0, 0, 0),
                              vector3df(0, 0, 0), &reason, &built);
        ASSERT_TRUE(built) << ToUtf8(reason.Str());
        // Nothing the table names is missing: every note would be a file or value left out.
        for (int i = 0; i < unit->GetBuildNotes().GetSize(); ++i)
            ADD_FAILURE() << ToUtf8(unit->GetBuildNotes()[i].Str());
        // The unit was asked for at the origin, so this height can only come from the build, not
        // from the position passed in.
        EXPECT_FLOAT_EQ(unit->GetGroupNode()->getPosition().Y, c.elevation);
        EXPECT_DOUBLE_EQ(unit->m_dZ, c.height);
        EXPECT_EQ(unit->m_Outline.GetSize(), c.outlinePoints);
        EXPECT_EQ(unit->GetBaseboard().size(), c.baseboard);
        EXPECT_EQ(unit->GetBacksplash().size(), c.backsplash);
        EXPECT_EQ(unit->GetLightRail().size(), c.lightRail);
        EXPECT_EQ(unit->GetCrown().size(), c.crown);
        EXPECT_EQ(unit->GetCounter() != nullptr, c.counter);
        EXPECT_NE(unit->m_pOuterTexture, nullptr);
        EXPECT_NE(unit->m_pInnerTexture, nullptr);
        unit->DeleteParts();
    }
}

// A unit keeps the very document its build read (an open hands it over instead of a copy), so
// a build must leave its table as it was: the table written again is the text it was read from.
TEST_F(DemoUnits, BuildingAUnitLeavesTheDocumentItReadAsItWas)
{
    const struct
    {
        const char* name;
        CString table;
    } cases[] = {
        {"two-door base", DemoTable(L"BU2D60")},
        {"corner base", DemoTable(L"BUCL9090")},
        {"wall unit", DemoTable(L"WU2D60")},
        {"oven housing", DemoTable(L"TUOV60")},
        {"filler without fronts", DemoTable(L"FIL10")},
        {"sink base with its sink and tap", DemoApplianceTable({L"BUSK80", L"SK-1B", L"TP-MIX"})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.table.IsEmpty());
        auto document = std::make_shared<CXML3DTabCabinet>();
        document->LoadFromString(c.table);
        // The baseline is the document's own output rather than the source text, so differences of
        // formatting between the two don't count as changes.
        const CString before = document->GetXML();
        auto unit = std::make_unique<CUnit>(1, vector3df(0, 0, 0), vector3df(0, 0, 0),
                                            m_View.m_p3DSceneManager, m_View.m_p3DDriver, &m_View);
        unit->SetMaterials(&m_Materials);
        unit->SetTable(c.table, document);
        CString reason;
        // The tab and the groups come from the same document that is written out again below, so a
        // change the build makes to either shows up in the comparison.
        ASSERT_TRUE(unit->BuildFromTable(document->GetFirstTab(),
                                         document->GetMaterialGroups(false), &reason))
            << ToUtf8(reason.Str());
        EXPECT_EQ(document->GetXML(), before);
        unit->DeleteParts();
    }
}

TEST_F(DemoUnits, EveryFileADemoTableNamesIsInTheDataFolder)
{
    for (const wchar_t* reference : {L"BU2D60", L"BUSK60", L"BUCL9090", L"WU2D60", L"TUOV60"})
    {
        SCOPED_TRACE(ToUtf8(reference));
        CXML3DTabCabinet table;
        table.LoadFromString(DemoTable(reference));
        CXML3DTabCabinet::CTab tab(table.GetFirstTab());
        const CXMLDataList* groups = table.GetMaterialGroups(false);
        for (const wchar_t* layer : {L"_1_IN", L"_1_OU", L"_5_M1", L"_5_M2", L"_5_M3", L"_5_M5", L"_5_M6"})
        {
            const CString path = GetLayerTexturePath(groups, CString(layer), tab.GetPath(), &m_Materials);
            EXPECT_FALSE(path.IsEmpty()) << ToUtf8(layer);
            // The picture is looked up under its container name, not under the path the layer
            // resolves to.
            EXPECT_TRUE(ArchiveFileExists(GetPictureContainerName(path))) << ToUtf8(path.Str());
        }
        CXML3DTabCabinet::CTabVar moldings(GetTabVar(tab, CString(L"kMolding"), false));
        const CXMLDataList* items = moldings.GetChildList("I", false);
        // A tab without molding items gives a null list, and the loop then ends at once without a
        // failure.
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            // GetNext moves the position on before the row is judged, so the continue below can't
            // repeat a row.
            const CXMLItem* item = items->GetNext(pos);
            std::wstring dwg = item->GetAttribute(L"DWG").Str();
            if (item->GetAttribute(L"bUse") != L"1" || dwg.empty())
                continue;
            // The profile is stored as XML under the bare name: "rail.dwg" has 8 characters, is
            // cut to 4 and becomes "rail.xml". The length test comes first because size() - 4
            // would wrap around on a shorter name and substr would throw.
            if (dwg.size() > 4 && EqualNoCase(std::wstring_view(dwg).substr(dwg.size() - 4), L".dwg"))
                dwg.resize(dwg.size() - 4);
            const CString profile = CString(L"catalog/") + tab.GetPath() + L"/blocks/molding/" +
                                    CString(dwg.c_str()) + L".xml";
            EXPECT_TRUE(ArchiveFileExists(profile)) << ToUtf8(profile.Str());
        }
    }
    // The first model's white carcass is the catalog's own material; the oak worktop a common one.
    CXML3DTabCabinet table;
    table.LoadFromString(DemoTable(L"BU2D60"));
    const CString path(L"Aldermoor");
    EXPECT_EQ(GetLayerTexturePath(table.GetMaterialGroups(false), CString(L"_1_OU"), path, &m_Materials),
              L"catalog/Aldermoor/material/high/carcass_white.jpg");
    EXPECT_EQ(GetLayerTexturePath(table.GetMaterialGroups(false), CString(L"_5_M3"), path, &m_Materials),
              L"common/material/high/worktop_oak.jpg");
    EXPECT_EQ(GetLayerTexturePath(table.GetMaterialGroups(false), CString(L"_5_M6"), path, &m_Materials),
              L"catalog/Aldermoor/material/high/carcass_grey.jpg");
    EXPECT_TRUE(ArchiveFileExists(CString(L"images/selectedunit.bmp")));
    // A name that must not be found shows that the lookup can answer no, which gives the positive
    // checks above their meaning.
    EXPECT_FALSE(ArchiveFileExists(CString(L"catalog/Aldermoor/blocks/molding/none.xml")));
}
} // namespace
