// A room 25 m across under a display, at Home in the plan and in the 3D view: Home stands
// 2.540479 x 1,250 + 250 = 3,426 above its floor, higher than the engine's far plane of 3,000,
// yet the floor shows and its middle can be picked. The pictures go into the build folder as
// wide-room-plan-<driver>.out.png and wide-room-3d-<driver>.out.png.
#include "RenderPicture.h"
#include "SceneTestSupport.h"

#include "arch/Architecture.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"

#include <string>

using irr::core::position2di;
using irr::core::vector3df;
using irr::video::SColor;

namespace
{
using namespace roomtest;

constexpr int kSide = 2500;

std::wstring Point(int x, int y, int z)
{
    return L"<Point Value=\"" + std::to_wstring(x) + L"," + std::to_wstring(y) + L"," +
           std::to_wstring(z) + L"\"/>";
}

// A square floor of side 2,500 with two walls 20 thick and 250 high outside its edges along x
// (at z = 0) and along z (at x = 0), their room faces on the floor's edges.
std::wstring WideRoomXml()
{
    const int s = kSide;
    return L"<Project><A><Floor>" + Point(0, 0, 0) + Point(s, 0, 0) + Point(s, 0, s) +
           Point(0, 0, s) + L"</Floor><Wall>" + Point(s, 0, 0) + Point(0, 0, 0) +
           Point(0, 0, -20) + Point(s, 0, -20) + Point(s, 250, -20) + Point(0, 250, -20) +
           Point(0, 250, 0) + Point(s, 250, 0) + L"</Wall><Wall>" + Point(0, 0, 0) +
           Point(0, 0, s) + Point(-20, 0, s) + Point(-20, 0, 0) + Point(-20, 250, 0) +
           Point(-20, 250, s) + Point(0, 250, s) + Point(0, 250, 0) + L"</Wall></A></Project>";
}

class WideRoomRenderTest : public CRoomViewTest
{
protected:
    // Loads the room with the view in the mode (the load fits the cameras to it) and goes Home.
    void LoadAtHome(EViewMode mode)
    {
        m_View.m_DisplayMode = mode;
        CXMLFileGenericNew project;
        ASSERT_TRUE(project.LoadFromString(CString(WideRoomXml())));
        m_Arch.LoadXML(project.FindRoot()->FindChildList(L"A")->GetFirstItem());
        ASSERT_NEAR(m_View.m_EyePoint.Y, 3426.0f, 1.0f);
        m_View.ResetView();
    }
    std::string Picture(const char* what)
    {
        m_View.Render();
        const std::string path = OutputPath(Name(what));
        EXPECT_TRUE(m_View.SaveImage(FromUtf8(path))) << path;
        return path;
    }
    // The middle of the floor is pickable: the ground point under its pixel is that middle.
    void ExpectMiddlePicked()
    {
        const vector3df middle(kSide / 2.0f, 0, kSide / 2.0f);
        const position2di at = m_View.GetScreenPoint(middle);
        EXPECT_NEAR(at.X, kWidth / 2, 40);
        EXPECT_NEAR(at.Y, kHeight / 2, 40);
        vector3df picked;
        ASSERT_TRUE(m_View.GetGroundPoint({0, 1, 0}, at.X, at.Y, picked));
        // One pixel spans about 3,426 x 2 tan(0.375) / 600 = 4.5 units here.
        EXPECT_NEAR(picked.X, middle.X, 10.0f);
        EXPECT_NEAR(picked.Z, middle.Z, 10.0f);
    }
};

TEST_P(WideRoomRenderTest, PlanAtHomeShowsTheFloor)
{
    LoadAtHome(EViewMode::kPlan);
    const std::string path = Picture("wide-room-plan");
    CPicture picture(m_View.m_p2DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    // The grid lies under the middle of the floor: its lines (every 10 cm, a few pixels apart
    // here) cross a box of 9 x 9 pixels there, which a view that draws nothing leaves plain.
    const position2di middle = m_View.GetScreenPoint({kSide / 2.0f, 0, kSide / 2.0f});
    EXPECT_LT(picture.CountNear(middle, SColor(255, 255, 255, 255), 4, 8), 81 - 9) << path;
    EXPECT_EQ(picture.CountNear(middle, m_View.m_2DClearColor, 4, 3), 0) << path;
    // It lies under the whole floor, far beyond its 10 m square round the middle: near each
    // corner of the floor the metre lines (about 20 pixels apart here) cross a box of 25 x 25
    // pixels, at least one each way (49 pixels), which a grid kept to its square leaves plain.
    for (const vector3df& corner : {vector3df(150, 0, 150), vector3df(kSide - 150.0f, 0, 150),
                                    vector3df(150, 0, kSide - 150.0f),
                                    vector3df(kSide - 150.0f, 0, kSide - 150.0f)})
    {
        const position2di at = m_View.GetScreenPoint(corner);
        EXPECT_LE(picture.CountNear(at, SColor(255, 255, 255, 255), 12, 8), 625 - 49)
            << path << " near " << corner.X << "," << corner.Z;
    }
    // The floor's outline is drawn: a dark pixel near the middle of its edge at x = 2,500.
    const position2di edge = m_View.GetScreenPoint({float(kSide), 0, kSide / 2.0f});
    bool dark = false;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            dark = dark || picture.At({edge.X + dx, edge.Y + dy}).getLuminance() < 90;
    EXPECT_TRUE(dark) << path << " at " << edge.X << "," << edge.Y;
    ExpectMiddlePicked();
}

TEST_P(WideRoomRenderTest, ViewAtHomeShowsTheFloor)
{
    // One light high over the room's middle.
    const irr::video::SColorf none(0, 0, 0);
    m_View.ShowLightingMarker(false);
    m_View.SetLight(0.6f, L"Above", {1250, 4000, 1250}, 20000,
                    irr::video::SColorf(0.3f, 0.3f, 0.3f), irr::video::SColorf(0.6f, 0.6f, 0.6f),
                    none, {1, 0, 0}, false);
    LoadAtHome(EViewMode::k3D);
    const std::string path = Picture("wide-room-3d");
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    // The floor's default stone at its middle: no background round it, lit, and none of the
    // walls' blue (its red is above its blue).
    const position2di at = m_View.GetScreenPoint({kSide / 2.0f, 0, kSide / 2.0f});
    EXPECT_EQ(picture.CountNear(at, m_View.m_3DClearColor, 2, 3), 0) << path;
    const SColor floor = picture.At(at);
    EXPECT_GT(floor.getLuminance(), 100) << path;
    EXPECT_GT(int(floor.getRed()), int(floor.getBlue()))
        << path << " " << floor.getRed() << "," << floor.getGreen() << "," << floor.getBlue();
    ExpectMiddlePicked();
}

INSTANTIATE_TEST_SUITE_P(Drivers, WideRoomRenderTest, kDrivers, roomtest::DriverName);
} // namespace
