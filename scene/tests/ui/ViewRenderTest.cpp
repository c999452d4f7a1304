// The view on drawing devices under a display: both devices in one window, pictures of the plan
// and of the 3D view checked by pixels at known places, with OpenGL and with Burning's Video.
// Each test writes its pictures as <name>-<driver>.out.png (or .bmp, .jpg) into the build
// folder, so a failure can be looked at.
#include "PictureCheck.h"
#include "SceneTestSupport.h"
#include "UiTestSupport.h"
#include "ViewTestSupport.h"

#include "nodes/GridSceneNode.h"
#include "plan/Dim.h"
#include "plan/MText.h"
#include "plan/Polygon.h"
#include "plan/Polyline.h"
#include "services/MessageRecorder.h"
#include "tiles/TileFactory.h"
#include "ui/Toolkit.h"
#include "view/DeviceWindow.h"
#include "view/ViewWindow.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using irr::core::vector3df;
using irr::video::SColor;
using roomtest::ColorNear;
using roomtest::CPicture;
using roomtest::DriverCase;

namespace
{
std::string OutputPath(const std::string& name, const char* extension = ".png")
{
    const char* folder = std::getenv("VLCR_BINARY_DIR");
    const std::filesystem::path base =
        folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
    return (base / (name + ".out" + extension)).string();
}

// A pixel of an uncompressed 24- or 32-bit ".bmp" file, read from its bytes without the engine,
// so that a writer and a loader that swap alike cannot hide each other: the file stores blue,
// green, red; rows run from the bottom unless the height is negative.
std::optional<SColor> ReadBmpPixel(const std::string& path, int x, int y)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at)
    {
        return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                          (static_cast<std::uint32_t>(bytes[at + 3]) << 24));
    };
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || u32(30) != 0)
        return std::nullopt;
    const std::uint32_t offset = u32(10);
    const int width = static_cast<int>(u32(18));
    const int height = static_cast<int>(u32(22));
    const int bytesPerPixel = (bytes[28] | (bytes[29] << 8)) / 8;
    const int rows = std::abs(height);
    if ((bytesPerPixel != 3 && bytesPerPixel != 4) || x < 0 || y < 0 || x >= width || y >= rows)
        return std::nullopt;
    const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
    const std::size_t row = height > 0 ? static_cast<std::size_t>(rows - 1 - y) : y;
    const std::size_t at = offset + row * stride + static_cast<std::size_t>(x) * bytesPerPixel;
    if (at + 3 > bytes.size())
        return std::nullopt;
    return SColor(255, bytes[at + 2], bytes[at + 1], bytes[at]);
}

std::string Rgb(SColor c)
{
    return std::to_string(c.getRed()) + "," + std::to_string(c.getGreen()) + "," +
           std::to_string(c.getBlue());
}

// A window counting its paints.
template <class Window>
class CCounted : public Window
{
public:
    void OnPaint() override
    {
        ++m_nPaints;
        Window::OnPaint();
    }
    int m_nPaints = 0;
};
using CCountedViewWindow = CCounted<CViewWindow>;
using CCountedWindow = CCounted<CWnd>;

// Runs the toolkit's events until condition holds: a drawing device's first paint can be slow on
// a busy machine, so the bound is five seconds.
bool PumpUntil(const std::function<bool()>& condition)
{
    return uitest::PumpUntil(condition, std::chrono::seconds(5));
}

// A window of another program (a connection of its own to the X server) over the screen's
// top-left corner, above every window shown before it, as a window test of another program
// shows one on the display that a whole test run shares. Gone with its connection.
class COtherProgramWindow
{
public:
    COtherProgramWindow(int width, int height) : m_pDisplay(XOpenDisplay(nullptr))
    {
        if (!m_pDisplay)
            return;
        m_nWindow = XCreateSimpleWindow(m_pDisplay, DefaultRootWindow(m_pDisplay), 0, 0,
                                        static_cast<unsigned>(width), static_cast<unsigned>(height),
                                        0, 0, 0);
        XMapRaised(m_pDisplay, m_nWindow);
        XSync(m_pDisplay, False); // shown before the program's next window
    }
    ~COtherProgramWindow()
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }
    COtherProgramWindow(const COtherProgramWindow&) = delete;
    COtherProgramWindow& operator=(const COtherProgramWindow&) = delete;

    bool IsShown() const { return m_nWindow != 0; }

private:
    Display* m_pDisplay;
    Window m_nWindow = 0;
};

