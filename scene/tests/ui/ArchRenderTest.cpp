// The sample room of the demo data under a display: the 3D view with its lit walls, doors,
// windows, pillar and floor, and the plan with its wall outlines, dimensions and opening
// symbols. The pictures go into the build folder as arch-room-3d-<driver>.out.png and
// arch-room-plan-<driver>.out.png and are checked by pixels at known places.
#include "RenderPicture.h"
#include "SceneTestSupport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/Architecture.h"
#include "arch/Wall2D.h"
#include "archive/ArchiveFileSystem.h"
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
    const CWall* Wall(int index) const
    {
        return static_cast<const CWall*>(m_Arch.m_Walls.GetAt(m_Arch.m_Walls.FindIndex(index)));
    }

    CXMLFileGenericNew m_Project;
};

TEST_P(ArchRenderTest, RoomIn3DShowsLitWallsAndOpenings)
{
    m_View.m_nDisplayMode = 0;
    // A plain light without the view's light marker, so that nothing stands in front of the room.
    irr::scene::ISceneManager* scene = m_View.m_p3DSceneManager;
    m_View.ShowLightingMarker(false);
    scene->setAmbientLight(irr::video::SColorf(0.2f, 0.2f, 0.2f));
    scene->addLightSceneNode(nullptr, {-200, 700, 900}, irr::video::SColorf(0.55f, 0.55f, 0.55f),
                             4000);
    m_View.SetActiveCamera(m_View.AddCamera({-350, 520, 700}, {300, 60, 150}, {0, 1, 0}, 0.9f));
    m_View.Render();
    const std::string path = OutputPath(Name("arch-room-3d"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;

    // The inside face of the far wall along x (wall 7, z = 0) and of the wall along z at x = 520
    // (wall 6): lit, neither background nor black.
    const SColor background = m_View.m_3DClearColor;
    for (const vector3df& onFace : {vector3df(260, 180, 0.5f), vector3df(519.5f, 200, 120)})
    {
        SCOPED_TRACE(onFace.X);
        const irr::core::position2di at = m_View.GetScreenPoint(onFace);
        ASSERT_TRUE(at.X > 0 && at.X < kWidth && at.Y > 0 && at.Y < kHeight);
        const SColor face = picture.At(at);
        EXPECT_GT(face.getLuminance(), 60) << path;
        EXPECT_EQ(picture.CountNear(at, background, 2, 3), 0) << path;
    }
    // The window of the far wall shows its picture in front of the wall: its middle differs
    // from the wall beside it (Burning's Video lights both past white).
    if (GetParam().type != irr::video::EDT_OPENGL)
        return;
    const SColor window = picture.At(m_View.GetScreenPoint({390, 160, 0.05f}));
    const SColor wall = picture.At(m_View.GetScreenPoint({300, 160, 0.5f}));
    EXPECT_GT(std::abs(int(window.getLuminance()) - int(wall.getLuminance())) +
                  std::abs(int(window.getBlue()) - int(wall.getBlue())),
              10)
        << path << " window " << window.getRed() << "," << window.getGreen() << ","
        << window.getBlue() << " wall " << wall.getRed() << "," << wall.getGreen() << ","
        << wall.getBlue();
}

TEST_P(ArchRenderTest, PlanShowsWallsDimensionsAndDoorSymbols)
{
    m_View.m_nDisplayMode = 1;
    m_View.Render();
    const std::string path = OutputPath(Name("arch-room-plan"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture picture(m_View.m_p2DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;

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

INSTANTIATE_TEST_SUITE_P(Drivers, ArchRenderTest, kDrivers,
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
