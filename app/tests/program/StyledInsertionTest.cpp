// A cabinet inserted after the project was opened again comes in the kitchen's style. The
// sample kitchen styled with the library's models dialog (Shaker in cream, an oak carcase, a
// grey stone worktop), saved and opened again: the first cabinet the library's insertion
// dialog then inserts (a blind corner base), and the next one of the same command (a one-door
// base unit, another reference chosen in the dialog), take the style's doors, carcase, door
// finish and worktop, and each is saved with the style it was inserted under.
#include "AppTestFixture.h"
#include "CabinetDialogDriving.h"
#include "DomoraDoc.h"
#include "PlanEditor.h"
#include "ProjectFile.h"
#include "model/Unit.h"
#include "table/TabCabinet.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace apptest;
using namespace cabinet_driving;
using irr::core::vector3df;

namespace
{
// Controls of the models dialog.
enum : int
{
    kModelList = 1001,
    kVariantList = 1007,
    kCarcaseList = 1011,
    kWorktopList = 1013,
};

// The material of the table's group of the layer; "<none>" without the group.
std::string LayerMaterial(CXML3DTabCabinet& table, const wchar_t* layer)
{
    const CXMLItem* group = FindItemByAttribute(table.GetMaterialGroups(false), L"Layer", layer);
    return group ? ToUtf8(group->GetAttribute(L"Material").Str()) : "<none>";
}

// Whether the door item of the kind names by "IDH" a handle the table holds (the unit's build
// draws a front's handle only then).
bool NamesAHandleItHolds(CXML3DTabCabinet& table, const wchar_t* kind)
{
    CXMLItem* tab = table.GetFirstTab();
    const CXMLItem* doors =
        tab ? GetTabVar(CXML3DTabCabinet::CTab(tab), CString(L"kDoor"), false) : nullptr;
    const CXMLItem* door =
        doors ? FindItemByAttribute(doors->FindChildList(L"I"), L"K", kind) : nullptr;
    const CString idh = door ? door->GetAttribute(L"IDH") : CString();
    return !idh.IsEmpty() &&
           FindItemByAttribute(table.GetCategoryItems(CString(L"HandleCatalog"), false), L"ID",
                               idh.Str().c_str());
}

// "<kind>|<ID>" of each door item of the table's first cabinet.
std::vector<std::string> DoorItems(CXML3DTabCabinet& table)
{
    std::vector<std::string> items;
    CXMLItem* tab = table.GetFirstTab();
    const CXMLItem* doors =
        tab ? GetTabVar(CXML3DTabCabinet::CTab(tab), CString(L"kDoor"), false) : nullptr;
    const CXMLDataList* list = doors ? doors->FindChildList(L"I") : nullptr;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = list->GetNext(pos);
        items.push_back(ToUtf8(item->GetAttribute(L"K").Str()) + "|" +
                        ToUtf8(item->GetAttribute(L"ID").Str()));
    }
    return items;
}

class StyledInsertionTest : public DomoraAppTest
{
protected:
    CPlanEditor& Plan() { return m_pApp->m_State.m_PlanEditor; }
    CUnit* UnitAt(const CString& reference, const vector3df& at)
    {
        for (const std::unique_ptr<CUnit>& unit : Plan().GetUnits())
            if (unit->GetReference() == reference && unit->GetGroupNode()->getPosition() == at)
                return unit.get();
        return nullptr;
    }
};
} // namespace

