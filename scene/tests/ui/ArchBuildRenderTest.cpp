// New rooms under a display: a room from the wizard's outline in the 3D view (two opposite walls,
// a door in a thick wall) and a room from a drawn outline in the plan, kept when a crossing
// outline is drawn after it. The pictures go into the build folder as
// arch-wizard-room-3d-<driver>.out.png and arch-drawn-room-plan-<driver>.out.png, checked by
// pixels at known places; the OpenGL ones are also copied into gallery/.
#include "RenderPicture.h"
#include "SceneTestSupport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/Architecture.h"
#include "arch/Floor.h"
#include "arch/Wall.h"
#include "xml/XMLFile.h"
#include "archive/ArchiveFileSystem.h"
#include "plan/Polyline.h"
#include "prefs/XMLPreferences.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "ui/Toolkit.h"
#include "view/ViewManager.h"
#include "view/ViewWindow.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using irr::core::position2di;
using irr::core::vector3df;
using irr::video::SColor;

namespace
{
using namespace roomtest;

// Pixels that differ between two pictures in a box around a place.
int Changed(const CPicture& a, const CPicture& b, position2di at, int radius)
{
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            count += a.At({at.X + dx, at.Y + dy}) != b.At({at.X + dx, at.Y + dy});
    return count;
}

class ArchBuildRenderTest : public CRoomViewTest
{
protected:
    void TearDown() override
    {
        thePreferences.Clear();
        CRoomViewTest::TearDown();
    }

    // Renders the current mode into the build folder; the OpenGL picture also into the gallery.
    std::string Picture(const char* what, const char* galleryName = nullptr)
    {
        m_View.Render();
        const std::string path = OutputPath(Name(what));
        EXPECT_TRUE(m_View.SaveImage(FromUtf8(path))) << path;
        if (galleryName && GetParam().type == irr::video::EDT_OPENGL)
            CopyToGallery(path, galleryName);
        return path;
    }

