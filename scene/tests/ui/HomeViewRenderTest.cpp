// The first 3D view of a room and Home show every wall whole, whatever the view's size: for
// each room and each view size the picture has nothing but the background in a band along its
// four edges, and the room comes within a few pixels of at least one edge (it is not shown
// smaller than it need be). The pictures go into the build folder as
// home-<first|after-resize>-<room>-<width>x<height>-<driver>.out.png.
#include "RenderPicture.h"
#include "SceneTestSupport.h"

#include "arch/Architecture.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"

#include <algorithm>
#include <string>

using irr::core::vector3df;

namespace
{
using namespace roomtest;

struct SSize
{
    int width, height;
};
const SSize kSizes[] = {{1024, 700}, {1280, 800}, {1600, 1000}, {1920, 1080}};

enum class Room
{
    SampleKitchen,
    WizardL,
    DeepRoom
};
const char* RoomName(Room room)
{
    switch (room)
    {
    case Room::SampleKitchen:
        return "sample-kitchen";
    case Room::WizardL:
        return "wizard-l";
    default:
        return "deep-room";
    }
}

class HomeViewRenderTest : public CRoomViewTest
{
protected:
    void SetUp() override
    {
        CRoomViewTest::SetUp();
        if (HasFatalFailure())
            return;
        const irr::video::SColorf none(0, 0, 0);
        m_View.ShowLightingMarker(false);
        m_View.SetLight(0.6f, L"Above", {300, 4000, 300}, 20000,
                        irr::video::SColorf(0.4f, 0.4f, 0.4f),
                        irr::video::SColorf(0.6f, 0.6f, 0.6f), none, {1, 0, 0}, false);
    }
    void Resize(const SSize& size)
    {
        for (EViewMode mode : {EViewMode::kPlan, EViewMode::k3D})
        {
            m_View.m_DisplayMode = mode;
            m_View.OnResize(size.width, size.height);
        }
    }
    // The wizard's outline: corner i is (x = text 2i + 1, z = text 2i), walls 10 thick.
    bool BuildWizardRoom(std::initializer_list<const wchar_t*> texts)
    {
        CStringArray coordinates, flags;
        for (const wchar_t* text : texts)
            coordinates.Add(text);
        for (size_t i = 0; i < texts.size() / 2; ++i)
            flags.Add(L"1");
        return m_Arch.BuildFromWizard(250, 10, coordinates, flags);
    }
    void Load(Room room)
    {
        m_Arch.Clear();
        switch (room)
        {
        case Room::SampleKitchen:
        {
            CXMLFileGenericNew project;
            const std::string path = (SourceDir() / "demo-data/folder/Docs/Sample kitchen.vlp").string();
            ASSERT_TRUE(project.LoadPlain(FromUtf8(path))) << path;
            CXMLDataList* a = project.FindRoot()->FindChildList(L"A");
            ASSERT_NE(a, nullptr);
            m_Arch.LoadXML(a->GetFirstItem());
            break;
        }
        case Room::WizardL:
            // A 400 along z, B 200, C 200 back, D 150, E 200 back, F 350 home: the demo L.
            ASSERT_TRUE(BuildWizardRoom({L"0", L"0", L"400", L"0", L"400", L"200", L"200", L"200",
                                         L"200", L"350", L"0", L"350"}));
            break;
        default:
            // 250 across x, 700 along z.
            ASSERT_TRUE(BuildWizardRoom({L"0", L"0", L"700", L"0", L"700", L"250", L"0", L"250"}));
            break;
        }
        ASSERT_FALSE(m_Arch.m_Walls.IsEmpty());
    }
    // The picture of the 3D view shows the room whole, with nothing cut at its edges.
    void ExpectWholeRoom(const std::string& what, const SSize& size)
    {
        m_View.m_DisplayMode = EViewMode::k3D;
        m_View.Render();
        const std::string path = OutputPath(Name(what.c_str()));
        ASSERT_TRUE(m_View.SaveImage(FromUtf8(path))) << path;
        CPicture picture(m_View.m_p3DDriver, path);
        ASSERT_TRUE(picture.IsLoaded()) << path;
        ASSERT_EQ(picture.Size(), irr::core::dimension2du(size.width, size.height)) << path;
        // The room's pixels: their bounding box.
        int left = size.width, top = size.height, right = -1, bottom = -1;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (!ColorNear(picture.At({x, y}), m_View.m_3DClearColor, 6))
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << path << ": nothing drawn";
        // Nothing in the 2 pixels along each edge: no wall runs out of the view.
        const int band = 2;
        EXPECT_GE(left, band) << path;
        EXPECT_GE(top, band) << path;
        EXPECT_LT(right, size.width - band) << path;
        EXPECT_LT(bottom, size.height - band) << path;
        // As large as it fits: within 12 pixels of the nearest edge.
        const int gap = std::min({left, top, size.width - 1 - right, size.height - 1 - bottom});
        EXPECT_LE(gap, 12) << path;
    }
};

TEST_P(HomeViewRenderTest, TheFirstViewAndHomeShowEveryWallWhole)
{
    for (Room room : {Room::SampleKitchen, Room::WizardL, Room::DeepRoom})
    {
        for (size_t i = 0; i < std::size(kSizes); ++i)
        {
            const SSize& size = kSizes[i];
            const std::string name = std::string(RoomName(room)) + "-" +
                                     std::to_string(size.width) + "x" + std::to_string(size.height);
            SCOPED_TRACE(name);
            // The first view: the room built or loaded in a view of this size.
            Resize(size);
            m_View.m_DisplayMode = EViewMode::k3D;
            Load(room);
            ExpectWholeRoom("home-first-" + name, size);
            // Home after the view took this size from another, the camera moved meanwhile.
            Resize(kSizes[(i + 1) % std::size(kSizes)]);
            Load(room);
            Resize(size);
            m_View.PanCamera(0, 150);
            m_View.Zoom(100);
            m_View.ResetView();
            ExpectWholeRoom("home-after-resize-" + name, size);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, HomeViewRenderTest, kDrivers, roomtest::DriverName);
} // namespace