TEST_F(StyledInsertionTest, ACabinetInsertedAfterTheOpenTakesTheKitchensStyle)
{
    CDomoraApp& app = MakeApp(32);
    ASSERT_TRUE(app.InitInstance());
    MakeNullDevices(app);
    Plan().SetViewManager(&app.m_State.m_ViewManager);
    ASSERT_TRUE(app.OpenProject(ProjectPath("Sample kitchen.vlp")));
    {
        CModalDrivers drivers;
        drivers.Add(
            [](CDialogDriver& d)
            {
                ClickEntry(d, kModelList, L"Shaker (framed)");
                ClickEntry(d, kVariantList, L"Cream");
                ClickEntry(d, kCarcaseList, L"Oak carcass");
                ClickEntry(d, kWorktopList, L"Grey stone");
                EXPECT_TRUE(d.Click(IDOK));
            });
        Plan().ChangeStyle();
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        EXPECT_EQ(drivers.GetPending(), 0);
    }
    const CString path = CString((m_Folder / "styled.vlp").string());
    ASSERT_TRUE(app.GetDocument()->DoSave(path));
    ASSERT_TRUE(app.OpenProject(path));
    ASSERT_EQ(Plan().GetUnits().size(), 12u);

    // The three-drawer base on the wall x = 0 (z 170 to 200) is the base unit: 170 cm free on
    // its left, up to the wall z = 0.
    CUnit* base = UnitAt(L"BU3K30", {0, 10, 170});
    ASSERT_NE(base, nullptr);
    Plan().m_pSelectedUnit = base;
    {
        CModalDrivers drivers;
        drivers.Add(
            [](CDialogDriver& d)
            {
                ChooseEntry(d, L"Base units", L"Corner base, blind");
                CDialog* panel = ChildWith(d.Dialog(), kWidths);
                ASSERT_NE(panel, nullptr);
                CDialogDriver browser(*panel);
                ASSERT_TRUE(Choose(browser, kWidths, L"90cm"));
                ClickPad(d, kPadLeft);
            });
        drivers.Add(
            [](CDialogDriver& d)
            {
                ChooseBaseUnitOneDoor(d);
                ClickPad(d, kPadLeft);
            });
        drivers.Add([](CDialogDriver& d) { d.Click(IDCANCEL); });
        EXPECT_TRUE(Plan().InsertCabinet());
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        EXPECT_EQ(drivers.GetPending(), 0);
    }
    ASSERT_EQ(Plan().GetUnits().size(), 14u);

    const struct
    {
        const wchar_t* reference;
        size_t unit;
    } inserted[] = {{L"BUCB90R", 12}, {L"BU1D40L", 13}};
    for (const auto& row : inserted)
    {
        SCOPED_TRACE(ToUtf8(row.reference));
        const CUnit& unit = *Plan().GetUnits()[row.unit];
        EXPECT_EQ(unit.GetReference(), CString(row.reference));
        CXML3DTabCabinet table;
        table.LoadFromString(unit.GetTableText());
        // The style's doors and drawer fronts, in whatever order the dialog left them.
        std::vector<std::string> doors = DoorItems(table);
        std::sort(doors.begin(), doors.end());
        EXPECT_EQ(doors, (std::vector<std::string>{"kDoor|SHAKER-D", "kDrawer|SHAKER-K"}));
        EXPECT_EQ(LayerMaterial(table, L"_1_OU"), "CARC-OAK");
        EXPECT_EQ(LayerMaterial(table, L"_1_IN"), "CARC-OAK");
        EXPECT_EQ(LayerMaterial(table, L"_D_D1"), "SHAKER-CREAM");
        EXPECT_EQ(LayerMaterial(table, L"_5_M3"), "WT-STONE");
        EXPECT_TRUE(NamesAHandleItHolds(table, L"kDoor")) << "the door keeps a handle";
    }

    // Saved, each new cabinet carries the style it was inserted under: opened again, the last
    // cabinet's style is the one of the next insertion.
    ASSERT_TRUE(app.GetDocument()->DoSave(path));
    CXMLFileGenericNew project;
    CString reason;
    ASSERT_TRUE(ReadProjectFile(path, project, reason)) << ToUtf8(reason.Str());
    const CXMLDataList* units = project.FindRoot()->FindChildList(L"U");
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->GetCount(), 14);
    for (POSITION pos = units->GetHeadPosition(); pos;)
    {
        const CXMLItem* u = units->GetNext(pos);
        if (u->GetAttribute(L"IsAppliance") == L"1" || u->GetAttribute(L"IsAccessory") == L"1")
            continue;
        const CXMLDataList* styles = u->FindChildList(L"Style");
        const CXMLItem* style = styles ? styles->GetFirstItem() : nullptr;
        const CXMLDataList* vars = style ? style->FindChildList(L"UIVar") : nullptr;
        const CXMLItem* id = FindItemByAttribute(vars, L"Name", L"StyleID");
        EXPECT_TRUE(id && id->GetAttribute(L"Value") == L"SHAKER-CREAM")
            << "a cabinet saved without the kitchen's style";
    }
    CloseApp();
}