    bool BuildSquare(std::initializer_list<const wchar_t*> flags)
    {
        // Corners (0, 0), (400, 0), (400, -400), (0, -400) as the wizard gives them: z, then x.
        CStringArray coordinates, wallFlags;
        for (const wchar_t* text : {L"0", L"0", L"0", L"400", L"-400", L"400", L"-400", L"0"})
            coordinates.Add(text);
        for (const wchar_t* flag : flags)
            wallFlags.Add(flag);
        return m_Arch.BuildFromWizard(250, 20, coordinates, wallFlags);
    }
};

TEST_P(ArchBuildRenderTest, WizardRoomShowsItsWallsAndTheDoorOfAThickWall)
{
    m_View.m_DisplayMode = EViewMode::k3D;
    irr::scene::ISceneManager* scene = m_View.m_p3DSceneManager;
    m_View.ShowLightingMarker(false);
    scene->setAmbientLight(irr::video::SColorf(0.2f, 0.2f, 0.2f));
    scene->addLightSceneNode(nullptr, {800, 700, -900}, irr::video::SColorf(0.55f, 0.55f, 0.55f),
                             4000);
    const auto look = [this] {
        m_View.SetActiveCamera(
            m_View.AddCamera({800, 350, -600}, {150, 80, -100}, {0, 1, 0}, 0.9f));
    };

    // Every wall first, for the place where the second side's wall stands.
    ASSERT_TRUE(BuildSquare({L"1", L"1", L"1", L"1"}));
    look();
    const std::string full = Picture("arch-wizard-room-all-walls-3d");
    ASSERT_TRUE(BuildSquare({L"1", L"0", L"1", L"0"}));
    ASSERT_EQ(m_Arch.m_Walls.GetCount(), 2);
    // A door 80 wide in the first wall, 20 thick, from x 100 to 180.
    ASSERT_NE(m_Arch.AddOpening({100, 0, 0}, {0, 90, 0}, false, 0, 80, 200, 0), nullptr);
    look();
    const std::string path = Picture("arch-wizard-room-3d", "Vellicor_RoomFromWizard_3D.png");
    CPicture picture(m_View.m_p3DDriver, path);
    CPicture withAllWalls(m_View.m_p3DDriver, full);
    ASSERT_TRUE(picture.IsLoaded() && withAllWalls.IsLoaded()) << path;

    // The first wall's room face is lit in its middle, neither background nor black; of the
    // second wall, seen from outside the room, only its top shows: its outer face leaves the
    // room in view.
    const SColor background = m_View.m_3DClearColor;
    for (const vector3df& onWall : {vector3df(300, 150, -0.5f), vector3df(250, 250, -410)})
    {
        SCOPED_TRACE(onWall.Z);
        const position2di at = m_View.GetScreenPoint(onWall);
        ASSERT_TRUE(at.X > 2 && at.X < kWidth - 2 && at.Y > 2 && at.Y < kHeight - 2);
        EXPECT_GT(picture.At(at).getLuminance(), 40) << path;
        EXPECT_EQ(picture.CountNear(at, background, 2, 3), 0) << path;
    }
    // The second side has no wall: where the top of its wall stood the picture shows something
    // else.
    EXPECT_GT(Changed(picture, withAllWalls, m_View.GetScreenPoint({410, 250, -200}), 3), 20)
        << path;
    // The door shows its brown picture in front of the room face of the thick wall.
    const SColor door = picture.At(m_View.GetScreenPoint({140, 100, -0.05f}));
    const SColor wall = picture.At(m_View.GetScreenPoint({370, 100, -0.05f}));
    EXPECT_GT(int(door.getRed()) - int(door.getBlue()), 30) << path;
    EXPECT_GE(int(wall.getBlue()), int(wall.getRed()))
        << path << " door " << door.getRed() << "," << door.getGreen() << "," << door.getBlue()
        << " wall " << wall.getRed() << "," << wall.getGreen() << "," << wall.getBlue();
    // From outside, the wall and its door are open like the outer faces of every wall: the
    // camera looks through them at the second wall's room face, blue where the door stands.
    scene->addLightSceneNode(nullptr, {140, 500, 900}, irr::video::SColorf(0.55f, 0.55f, 0.55f),
                             4000);
    m_View.SetActiveCamera(m_View.AddCamera({140, 160, 450}, {200, 100, 0}, {0, 1, 0}, 0.9f));
    const std::string outside = Picture("arch-wizard-room-outside-3d");
    CPicture fromOutside(m_View.m_p3DDriver, outside);
    ASSERT_TRUE(fromOutside.IsLoaded()) << outside;
    const SColor through = fromOutside.At(m_View.GetScreenPoint({140, 100, 20.15f}));
    EXPECT_GE(int(through.getBlue()), int(through.getRed()))
        << outside << " " << through.getRed() << "," << through.getGreen() << ","
        << through.getBlue();
    EXPECT_EQ(fromOutside.CountNear(m_View.GetScreenPoint({140, 100, 20.15f}), background, 2, 3),
              0)
        << outside;
}

TEST_P(ArchBuildRenderTest, DrawnRoomInThePlanIsKeptWhenACrossingOutlineIsDrawn)
{
    thePreferences.LoadFromString(
        CString(L"<Prefs><G Group=\"1\"><Var Nemo=\"Wall_width\" Value=\"20cm\"/></G></Prefs>"));
    // An L-shaped room drawn in the plan, away from the origin.
    CPolyline outline;
    for (const vector3df& p :
         {vector3df(500, 0, 300), vector3df(500, 0, 700), vector3df(900, 0, 700),
          vector3df(900, 0, 500), vector3df(700, 0, 500), vector3df(700, 0, 300)})
        outline.AddPoint(p);
    ASSERT_TRUE(m_Arch.BuildFromPolyline(&outline));
    ASSERT_EQ(m_Arch.m_Walls.GetCount(), 6);
    m_View.m_DisplayMode = EViewMode::kPlan;
    const std::string path = Picture("arch-drawn-room-plan", "Vellicor_RoomFromOutline_Plan.png");
    CPicture picture(m_View.m_p2DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;

    // The walls' grey fill lies outside the outline, in the walls' thickness; inside the room
    // and beyond the walls there is none.
    const SColor grey(255, 180, 180, 180);
    const struct
    {
        const char* name;
        vector3df at;
        bool wall;
    } places[] = {
        {"wall on the first side", {490, 0, 500}, true},
        {"wall on the inner corner's side", {850, 0, 490}, true},
        {"inside the room", {600, 0, 600}, false},
        {"beyond the walls", {800, 0, 400}, false},
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.name);
        const position2di at = m_View.GetScreenPoint(place.at);
        ASSERT_TRUE(at.X > 2 && at.X < kWidth - 2 && at.Y > 2 && at.Y < kHeight - 2);
        if (place.wall)
            EXPECT_GE(picture.CountNear(at, grey, 1, 12), 5) << path;
        else
            EXPECT_EQ(picture.CountNear(at, grey, 1, 12), 0) << path;
    }

    // A figure-eight is refused with a message and the plan shows the same room.
    CPolyline crossing;
    for (const vector3df& p :
         {vector3df(0, 0, 0), vector3df(300, 0, 300), vector3df(300, 0, 0), vector3df(0, 0, 300)})
        crossing.AddPoint(p);
    CMessageRecorder messages;
    EXPECT_FALSE(m_Arch.BuildFromPolyline(&crossing));
    EXPECT_EQ(messages.GetCount(), 1);
    const std::string after = Picture("arch-drawn-room-plan-after-crossing");
    CPicture kept(m_View.m_p2DDriver, after);
    ASSERT_TRUE(kept.IsLoaded()) << after;
    for (const auto& place : places)
        EXPECT_EQ(Changed(picture, kept, m_View.GetScreenPoint(place.at), 8), 0) << place.name;
}

namespace
{
// The placing tool as a user ends it: the opening's start at the point given.
struct CPlaceAt : IArchTools
{
    explicit CPlaceAt(const vector3df& at) : start(at) {}
    EToolResult SelectNode(irr::scene::ISceneNode*&) override { return EToolResult::kCancelled; }
    EToolResult SelectWall(bool, CWall*&) override { return EToolResult::kCancelled; }
    EToolResult SelectWall2D(CWall2D*&) override { return EToolResult::kCancelled; }
    EToolResult PlaceOpening(CWall*, tagOpeningStruct&, vector3df& s) override
    {
        s = start;
        return EToolResult::kAccepted;
    }
    EToolResult PlaceOpening2D(CWall2D*, tagOpeningStruct&, bool, EDoorSide&, vector3df& s) override
    {
        s = start;
        return EToolResult::kAccepted;
    }
    vector3df start;
};

// The material dialog as a user leaves it: the picture and the tiles given.
struct CChooseMaterial : IArchDialogs
{
    bool ArqDoor(tagOpeningStruct*, tagOpeningLimits*) override { return false; }
    bool ArqWindow(tagOpeningStruct*, tagOpeningLimits*) override { return false; }
    bool ArqTileMaterialNew(tagMaterialStruct* record, CString& texture, const int&, CString&,
                            bool&) override
    {
        record->angle = angle;
        record->tileSizeX = record->tileSizeY = 60;
        texture = L"textures/wpine1.jpg";
        return true;
    }
    double angle = 0;
};

// The room written as a project and loaded again, as a save and an open do.
void Reopen(CArchitecture& room)
{
    CXMLFileGenericNew project;
    project.SetRootName(L"Project");
    room.WriteXML(project.GetRoot());
    CString text;
    project.GetXMLText(text);
    CXMLFileGenericNew reopened;
    ASSERT_TRUE(reopened.LoadFromString(text));
    room.LoadXML(reopened.FindRoot()->FindChildList(L"A")->GetFirstItem());
}
} // namespace

// The wizard's door moved along its wall keeps its brown picture, live and after the room is
// written and read again; where it stood the wall shows.
TEST_P(ArchBuildRenderTest, AWizardDoorMovedKeepsItsPicture)
{
    m_View.m_DisplayMode = EViewMode::k3D;
    m_View.ShowLightingMarker(false);
    m_View.m_p3DSceneManager->setAmbientLight(irr::video::SColorf(0.2f, 0.2f, 0.2f));
    m_View.m_p3DSceneManager->addLightSceneNode(
        nullptr, {800, 700, -900}, irr::video::SColorf(0.55f, 0.55f, 0.55f), 4000);
    ASSERT_TRUE(BuildSquare({L"1", L"0", L"1", L"0"}));
    // The door 80 wide in the first wall, from x 100 to 180, moved to start at x 250.
    CArchDoorWindow* door = m_Arch.AddOpening({100, 0, 0}, {0, 90, 0}, false, 0, 80, 200, 0);
    ASSERT_NE(door, nullptr);
    CPlaceAt tools({250, 0, 0});
    m_Arch.SetTools(&tools);
    ASSERT_TRUE(m_Arch.MoveOpening(door->GetTile(2)));
    for (const char* when : {"live", "reopened"})
    {
        SCOPED_TRACE(when);
        if (when == std::string("reopened"))
            Reopen(m_Arch);
        const CWall* wall = static_cast<const CWall*>(m_Arch.m_Walls.GetHead());
        ASSERT_EQ(wall->m_Doors.GetCount(), 1);
        door = static_cast<CArchDoorWindow*>(wall->m_Doors.GetHead());
        EXPECT_NEAR(std::min(door->m_Points[0].X, door->m_Points[1].X), 250, 1e-3);
        EXPECT_NEAR(std::max(door->m_Points[0].X, door->m_Points[1].X), 330, 1e-3);
        m_View.SetActiveCamera(
            m_View.AddCamera({800, 350, -600}, {150, 80, -100}, {0, 1, 0}, 0.9f));
        const std::string path =
            Picture((std::string("arch-wizard-door-moved-") + when).c_str(),
                    (std::string("Vellicor_WizardDoorMoved_") + when + ".png").c_str());
        CPicture picture(m_View.m_p3DDriver, path);
        ASSERT_TRUE(picture.IsLoaded()) << path;
        // Brown where it stands now (a blank door would be as grey as white), the blue wall
        // where it stood.
        const SColor moved = picture.At(m_View.GetScreenPoint({290, 100, -0.05f}));
        const SColor before = picture.At(m_View.GetScreenPoint({140, 100, -0.05f}));
        EXPECT_GT(int(moved.getRed()) - int(moved.getBlue()), 30)
            << path << " " << moved.getRed() << "," << moved.getGreen() << "," << moved.getBlue();
        EXPECT_GE(int(before.getBlue()), int(before.getRed())) << path;
    }
}

// The floor's tiles turned by 45 degrees in the material dialog show so after the room is
// written and read again: the reopened picture is the live one, not the unturned floor's.
TEST_P(ArchBuildRenderTest, AFloorTurnedBy45DegreesIsTurnedWhenReopened)
{
    m_View.m_DisplayMode = EViewMode::k3D;
    m_View.ShowLightingMarker(false);
    m_View.m_p3DSceneManager->setAmbientLight(irr::video::SColorf(0.9f, 0.9f, 0.9f));
    ASSERT_TRUE(BuildSquare({L"1", L"1", L"1", L"1"}));
    CChooseMaterial dialogs;
    m_Arch.SetDialogs(&dialogs);
    // The floor from above its middle, (200, 0, -200).
    const auto look = [this]
    {
        m_View.SetActiveCamera(
            m_View.AddCamera({200, 650, -199}, {200, 0, -200}, {0, 1, 0}, 0.9f));
    };
    std::vector<std::string> paths;
    for (const double angle : {0.0, 45.0})
    {
        dialogs.angle = angle;
        m_Arch.ChangeFloorMaterial();
        look();
        paths.push_back(Picture(angle == 0 ? "arch-floor-tiles-0" : "arch-floor-tiles-45-live",
                                angle == 0 ? nullptr : "Vellicor_Floor45_Live.png"));
    }
    Reopen(m_Arch);
    ASSERT_NE(m_Arch.m_pFloor, nullptr);
    EXPECT_EQ(m_Arch.m_pFloor->m_Material.angle, 45.0);
    look();
    paths.push_back(Picture("arch-floor-tiles-45-reopened", "Vellicor_Floor45_Reopened.png"));
    CPicture straight(m_View.m_p3DDriver, paths[0]);
    CPicture live(m_View.m_p3DDriver, paths[1]);
    CPicture reopened(m_View.m_p3DDriver, paths[2]);
    ASSERT_TRUE(straight.IsLoaded() && live.IsLoaded() && reopened.IsLoaded());
    // A box of 81 x 81 pixels at the floor's middle.
    const position2di middle = m_View.GetScreenPoint({200, 0, -200});
    const int turned = Changed(live, straight, middle, 40);
    const int kept = Changed(live, reopened, middle, 40);
    EXPECT_GT(turned, 81 * 81 / 2) << paths[1] << " looks like " << paths[0];
    EXPECT_LT(kept, turned / 10) << paths[2] << " is not " << paths[1];
}

INSTANTIATE_TEST_SUITE_P(Drivers, ArchBuildRenderTest, kDrivers, roomtest::DriverName);
} // namespace