class ViewRenderTest : public ::testing::TestWithParam<DriverCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(uitest::StartToolkit()) << "needs a display (run under scripts/with-display.sh)";
        m_View.m_DriverType = GetParam().type;
        ASSERT_TRUE(m_View.Create3DDevice(&m_Window));
        m_View.Create2DDevice(&m_Window);
        ASSERT_TRUE(m_View.HasDevice(EViewMode::kPlan));
        ASSERT_EQ(m_View.GetDeviceDriverType(EViewMode::k3D), GetParam().type);
        ASSERT_EQ(m_View.GetDeviceDriverType(EViewMode::kPlan), GetParam().type);
        m_Window.SetViewManager(&m_View);
        m_View.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        m_View.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        ASSERT_TRUE(m_Window.Create(L"VlcrView", L"View", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    CRect(0, 0, kWidth, kHeight), nullptr, 0));
        for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
        {
            m_View.m_DisplayMode = mode;
            m_View.OnResize(kWidth, kHeight);
        }
        m_View.m_DisplayMode = EViewMode::kPlan;
    }
    void TearDown() override
    {
        m_Window.SetViewManager(nullptr);
        m_Window.DestroyWindow();
    }
    // A solid fill of the plan over x0..x1, z0..z1; the caller removes and drops it.
    CPolygon* AddPlanFill(float x0, float x1, float z0, float z1, SColor color)
    {
        irr::scene::ISceneManager* plan = m_View.m_p2DSceneManager;
        auto* fill = new CPolygon(plan->getRootSceneNode(), plan, m_View.GetPolygonFills(plan));
        const std::vector<vector3df> corners = {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1},
                                                {x0, 0, z1}};
        for (std::size_t i = 0; i < corners.size(); ++i)
            fill->AddPoint(corners[i], i + 1 == corners.size());
        fill->SetColor(color);
        return fill;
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
    for (EViewMode mode : {EViewMode::kPlan, EViewMode::k3D})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        m_View.m_DisplayMode = mode;
        m_View.Render();
        const CViewFrame& frame = m_View.GetFrame(mode);
        ASSERT_EQ(frame.width, kWidth);
        ASSERT_EQ(frame.height, kHeight);
        const SColor clear = mode == EViewMode::k3D ? m_View.m_3DClearColor : m_View.m_2DClearColor;
        // A pixel between the plan's grid lines; the 3D scene has no camera and shows only its
        // clear colour.
        const irr::core::position2di free = mode == EViewMode::k3D
                                                ? irr::core::position2di(2, 2)
                                                : m_View.GetScreenPoint({-245, 0, 345});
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
    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.OnResize(320, 200);
    m_View.Render();
    EXPECT_EQ(m_View.GetFrame(EViewMode::kPlan).width, 320);
    m_View.m_DisplayMode = EViewMode::k3D;
    m_View.Render();
    EXPECT_EQ(m_View.GetFrame(EViewMode::k3D).width, kWidth);
}

// While frames are held (the program's start, before its window shows) a frame asked for draws
// nothing and shows nothing, yet the scene's nodes reach their places and the overlays queued
// for it go with it; once let go, the next frame is drawn and shown as usual.
TEST_P(ViewRenderTest, HeldFramesDrawNothingButKeepTheSceneCurrent)
{
    for (EViewMode mode : {EViewMode::kPlan, EViewMode::k3D})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        m_View.m_DisplayMode = mode;
        irr::scene::ISceneManager* scene =
            mode == EViewMode::k3D ? m_View.m_p3DSceneManager : m_View.m_p2DSceneManager;
        irr::scene::ISceneNode* node = scene->addEmptySceneNode();
        node->setPosition({10, 0, 20});
        m_View.AddOverlayLine({0, 0, 0}, {100, 0, 100}, SColor(255, 255, 0, 0), 1);
        m_View.AddOverlayText(L"held", {0.5f, 0.5f});
        const unsigned frames = m_View.m_nFrame;

        m_View.HoldFrames(true);
        m_View.Render();
        EXPECT_EQ(m_View.m_nFrame, frames);
        EXPECT_EQ(m_View.GetFrame(mode).width, 0) << "no frame drawn";
        if (mode == EViewMode::kPlan)
        { // the first frame asked for in this window
            EXPECT_FALSE(m_Window.GetShownBitmap().IsCreated()) << "nothing shown";
        }
        EXPECT_EQ(node->getAbsolutePosition(), vector3df(10, 0, 20));
        EXPECT_TRUE(m_View.m_ShapeOverlays.IsEmpty());
        EXPECT_TRUE(m_View.m_TextOverlays.IsEmpty());

        m_View.HoldFrames(false);
        m_View.Render();
        EXPECT_EQ(m_View.m_nFrame, frames + 1);
        EXPECT_EQ(m_View.GetFrame(mode).width, kWidth);
        EXPECT_TRUE(m_Window.GetShownBitmap().IsCreated());
        node->remove();
    }
}

// The window shows the view's own frame rather than a copy of it, and the frame it shows stays
// as it is while the next one is drawn; the window then shows the new one.
TEST_P(ViewRenderTest, TheWindowShowsTheViewsOwnFrameAndKeepsItWhileTheNextIsDrawn)
{
    m_View.m_DisplayMode = EViewMode::kPlan;
    const irr::core::position2di free = m_View.GetScreenPoint({-245, 0, 345});
    const SColor first(255, 200, 40, 40), second(255, 40, 40, 200);
    m_View.m_2DClearColor = first;
    m_View.Render();
    const CViewFrame* shown = m_Window.GetShownFrame();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, &m_View.GetFrame(EViewMode::kPlan)) << "the window shows a copy of the frame";
    const std::shared_ptr<const CViewFrame> kept = shown->weak_from_this().lock();
    ASSERT_TRUE(kept);
    ASSERT_TRUE(ColorNear(kept->GetPixel(free.X, free.Y), first, 2)) << Rgb(kept->GetPixel(free.X, free.Y));

    m_View.m_2DClearColor = second;
    m_View.Render();
    EXPECT_TRUE(ColorNear(kept->GetPixel(free.X, free.Y), first, 2))
        << "the next frame was drawn over the one shown: " << Rgb(kept->GetPixel(free.X, free.Y));
    ASSERT_EQ(m_Window.GetShownFrame(), &m_View.GetFrame(EViewMode::kPlan));
    EXPECT_TRUE(ColorNear(m_View.GetFrame(EViewMode::kPlan).GetPixel(free.X, free.Y), second, 2));
    const COLORREF pixel = m_Window.GetShownBitmap().GetPixel(free.X, free.Y);
    EXPECT_TRUE(ColorNear(SColor(255, GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)),
                          second, 2));
}

