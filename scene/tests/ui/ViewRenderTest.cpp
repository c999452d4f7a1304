// The view on drawing devices under a display: both devices in one window, pictures of the plan
// and of the 3D view checked by pixels at known places, with OpenGL and with Burning's Video.
// Each test writes its picture as <name>.out.png into the build folder, so a failure can be
// looked at.
#include "SceneTestSupport.h"
#include "ViewTestSupport.h"

#include "plan/Dim.h"
#include "plan/MText.h"
#include "plan/Polyline.h"
#include "services/MessageRecorder.h"
#include "tiles/TileFactory.h"
#include "ui/Toolkit.h"
#include "view/ViewWindow.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using irr::core::vector3df;
using irr::video::SColor;

namespace
{
std::string OutputPath(const std::string& name)
{
    const char* folder = std::getenv("VLCR_BINARY_DIR");
    const std::filesystem::path base =
        folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
    return (base / (name + ".out.png")).string();
}

bool ColorNear(SColor a, SColor b, int tolerance)
{
    return std::abs(static_cast<int>(a.getRed()) - static_cast<int>(b.getRed())) <= tolerance &&
           std::abs(static_cast<int>(a.getGreen()) - static_cast<int>(b.getGreen())) <= tolerance &&
           std::abs(static_cast<int>(a.getBlue()) - static_cast<int>(b.getBlue())) <= tolerance;
}

// A picture read back from its file.
class CPicture
{
public:
    CPicture(irr::video::IVideoDriver* driver, const std::string& path)
        : m_pImage(driver->createImageFromFile(path.c_str()))
    {
    }
    ~CPicture()
    {
        if (m_pImage)
            m_pImage->drop();
    }
    bool IsLoaded() const { return m_pImage != nullptr; }
    irr::core::dimension2du Size() const { return m_pImage->getDimension(); }
    SColor At(irr::core::position2di p) const { return m_pImage->getPixel(p.X, p.Y); }
    // True when a pixel within radius of p has the colour.
    bool Near(irr::core::position2di p, SColor color, int radius = 1, int tolerance = 12) const
    {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (ColorNear(m_pImage->getPixel(p.X + dx, p.Y + dy), color, tolerance))
                    return true;
        return false;
    }
    // The darkest pixel's brightness in a box.
    int Darkest(const irr::core::recti& box) const
    {
        int darkest = 255;
        for (int y = box.UpperLeftCorner.Y; y < box.LowerRightCorner.Y; ++y)
            for (int x = box.UpperLeftCorner.X; x < box.LowerRightCorner.X; ++x)
                darkest = std::min(darkest, static_cast<int>(m_pImage->getPixel(x, y).getLuminance()));
        return darkest;
    }

private:
    irr::video::IImage* m_pImage;
};

struct DriverCase
{
    const char* name;
    irr::video::E_DRIVER_TYPE type;
};

void PrintTo(const DriverCase& driver, std::ostream* out)
{
    *out << driver.name;
}

class ViewRenderTest : public ::testing::TestWithParam<DriverCase>
{
protected:
    void SetUp() override
    {
        static const bool started = AfxInitToolkit();
        ASSERT_TRUE(started) << "needs a display (the tests run under xvfb-run)";
        m_View.m_DriverType = GetParam().type;
        ASSERT_TRUE(m_View.Create3DDevice(&m_Window));
        m_View.Create2DDevice(&m_Window);
        ASSERT_TRUE(m_View.HasDevice(1));
        ASSERT_EQ(m_View.GetDeviceDriverType(0), GetParam().type);
        ASSERT_EQ(m_View.GetDeviceDriverType(1), GetParam().type);
        m_Window.SetViewManager(&m_View);
        m_View.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_View.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        ASSERT_TRUE(m_Window.Create(L"VlcrView", L"View", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, kWidth, kHeight), nullptr, 0));
        for (int mode : {0, 1})
        {
            m_View.m_nDisplayMode = mode;
            m_View.OnResize(kWidth, kHeight);
        }
        m_View.m_nDisplayMode = 1;
    }
    void TearDown() override
    {
        m_Window.SetViewManager(nullptr);
        m_Window.DestroyWindow();
    }
    std::string Name(const char* what) const
    {
        return std::string(what) + "-" + GetParam().name;
    }

    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
    CViewWindow m_Window;
    CViewManager m_View;
};

