// The demo's sample kitchen: its units, accessories and texts built from the file, and the
// project saved, opened and saved again byte for byte.
#include "BuildFolders.h"
#include "ProjectTestSupport.h"

#include "MeasuresValues.h"
#include "PlanEditor.h"
#include "ProjectFile.h"
#include "ProjectScene.h"
#include "Reports.h"

#include "archive/ArchiveFileSystem.h"
#include "model/Unit.h"
#include "settings/Settings.h"
#include "table/TabCabinet.h"
#include "UnitDialogs.h"
#include "xml/XMLLists.h"

#include <string>
#include <vector>

using namespace project_test;

namespace
{
class SampleKitchen : public CDemoArchivesProjectTest
{
protected:
    // The demo's sample kitchen opened into the scene, its ten cabinets and two accessories built.
    void OpenSampleKitchen()
    {
        const std::string sample =
            ReadBytes(SourceDir() / "demo-data/folder/Docs/Sample kitchen.vlp");
        CXMLFileGenericNew opened;
        CString reason;
        ASSERT_TRUE(ReadProjectFile(EncodedProject("kitchen.vlp", sample), opened, reason))
            << ToUtf8(reason.Str());
        ResetScene(m_Scene);
        RebuildScene(m_Scene, opened);
        ASSERT_EQ(m_Plan.GetUnits().size(), 12u);
    }
};

TEST_F(SampleKitchen, OpensWithEveryUnitBuiltAndSavesAgainByteForByte)
{
    const std::string sample = ReadBytes(SourceDir() / "demo-data/folder/Docs/Sample kitchen.vlp");
    ASSERT_FALSE(sample.empty());
    CXMLFileGenericNew opened;
    CString reason;
    ASSERT_TRUE(ReadProjectFile(EncodedProject("kitchen.vlp", sample), opened, reason)) << ToUtf8(reason.Str());
    ResetScene(m_Scene);
    const long parsesBefore = CXML3DTabCabinet::GetParseCount();
    RebuildScene(m_Scene, opened);
    // The tables are read from the project's tree: a cabinet's is never parsed, and each
    // accessory's once.
    EXPECT_EQ(CXML3DTabCabinet::GetParseCount() - parsesBefore, 2);
    EXPECT_TRUE(m_Room.GetLoadNotes().IsEmpty());
    // Ten cabinets (a sink base with its sink and tap, a hob base with its hob) and two
    // accessories, all built: none waits in file form.
    ASSERT_EQ(m_Plan.GetUnits().size(), 12u);
    int accessories = 0;
    for (const std::unique_ptr<CUnit>& unit : m_Plan.GetUnits())
        accessories += IsAccessoryUnit(*unit) ? 1 : 0;
    EXPECT_EQ(accessories, 2);
    const CUnit& sink = *m_Plan.GetUnits()[2];
    EXPECT_EQ(sink.GetReference(), CString(L"BUSK60"));
    EXPECT_EQ(sink.GetAppliances().size(), 2u);
    // Backs on the wall x = 520, turned by 180, on its plinth.
    EXPECT_EQ(sink.GetGroupNode()->getPosition(), irr::core::vector3df(520, 10, 180));
    EXPECT_EQ(m_Plan.GetTexts().size(), 2u);
    ASSERT_EQ(m_OnOff.GetCount(), 1);

    CXMLFileGenericNew saved;
    WriteProject(m_Scene, saved);
    EXPECT_EQ(TreeBelowRoot(saved), TreeBelowRoot(opened));
    ASSERT_TRUE(WriteProjectFile(Path("first.vlp"), saved, reason));
    CXMLFileGenericNew reopened;
    ASSERT_TRUE(ReadProjectFile(Path("first.vlp"), reopened, reason));
    ResetScene(m_Scene); // as opening a project does
    RebuildScene(m_Scene, reopened);
    EXPECT_EQ(m_Plan.GetUnits().size(), 12u);
    CXMLFileGenericNew savedAgain;
    WriteProject(m_Scene, savedAgain);
    ASSERT_TRUE(WriteProjectFile(Path("second.vlp"), savedAgain, reason));
    EXPECT_EQ(ReadBytes(m_Folder / "second.vlp"), ReadBytes(m_Folder / "first.vlp"));
}

// The kitchen's appliances each have their row in the item list, after the cabinets that house
// them, and so in the estimate, which prints the item list's rows: the fridge, the sink and its
// tap, the hob, the hood over the hob and the oven in its housing.
TEST_F(SampleKitchen, ItemListAndEstimateHaveARowForEachHousedAppliance)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleKitchen());

    CXMLItemList list;
    ASSERT_TRUE(m_Plan.BuildItemList(&list));
    const struct
    {
        const wchar_t* id;
        const wchar_t* text; // the catalog's "LongText"
    } appliances[] = {
        {L"FR-INT", L"Integrated fridge-freezer, 177 cm"},
        {L"SK-1B", L"Stainless steel sink, one bowl"},
        {L"TP-MIX", L"Single-lever mixer tap, chrome"},
        {L"HB-IND60", L"Induction hob, 60 cm, four zones"},
        {L"HD-60", L"Canopy hood, 60 cm, stainless steel and glass"},
        {L"OV-60", L"Built-in electric oven, 60 cm, black enamel"},
    };
    const CXMLDataList* rows = list.GetFirstItem()->FindChildList(L"App");
    ASSERT_NE(rows, nullptr);
    std::vector<std::wstring> ids;
    for (POSITION pos = rows->GetHeadPosition(); pos;)
        ids.push_back(rows->GetNext(pos)->GetAttribute(L"ID").Str());
    std::vector<std::wstring> expected;
    for (const auto& a : appliances)
        expected.push_back(a.id);
    EXPECT_EQ(ids, expected);

    // The estimate's rows: ten cabinets, then the appliances, then the two accessories.
    const std::vector<CXMLItem*> printed = CReport1::CollectRows(list.GetFirstItem());
    ASSERT_EQ(printed.size(), 10u + std::size(appliances) + 2u);
    for (std::size_t i = 0; i < std::size(appliances); ++i)
    {
        SCOPED_TRACE(ToUtf8(appliances[i].id));
        const CXMLItem* row = printed[10 + i];
        EXPECT_EQ(row->GetAttribute(L"ID"), CString(appliances[i].id));
        EXPECT_EQ(row->GetAttribute(L"LongText"), CString(appliances[i].text));
    }
}
// The plinth row of a base unit's measures: the grid shows width, depth, height and the plinth,
// the unit's elevation, a length. "20" typed there: the unit, built again by Change cabinet at
// its place, stands on a 20 cm plinth; saved and opened, it still does.
TEST_F(SampleKitchen, APlinthTypedInTheMeasuresGridIsTheHeightTheUnitStandsOn)
{
    ASSERT_NO_FATAL_FAILURE(OpenSampleKitchen());
    CUnit* base = m_Plan.GetUnits()[1].get();
    ASSERT_EQ(base->GetReference(), CString(L"BU2D60"));
    ASSERT_EQ(base->GetGroupNode()->getPosition(), irr::core::vector3df(520, 10, 120));

    // The measures dialog on the unit's table: the row after the height takes "20".
    std::vector<std::wstring> rows;
    SUnitDialogs dialogs;
    dialogs.DlgOrnelModUnit = [&](CString& table, const CString&)
    {
        CXML3DTabCabinet document;
        if (!document.LoadFromString(table))
            return false;
        CXMLItem* group = GetTabVar(CXML3DTabCabinet::CView(document.GetFirstTab()), L"kCabinet", false);
        const std::vector<CXMLItem*> shown = CollectMeasureVars(group ? group->FindChildList(L"Var") : nullptr);
        for (const CXMLItem* row : shown)
            rows.push_back(row->GetAttribute(L"Name").Str());
        if (shown.size() != 4 || StoreMeasureValue(shown[3], L"20") != MeasureEdit::kStored)
            return false;
        return document.GetXMLText(table);
    };
    m_Plan.SetUnitDialogs(dialogs);
    m_Plan.m_pPickedUnit = base;
    m_Plan.ModifyUnit();
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"X", L"Y", L"Z", L"Elevation"}));
    const CUnit* rebuilt = m_Plan.GetLastUnit();
    ASSERT_EQ(rebuilt->GetReference(), CString(L"BU2D60"));
    EXPECT_EQ(rebuilt->GetGroupNode()->getPosition(), irr::core::vector3df(520, 20, 120));
    EXPECT_DOUBLE_EQ(rebuilt->m_dElevation, 20);

    CXMLFileGenericNew saved;
    WriteProject(m_Scene, saved);
    CString reason;
    ASSERT_TRUE(WriteProjectFile(Path("plinth.vlp"), saved, reason));
    CXMLFileGenericNew reopened;
    ASSERT_TRUE(ReadProjectFile(Path("plinth.vlp"), reopened, reason));
    ResetScene(m_Scene);
    RebuildScene(m_Scene, reopened);
    ASSERT_EQ(m_Plan.GetUnits().size(), 12u);
    const CUnit& again = *m_Plan.GetLastUnit();
    EXPECT_EQ(again.GetReference(), CString(L"BU2D60"));
    EXPECT_EQ(again.GetGroupNode()->getPosition(), irr::core::vector3df(520, 20, 120));
    EXPECT_DOUBLE_EQ(again.m_dElevation, 20);
}
} // namespace