// A paint the window system alone asks for (a window over the view gone, the view shown again)
// shows the frame the view showed, without drawing it again, while that frame is still the
// view's last one of the mode shown; the program's own invalidation draws a new frame.
TEST_P(ViewRenderTest, AnUncoveredViewShowsItsFrameAgainWithoutANewOne)
{
    // The view as the program has it: a child window of a frame, both devices drawing into it.
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, L"", L"Uncovered", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(0, 0, kWidth, kHeight), nullptr, 0));
    CCountedViewWindow window;
    CViewManager view;
    view.m_DriverType = GetParam().type;
    ASSERT_TRUE(view.Create3DDevice(&window));
    view.Create2DDevice(&window);
    view.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
    view.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
    window.SetViewManager(&view);
    ASSERT_TRUE(window.Create(L"VellicorView", L"", WS_CHILD | WS_VISIBLE,
                              CRect(0, 0, kWidth / 2, kHeight / 2), &frame, 1));
    for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
    {
        view.m_DisplayMode = mode;
        view.OnResize(kWidth / 2, kHeight / 2);
    }
    struct Case
    {
        const char* name;
        bool coverWindow; // else the frame hidden and shown again
        bool modeChanged; // the mode switched meanwhile, the window not invalidated
        bool otherProgramOver; // another program's window shown over the frame meanwhile
    };
    const Case cases[] = {
        {"a window over the view closed", true, false, false},
        {"the view hidden and shown again", false, false, false},
        {"uncovered after a switch to the 3D view", true, true, false},
        {"uncovered while another program's window lay over the frame", true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        view.m_DisplayMode = EViewMode::kPlan;
        window.Invalidate(FALSE);
        const unsigned before = view.m_nFrame;
        ASSERT_TRUE(PumpUntil([&] { return view.m_nFrame > before; })) << "the view never painted";
        AfxPumpMessages();
        const unsigned frames = view.m_nFrame;
        const CViewFrame* shown = window.GetShownFrame();
        ASSERT_NE(shown, nullptr);
        const CFrameBytes pixels = shown->pixels;
        if (c.modeChanged)
            view.m_DisplayMode = EViewMode::k3D;

        const int paints = window.m_nPaints;
        std::optional<COtherProgramWindow> other;
        if (c.otherProgramOver)
        {
            other.emplace(kWidth, kHeight);
            ASSERT_TRUE(other->IsShown());
        }
        if (c.coverWindow)
        {
            CWnd cover;
            ASSERT_TRUE(cover.CreateEx(0, L"", L"Cover", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                       CRect(0, 0, kWidth, kHeight), nullptr, 0));
            CCountedWindow inside;
            ASSERT_TRUE(inside.Create(L"VellicorView", L"", WS_CHILD | WS_VISIBLE,
                                      CRect(0, 0, kWidth, kHeight), &cover, 1));
            ASSERT_TRUE(PumpUntil([&] { return inside.m_nPaints > 0; })) << "no window over the view";
            inside.DestroyWindow();
            uitest::CloseCover(cover, frame);
        }
        else
        {
            frame.ShowWindow(SW_HIDE);
            AfxPumpMessages();
            frame.ShowWindow(SW_SHOW);
        }
        ASSERT_TRUE(PumpUntil([&] { return window.m_nPaints > paints; }))
            << "the uncovered view was not painted";
        if (c.modeChanged)
        {
            EXPECT_EQ(view.m_nFrame, frames + 1) << "the 3D view's frame was not drawn";
            EXPECT_EQ(window.GetShownFrame(), &view.GetFrame(EViewMode::k3D));
            continue;
        }
        EXPECT_EQ(view.m_nFrame, frames) << "the uncovered view drew a new frame";
        ASSERT_EQ(window.GetShownFrame(), shown);
        EXPECT_EQ(shown->pixels, pixels);

        // The program asking for a paint gets a new frame.
        window.Invalidate(FALSE);
        EXPECT_TRUE(PumpUntil([&] { return view.m_nFrame == frames + 1; }));
    }
    window.SetViewManager(nullptr);
    window.DestroyWindow();
    frame.DestroyWindow();
}

