// The scene of a project: emptied for a new one, rebuilt from an opened one with the start-up
// views and lights where it has none, layers hidden by its "O" items, 2D colours replaced only
// by a project that has some; items with numbers that are not finite are left out and listed.
#include "ProjectTestSupport.h"

#include "arch/Floor.h"
#include "nodes/GridSceneNode.h"

using namespace project_test;

namespace
{
// A project root's text around the given children, read as the file would be.
void Load(CXMLFileGenericNew& project, const std::wstring& children)
{
    ASSERT_TRUE(project.LoadFromString(L"<Root>" + children + L"</Root>"));
}

std::wstring RoomOnly()
{
    const std::string room = ReadBytes(SourceDir() / "scene/tests/fixtures/arch/room.xml");
    const std::size_t a = room.find("<A ");
    const std::size_t end = room.find("</A>");
    return CString(room.substr(a, end + 4 - a)).Str();
}
} // namespace

using ProjectScene = CProjectSceneTest;

// A project of only "A": the room, no plan items, the start-up views and default lights, every
// layer shown, the 2D colours kept.
TEST_F(ProjectScene, ProjectWithOnlyTheRoomTakesTheStartUpLists)
{
    CXMLFileGenericNew project;
    Load(project, RoomOnly());
    RebuildScene(m_Scene, project);
    EXPECT_EQ(m_Room.m_Walls.GetCount(), 8);
    EXPECT_TRUE(m_Plan.IsEmpty());
    EXPECT_EQ(m_Views.GetCount(), 2); // "Front" and "Corner" of data/views.xml
    EXPECT_EQ(m_Views.GetFirstItem()->GetAttribute(L"Name"), CString(L"Front"));
    EXPECT_EQ(m_Lights.GetCount(), 4); // the internal fill light and the three the user sees
    EXPECT_EQ(m_OnOff.GetCount(), 0);
    EXPECT_TRUE(ApplyOnOffList(m_Scene).IsEmpty());
    EXPECT_TRUE(m_Room.m_pFloor2D->isVisible());
    EXPECT_TRUE(m_View.m_pGrid->isVisible());
    irr::video::SColor colour;
    EXPECT_EQ(Get2DColor(L"ID_BASE", colour).color, 0x00FF9560u); // data/2DColors.xml's 0,255,149,96
}