TEST_P(ViewRenderTest, BothDevicesShowTheirFramesInTheWindow)
{
    for (int mode : {1, 0})
    {
        SCOPED_TRACE(mode);
        m_View.m_nDisplayMode = mode;
        m_View.Render();
        const CViewFrame& frame = m_View.GetFrame(mode);
        ASSERT_EQ(frame.width, kWidth);
        ASSERT_EQ(frame.height, kHeight);
        const SColor clear = mode == 0 ? m_View.m_3DClearColor : m_View.m_2DClearColor;
        // A pixel between the plan's grid lines; the 3D scene has no camera and shows only its
        // clear colour.
        const irr::core::position2di free =
            mode == 0 ? irr::core::position2di(2, 2) : m_View.GetScreenPoint({-245, 0, 345});
        const SColor corner = frame.GetPixel(free.X, free.Y);
        EXPECT_TRUE(ColorNear(corner, clear, 2))
            << corner.getRed() << "," << corner.getGreen() << "," << corner.getBlue();
        // The window holds the same picture.
        const CBitmap& shown = m_Window.GetShownBitmap();
        ASSERT_TRUE(shown.IsCreated());
        const COLORREF pixel = shown.GetPixel(free.X, free.Y);
        EXPECT_TRUE(ColorNear(SColor(255, GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)),
                              clear, 2));
        EXPECT_TRUE(m_Window.GetStatusText().IsEmpty());
    }
    // A new size reaches the device of the current mode only.
    m_View.m_nDisplayMode = 1;
    m_View.OnResize(320, 200);
    m_View.Render();
    EXPECT_EQ(m_View.GetFrame(1).width, 320);
    m_View.m_nDisplayMode = 0;
    m_View.Render();
    EXPECT_EQ(m_View.GetFrame(0).width, kWidth);
}

