// The sample room of the demo data under a display: the 3D view with its lit walls, doors,
// windows, pillar and floor, and the plan with its wall outlines, dimensions and opening
// symbols. The pictures go into the build folder as arch-room-3d-<driver>.out.png and
// arch-room-plan-<driver>.out.png and are checked by pixels at known places.
#include "RenderPicture.h"
#include "SceneTestSupport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "nodes/DummyNode.h"
#include "arch/Architecture.h"
#include "arch/Wall2D.h"
#include "archive/ArchiveFileSystem.h"
#include "nodes/DrawnLines.h"
#include "plan/Dim.h"
#include "settings/Settings.h"
#include "ui/Toolkit.h"
#include "view/ViewManager.h"
#include "view/ViewWindow.h"
#include "xml/XMLFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using irr::core::vector3df;
using irr::video::SColor;

namespace
{
using namespace roomtest;

class ArchRenderTest : public CRoomViewTest
{
protected:
    void SetUp() override
    {
        CRoomViewTest::SetUp();
        if (HasFatalFailure())
            return;
        std::ifstream in(SourceDir() / "demo-data/folder/Docs/Sample room.vlp", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        ASSERT_TRUE(m_Project.LoadFromString(CString(bytes.str())));
        CXMLDataList* a = m_Project.FindRoot()->FindChildList(L"A");
        ASSERT_NE(a, nullptr);
        m_Arch.LoadXML(a->GetFirstItem());
        ASSERT_EQ(m_Arch.m_Walls.GetCount(), 8);
    }
    // The view's own lights (as a project sets them) without the light marker, so that nothing
    // stands in front of the room: one high outside the room and, from inside, one under the
    // ceiling for the faces turned away from it.
    void LightTheRoom(bool inside = false)
    {
        m_View.ShowLightingMarker(false);
        const irr::video::SColorf none(0, 0, 0);
        m_View.SetLight(0.55f, L"Outside", {-200, 700, 900}, 4000,
                        irr::video::SColorf(0.2f, 0.2f, 0.2f),
                        irr::video::SColorf(0.55f, 0.55f, 0.55f), none, {1, 0, 0}, false);
        if (inside)
            m_View.SetLight(0.3f, L"Ceiling", {260, 240, 200}, 1000, none,
                            irr::video::SColorf(0.3f, 0.3f, 0.3f), none, {1, 0, 0}, false);
    }
    // Renders the current mode into the build folder and, when named, into the gallery.
    std::string Picture(const char* what, const char* galleryName = nullptr)
    {
        m_View.Render();
        const std::string path = OutputPath(Name(what));
        EXPECT_TRUE(m_View.SaveImage(FromUtf8(path))) << path;
        if (galleryName)
            CopyToGallery(path, Name(galleryName) + ".png");
        return path;
    }
    // One camera of the test, moved from view to view.
    void Look(const vector3df& eye, const vector3df& target)
    {
        if (m_nLook < 0)
            m_nLook = m_View.AddCamera(eye, target, {0, 1, 0}, 0.9f);
        ASSERT_GE(m_nLook, 0);
        m_View.GetCamera(m_nLook)->setPosition(eye);
        m_View.GetCamera(m_nLook)->setTarget(target);
        m_View.SetActiveCamera(m_nLook);
    }
    irr::core::position2di OnScreen(const vector3df& point) const
    {
        const irr::core::position2di at = m_View.GetScreenPoint(point);
        EXPECT_TRUE(at.X > 2 && at.X < kWidth - 2 && at.Y > 2 && at.Y < kHeight - 2)
            << at.X << "," << at.Y;
        return at;
    }
    // The floor's wood: no background and no wall blue in a small box around the point.
    void ExpectFloor(const CPicture& picture, const vector3df& onFloor, const std::string& path)
    {
        const irr::core::position2di at = OnScreen(onFloor);
        EXPECT_EQ(picture.CountNear(at, m_View.m_3DClearColor, 2, 3), 0) << path;
        const SColor floor = picture.At(at);
        EXPECT_GT(int(floor.getRed()) - int(floor.getBlue()), 25)
            << path << " " << floor.getRed() << "," << floor.getGreen() << "," << floor.getBlue();
    }
    // A wall's room face: lit blue, no background in a small box around the point.
    void ExpectWall(const CPicture& picture, const vector3df& onFace, const std::string& path)
    {
        const irr::core::position2di at = OnScreen(onFace);
        EXPECT_EQ(picture.CountNear(at, m_View.m_3DClearColor, 2, 3), 0) << path;
        const SColor face = picture.At(at);
        EXPECT_GT(face.getLuminance(), 60) << path;
        EXPECT_GE(int(face.getBlue()), int(face.getRed()))
            << path << " " << face.getRed() << "," << face.getGreen() << "," << face.getBlue();
    }

    const CWall* Wall(int index) const
    {
        return static_cast<const CWall*>(m_Arch.m_Walls.GetAt(m_Arch.m_Walls.FindIndex(index)));
    }

    CXMLFileGenericNew m_Project;
    int m_nLook = -1;
};

// The floor of the sample room from the camera the load sets up, looking straight down on it:
// solid over its whole area, its wood neither background nor a wall's blue.
TEST_P(ArchRenderTest, FloorSeenFromAboveIsWhole)
{
    m_View.m_DisplayMode = EViewMode::k3D;
    LightTheRoom();
    // The camera a load places over the room, looking straight down.
    m_View.ResetCameras();
    ASSERT_TRUE(m_View.SetActiveCamera(0));
    const std::string path = Picture("arch-room-above-3d", "Vellicor_SampleRoom_3D_Above");
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    // The middle of the room and a point near each corner of its outline.
    for (const vector3df& onFloor : {vector3df(260, 0, 200), vector3df(40, 0, 40),
                                     vector3df(480, 0, 40), vector3df(40, 0, 300),
                                     vector3df(480, 0, 240), vector3df(260, 0, 380)})
    {
        SCOPED_TRACE(onFloor.X * 1000 + onFloor.Z);
        ExpectFloor(picture, onFloor, path);
    }
}

// The program draws the plan first and switches to 3D later: the plan's frames, drawn by the
// other device, leave the 3D view's room and floor whole. With both devices drawing in the
// context made last, the 3D frame after plan frames was the bare clear colour.
TEST_P(ArchRenderTest, FloorSeenIn3DAfterThePlanWasDrawn)
{
    // The placements a load makes: camera 0 and the plan camera over the room.
    m_View.m_DisplayMode = EViewMode::k3D;
    m_View.ResetCameras();
    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.ResetCameras();
    for (int i = 0; i < 3; ++i)
        m_View.Render();
    m_View.m_DisplayMode = EViewMode::k3D;
    LightTheRoom();
    m_View.ResetView();
    const std::string path = Picture("arch-room-3d-after-plan");
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    for (const vector3df& onFloor : {vector3df(260, 0, 200), vector3df(100, 0, 100)})
    {
        SCOPED_TRACE(onFloor.X * 1000 + onFloor.Z);
        ExpectFloor(picture, onFloor, path);
    }
}

// From outside the room, over the near walls: the floor and the far walls' room faces show;
// the near walls hide neither.
TEST_P(ArchRenderTest, RoomFromOutsideShowsFloorAndFarWallsOverTheNearWalls)
{
    m_View.m_DisplayMode = EViewMode::k3D;
    LightTheRoom();
    Look({-350, 520, 700}, {300, 60, 150});
    const std::string path = Picture("arch-room-3d", "Vellicor_SampleRoom_3D_Outside");
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;

    // The middle of the floor, and floor just inside the near walls (x = 0 and z = 340), where
    // their outer faces would stand in front of it.
    for (const vector3df& onFloor :
         {vector3df(260, 0, 200), vector3df(40, 0, 250), vector3df(100, 0, 320)})
    {
        SCOPED_TRACE(onFloor.X * 1000 + onFloor.Z);
        ExpectFloor(picture, onFloor, path);
    }
    // The background round the room is the plain clear colour: the marker of the camera the
    // view looks through does not wash over it.
    for (const irr::core::position2di& corner :
         {irr::core::position2di(3, 3), irr::core::position2di(kWidth - 4, 3),
          irr::core::position2di(3, kHeight - 4), irr::core::position2di(kWidth - 4, kHeight - 4),
          irr::core::position2di(kWidth / 2, 3), irr::core::position2di(kWidth - 4, kHeight / 2)})
        EXPECT_EQ(picture.CountNear(corner, m_View.m_3DClearColor, 0, 2), 1)
            << path << " at " << corner.X << "," << corner.Y;
    // The far walls' room faces: along x at z = 0 and along z at x = 520.
    for (const vector3df& onFace : {vector3df(280, 160, 0.5f), vector3df(519.5f, 160, 130)})
    {
        SCOPED_TRACE(onFace.X);
        ExpectWall(picture, onFace, path);
    }
    // The window of the far wall shows its picture in front of the wall: its middle differs
    // from the wall beside it.
    const SColor window = picture.At(m_View.GetScreenPoint({390, 160, 0.05f}));
    const SColor wall = picture.At(m_View.GetScreenPoint({300, 160, 0.5f}));
    EXPECT_GT(std::abs(int(window.getLuminance()) - int(wall.getLuminance())) +
                  std::abs(int(window.getBlue()) - int(wall.getBlue())),
              10)
        << path << " window " << window.getRed() << "," << window.getGreen() << ","
        << window.getBlue() << " wall " << wall.getRed() << "," << wall.getGreen() << ","
        << wall.getBlue();
}

// From the middle of the room, looking at each wall in turn: every room face is solid and lit
// away from its openings.
TEST_P(ArchRenderTest, RoomFacesAreSolidFromInside)
{
    m_View.m_DisplayMode = EViewMode::k3D;
    LightTheRoom(true);
    const vector3df eye(260, 150, 200);
    const struct
    {
        const char* name;
        vector3df onFace;
    } faces[] = {
        {"wall along z at x = 0", {0.5f, 150, 250}},
        {"wall along x at z = 0", {280, 150, 0.5f}},
        // Beside the pillar, which stands between the eye and the wall's middle.
        {"wall along z at x = 520", {519.5f, 150, 240}},
        {"wall along x at z = 340", {80, 150, 339.5f}},
        {"wall along x at z = 400", {280, 150, 399.5f}},
    };
    std::string first;
    for (const auto& face : faces)
    {
        SCOPED_TRACE(face.name);
        Look(eye, face.onFace);
        const std::string name = "arch-room-inside-3d-" + std::to_string(&face - faces);
        const std::string path =
            Picture(name.c_str(), first.empty() ? "Vellicor_SampleRoom_3D_Inside" : nullptr);
        if (first.empty())
            first = path;
        CPicture picture(m_View.m_p3DDriver, path);
        ASSERT_TRUE(picture.IsLoaded()) << path;
        ExpectWall(picture, face.onFace, path);
    }
}

// The pillar is a solid box from every side once the room's pick selector is made: the middle
// of each upright face shows the pillar, not what stands behind it.
TEST_P(ArchRenderTest, PillarIsSolidFromEverySide)
{
    m_View.m_DisplayMode = EViewMode::k3D;
    LightTheRoom(true);
    const CArchPillar* pillar = static_cast<const CArchPillar*>(Wall(7));
    ASSERT_EQ(pillar->GetClassName(), CString(L"CArchPillar"));
    ASSERT_NE(m_Arch.GetTriangleSelector(true), nullptr);
    pillar->GetGroupNode()->updateAbsolutePosition();
    const irr::core::matrix4 place = pillar->GetGroupNode()->getAbsoluteTransformation();
    // Its footprint is 30 deep (x) and 40 wide (z) in its own frame; the middle of each side.
    const struct
    {
        vector3df middle, outward;
    } sides[] = {{{0, 125, 20}, {-1, 0, 0}},
                 {{30, 125, 20}, {1, 0, 0}},
                 {{15, 125, 0}, {0, 0, -1}},
                 {{15, 125, 40}, {0, 0, 1}}};
    int camera = 0;
    for (const auto& side : sides)
    {
        vector3df middle = side.middle;
        vector3df outward = side.outward;
        place.transformVect(middle);
        place.rotateVect(outward);
        SCOPED_TRACE(camera);
        Look(middle + outward * 90 + vector3df(0, 20, 0), middle);
        const std::string name = "arch-room-pillar-" + std::to_string(camera++);
        const std::string path = Picture(name.c_str());
        const_cast<CArchPillar*>(pillar)->SetVisible(false);
        const std::string without = Picture((name + "-hidden").c_str());
        const_cast<CArchPillar*>(pillar)->SetVisible(true);
        CPicture with(m_View.m_p3DDriver, path);
        CPicture behind(m_View.m_p3DDriver, without);
        ASSERT_TRUE(with.IsLoaded() && behind.IsLoaded()) << path;
        const irr::core::position2di at = m_View.GetScreenPoint(middle);
        const SColor face = with.At(at);
        const SColor back = behind.At(at);
        EXPECT_GT(std::abs(int(face.getRed()) - int(back.getRed())) +
                      std::abs(int(face.getGreen()) - int(back.getGreen())) +
                      std::abs(int(face.getBlue()) - int(back.getBlue())),
                  30)
            << path << " pillar " << face.getRed() << "," << face.getGreen() << ","
            << face.getBlue() << " behind " << back.getRed() << "," << back.getGreen() << ","
            << back.getBlue();
        EXPECT_EQ(with.CountNear(at, m_View.m_3DClearColor, 2, 3), 0) << path;
    }
}

TEST_P(ArchRenderTest, PlanShowsWallsDimensionsAndDoorSymbols)
{
    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.Render();
    const std::string path = OutputPath(Name("arch-room-plan"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture picture(m_View.m_p2DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;

    CopyToGallery(path, Name("Vellicor_SampleRoom_Plan") + ".png");
    // The grid lies under the whole room: its lines (every 10 cm) cross a box of 9 x 9 pixels
    // in the room's far part, which a grid left at its first place (reaching x = 300) leaves
    // plain white.
    const int white = picture.CountNear(m_View.GetScreenPoint({450, 0, 105}),
                                        SColor(255, 255, 255, 255), 4, 8);
    EXPECT_LT(white, 81 - 9) << path;

    // Every opening's light fill shows over its wall's grey (180): the middles of the two
    // doors and of the two windows are near white, with none of the grey.
    const struct
    {
        const char* name;
        vector3df middle;
    } openings[] = {{"single door", {-6, 0, 101}},
                    {"double door", {444.4f, 0, 357.4f}},
                    {"casement window", {390, 0, -6}},
                    {"tilt and turn window", {160, 0, -6}}};
    for (const auto& opening : openings)
    {
        SCOPED_TRACE(opening.name);
        const irr::core::position2di at = m_View.GetScreenPoint(opening.middle);
        EXPECT_GE(picture.CountNear(at, SColor(255, 255, 255, 240), 1, 15), 5) << path;
        EXPECT_EQ(picture.CountNear(at, SColor(255, 180, 180, 180), 1, 30), 0) << path;
    }
    // The first door's open leaf runs on unbroken where the grid's lines cross it. It turns
    // about the hinge (0.1, 60) by 30 degrees into the room with the door's width 82.5: its end
    // lies at (0.1 + 82.5 sin 30, 60 + 82.5 cos 30) = (41.35, 131.45). Every row of pixels it
    // crosses holds a dark pixel near it: a grid line drawn over it leaves a row without.
    const vector3df hinge(0.1f, 0, 60), leafEnd(41.35f, 0, 131.45f);
    const irr::core::position2di a = m_View.GetScreenPoint(hinge + (leafEnd - hinge) * 0.15f);
    const irr::core::position2di b = m_View.GetScreenPoint(hinge + (leafEnd - hinge) * 0.85f);
    ASSERT_GT(std::abs(b.Y - a.Y), 10);
    int gaps = 0;
    for (int y = std::min(a.Y, b.Y); y <= std::max(a.Y, b.Y); ++y)
    {
        const int x = a.X + (b.X - a.X) * (y - a.Y) / (b.Y - a.Y);
        bool dark = false;
        for (int dx = -3; dx <= 3; ++dx)
            dark = dark || picture.At({x + dx, y}).getLuminance() < 90;
        gaps += !dark;
    }
    EXPECT_EQ(gaps, 0) << path;

    // The labels of the 520 wall (along x at z = 0, drawn down the left of the plan) keep clear
    // of each other: its overall "520" sits beside the chain's middle "120" and steps aside
    // along its own line. Every two boxes keep a gap of at least two pixels.
    {
        const CWall2D* long2D = Wall(6)->m_pWall2D;
        ASSERT_NE(long2D->GetOverallDim(), nullptr);
        EXPECT_EQ(long2D->GetOverallDim()->GetLabel(), CString(L"  520"));
        const int wallX = m_View.GetScreenPoint({260, 0, 0}).X;
        const int top = m_View.GetScreenPoint({0, 0, 0}).Y;
        const int bottom = m_View.GetScreenPoint({520, 0, 0}).Y;
        std::vector<irr::core::recti> boxes;
        irr::core::recti overall;
        // The labels of the frame just drawn.
        for (const SPlanLabel& label : m_View.m_PlanLabelTexts)
        {
            const irr::core::position2di c = label.box.getCenter();
            if (c.X >= wallX || c.Y < top || c.Y > bottom)
                continue;
            boxes.push_back(label.box);
            if (label.text->GetText() == L"  520")
                overall = label.box;
        }
        // The chain of five (100, 120, 120, 100, 80 with the windows' widths) and the 520.
        EXPECT_EQ(boxes.size(), 6u);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
            {
                irr::core::recti grown = boxes[i];
                grown.UpperLeftCorner -= irr::core::position2di(2, 2);
                grown.LowerRightCorner += irr::core::position2di(2, 2);
                EXPECT_FALSE(grown.isRectCollided(boxes[j]))
                    << path << " boxes " << i << " and " << j;
            }
        // The 520 stays on its own line: the dimension line runs down the screen, so its box
        // keeps the line's column.
        const CDrawnLines lines = long2D->GetOverallDim()->GetLines();
        ASSERT_GE(lines.size(), 3u);
        const irr::core::position2di lineStart = m_View.GetScreenPoint(lines[2].start);
        EXPECT_NEAR(overall.getCenter().X, lineStart.X, 1) << path;
    }

    // The dimensions drew their labels with the wall's lengths.
    const CWall2D* wall2D = Wall(0)->m_pWall2D;
    ASSERT_NE(wall2D->GetOverallDim(), nullptr);
    EXPECT_EQ(wall2D->GetOverallDim()->GetLabel(), CString(L"  340"));
    EXPECT_EQ(wall2D->m_DimChain.GetCount(), 2);

    // The first door's symbol (its fill and its swing arc) and the walls' outlines and fills
    // are in the picture: hiding them changes the pixels where they are.
    const CArchDoorWindow* door = static_cast<const CArchDoorWindow*>(Wall(0)->m_Doors.GetHead());
    ASSERT_NE(door->m_pSymbol, nullptr);
    ASSERT_NE(door->m_pSymbol->GetSwingArc(), nullptr);
    door->m_pSymbol->ShowAll(false);
    m_View.Render();
    const std::string without = OutputPath(Name("arch-room-plan-without-door"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(without)));
    m_Arch.ShowWalls(false);
    m_View.Render();
    const std::string empty = OutputPath(Name("arch-room-plan-without-walls"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(empty)));
    CPicture noDoor(m_View.m_p2DDriver, without);
    CPicture noWalls(m_View.m_p2DDriver, empty);
    ASSERT_TRUE(noDoor.IsLoaded() && noWalls.IsLoaded());
    auto changed = [](const CPicture& a, const CPicture& b, irr::core::position2di at)
    {
        int count = 0;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -12; dx <= 12; ++dx)
                count += a.At({at.X + dx, at.Y + dy}) != b.At({at.X + dx, at.Y + dy});
        return count;
    };
    // In the door's middle and 30 cm into the room, where its swing arc runs.
    EXPECT_GT(changed(picture, noDoor, m_View.GetScreenPoint({-6, 0, 100})), 20) << path;
    EXPECT_GT(changed(picture, noDoor, m_View.GetScreenPoint({30, 0, 75})), 0) << path;
    // A wall without an opening: unchanged by the door, changed by the walls.
    const irr::core::position2di plainWall = m_View.GetScreenPoint({260, 0, -6});
    EXPECT_EQ(changed(picture, noDoor, plainWall), 0) << path;
    EXPECT_GT(changed(noDoor, noWalls, plainWall), 40) << path;
}

// The plan's lines, dimensions and fills drawn in few calls give the picture of each node drawn
// alone: the sample room's walls and their fills, dimension chains, door swings and the
// openings' fills over the walls'. The nodes'
// points are taken into the world on the processor instead of by the driver, which may move an
// end of a line by a rounding step: a few pixels may differ, never a line.
TEST_P(ArchRenderTest, PlanLinesDrawnTogetherLookAsEachNodeDrawnAlone)
{
    const std::string alonePath = SavePlanPicture("arch-room-plan-lines", false);
    const std::string togetherPath = SavePlanPicture("arch-room-plan-lines", true);
    CPicture alone(m_View.m_p2DDriver, alonePath), together(m_View.m_p2DDriver, togetherPath);
    ASSERT_TRUE(alone.IsLoaded() && together.IsLoaded());
    int differing = 0, dark = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            differing += alone.At({x, y}) != together.At({x, y});
            dark += alone.At({x, y}).getLuminance() < 80;
        }
    // The lines are there: the walls' outlines and the dimensions, thousands of dark pixels.
    EXPECT_GT(dark, 2000) << alonePath;
    EXPECT_LE(differing, 20) << togetherPath;
}

// A node of the engine's own drawn in the plan's transparent pass (a marker, opaque red here)
// lies over the walls' solid fills, which a batch holds until that pass starts: a wall's middle
// under the marker is red. The marker stands on the line from the camera through the wall, half
// as far again: the farthest node of its pass, the first the engine draws in it.
TEST_P(ArchRenderTest, PlanMarkerOfTheTransparentPassLiesOverTheBatchedFills)
{
    if (GetParam().type != irr::video::EDT_OPENGL)
        GTEST_SKIP() << "only OpenGL draws the plan's nodes in batches";
    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.Render();
    const vector3df wallMiddle(260, 5, -6);
    const vector3df eye = m_View.m_p2DSceneManager->getActiveCamera()->getAbsolutePosition();
    irr::scene::IBillboardSceneNode* marker = m_View.m_p2DSceneManager->addBillboardSceneNode(
        nullptr, irr::core::dimension2df(60, 60), eye + (wallMiddle - eye) * 1.5f);
    marker->setColor(SColor(255, 255, 0, 0));
    marker->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    marker->setMaterialType(irr::video::EMT_TRANSPARENT_VERTEX_ALPHA);
    m_View.Render();
    const std::string path = OutputPath(Name("arch-room-plan-marker"));
    EXPECT_TRUE(m_View.SaveImage(FromUtf8(path))) << path;
    marker->remove();
    CPicture picture(m_View.m_p2DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    EXPECT_GE(picture.CountNear(m_View.GetScreenPoint(wallMiddle), SColor(255, 255, 0, 0), 1, 30),
              9)
        << path;
}

INSTANTIATE_TEST_SUITE_P(Drivers, ArchRenderTest, kDrivers, roomtest::DriverName);
} // namespace