TEST_F(ProjectScene, LayersAreHiddenByTheirIds)
{
    struct Case
    {
        const char* name;
        std::wstring onOff;
        CLayerFlags hidden;
        bool floor, grid;
    };
    const std::vector<Case> cases = {
        {"units and wall dimensions", L"<O ID=\"IDS_UNITS\"/><O ID=\"IDS_ARCH_DIMS\"/>",
         ELayer::kUnits | ELayer::kArchDimensions,
         true, true},
        {"floor written in lower case", L"<O ID=\"ids_floor\"/>", {}, false, true},
        {"grid, doors and appliances", L"<O ID=\"IDS_2D_GRID\"/><O ID=\"IDS_DOORS\"/>"
                                       L"<O ID=\"IDS_APPS\"/>",
         ELayer::kDoors | ELayer::kAppliances, true, false},
        {"every plan layer",
         L"<O ID=\"IDS_UNITS\"/><O ID=\"IDS_DOORS\"/><O ID=\"IDS_BASEBOARD\"/>"
         L"<O ID=\"IDS_COUNTER\"/><O ID=\"IDS_BACKSPLASH\"/><O ID=\"IDS_LIGHTRAIL\"/>"
         L"<O ID=\"IDS_CROWN\"/><O ID=\"IDS_APPS\"/><O ID=\"IDS_ACCS\"/><O ID=\"IDS_DIMS\"/>",
         ELayer::kUnits | ELayer::kDoors | ELayer::kBaseboard | ELayer::kCounter |
             ELayer::kBacksplash | ELayer::kLightRail | ELayer::kCrown | ELayer::kAppliances |
             ELayer::kAccessories | ELayer::kUnitDimensions,
         true, true},
        {"unknown id", L"<O ID=\"IDS_NOTHING\"/>", {}, true, true},
        // Layer labels written under their own name below the root, as earlier saves did.
        {"labels saved under their own name",
         L"<Label ID=\"IDS_FLOOR\" bUse=\"0\" ENU=\"Floor\"/><Label ID=\"IDS_DIMS\" bUse=\"0\"/>"
         L"<O ID=\"IDS_UNITS\"/>",
         ELayer::kUnits | ELayer::kUnitDimensions, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLFileGenericNew project;
        Load(project, RoomOnly() + c.onOff);
        RebuildScene(m_Scene, project);
        EXPECT_EQ(ApplyOnOffList(m_Scene).Bits(), c.hidden.Bits());
        EXPECT_EQ(m_Room.m_pFloor2D->isVisible(), c.floor);
        EXPECT_EQ(m_View.m_pGrid->isVisible(), c.grid);
    }
}

// The 2D colours of a project replace the table's; a later project without any keeps them,
// and so does a new project.
TEST_F(ProjectScene, ColoursStayUntilAProjectBringsItsOwn)
{
    irr::video::SColor colour;
    CXMLFileGenericNew withColours;
    Load(withColours, L"<C ID=\"ID_BASE\" Color=\"255,1,2,3\"/>");
    RebuildScene(m_Scene, withColours);
    EXPECT_EQ(Get2DColor(L"ID_BASE", colour).color, 0xFF010203u);
    EXPECT_EQ(Get2DColor(L"ID_WALL", colour).color, 0xFF000000u);

    CXMLFileGenericNew without;
    Load(without, RoomOnly());
    RebuildScene(m_Scene, without);
    EXPECT_EQ(Get2DColor(L"ID_BASE", colour).color, 0xFF010203u);
    ResetScene(m_Scene);
    EXPECT_EQ(Get2DColor(L"ID_BASE", colour).color, 0xFF010203u);
}

// New: the room and the plan are emptied, the lists go back to the start-up files.
TEST_F(ProjectScene, ResetEmptiesTheProject)
{
    CXMLFileGenericNew project;
    Load(project, RoomOnly() + L"<U P=\"1,0,1\"/><View Name=\"Mine\"/><L Name=\"Lamp\"/>"
                               L"<O ID=\"IDS_WALLS\"/>");
    RebuildScene(m_Scene, project);
    ASSERT_EQ(m_Views.GetCount(), 1);
    ASSERT_FALSE(m_Plan.IsEmpty());

    ResetScene(m_Scene);
    EXPECT_EQ(m_Room.m_Walls.GetCount(), 0);
    EXPECT_TRUE(m_Plan.IsEmpty());
    EXPECT_EQ(m_Views.GetCount(), 2);
    EXPECT_EQ(m_Lights.GetCount(), 4); // the default lights, the internal one included
    EXPECT_EQ(m_OnOff.GetCount(), 0);
    EXPECT_EQ(m_Room.CheckInvariants(), CString());
}

// Views, lights and colours with a number that is not finite are left out, each listed once;
// the good ones stay.
TEST_F(ProjectScene, ItemsWithNumbersThatAreNotFiniteAreLeftOut)
{
    CXMLFileGenericNew project;
    Load(project,
         L"<View Name=\"Good\"><C P=\"1,2,3\" T=\"0,0,0\" N=\"0,1,0\" FOV=\"0.8\"/></View>"
         L"<View Name=\"Far\"><C P=\"1e999,2,3\" T=\"0,0,0\" N=\"0,1,0\" FOV=\"0.8\"/></View>"
         L"<View Name=\"Wide\"><C P=\"1,2,3\" T=\"0,0,0\" N=\"0,1,0\" FOV=\"nan\"/></View>"
         L"<L Name=\"Lamp\" PosX=\"100cm\" Intensity=\"0.5\"/>"
         L"<L Name=\"Sun\" PosX=\"-infcm\" Intensity=\"0.5\"/>"
         L"<L Name=\"Glow\" DiffuseColor=\"0.5,NaN,0.5\"/>"
         L"<O ID=\"IDS_UNITS\"/>"
         L"<C ID=\"ID_BASE\" Color=\"255,1,2,3\"/><C ID=\"ID_WALL\" Color=\"255,inf,2,3\"/>");
    CStringArray notes;
    DropUnreadableItems(project.FindRoot(), notes);
    std::vector<std::wstring> lines;
    for (int i = 0; i < notes.GetSize(); ++i)
        lines.push_back(notes[i].Str());
    EXPECT_EQ(lines, (std::vector<std::wstring>{
                         L"View 2 \"Far\": a number that is not finite; left out.",
                         L"View 3 \"Wide\": a number that is not finite; left out.",
                         L"Light 2 \"Sun\": a number that is not finite; left out.",
                         L"Light 3 \"Glow\": a number that is not finite; left out.",
                         L"Plan colour 2 \"ID_WALL\": a number that is not finite; left out."}));
    CXMLItem* root = project.FindRoot();
    EXPECT_EQ(root->FindChildList(L"View")->GetCount(), 1);
    EXPECT_EQ(root->FindChildList(L"L")->GetCount(), 1);
    EXPECT_EQ(root->FindChildList(L"O")->GetCount(), 1);
    EXPECT_EQ(root->FindChildList(L"C")->GetCount(), 1);
    EXPECT_TRUE(IsOwnershipConsistent(root));
}

// What the layers, lights, saved views and 2D colours dialogs change is written with the
// project and comes back when it is opened again.
TEST_F(ProjectScene, DialogChangesComeBackWithTheSavedProject)
{
    CXMLFileGenericNew opened;
    Load(opened, RoomOnly() +
                     L"<View Name=\"Island\" Name_ENU=\"Island\"><C P=\"7,7,7\" T=\"0,0,0\" "
                     L"N=\"0,1,0\" FOV=\"0.7\"/></View>"
                     L"<L Name=\"Fill\" bInternal=\"1\" bUse=\"1\" Intensity=\"0.05\"/>"
                     L"<L Name=\"Ceiling\" bUse=\"0\" Intensity=\"0\" OldIntensity=\"0.12\" "
                     L"Elevation=\"230cm\"/>"
                     L"<O ID=\"IDS_FLOOR\" ENU=\"Floor\"/><O ID=\"IDS_DIMS\"/>"
                     L"<C ID=\"ID_BASE\" Name=\"Base units\" Color=\"128,255,0,0\"/>");
    RebuildScene(m_Scene, opened);
    CXMLFileGenericNew saved;
    WriteProject(m_Scene, saved);
    ResetScene(m_Scene);
    ASSERT_NE(m_Views.GetFirstItem()->GetAttribute(L"Name"), CString(L"Island"));

    CXMLFileGenericNew reopened;
    ASSERT_TRUE(reopened.LoadFromString(saved.GetXML()));
    RebuildScene(m_Scene, reopened);
    ASSERT_EQ(m_Views.GetCount(), 1);
    EXPECT_EQ(m_Views.GetFirstItem()->FindChildList(L"C")->GetFirstItem()->GetAttribute(L"P"),
              CString(L"7,7,7"));
    ASSERT_EQ(m_Lights.GetCount(), 2);
    const CXMLItem* ceiling = FindItemByAttribute(&m_Lights, L"Name", L"Ceiling");
    ASSERT_NE(ceiling, nullptr);
    EXPECT_EQ(ceiling->GetAttribute(L"OldIntensity"), CString(L"0.12"));
    EXPECT_EQ(ceiling->GetAttribute(L"bUse"), CString(L"0"));
    EXPECT_EQ(m_Lights.GetFirstItem()->GetAttribute(L"bInternal"), CString(L"1"));
    EXPECT_EQ(m_OnOff.GetCount(), 2);
    EXPECT_FALSE(m_Room.m_pFloor2D->isVisible());
    irr::video::SColor colour;
    EXPECT_EQ(Get2DColor(L"ID_BASE", colour).color, 0x80FF0000u);
}