// The devices draw on hidden windows: none is ever mapped, or a window manager would show it as
// an empty top-level window over the program.
TEST_P(ViewRenderTest, TheDevicesWindowsStayHidden)
{
    for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        m_View.m_DisplayMode = mode;
        m_View.OnResize(kWidth / 2, kHeight / 2);
        m_View.Render();
        const CDeviceWindow* window = m_View.GetDeviceWindow(mode);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->IsMapped());
    }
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
    auto* dim = new CDim(plan, &m_View, plan->getRootSceneNode(), {0, 0, 0}, {0, 0, 0}, {1, 1, 1},
                         {0, 0, -1}, true);
    dim->SetStart({-300, 0, 105});
    dim->SetEnd({-105, 0, 105});
    dim->SetOffset(30);
    auto* text = new CMText(plan, &m_View, plan->getRootSceneNode(), {-200, 0, 200}, {0, 0, 0},
                            {1, 1, 1}, true);
    text->m_strText = L"Kitchen";

    const std::string path = OutputPath(Name("plan"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    EXPECT_EQ(m_View.m_2DClearColor, SColor(0xD7FFFFE6)) << "the view's colours are back";
    {
        // The window shows the plan in its own colours again, not the picture's white.
        const irr::core::position2di free = m_View.GetScreenPoint({-245, 0, 345});
        const SColor shown = m_View.GetFrame(EViewMode::kPlan).GetPixel(free.X, free.Y);
        EXPECT_TRUE(ColorNear(shown, m_View.m_2DClearColor, 2))
            << shown.getRed() << "," << shown.getGreen() << "," << shown.getBlue();
    }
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

// A free text of 1 MB on one line (its box millions of pixels wide) is drawn where it crosses
// the screen: its letters, dark on its own background, from the left edge to the right, and
// its second line below the first.
TEST_P(ViewRenderTest, PlanPictureShowsALongTextAcrossTheScreen)
{
    irr::scene::ISceneManager* plan = m_View.m_p2DSceneManager;
    auto* text = new CMText(plan, &m_View, plan->getRootSceneNode(), {-200, 0, 200}, {0, 0, 0},
                            {1, 1, 1}, false);
    std::wstring words;
    while (words.size() < (1u << 20))
        words += L"Lorem ipsum dolor sit amet ";
    words.resize(1u << 20);
    text->m_strText = CString((words + L"\nSecond line " + words).c_str());
    text->m_BgColor = SColor(255, 200, 230, 255);
    const std::string path = OutputPath(Name("plan-long-text"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture picture(m_View.m_p2DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    irr::gui::IGUIFont* font =
        m_View.m_p2DDevice->getGUIEnvironment()->getSkin()->getFont(irr::gui::EGDF_DEFAULT);
    const int line = static_cast<int>(font->getDimension(L"A").Height);
    // The box, 1.3 times the two lines high, is centred on the text's point: the first line
    // spans 1.3 to 0.3 lines above it, the second to 0.7 below, and the background shows
    // beneath.
    const irr::core::position2di c = m_View.GetScreenPoint({-200, 0, 200});
    for (int x = 4; x + 40 < static_cast<int>(kWidth); x += 40)
    {
        SCOPED_TRACE("at " + std::to_string(x) + " of " + path);
        for (const int y : {c.Y - line / 2 - line / 3, c.Y + line / 6})
            EXPECT_LT(picture.Darkest({x, y - 3, x + 40, y + 3}), 100) << "letters at " << y;
        EXPECT_TRUE(picture.Near({x, c.Y + line}, text->m_BgColor, 0, 12))
            << "the text's background";
    }
    text->drop();
}

// The plan zoomed far out, so that the grid's 10 apart lines would fall 2.2 pixels apart
// (22 pixels a metre; the camera's far plane of 3,000 keeps a 640 wide plan from going much
// further): drawn, they alias into a checker of pale metre squares. The squares between the
// metre lines must be the picture's plain white, and the metre lines still drawn.
TEST_P(ViewRenderTest, PlanGridAtAFarZoomShowsNoChecker)
{
    irr::scene::ICameraSceneNode* camera = m_View.m_p2DCamera;
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(m_View.m_pGrid, nullptr);
    ASSERT_EQ(m_View.m_pGrid->getAbsolutePosition(), vector3df(0, 0, 0));
    // Straight above the grid's middle (-200, 0, 200); the pixels a drawing unit spans shrink
    // as the height grows, so one measure at height 1000 gives the height for 22 a metre.
    auto placeAt = [&](float height)
    {
        camera->setPosition({-200, height, 200});
        camera->setTarget({-200, height - 300, 200});
    };
    // The plan shows x downwards and z to the right; a 10 m span measured along x.
    auto tenMetres = [&]
    {
        const irr::core::position2di a = m_View.GetScreenPoint({-700, 0, 200});
        const irr::core::position2di b = m_View.GetScreenPoint({300, 0, 200});
        return std::hypot(static_cast<float>(b.X - a.X), static_cast<float>(b.Y - a.Y));
    };
    placeAt(1000);
    const float measured = tenMetres();
    ASSERT_GT(measured, 300.0f);
    placeAt(1000.0f * measured / 220.0f);
    ASSERT_LT(camera->getPosition().Y, camera->getFarValue());
    ASSERT_NEAR(tenMetres() / 10.0f, 22.0f, 0.3f);

    const std::string path = OutputPath(Name("plan-far-grid"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture picture(m_View.m_p2DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    const SColor white(255, 255, 255, 255), major(255, 0xC8, 0xC8, 0xAA);
    // The metre squares (x from -700, z from -300, 100 apart): inside each, 3 pixels clear of
    // its lines, every pixel is the background; the metre line on its near x side is drawn.
    std::string speckled, unlined;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
        {
            const float x0 = -700.0f + 100.0f * i, z0 = -300.0f + 100.0f * j;
            const irr::core::position2di a = m_View.GetScreenPoint({x0, 0, z0});
            const irr::core::position2di b = m_View.GetScreenPoint({x0 + 100, 0, z0 + 100});
            const int left = std::min(a.X, b.X) + 3, right = std::max(a.X, b.X) - 3;
            const int top = std::min(a.Y, b.Y) + 3, bottom = std::max(a.Y, b.Y) - 3;
            int off = 0;
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x)
                    off += !ColorNear(picture.At({x, y}), white, 3);
            const std::string square = " " + std::to_string(i) + "," + std::to_string(j);
            if (off > 0)
                speckled += square + " (" + std::to_string(off) + " px)";
            if (!picture.Near(m_View.GetScreenPoint({x0, 0, z0 + 50}), major, 1, 12))
                unlined += square;
        }
    EXPECT_EQ(speckled, "") << "squares with pixels off the background; see " << path;
    EXPECT_EQ(unlined, "") << "squares without their metre line; see " << path;
}

// A textured box under one light: the face turned to the light and the one turned away both
// show their texture (a checker of blue and orange squares), the lit one brighter by a measured
// amount. A face lit past white or shaded to black shows no checker.
TEST_P(ViewRenderTest, LitFaceDiffersFromShadedFace)
{
    m_View.m_DisplayMode = EViewMode::k3D;
    irr::scene::ISceneManager* scene = m_View.m_p3DSceneManager;
    irr::video::IVideoDriver* driver = m_View.m_p3DDriver;
    // Squares of 8 texels: blue (40, 80, 200) and orange (220, 140, 40).
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(32, 32));
    for (irr::u32 y = 0; y < 32; ++y)
        for (irr::u32 x = 0; x < 32; ++x)
            image->setPixel(x, y, ((x / 8 + y / 8) % 2) ? SColor(255, 220, 140, 40)
                                                        : SColor(255, 40, 80, 200));
    irr::video::ITexture* checker = driver->addTexture("checker", image);
    image->drop();
    CObList tiles;
    CPointList square({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}});
    ASSERT_NE(SweepProfile(square, 100, &tiles, &tiles, scene, nullptr, checker, nullptr, 0, 0, 0,
                           false, ESweepMode::kPlain),
              nullptr);
    CPointList floorOutline({{-400, 0, -400}, {500, 0, -400}, {500, 0, 500}, {-400, 0, 500}});
    CTile* floor = CreateTile(scene, scene->getRootSceneNode(), floorOutline, nullptr, 0, 0, 0,
                              {0, 1, 0});
    ASSERT_NE(floor, nullptr);
    m_View.SetLight(0.9f, L"Main", {-250, 300, -250}, 1000, irr::video::SColorf(0.3f, 0.3f, 0.3f),
                    irr::video::SColorf(0.9f, 0.9f, 0.9f), irr::video::SColorf(0, 0, 0),
                    {1, 0, 0}, false);
    m_View.AddCamera({300, 250, -300}, {50, 30, 50}, {0, 1, 0}, 0.75f);
    m_View.SetActiveCamera(0);
    m_View.Render();

    const std::string path = OutputPath(Name("room"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    // Over a face: the mean luminance, and whether both squares of the checker show (a pixel
    // clearly bluer than red and one clearly redder than blue).
    struct Face
    {
        double luminance = 0;
        bool blue = false, orange = false;
    };
    auto measure = [&](const std::vector<vector3df>& points)
    {
        Face face;
        for (const vector3df& p : points)
        {
            const SColor c = picture.At(m_View.GetScreenPoint(p));
            face.luminance += c.getLuminance() / points.size();
            face.blue = face.blue || int(c.getBlue()) > int(c.getRed()) + 20;
            face.orange = face.orange || int(c.getRed()) > int(c.getBlue()) + 20;
        }
        return face;
    };
    std::vector<vector3df> litPoints, shadedPoints;
    for (float a = 10; a <= 90; a += 5)
        for (float b = 10; b <= 90; b += 5)
        {
            litPoints.push_back({a, b, 0});     // faces -z, towards the light
            shadedPoints.push_back({100, b, a}); // faces +x, away from it
        }
    const Face lit = measure(litPoints);
    const Face shaded = measure(shadedPoints);
    EXPECT_TRUE(lit.blue && lit.orange) << "lit face shows its texture: " << path;
    EXPECT_TRUE(shaded.blue && shaded.orange) << "shaded face shows its texture: " << path;
    // Lit by 0.9 at an angle and by the ambient 0.3, against the ambient alone: clearly brighter
    // but shaded by the angle, below 0.9 of the checker's own mean luminance (blue 81, orange
    // 153: 117); the shaded face neither black nor as bright.
    EXPECT_GT(lit.luminance - shaded.luminance, 20) << path;
    EXPECT_LT(lit.luminance, 0.9 * 117) << path;
    EXPECT_GT(shaded.luminance, 15) << path;
    EXPECT_TRUE(picture.Near({3, 3}, SColor(255, 0xE6, 0xE6, 0xE6), 0, 2)) << "background";
    floor->drop();
    for (POSITION pos = tiles.GetHeadPosition(); pos;)
        static_cast<CTile*>(tiles.GetNext(pos))->drop();
}

// Colours whose red and blue differ keep them on every way out of the view: the frame, the
// window, and the saved picture in each of the formats a user saves (checked in the ".bmp"
// file's own bytes as well as through the engine's loader).
TEST_P(ViewRenderTest, PicturesAndWindowKeepRedAndBlueApart)
{
    const SColor orange(255, 230, 120, 20);
    m_View.m_3DClearColor = orange;
    const SColor violet(0, 40, 60, 210); // no alpha: a solid fill
    CPolygon* fill = AddPlanFill(-300, -100, 100, 300, violet);

    struct Case
    {
        const char* name;
        EViewMode mode;
        const char* extension;
        int tolerance; // JPEG rounds flat areas a little
    };
    const std::vector<Case> cases = {
        {"3d-png", EViewMode::k3D, ".png", 2},     {"3d-bmp", EViewMode::k3D, ".bmp", 2},
        {"3d-jpg", EViewMode::k3D, ".jpg", 12},    {"plan-png", EViewMode::kPlan, ".png", 2},
        {"plan-bmp", EViewMode::kPlan, ".bmp", 2}, {"plan-jpg", EViewMode::kPlan, ".jpg", 12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_View.m_DisplayMode = c.mode;
        m_View.Render();
        const irr::core::position2di at = c.mode == EViewMode::k3D
                                              ? irr::core::position2di(3, 3)
                                              : m_View.GetScreenPoint({-200, 0, 200});
        const SColor expected = c.mode == EViewMode::k3D ? orange : violet;

        const SColor framed = m_View.GetFrame(c.mode).GetPixel(at.X, at.Y);
        EXPECT_TRUE(ColorNear(framed, expected, 2)) << "frame " << Rgb(framed);
        const COLORREF shown = m_Window.GetShownBitmap().GetPixel(at.X, at.Y);
        const SColor window(255, GetRValue(shown), GetGValue(shown), GetBValue(shown));
        EXPECT_TRUE(ColorNear(window, expected, 2)) << "window " << Rgb(window);

        const std::string path = OutputPath(Name(c.name), c.extension);
        ASSERT_TRUE(m_View.SaveImage(FromUtf8(path))) << path;
        CPicture picture(m_View.m_p2DDriver, path);
        ASSERT_TRUE(picture.IsLoaded()) << path;
        EXPECT_TRUE(ColorNear(picture.At(at), expected, c.tolerance))
            << path << " " << Rgb(picture.At(at));
        if (std::string(c.extension) == ".bmp")
        {
            const std::optional<SColor> stored = ReadBmpPixel(path, at.X, at.Y);
            ASSERT_TRUE(stored.has_value()) << path;
            EXPECT_TRUE(ColorNear(*stored, expected, 2)) << path << " " << Rgb(*stored);
        }
    }
    fill->remove();
    fill->drop();
}

// Of two overlapping fills of the plan the higher covers the lower, whichever the engine draws
// last (it orders the solid fills by their textures): the two fills are drawn once with the red
// one higher, once with the blue one, so that in one of the pictures the lower fill is the
// last drawn. Lines and fills drawn together on OpenGL keep the depth test of the fills' pass.
TEST_P(ViewRenderTest, PlanFillLyingHigherCoversTheLowerWhateverTheOrder)
{
    const SColor red(0, 220, 30, 30), blue(0, 30, 60, 220);
    CPolygon* redFill = AddPlanFill(-300, -100, 100, 300, red);
    CPolygon* blueFill = AddPlanFill(-200, 0, 100, 300, blue);
    struct Case
    {
        const char* name;
        float redHeight, blueHeight;
    };
    for (const Case& c : {Case{"plan-fills-red-higher", 100, 0}, Case{"plan-fills-blue-higher", 0, 100}})
    {
        SCOPED_TRACE(c.name);
        redFill->setPosition({0, c.redHeight, 0});
        blueFill->setPosition({0, c.blueHeight, 0});
        m_View.Render();
        const std::string path = OutputPath(Name(c.name));
        ASSERT_TRUE(m_View.SaveImage(FromUtf8(path))) << path;
        CPicture picture(m_View.m_p2DDriver, path);
        ASSERT_TRUE(picture.IsLoaded()) << path;
        const SColor higher = c.redHeight > c.blueHeight ? red : blue;
        const SColor overlap = picture.At(m_View.GetScreenPoint({-150, 0, 200}));
        EXPECT_TRUE(ColorNear(overlap, higher, 2)) << path << " " << Rgb(overlap);
        // Each fill shows where it lies alone.
        EXPECT_TRUE(ColorNear(picture.At(m_View.GetScreenPoint({-250, 0, 200})), red, 2)) << path;
        EXPECT_TRUE(ColorNear(picture.At(m_View.GetScreenPoint({-50, 0, 200})), blue, 2)) << path;
    }
    for (CPolygon* fill : {redFill, blueFill})
    {
        fill->remove();
        fill->drop();
    }
}

// The frame a window shows is opaque whatever alpha the clear colours carry, and its rows run
// from the top: a fill in the upper half of the plan is found there and not at its mirror row.
TEST_P(ViewRenderTest, FramesAreOpaqueAndTopRowFirst)
{
    m_View.m_3DClearColor = SColor(0, 230, 120, 20);
    m_View.m_2DClearColor = SColor(0, 250, 250, 250);
    const SColor violet(0, 40, 60, 210);
    CPolygon* fill = AddPlanFill(-450, -250, 100, 300, violet);
    for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        m_View.m_DisplayMode = mode;
        m_View.Render();
        const CViewFrame& frame = m_View.GetFrame(mode);
        ASSERT_EQ(frame.height, kHeight);
        for (const irr::core::position2di& at : {irr::core::position2di(3, 3),
                                                irr::core::position2di(kWidth - 3, kHeight - 3)})
            EXPECT_EQ(frame.GetPixel(at.X, at.Y).getAlpha(), 255u) << at.X << "," << at.Y;
        if (mode == EViewMode::k3D)
            continue;
        const irr::core::position2di at = m_View.GetScreenPoint({-350, 0, 200});
        ASSERT_LT(at.Y, kHeight / 2 - 10) << "the fill must lie in the upper half";
        EXPECT_TRUE(ColorNear(frame.GetPixel(at.X, at.Y), violet, 2))
            << Rgb(frame.GetPixel(at.X, at.Y));
        EXPECT_EQ(frame.GetPixel(at.X, at.Y).getAlpha(), 255u);
        const SColor mirror = frame.GetPixel(at.X, kHeight - 1 - at.Y);
        EXPECT_FALSE(ColorNear(mirror, violet, 40)) << Rgb(mirror);
    }
    // A picture saved from the view is opaque too, though the frame's fourth byte is the
    // target's alpha (0 where only the clear colour lies).
    for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        m_View.m_DisplayMode = mode;
        const std::string path =
            OutputPath(Name(mode == EViewMode::k3D ? "opaque-3d" : "opaque-plan"));
        ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
        CPicture picture(mode == EViewMode::k3D ? m_View.m_p3DDriver : m_View.m_p2DDriver, path);
        ASSERT_TRUE(picture.IsLoaded()) << path;
        for (const irr::core::position2di& at : {irr::core::position2di(3, 3),
                                                irr::core::position2di(kWidth - 3, kHeight - 3)})
            EXPECT_EQ(picture.At(at).getAlpha(), 255u) << at.X << "," << at.Y << " of " << path;
    }
    fill->remove();
    fill->drop();
}

INSTANTIATE_TEST_SUITE_P(Drivers, ViewRenderTest, roomtest::kDrivers, roomtest::DriverName);

TEST(ViewDevices, ADriverThatCannotStartFallsBackToBurningsVideo)
{
    CViewManager view;
    view.m_DriverType = irr::video::EDT_DIRECT3D8;
    ASSERT_TRUE(view.Create3DDevice(nullptr));
    view.Create2DDevice(nullptr);
    EXPECT_EQ(view.GetDeviceDriverType(EViewMode::k3D), irr::video::EDT_BURNINGSVIDEO);
    EXPECT_EQ(view.GetDeviceDriverType(EViewMode::kPlan), irr::video::EDT_BURNINGSVIDEO);
    view.Render();
    EXPECT_GT(view.GetFrame(EViewMode::kPlan).width, 0);
    // The Direct3D 9 choice is served by OpenGL here.
    CViewManager chosen;
    ASSERT_TRUE(chosen.Create3DDevice(nullptr));
    EXPECT_EQ(chosen.GetDeviceDriverType(EViewMode::k3D), irr::video::EDT_OPENGL);
}

// A start on OpenGL waits with the 3D device until the 3D view is first drawn; but where OpenGL
// cannot start at all (here: Mesa finds no driver library for the new device's connection),
// the plan falls back to Burning's Video and the 3D device is made at once on it, before any
// open, so that what the open builds for the 3D driver (glass looks) is built for the one that
// will draw it. OpenGL is asked once, for the plan, not again for the 3D device.
TEST(ViewDevices, WhenOpenGLCannotStartThe3DDeviceIsMadeAtOnceOnTheSoftwareRenderer)
{
    const char* kept = std::getenv("LIBGL_DRIVERS_PATH");
    const std::optional<std::string> before = kept ? std::optional<std::string>(kept) : std::nullopt;
    setenv("LIBGL_DRIVERS_PATH", "/nonexistent/vellicor-test-no-gl-drivers", 1);
    // The GL context the engine then asks for is refused with an X error; the program's toolkit
    // reports such errors and goes on, and so does this test.
    static int refused = 0;
    const XErrorHandler handler = XSetErrorHandler([](Display*, XErrorEvent*) {
        ++refused;
        return 0;
    });
    // What one refused OpenGL device costs in refusals: a plan device alone.
    {
        CViewManager view;
        view.m_DriverType = irr::video::EDT_OPENGL;
        view.Create2DDevice(nullptr);
        ASSERT_EQ(view.GetDeviceDriverType(EViewMode::kPlan), irr::video::EDT_BURNINGSVIDEO);
    }
    const int refusedForOneDevice = refused;
    EXPECT_GT(refusedForOneDevice, 0);
    refused = 0;
    {
        CViewManager view;
        view.m_DriverType = irr::video::EDT_OPENGL;
        ASSERT_TRUE(view.Create3DDevice(nullptr, true));
        EXPECT_TRUE(view.Is3DDeviceWaiting());
        view.Create2DDevice(nullptr);
        EXPECT_EQ(view.GetDeviceDriverType(EViewMode::kPlan), irr::video::EDT_BURNINGSVIDEO);
        EXPECT_FALSE(view.Is3DDeviceWaiting());
        EXPECT_EQ(view.GetDeviceDriverType(EViewMode::k3D), irr::video::EDT_BURNINGSVIDEO);
    }
    // OpenGL was asked once, for the plan: the 3D device went straight to the software renderer
    // instead of having a GL context refused a second time.
    EXPECT_EQ(refused, refusedForOneDevice);
    XSetErrorHandler(handler);
    if (before)
        setenv("LIBGL_DRIVERS_PATH", before->c_str(), 1);
    else
        unsetenv("LIBGL_DRIVERS_PATH");
    // Where OpenGL starts, the 3D device still waits after the plan's.
    CViewManager view;
    view.m_DriverType = irr::video::EDT_OPENGL;
    ASSERT_TRUE(view.Create3DDevice(nullptr, true));
    view.Create2DDevice(nullptr);
    ASSERT_EQ(view.GetDeviceDriverType(EViewMode::kPlan), irr::video::EDT_OPENGL);
    EXPECT_TRUE(view.Is3DDeviceWaiting());
}

// The engine compiles normal-map and parallax programs on every OpenGL driver that offers
// assembly shader programs; nothing draws with them, and under llvmpipe they cost a fifth of
// the start. Pictures stay the same (every picture test here runs on OpenGL too).
TEST(ViewDevices, OpenGLDevicesOfferNoAssemblyShaderPrograms)
{
    CViewManager view;
    view.m_DriverType = irr::video::EDT_OPENGL;
    ASSERT_TRUE(view.Create3DDevice(nullptr));
    view.Create2DDevice(nullptr);
    for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
    {
        ASSERT_EQ(view.GetDeviceDriverType(mode), irr::video::EDT_OPENGL) << static_cast<int>(mode);
        irr::video::IVideoDriver* driver =
            mode == EViewMode::k3D ? view.m_p3DDriver : view.m_p2DDriver;
        EXPECT_FALSE(driver->queryFeature(irr::video::EVDF_ARB_VERTEX_PROGRAM_1))
            << static_cast<int>(mode);
        EXPECT_FALSE(driver->queryFeature(irr::video::EVDF_ARB_FRAGMENT_PROGRAM_1))
            << static_cast<int>(mode);
        // The fixed pipeline the program draws with is all there.
        EXPECT_TRUE(driver->queryFeature(irr::video::EVDF_RENDER_TO_TARGET))
            << static_cast<int>(mode);
        EXPECT_TRUE(driver->queryFeature(irr::video::EVDF_MULTITEXTURE)) << static_cast<int>(mode);
    }
}

TEST(ViewDevices, TheExtensionOverrideKeepsWhatTheUserAsked)
{
    struct Case
    {
        const char* name;
        const char* user;
        const char* expected;
    };
    const Case cases[] = {
        {"none", nullptr, "-GL_ARB_vertex_program -GL_ARB_fragment_program"},
        {"empty", "", "-GL_ARB_vertex_program -GL_ARB_fragment_program"},
        {"another extension", "-GL_EXT_foo",
         "-GL_EXT_foo -GL_ARB_vertex_program -GL_ARB_fragment_program"},
        {"trailing space", "+GL_EXT_foo ",
         "+GL_EXT_foo -GL_ARB_vertex_program -GL_ARB_fragment_program"},
        {"user keeps one", "+GL_ARB_vertex_program",
         "+GL_ARB_vertex_program -GL_ARB_fragment_program"},
        {"user leaves one out", "GL_EXT_foo -GL_ARB_fragment_program",
         "GL_EXT_foo -GL_ARB_fragment_program -GL_ARB_vertex_program"},
        {"a longer name is another", "-GL_ARB_fragment_program_shadow",
         "-GL_ARB_fragment_program_shadow -GL_ARB_vertex_program -GL_ARB_fragment_program"},
        {"both named", "+GL_ARB_fragment_program +GL_ARB_vertex_program",
         "+GL_ARB_fragment_program +GL_ARB_vertex_program"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtensionOverrideWithoutAssemblyPrograms(c.user), c.expected) << c.name;
}

TEST(ViewDevices, AViewWithoutDevicesSaysSo)
{
    ASSERT_TRUE(uitest::StartToolkit());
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