TEST_P(ViewRenderTest, PlanPictureShowsGridLinesDimensionAndText)
{
    irr::scene::ISceneManager* plan = m_View.m_p2DSceneManager;
    auto* outline = new CPolyline(plan->getRootSceneNode(), plan);
    outline->m_LineColor = SColor(255, 220, 0, 0);
    outline->m_CloseColor = SColor(255, 220, 0, 0);
    outline->m_fThickness = 3;
    for (const vector3df& p : {vector3df(-300, 0, 105), vector3df(-105, 0, 105),
                               vector3df(-105, 0, 295), vector3df(-300, 0, 295)})
        outline->AddPoint(p);
    auto* dim = new CDim(plan, plan->getRootSceneNode(), {0, 0, 0}, {0, 0, 0}, {1, 1, 1},
                         {0, 0, -1}, true);
    dim->m_Start = {-300, 0, 105};
    dim->m_End = {-105, 0, 105};
    dim->m_dOffset = 30;
    auto* text = new CMText(plan, plan->getRootSceneNode(), {-200, 0, 200}, {0, 0, 0},
                            {1, 1, 1}, true);
    text->m_strText = L"Kitchen";

    const std::string path = OutputPath(Name("plan"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    EXPECT_EQ(m_View.m_2DClearColor, SColor(0xD7FFFFE6)) << "the view's colours are back";
    CPicture picture(m_View.m_p2DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    ASSERT_EQ(picture.Size(), irr::core::dimension2du(kWidth, kHeight));

    auto at = [&](vector3df p) { return m_View.GetScreenPoint(p); };
    const SColor white(255, 255, 255, 255);
    struct Case
    {
        const char* name;
        irr::core::position2di pixel;
        SColor color;
    };
    const std::vector<Case> cases = {
        {"background between grid lines", at({-245, 0, 345}), white},
        {"grid line", at({-250, 0, 347}), SColor(255, 0xE6, 0xE6, 0xC8)},
        {"major grid line", at({-300, 0, 345}), SColor(255, 0xC8, 0xC8, 0xAA)},
        {"outline", at({-250, 0, 295}), SColor(255, 220, 0, 0)},
        {"dimension line", at({-250, 0, 75}), SColor(255, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(picture.Near(c.pixel, c.color))
            << "at " << c.pixel.X << "," << c.pixel.Y << " see " << path;
    }
    // The label boxes hide the grid under them (the dimension's takes the picture's white, the
    // text keeps its own background) and hold dark text.
    irr::gui::IGUIFont* font =
        m_View.m_p2DDevice->getGUIEnvironment()->getSkin()->getFont(irr::gui::EGDF_DEFAULT);
    struct Label
    {
        const char* name;
        irr::core::position2di centre;
        const wchar_t* text;
        SColor background;
    };
    const std::vector<Label> labels = {
        {"dimension", at({-202.5f, 0, 75}), L"  195", white},
        {"text", at({-200, 0, 200}), L"Kitchen", SColor(255, 255, 255, 230)},
    };
    for (const Label& l : labels)
    {
        SCOPED_TRACE(l.name);
        const int width = static_cast<int>(font->getDimension(l.text).Width * 1.4);
        const irr::core::position2di c = l.centre;
        EXPECT_LT(picture.Darkest({c.X - width / 4, c.Y - 4, c.X + width / 4, c.Y + 4}), 100);
        // Burning's Video draws no filled rectangles into a render target: its boxes show
        // the plan under them.
        if (GetParam().type == irr::video::EDT_BURNINGSVIDEO)
            continue;
        const SColor inside = picture.At({c.X - width / 2 + 2, c.Y});
        EXPECT_TRUE(picture.Near({c.X - width / 2 + 2, c.Y}, l.background, 0, 12))
            << path << " " << inside.getRed() << "," << inside.getGreen() << ","
            << inside.getBlue();
        EXPECT_TRUE(picture.Near({c.X + width / 2 - 3, c.Y}, l.background, 0, 12)) << path;
    }
    outline->drop();
    dim->drop();
    text->drop();
}

TEST_P(ViewRenderTest, LitFaceDiffersFromShadedFace)
{
    m_View.m_nDisplayMode = 0;
    irr::scene::ISceneManager* scene = m_View.m_p3DSceneManager;
    CObList tiles;
    CPointList square({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
    ASSERT_NE(SweepProfile(square, 100, &tiles, &tiles, scene, nullptr, nullptr, nullptr, 0, 0,
                           0, false, 0),
              nullptr);
    CPointList floorOutline({{-400, 0, -400}, {500, 0, -400}, {500, 0, 500}, {-400, 0, 500}});
    CTile* floor = CreateTile(scene, scene->getRootSceneNode(), floorOutline, nullptr, 0, 0, 0,
                              {0, 1, 0});
    ASSERT_NE(floor, nullptr);
    m_View.SetLight(0.9f, L"Main", {-250, 300, -250}, 1000, irr::video::SColorf(0.1f, 0.1f, 0.1f),
                    irr::video::SColorf(0.9f, 0.9f, 0.9f), irr::video::SColorf(0, 0, 0),
                    {1, 0, 0}, false);
    m_View.AddCamera({300, 250, -300}, {50, 30, 50}, {0, 1, 0}, 0.75f);
    m_View.SetActiveCamera(0);
    m_View.Render();

    const std::string path = OutputPath(Name("room"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    const SColor litFace = picture.At(m_View.GetScreenPoint({50, 50, 0}));     // faces -z
    const SColor shadedFace = picture.At(m_View.GetScreenPoint({100, 50, 50})); // faces +x
    EXPECT_GT(litFace.getLuminance(), shadedFace.getLuminance() + 40) << path;
    EXPECT_TRUE(picture.Near({3, 3}, SColor(255, 0xE6, 0xE6, 0xE6), 0, 2)) << "background";
    floor->drop();
    for (POSITION pos = tiles.GetHeadPosition(); pos;)
        static_cast<CTile*>(tiles.GetNext(pos))->drop();
}

INSTANTIATE_TEST_SUITE_P(Drivers, ViewRenderTest,
                         ::testing::Values(DriverCase{"OpenGL", irr::video::EDT_OPENGL},
                                           DriverCase{"BurningsVideo",
                                                      irr::video::EDT_BURNINGSVIDEO}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewDevices, ADriverThatCannotStartFallsBackToBurningsVideo)
{
    CViewManager view;
    view.m_DriverType = irr::video::EDT_DIRECT3D8;
    ASSERT_TRUE(view.Create3DDevice(nullptr));
    view.Create2DDevice(nullptr);
    EXPECT_EQ(view.GetDeviceDriverType(0), irr::video::EDT_BURNINGSVIDEO);
    EXPECT_EQ(view.GetDeviceDriverType(1), irr::video::EDT_BURNINGSVIDEO);
    view.Render();
    EXPECT_GT(view.GetFrame(1).width, 0);
    // The Direct3D 9 choice is served by OpenGL here.
    CViewManager chosen;
    ASSERT_TRUE(chosen.Create3DDevice(nullptr));
    EXPECT_EQ(chosen.GetDeviceDriverType(0), irr::video::EDT_OPENGL);
}

TEST(ViewDevices, AViewWithoutDevicesSaysSo)
{
    static const bool started = AfxInitToolkit();
    ASSERT_TRUE(started);
    CViewManager view;
    CViewWindow window;
    window.SetViewManager(&view);
    ASSERT_TRUE(window.Create(L"VlcrView", L"View", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(0, 0, 200, 100), nullptr, 0));
    EXPECT_FALSE(window.GetStatusText().IsEmpty());
    window.Invalidate();
    window.UpdateWindow();
    window.DestroyWindow();
}
} // namespace
