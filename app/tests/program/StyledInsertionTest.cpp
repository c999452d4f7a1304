// A cabinet inserted after the project was opened again comes in the kitchen's style. The
// sample kitchen styled with the library's models dialog (Shaker in cream, an oak carcase, a
// grey stone worktop), saved and opened again: the first cabinet the library's insertion
// dialog then inserts (a blind corner base), and the next one of the same command (a one-door
// base unit, another reference chosen in the dialog), take the style's doors, carcase, door
// finish and worktop, and each is saved with the style it was inserted under. The insertion's
// doors dialog opens on the kitchen's door, and the door picked there is the door placed, on
// the first insertion after an open or a start too.
#include "AppTestFixture.h"
#include "CabinetDialogDriving.h"
#include "DomoraDoc.h"
#include "PlanEditor.h"
#include "ProjectFile.h"
#include "ViewCommands.h"
#include "model/Unit.h"
#include "table/TabCabinet.h"
#include "ui/FileDialog.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/TabCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace apptest;
using namespace cabinet_driving;
using irr::core::vector3df;

namespace
{
// Controls of the models dialog, and of the doors panel of the insertion's doors dialog.
enum : int
{
    kModelList = 1001,
    kVariantList = 1007,
    kCarcaseList = 1011,
    kWorktopList = 1013,
    kDoorList = 1117,
    kDoorModel = 1204,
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

// "<kind>|<ID>" of each door item of the project's last "U", sorted.
std::vector<std::string> LastSavedUnitDoors(const CString& path)
{
    CXMLFileGenericNew project;
    CString reason;
    EXPECT_TRUE(ReadProjectFile(path, project, reason)) << ToUtf8(reason.Str());
    const CXMLDataList* units =
        project.FindRoot() ? project.FindRoot()->FindChildList(L"U") : nullptr;
    if (!units || units->IsEmpty())
        return {};
    std::unique_ptr<CXML3DTabCabinet> table = CopyTable(units->GetTail(), L"Style");
    std::vector<std::string> doors = DoorItems(*table);
    std::sort(doors.begin(), doors.end());
    return doors;
}

class StyledInsertionTest : public DomoraAppTest
{
protected:
    CPlanEditor& Plan() { return m_pApp->m_State.m_PlanEditor; }
    // The sample kitchen opened on null devices, styled with the models dialog (Shaker in
    // cream, an oak carcase, a grey stone worktop) and saved there; the application stays.
    void StyleTheSampleKitchen(const CString& path)
    {
        CDomoraApp& app = MakeApp(32);
        ASSERT_TRUE(app.InitInstance());
        MakeNullDevices(app);
        Plan().SetViewManager(&app.m_State.m_ViewManager);
        ASSERT_TRUE(app.OpenProject(ProjectPath("Sample kitchen.vlp")));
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
        ASSERT_TRUE(app.GetDocument()->DoSave(path));
    }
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
    const CString path = CString((m_Folder / "styled.vlp").string());
    StyleTheSampleKitchen(path);
    ASSERT_FALSE(HasFatalFailure());
    CDomoraApp& app = *m_pApp;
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

namespace
{
// How the kitchen came into the program before the insertion command tried.
enum class EStart
{
    kFileOpen,     // the program started on another project, then File > Open
    kProgramStart, // the program started with the kitchen named on its command line
    kLaterCommand, // File > Open, one cabinet inserted, then the command tried
};

// What the designer does with the insertion dialog's doors button.
enum class EDoorPick
{
    kNotOpened,
    kAnotherDoor, // "Nova door" chosen in the doors dialog, OK
    kStyleDoor,   // "Shaker door" chosen again, OK
};

// The insertion dialog's driver: "Base unit, one door" 40 cm left hinge, the doors button when
// asked, and the pad's left arrow (beside the selected base unit).
ModalDriver InsertOneDoorBase(bool openDoors)
{
    return [openDoors](CDialogDriver& d)
    {
        // The first cabinet's tab is named as ever, also where the plan made it for the
        // kitchen's doors.
        auto* tabs = dynamic_cast<CTabCtrl*>(d.Dialog().GetDlgItem(kCabinetTabs));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->GetItemText(0), CString(L"Cabinet 1"));
        ChooseBaseUnitOneDoor(d);
        if (openDoors)
            EXPECT_TRUE(d.Click(kDoors));
        ClickPad(d, kPadLeft);
    };
}
} // namespace

// Whatever the command (the first after File > Open, the first after a start with the project,
// or a later one), the doors dialog of the insertion opens on the kitchen's door, and the door
// the designer picks there is the door of the unit saved; without a pick the unit has the
// kitchen's door and drawer front. The one-door base has no drawer: OK in the doors dialog
// keeps only its door.
TEST_F(StyledInsertionTest, TheDoorPickedInTheInsertionIsTheDoorPlaced)
{
    StyleTheSampleKitchen(ProjectPath("Styled kitchen.vlp"));
    ASSERT_FALSE(HasFatalFailure());
    CloseApp();
    const std::vector<std::string> style = {"kDoor|SHAKER-D", "kDrawer|SHAKER-K"};
    const struct
    {
        EStart start;
        EDoorPick pick;
        std::vector<std::string> saved;
    } rows[] = {
        {EStart::kFileOpen, EDoorPick::kNotOpened, style},
        {EStart::kFileOpen, EDoorPick::kAnotherDoor, {"kDoor|NOVA-D"}},
        {EStart::kFileOpen, EDoorPick::kStyleDoor, {"kDoor|SHAKER-D"}},
        {EStart::kProgramStart, EDoorPick::kNotOpened, style},
        {EStart::kProgramStart, EDoorPick::kAnotherDoor, {"kDoor|NOVA-D"}},
        {EStart::kProgramStart, EDoorPick::kStyleDoor, {"kDoor|SHAKER-D"}},
        {EStart::kLaterCommand, EDoorPick::kNotOpened, style},
        {EStart::kLaterCommand, EDoorPick::kAnotherDoor, {"kDoor|NOVA-D"}},
        {EStart::kLaterCommand, EDoorPick::kStyleDoor, {"kDoor|SHAKER-D"}},
    };
    // The program's own frame and view need the program's resources, given back at the end.
    struct SProgramResources
    {
        CResourceModule* previous = AfxSetResourceHandle(&VellicorResourceModule());
        ~SProgramResources() { AfxSetResourceHandle(previous); }
    } resources;
    for (const auto& row : rows)
    {
        static const char* const starts[] = {"File > Open", "a start with the project",
                                             "a later command"};
        static const char* const picks[] = {"doors dialog not opened", "another door picked",
                                            "the style's door picked"};
        SCOPED_TRACE(std::string(starts[int(row.start)]) + ", " + picks[int(row.pick)]);
        CDomoraApp* app = StartProgramOn(row.start == EStart::kProgramStart ? "Styled kitchen.vlp"
                                                                            : "Sample room.vlp");
        ASSERT_NE(app, nullptr);
        if (row.start != EStart::kProgramStart)
        {
            CModalDrivers drivers;
            drivers.Add(
                [](CDialogDriver& d)
                {
                    d.SetText(edt1, L"Styled kitchen.vlp");
                    d.Click(IDOK);
                });
            app->m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_OPEN, 0), 0);
            EXPECT_EQ(drivers.GetLeftOpen(), 0);
        }
        ASSERT_EQ(Plan().GetUnits().size(), 12u);
        // The three-drawer base on the wall x = 0 (z 170 to 200): 170 cm free on its left.
        Plan().m_pSelectedUnit = UnitAt(L"BU3K30", {0, 10, 170});
        ASSERT_NE(Plan().m_pSelectedUnit, nullptr);
        const auto insertCommand = [&](std::vector<ModalDriver> dialogs)
        {
            CModalDrivers drivers;
            for (ModalDriver& dialog : dialogs)
                drivers.Add(std::move(dialog));
            drivers.Add([](CDialogDriver& d) { d.Click(IDCANCEL); });
            app->m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_UNIT_INSERT_CABINET, 0), 0);
            EXPECT_EQ(drivers.GetLeftOpen(), 0);
            EXPECT_EQ(drivers.GetPending(), 0);
        };
        if (row.start == EStart::kLaterCommand)
            insertCommand({InsertOneDoorBase(false)});
        const size_t before = Plan().GetUnits().size();

        std::vector<ModalDriver> dialogs = {InsertOneDoorBase(row.pick != EDoorPick::kNotOpened)};
        CString openedOn;
        if (row.pick != EDoorPick::kNotOpened)
            dialogs.push_back(
                [&](CDialogDriver& d)
                {
                    // The series panel holds a hidden list of the same id: the shown panel's.
                    CDialog* panel = ChildWith(d.Dialog(), kDoorList);
                    ASSERT_NE(panel, nullptr);
                    panel->GetDlgItem(kDoorModel)->GetWindowText(openedOn);
                    CDialogDriver doors(*panel);
                    EXPECT_TRUE(Choose(doors, kDoorModel,
                                       row.pick == EDoorPick::kAnotherDoor ? L"Nova door"
                                                                           : L"Shaker door"));
                    d.Click(IDOK);
                });
        insertCommand(std::move(dialogs));
        if (row.pick != EDoorPick::kNotOpened)
            EXPECT_EQ(openedOn, CString(L"Shaker door"))
                << "the doors dialog opens on the kitchen's door";
        ASSERT_EQ(Plan().GetUnits().size(), before + 1);
        EXPECT_EQ(Plan().GetUnits().back()->GetReference(), CString(L"BU1D40L"));

        const CString path = CString((m_Folder / "inserted.vlp").string());
        ASSERT_TRUE(app->GetDocument()->DoSave(path));
        EXPECT_EQ(LastSavedUnitDoors(path), row.saved);
        CloseApp();
    }
}
